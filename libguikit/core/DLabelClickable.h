#pragma once

// Labels and item views that change only how mouse clicks are handled:
// - DLabelClickable and DLabelElisionClickable: a press of any button emits
//   SignalCliquer and goes no further (no text selection, no link activation);
// - DListViewClique: a press only reports the pressed item (pressed); an item
//   becomes current only when the press and the release fall on the same item;
// - DTableView: a double click on a check-box cell, or anywhere in a view that
//   cannot be edited, is delivered as a second single press.
// GUI thread only.

#include <QLabel>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QTableView>

#include "libguikit/ExportGuikit.h"
#include "libguikit/core/DLabelElision.h"

class LIBGUIKIT_EXPORT DLabelClickable : public QLabel {
    Q_OBJECT

public:
    DLabelClickable(QString const &texte, QWidget *parent = nullptr, Qt::WindowFlags drapeaux = {});
    explicit DLabelClickable(QWidget *parent = nullptr, Qt::WindowFlags drapeaux = {});

signals:
    void SignalCliquer();

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
};

class LIBGUIKIT_EXPORT DLabelElisionClickable : public DLabelElision {
    Q_OBJECT

public:
    // The window flags are accepted and not used.
    DLabelElisionClickable(QString const &texte, QWidget *parent = nullptr, Qt::WindowFlags drapeaux = {});
    explicit DLabelElisionClickable(QWidget *parent = nullptr, Qt::WindowFlags drapeaux = {});

signals:
    void SignalCliquer();

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
};

class LIBGUIKIT_EXPORT DListViewClique : public QListWidget {
public:
    explicit DListViewClique(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;

private:
    QPersistentModelIndex dernierPresse;
};

class LIBGUIKIT_EXPORT DTableView : public QTableView {
public:
    explicit DTableView(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *evenement) override;
};

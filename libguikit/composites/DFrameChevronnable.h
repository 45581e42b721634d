#pragma once

// A one-row bar of widgets that never overflows: the widgets that do not fit in
// the frame's width are hidden by its layout and offered instead in the menu of a
// chevron button at the end of the row, each as an action or as a submenu. The
// frame tells its owner whether every widget is shown. GUI thread only.

#include <list>

#include <QFrame>
#include <QSize>

#include "libguikit/ExportGuikit.h"

class DBoutonSansFleche;
class IWidgetChevronnable;
class LayoutHorizontalAvecChevron;

class LIBGUIKIT_EXPORT DFrameChevronnable : public QFrame {
    Q_OBJECT

public:
    explicit DFrameChevronnable(QWidget *parent = nullptr);
    ~DFrameChevronnable() override;

    void addWidget(IWidgetChevronnable *widget, int stretch = 0);
    void insertWidget(int index, IWidgetChevronnable *widget, int stretch = 0);
    // A 1 × 1 spacer that pushes the widgets after it to the right edge.
    void addSpacer();
    // Takes the widget out of the row; it stays a child of the frame.
    void RetireWidget(QWidget *widget);
    // Removes every item and deletes the widgets.
    virtual void Vide();
    void setSpacing(int espacement);

    bool WidgetEstVisible(int index) const;
    QWidget *PreteWidgetA(int index) const;
    std::list<QWidget *> PreteListeWidgets() const;
    // Width: the widgets' maximum widths when some are hidden, their minimum widths
    // otherwise; height 0 (the layout's minimum size gives the height).
    QSize sizeHint() const override;

    void MetAJourMenu();
    bool WidgetsMasques() const { return widgetsMasques; }
    DBoutonSansFleche *PreteBoutonChevron() const { return boutonChevron; }
    LayoutHorizontalAvecChevron *PreteLayout() const { return disposition; }

signals:
    // 1 when every widget is shown, 0 when some are hidden.
    void SignalChangeForme(int formeComplete);

protected:
    void resizeEvent(QResizeEvent *evenement) override;

private slots:
    void PriseAfficheMenu();

private:
    void init();

    bool widgetsMasques = false;
    DBoutonSansFleche *boutonChevron = nullptr;
    LayoutHorizontalAvecChevron *disposition = nullptr;
};

#pragma once

// A compact options or filter panel: rows of a grey bold label beside a control
// (combo boxes, check boxes, fields), with optional separator lines, that pops up
// as a menu at a given screen position and keeps its controls' values between
// openings. The menu and its widget action belong to the frame's parent, and the
// frame to the action (it is shown inside the menu). A frame built without parent
// belongs, with its action, to its menu: delete PreteMenu() to delete them.
// A control deleted while the menu is shown takes its cell with it; asking for
// the row of a control that is not in the panel does nothing. GUI thread only.

#include <QFrame>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QWidgetAction>

#include "libguikit/ExportGuikit.h"

class QGridLayout;
class QLabel;

class LIBGUIKIT_EXPORT DMenuAction : public QFrame {
    Q_OBJECT

public:
    explicit DMenuAction(QWidget *parent = nullptr);
    ~DMenuAction() override;

    // A row: the label at the right of column 0, the control in column 1.
    void AjouteWidget(QLabel *label, QWidget *controle);
    // A sunken line one pixel high across both columns.
    void AjouteSeparateur();
    // Shows or hides every cell of the control's row.
    void AfficherRangeeDuWidget(QWidget const *controle, bool const &visible);
    // Opens the menu at the global position; returns when it has closed.
    void OuvrirMenuALaPosition(QPoint const &position);

    QMenu *PreteMenu() const { return menu; }
    QGridLayout *PreteGrille() const { return grille; }

signals:
    void SignalOuvreMenu(QPoint position);

private:
    QGridLayout *grille = nullptr;
    QPointer<QMenu> menu;
    QPointer<QWidgetAction> action;
};

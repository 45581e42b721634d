/*
 * Lays out controls in a grid and embeds that grid in a popup menu through a widget action. The
 * constructor creates grid, menu and action together, so rows can be added as soon as it returns,
 * and each addition goes below the last grid row. Opening passes through SignalOuvreMenu, whose
 * direct connection runs the menu inside the emit and so holds the caller until it closes.
 */
#include "libguikit/core/DMenuAction.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include "libguikit/core/RoutinesGeneralesQt.h"

DMenuAction::DMenuAction(QWidget *parent) : QFrame(parent)
{
    grille = new QGridLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(grille);
    menu = new QMenu(parent);
    // Without a parent, the menu holds the action, and the action the frame:
    // deleting the menu deletes all three.
    action = new QWidgetAction(parent != nullptr ? static_cast<QObject *>(parent) : menu.data());
    action->setDefaultWidget(this);
    menu->addAction(action);
    grille->setContentsMargins(15, 15, 15, 15);
    grille->setSpacing(7);
    setStyleSheet(QStringLiteral("QFrame>QLabel { color: gray; font-weight: bold; }"));
    connect(
        this, &DMenuAction::SignalOuvreMenu, this,
        [this](QPoint position) {
            // The menu may be destroyed by its own parent, so the tracked pointer is tested before
            // use; nothing touches the frame after exec returns.
            QPointer<QMenu> garde = menu;
            if (garde != nullptr)
                garde->exec(position);
        },
        Qt::DirectConnection);
}

DMenuAction::~DMenuAction() = default;

void DMenuAction::AjouteWidget(QLabel *label, QWidget *controle)
{
    // rowCount is one past the last row, so label and control share a new row; when both are null
    // the grid does not grow.
    int const rangee = grille->rowCount();
    if (label != nullptr)
        grille->addWidget(label, rangee, 0, Qt::AlignRight);
    if (controle != nullptr)
        grille->addWidget(controle, rangee, 1);
}

void DMenuAction::AjouteSeparateur()
{
    int const rangee = grille->rowCount();
    auto *ligne = new QFrame(this);
    ligne->setObjectName(QStringLiteral("Separateur"));
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Sunken);
    ligne->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    ligne->setMaximumHeight(1);
    grille->addWidget(ligne, rangee, 0, 1, 2);
}

void DMenuAction::AfficherRangeeDuWidget(QWidget const *controle, bool const &visible)
{
    // A null control and one that is not in the grid both end as -1.
    int const index = controle != nullptr ? grille->indexOf(controle) : -1;
    if (index < 0)
        return;
    int rangee = 0, colonne = 0, etendueR = 0, etendueC = 0;
    grille->getItemPosition(index, &rangee, &colonne, &etendueR, &etendueC);
    for (int c = 0; c < grille->columnCount(); ++c) {
        QLayoutItem *item = grille->itemAtPosition(rangee, c);
        // A row added without a label has an empty column 0, for which itemAtPosition returns
        // null.
        if (item != nullptr && item->widget() != nullptr)
            item->widget()->setVisible(visible);
    }
}

void DMenuAction::OuvrirMenuALaPosition(QPoint const &position)
{
    emit SignalOuvreMenu(position);
}

/*
 * Builds a two-column pop-up form on a grid layout, adding rows at the bottom and later finding a
 * row again through its chooser.
 */
#include "Quorvel/works/MenuPlus.h"

#include <QGridLayout>

MenuPlus::MenuPlus(QWidget *parent) : DPopUpMenu(parent), grille(new QGridLayout(this))
{
    grille->setContentsMargins(20, 5, 20, 10);
    grille->setHorizontalSpacing(5);
    grille->setVerticalSpacing(5);
    // Spare width is shared two fifths to the labels and three fifths to the choosers.
    grille->setColumnStretch(0, 2);
    grille->setColumnStretch(1, 3);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

MenuPlus::~MenuPlus() = default;

void MenuPlus::AjouteLigne(QWidget *etiquette, QWidget *selecteur)
{
    // Qt counts one row in an empty grid, so the first line lands in row 1. With both widgets null
    // the count does not grow and no row is used.
    int const rangee = grille->rowCount();
    if (etiquette)
        grille->addWidget(etiquette, rangee, 0, Qt::AlignRight);
    if (selecteur)
        grille->addWidget(selecteur, rangee, 1);
}

void MenuPlus::MontreLigne(QWidget const *selecteur, bool visible)
{
    if (!selecteur)
        return;
    int const index = grille->indexOf(selecteur);
    if (index < 0)
        return;
    int rangee = 0;
    int colonne = 0;
    int hauteur = 0;
    int largeur = 0;
    grille->getItemPosition(index, &rangee, &colonne, &hauteur, &largeur);
    // A row added without a label has an empty cell, for which the grid returns null.
    for (int c = 0; c < grille->columnCount(); ++c) {
        if (QLayoutItem *const element = grille->itemAtPosition(rangee, c))
            if (QWidget *const widget = element->widget())
                widget->setVisible(visible);
    }
}

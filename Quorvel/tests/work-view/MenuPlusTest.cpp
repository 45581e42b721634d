// The works' "more" pop-up: its grid, rows appended in order, and a row hidden
// and shown again by its chooser while the others stay.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "Quorvel/works/MenuPlus.h"

TEST(MenuPlus, GrilleLignesEtVisibilite)
{
    MenuPlus menu(nullptr);
    QGridLayout *const grille = menu.DonneGrille();
    EXPECT_EQ(menu.layout(), grille);
    EXPECT_EQ(grille->contentsMargins(), QMargins(20, 5, 20, 10));
    EXPECT_EQ(grille->columnStretch(0), 2);
    EXPECT_EQ(grille->columnStretch(1), 3);
    EXPECT_TRUE(menu.windowFlags() & Qt::Popup);

    auto *const temps = new QComboBox;
    auto *const mode = new QComboBox;
    auto *const seul = new QComboBox;
    menu.AjouteLigne(new QLabel(QStringLiteral("Temps")), temps);
    menu.AjouteLigne(new QLabel(QStringLiteral("Mode")), mode);
    menu.AjouteLigne(nullptr, seul);
    // An empty grid counts one row: the rows follow it, in order.
    ASSERT_EQ(grille->rowCount(), 4);
    EXPECT_EQ(grille->itemAtPosition(1, 1)->widget(), temps);
    EXPECT_EQ(grille->itemAtPosition(2, 1)->widget(), mode);
    EXPECT_EQ(grille->itemAtPosition(1, 0)->alignment(), Qt::AlignRight);
    menu.show();
    QWidget *const etiquetteMode = grille->itemAtPosition(2, 0)->widget();
    menu.MontreLigne(mode, false);
    EXPECT_FALSE(mode->isVisible());
    EXPECT_FALSE(etiquetteMode->isVisible());
    EXPECT_TRUE(temps->isVisible());
    EXPECT_TRUE(grille->itemAtPosition(1, 0)->widget()->isVisible());
    menu.MontreLigne(mode, true);
    EXPECT_TRUE(mode->isVisible());
    EXPECT_TRUE(etiquetteMode->isVisible());
    // A row without a label, a chooser of no row and none at all.
    menu.MontreLigne(seul, false);
    EXPECT_FALSE(seul->isVisible());
    QComboBox etranger;
    menu.MontreLigne(&etranger, false);
    menu.MontreLigne(nullptr, false);
    EXPECT_TRUE(temps->isVisible());
    menu.close();
}

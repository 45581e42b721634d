/*
 * Checks how a tree view shares a change of width among its columns, what it paints when it has no
 * rows, and when its touch scroller appears. The table cases call the sharing function alone, on
 * plain column records. The view tests then reach comparable results through real resizes,
 * starting from three 50-pixel columns in a 300-pixel view. Each resize counts from the width
 * before it, and the column due next is kept from one to the next, so the order of steps within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/views/DDefileurTactile.h"
#include "libguikit/views/DTreeView.h"

namespace {

using ajustement_colonnes::Colonne;

// One sharing case: the columns, the pixels to add or remove and the column to start from, then
// the expected widths and the column due next.
struct CasRepartition {
    char const *nom;
    std::vector<Colonne> colonnes;
    int delta;
    int suivante;
    std::vector<int> largeurs;
    int suivanteApres;
};

// Pixels go out one at a time, in turn. With 5 over three columns of 50 from column 0, the turns
// are 0, 1, 2, 0, 1, giving 52, 52, 51 with column 2 next. The next index is not wrapped when
// stored: a pixel given to column 2 of three leaves 3, and a start past the end counts as 0. When
// shrinking 20, 30, 21 by 3 with a minimum of 20, column 0 is skipped, so the turns are 1, 2, 1
// and the result is 20, 28, 20.
CasRepartition const kCasRepartition[] = {
    {"CinqSurTrois", {{50}, {50}, {50}}, 5, 0, {52, 52, 51}, 2},
    {"UnDePlusApres", {{52}, {52}, {51}}, 1, 2, {52, 52, 52}, 3},
    {"SuivanteAuDelaRepartDeZero", {{50}, {50}}, 1, 7, {51, 50}, 1},
    {"ColonneFixeSautee", {{50, false}, {50}, {50}}, 2, 0, {50, 51, 51}, 3},
    {"ColonneCacheeSautee", {{50}, {50, true, true}}, 2, 0, {52, 50}, 1},
    {"RetrecitSansPasserLeMinimum", {{20}, {30}, {21}}, -3, 0, {20, 28, 20}, 2},
    {"ToutesFixesRienNeBouge", {{50, false}, {50, false}}, 4, 0, {50, 50}, 0},
    {"ToutesAuMinimum", {{20}, {20}}, -2, 0, {20, 20}, 0},
    {"SansColonne", {}, 5, 0, {}, 0},
};

class Repartition : public ::testing::TestWithParam<CasRepartition> {};

TEST_P(Repartition, PixelsHandedOut)
{
    // A copy, because the call changes both the widths and the next column in place, and the
    // parameter is const.
    CasRepartition c = GetParam();
    ajustement_colonnes::Repartis(c.colonnes, c.delta, 20, &c.suivante);
    std::vector<int> largeurs;
    for (Colonne const &col : c.colonnes)
        largeurs.push_back(col.largeur);
    EXPECT_EQ(largeurs, c.largeurs);
    // With no columns, or in the cases named "Toutes...", no pixel can be placed. Only the widths
    // are checked there, so the last value of those rows is not compared. A new case whose name
    // starts that way loses the check too.
    if (!c.colonnes.empty() && std::string(c.nom).rfind("Toutes", 0) != 0) {
        EXPECT_EQ(c.suivante, c.suivanteApres);
    }
}

INSTANTIATE_TEST_SUITE_P(DTreeView, Repartition, ::testing::ValuesIn(kCasRepartition),
                         [](auto const &i) { return std::string(i.param.nom); });

QStandardItemModel *Modele(QObject *parent, int rangees)
{
    auto *m = new QStandardItemModel(0, 3, parent);
    for (int i = 0; i < rangees; ++i)
        m->appendRow({new QStandardItem(QStringLiteral("a%1").arg(i)), new QStandardItem(QStringLiteral("b")),
                      new QStandardItem(QStringLiteral("c"))});
    return m;
}

// A view inside a shown window, so that its resizes are delivered at once.
struct Vue {
    QWidget fenetre;
    // Owned by the window through Qt's parent link, so it is never deleted here. The window must
    // stay declared first, since this initialiser takes its address.
    DTreeView *arbre = new DTreeView(&fenetre);
    explicit Vue(int rangees)
    {
        // setModel does not take ownership; the model is freed because the view is also its
        // parent.
        arbre->setModel(Modele(arbre, rangees));
        // A stretched last section would fill the spare width and would not stay at the 50 pixels
        // set below.
        arbre->header()->setStretchLastSection(false);
        for (int c = 0; c < 3; ++c)
            arbre->header()->resizeSection(c, 50);
        arbre->setGeometry(0, 0, 300, 200);
        fenetre.resize(600, 400);
        fenetre.show();
        QCoreApplication::processEvents();
    }
    std::vector<int> Largeurs() const
    {
        return {arbre->columnWidth(0), arbre->columnWidth(1), arbre->columnWidth(2)};
    }
};

TEST(DTreeView, ColumnsFollowTheViewWidth)
{
    Vue v(3);
    v.arbre->MetsRedimensionnementAvecResizeEvent(true);
    // Five pixels more than the 300 set up by the fixture. The next resize adds one, which goes to
    // column 2, where this one stopped.
    v.arbre->resize(305, 200);
    EXPECT_EQ(v.Largeurs(), (std::vector<int>{52, 52, 51}));
    EXPECT_EQ(v.arbre->DonneColonneSuivante(), 2);
    v.arbre->resize(306, 200);
    EXPECT_EQ(v.Largeurs(), (std::vector<int>{52, 52, 52}));
    v.arbre->MetsRedimensionnementAvecResizeEvent(false);
    v.arbre->resize(320, 200);
    EXPECT_EQ(v.Largeurs(), (std::vector<int>{52, 52, 52}));
}

TEST(DTreeView, ShrinkingStopsAtTheMinimumSectionSize)
{
    Vue v(3);
    int const minimum = v.arbre->header()->minimumSectionSize();
    v.arbre->header()->resizeSection(0, minimum);
    v.arbre->MetsRedimensionnementAvecResizeEvent(true);
    // Four pixels fewer. Column 0 has nothing left to give, so the other two lose two each, from
    // 50 to 48.
    v.arbre->resize(296, 200);
    EXPECT_EQ(v.Largeurs(), (std::vector<int>{minimum, 48, 48}));
}

TEST(DTreeView, NoFittingWhileTheHorizontalScrollBarShows)
{
    Vue v(3);
    for (int c = 0; c < 3; ++c)
        v.arbre->header()->resizeSection(c, 400);
    v.arbre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v.arbre->MetsRedimensionnementAvecResizeEvent(true);
    // A precondition: if the bar were hidden, the unchanged widths below would prove nothing about
    // it.
    ASSERT_TRUE(v.arbre->horizontalScrollBar()->isVisible());
    v.arbre->resize(310, 200);
    EXPECT_EQ(v.Largeurs(), (std::vector<int>{400, 400, 400}));
}

// The empty view's message: light grey, 10 pixels from the left, at the top,
// wrapped at the header's width; a row brings the tree back.
TEST(DTreeView, EmptyViewMessage)
{
    Vue v(0);
    QString const message = QStringLiteral("Aucun mot ne correspond à la recherche en cours dans ce dictionnaire");
    v.arbre->AfficheMessageSiVide(message);
    QImage const image = v.arbre->viewport()->grab().toImage();
    // The bottom right pixel serves as the background colour, as the message sits at the top left
    // and should not reach that corner.
    QRect const encre = soutien_gui::BoiteEncre(image, image.pixelColor(image.width() - 1, image.height() - 1));
    ASSERT_FALSE(encre.isNull());
    EXPECT_NEAR(encre.left(), 10, 2);
    EXPECT_LE(encre.top(), 4);
    int const ligne = QFontMetrics(v.arbre->header()->font()).height();
    // Ink taller than one line of the header's font means that the text took at least two lines.
    EXPECT_GT(encre.height(), ligne) << "wrapped at the header's width";
    EXPECT_LE(encre.right(), 10 + v.arbre->header()->width());
    EXPECT_GT(soutien_gui::PixelsDeCouleur(image, QColor(Qt::lightGray), 30), 20);
    EXPECT_EQ(soutien_gui::PixelsDeCouleur(image, QColor(Qt::black), 60), 0);

    auto *modele = static_cast<QStandardItemModel *>(v.arbre->model());
    modele->appendRow(new QStandardItem(QStringLiteral("mot")));
    QImage const arbre = v.arbre->viewport()->grab().toImage();
    EXPECT_EQ(soutien_gui::PixelsDeCouleur(arbre, QColor(Qt::lightGray), 10), 0);
    EXPECT_GT(soutien_gui::PixelsDeCouleur(arbre, QColor(Qt::black), 60), 0);
}

TEST(DTreeView, NoModelCountsAsEmpty)
{
    QWidget fenetre;
    DTreeView arbre(&fenetre);
    arbre.resize(200, 100);
    arbre.AfficheMessageSiVide(QStringLiteral("Vide"));
    fenetre.show();
    QImage const image = arbre.viewport()->grab().toImage();
    EXPECT_GT(soutien_gui::PixelsDeCouleur(image, QColor(Qt::lightGray), 30), 0);
}

TEST(DTreeView, TouchScrollerMadeOnceAtFirstShow)
{
    // Declared before the view so that it is destroyed after it. In the other order, the window
    // would delete a child that lives on the stack.
    QWidget fenetre;
    DTreeView arbre(&fenetre);
    EXPECT_EQ(arbre.DonneDefileurTactile(), nullptr);
    fenetre.show();
    DDefileurTactile *premier = arbre.DonneDefileurTactile();
    ASSERT_NE(premier, nullptr);
    for (int i = 0; i < 3; ++i) {
        arbre.hide();
        arbre.show();
    }
    EXPECT_EQ(arbre.DonneDefileurTactile(), premier);
    EXPECT_EQ(arbre.findChildren<DDefileurTactile *>(Qt::FindDirectChildrenOnly).size(), 1);
    // An unset property would give an invalid QVariant, which differs from false, so this also
    // shows that the property exists.
    EXPECT_EQ(arbre.property("tactile"), QVariant(false));
}

} // namespace

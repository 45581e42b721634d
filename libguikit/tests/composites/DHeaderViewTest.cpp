#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

#include "libguikit/composites/DHeaderView.h"

namespace {

// A table of three columns under the toolkit's header, shown offscreen.
struct TableEntete {
    QStandardItemModel modele{4, 3};
    QTableView vue;
    DHeaderView *entete;

    explicit TableEntete(bool deplieur)
    {
        modele.setHorizontalHeaderLabels({QStringLiteral("Mot"), QStringLiteral("Type"), QStringLiteral("B")});
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                modele.setItem(r, c, new QStandardItem(QString::number((r * 7 + c * 3) % 5)));
        entete = new DHeaderView(Qt::Horizontal, deplieur, &vue);
        vue.setHorizontalHeader(entete);
        vue.setModel(&modele);
        vue.setSortingEnabled(true);
        vue.resize(400, 200);
        vue.show();
        QApplication::processEvents();
    }

    void Clique(int x)
    {
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(x, entete->height() / 2));
    }

    int DebutSection(int section) const { return entete->sectionViewportPosition(section); }
};

TEST(Entete, ConstructionEtReglages)
{
    DHeaderView entete(Qt::Horizontal, true);
    EXPECT_TRUE(entete.PossedeDeplieurGlobal());
    EXPECT_FALSE(entete.sectionsMovable());
    EXPECT_FALSE(entete.stretchLastSection());
    EXPECT_TRUE(entete.isSortIndicatorShown());
    EXPECT_TRUE(entete.sectionsClickable());
    EXPECT_TRUE(entete.hasMouseTracking());
    EXPECT_FALSE(entete.EstReplie());
    for (int section : {-1, 0, 3, 1000})
        EXPECT_FALSE(entete.EstColonneBouton(section)) << section;
    ASSERT_NE(entete.PreteDocument(), nullptr);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(17);
    entete.setFont(police);
    EXPECT_EQ(entete.PreteDocument()->defaultFont().pixelSize(), 17);
    entete.MetsPossedeDeplieurGlobal(false);
    EXPECT_FALSE(entete.PossedeDeplieurGlobal());
}

TEST(Entete, DeplieurGlobalDansLesVingtPremiersPixels)
{
    struct Cas {
        const char *nom;
        bool deplieur;
        bool bascule;
    };
    for (Cas const c : {Cas{"sans deplieur: tri", false, false}, Cas{"avec deplieur", true, true}}) {
        SCOPED_TRACE(c.nom);
        TableEntete t(c.deplieur);
        QSignalSpy repli(t.entete, &DHeaderView::SignalRepli);
        QSignalSpy depli(t.entete, &DHeaderView::SignalDepli);
        int const triAvant = t.entete->sortIndicatorSection();
        t.Clique(t.DebutSection(0) + 10);
        if (c.bascule) {
            EXPECT_EQ(repli.size(), 1);
            EXPECT_EQ(depli.size(), 0);
            EXPECT_TRUE(t.entete->EstReplie());
            t.Clique(t.DebutSection(0) + 10);
            EXPECT_EQ(depli.size(), 1);
            EXPECT_FALSE(t.entete->EstReplie());
            EXPECT_EQ(t.entete->sortIndicatorSection(), triAvant);
        } else {
            EXPECT_EQ(repli.size() + depli.size(), 0);
            EXPECT_EQ(t.entete->sortIndicatorSection(), 0);
        }
    }
}

TEST(Entete, ColonneBoutonBasculeSansTrier)
{
    TableEntete t(false);
    DHeaderView::InfoBoutonColonne info;
    info.taille = QSize(24, 18);
    info.imageVrai = QPixmap(8, 8);
    info.imageVrai.fill(Qt::red);
    info.imageFaux = QPixmap(8, 8);
    info.imageFaux.fill(Qt::blue);
    t.entete->MetColonneEnBouton(2, info);
    EXPECT_EQ(t.entete->sectionSize(2), 24);
    EXPECT_EQ(t.entete->sectionResizeMode(2), QHeaderView::Fixed);
    t.vue.sortByColumn(0, Qt::AscendingOrder);

    QSignalSpy clics(t.entete, &DHeaderView::ClicBoutonColonne);
    t.Clique(t.DebutSection(2) + 5);
    EXPECT_TRUE(t.entete->StatutBouton(2));
    t.Clique(t.DebutSection(2) + 5);
    ASSERT_EQ(clics.size(), 2);
    EXPECT_EQ(clics.at(0).at(0).toInt(), 2);
    EXPECT_FALSE(t.entete->StatutBouton(2));
    EXPECT_EQ(t.entete->sortIndicatorSection(), 0);

    // A state set on a section that was not a button makes it one.
    t.entete->PriseChangeStatutBouton(1, true);
    EXPECT_TRUE(t.entete->EstColonneBouton(1));
    t.Clique(t.DebutSection(1) + 5);
    EXPECT_EQ(clics.size(), 3);
    EXPECT_EQ(clics.last().at(0).toInt(), 1);
    EXPECT_FALSE(t.entete->StatutBouton(1));
    EXPECT_EQ(t.entete->sortIndicatorSection(), 0);

    // Sections the header does not have: recorded, nothing resized, no crash.
    t.entete->MetColonneEnBouton(-3, info);
    t.entete->MetColonneEnBouton(50, info);
    EXPECT_EQ(t.entete->count(), 3);
    // Painting with the images, the expander and without a model.
    t.entete->MetsPossedeDeplieurGlobal(true);
    EXPECT_FALSE(t.vue.grab().isNull());
    DHeaderView seul(Qt::Vertical, true);
    seul.resize(50, 200);
    EXPECT_FALSE(seul.grab().isNull());
}

} // namespace

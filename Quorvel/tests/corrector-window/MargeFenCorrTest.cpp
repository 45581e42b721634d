// The margin beside the corrected text over the real markers of a French text
// with an English paragraph, laid out by the real controller on the staged
// modules: its columns at both pixel ratios, the painted bars and the dimmed
// colour of the selected one, the tooltip, a click against a drag, the context
// menu, and nothing painted while an insertion waits in the visible text.

#include <cmath>
#include <memory>
#include <string>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/MargeFenCorr.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/tests/correction-zone/FauxZoneControleur.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"

namespace {

// ---- Columns and colours ----

TEST(ColonnesMarge, ParPositionEtRapportDePixels)
{
    // At ratio 1 the columns span 3 to 9 and 9 to 15, upper bound excluded. At ratio 2 the upper
    // bounds double to 18 and 30 while the left edge stays at 3, hence 17.9 in column 0 and 18 in
    // column 1. NaN and infinity, as position or ratio, belong to no column.
    struct Cas {
        double x;
        double rapport;
        int colonne;
    } const cas[] = {
        {2, 1, -1},    {2.99, 1, -1}, {3, 1, 0},   {8.9, 1, 0},  {9, 1, 1},   {14.9, 1, 1},
        {15, 1, -1},   {100, 1, -1},  {-4, 1, -1}, {2, 2, -1},   {3, 2, 0},   {17.9, 2, 0},
        {18, 2, 1},    {29.9, 2, 1},  {30, 2, -1}, {NAN, 1, -1}, {5, NAN, -1}, {INFINITY, 2, -1},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(MargeFenCorr::ColonnePourX(c.x, c.rapport), c.colonne) << c.x << " @" << c.rapport;
}

TEST(ColonnesMarge, CouleurAttenueeUnTiersVersLeBlanc)
{
    // The dialogue bar's green: each channel × 0.66 + 86.7, rounded.
    EXPECT_EQ(MargeFenCorr::CouleurMarqueur(QColor(201, 242, 206), true), QColor(219, 246, 223));
    EXPECT_EQ(MargeFenCorr::CouleurMarqueur(QColor(201, 242, 206), false), QColor(201, 242, 206));
    // The two ends of the range: 0 gives 86.7, rounded to 87, and 255 gives 168.3 + 86.7 = 255, so
    // white stays white without overflowing.
    EXPECT_EQ(MargeFenCorr::CouleurMarqueur(QColor(0, 0, 0), true), QColor(87, 87, 87));
    EXPECT_EQ(MargeFenCorr::CouleurMarqueur(QColor(255, 255, 255), true), QColor(255, 255, 255));
}

// ---- Over the real markers ----

std::u16string const kFrancais1 =
    u"Le jardin de ma grand-mère était rempli de fleurs magnifiques. Chaque matin, elle arrosait les rosiers avec "
    u"patience et regardait les oiseaux chanter dans les arbres.";
// Placed between the two French paragraphs, so its bar has text both above and below it.
std::u16string const kAnglais = u"The weather was lovely and the children played happily in the garden all afternoon.";
std::u16string const kFrancais2 =
    u"Le soir venu, toute la famille se réunissait autour de la grande table pour partager le repas.";

// Stands in for the zone that the margin questions: tests swap the text pointer to change what the
// margin sees, and menu requests are recorded instead of opening anything.
struct ZoneMarge : IZoneMarge {
    TexteCorrigeQt *DonneTexteMarge() const override { return texte; }
    void DemandeMenuContextuelMarge(QPoint positionGlobale) override { menus.append(positionGlobale); }
    TexteCorrigeQt *texte = nullptr;
    QList<QPoint> menus;
};

// Opens the three paragraphs, finds the marker of the English one, and shows a margin beside a
// text view in a host widget. Tests then aim at that marker's bar through its x position and
// milieu.
class Marge : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    void SetUp() override
    {
        EssaiCorrecteurOuvert::SetUp();
        Ouvre({kFrancais1 + u"\r" + kAnglais + u"\r" + kFrancais2});
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the tests may use these pointers unchecked.
        ASSERT_NE(ctrl, nullptr);
        ctrl->AttacheFenetre(&fenetre);
        ASSERT_NE(ctrl->gestionnaireMarqueurs, nullptr);
        for (std::shared_ptr<Marqueur> const &m : ctrl->gestionnaireMarqueurs->DonneMarqueurs())
            if (m->DonneType() == eTypeMarqueur::PassageAnglais)
                anglais = m;
        ASSERT_NE(anglais, nullptr);

        hote = std::make_unique<QWidget>();
        hote->resize(300, 600);
        // The host is the parent of both the text and the margin and deletes them, which is why
        // the fixture holds them as raw pointers.
        texte = new TexteCorrigeQt(nullptr, nullptr, hote.get());
        zone.texte = texte;
        marge = new MargeFenCorr(hote.get(), zone, *ctrl->gestionnaireMarqueurs);
        auto *disposition = new QHBoxLayout(hote.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(marge);
        disposition->addWidget(texte);
        hote->show();
        // Lets the pending show and layout events run, so that the widgets have their final
        // geometry before the grab.
        QApplication::processEvents();
        image = marge->grab().toImage();
        // The layout of the paint: the English bar's stretch.
        for (auto const &[cle, r] : ctrl->gestionnaireMarqueurs->DonneRangees())
            if (r.marqueur == anglais.get())
                rangee = r;
        ASSERT_EQ(rangee.marqueur, anglais.get());
        // Keeps both milieu and milieu - 1 inside the bar: with haut 100 and bas 103, milieu is
        // 101 and the pixel sampled is at 100.
        ASSERT_GT(rangee.bas, rangee.haut + 2);
        milieu = (rangee.haut + rangee.bas) / 2;
    }

    void TearDown() override
    {
        // The margin was built on zone and on the controller's marker manager, so it goes first,
        // while both still exist. Left to member order, zone would be destroyed before hote, which
        // is declared earlier.
        hote.reset();
        anglais.reset();
        EssaiCorrecteurOuvert::TearDown();
    }

    QColor Couleur() const
    {
        marge::Rvb const c = anglais->DonneCouleur();
        return QColor(c.rouge, c.vert, c.bleu);
    }

    std::unique_ptr<QWidget> hote;
    TexteCorrigeQt *texte = nullptr;
    MargeFenCorr *marge = nullptr;
    ZoneMarge zone;
    std::shared_ptr<Marqueur> anglais;
    RangeeMarqueur rangee;
    int milieu = 0;
    QImage image;
};

TEST_F(Marge, PeintLaBarreALaHauteurDuTexteEtAttenueLaSelectionnee)
{
    EXPECT_EQ(marge->width(), 23);
    // One pixel in from the bar's left edge.
    int const x = anglais->DonnePositionX() + 1;
    EXPECT_EQ(image.pixelColor(x, milieu - 1), Couleur());
    // Beside the bar and far below it: the background.
    QColor const fond(255, 255, 255);
    EXPECT_EQ(image.pixelColor(x + 4, milieu - 1), fond);
    EXPECT_EQ(image.pixelColor(x, rangee.bas + 40), fond);

    // Clicked, it is selected and painted dimmed.
    QTest::mouseClick(marge, Qt::LeftButton, Qt::NoModifier, QPoint(x, milieu));
    ASSERT_EQ(ctrl->marqueurCourant, anglais.get());
    // A fresh grab is needed, as image dates from before the click.
    QImage const apres = marge->grab().toImage();
    EXPECT_EQ(apres.pixelColor(x, milieu - 1), MargeFenCorr::CouleurMarqueur(Couleur(), true));
}

TEST_F(Marge, UnGlisserVerticalNEstPasUnClic)
{
    int const x = anglais->DonnePositionX() + 1;
    QTest::mousePress(marge, Qt::LeftButton, Qt::NoModifier, QPoint(x, milieu));
    EXPECT_TRUE(marge->EstPresse());
    // One pixel more than Qt's drag threshold, straight down.
    QPointF const loin(x, milieu + QApplication::startDragDistance() + 1);
    // In a move event no button changes, hence NoButton, while LeftButton is given as still held.
    QMouseEvent deplacement(QEvent::MouseMove, loin, marge->mapToGlobal(loin), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(marge, &deplacement);
    EXPECT_FALSE(marge->EstPresse());
    QTest::mouseRelease(marge, Qt::LeftButton, Qt::NoModifier, loin.toPoint());
    // The move already cancelled the press, so the release selects nothing.
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    // A horizontal move of the same length is still a click.
    QTest::mousePress(marge, Qt::LeftButton, Qt::NoModifier, QPoint(x, milieu));
    // Two pixels sideways and none down: the press survives until the release, which selects the
    // marker.
    QPointF const cote(x + 2, milieu);
    QMouseEvent lateral(QEvent::MouseMove, cote, marge->mapToGlobal(cote), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(marge, &lateral);
    QTest::mouseRelease(marge, Qt::LeftButton, Qt::NoModifier, cote.toPoint());
    EXPECT_EQ(ctrl->marqueurCourant, anglais.get());
}

TEST_F(Marge, InfobulleDuMarqueurSousLePointeurSeulement)
{
    UniChaine const *attendu = anglais->DonneInfobulle();
    ASSERT_NE(attendu, nullptr);
    struct Cas {
        // At a pixel ratio of 1, x = 2 lies left of the columns, 12 falls in the second one, where
        // no marker stands, and 20 lies past their end at 15.
        char const *nom;
        QPoint position;
        bool avecTexte;
    } const cas[] = {
        {"sur la barre", QPoint(anglais->DonnePositionX() + 1, milieu), true},
        {"hors des colonnes", QPoint(2, milieu), false},
        {"colonne sans marqueur", QPoint(12, milieu), false},
        {"sous le texte", QPoint(anglais->DonnePositionX() + 1, rangee.bas + 200), false},
        {"au-dela des colonnes", QPoint(20, milieu), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QHelpEvent aide(QEvent::ToolTip, c.position, marge->mapToGlobal(c.position));
        // Sent directly, so no hover delay is involved. The margin sets or clears its own tooltip
        // in response, and since the first case leaves a text behind, the next one also shows that
        // it gets cleared.
        QApplication::sendEvent(marge, &aide);
        if (c.avecTexte)
            EXPECT_TRUE(marge->toolTip().contains(QString(*attendu))) << marge->toolTip().toStdString();
        else
            EXPECT_TRUE(marge->toolTip().isEmpty()) << marge->toolTip().toStdString();
    }
}

TEST_F(Marge, MenuContextuelDemandeALaZone)
{
    QPoint const ici(6, milieu);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, ici, marge->mapToGlobal(ici));
    QApplication::sendEvent(marge, &menu);
    // An unaccepted context menu event would travel on to the parent widget.
    EXPECT_TRUE(menu.isAccepted());
    ASSERT_EQ(zone.menus.size(), 1);
    // The zone must receive the global position, not the one local to the margin.
    EXPECT_EQ(zone.menus[0], marge->mapToGlobal(ici));
}

TEST_F(Marge, RienNEstPeintSansTexteNiPendantUneInsertionVisibleEnAttente)
{
    int const x = anglais->DonnePositionX() + 1;
    // A ready view with an insertion queued at its start.
    essais_zone::FausseZone fausseZone;
    essais_zone::FauxControleur fauxControleur;
    auto *vue = new TexteCorrigeQt(&fausseZone, &fauxControleur, hote.get());
    vue->resize(200, 300);
    vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Une phrase en attente.")), 1, 0);
    // Without a waiting insertion the missing bar below would prove nothing.
    ASSERT_TRUE(vue->InsertionEnAttenteVisible());
    // The margin asks the zone for its text when it paints, so changing this pointer is enough to
    // affect the next grab.
    zone.texte = vue;
    EXPECT_NE(marge->grab().toImage().pixelColor(x, milieu - 1), Couleur());
    zone.texte = nullptr;
    EXPECT_NE(marge->grab().toImage().pixelColor(x, milieu - 1), Couleur());
    // The view back: the bar again.
    zone.texte = texte;
    // Shows that the bar was missing because of the text in place, not because the marker had been
    // lost.
    EXPECT_EQ(marge->grab().toImage().pixelColor(x, milieu - 1), Couleur());
    // Deleted by hand although hote is its parent: hote lives until TearDown, when the local
    // fausseZone and fauxControleur that this view was given are already gone. zone.texte no
    // longer points to it by now.
    vue->MetsEnFermeture();
    delete vue;
}

} // namespace

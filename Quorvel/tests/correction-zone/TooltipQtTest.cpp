// The correction bubble on the real corrected-text view, with scripted
// explanation views: its rows and buttons, its waiting for the page's size,
// its place beside the detection, its links, its keys and wheel, and what it
// tells screen readers.

#include <memory>

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QStyle>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QWheelEvent>

#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "Quorvel/tests/correction-zone/FauxAfficheurInfobulle.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace essais_zone {
namespace {

// Runs a real TooltipQt over a one-sentence text view and checks it from outside: its geometry,
// its signals, and the calls recorded by the zone, the controller and the scripted explanation
// views. A showing goes through Ouvre, which sets target, type, rows and page before asking for
// visibility. The page's size then comes back through the event loop, so tests that read geometry
// or click wait on AttendsAffichage first. Bubble state is shared across the steps of a test, and
// several tests rely on that to show that nothing is carried over from one bubble to the next.
constexpr auto kCorriger = static_cast<eCommandesCorrecteur>(0x8);
constexpr auto kIgnorer = static_cast<eCommandesCorrecteur>(0x40);
constexpr auto kAjouter = static_cast<eCommandesCorrecteur>(0x1000);
constexpr auto kRegler = static_cast<eCommandesCorrecteur>(0x4000);
constexpr auto kGuides = static_cast<eCommandesCorrecteur>(0x80000);
// This is bit 42, beyond a 32-bit integer, which is why commands are widened to quint64 where the
// tests record or print them.
constexpr auto kLoupe = static_cast<eCommandesCorrecteur>(0x40000000000);
// A command that gets no button: the test on allowed commands puts it between two others and
// expects it to be skipped.
constexpr auto kNonPermise = static_cast<eCommandesCorrecteur>(0x2);

// Builds one row as the bubble receives it. The order of the commands matters, since the tests
// expect the buttons in that same order, and the text may carry tags such as <corr>.
sGraphieTT Graphie(char const *texte, std::vector<eCommandesCorrecteur> commandes, bool choisie = false)
{
    sGraphieTT g;
    // Decoded as UTF-8 because the literals hold accented letters.
    g.texte = UniChaine(QString::fromUtf8(texte));
    g.commandes = std::move(commandes);
    g.selectionnee = choisie;
    return g;
}

// Notes the addresses instead of playing them. The bubble owns the reader but the list belongs to
// the fixture, so the list must outlive the bubble; TearDown destroys the bubble while the
// fixture's members still exist.
struct LecteurEnregistreur : TooltipQt::LecteurPrononciation {
    QStringList *adresses;
    explicit LecteurEnregistreur(QStringList *a) : adresses(a) {}
    void Joue(QString const &adresse) override { adresses->append(adresse); }
};

// Collects a row's buttons in layout order, so that index k matches the k-th allowed command.
// Hidden buttons are included, because the walk looks at the layout and not at visibility.
QList<BoutonContextuelInfobulle *> Boutons(sDonneesTT const &ligne)
{
    QList<BoutonContextuelInfobulle *> boutons;
    // A row without a button frame gives an empty list, which a caller then sees as a wrong count
    // and not as a crash.
    if (ligne.cadreBoutons == nullptr)
        return boutons;
    QLayout *l = ligne.cadreBoutons->layout();
    // A spacer item has no widget, so the cast yields null and the final stretch is left out of
    // the list.
    for (int i = 0; i < l->count(); ++i)
        if (auto *b = qobject_cast<BoutonContextuelInfobulle *>(l->itemAt(i)->widget()))
            boutons.append(b);
    return boutons;
}

// Fixture with a fresh bubble per test, aimed at the misspelt word "pome". Tests that need another
// configuration replace the bubble in place, after changing the setting or the scripted answer.
class Infobulle : public EssaiVue {
protected:
    void SetUp() override
    {
        EssaiVue::SetUp();
        texte = Remplis(QStringList{QStringLiteral("Il a mangé une pome rouge dans le jardin.")});
        zone.vueInfobulle = vue;
        zone.texteSelectionne = QStringLiteral("pome");
        // The word has four letters, hence the debut + 4 used as the end of the target throughout.
        debut = PositionMot(texte, QStringLiteral("pome"));
        bulle = std::make_unique<TooltipQt>(parent.get(), &zone, &ctrl);
        bulle->MetsLecteurPrononciation(std::make_unique<LecteurEnregistreur>(&prononciations));
    }
    void TearDown() override
    {
        // The bubble was built on parent, zone and ctrl, so it goes before the base class runs its
        // own teardown.
        bulle.reset();
        EssaiVue::TearDown();
    }

    // Opens a bubble of the type with the rows and page, as the controller does.
    void Ouvre(std::vector<sGraphieTT> const &graphies, int nbDetections = 1,
               QString const &page = QStringLiteral("<html><body>Explication</body></html>"), int type = 1)
    {
        // Target, type, rows and page are in place before the last call asks for the showing; that
        // call starts the wait for the page's size, so it needs the whole content beforehand.
        bulle->MetsCible(debut, debut + 4, nullptr, nullptr, nullptr, 0, false);
        bulle->MetsEtat(type);
        bulle->MetsGraphies(static_cast<int>(graphies.size()), graphies.data(), nbDetections);
        bulle->AfficheHtml(UniChaine(page), UniChemin());
        bulle->ActualiseVisibilite(true, nullptr);
    }
    // Both conditions are needed: a bubble still on screen from the previous showing is visible at
    // once, yet may be waiting for the new page's size.
    bool AttendsAffichage() { return AttendsQue([this] { return bulle->isVisible() && !bulle->AttendTaille(); }); }
    // The cast is unchecked and relies on the factory of this fixture making the views. Call it
    // again after a change of detection, since the bubble may then have moved to another view and
    // deleted the old one.
    FauxAfficheur *Vue() const { return static_cast<FauxAfficheur *>(bulle->DonneAfficheurCourant()); }

    // Lists the views in order of creation, and its reponse decides what a page answers when
    // measured. Being declared before the bubble, it is still alive when the bubble is destroyed.
    StFabriqueFausse fabrique;
    QString texte;
    int debut = 0;
    QStringList prononciations;
    std::unique_ptr<TooltipQt> bulle;
};

// Follows one bubble from opening to closing, so each block depends on the state left by the one
// before it.
TEST_F(Infobulle, SessionScripteeDeLOuvertureALaFermeture)
{
    std::vector<sGraphieTT> const g{Graphie("<corr>pomme</corr>", {kCorriger, kIgnorer}),
                                    Graphie("<corr>paume</corr>", {kCorriger, kAjouter})};
    // Plain numbers let the expected value be written as {0x8, 1}: the command, then the row.
    QList<QPair<quint64, int>> commandes;
    QObject::connect(bulle.get(), &TooltipQt::SignalCmdCorrecteur, [&](eCommandesCorrecteur c, int ligne) {
        commandes.append({static_cast<quint64>(c), ligne});
    });
    Ouvre(g);
    // Waiting for the page's size: said visible, not shown yet.
    EXPECT_TRUE(bulle->EstVisible());
    EXPECT_FALSE(bulle->isVisible());
    ASSERT_TRUE(AttendsAffichage());
    ASSERT_NE(Vue(), nullptr);
    EXPECT_EQ(Vue()->size(), QSize(298, 120));
    // The last script run is the measuring one, which ties the size above to the page's answer.
    EXPECT_TRUE(Vue()->scripts.last().startsWith(QStringLiteral("redimensionne_infobulle(")));

    // Under the detection's line by the gap, clear of its box, on the screen.
    SegmentsTexte const s = vue->DonneSegmentsIntervalle(debut, debut + 4, nullptr);
    // One segment means the word sits on a single line, so its box is the whole detection and can
    // be compared with the bubble's frame.
    ASSERT_EQ(s.size(), 1);
    // Segments are in viewport coordinates while the bubble is a separate window placed on the
    // screen, so the box has to be made global first.
    QRect const boite = QRect(vue->viewport()->mapToGlobal(QPoint(s[0].x, s[0].y)), QSize(s[0].largeur, s[0].hauteur));
    QRect const g1 = bulle->frameGeometry();
    // Uses top plus height because QRect::bottom() is one pixel less. A box at 100, 20 high, with
    // a gap of 5 puts the bubble at 125; starting from bottom(), 119, would give 124.
    EXPECT_EQ(g1.top(), boite.top() + boite.height() + bulle->DonneEcartVertical());
    EXPECT_FALSE(g1.intersects(boite));
    EXPECT_TRUE(bulle->screen()->availableGeometry().contains(g1));

    // The text moves: the bubble follows.
    vue->move(0, 30);
    // The bubble is a window of its own, so moving the view does not carry it along; the test asks
    // for a new placement and expects exactly the same 30 pixels.
    bulle->PriseAjustePosition();
    EXPECT_EQ(bulle->frameGeometry().top(), g1.top() + 30);

    // "Corriger" on row 1 reaches the zone with the row.
    QList<BoutonContextuelInfobulle *> const b1 = Boutons(*bulle->DonneLignes()[1]);
    ASSERT_EQ(b1.size(), 2);
    EXPECT_EQ(b1[0]->DonneCommande(), kCorriger);
    QTest::mouseClick(b1[0], Qt::LeftButton);
    EXPECT_EQ(commandes, (QList<QPair<quint64, int>>{{0x8, 1}}));

    // A double click on row 0's spelling tells the controller.
    QWidget *cellule = bulle->DonneLignes()[0]->cadreGraphie;
    // The click is sent to the bubble itself, so the cell's centre is mapped to the bubble's
    // coordinates and the bubble has to work out the row from the position.
    QPoint const centre = cellule->mapTo(bulle.get(), cellule->rect().center());
    QTest::mouseDClick(bulle.get(), Qt::LeftButton, {}, centre);
    ASSERT_FALSE(ctrl.evenementsInfobulle.isEmpty());
    // A double click is told apart from a plain press by avecClic, true here, and by the click
    // count of 2; the test on clicks per cell expects false and 1 for a press.
    EXPECT_TRUE(ctrl.evenementsInfobulle.last().avecClic);
    EXPECT_EQ(ctrl.evenementsInfobulle.last().variante, 0);
    EXPECT_EQ(ctrl.evenementsInfobulle.last().nbClics, 2);

    bulle->MetsEtat(Tooltip::kFermee);
    bulle->ActualiseVisibilite(false, nullptr);
    EXPECT_FALSE(bulle->isVisible());
    EXPECT_FALSE(bulle->EstVisible());
}

// Each obstacle is set on the zone and read at the next placement, so the same open bubble is
// moved several times. The free placement, libre, is the reference for both cases.
TEST_F(Infobulle, LaBulleEviteLaBarreDeControleEtLaLigneDeLaListe)
{
    std::vector<sGraphieTT> const g{Graphie("<corr>pomme</corr>", {kCorriger, kIgnorer})};
    Ouvre(g);
    ASSERT_TRUE(AttendsAffichage());
    SegmentsTexte const s = vue->DonneSegmentsIntervalle(debut, debut + 4, nullptr);
    ASSERT_EQ(s.size(), 1);
    QRect const mot(vue->viewport()->mapToGlobal(QPoint(s[0].x, s[0].y)), QSize(s[0].largeur, s[0].hauteur));
    QRect const libre = bulle->frameGeometry();

    // The control bar lies where the bubble would go: it goes above the bar,
    // and above the word it would then cover.
    zone.barreDeControle = QRect(0, libre.top() + 5, 2000, 30);
    bulle->PriseAjustePosition();
    QRect const audessus = bulle->frameGeometry();
    EXPECT_FALSE(audessus.intersects(zone.barreDeControle));
    EXPECT_FALSE(audessus.intersects(mot));
    EXPECT_LE(audessus.bottom(), mot.top() - 5);
    // An empty rectangle takes the bar out of the placement, so the next case has a single
    // obstacle.
    zone.barreDeControle = QRect();

    // The list has the focus and its selected row is under the bubble: the
    // bubble leaves the row. Here the row starts nearer the screen's left edge
    // than the bubble is wide, so the row's left would put the bubble off the
    // screen: it goes to the row's right (the placement's own table covers
    // the row's left).
    zone.rectangleListe = QRect(libre.left() + 40, libre.top() + 2, 200, 20);
    // Guards the premise of this case. With a bubble at 60 and 300 wide, the row starts at 100 and
    // its left side would need 100 - 300 = -200, off a screen that starts at 0. If there were
    // room, the bubble could go left and the checks below would not apply.
    ASSERT_LT(zone.rectangleListe.left() - libre.width(), bulle->screen()->availableGeometry().left());
    bulle->PriseAjustePosition();
    QRect const aDroite = bulle->frameGeometry();
    // QRect::right() is the last column inside the row, so the bubble starts one further: a row
    // from 100, 200 wide, ends at 299 and the bubble begins at 300.
    EXPECT_EQ(aDroite.left(), zone.rectangleListe.right() + 1);
    EXPECT_GE(aDroite.left(), bulle->screen()->availableGeometry().left());
    // The row is avoided by a sideways shift alone; the height stays that of the free placement.
    EXPECT_EQ(aDroite.top(), libre.top());
    zone.rectangleListe = QRect();

}

TEST_F(Infobulle, LaReformulationGardeSonCoteEnPassantDUnePropositionALAutre)
{
    // Near the bottom of the screen the rephrasing bubble goes above its
    // sentence, and stays there while its propositions change.
    parent->move(0, bulle->screen()->availableGeometry().height() - 120);
    // Lets the move take effect before the text's place on the screen is read.
    QApplication::processEvents();
    Ouvre({Graphie("<Reformulation>Il a mangé une pomme.</Reformulation>", {})}, 1, QStringLiteral("<html>p</html>"),
          Tooltip::kReformulation);
    bulle->MetsNbPropositions(3);
    bulle->MetsNoProposition(0);
    ASSERT_TRUE(AttendsAffichage());
    EXPECT_EQ(bulle->DonneDecalageHorizontal(), 18);
    int const direction = bulle->DonneDirection();
    // Checked before anything changes: without it, a bubble that had gone below and stayed there
    // would also pass the final comparison.
    EXPECT_EQ(direction, static_cast<int>(RoutinesFenetre::DirectionDessus));
    SegmentsTexte const s = vue->DonneSegmentsIntervalle(debut, debut + 4, nullptr);
    ASSERT_FALSE(s.isEmpty());
    // Measured from the top of the whole line and not from the word's box, so the bubble must
    // clear the line by at least 5 pixels.
    int const hautLigne = vue->viewport()->mapToGlobal(s[0].ligne.topLeft()).y();
    EXPECT_LE(bulle->frameGeometry().bottom(), hautLigne - 5);
    // The bubble merely announces the wanted proposition; this handler sends the number back, as a
    // change of proposition needs.
    QObject::connect(bulle.get(), &TooltipQt::SignalChangementPropositionReformulation,
                     [&](int i) { bulle->MetsNoProposition(i); });
    QTest::mouseClick(bulle->DonneBoutonSuivant(), Qt::LeftButton);
    bulle->PriseAjustePosition();
    EXPECT_EQ(bulle->DonneDirection(), direction);
    EXPECT_TRUE(bulle->EstPlacee());
}

TEST_F(Infobulle, LesDrapeauxDeFenetreEtLOrdreDuPremierPlan)
{
    EXPECT_TRUE(bulle->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(bulle->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bulle->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // Another window is active: it is kept in front around the showing.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QApplication::setActiveWindow(&autre);
    // Each entry joins the direction of the call and the bubble's visibility at that instant, so
    // one list proves both the order of the calls and that the showing happens between them.
    QStringList ordre;
    // The hook is static, shared by every bubble, and this one refers to local variables.
    TooltipQt::MetsPremierPlan([&](bool dessus) {
        ordre.append(QStringLiteral("%1:%2").arg(dessus ? QStringLiteral("dessus") : QStringLiteral("dessous"))
                         .arg(bulle->isVisible() ? QStringLiteral("visible") : QStringLiteral("cachee")));
    });
    Ouvre({Graphie("a", {kCorriger})});
    bool const montree = AttendsAffichage();
    // Removed before the assertion, which would leave the test at once on failure and keep a hook
    // pointing at dead variables. That is why the result of the wait is stored first.
    TooltipQt::MetsPremierPlan({});
    ASSERT_TRUE(montree);
    // A platform may refuse to activate the other window; there is then nothing to keep in front,
    // and the order is not checked.
    if (QApplication::activeWindow() == &autre) {
        EXPECT_EQ(ordre, (QStringList{QStringLiteral("dessus:cachee"), QStringLiteral("dessous:visible")}));
    }
}

TEST_F(Infobulle, LaReformulationParcourtSesPropositionsDansLesDeuxSens)
{
    Ouvre({Graphie("<Reformulation>Il a mangé une pomme.</Reformulation>", {})}, 1,
          QStringLiteral("<html>p</html>"), Tooltip::kReformulation);
    bulle->MetsNbPropositions(3);
    bulle->MetsNoProposition(0);
    bulle->MontreNavigationPropositions(true);
    ASSERT_TRUE(AttendsAffichage());
    QList<int> demandes;
    // The bubble asks and waits to be told the new number. If the handler did not answer, the
    // current proposition would stay 0 and three clicks on next would ask for 1 each time.
    QObject::connect(bulle.get(), &TooltipQt::SignalChangementPropositionReformulation, [&](int i) {
        demandes.append(i);
        bulle->MetsNoProposition(i);  // the controller's answer
    });
    EXPECT_EQ(bulle->DonneBascule()->DonneIndicateurs().size(), 3u);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(bulle->DonneBoutonSuivant(), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(bulle->DonneBoutonPrecedent(), Qt::LeftButton);
    // From 0, three steps forward ask for 1, 2 and then 0 by wrapping round; three steps back wrap
    // to 2 and come down through 1 to 0.
    EXPECT_EQ(demandes, (QList<int>{1, 2, 0, 2, 1, 0}));
    EXPECT_TRUE(bulle->DonneBascule()->DonneIndicateurs()[0]->EstSelectionne());
    // A request for the current proposition is ignored.
    emit bulle->DonneBascule()->SignalDemandeSelectionIndex(0);
    // Still the six requests made by the clicks.
    EXPECT_EQ(demandes.size(), 6);
}

TEST_F(Infobulle, LesLignesLeurSelectionEtLeCompte)
{
    // The table covers the rules for rows and count. A chosen row is marked when there are several
    // rows, so a lone row is not marked even if chosen. The count label exists for exactly one
    // row, and shows for 3 detections but not for 1. With no rows, a count of 5 makes no label.
    struct {
        char const *nom;
        std::vector<sGraphieTT> graphies;
        int nbDetections;
        int ligneCourante;
        std::vector<bool> selectionnay;
        bool etiquette;
        bool etiquetteVisible;
        char const *texteEtiquette;
    } const cas[] = {
        {"deux_lignes_seconde_choisie", {Graphie("a", {}), Graphie("b", {}, true)}, 1, 1, {false, true}, false, false,
         ""},
        {"une_ligne_choisie", {Graphie("a", {}, true)}, 1, 0, {false}, true, false, "(1)"},
        {"une_ligne_trois_detections", {Graphie("a", {})}, 3, 0, {false}, true, true, "(3)"},
        {"aucune_ligne_avec_compte", {}, 5, 0, {}, false, false, ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        bulle->MetsEtat(1);
        bulle->MetsGraphies(static_cast<int>(c.graphies.size()), c.graphies.data(), c.nbDetections);
        // The current row is the chosen one, or 0 when none is chosen or there are no rows.
        EXPECT_EQ(bulle->DonneLigneCourante(), c.ligneCourante);
        ASSERT_EQ(bulle->DonneLignes().size(), c.selectionnay.size());
        for (size_t i = 0; i < c.selectionnay.size(); ++i)
            EXPECT_EQ(bulle->DonneLignes()[i]->cadreGraphie->property("selectionnay").toBool(), c.selectionnay[i]);
        ASSERT_EQ(bulle->DonneEtiquetteNbDetections() != nullptr, c.etiquette);
        if (c.etiquette) {
            // The bubble is not shown in this test, so isVisible() would be false for anything
            // inside it; isVisibleTo tells whether the label would appear with the bubble.
            EXPECT_EQ(bulle->DonneEtiquetteNbDetections()->isVisibleTo(bulle.get()), c.etiquetteVisible);
            EXPECT_EQ(bulle->DonneEtiquetteNbDetections()->text(), QString::fromUtf8(c.texteEtiquette));
        }
    }
    // Many rows and no rows: nothing breaks.
    std::vector<sGraphieTT> cinqCents(500, Graphie("x", {kCorriger}));
    bulle->MetsGraphies(500, cinqCents.data(), 1);
    EXPECT_EQ(bulle->DonneLignes().size(), 500u);
    // A null array wins over the count of 3: the result is no rows at all, and the 500 earlier
    // ones are gone.
    bulle->MetsGraphies(3, nullptr, 1);
    EXPECT_TRUE(bulle->DonneLignes().empty());
}

// One bubble after another, as the user hovers word after word: each shows
// its own texts, chosen row, count label and buttons, whatever rows the
// previous bubble had; a kept row's buttons report the new row, disabled
// buttons come back enabled, the loupe asks again, a longer text is not cut.
TEST_F(Infobulle, LesBullesSuccessivesMontrentChacuneLeursLignes)
{
    DLabelElision *(*etiquette)(sDonneesTT const &) = [](sDonneesTT const &r) {
        return r.cadreGraphie->findChild<DLabelElision *>();
    };
    // One bubble of the sequence: the rows to install, the count and the current row expected.
    // With desactiverAvant, the buttons of the preceding bubble are disabled just before the new
    // rows arrive.
    struct Etape {
        char const *nom;
        std::vector<sGraphieTT> graphies;
        int nbDetections;
        int ligneCourante;
        bool desactiverAvant;
    };
    // Long enough to pass the 40-character limit below, so this text is exempt from the checks on
    // cutting while the short texts that follow it are not.
    std::string const longue(60, 'w');
    // The order of the steps is the test: same commands with other words, then other commands,
    // then fewer rows, more rows and fewer again. Each step leaves behind something the next has
    // to replace, so reordering or removing one changes what the others prove.
    Etape const etapes[] = {
        {"trois", {Graphie("a", {kCorriger, kIgnorer}), Graphie("b", {kCorriger}, true), Graphie("c", {kAjouter})}, 1, 1,
         false},
        {"memes_commandes_autres_mots",
         {Graphie("d", {kCorriger, kIgnorer}, true), Graphie("e", {kCorriger}), Graphie("f", {kAjouter})}, 1, 0, true},
        {"autres_commandes_texte_long",
         {Graphie(longue.c_str(), {kIgnorer}), Graphie("g", {kCorriger, kRegler}, true)}, 1, 1, false},
        {"une_seule_ligne", {Graphie("h", {kCorriger})}, 3, 0, false},
        {"la_loupe", {Graphie("i", {kCorriger}), Graphie("j", {kCorriger, kLoupe}), Graphie("k", {kIgnorer})}, 1, 0,
         false},
        {"retour_a_deux", {Graphie("l", {kCorriger, kIgnorer}), Graphie("m", {kCorriger}, true)}, 1, 1, true},
    };
    // Target, type and page are set once; afterwards the rows change and visibility is asked for
    // again, so the differences seen come from the rows.
    bulle->MetsCible(debut, debut + 4, nullptr, nullptr, nullptr, 0, false);
    bulle->MetsEtat(1);
    bulle->AfficheHtml(UniChaine(u"<html><body>Explication</body></html>"), UniChemin());
    std::vector<eCommandesCorrecteur> const &permises = TooltipQt::CommandesPermises();
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        if (e.desactiverAvant)
            bulle->DesactiveBoutonsSaufEdition();
        // The zone's counter runs over the whole test, so each step compares against its value
        // beforehand.
        int const demandesAvant = zone.demandesLexicales;
        bulle->MetsGraphies(static_cast<int>(e.graphies.size()), e.graphies.data(), e.nbDetections);
        bulle->ActualiseVisibilite(true, nullptr);
        ASSERT_TRUE(AttendsAffichage());
        // Lets posted layout requests run before widths are read.
        QApplication::processEvents();
        EXPECT_EQ(bulle->DonneLigneCourante(), e.ligneCourante);
        ASSERT_EQ(bulle->DonneLignes().size(), e.graphies.size());
        // Gathered over all the rows of the step: one lexical request is expected if any row has
        // the loupe, none otherwise.
        bool loupe = false;
        for (std::size_t i = 0; i < e.graphies.size(); ++i) {
            SCOPED_TRACE(i);
            sDonneesTT const &r = *bulle->DonneLignes()[i];
            QString const texte = QString(e.graphies[i].texte);
            EXPECT_EQ(r.texteHtml, QStringLiteral("<html>%1</html>").arg(texte));
            DLabelElision *l = etiquette(r);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->DonneTexte(), texte);
            EXPECT_TRUE(l->isVisibleTo(bulle.get()));
            if (texte.size() < 40) {
                EXPECT_FALSE(l->EstEliday());
                // A label narrower than its size hint would still have the width of an earlier,
                // shorter text.
                EXPECT_GE(l->width(), l->sizeHint().width());
            }
            EXPECT_EQ(r.cadreGraphie->property("selectionnay").toBool(),
                      e.graphies.size() > 1 && e.graphies[i].selectionnee);
            EXPECT_TRUE(r.cadreBoutons->isEnabled());
            QList<BoutonContextuelInfobulle *> const b = Boutons(r);
            ASSERT_EQ(b.size(), static_cast<int>(e.graphies[i].commandes.size()));
            for (int k = 0; k < b.size(); ++k) {
                eCommandesCorrecteur const c = e.graphies[i].commandes[static_cast<std::size_t>(k)];
                // Checks the table itself: a command outside the allowed list would get no button
                // and shift every later index.
                ASSERT_NE(std::find(permises.begin(), permises.end(), c), permises.end());
                EXPECT_EQ(b[k]->DonneCommande(), c);
                EXPECT_TRUE(b[k]->isEnabled()) << k;
                // The loupe stays hidden until the lexical answer arrives, so its visibility is
                // not tested here.
                if (c == kLoupe)
                    loupe = true;
                else
                    EXPECT_TRUE(b[k]->isVisibleTo(bulle.get())) << k;
            }
            // The first button reports its command and this row.
            if (e.graphies[i].commandes.front() != kLoupe) {
                // A new spy per row starts from zero. The row reported must be the present one,
                // even if the button was made for another bubble.
                QSignalSpy spy(bulle.get(), &TooltipQt::SignalCmdCorrecteur);
                QTest::mouseClick(b[0], Qt::LeftButton);
                ASSERT_EQ(spy.size(), 1);
                EXPECT_EQ(spy[0][0].value<eCommandesCorrecteur>(), e.graphies[i].commandes.front());
                EXPECT_EQ(spy[0][1].toInt(), static_cast<int>(i));
            }
        }
        EXPECT_EQ(zone.demandesLexicales, demandesAvant + (loupe ? 1 : 0));
        ASSERT_EQ(bulle->DonneEtiquetteNbDetections() != nullptr, e.graphies.size() == 1);
        if (e.graphies.size() == 1) {
            EXPECT_EQ(bulle->DonneEtiquetteNbDetections()->text(), QStringLiteral("(%1)").arg(e.nbDetections));
        }
        // Nothing of an earlier bubble is left in the grid.
        QGridLayout *grille = bulle->DonneCadreGraphies()->findChild<QGridLayout *>();
        if (grille == nullptr)
            grille = qobject_cast<QGridLayout *>(bulle->DonneCadreGraphies()->layout());
        ASSERT_NE(grille, nullptr);
        // Two cells per row, the spelling and the buttons. Going from the three rows of the loupe
        // step to two must bring the count from 6 to 4; leftover cells or spacers would raise it.
        EXPECT_EQ(grille->count(), static_cast<int>(2 * e.graphies.size()));
    }
}

// Text from the document is escaped, even where it looks escaped already: "&amp;" becomes
// "&amp;amp;" so that it is displayed as written. The <corr> tag is recognised and turned into
// green bold text. The bubble need not be shown, since texteHtml is filled as soon as the rows are
// set.
TEST_F(Infobulle, LesTextesDuDocumentNeDeviennentPasDuBalisage)
{
    bulle->MetsEtat(1);
    std::vector<sGraphieTT> const g{Graphie("<b>x</b> &amp; <img src=x>", {}), Graphie("<corr>ok</corr>", {})};
    bulle->MetsGraphies(2, g.data(), 1);
    EXPECT_EQ(bulle->DonneLignes()[0]->texteHtml,
              QStringLiteral("<html>&lt;b&gt;x&lt;/b&gt; &amp;amp; &lt;img src=x&gt;</html>"));
    EXPECT_EQ(bulle->DonneLignes()[1]->texteHtml,
              QStringLiteral("<html><font color=\"#008000\"><b>ok</b></font></html>"));
}

TEST_F(Infobulle, LesCommandesPermisesDeviennentDesBoutons)
{
    bulle->MetsEtat(1);
    std::vector<sGraphieTT> const g{Graphie("a", {kCorriger, kNonPermise, kIgnorer, kAjouter, kGuides, kRegler})};
    bulle->MetsGraphies(1, g.data(), 1);
    QList<BoutonContextuelInfobulle *> const b = Boutons(*bulle->DonneLignes()[0]);
    // Six commands were given and one is not allowed. The rest keep their order, so indexes 0 to 4
    // are Corriger, Ignorer, Ajouter, the guides and the setting.
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b[0]->text(), QStringLiteral(" Corriger"));
    EXPECT_EQ(b[3]->text(), QStringLiteral(" "));  // the guides: icon only
    EXPECT_EQ(b[3]->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The sizes are compared with the first button's, so the test does not depend on the base
    // size: for 20, the next two are 18 and 16.
    int const p = b[0]->iconSize().width();
    EXPECT_EQ(b[1]->iconSize().width(), p - 2);
    EXPECT_EQ(b[2]->iconSize().width(), p - 4);
    // Without the loupe the buttons end with a stretch.
    QLayout *l = bulle->DonneLignes()[0]->cadreBoutons->layout();
    // Pushes the buttons to one side of the frame; Boutons skips this item because it has no
    // widget.
    EXPECT_NE(l->itemAt(l->count() - 1)->spacerItem(), nullptr);
    QSignalSpy spy(bulle.get(), &TooltipQt::SignalCmdCorrecteur);
    QTest::mouseClick(b[2], Qt::LeftButton);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<eCommandesCorrecteur>(), kAjouter);
    EXPECT_EQ(spy[0][1].toInt(), 0);
}

TEST_F(Infobulle, LaLoupeAttendLaReponseLexicale)
{
    bulle->MetsEtat(1);
    std::vector<sGraphieTT> const g{Graphie("pomme", {kCorriger, kLoupe})};
    // Installing rows cancels the lexical request first, even for the first rows of a bubble, so
    // the counter rises by one here.
    int const annulationsAvant = zone.annulationsLexicales;
    bulle->MetsGraphies(1, g.data(), 1);
    EXPECT_EQ(zone.annulationsLexicales, annulationsAvant + 1);
    ASSERT_EQ(zone.demandesLexicales, 1);
    // The request carries the row's HTML, wrapped in its html tag, and not the bare spelling.
    EXPECT_EQ(zone.textesLexicaux(), QStringList{QStringLiteral("<html>pomme</html>")});
    QList<BoutonContextuelInfobulle *> const b = Boutons(*bulle->DonneLignes()[0]);
    ASSERT_EQ(b.size(), 2);
    // isHidden reads the button's own state; the bubble is not shown here, so isVisible() would be
    // false whatever the answer.
    EXPECT_TRUE(b[1]->isHidden());
    QLayout *l = bulle->DonneLignes()[0]->cadreBoutons->layout();
    EXPECT_EQ(l->itemAt(l->count() - 1)->widget(), b[1]);  // no final stretch
    zone.reponseLexicale(true);
    EXPECT_FALSE(b[1]->isHidden());

    // The rows are rebuilt before the answer: it finds no button.
    auto ancienne = zone.reponseLexicale;
    bulle->MetsGraphies(1, g.data(), 1);
    QApplication::processEvents();
    // Deferred deletions are not reliably handled by processEvents outside an event loop, so they
    // are flushed by hand. The old button is then really gone when the late answer arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ancienne(true);
    // The late call must merely return without touching the old button; getting here is the
    // success.
    SUCCEED();
}

TEST_F(Infobulle, LeTypeMetSesProprietesEtSesEspaceurs)
{
    bulle->MetsEtat(Tooltip::kReformulation);
    EXPECT_TRUE(bulle->property("reformulation").toBool());
    EXPECT_EQ(bulle->DonneEspaceur(0)->sizeHint(), QSize(8, 8));
    // Shown on purpose, so that the hidden state checked after the change of type can come from
    // MetsEtat alone.
    bulle->MontreBoutonsSecondaires(true);
    bulle->MontreNavigationPropositions(true);
    bulle->MetsEtat(Tooltip::kCorrection);
    EXPECT_FALSE(bulle->property("reformulation").toBool());
    // The spacers depend on the type: the one read here must shrink to nothing for a correction.
    EXPECT_EQ(bulle->DonneEspaceur(1)->sizeHint(), QSize(0, 0));
    EXPECT_TRUE(bulle->DonneBoutonSuivant()->isHidden());
    EXPECT_TRUE(bulle->DonneBascule()->isHidden());
}

TEST_F(Infobulle, LeZoomEchelonneLesPolicesEtLesLignes)
{
    bulle->MetsEtat(1);
    std::vector<sGraphieTT> const g{Graphie("a", {kCorriger}), Graphie("b", {kCorriger})};
    bulle->MetsGraphies(2, g.data(), 1);
    int const pixels = bulle->font().pixelSize();
    // A font set in points reports a pixel size of -1, and comparing doubled values would then
    // mean nothing.
    ASSERT_GT(pixels, 0);
    bulle->MetsZoom(2.0);
    EXPECT_EQ(bulle->font().pixelSize(), pixels * 2);
    EXPECT_EQ(bulle->DonneCadreGraphies()->minimumHeight(), 50);
    EXPECT_EQ(ctrl.fermetures, 0) << "a hidden bubble is not closed";
    // Nonsense factors are refused.
    bulle->MetsZoom(0.0);
    bulle->MetsZoom(std::nan(""));
    // Neither 0 nor NaN may replace the factor in force. NaN needs care in the check, since any
    // ordinary comparison with it is false.
    EXPECT_EQ(bulle->DonneZoom(), 2.0);
    // Rows installed after the zoom must take the factor of 2.0 into account; this checks the
    // scaling of new rows, where the minimum height above concerns rows already present.
    bulle->MetsGraphies(2, g.data(), 1);
    EXPECT_EQ(bulle->DonneCadreGraphies()->maximumHeight(), 100);
}

TEST_F(Infobulle, DesactiverSaufEditionLaisseEditerIgnorerTaireEtReactiver)
{
    auto const editer = static_cast<eCommandesCorrecteur>(0x10);
    auto const taire = static_cast<eCommandesCorrecteur>(0x80);
    bulle->MetsEtat(1);
    std::vector<sGraphieTT> const g{Graphie("a", {kCorriger, editer, kIgnorer, taire, kAjouter})};
    bulle->MetsGraphies(1, g.data(), 1);
    bulle->DesactiveBoutonsSaufEdition();
    // Codes of the buttons still enabled, in hexadecimal and in row order. Of 8, 10, 40, 80 and
    // 1000, the expected list keeps 10, 40 and 80.
    QStringList actifs;
    for (BoutonContextuelInfobulle *b : Boutons(*bulle->DonneLignes()[0]))
        if (b->isEnabled())
            actifs.append(QString::number(static_cast<quint64>(b->DonneCommande()), 16));
    EXPECT_EQ(actifs, (QStringList{QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("80")}));
    // This switch works on the row's whole button frame and not on single buttons, which is why
    // the frame's state is read.
    bulle->DesactiveBoutons(true);
    EXPECT_FALSE(bulle->DonneLignes()[0]->cadreBoutons->isEnabled());
    bulle->DesactiveBoutons(false);
    EXPECT_TRUE(bulle->DonneLignes()[0]->cadreBoutons->isEnabled());
}

TEST_F(Infobulle, LeMenuDeReformulationEtSonReglage)
{
    // Both values go through the same bubble, so the menu has to be rebuilt with the rows; the
    // last pass leaves the setting entry in place for the checks after the loop.
    for (bool rupture : {false, true}) {
        SCOPED_TRACE(rupture);
        bulle->MetsEtat(Tooltip::kReformulation);
        bulle->MetsDetectionRupture(rupture);
        std::vector<sGraphieTT> const g{Graphie("a", {}), Graphie("b", {})};
        bulle->MetsGraphies(2, g.data(), 1);
        ASSERT_NE(bulle->DonneLignes()[0]->boutonMenu, nullptr);
        // The menu belongs to the first row alone.
        EXPECT_EQ(bulle->DonneLignes()[1]->boutonMenu, nullptr);
        QMenu *menu = bulle->DonneLignes()[0]->boutonMenu->menu();
        ASSERT_NE(menu, nullptr);
        QStringList textes;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                textes.append(a->text());
        QStringList attendu{QStringLiteral("Copier"), QStringLiteral("Insertions"), QStringLiteral("Tout")};
        if (rupture)
            attendu.append(QStringLiteral("Réglage…"));
        EXPECT_EQ(textes, attendu);
    }
    QSignalSpy spy(bulle.get(), &TooltipQt::SignalChangementTypeDiffReformulation);
    QMenu *menu = bulle->DonneLignes()[0]->boutonMenu->menu();
    // The index counts separators, unlike the list of texts above: "Tout" is third among the texts
    // but at index 3 here, because a separator comes before it.
    menu->actions()[3]->trigger();  // "Tout"
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    // The last entry is the setting, present because the loop ended with rupture true.
    menu->actions().last()->trigger();
    EXPECT_EQ(ctrl.reglagesRupture, 1);
    // The copied text is asked of the controller: the row says "a", yet the clipboard must receive
    // the full sentence.
    ctrl.texteACopier = QStringLiteral("Il a mangé une pomme.");
    menu->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), ctrl.texteACopier);
}

TEST_F(Infobulle, UneNouvelleDetectionPrendLaVueDeReserve)
{
    Ouvre({Graphie("a", {kCorriger})});
    ASSERT_TRUE(AttendsAffichage());
    // The bubble keeps two views, the one in use and a spare already loaded with a blank page.
    ASSERT_EQ(fabrique.vues.size(), 2u);
    // Guarded pointers, since the first view is deleted later in the test; the pointer becoming
    // null is the proof of it.
    QPointer<FauxAfficheur> premiere = fabrique.vues[0];
    QPointer<FauxAfficheur> reserve = fabrique.vues[1];
    EXPECT_EQ(reserve->urls, QList<QUrl>{QUrl(QStringLiteral("about:blank"))});

    // The same detection while shown, the same page: only measured again.
    int const scripts = premiere->scripts.size();
    bulle->MetsCible(debut, debut + 4, nullptr, nullptr, nullptr, 0, false);
    bulle->AfficheHtml(UniChaine(premiere->pages.last()), UniChemin());
    // The page is not loaded a second time, but a further script is run to measure it, and the
    // bubble stays on screen meanwhile.
    EXPECT_EQ(premiere->pages.size(), 1);
    EXPECT_GT(premiere->scripts.size(), scripts);
    EXPECT_TRUE(bulle->isVisible());

    // Another detection: the spare view takes over, a new spare waits.
    debut = PositionMot(texte, QStringLiteral("jardin"));
    Ouvre({Graphie("b", {kCorriger})}, 1, QStringLiteral("<html>autre</html>"));
    // Lets the replaced view be deleted before its pointer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(premiere.isNull());
    EXPECT_EQ(bulle->DonneAfficheurCourant(), static_cast<DAfficheurHtmlAbstraitPourQuorvel *>(reserve.data()));
    ASSERT_EQ(fabrique.vues.size(), 3u);
    ASSERT_TRUE(AttendsAffichage());
    // The former spare has received the new page and nothing from the earlier detection.
    EXPECT_EQ(reserve->pages, QStringList{QStringLiteral("<html>autre</html>")});
}

TEST_F(Infobulle, LesOccurrencesSeulesSAffichentSansPage)
{
    // Set before opening, because it decides whether the page given by Ouvre is used.
    bulle->MetsOccurrenceSeulement(true);
    Ouvre({Graphie("a", {})});
    // Read without waiting: with no page to measure, the bubble shows at once. The view exists all
    // the same, but receives no page.
    EXPECT_TRUE(bulle->isVisible());
    ASSERT_NE(Vue(), nullptr);
    EXPECT_TRUE(Vue()->pages.isEmpty());
}

// A page that answers wrongly ends the waiting and leaves the view's size.
TEST_F(Infobulle, LesReponsesDeTailleInsenseesSontRefusees)
{
    // Every case holds an answer. Even "nul" is an optional containing an invalid QVariant, so the
    // page did reply, with nothing usable in it.
    struct {
        char const *nom;
        std::optional<QVariant> reponse;
    } const cas[] = {
        {"nul", QVariant()},
        {"nombre", QVariant(12)},
        {"chaine", QVariant(QStringLiteral("grand"))},
        {"liste", QVariant(QVariantList{1, 2})},
        {"carte_vide", QVariant(QVariantMap{})},
        {"nan", QVariant(QVariantMap{{"hauteur", std::nan("")}, {"largeur", 10}})},
        {"negative", QVariant(QVariantMap{{"hauteur", -5}, {"largeur", 10}})},
        {"types_faux", QVariant(QVariantMap{{"hauteur", "5"}, {"largeur", QVariantList{}}})},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        fabrique.reponse = [&c](QString const &) { return c.reponse; };
        // A new bubble for each case, so no size from an earlier answer remains. The recording
        // reader installed by SetUp went with the first bubble, so this one must not be used to
        // check pronunciations.
        bulle = std::make_unique<TooltipQt>(parent.get(), &zone, &ctrl);
        Ouvre({Graphie("a", {kCorriger})}, 1, QStringLiteral("<html>%1</html>").arg(QLatin1String(c.nom)));
        ASSERT_TRUE(AttendsAffichage());
        // The answer is refused as a whole: in "nan" and "negative" the width of 10 is usable, yet
        // it is not applied without a valid height.
        EXPECT_EQ(Vue()->taillesFixes.last(), QSize(0, 0));
    }
    // The waiting bubble closed before the answer: it stays closed.
    fabrique.reponse = {};
    bulle = std::make_unique<TooltipQt>(parent.get(), &zone, &ctrl);
    Ouvre({Graphie("a", {})});
    bulle->MetsEtat(Tooltip::kFermee);
    bulle->ActualiseVisibilite(false, nullptr);
    // Leaves time for the answer to the closed bubble to arrive; checking at once would prove
    // nothing about it.
    QTest::qWait(30);
    EXPECT_FALSE(bulle->isVisible());
}

TEST_F(Infobulle, SansExplicationLaBulleMontreSesLignes)
{
    Ouvre({Graphie("a", {kCorriger})}, 1, QString());
    ASSERT_TRUE(AttendsAffichage());
    // Both outcomes are accepted, no view or a hidden one; the bubble's height must then come from
    // its rows.
    EXPECT_TRUE(Vue() == nullptr || Vue()->isHidden());
    EXPECT_GT(bulle->height(), 0);
}

TEST_F(Infobulle, UnePageHauteDefileEtDemandeLaMoitieDeLaZone)
{
    fabrique.reponse = [](QString const &) { return QVariant(FauxAfficheur::Taille(300, 1000)); };
    Ouvre({Graphie("a", {kCorriger})});
    ASSERT_TRUE(AttendsAffichage());
    EXPECT_TRUE(bulle->EstDefilable());
    // The page asks for 1000 but is limited to half the height of the zone's parent, and the rest
    // is reached by scrolling.
    EXPECT_EQ(Vue()->height(), parent->height() / 2);
    // The same width as for a page that fits, plus the scroll bar's, so the bar takes nothing from
    // the text. The extent is asked of the style because it varies between platforms.
    EXPECT_EQ(Vue()->width(), 298 + bulle->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_EQ(Vue()->politiqueVerticale, ePolitiqueSelonBesoin);
}

TEST_F(Infobulle, LesLiensDeLaPage)
{
    Ouvre({Graphie("a", {kCorriger})});
    ASSERT_TRUE(AttendsAffichage());
    // Stays valid for the whole test, since the detection does not change and the view is
    // therefore not replaced.
    FauxAfficheur *v = Vue();
    // The kind sent to the controller depends on scheme and action together. A known action has
    // its own kind, a web address gives 7, and an unknown action, a missing action or a file
    // address all give 10. The javascript link aimed at a file reaches the controller in no form.
    struct {
        char const *nom;
        char const *url;
        int versControleur;  // the kind the controller gets, -1 none
    } const cas[] = {
        {"guides", "quorvel:action=afficherGuides&noArticle=3", 2},
        {"inconnue", "quorvel:action=nimportequoi", 10},
        {"sans_action", "quorvel:mot=a", 10},
        {"web", "https://exemple.org/a?b=c&d=e", 7},
        {"javascript_vers_fichier", "javascript:action=afficherLienURL&urlExterne=file:///etc/passwd", -1},
        {"fichier", "file:///etc/passwd", 10},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Cleared for each case, so that a size of 1 can only be the link just clicked.
        ctrl.liensInfobulle.clear();
        v->SimuleLienCliquay(QUrl(QString::fromUtf8(c.url)));
        if (c.versControleur < 0) {
            EXPECT_TRUE(ctrl.liensInfobulle.isEmpty());
        } else {
            ASSERT_EQ(ctrl.liensInfobulle.size(), 1);
            EXPECT_EQ(ctrl.liensInfobulle[0].first, c.versControleur);
        }
    }
    ctrl.liensInfobulle.clear();
    v->SimuleLienCliquay(QUrl(QStringLiteral("https://exemple.org/a?b=c&d=e")));
    // The address arrives in one piece: its own "&d=e" must not be split off as a parameter of the
    // link.
    EXPECT_EQ(ctrl.liensInfobulle[0].second.at("urlExterne"), "https://exemple.org/a?b=c&d=e");

    // The page asks to be measured again at its current width.
    int const scripts = v->scripts.size();
    v->SimuleLienCliquay(QUrl(QStringLiteral("quorvel:action=redimensionner")));
    // Exactly one more script, the new measurement; the request is handled by the bubble itself.
    EXPECT_EQ(v->scripts.size(), scripts + 1);
    v->SimuleLienCliquay(QUrl(QStringLiteral("quorvel:action=motDoubleCliquay")));
    EXPECT_EQ(ctrl.dictionnairesSurMot, 1);

    // Pronunciations: only addresses of the voice, checked.
    v->SimuleLienCliquay(QUrl(QStringLiteral("quorvel:action=jouerPrononciation&urlFichier=fr/maison")));
    v->SimuleLienCliquay(QUrl(QStringLiteral("quorvel:action=jouerPrononciation")));
    v->SimuleLienCliquay(QUrl(QStringLiteral("quorvel:action=jouerPrononciation&urlFichier=fr/..%2F..%2Fetc")));
    // One of the three links is played, and its path becomes an address of the voice scheme. The
    // link without a file is dropped, and so is the one whose %2F decodes to a path climbing with
    // "..".
    EXPECT_EQ(prononciations, QStringList{QStringLiteral("quorvel-voix:fr/maison")});
    // The one entry is the web link from before: measuring, the dictionary and the pronunciations
    // did not pass through the controller's list of links.
    EXPECT_TRUE(ctrl.liensInfobulle.size() == 1);
}

TEST_F(Infobulle, LesClicsParCellule)
{
    Ouvre({Graphie("a", {kCorriger}), Graphie("b", {kCorriger})});
    ASSERT_TRUE(AttendsAffichage());
    QFrame *boutons = bulle->DonneLignes()[1]->cadreBoutons;
    // A point two pixels inside the right edge of row 1's button frame, mapped because the press
    // goes to the bubble. It should hit the cell without being aimed at a button.
    QPoint const droite = boutons->mapTo(bulle.get(), QPoint(boutons->width() - 2, boutons->height() / 2));
    // Drops what the opening may have recorded, so the indexes below refer to this press.
    ctrl.evenementsInfobulle.clear();
    QTest::mousePress(bulle.get(), Qt::LeftButton, {}, droite);
    ASSERT_EQ(ctrl.evenementsInfobulle.size(), 1);
    EXPECT_FALSE(ctrl.evenementsInfobulle[0].avecClic);
    EXPECT_EQ(ctrl.evenementsInfobulle[0].variante, 1);
    EXPECT_EQ(ctrl.evenementsInfobulle[0].nbClics, 1);
    ctrl.evenementsInfobulle.clear();
    // The bubble's last pixel lies outside the cells, so the controller hears nothing.
    QTest::mousePress(bulle.get(), Qt::LeftButton, {}, QPoint(bulle->width() - 1, bulle->height() - 1));
    EXPECT_TRUE(ctrl.evenementsInfobulle.isEmpty());
    // The count label selects the group.
    Ouvre({Graphie("a", {kCorriger})}, 4);
    ASSERT_TRUE(AttendsAffichage());
    QTest::mouseClick(bulle->DonneEtiquetteNbDetections(), Qt::LeftButton);
    EXPECT_EQ(ctrl.groupesSelectionnes, 1);
}

TEST_F(Infobulle, LaMoletteVaAuTexteSaufSurUnePageDefilable)
{
    Ouvre({Graphie("a", {kCorriger})});
    ASSERT_TRUE(AttendsAffichage());
    // The wheel events that reach the text view's viewport.
    CompteEvenements compteur(QEvent::Wheel);
    vue->viewport()->installEventFilter(&compteur);
    // Sends one notch downwards straight to the widget. sendEvent returns after the event is
    // handled, so the counter can be read immediately.
    auto tourne = [](QWidget *w) {
        QWheelEvent e(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    };
    tourne(bulle.get());
    EXPECT_EQ(compteur.n, 1);
    tourne(Vue()->vueWeb);  // a page without scroll bar
    EXPECT_EQ(compteur.n, 2);

    // Concerns the next measurement: the page opened below answers 1000 high and gets a scroll
    // bar.
    fabrique.reponse = [](QString const &) { return QVariant(FauxAfficheur::Taille(300, 1000)); };
    Ouvre({Graphie("b", {kCorriger})}, 1, QStringLiteral("<html>haute</html>"));
    ASSERT_TRUE(AttendsAffichage());
    ASSERT_TRUE(bulle->EstDefilable());
    // Earlier turns are already counted, so the last check looks for no increase from here on.
    int const avant = compteur.n;
    tourne(Vue()->vueWeb);
    // Not taken by the page: it reaches the bubble, which does not pass it on.
    QWheelEvent remonte(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    // Plays by hand the way of an event the page ignores: it passes the bubble's filter once for
    // the web widget and once for the bubble. Neither pass may hand it to the text, or the text
    // would scroll under a page being read.
    bulle->eventFilter(Vue()->vueWeb, &remonte);
    bulle->eventFilter(bulle.get(), &remonte);
    EXPECT_EQ(compteur.n, avant);
}

TEST_F(Infobulle, LesTouchesVontALaZone)
{
    struct Enregistreur : QObject {
        QList<int> touches;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                touches.append(static_cast<QKeyEvent *>(e)->key());
            // Returning false lets the key continue, so the recorder does not alter what it
            // observes.
            return false;
        }
    } enregistreur;
    parent->installEventFilter(&enregistreur);
    QTest::keyClick(bulle.get(), Qt::Key_Down);
    // Exactly one key: a press forwarded twice would appear twice.
    EXPECT_EQ(enregistreur.touches, QList<int>{Qt::Key_Down});
}

TEST_F(Infobulle, AvecLAccessibiliteEchapFermeEtLeFocusAnnonceLaBulle)
{
    StReglagesEssai reglages;
    Reglage *r = reglages.Donne(ReglagesQuorvel::kTableGeneral, 27);
    ASSERT_NE(r, nullptr);
    // Turned on before the bubble is rebuilt; the one from SetUp was created with its windows
    // flags already chosen, as a tool window that refuses focus.
    r->MetsValeur(true);
    bulle = std::make_unique<TooltipQt>(parent.get(), &zone, &ctrl);
    EXPECT_TRUE(bulle->windowFlags().testFlag(Qt::Dialog));
    EXPECT_FALSE(bulle->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    Ouvre({Graphie("<corr>pomme</corr>", {kCorriger})}, 1, QStringLiteral("<div>Une faute</div>"));
    ASSERT_TRUE(AttendsAffichage());

    QList<QObject *> annonces;
    // A static hook that refers to a local list, so it must be removed before the test ends. The
    // checks up to that point are of the kind that does not leave the test on failure.
    TooltipQt::MetsAnnonceFocus([&annonces](QObject *o) { annonces.append(o); });
    QFocusEvent focus(QEvent::FocusIn);
    bulle->setAccessibleName(QString());  // the window system may have focused it already
    // True means the focus was announced. The name was cleared just above, so the text counts as
    // new.
    EXPECT_TRUE(bulle->eventFilter(bulle.get(), &focus));
    EXPECT_EQ(bulle->accessibleName(), bulle->DonneTexteAccessible());
    // The order is fixed: the opening word, the selected word, the rows without their tags, then
    // the page's text.
    EXPECT_TRUE(bulle->DonneTexteAccessible().startsWith(QStringLiteral("Infobulle, pome. pomme. Une faute")));
    // The same text again: no new announcement.
    EXPECT_FALSE(bulle->eventFilter(bulle.get(), &focus));
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(bulle->eventFilter(bulle.get(), &echap));
    EXPECT_FALSE(bulle->isVisible());
    TooltipQt::MetsAnnonceFocus({});
    // Puts the setting back to off for whatever runs afterwards.
    r->MetsValeur(false);
    EXPECT_EQ(annonces, (QList<QObject *>{bulle.get(), bulle.get()}));
}

TEST_F(Infobulle, LeTexteAccessibleLitChaqueLigneDeLExplication)
{
    // Both "<br/>" and the irregular "</br>" must separate lines; if one were merely stripped, two
    // lines would be read as a single run of words.
    Ouvre({Graphie("<corr>pomme</corr>", {kCorriger}), Graphie("paume", {kCorriger})}, 1,
          QStringLiteral("<html><body>Ligne un<br/>Ligne deux</br>Ligne trois</body></html>"));
    bulle->ConstruisTexteAccessible();
    // Every row and line ends with a full stop so that a screen reader pauses between them, and
    // the text closes with how to leave the bubble.
    EXPECT_EQ(bulle->DonneTexteAccessible(),
              QStringLiteral("Infobulle, pome. pomme. paume. Ligne un. Ligne deux. Ligne trois.  "
                             "Appuyer sur la touche d’échappement pour quitter l’infobulle."));
}

} // namespace
} // namespace essais_zone

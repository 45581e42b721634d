// The correction zone's keys, wheel, focus, activation, bubble menu, long
// operations and printing, around a real controller on the staged modules.

#include <memory>
#include <string>

#include <QContextMenuEvent>
#include <QFile>
#include <QHelpEvent>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"
#include "Quorvel/correction-zone/ListePrismeAvecContexteDeleguay.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/DTreeViewRapide.h"

using essais_zone::AttendsQue;
using essais_zone::FenetreZoneEnregistreuse;
using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// The first paragraph is 33 characters long, so its line break sits at 33 and the second paragraph
// starts at 34. The shortcut table relies on these two positions, and changing the first sentence
// means changing them too.
std::u16string const kTexte =
    u"Les arbers du jardin sont grands.\nIl fait cahud  aujourd’hui. Les enfant joue dans la cour.";

// Many typography faults, one place each, so that a "correct all" takes many
// steps.
std::u16string TexteTypographie()
{
    // Each repetition holds two double spaces, so 30 repetitions give 60 places to correct.
    std::u16string t;
    for (int i = 0; i < 30; ++i)
        t += u"Il  pleut  ici. ";
    return t;
}

// Each test starts with a zone shown in an exposed window but with no text; a test that needs one
// calls Attache first.
class ZoneEvenements : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // zone would be built on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    void TearDown() override
    {
        // These hooks are static and outlive the zone. Tests install lambdas that may refer to
        // their own locals, so both are replaced before the base class tears the zone down.
        ZoneCorrection::MetsTestAppelEntrant([] { return false; });
        ZoneCorrection::MetsTestAnimations([] { return false; });
        ZoneReelleEssai::TearDown();
    }

    // This is the moving end of the selection; the anchor is not looked at.
    int Curseur() const { return zone->DonneVue()->textCursor().position(); }
};

} // namespace

// ---- The shortcut dispatcher ----

TEST_F(ZoneEvenements, RaccourcisLigneParLigne)
{
    ASSERT_TRUE(Attache(kTexte));
    // Read from the zone rather than written as a number, so the Ctrl+End row follows the text if
    // it changes.
    int const fin = zone->DonneLongueurTexte();
    QSignalSpy retablisZoom(zone.data(), &ZoneCorrection::SignalRetablisZoom);
    struct Cas {
        char const *nom;
        int touche;
        bool alt, controle, majuscule;
        bool dansListe;  // the focus in the detections list
        int curseurAvant; // -1: leave it
        bool gere;
        int curseurApres; // -1: not checked
        int retablisZoom; // emissions of the standard zoom
    };
    // Rows run in order on the same zone. With the break of kTexte at 33, Alt+Down from 3 stops at
    // 33, the end of the first paragraph, and Alt+Up from 40 goes back to 34, the start of the
    // second. The two plain Home rows share the key and the start at 10 and differ by focus alone:
    // in the list the key is left unhandled and the cursor stays at 10, in the text it moves to 0.
    Cas const cas[] = {
        {"lettre", Qt::Key_A, false, false, false, false, -1, false, -1, 0},
        {"point sans Ctrl", Qt::Key_Period, false, false, false, false, -1, false, -1, 0},
        {"Pause sans Ctrl", Qt::Key_Pause, false, false, false, false, -1, false, -1, 0},
        {"Ctrl+point arrête", Qt::Key_Period, false, true, false, false, -1, true, -1, 0},
        {"Ctrl+Pause arrête", Qt::Key_Pause, false, true, false, false, -1, true, -1, 0},
        {"Échap sans opération", Qt::Key_Escape, false, false, false, false, -1, true, -1, 0},
        {"Ctrl+0 zoom standard", Qt::Key_0, false, true, false, false, -1, true, -1, 1},
        {"Ctrl+Maj+0 au contrôleur", Qt::Key_0, false, true, true, false, -1, false, -1, 0},
        {"Début dans la liste", Qt::Key_Home, false, false, false, true, 10, false, 10, 0},
        {"Début de ligne", Qt::Key_Home, false, false, false, false, 10, true, 0, 0},
        {"Ctrl+Fin du texte", Qt::Key_End, false, true, false, false, 3, true, fin, 0},
        {"Ctrl+Début du texte", Qt::Key_Home, false, true, false, false, 40, true, 0, 0},
        {"Alt+Bas fin du paragraphe", Qt::Key_Down, true, false, false, false, 3, true, 33, 0},
        {"Alt+Haut début du paragraphe", Qt::Key_Up, true, false, false, false, 40, true, 34, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        retablisZoom.clear();
        // The two views have different pointer types, so the cast gives the conditional a common
        // one.
        QWidget *focus = c.dansListe ? static_cast<QWidget *>(zone->DonneVueDetections()) : zone->DonneVue();
        // The focus handler is called directly, which makes the row independent of where the
        // window system really puts the focus.
        zone->PriseModifieFocusAuPrisme(nullptr, focus);
        if (c.curseurAvant >= 0)
            zone->DonneVue()->SelectionneIntervalle(c.curseurAvant, c.curseurAvant, false, false);
        // The result tells whether the zone consumed the key. False leaves it to someone else, as
        // for a plain letter or Ctrl+Shift+0.
        EXPECT_EQ(zone->ExecuteRaccourciClavier(c.alt, c.controle, c.majuscule, c.touche), c.gere);
        if (c.curseurApres >= 0) {
            EXPECT_EQ(Curseur(), c.curseurApres);
        }
        // The spy is emptied at the start of each row, so this counts that row's emissions alone.
        EXPECT_EQ(retablisZoom.count(), c.retablisZoom);
        // No key shows the progress page when no long operation runs.
        EXPECT_EQ(zone->DonnePileEtat()->currentIndex(), 0);
    }
}

// ---- Wheel, tooltips and the zoom ----

TEST_F(ZoneEvenements, MoletteAvecCtrlZoomeSurLesListesSeulement)
{
    QSignalSpy zoomTexte(zone.data(), &ZoneCorrection::SignalZoomTexte);
    struct Cas {
        char const *nom;
        QWidget *cible;
        Qt::KeyboardModifiers mods;
        int emissions;
    };
    // Events go to the viewports because that is where a Qt scroll area receives its wheel events.
    // The last two rows are the refusals: a list without Ctrl, and the documents list even with
    // Ctrl.
    Cas const cas[] = {
        {"liste des détections", zone->DonneVueDetections()->viewport(), Qt::ControlModifier, 1},
        {"liste avec contexte", zone->DonneVueContexte()->viewport(), Qt::ControlModifier, 1},
        {"liste des volets", zone->DonneListePanneaux()->viewport(), Qt::ControlModifier, 1},
        {"sans Ctrl", zone->DonneVueDetections()->viewport(), Qt::NoModifier, 0},
        {"liste des documents", zone->findChild<VueMultiDocument *>()->viewport(), Qt::ControlModifier, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        zoomTexte.clear();
        // The pixel delta is null and the angle delta is 120, which Qt defines as one notch of an
        // ordinary wheel.
        QWheelEvent molette(QPointF(5, 5), c.cible->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                            c.mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c.cible, &molette);
        // Delivery by sendEvent is synchronous, so no wait is needed. The check is fatal because
        // front() below must not be called on an empty spy.
        ASSERT_EQ(zoomTexte.count(), c.emissions);
        if (c.emissions > 0) {
            EXPECT_EQ(zoomTexte.front().at(0).value<ZoneCorrection *>(), zone.data());
            // The raw wheel delta is handed on, not a zoom factor.
            EXPECT_EQ(zoomTexte.front().at(1).toInt(), 120);
        }
    }
}

TEST_F(ZoneEvenements, AucuneInfobulleQtSurLaListe)
{
    QWidget *vp = zone->DonneVueDetections()->viewport();
    QHelpEvent aide(QEvent::ToolTip, QPoint(5, 5), vp->mapToGlobal(QPoint(5, 5)));
    // A true result means that the tooltip request was handled.
    EXPECT_TRUE(QCoreApplication::sendEvent(vp, &aide));
}

TEST_F(ZoneEvenements, ZoomPlafonneParLesDelegues)
{
    // The zone keeps the zoom it is given while both delegates stop at 1.38. A value under that
    // limit, such as 1.2 below, reaches the detections delegate unchanged.
    zone->PriseZoom(2.0);
    EXPECT_DOUBLE_EQ(zone->DonneZoom(), 2.0);
    auto *detections = dynamic_cast<ListeDetectDeleguay *>(zone->DonneVueDetections()->itemDelegate());
    auto *contexte = dynamic_cast<ListePrismeAvecContexteDeleguay *>(zone->DonneVueContexte()->itemDelegate());
    ASSERT_NE(detections, nullptr);
    ASSERT_NE(contexte, nullptr);
    EXPECT_DOUBLE_EQ(detections->DonneZoom(), 1.38);
    EXPECT_DOUBLE_EQ(contexte->DonneZoom(), 1.38);
    zone->PriseZoom(1.2);
    EXPECT_DOUBLE_EQ(detections->DonneZoom(), 1.2);
}

// ---- Focus and activation ----

TEST_F(ZoneEvenements, SuiviDuFocus)
{
    // The flags are the expected state after the row. The control bar therefore repeats the text
    // view's values, while the panels list and a null widget clear both. Some rows pass a viewport
    // and others the view itself, since either may be named as the focus widget.
    struct Cas {
        char const *nom;
        QWidget *widget;
        bool texte;
        bool liste;
    };
    // Each row starts from the previous row's flags; a widget that decides
    // nothing keeps them.
    Cas const cas[] = {
        {"vue du texte", zone->DonneVue()->viewport(), true, false},
        {"barre de contrôle garde", zone->DonneBarreDeControle(), true, false},
        {"liste des détections", zone->DonneVueDetections()->viewport(), false, true},
        {"liste avec contexte", zone->DonneVueContexte(), false, true},
        {"liste des volets", zone->DonneListePanneaux(), false, false},
        {"aucun", nullptr, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        zone->PriseModifieFocusAuPrisme(nullptr, c.widget);
        EXPECT_EQ(zone->FocusEstDansTexte(), c.texte);
        EXPECT_EQ(zone->FocusEstDansListe(), c.liste);
    }
}

TEST_F(ZoneEvenements, ActivationDiffereePendantUnAppelEntrant)
{
    // The hook reads this variable by reference, so changing it later ends the simulated call
    // without installing another hook.
    bool appel = true;
    ZoneCorrection::MetsTestAppelEntrant([&appel] { return appel; });
    // The zone counts as activated at once; only the refresh of its state is put off, and the
    // timer carries it.
    zone->ActiveZone();
    EXPECT_TRUE(zone->EstActivee());
    EXPECT_TRUE(zone->DonneMinuterieActivation().isActive());
    // Runs the event loop long enough for the timer to fire while the call is still in progress.
    QTest::qWait(60);
    // Retried, still waiting.
    EXPECT_FALSE(fenetre->journal.contains(QStringLiteral("ActualiseEtatZoneCourante")));
    EXPECT_TRUE(zone->DonneMinuterieActivation().isActive());
    // Nothing else is asked of the zone from here: the pending timer alone must notice that the
    // call is over, do the refresh and stop.
    appel = false;
    ASSERT_TRUE(AttendsQue([this] { return fenetre->journal.contains(QStringLiteral("ActualiseEtatZoneCourante")); }));
    EXPECT_FALSE(zone->DonneMinuterieActivation().isActive());
    // Not multi-document: the documents view is left alone.
    EXPECT_FALSE(fenetre->journal.contains(QStringLiteral("ActualiseVueDocuments")));
}

TEST_F(ZoneEvenements, ActivationSansPremiereActivationNeFaitRien)
{
    // With no incoming call, a missing refresh can only come from the zone never having been
    // activated, not from a postponement.
    ZoneCorrection::MetsTestAppelEntrant([] { return false; });
    zone->PriseActivationFenetre();
    EXPECT_FALSE(fenetre->journal.contains(QStringLiteral("ActualiseEtatZoneCourante")));
    EXPECT_FALSE(zone->DonneMinuterieActivation().isActive());
}

TEST_F(ZoneEvenements, AnimationDeLaListeSuitLeSysteme)
{
    // Trying both values guarantees that at least one of them is a change, whatever state the view
    // starts in.
    for (bool const anime : {true, false}) {
        SCOPED_TRACE(anime);
        // Captured by value because the hook stays installed after this iteration ends.
        ZoneCorrection::MetsTestAnimations([anime] { return anime; });
        // Restarted at 5 ms so that the test need not wait for the timer's usual interval.
        zone->DonneMinuterieAnimation().start(5);
        ASSERT_TRUE(AttendsQue([this, anime] { return zone->DonneVueDetections()->isAnimated() == anime; }, 500));
    }
}

// ---- The bubble's context menu and commands ----

TEST_F(ZoneEvenements, MenuContextuelDepuisLInfobulleEtDepuisLaListe)
{
    ASSERT_TRUE(Attache(kTexte));
    // The bubble is created explicitly because no detection is hovered here to bring it up.
    zone->CreeInfobulle();
    QSignalSpy menu(zone.data(), &ZoneCorrection::SignalAfficheMenuContextuel);
    // The local and global points differ on purpose: the signal must carry the global one, (30,
    // 40), where the menu opens.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 4), QPoint(30, 40));
    zone->PriseMenuContextuelDansTooltip(&e);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.front().at(1).toInt(), 1);
    EXPECT_EQ(menu.front().at(4).toPoint(), QPoint(30, 40));
    EXPECT_TRUE(zone->MenuDepuisInfobulle());
    eCommandesCorrecteur actives = cmdAucune;
    // The menu type is the same 1 that the signal carried, so the zone's available commands are
    // compared with the controller's answer for that very menu.
    zone->DonneCtrlCorrecteur()->DonneCommandesPermisesPourMenu(static_cast<eTypeMenuC>(1), actives);
    EXPECT_EQ(zone->DonneCommandesDisponibles(), actives);

    // The context list's menu is not the bubble's.
    QContextMenuEvent l(QContextMenuEvent::Mouse, QPoint(3, 4), QPoint(50, 60));
    // Sent after the bubble's menu, so the flag that menu set has to be cleared by this one.
    EXPECT_TRUE(QCoreApplication::sendEvent(zone->DonneVueContexte(), &l));
    ASSERT_EQ(menu.count(), 2);
    EXPECT_FALSE(zone->MenuDepuisInfobulle());
}

TEST_F(ZoneEvenements, CommandeDeLInfobulleSansDetectionNeFaitRien)
{
    ASSERT_TRUE(Attache(kTexte));
    zone->CreeInfobulle();
    QSignalSpy lexicales(zone.data(), &ZoneCorrection::SignalPropositionLexicales);
    // A copy taken before the commands, to compare with the text afterwards.
    QString const avant = QString::fromStdU16String(zone->DonneToutLeTexte().Texte());
    // The value does not fit in 32 bits, hence the ULL suffix. Both commands are sent before the
    // checks, which cover the signal and the text together.
    zone->PriseInfobulleDemanderCtrlCorrExecCmd(static_cast<eCommandesCorrecteur>(0x40000000000ULL), 0);
    zone->PriseInfobulleDemanderCtrlCorrExecCmd(cmdCorriger, 0);
    EXPECT_EQ(lexicales.count(), 0);
    EXPECT_EQ(QString::fromStdU16String(zone->DonneToutLeTexte().Texte()), avant);
}

// ---- Moving to another window ----

TEST_F(ZoneEvenements, ChangeDeFenetreSuitLesEvenementsDeLaNouvelle)
{
    FenetreZoneEnregistreuse autre;
    zone->ChangeFenetreCorrecteur(&autre);
    EXPECT_EQ(zone->DonneFenetreDeZone(), &autre);
    // The other window is a local destroyed at the end of this body, before TearDown runs, so the
    // zone must be back on the fixture's window by then.
    zone->ChangeFenetreCorrecteur(fenetre.get());
    EXPECT_EQ(zone->DonneFenetreDeZone(), fenetre.get());
}

// ---- Deferred refreshes and the status stack ----

TEST_F(ZoneEvenements, MinuterieDOptimisationSArreteApresLeDernierTravail)
{
    zone->DemandeRepeintureVolets();
    EXPECT_TRUE(zone->DonneMinuterieOptimisation().isActive());
    // One tick does the repaint, the next finds nothing and stops.
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneMinuterieOptimisation().isActive(); }, 1500));
    // A second kind of request, made once the timer has stopped, must start it again.
    zone->DemandeMiseAJourDifferee();
    EXPECT_TRUE(zone->DonneMinuterieOptimisation().isActive());
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneMinuterieOptimisation().isActive(); }, 1500));
}

TEST_F(ZoneEvenements, HauteurDeLaBarreDuBasSelonLaPage)
{
    QStackedWidget *pile = zone->DonnePileEtat();
    // Emitted in the control bar's place to ask for the small layout. Only page 0 follows it: 20
    // there, 25 on page 1, and 20 again on return, so the choice is remembered across pages.
    emit zone->DonneBarreDeControle()->SignalBarreDeControlePetite(true);
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 20);
    pile->setCurrentIndex(1);
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 25);
    pile->setCurrentIndex(0);
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 20);
    emit zone->DonneBarreDeControle()->SignalBarreDeControlePetite(false);
    // The round trip makes the page change recompute the height, now without the small layout: 25.
    pile->setCurrentIndex(1);
    pile->setCurrentIndex(0);
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 25);
}

// ---- "Correct all" over the typography detections ----

TEST_F(ZoneEvenements, ToutCorrigerTypographieMontreSaProgressionEtSArrete)
{
    ASSERT_TRUE(Attache(TexteTypographie()));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    // The starting count, against which the faults left after the stop are measured.
    std::size_t const nb = ctrl->DonneDetectionsTypographie(cmdCorriger).size();
    // With too few detections the batch could finish before the stop button is clicked.
    ASSERT_GE(nb, 10u);
    // Every group takes longer than a slice: one group per step.
    uint64_t temps = 0;
    // Each reading moves the clock on by 200, so the pace of the batch does not depend on the
    // machine's speed.
    ctrl->horlogeLot = [&temps] { return temps += 200; };
    QList<int> valeurs;
    // QProgressBar emits valueChanged only when the value differs from the last one, so each entry
    // is a real move of the bar.
    QObject::connect(zone->DonneBarreProgression(), &QProgressBar::valueChanged,
                     [&valeurs](int v) { valeurs << v; });
    ctrl->CorrigeToutTypographie();
    // The call returns while the batch is still running; its later steps need the event loop,
    // which lets the test look at the locked interface and then click.
    ASSERT_TRUE(zone->OperationLongueEnCours());
    EXPECT_EQ(zone->DonnePileEtat()->currentIndex(), 1);
    EXPECT_TRUE(fenetre->interfaceDesactivee);
    EXPECT_FALSE(zone->DonneVue()->isEnabled());
    // Three changes prove that the batch is advancing before it is interrupted.
    ASSERT_TRUE(AttendsQue([&valeurs] { return valeurs.size() >= 3; }));
    QTest::mouseClick(zone->DonneBoutonArret(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([this] { return !zone->OperationLongueEnCours(); }));
    EXPECT_EQ(zone->DonnePileEtat()->currentIndex(), 0);
    EXPECT_FALSE(fenetre->interfaceDesactivee);
    EXPECT_TRUE(zone->DonneVue()->isEnabled());
    // The progress grew, and the stop left some faults uncorrected.
    for (int i = 1; i < valeurs.size(); ++i)
        EXPECT_GE(valeurs[i], valeurs[i - 1]);
    // Strictly between 0 and 100: work was done, and the batch was cut short. A bar put back to 0
    // at the end would already have failed the loop above.
    EXPECT_GT(valeurs.back(), 0);
    EXPECT_LT(valeurs.back(), 100);
    std::size_t const restantes = ctrl->DonneDetectionsTypographie(cmdCorriger).size();
    EXPECT_GT(restantes, 0u);
    // Fewer than at the start, so the corrections made before the stop are kept.
    EXPECT_LT(restantes, nb);
}

// ---- Printing ----

TEST_F(ZoneEvenements, ImpressionAccepteeEnPdfAuZoomUn)
{
    ASSERT_TRUE(Attache(kTexte));
    // The directory and the PDF in it are removed when the test ends.
    QTemporaryDir dossier;
    QString const pdf = dossier.filePath(QStringLiteral("texte.pdf"));
    fenetre->facteurZoom = 1.5;
    zone->PriseZoom(1.5);
    zone->DonneVue()->verticalScrollBar()->setValue(0);
    QList<double> zooms;
    // Connected after the zoom was set to 1.5, so the list holds only the changes made by
    // printing.
    QObject::connect(zone.data(), &ZoneCorrection::SignalZoom, [&zooms](double z) { zooms << z; });
    // Stands in for the print dialog: it directs the printer to a PDF file and returns true, as if
    // the user had accepted.
    ZoneCorrection::MetsDialogueImpression([&pdf](QPrinter &imprimante, QWidget *) {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        return true;
    });
    zone->Imprime();
    // The hook is static and refers to the local path, and TearDown does not reset it, so it is
    // removed here.
    ZoneCorrection::MetsDialogueImpression(nullptr);
    // Printing goes to zoom 1.0 and then back to 1.5. The parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(zooms, (QList<double>{1.0, 1.5}));
    EXPECT_DOUBLE_EQ(zone->DonneZoom(), 1.5);
    // Updates left disabled would freeze the zone on screen after printing.
    EXPECT_TRUE(zone->updatesEnabled());
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess texte;
    // Needs pdftotext on the path; the dash sends the extracted text to standard output. If the
    // program cannot start, waitForFinished returns false and the test fails there.
    texte.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(texte.waitForFinished(20000));
    QString const lu = QString::fromUtf8(texte.readAllStandardOutput());
    // One word from each paragraph, both spelt correctly in kTexte, shows that the whole text was
    // printed and not just its first paragraph.
    EXPECT_TRUE(lu.contains(QStringLiteral("jardin"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("enfant"))) << lu.toStdString();
}

TEST_F(ZoneEvenements, ImpressionRefuseeNeChangeRien)
{
    ASSERT_TRUE(Attache(kTexte));
    zone->PriseZoom(1.25);
    // Created after the zoom is set, so that the change to 1.25 is not counted.
    QSignalSpy zooms(zone.data(), &ZoneCorrection::SignalZoom);
    bool demande = false;
    ZoneCorrection::MetsDialogueImpression([&demande](QPrinter &, QWidget *) {
        demande = true;
        // False plays the user cancelling the dialog.
        return false;
    });
    zone->Imprime();
    ZoneCorrection::MetsDialogueImpression(nullptr);
    // Proves that the dialog was reached; otherwise an unchanged zoom would say nothing about the
    // refusal.
    EXPECT_TRUE(demande);
    // No emission at all, not even a change undone afterwards: the move to zoom 1.0 must wait
    // until the dialog is accepted.
    EXPECT_EQ(zooms.count(), 0);
    EXPECT_DOUBLE_EQ(zone->DonneZoom(), 1.25);
}

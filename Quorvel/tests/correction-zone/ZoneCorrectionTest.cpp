// The correction zone around a real controller on the staged modules: its
// widget tree, its forwarding to the view, its long operations, its saved
// layout, and a French text corrected from the list with the keys.

#include <memory>
#include <string>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/prism-panels/WidgetOptionsPourPrisme.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/DTreeViewRapide.h"

using essais_zone::AttendsQue;
using essais_zone::FenetreZoneEnregistreuse;
using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Faulty on purpose: misspellings, two spaces in a row, wrong agreements. It does not end in a
// line break, so TexteVue(), which strips those, can be compared with it directly.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui. Les enfant joue dans "
                              u"la cour. Elle sont partie hier.";

QString Cle(char const *cle) { return QString::fromLatin1(cle); }

// A separator of another kind than the view's.
class SeparateurEtranger : public Separateur {
public:
    void Retire() override {}
    bool EstPlace() const override { return false; }
};

// Tests call CreeZone() themselves instead of finding a zone ready, so a test can first change
// what the zone reads while it is built, such as the double-click interval or the saved
// preferences.
class ZoneCorrectionEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test builds a zone
        // on a null context.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // This setting is static, not tied to one controller, so it is made before any zone
        // exists.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        fenetre = std::make_unique<FenetreZoneEnregistreuse>();
        fenetre->resize(1000, 700);
    }

    // The order matters: the controller was given a bare pointer to the agent, so the zone goes
    // first, then the agent, then the window. When a test has already deleted the zone, the
    // QPointer reads null and the delete does nothing.
    void TearDown() override
    {
        delete zone.data();
        agent.reset();
        fenetre.reset();
    }

    // The new zone overwrites the tracked pointer without deleting the former one. A test that
    // needs a second zone must delete the first before calling this again, or TearDown loses sight
    // of it.
    ZoneCorrection *CreeZone()
    {
        zone = new ZoneCorrection(MoteurCorrecteur::Contexte(), fenetre.get());
        fenetre->Accueille(zone);
        return zone;
    }

    // The text attached to the zone's controller; true once its analysis has
    // been displayed and the view has applied its queued insertions.
    bool Attache(std::u16string const &texte)
    {
        // The assignment destroys any agent attached earlier, while the controller keeps only a
        // bare pointer. Call this once per zone, and delete the zone before attaching a new agent.
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
        // The two waits run in this order because showing the analysis can itself queue insertions
        // in the view; an empty queue means something only once the display is over. If the first
        // wait times out, the second is skipped and the result is false.
        return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    // The view's text in a form comparable with a literal: paragraph separators '\r' become '\n',
    // then all trailing breaks are dropped, so "a\rb\r\r" gives "a\nb". An expected text that ends
    // in a line break can therefore never match.
    QString TexteVue() const
    {
        QString t = QString::fromStdU16String(zone->DonneVue()->DonneToutLeTexte().Texte());
        t.replace(QChar(u'\r'), QChar(u'\n'));
        while (t.endsWith(QChar(u'\n')))
            t.chop(1);
        return t;
    }

    // The first row of the list that holds a detection, every section open.
    QModelIndex PremiereDetection() const
    {
        DTreeViewRapide *liste = zone->DonneVueDetections();
        // indexBelow() walks only the rows that are laid out, so a detection in a closed section
        // would be passed over. The expansion stays in force after the call.
        liste->expandAll();
        // With an empty model the first index is already invalid, the loop does not run and the
        // caller gets an invalid index, which it has to test.
        for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
            if (e != nullptr && e->EstContenu() && !e->EstTitreDeSection())
                return i;
        }
        return {};
    }

    std::unique_ptr<FenetreZoneEnregistreuse> fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    // Set to null by Qt as soon as the zone is destroyed, whoever destroys it; this is what lets
    // tests delete the zone in mid-run and still go through TearDown.
    QPointer<ZoneCorrection> zone;
};

} // namespace

// ---- The widget tree ----

TEST_F(ZoneCorrectionEssai, ArbreDeWidgetsFraisementConstruit)
{
    CreeZone();
    // isVisible() is false for every child of a window that is not shown, so the visibility table
    // below means something only after this.
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    struct Cas {
        char const *nom;
        QWidget *widget;
        bool visible;
    };
    Cas const cas[] = {
        {"control bar", zone->DonneBarreDeControle(), true},
        {"text view", zone->DonneVue(), true},
        {"detections list", zone->DonneVueDetections(), true},
        {"context list", zone->DonneVueContexte(), false},
        {"banner", zone->DonneBandeau(), false},
        {"no-result label", zone->DonneEtiquetteAucunResultat(), false},
        {"progress bar", zone->DonneBarreProgression(), false},
        {"prism options", zone->DonneOptionsPrisme(), false},
    };
    for (Cas const &c : cas) {
        ASSERT_NE(c.widget, nullptr) << c.nom;
        EXPECT_EQ(c.widget->isVisible(), c.visible) << c.nom;
    }
    // The state stack starts on the control bar; its other page, index 1, is the one shown during
    // a long operation.
    EXPECT_EQ(zone->DonnePileEtat()->currentWidget(), zone->DonneBarreDeControle());
    EXPECT_EQ(zone->DonnePileListes()->currentIndex(), 0);
    // The names hold an accented letter, hence fromUtf8 for the comparison. The check bears on the
    // buttons that carry one of these texts, wherever they sit below the zone.
    for (char const *nom : {"Tout corriger", "Tout rétablir"})
        for (QToolButton *b : zone->findChildren<QToolButton *>())
            if (b->text() == QString::fromUtf8(nom)) {
                EXPECT_FALSE(b->isVisible()) << nom;
            }
    EXPECT_EQ(zone->DonneVueDetections()->objectName(), QStringLiteral("ListeCorrections"));
    EXPECT_EQ(zone->DonneBoutonArret()->text(), QStringLiteral("Arrêter la correction multiple"));
}

TEST_F(ZoneCorrectionEssai, SeparateurEtBarreDuBas)
{
    CreeZone();
    DMiniSplitter *s = zone->DonneSeparateur();
    ASSERT_EQ(s->count(), 3);
    EXPECT_FALSE(s->childrenCollapsible());
    // Stretch shares of the three panes: of 13 parts the middle one takes 9 and each side 2, so
    // extra width goes mostly to the middle.
    int const facteurs[] = {2, 9, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s->widget(i)->sizePolicy().horizontalStretch(), facteurs[i]) << i;
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 25);
    EXPECT_EQ(zone->DonneOptionsPrisme()->height(), 25);
    // Qt signals are public members, so the test can emit the bar's own signal instead of resizing
    // the window until the bar shrinks. Only the bottom bar follows, 25 to 20 and back; the prism
    // options keep 25 throughout.
    emit zone->DonneBarreDeControle()->SignalBarreDeControlePetite(true);
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 20);
    EXPECT_EQ(zone->DonneOptionsPrisme()->height(), 25);
    emit zone->DonneBarreDeControle()->SignalBarreDeControlePetite(false);
    EXPECT_EQ(zone->DonneBarreEnBas()->height(), 25);
}

// The interval is set before the zone is built, and the timer then waits 500 ms, longer than the
// 400 ms in which a second click still makes a double click.
TEST_F(ZoneCorrectionEssai, IntervalleDuClicDiffere)
{
    int const avant = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(400);
    CreeZone();
    EXPECT_EQ(zone->DonneMinuterieClicDiffere().interval(), 500);
    EXPECT_TRUE(zone->DonneMinuterieClicDiffere().isSingleShot());
    // The interval belongs to the whole application and would leak into later tests. The checks
    // above are EXPECT, not ASSERT, so a failure there still reaches this line.
    QApplication::setDoubleClickInterval(avant);
}

// ---- Forwarding ----

TEST_F(ZoneCorrectionEssai, SeparateurDUneAutreSorteLaisseTel)
{
    CreeZone();
    // A separator of another kind is not cast into the view's: none answered.
    SeparateurEtranger etranger;
    EXPECT_EQ(zone->InitialiseSeparateur(&etranger, 12), nullptr);
    EXPECT_EQ(zone->InitialiseSeparateur(nullptr, 12), nullptr);
    // The created separator belongs to the caller, hence the unique_ptr. Initialising it hands
    // back the same object with its position set, not a new one.
    std::unique_ptr<Separateur> propre(zone->CreeSeparateur());
    ASSERT_NE(propre, nullptr);
    EXPECT_EQ(zone->InitialiseSeparateur(propre.get(), 7), propre.get());
    EXPECT_EQ(static_cast<SeparateurQt *>(propre.get())->DonnePosition(), 7);
}

// No fixture is needed, as the function is static and works on a plain string. A space is added on
// each side where the word would touch a letter: at 4, between 'c' and 'h', both sides get one; at
// 7, between 't' and a space, only the left. Punctuation asks for none, so at 13, after the full
// stop, the word stays bare. A position beyond the text also returns the word unchanged.
TEST(ZoneCorrectionRemplacement, EspacesAutourDuMotInsere)
{
    struct Cas {
        char const *nom;
        int position;
        char16_t const *attendu;
    };
    // "Le chat dort." : 'c' at 3, 'h' at 4, '.' at 12.
    Cas const cas[] = {
        {"caret between two letters", 4, u" mot "},
        {"caret at a word start after a space", 3, u"mot "},
        {"caret after a word before a space", 7, u" mot"},
        {"caret before the full stop", 12, u" mot"},
        {"caret at the start of the text", 0, u"mot "},
        {"caret at the end of the text", 13, u"mot"},
        {"caret outside the text", 40, u"mot"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(ZoneCorrection::MotAInserer(u"Le chat dort.", c.position, u"mot"), std::u16string(c.attendu))
            << c.nom;
}

TEST_F(ZoneCorrectionEssai, OperationsSansVueRendentDesValeursNeutres)
{
    CreeZone();
    zone->DonneVue()->RemplaceIntervalle(0, 0, UniChaine(u"abc"), false);
    // Positions outside the text are given to the view, which clamps them.
    EXPECT_EQ(QString::fromStdU16String(zone->DonneTexte(-5, 100).Texte()), QStringLiteral("abc"));
    // The end is exclusive: 1 to 2 in "abc" selects "b". The second range, 0 to 3, is passed too
    // but must have no effect while avecAutre is false.
    zone->SelectionneIntervalle(1, 2, false, false, false, false, 0, 3, false);
    EXPECT_EQ(QString::fromStdU16String(zone->DonneTexteSelectionne().Texte()), QStringLiteral("b"));
    // With avecAutre the other range goes first; the main one stays selected.
    zone->SelectionneIntervalle(0, 1, false, false, false, true, 1, 3, false);
    EXPECT_EQ(QString::fromStdU16String(zone->DonneTexteSelectionne().Texte()), QStringLiteral("a"));
}

TEST_F(ZoneCorrectionEssai, StatistiquesInchangeesNeRelancentRien)
{
    CreeZone();
    std::vector<UniChaine> const choix{UniChaine(u"2 phrases"), UniChaine(u"10 mots")};
    zone->MetsStatistiquesBarre(UniChaine(u"3 détections"), choix);
    EXPECT_TRUE(zone->DonneMinuterieOptimisation().isActive());
    // The timer has to run out first: if it were still active from the first call, the check after
    // the repeated call could not tell whether that call had restarted it.
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneMinuterieOptimisation().isActive(); }));
    EXPECT_EQ(zone->DonneBarreDeControle()->DonneLibelleDetections()->text(), QStringLiteral("3 détections"));
    zone->MetsStatistiquesBarre(UniChaine(u"3 détections"), choix);
    EXPECT_FALSE(zone->DonneMinuterieOptimisation().isActive());
    // The label is the same but the list of choices is shorter, which is enough to count as a
    // change and start the timer again.
    zone->MetsStatistiquesBarre(UniChaine(u"3 détections"), {UniChaine(u"2 phrases")});
    EXPECT_TRUE(zone->DonneMinuterieOptimisation().isActive());
}

// ---- Long operations ----

TEST(ZoneCorrectionProgression, Pourcentages)
{
    struct Cas {
        int faits;
        int total;
        // Results are rounded to the nearest whole: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7
        // and gives 67. A total of zero gives 0 instead of a division by zero, and counts outside
        // 0 to total are held to 0 and 100.
        int attendu;
    } const cas[] = {{0, 0, 0}, {5, 0, 0}, {1, 3, 33}, {2, 3, 67}, {3, 3, 100}, {4, 3, 100}, {-1, 3, 0}};
    for (Cas const &c : cas)
        EXPECT_EQ(ZoneCorrection::PourcentageProgression(c.faits, c.total), c.attendu) << c.faits << "/" << c.total;
}

TEST_F(ZoneCorrectionEssai, OperationLongueArreteeEntreDeuxPas)
{
    CreeZone();
    fenetre->show();
    int pas = 0;
    // Returning true asks for another step. This one never returns false, so the stop button alone
    // can end the operation.
    zone->AfficheProgression([&pas] {
        ++pas;
        return true;
    });
    // Queued: nothing ran yet, the progress page shows and the window is disabled.
    EXPECT_EQ(pas, 0);
    EXPECT_EQ(zone->DonnePileEtat()->currentIndex(), 1);
    EXPECT_TRUE(fenetre->interfaceDesactivee);
    EXPECT_FALSE(zone->DonneVue()->isEnabled());
    // Steps advance only while the event loop runs, which is why the click that follows can fall
    // between two of them.
    ASSERT_TRUE(AttendsQue([&pas] { return pas >= 3; }));
    QTest::mouseClick(zone->DonneBoutonArret(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([this] { return !zone->OperationLongueEnCours(); }));
    // The count is read once the operation is over; the wait then runs the event loop, so a step
    // left in the queue would raise it.
    int const apres = pas;
    QTest::qWait(50);
    EXPECT_EQ(pas, apres);
    EXPECT_EQ(zone->DonnePileEtat()->currentIndex(), 0);
    EXPECT_FALSE(fenetre->interfaceDesactivee);
    EXPECT_TRUE(zone->DonneVue()->isEnabled());
}

TEST_F(ZoneCorrectionEssai, PasQuiLanceUneExceptionTermineLOperation)
{
    CreeZone();
    int pas = 0;
    // The first step succeeds and the second throws, so the failure strikes an operation already
    // under way. The exception must be caught before it reaches Qt's event loop, and the operation
    // then ends as a stopped one does: no third step, control page back, window enabled.
    zone->AfficheProgression([&pas]() -> bool {
        if (++pas == 2)
            throw std::runtime_error("pas en échec");
        return true;
    });
    ASSERT_TRUE(AttendsQue([this] { return !zone->OperationLongueEnCours(); }));
    EXPECT_EQ(pas, 2);
    EXPECT_EQ(zone->DonnePileEtat()->currentIndex(), 0);
    EXPECT_FALSE(fenetre->interfaceDesactivee);
}

TEST_F(ZoneCorrectionEssai, ZoneFermeePendantUneOperationLongue)
{
    CreeZone();
    int pas = 0;
    zone->AfficheProgression([&pas] {
        ++pas;
        return true;
    });
    // At least one step has run and, since each returns true, more are due when the zone is
    // deleted. The wait afterwards gives any surviving step the chance to run and be counted.
    ASSERT_TRUE(AttendsQue([&pas] { return pas >= 1; }));
    delete zone.data();
    int const apres = pas;
    QTest::qWait(50);
    EXPECT_EQ(pas, apres);
}

// ---- The saved layout ----

class DispositionZone : public ZoneCorrectionEssai {
protected:
    // The preferences are one shared instance, so values saved by an earlier test would still be
    // there. An invalid QVariant stands for "no value", which the tests check with isValid().
    void SetUp() override
    {
        ZoneCorrectionEssai::SetUp();
        prefs = PrefsQt::Instance();
        ASSERT_NE(prefs, nullptr);
        for (char const *cle : {ZoneCorrection::kCleLDDVisible, ZoneCorrection::kCleSeparateurs,
                                ZoneCorrection::kCleSeparateursMultiDoc, ZoneCorrection::kCleOuvertureLDD})
            prefs->MetsValeur(UniChaine(Cle(cle)), QVariant());
    }
    QVariant Lis(char const *cle) { return prefs->DonneValeur(UniChaine(Cle(cle))); }
    // Borrowed from PrefsQt::Instance(); the fixture does not delete it.
    PrefsQt *prefs = nullptr;
};

TEST_F(DispositionZone, DefautsSansValeurs)
{
    CreeZone();
    fenetre->show();
    zone->RetablisDisposition();
    EXPECT_TRUE(zone->DonnePanneauDetections()->isVisible());
    EXPECT_TRUE(fenetre->journal.contains(QStringLiteral("MontreListeDetections 1")));
    EXPECT_TRUE(zone->DonneOuverturesSections().isEmpty());
}

TEST_F(DispositionZone, AllerRetourEtClesSeparees)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    // The sizes are set once the window is exposed, so the splitter has a real width to share out
    // and the state saved next reflects it.
    zone->DonneSeparateur()->setSizes({0, 700, 300});
    QByteArray const etat = zone->DonneSeparateur()->saveState();
    zone->SauvegardeDisposition();
    EXPECT_EQ(Lis(ZoneCorrection::kCleSeparateurs).toByteArray(), etat);
    EXPECT_FALSE(Lis(ZoneCorrection::kCleSeparateursMultiDoc).isValid());
    EXPECT_EQ(Lis(ZoneCorrection::kCleLDDVisible).toBool(), true);

    // A multi-document window keeps its own splitter key.
    FenetreZoneEnregistreuse multi;
    // Set before the zone is built and before it saves, as this flag decides which of the two
    // splitter keys is written.
    multi.multiDocument = true;
    multi.resize(1000, 700);
    auto *autre = new ZoneCorrection(MoteurCorrecteur::Contexte(), &multi);
    multi.Accueille(autre);
    multi.show();
    // Sizes unlike those of the first window: if this save went to the single-document key, the
    // comparison with the first state would show it.
    autre->DonneSeparateur()->setSizes({100, 600, 300});
    autre->SauvegardeDisposition();
    EXPECT_EQ(Lis(ZoneCorrection::kCleSeparateurs).toByteArray(), etat);
    EXPECT_TRUE(Lis(ZoneCorrection::kCleSeparateursMultiDoc).isValid());
    // Not tracked by the fixture, so it is deleted here by hand while its window, a local
    // variable, still exists.
    delete autre;

    // A new zone takes the saved state back byte for byte.
    delete zone.data();
    CreeZone();
    zone->RetablisDisposition();
    EXPECT_EQ(zone->DonneSeparateur()->saveState(), etat);
}

// The window is never shown, so the zone counts as a hidden tab and saving must leave the
// preferences alone: the flag set beforehand stays false and the splitter key stays without a
// value.
TEST_F(DispositionZone, OngletCacheNeSauveRien)
{
    CreeZone();
    prefs->MetsValeur(UniChaine(Cle(ZoneCorrection::kCleLDDVisible)), false);
    zone->SauvegardeDisposition();
    EXPECT_EQ(Lis(ZoneCorrection::kCleLDDVisible).toBool(), false);
    EXPECT_FALSE(Lis(ZoneCorrection::kCleSeparateurs).isValid());
}

TEST_F(DispositionZone, ValeursAbimeesDonnentLesDefauts)
{
    QVariantMap enorme;
    // Values rotate by the remainder of 3: "0" holds true, "1" the integer 1, "2" an invalid
    // value, and so on. Reading must cope with wrong types and with a very large map.
    for (int i = 0; i < 100000; ++i)
        enorme.insert(QString::number(i), i % 3 == 0 ? QVariant(true) : i % 3 == 1 ? QVariant(i) : QVariant());
    struct Cas {
        char const *nom;
        char const *cle;
        QVariant valeur;
    };
    Cas const cas[] = {
        {"truncated splitter state", ZoneCorrection::kCleSeparateurs, QByteArray::fromHex("000000ff0000")},
        {"splitter state of another widget", ZoneCorrection::kCleSeparateurs, QByteArray(64, '\x7f')},
        {"splitter state as a string", ZoneCorrection::kCleSeparateurs, QStringLiteral("abc")},
        {"empty splitter state", ZoneCorrection::kCleSeparateurs, QByteArray()},
        {"open states not a map", ZoneCorrection::kCleOuvertureLDD, QStringLiteral("ouvert")},
        {"open states of every type", ZoneCorrection::kCleOuvertureLDD, enorme},
        {"panel flag as a string", ZoneCorrection::kCleLDDVisible, QStringLiteral("non")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        prefs->MetsValeur(UniChaine(Cle(c.cle)), c.valeur);
        CreeZone();
        fenetre->show();
        zone->RetablisDisposition();
        // Lets the pending layout work take effect before the pane sizes are measured.
        QApplication::processEvents();
        // The splitter keeps its panes as built: none hidden, none squeezed.
        DMiniSplitter *s = zone->DonneSeparateur();
        EXPECT_TRUE(zone->DonnePanneauDetections()->isVisible());
        EXPECT_TRUE(zone->DonneVue()->isVisible());
        // The first pane is the exception: it starts hidden, and a damaged state must not bring it
        // out. isHidden() tells that the pane itself is hidden, whatever its parents are.
        EXPECT_TRUE(s->widget(0)->isHidden());
        EXPECT_GT(s->sizes().value(1), 0);
        EXPECT_GT(s->sizes().value(2), 0);
        // Nothing read is written back.
        EXPECT_EQ(Lis(c.cle), c.valeur);
        delete zone.data();
        // Each case must meet its own bad value alone, so the key is emptied before the next zone
        // is built.
        prefs->MetsValeur(UniChaine(Cle(c.cle)), QVariant());
    }
}

// ---- A French text corrected in the zone ----

TEST_F(ZoneCorrectionEssai, TexteFrancaisCorrigeDepuisLaListe)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(kTexte));
    EXPECT_EQ(TexteVue(), QString::fromStdU16String(kTexte));
    // The faults are underlined in the view.
    EXPECT_FALSE(zone->DonneVue()->DonneSoulignes().isEmpty());

    // The list shows the detections; a row selected in it becomes the
    // current detection in the text.
    ASSERT_TRUE(PremiereDetection().isValid());
    zone->DonneVueDetections()->setFocus();
    QStringList vus;
    bool trouve = false;
    DTreeViewRapide *liste = zone->DonneVueDetections();
    // Moving the current row changes the selected text only after the event loop has run, hence
    // the short wait on each row. The texts met are kept so that a failure can list what the rows
    // selected instead of "arbers".
    for (QModelIndex i = PremiereDetection(); i.isValid() && !trouve; i = liste->indexBelow(i)) {
        liste->setCurrentIndex(i);
        QTest::qWait(20);
        QString const choisi = QString::fromStdU16String(zone->DonneTexteSelectionne().Texte());
        vus << choisi;
        trouve = choisi == QStringLiteral("arbers");
    }
    ASSERT_TRUE(trouve) << vus.join(QLatin1Char('|')).toStdString();
    QString const choisi = QStringLiteral("arbers");

}

// Enter on a row chosen in the list runs what the controller offers there,
// and the change reaches the agent's document; Tab ignores the next one.
TEST_F(ZoneCorrectionEssai, EntreeCorrigeEtTabIgnore)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(kTexte));
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->setFocus();
    // The first detection chosen in the list that the controller offers to
    // correct or replace in one step.
    bool trouve = false;
    QString choisi;
    // The loop moves its index once more after a match, but the list's current row stays on the
    // match, and that is the row Enter acts on below. The wait lets the controller refresh its
    // permitted commands before they are read; either bit of the mask is enough.
    for (QModelIndex i = PremiereDetection(); i.isValid() && !trouve; i = liste->indexBelow(i)) {
        liste->setCurrentIndex(i);
        QTest::qWait(20);
        choisi = QString(zone->DonneTexteSelectionne());
        trouve = !choisi.isEmpty() &&
                 (zone->DonneCtrlCorrecteur()->commandesPermises & (cmdCorriger | cmdRemplacer)) != cmdAucune;
    }
    ASSERT_TRUE(trouve);

    // Enter corrects it: the text, the document and the list follow.
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([this] { return agent->Zone(0).Texte() != kTexte; }));
    // The document can change before the view has applied its queued operations, so the two are
    // compared only once that queue is empty.
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteVue(), QString::fromStdU16String(agent->Zone(0).Texte()));
    EXPECT_NE(TexteVue(), QString::fromStdU16String(kTexte)) << choisi.toStdString();

    // Undo puts the text back.
    EXPECT_FALSE(zone->RienAAnnuler());
    // True asks for undo. The call goes straight to the view, so it does not depend on the focus,
    // which is on the list.
    zone->DonneVue()->AnnuleOuRetablis(true);
    ASSERT_TRUE(AttendsQue([this] { return agent->Zone(0).Texte() == kTexte; }));

    // Tab ignores the current one: the text stays.
    QModelIndex const suivante = PremiereDetection();
    ASSERT_TRUE(suivante.isValid());
    zone->DonneVueDetections()->setCurrentIndex(suivante);
    QTest::keyClick(zone->DonneVueDetections(), Qt::Key_Tab);
    // Nothing is expected to happen, so there is no condition to wait for; a fixed delay gives an
    // unwanted change time to reach the document.
    QTest::qWait(50);
    EXPECT_EQ(agent->Zone(0).Texte(), kTexte);
}

TEST_F(ZoneCorrectionEssai, ZoneDetruitePendantLAnalyse)
{
    CreeZone();
    fenetre->show();
    // Attache() is not used here because it waits for the analysis to end. Three copies of the
    // text and a wait of only 5 ms aim to delete the zone while work is still going on.
    agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte + kTexte + kTexte});
    zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
    QTest::qWait(5);
    delete zone.data();
    // Events still queued for the deleted zone would be delivered now; the test passes if nothing
    // touches the dead objects.
    QTest::qWait(50);
}

TEST_F(ZoneCorrectionEssai, ZoneDetruiteAvecUnClicDiffere)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(Attache(kTexte));
    QModelIndex const ligne = PremiereDetection();
    ASSERT_TRUE(ligne.isValid());
    // A click on a row already selected waits for the delay.
    zone->DonneVueDetections()->setCurrentIndex(ligne);
    // visualRect() is in viewport coordinates, so the click is sent to the viewport and not to the
    // list widget itself.
    QRect const r = zone->DonneVueDetections()->visualRect(ligne);
    QTest::mouseClick(zone->DonneVueDetections()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(zone->DonneMinuterieClicDiffere().isActive());
    delete zone.data();
    // Longer than the 500 ms delay that goes with a 400 ms double-click interval, so a timer that
    // had outlived the zone would fire within this wait.
    QTest::qWait(600);
}

// The first-run personalisation window, offscreen, on the real settings
// panels and the engine's linguistic settings. Each page runs a local loop:
// the tests act from single-shot timers queued before the call that starts it
// (a step that finds no page running yet queues itself again), and send the
// window-activation event themselves, since offscreen windows are never
// activated.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/FabriqueFenetrePersonnalisation.h"
#include "Quorvel/preferences-window/FenetrePersonnalisation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/preferences/CtrlPersonnalisation.h"
#include "Quorvel/tests/preferences/EssaisDeuxProcessus.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DFilAriane.h"
#include "libguikit/core/DRadioButton.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"

namespace essais_fenetre_personnalisation {

using namespace essais_preferences;
using C = CtrlPersonnalisation;
using F = FenetrePersonnalisation;

// The application object, seen through the two calls the window makes; its
// other work (the what's-new window, closing every window) is not done.
class ApplicationEssai : public CApp {
public:
    // Keeps the identifier and reports it as handled without opening anything, so
    // NouveautesParLActionDuMenu can check which menu action was asked for.
    bool TraiteActionMenu(int identifiant, FenModuleQt *) override
    {
        actions.push_back(identifiant);
        return true;
    }
    // Writes the two flags as text, so a silent request that leaves the editors open reads "1 0".
    // The quitting flag is set here because the window and controller are checked against
    // EtatApplication after a close.
    int DemandeFermeture(bool silencieux, bool fermerEditeurs) override
    {
        fermetures.push_back(QStringLiteral("%1 %2").arg(int(silencieux)).arg(int(fermerEditeurs)));
        EtatApplication::MetsEnTrainDeQuitter(true);
        return 0;
    }
    std::vector<int> actions;
    QStringList fermetures;
};

// Runs the step once a page's loop runs (queued again until then).
void QuandPageEnCours(F *fenetre, std::function<void()> etape)
{
    // The zero-delay timer fires once an event loop runs, which is the page's own loop when the
    // call that follows starts one. The window is the timer's context, so a step still queued when
    // the window is destroyed is dropped. The step is copied, but whatever it captured by
    // reference must outlive that loop.
    QTimer::singleShot(0, fenetre, [fenetre, etape] {
        // Both tests are needed: a page can be current while the window is not on screen yet, and
        // the steps read visibility and send clicks.
        if (fenetre->DonnePageCourante() == F::kAucunePage || !fenetre->isVisible()) {
            QuandPageEnCours(fenetre, etape);
            return;
        }
        etape();
    });
}

void Active(QWidget *fenetre)
{
    // sendEvent delivers synchronously and does not take ownership, so an event on the stack is
    // enough and its effects are visible as soon as Active returns.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(fenetre, &activation);
}

void Echap(QWidget *fenetre)
{
    // The key goes to the window itself and not to a child that may hold the focus.
    QTest::keyClick(fenetre, Qt::Key_Escape);
}

// The state of a breadcrumb step, read from its icon.
int EtatEtape(DFilAriane *fil, int etape)
{
    // Gives -1 both for a step that does not exist and for an icon with none of the four endings,
    // so a renamed picture fails the comparison instead of passing as some state.
    ElementFilAriane *element = fil->PreteUnElement(etape);
    if (element == nullptr)
        return -1;
    QString const icone = element->DonneCheminIcone();
    if (icone.endsWith(QStringLiteral("Actif.svg")))
        return ElementFilAriane::eActif;
    if (icone.endsWith(QStringLiteral("Affaire.svg")))
        return ElementFilAriane::eAFaire;
    if (icone.endsWith(QStringLiteral("EnCours.svg")))
        return ElementFilAriane::eEnCours;
    if (icone.endsWith(QStringLiteral("Fait.svg")))
        return ElementFilAriane::eFait;
    return -1;
}

// The question panels of the current questions page.
QList<VuePanneauReglage *> Panneaux(F &fenetre)
{
    // The search is recursive, since each panel sits inside its question's frame. A panel waiting
    // for deferred deletion is still a child of the page and would be found too.
    QFrame *page = fenetre.DonnePage(F::kPageQuestions);
    return page == nullptr ? QList<VuePanneauReglage *>{} : page->findChildren<VuePanneauReglage *>();
}

// Answers one question through its widgets as a user would: a radio button
// not yet chosen is clicked, or a drop-down list moves one item down.
bool RepondsPanneau(VuePanneauReglage *panneau)
{
    // One click is enough for a group of buttons: the first one not chosen is pressed and the
    // function returns. With "Oui" already chosen, "Non" is clicked, so the answer really changes.
    for (DRadioButton *radio : panneau->findChildren<DRadioButton *>())
        if (!radio->EstCochay() && radio->isVisible() && radio->isEnabled()) {
            // The click is sent to the inner button that PreteBouton() returns, not to the
            // DRadioButton around it.
            QTest::mouseClick(radio->PreteBouton(), Qt::LeftButton);
            return true;
        }
    // Reached when no radio button could be clicked. A list with a single item is passed over,
    // since no key could change its value.
    for (QComboBox *liste : panneau->findChildren<QComboBox *>())
        if (liste->isVisible() && liste->isEnabled() && liste->count() > 1) {
            liste->setFocus();
            // On the last item Down would change nothing, so Up is sent instead: with 3 items and
            // index 2, 2 + 1 < 3 is false and the choice moves to index 1.
            QTest::keyClick(liste, liste->currentIndex() + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
            return true;
        }
    // Tells the caller that nothing in the panel could be answered: its widgets are hidden,
    // disabled or leave no other choice.
    return false;
}

// Gives each test a real controller and window, with the application object and the record of
// completed languages replaced by ones the test can read. What SetUp changes globally, TearDown
// puts back, because these objects are shared by the whole test process.
class FenetrePersonnalisationEssai : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        EtatApplication::Reinitialise();
        Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada));
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
        ling = dynamic_cast<ReglagesLing *>(&ContexteEssais()->DonneReglagesLinguistiques());
        ASSERT_NE(ling, nullptr);
        // The tests change the engine's linguistic settings by answering questions or completing a
        // language. This copy lets TearDown restore them for the next test.
        instantane = ling->SerialiseEnJSON();
        // The two callbacks share completees: the first answers true for a language until the
        // second has recorded it. A language finished during a run is therefore not offered again,
        // and the test can read the order in which languages were completed.
        CtrlPersonnalisation::MetsTestPersonnalisation(
            [this](eLangue langue) { return !completees.contains(int(langue)); },
            [this](eLangue langue) { completees << int(langue); });
        // Read before ApplicationEssai is built, so that TearDown puts back the instance that was
        // in place before this test.
        precedente = ICApp::Instance();
        application.emplace();
        ICApp::MetsInstance(&*application);
        controleur = std::make_unique<CtrlPersonnalisation>(ContexteEssais());
        // The factory also notes the window it makes, so the fixture's pointer is right even when
        // the controller asks for the window by itself. The fixture never deletes it.
        InstalleFabriqueFenetrePersonnalisation([this](CtrlPersonnalisation &c) {
            auto *f = new FenetrePersonnalisation(c);
            fenetre = f;
            return f;
        });
    }
    void TearDown() override
    {
        // The controller goes first, while the callbacks and the application object it was built
        // with are still in place. The callbacks are emptied next because they capture this
        // fixture, which is about to end.
        controleur.reset();
        InstalleFabriqueFenetrePersonnalisation({});
        CtrlPersonnalisation::MetsTestModuleInstalle({});
        CtrlPersonnalisation::MetsTestPersonnalisation({}, {});
        // The application object's end would also end the tests' own
        // application logic object: it is out of the way meanwhile.
        Appli *appli = Appli::Instance();
        Appli::MetsInstance(nullptr);
        ICApp::MetsInstance(precedente);
        application.reset();
        Appli::MetsInstance(appli);
        EtatApplication::Reinitialise();
        // Done before the base class's TearDown, while the settings that ling points to are still
        // expected to be there.
        ling->DeserialiseDeJSON(instantane);
        EssaiPreferences::TearDown();
    }

    // Asks the controller for its window and refreshes the fenetre field. Some tests call it for
    // that effect alone, before queueing a step on fenetre. The static_cast holds because the
    // factory installed in SetUp builds no other type.
    F &Fenetre()
    {
        fenetre = static_cast<F *>(controleur->DonneFenetre());
        return *fenetre;
    }

    ReglagesLing *ling = nullptr;
    // The linguistic settings as JSON, taken in SetUp before a test can touch them.
    UniChaine instantane;
    // Languages marked complete during the test, in order of completion.
    QList<int> completees;
    ICApp *precedente = nullptr;
    // An optional, so that TearDown can destroy the object at a precise point, between putting
    // back the previous ICApp and the tests' Appli, instead of leaving it to the fixture's
    // destructor.
    std::optional<ApplicationEssai> application;
    std::unique_ptr<CtrlPersonnalisation> controleur;
    // A plain pointer, set by the factory or by Fenetre(). It is stale once the controller that
    // gave it has been reset.
    F *fenetre = nullptr;
};

// ---- Construction ----

TEST_F(FenetrePersonnalisationEssai, Construction)
{
    F &f = Fenetre();
    // Equal minimum and maximum sizes fix the window at 800 by 500, whatever the texts and
    // questions put in it.
    EXPECT_EQ(f.minimumSize(), QSize(800, 500));
    EXPECT_EQ(f.maximumSize(), QSize(800, 500));
    EXPECT_EQ(f.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(f.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The whole flag word is compared, so a hint added or dropped fails here. Neither the close
    // button nor the stay-on-top hint is part of it: ChaqueGenreDePage checks that the welcome
    // page brings them.
    EXPECT_EQ(int(f.windowFlags()), 0x3103);
    EXPECT_EQ(f.parentWidget(), nullptr);
    // Hidden and with no current page is the resting state that QuandPageEnCours relies on to know
    // that no page is running yet.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.DonnePageCourante(), F::kAucunePage);

    // The main layout's order: title, explanation, pages, breadcrumb, footer.
    auto *principal = qobject_cast<QVBoxLayout *>(f.layout());
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->contentsMargins(), QMargins());
    ASSERT_EQ(principal->count(), 5);
    EXPECT_EQ(principal->itemAt(0)->widget(), f.DonneTitre());
    EXPECT_EQ(principal->itemAt(3)->widget(), f.DonneFilAriane());
    EXPECT_EQ(principal->itemAt(4)->widget()->objectName(), QStringLiteral("bandeauPiedDePage"));
    EXPECT_EQ(f.DonneTitre()->objectName(), QStringLiteral("titrePersonalisation"));
    EXPECT_EQ(f.DonneTitre()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(f.DonneTitre()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(f.DonneExplication()->objectName(), QStringLiteral("explicationPersonalisation"));
    EXPECT_TRUE(f.DonneExplication()->wordWrap());
    auto *rangee = qobject_cast<QHBoxLayout *>(principal->itemAt(1)->layout());
    ASSERT_NE(rangee, nullptr);
    // The outer cells share 2 of the 9 stretch parts and the middle one gets 7, which is about 622
    // of the 800 pixels before margins and spacing.
    EXPECT_EQ(rangee->stretch(0), 1);
    EXPECT_EQ(rangee->stretch(1), 7);
    EXPECT_EQ(rangee->stretch(2), 1);
    QPushButton *bouton = f.DonneBouton();
    EXPECT_EQ(bouton->objectName(), QStringLiteral("boutonTerminer"));
    // The button has no text and is disabled until a page is shown: both are set page by page.
    EXPECT_TRUE(bouton->text().isEmpty());
    EXPECT_FALSE(bouton->isEnabled());
    EXPECT_TRUE(f.DonneFilAriane()->isAncestorOf(f.DonneFilAriane()->PreteUnElement(F::kEtapeIntegration)));

    // Four pages; the questions page comes before the fixed ones.
    for (int page : {F::kPageBienvenue, F::kPageQuestions, F::kPageFin, F::kPageIntegration})
        ASSERT_NE(f.DonnePage(page), nullptr) << page;
    EXPECT_EQ(f.DonnePage(F::kPageQuestions)->objectName(), QStringLiteral("FramePrincipal"));
    auto *pages = qobject_cast<QVBoxLayout *>(principal->itemAt(2)->layout());
    ASSERT_NE(pages, nullptr);
    // The questions page must hold the first place in the pages' layout, although the loop above
    // lists the welcome page first.
    EXPECT_EQ(pages->indexOf(f.DonnePage(F::kPageQuestions)), 0);

    // The breadcrumbs: the window's, and the welcome page's own, every step
    // in the welcome state with larger icons.
    DFilAriane *fil = f.DonneFilAriane();
    EXPECT_EQ(fil->PreteUnElement(F::kEtapePersonnalisation)->PreteLabel()->text(), QStringLiteral("Personnalisation"));
    EXPECT_EQ(fil->PreteUnElement(F::kEtapeIntegration)->PreteLabel()->text(), QStringLiteral("Intégration"));
    auto *filBienvenue = f.DonnePage(F::kPageBienvenue)->findChild<DFilAriane *>();
    ASSERT_NE(filBienvenue, nullptr);
    for (int etape : {F::kEtapePersonnalisation, F::kEtapeIntegration}) {
        // This breadcrumb belongs to the welcome page and is separate from the window's own, which
        // is hidden while that page shows and uses 20 by 20 icons on the other pages.
        EXPECT_EQ(EtatEtape(filBienvenue, etape), ElementFilAriane::eActif);
        EXPECT_EQ(filBienvenue->PreteUnElement(etape)->PreteIcone()->size(), QSize(25, 25));
    }
    EXPECT_EQ(filBienvenue->PreteUnElement(F::kEtapeIntegration)->PreteLabel()->text(), QStringLiteral("Intégration"));

    // Every picture is ours and draws.
    QList<QSvgWidget *> const images = f.DonnePage(F::kPageBienvenue)->findChildren<QSvgWidget *>(
        Qt::FindDirectChildrenOnly);
    // Direct children only, so that a picture nested deeper, for instance in the page's
    // breadcrumb, does not enter the count of two.
    ASSERT_EQ(images.size(), 2);
    for (QSvgWidget *image : images) {
        // A renderer is valid only when its document was loaded and parsed, so a missing or broken
        // resource fails here instead of leaving an empty square.
        EXPECT_TRUE(image->renderer()->isValid());
        EXPECT_EQ(image->size(), QSize(130, 130));
        EXPECT_EQ(image->renderer()->aspectRatioMode(), Qt::KeepAspectRatio);
    }
    for (int page : {F::kPageFin, F::kPageIntegration}) {
        auto *image = f.DonnePage(page)->findChild<QSvgWidget *>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->renderer()->isValid()) << page;
    }
    EXPECT_TRUE(QSvgRenderer(QStringLiteral(":/Images/info-accompagnement15x15.svg")).isValid());

    // The questions' font: the window's pixel size (text scale 1) plus 3.
    EXPECT_EQ(f.DonnePoliceQuestions().pixelSize(), QFontInfo(f.font()).pixelSize() + 3);
    // The preferences sheet with its sizes filled in.
    EXPECT_FALSE(f.styleSheet().isEmpty());
    // A marker left in the sheet would mean that one of its sizes was never substituted.
    EXPECT_FALSE(f.styleSheet().contains(QStringLiteral("%1")));
    EXPECT_FALSE(f.styleSheet().contains(QStringLiteral("%2")));
    EXPECT_FALSE(f.styleSheet().contains(QStringLiteral("%3")));
}

// The questions' font follows the desktop's text scale factor.
TEST_F(FenetrePersonnalisationEssai, PoliceDesQuestionsSelonLEchelleDuTexte)
{
    // The factors cover enlarged text, a division that does not fall on a whole pixel, and reduced
    // text.
    for (char const *facteur : {"2", "1.5", "0.5"}) {
        SCOPED_TRACE(facteur);
        qputenv("QUORVEL_FACTEUR_ECHELLE_TEXTE", facteur);
        // The preferences object is dropped and created again after the variable is set. The check
        // that follows makes sure the new instance took the factor, without which the sizes below
        // would prove nothing.
        PrefsQt::LibereInstance();
        PrefsQt::Cree(ContexteEssais());
        ASSERT_DOUBLE_EQ(PrefsQt::InstanceSiExiste()->DonneFacteurEchelleTexte(), QByteArray(facteur).toDouble());
        // Built directly instead of through the controller, so that each round has a new window
        // made under the new factor and destroyed at the end of the round.
        FenetrePersonnalisation f(*controleur);
        int const taille = QFontInfo(f.font()).pixelSize();
        // The window's size is divided by the factor and rounded before 3 is added. With a window
        // font of 13 pixels, factor 2 gives 6.5, rounded to 7, then 10; factor 1.5 gives 9, then
        // 12; factor 0.5 gives 26, then 29.
        EXPECT_EQ(f.DonnePoliceQuestions().pixelSize(),
                  int(std::lround(taille / QByteArray(facteur).toDouble())) + 3);
    }
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // come after.
    qunsetenv("QUORVEL_FACTEUR_ECHELLE_TEXTE");
}

// ---- Each page kind ----

TEST_F(FenetrePersonnalisationEssai, ChaqueGenreDePage)
{
    struct Cas {
        char const *nom;
        int genre;
        int page;            // the frame shown
        bool bouton;         // enabled when shown
        int etatPerso;       // breadcrumb states, -1: the breadcrumb is hidden
        int etatIntegration;
        bool fermetureEtDessus; // close button and stays on top
    };
    using E = ElementFilAriane;
    // Some rows are easy to misread. The French page uses the same frame as the other questions.
    // The completed page still shows personalisation in progress, and only the integration page
    // marks it done. An unknown kind such as 42 falls back on the welcome frame, but keeps the
    // breadcrumb and does not get the welcome page's window flags.
    std::vector<Cas> const cas = {
        {"welcome", C::kPageBienvenue, F::kPageBienvenue, true, -1, -1, true},
        {"questions", C::kPageQuestions, F::kPageQuestions, false, E::eEnCours, E::eAFaire, false},
        {"French page", C::kPageLangueFrancais, F::kPageQuestions, false, E::eEnCours, E::eAFaire, false},
        {"integration", C::kPageIntegration, F::kPageIntegration, true, E::eFait, E::eEnCours, false},
        {"completed", C::kPageCompletee, F::kPageFin, true, E::eEnCours, E::eAFaire, false},
        {"unknown kind", 42, F::kPageBienvenue, true, E::eEnCours, E::eAFaire, false},
    };
    // One window serves all the cases in turn, so each row also checks that a page undoes what the
    // one before it had set, such as the welcome page's flags or its hidden breadcrumb.
    F &f = Fenetre();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Proves that the step ran: if AffichePage returned without running a loop, the
        // expectations inside it would be skipped silently.
        bool vu = false;
        QuandPageEnCours(&f, [&] {
            vu = true;
            EXPECT_EQ(f.DonnePageCourante(), c.page);
            for (int page : {F::kPageBienvenue, F::kPageQuestions, F::kPageFin, F::kPageIntegration})
                EXPECT_EQ(f.DonnePage(page)->isVisible(), page == c.page) << page;
            EXPECT_EQ(f.DonneBouton()->isEnabled(), c.bouton);
            EXPECT_EQ(f.DonneFilAriane()->isVisible(), c.etatPerso >= 0);
            if (c.etatPerso >= 0) {
                EXPECT_EQ(EtatEtape(f.DonneFilAriane(), F::kEtapePersonnalisation), c.etatPerso);
                EXPECT_EQ(EtatEtape(f.DonneFilAriane(), F::kEtapeIntegration), c.etatIntegration);
                EXPECT_EQ(f.DonneFilAriane()->PreteUnElement(0)->PreteIcone()->size(), QSize(20, 20));
            }
            EXPECT_EQ(f.windowFlags().testFlag(Qt::WindowCloseButtonHint), c.fermetureEtDessus);
            EXPECT_EQ(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.fermetureEtDessus);
            EXPECT_TRUE(f.DonneTitre()->isVisible());
            // The result is set before the loop is told to stop, because it is what separates a
            // confirmed page from an abandoned one. A page left with result 0, as Escape leaves
            // the welcome page, turns the quitting flag on.
            f.setResult(1);
            emit f.SignalQuiterEventLoop();
        });
        // Blocks until the step queued above ends the page, so what follows sees the state left
        // between two pages.
        f.AffichePage(c.genre);
        EXPECT_TRUE(vu);
        EXPECT_TRUE(f.isVisible()) << "between pages the window stays";
        EXPECT_FALSE(EtatApplication::EnTrainDeQuitter());
    }
    // The previous page's flags were not kept.
    QuandPageEnCours(&f, [&] {
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::mouseClick(f.DonneBouton(), Qt::LeftButton);
    });
    f.AffichePage(C::kPageCompletee);
    // Ending a page leaves the window on screen for the next one. Termine is the call that hides
    // it and leaves the Accepted result.
    f.Termine();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The texts come from the controller's page; its button ends the page.
TEST_F(FenetrePersonnalisationEssai, TextesDeLaPageEtBouton)
{
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
    Fenetre();
    QuandPageEnCours(fenetre, [&] {
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Quorvel"));
        EXPECT_EQ(fenetre->DonneTitre()->text(), QStringLiteral("Bienvenue dans Quorvel"));
        EXPECT_TRUE(fenetre->DonneExplication()->text().startsWith(QStringLiteral("L’installation du logiciel")));
        EXPECT_EQ(fenetre->DonneBouton()->text(), QStringLiteral("Commencer"));
        // The margin is added to the size hint of the text just checked, so the button must be
        // resized after its text is set: at construction it was empty.
        EXPECT_EQ(fenetre->DonneBouton()->size(), fenetre->DonneBouton()->sizeHint() + QSize(13, 3));
        QTest::mouseClick(fenetre->DonneBouton(), Qt::LeftButton);
    });
    // Returns once the click has ended the page, which makes the result readable on the next line.
    controleur->PrepareBienvenue(UniChaine(u"Quorvel"));
    EXPECT_EQ(fenetre->result(), 1);
    EXPECT_FALSE(EtatApplication::EnTrainDeQuitter());

    // The step label of the controller names the first step.
    QuandPageEnCours(fenetre, [&] {
        EXPECT_EQ(fenetre->DonneFilAriane()->PreteUnElement(0)->PreteLabel()->text(), QStringLiteral("Personnalisation"));
        QTest::mouseClick(fenetre->DonneBouton(), Qt::LeftButton);
    });
    // Runs a second page in the same window. The click queued above confirms it, and the
    // controller reports that as true.
    EXPECT_TRUE(controleur->PreparePersonnalisationCompletee(UniChaine(u"T")));
}

// A questions page with nothing to answer: its button can be pressed.
TEST_F(FenetrePersonnalisationEssai, PageDeQuestionsSansReponseAttendue)
{
    // The shared question is asked once: afterwards the staged modules ask none.
    ling->PersonnalisationCompletee(eLangue::Francais);
    F &f = Fenetre();
    bool vu = false;
    QuandPageEnCours(&f, [&] {
        vu = true;
        EXPECT_TRUE(Panneaux(f).isEmpty());
        // With no panel there is no validation to wait for, so the button is live from the start.
        // The questions row of ChaqueGenreDePage expects the opposite while questions remain.
        EXPECT_TRUE(f.DonneBouton()->isEnabled());
        QTest::mouseClick(f.DonneBouton(), Qt::LeftButton);
    });
    f.AffichePage(C::kPageQuestions);
    EXPECT_TRUE(vu);
    EXPECT_EQ(f.result(), 1);
}

// Kind 4 opens the what's-new window through the application's menu action
// and returns at once, the window left hidden.
TEST_F(FenetrePersonnalisationEssai, NouveautesParLActionDuMenu)
{
    F &f = Fenetre();
    // No step is queued before this call, because none is needed: this kind must not start a loop,
    // and one started here would have nothing to end it.
    f.AffichePage(C::kPageNouveautes);
    // Comparing the whole vector checks the identifier and also that the action was asked for
    // once.
    EXPECT_EQ(application->actions, std::vector<int>{318});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.DonnePageCourante(), F::kAucunePage);
    EXPECT_FALSE(EtatApplication::EnTrainDeQuitter());
}

// ---- Questions ----

class QuestionsPersonnalisation : public FenetrePersonnalisationEssai {
protected:
    // Builds a label on a string that the fixture keeps. Growing a deque at its end does not move
    // the strings already in it, so references to earlier ones stay valid.
    ChaineLocalisable Texte(std::string texte)
    {
        textes.push_back(std::move(texte));
        return ChaineLocalisable::ChaineNonLocalisable(textes.back());
    }
    // A choice between two buttons.
    Reglage *Choix(bool selectionForcee)
    {
        // The parent is held in a local until its two children exist, since each of them takes its
        // address. Moving it into noeuds afterwards changes the owner but not the address, so the
        // children's parent pointer stays right.
        auto choix = std::make_unique<ReglageDeTypeEntier>(IdReglage(), kReglageChoixBoutons, Texte("Choix"), nullptr,
                                                           Texte(""), 0, nullptr, 1, 0u, Reglage::kSynchroCommeParent);
        // A forced initial selection makes the question count as answered before the user touches
        // it, as BoutonQuandToutEstRepondu checks.
        choix->MetsForceSelectionAffichageInitial(selectionForcee);
        for (int valeur : {1, 2})
            noeuds.push_back(std::make_unique<ReglageDeTypeEntier>(IdReglage(), kReglageValeurBouton,
                                                                   Texte(valeur == 1 ? "Oui" : "Non"), choix.get(),
                                                                   Texte(""), 0, nullptr, valeur, 0u,
                                                                   Reglage::kSynchroCommeParent));
        noeuds.push_back(std::move(choix));
        // Read back from noeuds because choix is empty after the move. The fixture keeps
        // ownership, and the pointer holds for the length of the test.
        return noeuds.back().get();
    }
    // Translates the test's words into the structure's fields: texte2 is the explanation under or
    // over the panel, texte3 the help shown as a tooltip, and selection 1 asks for the simple
    // title while 0 asks for the large one.
    static QuestionPersonnalisation Question(char16_t const *titre, char16_t const *explication, char16_t const *aide,
                                             Reglage *reglage, bool titreSimple)
    {
        QuestionPersonnalisation q;
        q.titre = UniChaine(titre);
        q.texte2 = UniChaine(explication);
        q.texte3 = UniChaine(aide);
        q.reponse = reglage;
        q.selection = titreSimple ? 1 : 0;
        return q;
    }
    QFrame *DerniereQuestion()
    {
        // Direct children only, because a question's frame contains other frames, and QLabel
        // itself derives from QFrame. Children are listed in the order they were added, so the
        // last one is the question AjouteQuestion has just made.
        QList<QFrame *> cadres;
        for (QFrame *cadre : fenetre->DonnePage(F::kPageQuestions)->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
            cadres << cadre;
        return cadres.isEmpty() ? nullptr : cadres.last();
    }

    std::deque<std::string> textes;
    // Owns the settings that the questions and their panels point to, parents and children alike.
    std::vector<std::unique_ptr<Reglage>> noeuds;
};

TEST_F(QuestionsPersonnalisation, DispositionDesQuestions)
{
    struct Cas {
        char const *nom;
        QuestionPersonnalisation question;
        bool panneau;
        QString nom_cadre;
        // The number of items in the grid: title row, panel and explanation each count for one.
        // The help picture is not counted, since the large title row with help still gives 3.
        int widgetsGrille;
        QString titreVu;          // the title label's text
        Qt::TextFormat format;    // the title's format
        bool aide;
        bool explicationApresPanneau;
    };
    Fenetre();
    Reglage *choix = Choix(false);
    Reglage *autre = Choix(true);
    // The fourth row has tags that are never closed: the title falls back to plain text and shows
    // exactly what was written. The fifth has valid text, so its entity is decoded and "a &lt; b"
    // reads "a < b". A question without a setting gets the frame name frmTitre, with or without an
    // explanation.
    std::vector<Cas> const cas = {
        {"no setting, empty texts: the title row only", Question(u"Seul", u"", u"", nullptr, true), false,
         QStringLiteral("frmTitre"), 1, QStringLiteral("Seul"), Qt::AutoText, false, false},
        {"simple title: panel, then explanation", Question(u"Q <b>gras</b>", u"Sous", u"", choix, true), true,
         QStringLiteral("frmQuestion"), 3, QStringLiteral("Q <b>gras</b>"), Qt::AutoText, false, true},
        {"large title: explanation, then panel", Question(u"Grand", u"Sous", u"Aide <i>x</i>", autre, false), true,
         QStringLiteral("frmQuestion"), 3, QStringLiteral("Grand"), Qt::AutoText, true, false},
        {"refused markup is plain text", Question(u"Mal <b>fermé", u"<i>aussi", u"", nullptr, true), false,
         QStringLiteral("frmTitre"), 2, QStringLiteral("Mal <b>fermé"), Qt::PlainText, false, false},
        {"entities decoded", Question(u"a &lt; b", u"", u"", nullptr, true), false, QStringLiteral("frmTitre"), 1,
         QStringLiteral("a < b"), Qt::AutoText, false, false},
    };
    // Starts from an empty page, which the count of items at the end of the test depends on.
    fenetre->VideQuestions();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Noted for each case because the answers accumulate: a question with a panel adds one
        // entry and a question without a setting adds none.
        size_t const avant = fenetre->DonneReponses().size();
        fenetre->AjouteQuestion(c.question);
        QFrame *cadre = DerniereQuestion();
        ASSERT_NE(cadre, nullptr);
        EXPECT_EQ(cadre->objectName(), c.nom_cadre);
        auto *grille = qobject_cast<QGridLayout *>(cadre->layout());
        ASSERT_NE(grille, nullptr);
        EXPECT_EQ(grille->count(), c.widgetsGrille);
        EXPECT_EQ(grille->columnStretch(0), 1);
        EXPECT_EQ(grille->columnStretch(1), 3);
        EXPECT_EQ(grille->columnStretch(2), 1);
        auto *titre = cadre->findChild<QLabel *>(QStringLiteral("lblTitre"));
        ASSERT_NE(titre, nullptr);
        EXPECT_EQ(titre->text(), c.titreVu);
        EXPECT_EQ(titre->textFormat(), c.format);
        int const base = fenetre->DonnePoliceQuestions().pixelSize();
        // Three sizes come from one base. With a base of 16, a simple title is 16, a large one 19
        // and the explanation 13. At text scale 1 the base is the window's size plus 3, so the
        // explanation returns to the window's own size.
        EXPECT_EQ(titre->font().pixelSize(), c.question.selection != 0 ? base : base + 3);
        auto *image = cadre->findChild<QLabel *>(QStringLiteral("imageAide"));
        EXPECT_EQ(image != nullptr, c.aide);
        // The title wraps when it has no help picture beside it and stays on one line otherwise.
        EXPECT_EQ(titre->wordWrap(), !c.aide);
        if (image != nullptr) {
            EXPECT_FALSE(image->pixmap().isNull());
            // The help text keeps its markup in the tooltip, unlike a refused title, which is
            // shown as plain text.
            EXPECT_EQ(image->toolTip().contains(QStringLiteral("<i>x</i>")), true) << image->toolTip().toStdString();
        }
        auto *panneau = cadre->findChild<VuePanneauReglage *>();
        EXPECT_EQ(panneau != nullptr, c.panneau);
        EXPECT_EQ(fenetre->DonneReponses().size(), avant + (c.panneau ? 1 : 0));
        auto *explication = cadre->findChild<QLabel *>(QStringLiteral("lblExplication"));
        EXPECT_EQ(explication != nullptr, !c.question.texte2.EstVide());
        if (explication != nullptr) {
            EXPECT_EQ(explication->font().pixelSize(), base - 3);
        }
        // Rows and spans.
        int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
        // getItemPosition writes its four results into the variables passed to it, which are
        // reused for the panel and the explanation below.
        grille->getItemPosition(grille->indexOf(cadre->findChild<QFrame *>(QStringLiteral("frameLayoutLabel"))), &ligne,
                                &colonne, &lignes, &colonnes);
        EXPECT_EQ(ligne, 0);
        EXPECT_EQ(colonne, 1);
        // Both kinds of title start in the middle column. A simple one stays within it, while a
        // large one also runs over the right-hand column.
        EXPECT_EQ(colonnes, c.question.selection != 0 ? 1 : 2);
        if (panneau != nullptr && explication != nullptr) {
            int lignePanneau = 0, ligneExplication = 0;
            grille->getItemPosition(grille->indexOf(panneau), &lignePanneau, &colonne, &lignes, &colonnes);
            EXPECT_EQ(colonnes, 1);
            grille->getItemPosition(grille->indexOf(explication), &ligneExplication, &colonne, &lignes, &colonnes);
            // Only the order of the two rows is compared, not their numbers: the explanation
            // follows the panel under a simple title and precedes it under a large one.
            EXPECT_EQ(ligneExplication > lignePanneau, c.explicationApresPanneau);
        }
    }
    // Questions go before the trailing stretch, in order.
    auto *layout = qobject_cast<QVBoxLayout *>(fenetre->DonnePage(F::kPageQuestions)->layout());
    ASSERT_NE(layout, nullptr);
    // The five questions plus the stretch make 6 items. A question inserted after the stretch
    // would fail the next check.
    EXPECT_EQ(layout->count(), int(cas.size()) + 1);
    EXPECT_NE(layout->itemAt(layout->count() - 1)->spacerItem(), nullptr);
    EXPECT_EQ(layout->itemAt(0)->widget()->findChild<QLabel *>(QStringLiteral("lblTitre"))->text(),
              QStringLiteral("Seul"));
}

// The button: disabled on the page, enabled once every question is answered;
// a question that forces its initial selection counts as answered.
TEST_F(QuestionsPersonnalisation, BoutonQuandToutEstRepondu)
{
    // The last two lists go together: boutonApres[i] is the button's state after the answer
    // reponses[i], so they must have the same length.
    struct Cas {
        char const *nom;
        std::vector<bool> forcees;
        std::vector<int> reponses; // which panels the user answers, in order
        std::vector<bool> boutonApres;
    };
    // Answering the same panel twice leaves the other question open, so the count of changes is
    // not what matters. With every selection forced the button still waits for one change, because
    // it is re-examined when a panel reports a validation and not before.
    std::vector<Cas> const cas = {
        {"two questions, answered one by one", {false, false}, {0, 1}, {false, true}},
        {"the same question twice", {false, false}, {0, 0}, {false, false}},
        {"every selection forced: enabled at the first change", {true, true}, {1}, {true}},
        {"one forced, the other answered", {true, false}, {1}, {true}},
    };
    F &f = Fenetre();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Reglage *> reglages;
        for (bool forcee : c.forcees)
            reglages.push_back(Choix(forcee));
        // Must come before the new questions are added. Panels from the previous case that were
        // still attached to the page would be found by Panneaux and break the expected count of 2.
        f.VideQuestions();
        // The earlier page's panels go, as the page's loop would have them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Two question panels, then a question without setting.
        for (Reglage *r : reglages)
            f.AjouteQuestion(Question(u"Question", u"", u"", r, true));
        // Three questions are on the page but two answers are expected: a question without a
        // setting must not hold the button back.
        f.AjouteQuestion(Question(u"Titre", u"", u"", nullptr, true));
        // Shown as a questions page would be: the button disabled.
        f.DonneBouton()->setEnabled(false);
        // No page loop is run here. The window and the page are shown by hand because
        // RepondsPanneau passes over widgets that are not visible.
        f.show();
        f.DonnePage(F::kPageQuestions)->show();
        QCoreApplication::processEvents();
        QList<VuePanneauReglage *> const panneaux = Panneaux(f);
        ASSERT_EQ(panneaux.size(), 2);
        EXPECT_EQ(f.DonneReponses().size(), 2u);
        for (size_t i = 0; i < c.reponses.size(); ++i) {
            ASSERT_TRUE(RepondsPanneau(panneaux[c.reponses[i]]));
            EXPECT_EQ(f.DonneBouton()->isEnabled(), c.boutonApres[i]) << i;
        }
    }
    // A sender that is no question's panel changes nothing.
    f.DonneBouton()->setEnabled(false);
    // Called by name and not through a signal, so the slot has no sender. The last case left every
    // question answered, so the button would come on here if the sender were not taken into
    // account.
    QMetaObject::invokeMethod(&f, "PriseValidation");
    EXPECT_FALSE(f.DonneBouton()->isEnabled());
}

// ---- Escape on every page, closing during the run ----

TEST_F(FenetrePersonnalisationEssai, EchapSurChaquePage)
{
    struct Cas {
        char const *nom;
        int genre;
        bool finit; // Escape ends the page (result 0, quit asked)
    };
    // The welcome page is the one that Escape may leave. On the others the user has to go through
    // the page's own button.
    std::vector<Cas> const cas = {
        {"welcome", C::kPageBienvenue, true},
        {"questions", C::kPageQuestions, false},
        {"integration", C::kPageIntegration, false},
        {"completed", C::kPageCompletee, false},
    };
    F &f = Fenetre();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The welcome case leaves the quitting flag on, and the following cases expect to find it
        // off.
        EtatApplication::Reinitialise();
        bool encoreVisible = false;
        int pageApres = -1;
        QuandPageEnCours(&f, [&] {
            Echap(&f);
            // Lets events posted by the key press run before the state is read, so a close that
            // was merely delayed would not be missed.
            QCoreApplication::processEvents();
            // Read inside the step, before the page is ended by hand, since afterwards one could
            // not tell what Escape alone had done.
            encoreVisible = f.isVisible();
            pageApres = f.DonnePageCourante();
            // Ended by hand where Escape did not end it.
            if (!c.finit) {
                f.setResult(1);
                emit f.SignalQuiterEventLoop();
            }
        });
        f.AffichePage(c.genre);
        EXPECT_EQ(encoreVisible, !c.finit);
        EXPECT_EQ(pageApres, c.finit ? int(F::kAucunePage) : f.DonnePageCourante());
        EXPECT_EQ(f.result(), c.finit ? 0 : 1);
        EXPECT_EQ(EtatApplication::EnTrainDeQuitter(), c.finit);
        // Escape raises the quitting flag without going through DemandeFermeture, unlike a close
        // during a run, which FermetureEnCoursDeSequence covers.
        EXPECT_TRUE(application->fermetures.isEmpty());
    }
}

TEST_F(FenetrePersonnalisationEssai, FermetureEnCoursDeSequence)
{
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
    // With no language module reported as installed, the run has no questions page to show.
    CtrlPersonnalisation::MetsTestModuleInstalle([](eLangue) { return false; });
    // The completion page is the first of the run: the window is closed there.
    Fenetre();
    int pages = 0;
    QuandPageEnCours(fenetre, [&] {
        ++pages;
        EXPECT_TRUE(controleur->EstPersonnalisationEnCours());
        // A close is refused nowhere in this test: during a run it is passed to the application as
        // a request to quit, then the page's loop ends and the run stops.
        fenetre->close();
    });
    controleur->LancePersonnalisation();
    EXPECT_EQ(pages, 1);
    // One request, silent and without closing the editors.
    EXPECT_EQ(application->fermetures, QStringList{QStringLiteral("1 0")});
    EXPECT_TRUE(fenetre->EstFermee());
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_TRUE(EtatApplication::EnTrainDeQuitter());
    // The controller must leave its running state even when the sequence is cut short.
    EXPECT_FALSE(controleur->EstPersonnalisationEnCours());
    // Later pages do nothing.
    fenetre->AffichePage(C::kPageBienvenue);
    // No step is queued for these two calls, so a closed window has to return from them at once: a
    // loop started here would have nothing to end it.
    fenetre->AfficheQuestions();
    EXPECT_FALSE(fenetre->isVisible());

    // Outside the run, a close on the welcome page ends it as Escape does.
    controleur.reset();
    // The pointer belongs to the controller just reset. A window once closed during a run stays
    // closed, so the second half needs a new controller and a new window.
    fenetre = nullptr;
    EtatApplication::Reinitialise();
    controleur = std::make_unique<CtrlPersonnalisation>(ContexteEssais());
    // Fenetre() is evaluated before the step is queued, so the field that the step reads when it
    // runs already points to the new window.
    QuandPageEnCours(&Fenetre(), [&] { fenetre->close(); });
    controleur->PrepareBienvenue(UniChaine(u"Quorvel"));
    EXPECT_FALSE(fenetre->isVisible());
    // Outside a run the window is not marked closed and the application is not asked to quit
    // again: the count of requests stays at the 1 recorded earlier. Result 0 and the quitting flag
    // are what remain, as after Escape.
    EXPECT_FALSE(fenetre->EstFermee());
    EXPECT_EQ(fenetre->result(), 0);
    EXPECT_TRUE(EtatApplication::EnTrainDeQuitter());
    EXPECT_EQ(application->fermetures.size(), 1);
}

// ---- The integration page and the connector utility ----

class IntegrationPersonnalisation : public EssaiDeuxProcessus {
protected:
    // Follows the other fixture's SetUp in saving the previous ICApp before replacing it, but sets
    // no personalisation callbacks, since these tests go straight to the integration page.
    void SetUp() override
    {
        EssaiDeuxProcessus::SetUp();
        EtatApplication::Reinitialise();
        precedente = ICApp::Instance();
        application.emplace();
        ICApp::MetsInstance(&*application);
        ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
        controleur = std::make_unique<CtrlPersonnalisation>(ContexteEssais());
        InstalleFabriqueFenetrePersonnalisation(
            [](CtrlPersonnalisation &c) { return new FenetrePersonnalisation(c); });
        // Asked for at once, so the tests can queue steps on fenetre without a first call of their
        // own. The factory need not note the window here.
        fenetre = static_cast<F *>(controleur->DonneFenetre());
    }
    void TearDown() override
    {
        // The same order as in FenetrePersonnalisationEssai: controller, factory, then the
        // application object, destroyed while the tests' Appli is set aside and put back
        // afterwards.
        controleur.reset();
        InstalleFabriqueFenetrePersonnalisation({});
        Appli *appli = Appli::Instance();
        Appli::MetsInstance(nullptr);
        ICApp::MetsInstance(precedente);
        application.reset();
        Appli::MetsInstance(appli);
        EtatApplication::Reinitialise();
        EssaiDeuxProcessus::TearDown();
    }

    ICApp *precedente = nullptr;
    std::optional<ApplicationEssai> application;
    std::unique_ptr<CtrlPersonnalisation> controleur;
    F *fenetre = nullptr;
};

TEST_F(IntegrationPersonnalisation, UtilitaireLanceEtRetour)
{
    QString const bin = InstalleVorlink(Chemin("Vorlink"));
    // Records where the utility is installed, before the page runs. UtilitaireAbsent writes no
    // such entry and gets the page that ends at once.
    Ecris(false, QStringLiteral("Vorlink"), QStringLiteral("DossierVorlink"), bin);
    Script({});
    // Set in the middle of the step, once the waiting state has been checked, so the test fails if
    // the step never got that far.
    bool attente = false;
    QuandPageEnCours(fenetre, [&] {
        EXPECT_EQ(fenetre->DonneBouton()->text(), QStringLiteral("Ouvrir Vorlink"));
        // When the utility can be started, the click does not end the page. It puts the window in
        // a waiting state that lasts until the user comes back to it.
        QTest::mouseClick(fenetre->DonneBouton(), Qt::LeftButton);
        // Started: the button greys, the cursor waits, the page goes on.
        EXPECT_TRUE(fenetre->EstEnAttenteVorlink());
        EXPECT_FALSE(fenetre->DonneBouton()->isEnabled());
        EXPECT_EQ(fenetre->DonneBouton()->styleSheet(), QStringLiteral("QPushButton { color: white; }"));
        EXPECT_EQ(fenetre->cursor().shape(), Qt::WaitCursor);
        EXPECT_EQ(fenetre->DonnePageCourante(), int(F::kPageIntegration));
        attente = true;
        // Another event does not end it; the next activation does.
        QEvent autre(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(fenetre, &autre);
        EXPECT_EQ(fenetre->DonnePageCourante(), int(F::kPageIntegration));
        // Stands for the user's return from the utility. The window was waiting, so this
        // activation confirms the page with result 1.
        Active(fenetre);
    });
    EXPECT_TRUE(controleur->PrepareIntegration(UniChaine(u"Quorvel")));
    EXPECT_TRUE(attente);
    EXPECT_EQ(fenetre->DonnePageCourante(), int(F::kAucunePage));
    EXPECT_EQ(fenetre->result(), 1);
    // The waiting state must be cleared with the page, otherwise a later activation could be taken
    // for another return.
    EXPECT_FALSE(fenetre->EstEnAttenteVorlink());
    EXPECT_FALSE(EtatApplication::EnTrainDeQuitter());
    // The utility is a separate process and may write its journal after the page has ended, so the
    // test waits for the start event before reading it.
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut")));
    bool argument = false;
    // One matching start is enough. The argument list is compared whole, so an extra argument
    // would not match.
    for (QJsonObject const &ligne : Evenements(QStringLiteral("debut")))
        argument = argument || ligne.value(QStringLiteral("args")).toVariant().toStringList() ==
                                   QStringList{QStringLiteral("--accompagnement")};
    EXPECT_TRUE(argument) << "started with --accompagnement";
    // An activation after the page changes nothing.
    Active(fenetre);
    EXPECT_EQ(fenetre->DonnePageCourante(), int(F::kAucunePage));
}

TEST_F(IntegrationPersonnalisation, UtilitaireAbsent)
{
    // No connector installed: the page ends at once as if confirmed.
    QuandPageEnCours(fenetre, [&] { QTest::mouseClick(fenetre->DonneBouton(), Qt::LeftButton); });
    EXPECT_TRUE(controleur->PrepareIntegration(UniChaine(u"Quorvel")));
    EXPECT_EQ(fenetre->result(), 1);
    EXPECT_FALSE(fenetre->EstEnAttenteVorlink());
    // The waiting cursor must not be left behind when nothing was started.
    EXPECT_EQ(fenetre->cursor().shape(), Qt::ArrowCursor);
    // An empty journal shows that no process was run.
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(EtatApplication::EnTrainDeQuitter());
}

// ---- The whole first run ----

// The real controller over the engine's linguistic questions: welcome, both
// language pages answered through their widgets, integration (no utility
// installed), then the window is accepted.
TEST_F(FenetrePersonnalisationEssai, PremierDemarrageComplet)
{
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
    Fenetre();
    // What one page showed, noted before any question on it is answered.
    struct Vue {
        int page;
        QString titre;
        QString etiquette;
        int questions;
    };
    std::vector<Vue> vues;
    // The step queues itself again for the next page, which is why it is a named std::function
    // captured by reference. It must stay alive until the last page has ended.
    std::function<void()> etape = [&] {
        F *f = fenetre;
        Vue vue{f->DonnePageCourante(), f->DonneTitre()->text(),
                f->DonneFilAriane()->PreteUnElement(0)->PreteLabel()->text(), 0};
        if (vue.page == F::kPageQuestions) {
            QList<VuePanneauReglage *> const panneaux = Panneaux(*f);
            // Counts the frames of questions that have a setting; rows holding just a title are
            // named frmTitre and are left out.
            vue.questions = int(f->DonnePage(F::kPageQuestions)->findChildren<QFrame *>(
                                    QStringLiteral("frmQuestion"), Qt::FindDirectChildrenOnly)
                                    .size());
            // Disabled while something is left to answer.
            EXPECT_EQ(f->DonneBouton()->isEnabled(), panneaux.isEmpty());
            // Stops answering as soon as the button comes on. Questions with a forced selection
            // may need no answer, so the number of clicks is not fixed in advance.
            for (VuePanneauReglage *p : panneaux)
                if (!f->DonneBouton()->isEnabled())
                    RepondsPanneau(p);
            EXPECT_TRUE(f->DonneBouton()->isEnabled() || panneaux.isEmpty());
        }
        vues.push_back(vue);
        // A page whose button stays disabled is ended by hand, so that a failed expectation shows
        // up as a failure and not as a test that never returns.
        if (f->DonneBouton()->isEnabled())
            QTest::mouseClick(f->DonneBouton(), Qt::LeftButton);
        else {
            f->setResult(1);
            emit f->SignalQuiterEventLoop();
        }
        // The click has already asked this page's loop to stop, so the step queued here runs in
        // the next page's loop. The limit of 8 keeps an endless sequence of pages from holding the
        // test; the expected run has 4.
        if (vues.size() < 8)
            QuandPageEnCours(f, etape);
    };
    QuandPageEnCours(fenetre, etape);
    // The welcome page is run on its own, before LancePersonnalisation. The other three pages
    // follow within that second call.
    controleur->PrepareBienvenue(UniChaine(u"Quorvel"));
    ASSERT_FALSE(EtatApplication::EnTrainDeQuitter());
    controleur->LancePersonnalisation();

    // An assertion and not an expectation, because the four entries are read by index below.
    ASSERT_EQ(vues.size(), 4u);
    EXPECT_EQ(vues[0].page, F::kPageBienvenue);
    EXPECT_EQ(vues[1].page, F::kPageQuestions);
    // DonneTitre() gives back the text as set, so the tags around the language are part of the
    // comparison.
    EXPECT_EQ(vues[1].titre, QStringLiteral("Personnalisez votre Quorvel pour le <b>français</b>"));
    EXPECT_EQ(vues[1].etiquette, QStringLiteral("Personnalisation (1/2)"));
    EXPECT_GT(vues[1].questions, 0);
    EXPECT_EQ(vues[2].page, F::kPageQuestions);
    EXPECT_EQ(vues[2].etiquette, QStringLiteral("Personnalisation (2/2)"));
    EXPECT_EQ(vues[3].page, F::kPageIntegration);
    // The counter is dropped once the language pages are over.
    EXPECT_EQ(vues[3].etiquette, QStringLiteral("Personnalisation"));
    // Each language is recorded once, in the order its page was shown.
    EXPECT_EQ(completees, (QList<int>{int(eLangue::Francais), int(eLangue::Anglais)}));
    EXPECT_TRUE(controleur->EstDemarre());
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(fenetre->result(), QDialog::Accepted);
    EXPECT_FALSE(EtatApplication::EnTrainDeQuitter());
    EXPECT_TRUE(application->fermetures.isEmpty());
}

// A silent run gets no window: the pages are skipped.
TEST_F(FenetrePersonnalisationEssai, ExecutionSilencieuseSansFenetre)
{
    // Replaces the fixture's factory with the application's own, the one that looks at the silent
    // setting.
    InstalleFenetrePersonnalisation();
    ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
    EXPECT_EQ(CreeFenetrePersonnalisation(*controleur), nullptr);
    ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(false);
    // Nothing else keeps this window, since the test calls the factory itself, so a unique_ptr
    // takes ownership of it.
    std::unique_ptr<CtrlPersonnalisation::FenetrePersonnalisationAbs> f(CreeFenetrePersonnalisation(*controleur));
    EXPECT_NE(dynamic_cast<FenetrePersonnalisation *>(f.get()), nullptr);
    // Removes the value set for this application instead of leaving it at false, so the following
    // tests start without an override.
    ExecutionSilencieuse::Instance()->EnleveSilencieuxApplicationCourante();
}

} // namespace essais_fenetre_personnalisation

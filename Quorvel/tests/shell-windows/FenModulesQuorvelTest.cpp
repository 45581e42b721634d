// The modules list, its summary, the modules window and the connector-service
// check, on a fake modules-state source; one case on the real staged modules.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/shell-windows/ApplicationFausseCoquille.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/shell-windows/InfoModule.h"
#include "Quorvel/shell-windows/SourceEtatModules.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// Turns a UniChaine into a QString, so that both sides of a comparison have one type and a failure
// prints readable text.
QString QModules(UniChaine const &u)
{
    return QString(u);
}

// The state of one language as the fake reports it.
struct EtatLangueFaux {
    bool installe = true;
    // Equal to the fake engine's version below, so a fake left untouched describes an installed,
    // compatible module with no update to offer.
    _typVersion version{12, 1, 1397};
    bool endommage = false;
};

// Answers from public fields read again at each call. Tests therefore set the fields before they
// build an InfoModule or the window.
class SourceEtatModulesFausse : public SourceEtatModules {
public:
    EtatLangueFaux francais;
    EtatLangueFaux anglais;
    _typVersion moteur{12, 1, 1397};

    bool EstInstallay(eLangue langue) const override { return Etat(langue).installe; }
    _typVersion DonneVersionModule(eLangue langue) const override { return Etat(langue).version; }
    _typVersion DonneVersionMoteur() const override { return moteur; }
    // Builds a new table at each call from the two damage flags. French also gets the "absent"
    // code in every case, so a reader that looked only at the language would report French as
    // damaged even in the plain "a_jour" case.
    libparlance::TableErreursChargement DonneErreursChargement() const override
    {
        libparlance::TableErreursChargement table;
        // Another code for the same language must not count as damaged.
        libparlance::AjouteErreurChargement(table, libparlance::kErreurModuleAbsent, eLangue::Francais);
        if (francais.endommage)
            libparlance::AjouteErreurChargement(table, libparlance::kErreurModuleRefuse, eLangue::Francais);
        if (anglais.endommage)
            libparlance::AjouteErreurChargement(table, libparlance::kErreurModuleRefuse, eLangue::Anglais);
        return table;
    }

private:
    // Any language other than French gets the English state.
    EtatLangueFaux const &Etat(eLangue langue) const { return langue == eLangue::Francais ? francais : anglais; }
};

// Records each command instead of starting a program, and reports success. It does not own the
// vector it writes to: that is a fixture member, and TearDown replaces the opener before the
// fixture goes away.
class OuvreurModules : public Ouvreur {
public:
    explicit OuvreurModules(std::vector<QStringList> *appels) : appels(appels) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        // The program comes first and its arguments follow, so in a recorded entry value(0) is the
        // program and value(1) its first argument.
        appels->push_back(QStringList{programme} + arguments);
        return true;
    }

private:
    std::vector<QStringList> *appels;
};

// Installs the fake source and the recording opener, both process-wide, around each test and takes
// them away afterwards. A test steers the modules through source, reads launched commands in
// ouvertures and passes contexte to the window functions.
class Modules : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fausse = std::make_unique<SourceEtatModulesFausse>();
        // The plain pointer is taken before ownership moves away on the next line, where fausse
        // becomes null. It must not be used once TearDown has replaced the source.
        source = fausse.get();
        RemplaceSourceEtatModules(std::move(fausse));
        Ouvreur::Remplace(std::make_unique<OuvreurModules>(&ouvertures));
        contexte = libparlance::AlloueContextePerso();
    }
    void TearDown() override
    {
        // The window goes first, while the source and the context it was made with are still in
        // place. Since it is shared by the whole process, leaving it would hand the next test a
        // window showing old states.
        LibereFenModules();
        RemplaceSourceEtatModules(nullptr);
        Ouvreur::Remplace(nullptr);
        contexte.reset();
    }

    // Index 0 is French and the tests use 1 for English. The state comes from the installed
    // source, so the fake must be set up before this call.
    static InfoModule Module(int index)
    {
        return InfoModule(index, UniChaine(index == 0 ? u"Français" : u"Anglais"), UniChaine(u"description"),
                          ImageCommune());
    }

    SourceEtatModulesFausse *source = nullptr;
    std::vector<QStringList> ouvertures;
    std::unique_ptr<ContextePerso> contexte;
};

// One French module in a given state against the engine 12.1.1397.
struct CasEtat {
    char const *nom;
    EtatLangueFaux etat;
    char const *texteEtat;
    // The state text as a line of the summary: a bullet in front, with <r> around an incompatible
    // or damaged module and <gris> around one that is not installed.
    char const *ligneResume;
    // Three separate answers. Compatible needs the engine's major and minor numbers; ancien
    // compares the whole version in order. So 12.1.1396 is both compatible and old, 12.2.1397 is
    // neither, and 11.9.9999 is old despite its larger build.
    bool compatible, ancien, endommage;
    // The button follows ancien, not the state word: 12.2.1397 reads "(incompatible)" yet its
    // button says "Installé", because the module is newer than the engine and not older.
    char const *texteBouton;
    // btnIncompatible marks an old or a damaged module, btnTelecharger a missing one and
    // btnEnSavoirPlus the rest.
    char const *nomBouton;
    // Only the download button can be clicked; the other states use a disabled button as a label.
    bool boutonActif;
    char const *nomVersion;
    bool versionVisible;
    // True only for an installed module older than the engine. A missing module reports 0.0.0 but
    // must not count as an old one.
    bool miseAJour;
};

// Each row changes the French module alone. The rows also settle which state wins when two apply,
// so a new state needs a row for each combination it can form.
CasEtat const kCasEtats[] = {
    {"a_jour", {true, {12, 1, 1397}, false}, "Français 12.1.1397 (installé)", "• Français 12.1.1397 (installé)",
     true, false, false, "Installé", "btnEnSavoirPlus", false, "lblVersionModule", true, false},
    {"mineure_differente", {true, {12, 2, 1397}, false}, "Français 12.2.1397 (incompatible)",
     "• <r>Français 12.2.1397 (incompatible)</r>", false, false, false, "Installé", "btnEnSavoirPlus", false,
     "lblVersionModule", true, false},
    // Older in its build only: still compatible, but an update is offered.
    {"build_plus_ancien", {true, {12, 1, 1396}, false}, "Français 12.1.1396 (installé)",
     "• Français 12.1.1396 (installé)", true, true, false, "Version incompatible", "btnIncompatible", false,
     "lblVersionModule", true, true},
    {"majeure_plus_ancienne", {true, {11, 9, 9999}, false}, "Français 11.9.9999 (incompatible)",
     "• <r>Français 11.9.9999 (incompatible)</r>", false, true, false, "Version incompatible", "btnIncompatible",
     false, "lblVersionModule", true, true},
    {"plus_recent", {true, {12, 1, 1400}, false}, "Français 12.1.1400 (installé)", "• Français 12.1.1400 (installé)",
     true, false, false, "Installé", "btnEnSavoirPlus", false, "lblVersionModule", true, false},
    {"endommage", {true, {12, 1, 1397}, true}, "Français 12.1.1397 (endommagé)",
     "• <r>Français 12.1.1397 (endommagé)</r>", true, false, true, "Installé", "btnIncompatible", false,
     "lblVersionModuleIncompatible", true, false},
    // Incompatible wins over damaged in the state word.
    {"incompatible_et_endommage", {true, {13, 0, 0}, true}, "Français 13.0.0 (incompatible)",
     "• <r>Français 13.0.0 (incompatible)</r>", false, false, true, "Installé", "btnIncompatible", false,
     "lblVersionModuleIncompatible", true, false},
    // Not installed: 0.0.0 whatever the module would declare.
    {"non_installe", {false, {12, 1, 1397}, false}, "Français 0.0.0 (non installé)",
     "• <gris>Français 0.0.0 (non installé)</gris>", false, false, false, "Télécharger", "btnTelecharger", true,
     "lblVersionModule", false, false},
};

// The fixture is set up again for each row, so no state passes from one case to the next.
class EtatsModules : public Modules, public ::testing::WithParamInterface<CasEtat> {};

TEST_P(EtatsModules, ListeResumeEtFenetre)
{
    CasEtat const &c = GetParam();
    // Set before the module and the window are built. English keeps its defaults, so an update
    // offered below can only come from French.
    source->francais = c.etat;
    InfoModule const module = Module(0);
    EXPECT_EQ(QModules(module.DonneTexteEtat()), QString::fromUtf8(c.texteEtat));
    EXPECT_EQ(module.compatible, c.compatible);
    EXPECT_EQ(module.ancien, c.ancien);
    EXPECT_EQ(module.endommage, c.endommage);

    ListeModules liste;
    liste.push_back(std::make_unique<InfoModule>(Module(0)));
    // The heading keeps v1.1.1 whatever the module versions are, and a blank line separates it
    // from the module lines.
    EXPECT_EQ(QModules(DonneResumeModules(liste)),
              QStringLiteral("Quorvel français-anglais v1.1.1\n\n") + QString::fromUtf8(c.ligneResume));

    // The window: the French row's state button and version label.
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    EXPECT_EQ(fenetre->EstMiseAJourOfferte(), c.miseAJour);
    // Buttons are matched to modules by position, which relies on the rows being created in the
    // order of DonneListe.
    QList<QToolButton *> const boutons = fenetre->findChildren<QToolButton *>();
    ASSERT_EQ(boutons.size(), 2);
    InfoModule const *francais = nullptr;
    int rang = 0;
    // The row order depends on the active languages and the interface language, so French is
    // looked up by its index. If English comes first, rang ends at 1.
    for (int i = 0; i < 2; ++i)
        if (fenetre->DonneListe()[i]->index == 0) {
            francais = fenetre->DonneListe()[i].get();
            rang = i;
        }
    ASSERT_NE(francais, nullptr);
    QToolButton const *bouton = boutons[rang];
    EXPECT_EQ(bouton->text(), QString::fromUtf8(c.texteBouton));
    EXPECT_EQ(bouton->objectName(), QString::fromUtf8(c.nomBouton));
    EXPECT_EQ(bouton->isEnabled(), c.boutonActif);
    QList<QLabel *> versions;
    // A prefix match, since a damaged module's label is named lblVersionModuleIncompatible and an
    // exact name would miss it.
    for (QLabel *l : fenetre->findChildren<QLabel *>())
        if (l->objectName().startsWith(QStringLiteral("lblVersionModule")))
            versions.append(l);
    ASSERT_EQ(versions.size(), 2);
    EXPECT_EQ(versions[rang]->objectName(), QString::fromUtf8(c.nomVersion));
    // isVisible is true only when the parents are shown too, so this check needs the window shown
    // by MontreFenModules.
    EXPECT_EQ(versions[rang]->isVisible(), c.versionVisible);
    EXPECT_EQ(versions[rang]->text(), QModules(francais->DonneVersion()));
    EXPECT_EQ(fenetre->DonneBoutonMettreAJour()->isVisible(), c.miseAJour);
    // The default button, the one Enter presses, is "update" when there is something to update and
    // "close" otherwise, never both.
    EXPECT_EQ(fenetre->DonneBoutonMettreAJour()->isDefault(), c.miseAJour);
    EXPECT_EQ(fenetre->DonneBoutonFermer()->isDefault(), !c.miseAJour);
}

// The nom field becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, hence the names without accents.
INSTANTIATE_TEST_SUITE_P(Modules, EtatsModules, ::testing::ValuesIn(kCasEtats),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(Modules, ResumeDesDeuxModulesInstalles)
{
    ListeModules liste;
    liste.push_back(std::make_unique<InfoModule>(Module(0)));
    liste.push_back(std::make_unique<InfoModule>(Module(1)));
    EXPECT_EQ(QModules(DonneResumeModules(liste)), QStringLiteral("Quorvel français-anglais v1.1.1\n\n"
                                                           "• Français 12.1.1397 (installé)\n"
                                                           "• Anglais 12.1.1397 (installé)"));
    // With no module the heading is followed by a single line break, not by the blank line that
    // introduces the module lines.
    EXPECT_EQ(QModules(DonneResumeModules(ListeModules())), QStringLiteral("Quorvel français-anglais v1.1.1\n"));
}

TEST_F(Modules, TexteEtatSansRelecture)
{
    // A name holding a placeholder is not replaced again.
    InfoModule const module(0, UniChaine(u"{2}{3}"), UniChaine(), ImageCommune());
    EXPECT_EQ(QModules(module.DonneTexteEtat()), QStringLiteral("{2}{3} 12.1.1397 (installé)"));
}

// With one active language, that language comes first whatever the interface language. With both,
// the interface language decides. With none, English comes first even under a French interface.
TEST(OrdreModules, Regle)
{
    struct {
        char const *nom;
        bool francais, anglais, multilingue;
        eLangue interface;
        bool francaisDabord;
    } const cas[] = {
        {"francais_seul", true, false, false, eLangue::Anglais, true},
        {"anglais_seul", false, true, false, eLangue::Francais, false},
        {"les_deux_interface_francaise", true, true, true, eLangue::Francais, true},
        {"les_deux_interface_anglaise", true, true, true, eLangue::Anglais, false},
        {"aucune", false, false, false, eLangue::Francais, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FrancaisEnPremierDansListeModules(c.francais, c.anglais, c.multilingue, c.interface),
                  c.francaisDabord);
    }
}

TEST_F(Modules, ListeDuContexteDansLOrdreDeLaRegle)
{
    // Here the order comes from the preferences of a real context. The expected order is worked
    // out from the same inputs, so the test holds whichever interface language is in force.
    ListeModules const liste = CreeListeModules(contexte->DonnePrefs());
    ASSERT_EQ(liste.size(), 2u);
    PrefsLingPub const &prefs = contexte->DonnePrefs();
    bool const francaisDabord =
        FrancaisEnPremierDansListeModules(prefs.LangueEstActive(eLangue::Francais),
                                          prefs.LangueEstActive(eLangue::Anglais), prefs.DonneEstMultilingue(),
                                          Traductions::DonneLanguePourApplicationCourante());
    EXPECT_EQ(liste[0]->index, francaisDabord ? 0 : 1);
    EXPECT_EQ(liste[1]->index, francaisDabord ? 1 : 0);
    for (std::unique_ptr<InfoModule> const &m : liste) {
        SCOPED_TRACE(m->index);
        EXPECT_EQ(QModules(m->nom), m->index == 0 ? QStringLiteral("Français") : QStringLiteral("Anglais"));
        EXPECT_TRUE(QModules(m->description).startsWith(QStringLiteral("Un correcteur linguistique")));
    }
}

TEST_F(Modules, StructureDeLaFenetre)
{
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    EXPECT_EQ(DonneFenModules(*contexte), fenetre);
    // A no-break space stands before the 12; an ordinary space would look the same and fail the
    // comparison.
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Modules pour Quorvel\u00a012"));
    EXPECT_FALSE(fenetre->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(fenetre->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Returns null when no label has that name, which is why each use is preceded by an assertion.
    auto un = [fenetre](char const *nom) { return fenetre->findChild<QLabel *>(QString::fromLatin1(nom)); };
    ASSERT_NE(un("lblTitreFenModulesQuorvel"), nullptr);
    EXPECT_EQ(un("lblTitreFenModulesQuorvel")->text(), QStringLiteral("Modules Quorvel"));
    ASSERT_NE(un("lblExplicationFenModulesQuorvel"), nullptr);
    EXPECT_TRUE(un("lblExplicationFenModulesQuorvel")->wordWrap());
    // Two modules, one separator: it stands between rows and does not follow each of them.
    EXPECT_EQ(fenetre->findChildren<QFrame *>(QStringLiteral("separateur")).size(), 1);
    EXPECT_EQ(fenetre->findChildren<QLabel *>(QStringLiteral("lblImgModule")).size(), 2);
    EXPECT_EQ(fenetre->findChildren<QLabel *>(QStringLiteral("lblTitreModule")).size(), 2);
    EXPECT_EQ(fenetre->findChildren<QLabel *>(QStringLiteral("lblExplModule")).size(), 2);
    QScrollArea const *defilement = fenetre->findChild<QScrollArea *>();
    ASSERT_NE(defilement, nullptr);
    EXPECT_EQ(defilement->widget()->objectName(), QStringLiteral("frmCorps"));
    EXPECT_EQ(defilement->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(fenetre->DonneBoutonMettreAJour()->isVisible());
    EXPECT_TRUE(fenetre->DonneBoutonFermer()->isDefault());
    // Focus is required only when the window is active, because a widget in an inactive window
    // does not have it and some test displays do not activate windows.
    EXPECT_TRUE(fenetre->DonneBoutonFermer()->hasFocus() || !fenetre->isActiveWindow());

    // The sheet: the markers are filled in; the title is larger than the versions.
    QString const feuille = fenetre->styleSheet();
    EXPECT_TRUE(feuille.contains(QStringLiteral("lblVersionModuleIncompatible"))) << qPrintable(feuille);
    EXPECT_FALSE(feuille.contains(QStringLiteral("%1")));
    EXPECT_FALSE(feuille.contains(QStringLiteral("%2")));
    EXPECT_FALSE(feuille.contains(QStringLiteral("@couleurSeparateur")));
}

TEST_F(Modules, LaCaseVingtDeuxDonneLesTailles)
{
    QFont petite(QStringLiteral("DejaVu Sans"));
    petite.setPointSize(8);
    QFont grande(QStringLiteral("DejaVu Sans"));
    grande.setPointSize(20);
    // Sets the font preference, builds a new window and returns the title's size in pixels. The
    // window is not shown.
    auto taillesTitre = [this](QFont const &police) {
        PrefsQt::Instance()->MetsPolice(PrefsQt::kPoliceFenetreModules, police);
        // Without this release DonneFenModules would return the window already built with the
        // previous font, and both measurements would be equal.
        LibereFenModules();
        FenModulesQuorvel *fenetre = DonneFenModules(*contexte);
        // A style sheet takes effect when a widget is polished, normally on first show. Polishing
        // by hand, the window and then the label, gives the final font without showing anything.
        fenetre->ensurePolished();
        QLabel *titre = fenetre->findChild<QLabel *>(QStringLiteral("lblTitreFenModulesQuorvel"));
        titre->ensurePolished();
        return titre->font().pixelSize();
    };
    int const avecPetite = taillesTitre(petite);
    int const avecGrande = taillesTitre(grande);
    // pixelSize is -1 for a font whose size is set in points, so this also checks that the title
    // gets a size in pixels.
    EXPECT_GT(avecPetite, 0);
    EXPECT_GT(avecGrande, avecPetite);
    // Releases the preferences instance whose font was changed, so that later tests do not work on
    // this one.
    PrefsQt::LibereInstance();
}

// Counts the close events a widget receives.
class CompteurFermetures : public QObject {
public:
    int fermetures = 0;
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Close)
            ++fermetures;
        // False lets the event go on to the window. Returning true would swallow the close, and
        // the window would stay open.
        return false;
    }
};

TEST_F(Modules, FermerEtEchapFermentSansDetruire)
{
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    // The window must be on screen before it can take simulated clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    CompteurFermetures compteur;
    fenetre->installEventFilter(&compteur);
    // Closed, not merely hidden, so that the last window closing ends the program.
    QTest::mouseClick(fenetre->DonneBoutonFermer(), Qt::LeftButton);
    EXPECT_FALSE(fenetre->isVisible());
    // The same object survives its closing, so the next MontreFenModules shows it again and
    // fenetre stays valid for the rest of the test.
    EXPECT_EQ(DonneFenModulesSiExiste(), fenetre);
    EXPECT_EQ(compteur.fermetures, 1);

    MontreFenModules(*contexte);
    // Qt delivers shortcuts to the active window only, so Escape would be lost without this and
    // the wait that follows.
    QApplication::setActiveWindow(fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    // The key goes to the native window and not to a widget, so it takes the path of a real key
    // press through the shortcuts.
    QTest::keyClick(fenetre->windowHandle(), Qt::Key_Escape);
    // A shortcut animates the click: the button is released a moment later.
    EXPECT_TRUE(QTest::qWaitFor([fenetre] { return !fenetre->isVisible(); }, 2000));
    EXPECT_EQ(DonneFenModulesSiExiste(), fenetre);
    EXPECT_EQ(compteur.fermetures, 2);
    // The counter is a local object, so it is detached before the window is released.
    fenetre->removeEventFilter(&compteur);

    LibereFenModules();
    EXPECT_EQ(DonneFenModulesSiExiste(), nullptr);
    // A second release, with no window left, must do nothing. TearDown relies on this too, as it
    // releases the window once more.
    LibereFenModules();
}

TEST_F(Modules, TelechargerOuvreLaPageDuModule)
{
    // Set before the window exists. Only English is missing, so the window has a single
    // btnTelecharger and the search by name finds the right one.
    source->anglais.installe = false;
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    QToolButton *telecharger = fenetre->findChild<QToolButton *>(QStringLiteral("btnTelecharger"));
    ASSERT_NE(telecharger, nullptr);
    // The button carries its module's index as a property, here 1 for English; the address opened
    // below must be the one for that index.
    EXPECT_EQ(telecharger->property("moduleQuorvel").toInt(), 1);
    QTest::mouseClick(telecharger, Qt::LeftButton);
    ASSERT_EQ(ouvertures.size(), 1u);
    // value() gives an empty string for a missing position, so a command with too few parts fails
    // the comparison instead of crashing.
    EXPECT_EQ(ouvertures[0].value(0), QStringLiteral("xdg-open"));
    EXPECT_EQ(ouvertures[0].value(1), DonneAdresseTelechargementModule(1));
    EXPECT_TRUE(DonneAdresseTelechargementModule(1).startsWith(QStringLiteral("https://")));
    EXPECT_NE(DonneAdresseTelechargementModule(0), DonneAdresseTelechargementModule(1));
}

TEST_F(Modules, MettreAJourDemandeLAssistant)
{
    // Older in its build only (1000 against 1397), so the module still works with the engine and
    // the update is merely offered.
    source->francais.version = {12, 1, 1000};
    // The application object must exist before the click, since the update request is passed to
    // it; this fake keeps what it receives.
    ApplicationFausseCoquille app;
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    ASSERT_TRUE(fenetre->EstMiseAJourOfferte());
    EXPECT_TRUE(fenetre->DonneBoutonMettreAJour()->isDefault());
    QTest::mouseClick(fenetre->DonneBoutonMettreAJour(), Qt::LeftButton);
    ASSERT_EQ(app.resultatsInitialisation.size(), 1u);
    EXPECT_EQ(app.resultatsInitialisation[0], 1);
    // Asking for the update leaves the modules window open.
    EXPECT_TRUE(fenetre->isVisible());
}

TEST_F(Modules, MettreAJourSansApplication)
{
    // Here the English module is the old one: one old module out of the two, whichever it is, is
    // enough for the offer.
    source->anglais.version = {12, 0, 0};
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    ASSERT_TRUE(fenetre->EstMiseAJourOfferte());
    // Before the application object exists the click does nothing.
    fenetre->PriseMettreAJour();
    EXPECT_TRUE(fenetre->isVisible());
}

// The connector-service check against the machine hive and a connector folder.
class ServiceVorlink : public Modules {
protected:
    void SetUp() override
    {
        // The base goes first: it installs the opener that records the download pages.
        Modules::SetUp();
        dossier = soutien_quorvel::DossierEssais() + QStringLiteral("/vorlink/Application/Bin64/");
        // Removes what an earlier run may have left, so the service file is absent unless a test
        // creates it.
        QDir(dossier).removeRecursively();
        MetsDossier(QVariant());
        // Remembered answers outlive a test. One left behind would decide the next test's message
        // in its place.
        StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
    }
    void TearDown() override
    {
        // Cleans up in the reverse order of SetUp: the machine value and the answers first, the
        // base fixture last.
        MetsDossier(QVariant());
        StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
        StockageReponse::LibereSingletons();
        Modules::TearDown();
    }
    // A valid value is written and an invalid QVariant removes the entry. The assertion inside
    // leaves only this helper, so the calling test goes on even when the write fails.
    static void MetsDossier(QVariant const &valeur)
    {
        PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleRacineVorlink(false), eModeDirect,
                               eAccesLectureEcriture);
        if (valeur.isValid())
            ASSERT_TRUE(prefs.Mets(UniChaine(u"DossierVorlink"), valeur));
        else
            prefs.Detruit(UniChaine(u"DossierVorlink"));
    }
    // Stores an answer as if the user had asked not to be told again. The check then takes it
    // without opening a box, which would wait for a click and block the test.
    static void Reponds(DDialogue::eBoutons reponse)
    {
        StockageReponse::Instance(DDialogue::StockeurNePlusMAviser, UniChaine(u"VorlinkManquant"))
            ->ActualiseReponse(reponse);
    }

    // Ends in "/", so a file name can be appended directly; chopped(1) removes exactly that slash.
    QString dossier;
};

TEST_F(ServiceVorlink, AucunConnecteurRienNEstMontre)
{
    // False means that there was nothing to report, here because no connector folder is recorded.
    EXPECT_FALSE(VerifiePresenceServiceVorlink());
    // A value that is no absolute folder counts as none.
    MetsDossier(QStringLiteral("relatif/Bin64"));
    EXPECT_FALSE(VerifiePresenceServiceVorlink());
    EXPECT_TRUE(ouvertures.empty());
}

TEST_F(ServiceVorlink, ServicePresentRienNEstMontre)
{
    ASSERT_TRUE(QDir().mkpath(dossier));
    // The file stays empty: for the check it is enough that it exists under this name.
    QFile service(dossier + QStringLiteral("ServiceVorlinkQuorvel"));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    service.close();
    MetsDossier(dossier);
    // If the check wrongly reported the service missing, this answer would open the download page
    // and the empty list below would show it.
    Reponds(DDialogue::kBoutonMaison1);
    EXPECT_FALSE(VerifiePresenceServiceVorlink());
    EXPECT_TRUE(ouvertures.empty());
}

TEST_F(ServiceVorlink, ServiceManquantMessageEtTelechargement)
{
    // The folder exists without the service in it, unlike the case where no connector is recorded
    // at all.
    ASSERT_TRUE(QDir().mkpath(dossier));
    MetsDossier(dossier);
    // A remembered answer comes back without a box: "Télécharger" opens the page.
    Reponds(DDialogue::kBoutonMaison1);
    EXPECT_TRUE(VerifiePresenceServiceVorlink());
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0].value(1), DonneAdresseTelechargementVorlink());
    // OK opens nothing.
    Reponds(DDialogue::kBoutonOk);
    // The result tells whether the service is missing, not what was answered: it is true for OK as
    // well as for the download.
    EXPECT_TRUE(VerifiePresenceServiceVorlink());
    EXPECT_EQ(ouvertures.size(), 1u);
    // The folder without its final "/" is read the same.
    MetsDossier(dossier.chopped(1));
    Reponds(DDialogue::kBoutonMaison1);
    EXPECT_TRUE(VerifiePresenceServiceVorlink());
    // Two openings after three checks: one for each download answer and none for OK.
    EXPECT_EQ(ouvertures.size(), 2u);
}

// The product source asks the application object for its load errors: none
// before it exists, its table once it does.
TEST(SourceProduit, ErreursDeLApplication)
{
    // Null takes the fake away, and DonneSourceEtatModules then gives the product's own source.
    RemplaceSourceEtatModules(nullptr);
    EXPECT_EQ(DonneSourceEtatModules().DonneErreursChargement().Taille(), 0u);
    {
        // The inner block limits the life of the application object. The last check, after its
        // end, requires the source to look for the application at each call and not keep a table
        // from one that is gone.
        AppliEnregistreuse appli;
        EXPECT_EQ(DonneSourceEtatModules().DonneErreursChargement().Taille(),
                  appli.DonneErreursChargement().Taille());
    }
    EXPECT_EQ(DonneSourceEtatModules().DonneErreursChargement().Taille(), 0u);
}

// The product source on the staged French and English modules.
TEST(ModulesReels, LesModulesInstallesALaVersionDuMoteur)
{
    // True when the variable is unset or empty; without real modules to load, the test is skipped
    // and does not fail.
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        GTEST_SKIP() << "QUORVEL_APP_DIR names no staged tree";
    RemplaceSourceEtatModules(nullptr);
    std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();
    ListeModules const liste = CreeListeModules(contexte->DonnePrefs());
    ASSERT_EQ(liste.size(), 2u);
    // The expected version is read from the engine itself, so the test needs no change when the
    // engine moves to a new build.
    _typVersion const moteur = libparlance::VersionLibparlance();
    QString const version = QStringLiteral("%1.%2.%3").arg(moteur.majeur).arg(moteur.mineur).arg(moteur.build);
    for (std::unique_ptr<InfoModule> const &m : liste) {
        SCOPED_TRACE(m->index);
        EXPECT_TRUE(m->installe);
        EXPECT_TRUE(m->compatible);
        EXPECT_FALSE(m->ancien);
        EXPECT_FALSE(m->endommage);
        EXPECT_EQ(QModules(m->DonneVersion()), version);
        EXPECT_TRUE(QModules(m->DonneTexteEtat()).endsWith(QStringLiteral("(installé)")));
    }
    FenModulesQuorvel *fenetre = MontreFenModules(*contexte);
    // Both rows carry the button name of a module that is installed, undamaged and not older than
    // the engine.
    EXPECT_EQ(fenetre->findChildren<QToolButton *>(QStringLiteral("btnEnSavoirPlus")).size(), 2);
    EXPECT_FALSE(fenetre->EstMiseAJourOfferte());
    // There is no fixture here to do it: the window must be released by hand, before the local
    // context it was made with is destroyed.
    LibereFenModules();
}

} // namespace

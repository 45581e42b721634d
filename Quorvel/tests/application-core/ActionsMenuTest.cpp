// The application-wide menu actions: every identifier of the table with what it
// does, through the recording Appli and the recording opener.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "libcorekit/platform/InfosApplication.h"
#include "Quorvel/application-core/CrochetsFavoris.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application/LancementsLocaux.h"
#include "Quorvel/application/PlacementPriseEnMain.h"
#include "Quorvel/preferences/CtrlPersonnalisation.h"
#include "Quorvel/shell-windows/FenAProposDe.h"
#include "libguikit/composites/FenPriseEnMain.h"
#include "Quorvel/preferences/FabriqueFenetrePersonnalisation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/tests/application-core/noyau/SoutienNoyau.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappcore/connector/SiteWeb.h"
#include "libcorekit/platform/Ouvreur.h"

using namespace soutien_noyau;

namespace {

// Sends menu identifiers to the application and checks what each one causes: a line in the
// recording Appli's journal, a command given to the opener, a window, or nothing. The ActionsMenu
// fixture installs this recording opener, so no program is started, and its TearDown takes the
// process-wide replacements away again. InstallationDocuments supplies a temporary installation
// for the actions that open documents or read the server file. Further tests cover when the
// getting-started window opens after a module window registers, and the arithmetic that places it.
class OuvreurActionsMenu : public Ouvreur {
public:
    explicit OuvreurActionsMenu(QStringList &ouverts) : mesOuverts(ouverts) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        mesOuverts.append(programme + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }

private:
    // Refers to the fixture's list, which must outlive this opener; TearDown replaces the opener
    // while the list still exists.
    QStringList &mesOuverts;
};

// An installation folder (its bin holds the configuration program's name) with
// the documents staged beside the built program copied into it.
class InstallationDocuments {
public:
    // Builds App/bin and Documents side by side under the temporary folder, then makes App/bin the
    // current program folder.
    InstallationDocuments()
    {
        QDir racine(dossier.path());
        racine.mkpath(QStringLiteral("App/bin"));
        // Opening for writing is enough to create the file; it stays empty, as its name is what
        // counts.
        QFile config(racine.filePath(QStringLiteral("App/bin/QuorvelConfig")));
        config.open(QIODevice::WriteOnly);
        // Two levels above the program's folder, the same distance as from App/bin to the root of
        // the temporary installation.
        QDir const scene(QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absoluteDir().filePath(QStringLiteral("../..")));
        for (QString const &relatif :
             {QStringLiteral("Documents/Lisez-moi.html"), QStringLiteral("Documents/Read Me.html"),
              QStringLiteral("Documents/Documentation-fr/Raccourcis.html"),
              QStringLiteral("Documents/Documentation-fr/Shortcuts.html"),
              QStringLiteral("Documents/Documentation-en/Raccourcis.html"),
              QStringLiteral("Documents/Documentation-en/Shortcuts.html")}) {
            // QFile::copy does not create folders, so the target's folder has to exist first.
            racine.mkpath(QFileInfo(relatif).path());
            // A missing source makes copy return false. The successes are counted because a
            // constructor cannot use ASSERT; the tests compare the count with 6.
            copies += QFile::copy(scene.filePath(relatif), racine.filePath(relatif)) ? 1 : 0;
        }
        MemoriseDossierPrive(UniChaine(racine.filePath(QStringLiteral("App/bin"))));
        // The staged tree is an installation too (its configuration program
        // stands beside the program): the running program's folder is this one.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine.filePath(QStringLiteral("App/bin"))));
    }
    ~InstallationDocuments()
    {
        // Both remembered folders are cleared before the members are destroyed, thus before
        // QTemporaryDir removes the folder they point to.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        MemoriseDossierPrive(UniChaine());
    }

    QTemporaryDir dossier;
    int copies = 0;
};

class ActionsMenu : public NoyauEssai {
protected:
    // The opener is replaced before the application object exists, so nothing the application does
    // can reach the real one.
    void SetUp() override
    {
        NoyauEssai::SetUp();
        siteweb::MetsBaseSiteQuorvel(UniChaine(u"https://quorvel.example/"));
        Ouvreur::Remplace(std::make_unique<OuvreurActionsMenu>(ouverts));
        application = std::make_unique<CAppEssai>();
        appli = new AppliEnregistreuse();
    }
    // Hooks, file chooser, opener and site address are process-wide, so each is put back to empty
    // here; otherwise the next test would inherit them.
    void TearDown() override
    {
        Favoris::InstalleCrochets({});
        LancementsLocaux::MetsChoixFichierOuverture({});
        // Asks for the window without creating it. It can survive a test, and hiding it lets the
        // next one start with no visible modules window.
        if (FenModulesQuorvel *fen = DonneFenModulesSiExiste())
            fen->hide();
        Ouvreur::Remplace(nullptr);
        siteweb::MetsBaseSiteQuorvel(UniChaine());
        NoyauEssai::TearDown();
        application.reset();
    }
    QStringList ouverts;
    std::unique_ptr<CAppEssai> application;
    AppliEnregistreuse *appli = nullptr;
};

// Each identifier of the table without a window: its recorded effect.
TEST_F(ActionsMenu, TableDesActions)
{
    InstallationDocuments const installation;
    ASSERT_EQ(installation.copies, 6) << "the documents are staged with the program";
    struct Cas {
        int identifiant;
        char const *appel;   // the recording Appli's line, or empty
        char const *ouvert;  // a part of what the opener was given, or empty
        bool fenModules;
    } const kCas[] = {
        {0, "OuvreDictionnaires 0 \"\"", "", false},
        {1, "OuvreGuides 0 \"\"", "", false},
        {200, "", "", false},
        {201, "", "", false},
        {202, "", "", false},
        {300, "", "/documentation/guide-utilisation/", false},
        {301, "", "/Documents/", false},
        {302, "", "/utilisation-avec-vos-logiciels/", false},
        {303, "", "", false}, // connector not installed: nothing, silently
        {304, "", "/Documents/Documentation-", false},
        {305, "", "/Documents", false},
        {308, "", "/assistance?", false},
        {309, "", "/telecharger/assistants/Cueillor.php?", false},
        {310, "", "/telecharger/assistants/Cueillor.php?", false},
        {311, "", "/assistance/requete/quorvel?", false},
        {312, "", "", false},
        {314, "", "", true},
        // No account site configured: nothing opens.
        {317, "", "", false},
        {319, "", "", false},
        // Without the connector: the corrector on an empty untitled text, and
        // on a chosen file (the dialog cancelled here: nothing).
        {400, "LanceOutil 1 0 0 0 \"\"", "", false},
        {401, "", "", false},
        {403, "", "", false},
        {425, "OuvreDictionnairesPersonnels \"\"", "", false},
        {426, "OuvrePreferencesSurPage 1 0", "", false},
        {443, "", "", false},
        {445, "", "", false},
        {454, "", "", false},
        {455, "", "", false},
        {470, "LanceOutil 1 0 0 0", "", false},
    };
    // Answers as a cancelled dialog would. A real file dialog would block the test at action 401.
    LancementsLocaux::MetsChoixFichierOuverture([] { return std::optional<QString>(); });
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.identifiant);
        // Emptied for each case, so the checks below see the effects of this one action and not
        // those of the rows before it.
        ouverts.clear();
        appli->ViderJournal();
        // True means that the identifier is known, even when the action has nothing to do, as for
        // 303; HorsDeLaTable covers the false answers.
        EXPECT_TRUE(application->TraiteActionMenu(cas.identifiant, nullptr));
        // An empty string in the table is a check of its own: the journal must then hold no line
        // at all, which catches unexpected calls.
        if (*cas.appel) {
            EXPECT_TRUE(appli->ARecu(QString::fromUtf8(cas.appel))) << appli->Journal().join(QLatin1Char('\n'));
        } else {
            EXPECT_TRUE(appli->Journal().isEmpty()) << appli->Journal().join(QLatin1Char('\n'));
        }
        if (*cas.ouvert) {
            // ASSERT and not EXPECT, because first() on an empty list is invalid.
            ASSERT_EQ(ouverts.size(), 1);
            // A part is compared because the rest varies: the site's base address, the temporary
            // folder, the query after the question mark.
            EXPECT_TRUE(ouverts.first().contains(QString::fromUtf8(cas.ouvert))) << ouverts.first();
        } else {
            EXPECT_TRUE(ouverts.isEmpty()) << ouverts.join(QLatin1Char('\n'));
        }
        // Asked again for each case, since action 314 may create the window. It is hidden after
        // the check, so that row 317, which expects false, is not disturbed by row 314.
        FenModulesQuorvel *fen = DonneFenModulesSiExiste();
        EXPECT_EQ(fen != nullptr && fen->isVisible(), cas.fenModules);
        if (fen)
            fen->hide();
    }
}

// The account site's command opens the configured site, through the opener
// (xdg-open with the address as its one argument).
TEST_F(ActionsMenu, EspaceClientSurLeSiteConfigure)
{
    InstallationDocuments const installation;
    // Config stands beside bin in App, so it is found from the program folder that
    // InstallationDocuments has set.
    QString const configuration = installation.dossier.path() + QStringLiteral("/App/Config");
    ASSERT_TRUE(QDir().mkpath(configuration));
    // The server-selection file is trusted only in folders no one else may write.
    QFile::setPermissions(configuration, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(installation.dossier.path() + QStringLiteral("/App"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile fichier(configuration + QStringLiteral("/serveur.json"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(R"({"SiteWebCompteBrenmar":"https://compte.essai/"})");
    fichier.close();
    QFile::setPermissions(fichier.fileName(), QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_TRUE(application->TraiteActionMenu(317, nullptr));
    ASSERT_EQ(ouverts.size(), 1);
    // The configured address ends in a slash and the opened one does not: the trailing slash is
    // expected to be dropped.
    EXPECT_EQ(ouverts.first(), QStringLiteral("xdg-open https://compte.essai"));

    // With the file gone the same action must open nothing, so an address remembered from the
    // first call would fail here.
    QFile::remove(fichier.fileName());
    ouverts.clear();
    EXPECT_TRUE(application->TraiteActionMenu(317, nullptr));
    EXPECT_TRUE(ouverts.isEmpty()) << ouverts.join(QLatin1Char('\n'));
}

// The two documents open real staged files.
TEST_F(ActionsMenu, DocumentsOuvertsExistent)
{
    InstallationDocuments const installation;
    ASSERT_EQ(installation.copies, 6);
    // 301 opens the read-me document and 304 the shortcuts page; the table test checks just a part
    // of their paths, this one the files themselves.
    for (int id : {301, 304}) {
        SCOPED_TRACE(id);
        ouverts.clear();
        application->TraiteActionMenu(id, nullptr);
        ASSERT_EQ(ouverts.size(), 1);
        // Takes all that follows the first space, so a path with spaces, such as one ending in
        // "Read Me.html", stays whole.
        QString cible = ouverts.first().section(QLatin1Char(' '), 1);
        // A file address is turned back into a path, which also decodes escapes such as %20 before
        // the file is looked for.
        if (cible.startsWith(QStringLiteral("file:")))
            cible = QUrl(cible).toLocalFile();
        EXPECT_TRUE(QFileInfo::exists(cible)) << cible;
        EXPECT_TRUE(cible.endsWith(QStringLiteral(".html")));
        // The staged tree holds the same documents, so the prefix proves that the copy in the
        // temporary installation was opened.
        EXPECT_TRUE(cible.startsWith(installation.dossier.path())) << cible;
    }
}

// The about and getting-started windows of actions 312 and 319 (the what's-new
// window of 318 runs the web engine: its test program has its own case).
TEST_F(ActionsMenu, AProposEtPriseEnMain)
{
    EXPECT_TRUE(application->TraiteActionMenu(312, nullptr));
    FenAProposDe *aPropos = FenAProposDeExistante();
    ASSERT_NE(aPropos, nullptr);
    EXPECT_TRUE(aPropos->isVisible());
    // A second request must show the same window again: the pointer is compared, so a newly made
    // one would fail.
    EXPECT_TRUE(application->TraiteActionMenu(312, nullptr));
    EXPECT_EQ(FenAProposDeExistante(), aPropos);
    EXPECT_TRUE(application->TraiteActionMenu(319, nullptr));
    FenPriseEnMain *priseEnMain = FenPriseEnMain::Instance();
    ASSERT_NE(priseEnMain, nullptr);
    EXPECT_TRUE(priseEnMain->isVisible());
    EXPECT_NE(FenPriseEnMain::monCtrl, nullptr);
    EXPECT_FALSE(priseEnMain->PreteLayoutsRangees().empty());
    // Both windows outlive the action that opened them. They are freed here because other tests
    // take a null Instance() to mean that nothing has opened.
    LibereFenAProposDe();
    FenPriseEnMain::LibereSingleton();
}

// A module window registers while "preferences.afficherPriseEnMainQ11" is on:
// the getting-started window opens to its left, centred on its height, or at
// the remembered position; the setting then goes off.
TEST_F(ActionsMenu, PriseEnMainACoteDeLaFenetreModule)
{
    ASSERT_NE(appli->DonneContextePerso(), nullptr);
    // Remembers whether the catalogue is created here, so that the end of the test releases it
    // only in that case and leaves an existing one alone.
    bool const propre = ReglagesQuorvel::Instance() == nullptr;
    ReglagesQuorvel *catalogue =
        propre ? ReglagesQuorvel::CreeInstance(appli->DonneContextePerso()) : ReglagesQuorvel::Instance();
    PrefsQt *prefs = PrefsQt::Instance();
    struct Cas {
        char const *nom;
        int x; // remembered x, -1 for none
        int y;
    } const kCas[] = {{"a_cote", -1, 0}, {"memorisee", 40, 50}};
    // The start is over: a registration is followed up at once.
    EtatApplication::MetsDemarrageEnCours(false);
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), c.x);
        prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/Y"), c.y);
        // Turned on again for each case, because the opening in the previous case turned it off.
        catalogue->MetsAfficherPriseEnMain(true);
        FenModuleQt fenetre;
        fenetre.setGeometry(900, 300, 500, 400);
        fenetre.show();
        application->InscrisFenModule(&fenetre);
        // The window may open after InscrisFenModule has returned, so the test runs the event loop
        // until it exists, for at most 5 seconds.
        ASSERT_TRUE(QTest::qWaitFor([] { return FenPriseEnMain::Instance() != nullptr; }, 5000));
        FenPriseEnMain *priseEnMain = FenPriseEnMain::Instance();
        EXPECT_TRUE(priseEnMain->isVisible());
        EXPECT_FALSE(catalogue->DonneAfficherPriseEnMain());
        // Frames are measured, not contents, and a gap of 10 pixels is left. With a module frame
        // at (900, 300) of 500 x 400 and a getting-started window of 600 x 360, x is 900 - 610 =
        // 290 and y is 300 + 200 - 180 = 320.
        QRect const cadre = fenetre.frameGeometry();
        QSize const taille = priseEnMain->frameGeometry().size();
        if (c.x == -1) {
            EXPECT_EQ(priseEnMain->pos(), QPoint(cadre.x() - (taille.width() + 10),
                                                 cadre.y() + cadre.height() / 2 - taille.height() / 2));
        } else {
            // The remembered position is still fitted to the available screen, so the expected
            // value comes from Calcule and not straight from (40, 50).
            QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_EQ(priseEnMain->pos(), PlacementPriseEnMain::Calcule(taille, c.x, c.y, ecran).topLeft());
        }
        // Off: a second window opens nothing.
        FenPriseEnMain::LibereSingleton();
        application->InscrisFenModule(&fenetre);
        // Two rounds let a posted follow-up run, and then one that it posts in turn, before the
        // absence of the window is checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(FenPriseEnMain::Instance(), nullptr);
    }
    // Back to "no remembered position", so the 40 of the last case does not reach later tests.
    prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), -1);
    if (propre)
        ReglagesQuorvel::LibereInstance();
}

// The start-up pages' window, on screen while `affichee` says so.
class FenetrePagesEssai : public CtrlPersonnalisation::FenetrePersonnalisationAbs {
public:
    // Keeps a reference to the caller's flag, so the test opens and closes the pages by changing
    // one variable. The flag must outlive the window.
    FenetrePagesEssai(CtrlPersonnalisation &controleur, bool const &affichee)
        : FenetrePersonnalisationAbs(controleur), affichee(affichee)
    {
    }
    void AffichePage(int) override {}
    void AjouteQuestion(QuestionPersonnalisation const &) override {}
    void VideQuestions() override {}
    void MetsTitre(UniChaine const &) override {}
    void MetsTexteBouton(UniChaine const &) override {}
    void Termine() override {}
    // The one answer this test depends on; the other overrides do nothing and exist because the
    // base class asks for them.
    bool EstAffichee() const override { return affichee; }

private:
    bool const &affichee;
};

// The corrector opens during the start, behind the welcome page, whose modal
// loop runs the registration's follow-up. It waits for the start to end and
// for the pages to close: before that the pages must still be due (the welcome
// and integration pages read "afficherNouveautes"), and no getting-started
// window may open over them.
TEST_F(ActionsMenu, InscriptionPendantLeDemarrageAttendLaFinDesPages)
{
    ASSERT_NE(appli->DonneContextePerso(), nullptr);
    bool const propre = ReglagesQuorvel::Instance() == nullptr;
    ReglagesQuorvel *catalogue =
        propre ? ReglagesQuorvel::CreeInstance(appli->DonneContextePerso()) : ReglagesQuorvel::Instance();
    PrefsQt *prefs = PrefsQt::Instance();
    prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), -1);
    bool affichee = true;
    // Installed before AlloueInstance, so that the controller gets this window; the
    // FenetreDisponible check confirms it.
    InstalleFabriqueFenetrePersonnalisation(
        [&affichee](CtrlPersonnalisation &c) { return new FenetrePagesEssai(c, affichee); });
    CtrlPersonnalisation *pages = CtrlPersonnalisation::AlloueInstance(appli->DonneContextePerso());
    ASSERT_TRUE(pages->FenetreDisponible());
    catalogue->MetsAfficherPriseEnMain(true);
    catalogue->MetsAfficherNouveautes(true);
    // Removes a window left from earlier, as the steps below read any instance as proof that the
    // follow-up has run.
    FenPriseEnMain::LibereSingleton();

    // Set before the window registers: with the start already over, the registration would be
    // followed up at once and the first step would fail.
    EtatApplication::MetsDemarrageEnCours(true);
    FenModuleQt fenetre;
    fenetre.setGeometry(900, 300, 500, 400);
    fenetre.show();
    application->InscrisFenModule(&fenetre);
    // The steps build on one another: the single registration above is followed through all three,
    // and only the last one, with the start over and the pages closed, lets it go on.
    struct Etape {
        char const *nom;
        bool demarrageEnCours;
        bool pageAffichee;
        bool suivie; // the follow-up has run
    } const kEtapes[] = {
        {"pendant le démarrage", true, true, false},
        {"démarrage fini, page de bienvenue encore ouverte", false, true, false},
        {"pages fermées", false, false, true},
    };
    for (Etape const &e : kEtapes) {
        SCOPED_TRACE(e.nom);
        EtatApplication::MetsDemarrageEnCours(e.demarrageEnCours);
        affichee = e.pageAffichee;
        // An expected window can be waited for by condition. An absence cannot, so the other steps
        // let three of the application's waiting periods pass, which gives a premature follow-up
        // time to show itself.
        if (e.suivie)
            ASSERT_TRUE(QTest::qWaitFor([] { return FenPriseEnMain::Instance() != nullptr; }, 5000));
        else
            QTest::qWait(3 * CApp::kAttentePagesDemarrage);
        // The three facts change together: once the follow-up has run, the window exists and both
        // settings are off; before that there is no window and both are still on.
        EXPECT_EQ(FenPriseEnMain::Instance() != nullptr, e.suivie);
        EXPECT_EQ(catalogue->DonneAfficherPriseEnMain(), !e.suivie);
        EXPECT_EQ(catalogue->DonneAfficherNouveautes(), !e.suivie);
    }
    FenPriseEnMain::LibereSingleton();
    // The controller goes with its window before `affichee` does.
    CtrlPersonnalisation::AlloueInstance(appli->DonneContextePerso());
    // The factory's lambda refers to the local flag, so it must not stay installed after the test
    // returns.
    InstalleFabriqueFenetrePersonnalisation({});
    if (propre)
        ReglagesQuorvel::LibereInstance();
}

// The numbers lie outside or in the gaps of the table, such as 199 and 203 around 200 to 202, or
// 444 between 443 and 445. They must be refused without any side effect.
TEST_F(ActionsMenu, HorsDeLaTable)
{
    for (int id : {-1, 2, 199, 203, 306, 315, 402, 404, 444, 999}) {
        SCOPED_TRACE(id);
        ouverts.clear();
        appli->ViderJournal();
        EXPECT_FALSE(application->TraiteActionMenu(id, nullptr));
        EXPECT_TRUE(appli->Journal().isEmpty());
        EXPECT_TRUE(ouverts.isEmpty());
    }
}

// Action 403 closes the window it is given; the table test passes null for the same action and
// expects nothing.
TEST_F(ActionsMenu, FermerLaFenetre)
{
    FenModuleQt fenetre;
    fenetre.show();
    EXPECT_TRUE(application->TraiteActionMenu(403, &fenetre));
    EXPECT_FALSE(fenetre.isVisible());
}

// Action 313 does not return until its box is closed, so the timer has to be set beforehand; it
// fires inside the box's own event loop.
TEST_F(ActionsMenu, AProposDeQt)
{
    // The box is modal: it is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        if (QWidget *boite = QApplication::activeModalWidget())
            boite->close();
    });
    EXPECT_TRUE(application->TraiteActionMenu(313, nullptr));
}

// Reports itself as the Guides module, which is what makes the hook receive pourGuides as true.
class FenetreGuidesActions : public FenModuleQt {
public:
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleGuides; }
};

TEST_F(ActionsMenu, FavorisParLesCrochets)
{
    // Without hooks: accepted, nothing done, the queries answer none.
    FenetreGuidesActions guides;
    for (int id : {443, 445, 454, 455})
        EXPECT_TRUE(application->TraiteActionMenu(id, &guides)) << id;
    // Without hooks the queries have fixed answers: not a favourite, no lists, not in several
    // lists.
    EXPECT_FALSE(Favoris::EstFavori(UniChaine(u"mot"), 1));
    EXPECT_TRUE(Favoris::ListesDeLangue(1).isEmpty());
    EXPECT_FALSE(Favoris::DansPlusieursListes(UniChaine(u"mot"), 1));
    EXPECT_FALSE(appli->ARecu(QStringLiteral("RafraichisFavoris")));

    QStringList appels;
    bool accepte = true;
    CrochetsFavoris crochets;
    // Records the two arguments as 1 or 0: whether the list is for the guides, and whether the
    // parent is the guides window. The answer comes from accepte by reference, so the test can
    // change it later.
    crochets.ajouteListe = [&](int, bool pourGuides, QWidget *parent) {
        appels << QStringLiteral("ajoute %1 %2").arg(pourGuides).arg(parent == &guides);
        return accepte;
    };
    crochets.modifie = [&](int) { appels << QStringLiteral("modifie"); };
    crochets.basculeTriAlphabetique = [&]() { appels << QStringLiteral("tri"); };
    crochets.estFavori = [](UniChaine const &, int) { return true; };
    Favoris::InstalleCrochets(crochets);
    EXPECT_TRUE(application->TraiteActionMenu(443, &guides));
    EXPECT_TRUE(appli->ARecu(QStringLiteral("RafraichisFavoris")));
    appli->ViderJournal();
    // From here the hook refuses, as when the user cancels. It is still called, but the favourites
    // must not be refreshed.
    accepte = false;
    FenModuleQt autre;
    EXPECT_TRUE(application->TraiteActionMenu(443, &autre));
    EXPECT_FALSE(appli->ARecu(QStringLiteral("RafraichisFavoris")));
    EXPECT_TRUE(application->TraiteActionMenu(443, nullptr)); // no window: nothing
    // Unlike 443, these three actions need no window: each reaches its hook with a null one.
    EXPECT_TRUE(application->TraiteActionMenu(445, nullptr));
    EXPECT_TRUE(application->TraiteActionMenu(454, nullptr));
    EXPECT_TRUE(application->TraiteActionMenu(455, nullptr));
    // Six actions give five lines: 443 with no window adds none, while 454 and 455 both end in the
    // same sort hook. "ajoute 0 0" is the plain module window, neither Guides nor the recorded
    // parent.
    EXPECT_EQ(appels, (QStringList{QStringLiteral("ajoute 1 1"), QStringLiteral("ajoute 0 0"),
                                   QStringLiteral("modifie"), QStringLiteral("tri"), QStringLiteral("tri")}));
    // The hook says true for any word, so this differs from the answer above and shows that the
    // query now goes through the hook.
    EXPECT_TRUE(Favoris::EstFavori(UniChaine(u"mot"), 1));
}

TEST(PlacementPriseEnMain, SelonPositionEtEcran)
{
    // With x at -1 the window is centred and raised by 30: on 1920 x 1080, 600 x 400 gives (1920 -
    // 600) / 2 = 660 and (1080 - 400) / 2 - 30 = 310. A height of 560 on 600 would give 20 - 30 =
    // -10, held at 0.
    struct Cas {
        char const *nom;
        QSize taille;
        int x;
        int y;
        QRect ecran;
        // A remembered position is kept within the screen: 1700 becomes 1920 - 600 = 1320, and 900
        // becomes 1080 - 400 = 680. When the window is larger than the screen the top left corner
        // wins, giving (0, 0). On a second screen starting at 1920 the centre is 1920 + 340 =
        // 2260.
        QPoint attendu;
    } const kCas[] = {
        {"centreEtRemonte", QSize(600, 400), -1, 0, QRect(0, 0, 1920, 1080), QPoint(660, 310)},
        {"centreSurPetitEcran", QSize(600, 400), -1, 0, QRect(0, 0, 800, 600), QPoint(100, 70)},
        {"remonteSansPasserAuDessusDeZero", QSize(600, 560), -1, 0, QRect(0, 0, 800, 600), QPoint(100, 0)},
        {"positionMemorisee", QSize(600, 400), 140, 90, QRect(0, 0, 1920, 1080), QPoint(140, 90)},
        {"memoriseeHorsEcranADroite", QSize(600, 400), 1700, 900, QRect(0, 0, 1920, 1080), QPoint(1320, 680)},
        {"memoriseeNegative", QSize(600, 400), -300, -50, QRect(0, 0, 1280, 720), QPoint(0, 0)},
        {"plusGrandeQueLEcran", QSize(1400, 900), 10, 10, QRect(0, 0, 1280, 720), QPoint(0, 0)},
        {"secondEcran", QSize(600, 400), -1, 0, QRect(1920, 0, 1280, 1024), QPoint(2260, 282)},
        {"memoriseeSurSecondEcran", QSize(600, 400), 2000, 100, QRect(1920, 0, 1280, 1024), QPoint(2000, 100)},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        QRect const r = PlacementPriseEnMain::Calcule(cas.taille, cas.x, cas.y, cas.ecran);
        EXPECT_EQ(r.topLeft(), cas.attendu);
        // Placing moves the window but never shrinks it, not even the 1400 x 900 one on a 1280 x
        // 720 screen.
        EXPECT_EQ(r.size(), cas.taille);
    }
}

TEST(PlacementPriseEnMain, LuEtMemoriseDansLesPreferences)
{
    PrefsQt *prefs = PrefsQt::Instance();
    ASSERT_NE(prefs, nullptr);
    QWidget fenetre;
    fenetre.resize(300, 200);
    // Writes the two preference keys that Place reads back below, so both directions are tested
    // with the same values.
    PlacementPriseEnMain::Memorise(QPoint(40, 50));
    EXPECT_EQ(prefs->DonneValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X")).toInt(), 40);
    EXPECT_EQ(prefs->DonneValeur(UniChaine(u"fenetres_DPI/PriseEnMain/Y")).toInt(), 50);
    PlacementPriseEnMain::Place(fenetre);
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // Computed with the frame's size, so the title bar and borders count when the window is fitted
    // to the screen.
    EXPECT_EQ(fenetre.pos(), PlacementPriseEnMain::Calcule(fenetre.frameGeometry().size(), 40, 50, ecran).topLeft());
    // An x of -1 stands for no remembered position, so Place must centre the window again; this
    // also leaves the preferences clear for other tests.
    PlacementPriseEnMain::Memorise(QPoint(-1, 0));
    PlacementPriseEnMain::Place(fenetre);
    EXPECT_EQ(fenetre.pos(), PlacementPriseEnMain::Calcule(fenetre.frameGeometry().size(), -1, 0, ecran).topLeft());
}

} // namespace

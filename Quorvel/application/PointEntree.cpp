#include "Quorvel/application/PointEntree.h"

// The whole life of one process: the launch journal and the command line, the
// process set-up, the forwarding to a running copy or the application life with
// the application object of the messages and the automation object.

#include <cstdio>
#include <cstring>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QWebEngineUrlScheme>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QMetaObject>
#include <QPalette>
#include <QSslConfiguration>
#include <QStringList>
#include <QStyle>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application/CAppWin.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/preferences-window/FenetrePersonnalisation.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

#include "Quorvel/application/JournalLancement.h"
#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"
#include "Quorvel/application/QuorvelLigneCommandes.h"
#include "Quorvel/application/EtatClavierLancement.h"
#include "Quorvel/application-core/processus/EnvironnementProcessus.h"
#include "Quorvel/application-core/processus/GestionnaireCrash.h"
#include "Quorvel/application-core/processus/IdentiteApplication.h"
#include "Quorvel/application-core/processus/LiberationProcessus.h"
#include "Quorvel/application/Application.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"
#include "Quorvel/application/DFiltreActivationApplication.h"
#include "Quorvel/application-core/FabriqueAccessibilite.h"
#include "Quorvel/shell-windows/DFiltreTactileApplication.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace {

// The start marker: the activation filter eats it and ends the start-up.
constexpr int kTypeMarqueurDemarragePointEntree = 1001;

void AjouteEntreeJournalPointEntree(bool ouverture)
{
    AjouteEntreeJournalLancement(JournalLancement::DonneEntreeJournalLancement(ouverture));
}

QStringList LigneCommandePointEntree(int argc, char *argv[])
{
    QStringList ligne;
    for (int i = 0; i < argc; ++i)
        ligne << QString::fromLocal8Bit(argv[i]);
    return ligne;
}

// Ctrl turns the installation-copy check off; Ctrl with Shift also skips the
// single-instance test.
bool SautTestInstancePointEntree()
{
    auto const touches = EtatClavierLancement::DonneTouchesLancement();
    if (EtatClavierLancement::CtrlEnfonce(touches))
        EtatApplication::MetsVerificationCopieInstallation(false);
    return EtatClavierLancement::CtrlEtMajEnfonces(touches);
}

int VieTransmissionPointEntree(int argc, char *argv[], QStringList const &ligne)
{
    EtatApplication::MetsLigneCommande(ligne);
    int argcQt = argc;
    QCoreApplication application(argcQt, argv);
    {
        CAppWin appWin;
        ICApp::MetsInstance(&appWin);
        appWin.TransmetsLigneDeCommande();
        ICApp::MetsInstance(nullptr);
    }
    // No event loop ran: what the channel's connections left to delete later
    // goes now, before the Qt application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The forwarding life never leaves the state "starting" behind.
    MetsEtatLancement(0);
    return 0;
}

// What the application life builds and destroys in order.
struct ObjetsViePointEntree {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QObject> filtreTactile;
    std::unique_ptr<QObject> filtreActivation;
    std::unique_ptr<PrefsGeneralesQt> prefs;

    ~ObjetsViePointEntree()
    {
        filtreTactile.reset();
        filtreActivation.reset();
        prefs.reset();
        application.reset();
    }
};

void AppliqueThemePointEntree(QApplication &application)
{
    if (ThemesSysteme::DonneDesactiveThemeComplet()) {
        application.setStyleSheet(
            RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleMinimale, QFont(), true));
        return;
    }
    application.setStyleSheet(RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, QFont(), true));
    QApplication::setPalette(ThemesSysteme::ActualisePaletteSelectionInactive(QApplication::palette()));
}

// The options handled before start-up: true when the process must stop, with
// its exit code.
bool TraiteOptionsAvantDemarragePointEntree(QStringList &ligne, int &code)
{
    QuorvelLigneCommandes *commandes = QuorvelLigneCommandes::Instance();
    if (!commandes->TraiteOptionsAvantDemarrage(ligne))
        return false;
    code = commandes->DonneIssuePreExamen() == QuorvelLigneCommandes::eIssuePreExamen::ErreurAnalyse ? 2 : 0;
    return true;
}

void ExecuteLigneCommandePointEntree(QStringList const &ligne)
{
    QuorvelLigneCommandes *commandes = QuorvelLigneCommandes::Instance();
    if (Appli *appli = Appli::Instance())
        commandes->MetsContextePerso(appli->DonneContextePerso());
    commandes->ExecuteLigneCommande(ligne);
}

void LibereLigneCommandePointEntree()
{
    GestionLigneCommandes::LibereInstance();
}

// Whether Qt can show windows: a display of the session, a platform chosen by
// the user, or Qt's own "-platform" option.
bool AffichageDisponiblePointEntree(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0))
            return true;
    return false;
}

void InscrisSchemesWebPointEntree()
{
    QWebEngineUrlScheme editeur(QByteArrayLiteral("BrenmarEditeurInterne"));
    editeur.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(editeur);
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
}

int VieApplicationPointEntree(int argc, char *argv[], QStringList ligne)
{
    // Without a display Qt cannot load its platform plug-in and aborts: a start
    // refused for the session's configuration, said plainly, not a crash report.
    if (!AffichageDisponiblePointEntree(argc, argv)) {
        std::fputs("Quorvel: no display to show its windows on (DISPLAY and WAYLAND_DISPLAY are not set; "
                   "QT_QPA_PLATFORM=offscreen runs it without one).\n",
                   stderr);
        MetsEtatLancement(0);
        return 1;
    }
    // The web engine takes URL schemes only before the application object
    // exists: the internal editor's, then the HTML viewer's own.
    InscrisSchemesWebPointEntree();
    // QApplication keeps a reference to argc: it outlives the application.
    int argcQt = argc;
    ObjetsViePointEntree objets;
    auto *messages = new DApplicationPourMessages(argcQt, argv);
    objets.application.reset(messages);
    QObject::connect(messages, &QGuiApplication::commitDataRequest, messages, &DApplicationPourMessages::CommiterLeData,
                     Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    QApplication &application = *objets.application;
    // The newest look there is here: the toolkit's proxy over Fusion.
    QApplication::setStyle(QStringLiteral("Fusion"));
    EtatApplication::MetsLigneCommande(ligne);
    (void)QSslConfiguration::defaultConfiguration();
    InitialiseIdentiteApplication();

    objets.prefs = std::make_unique<PrefsGeneralesQt>(EnvironnementConnexion::DonneCleProduit(true), eModeDirect,
                                                      eAccesLecture);
    bool sansAccessibilite = false;
    if (!objets.prefs->DonneBooleen(UniChaine(u"ContournementDesactiveAccessibilite"), sansAccessibilite))
        sansAccessibilite = false;
    if (!sansAccessibilite)
        QAccessible::installFactory(&CreeInterfaceAccessible);

    objets.filtreActivation = std::make_unique<DFiltreActivationApplication>();
    application.installEventFilter(objets.filtreActivation.get());
    objets.filtreTactile = std::make_unique<DFiltreTactileApplication>();
    application.installEventFilter(objets.filtreTactile.get());

    auto appWin = std::make_unique<CAppWin>();
    ICApp::MetsInstance(appWin.get());
    // The first-run pages have their window in the program.
    InstalleFenetrePersonnalisation();
    MemoriseEtatDPI(DonneResumeEtatDPI());
    AppliqueThemePointEntree(application);

    int code = 0;
    bool boucle = false;
    if (TraiteOptionsAvantDemarragePointEntree(ligne, code)) {
        appWin->MetsDemarrageAbandonne(true);
    } else if (!appWin->Demarre()) {
        appWin->MetsDemarrageAbandonne(true);
        // A quit asked during the start and the uninstall clean-up are normal
        // ends; anything else refused the start.
        code = EtatApplication::EnTrainDeQuitter() || EtatApplication::Desinstallation() ? 0 : 1;
    } else {
        QObject::connect(&application, &QGuiApplication::lastWindowClosed, appWin.get(),
                         &CApp::PriseQuitterQuorvelToutesFenFermees, Qt::UniqueConnection);
        QApplication::setQuitOnLastWindowClosed(false);
        ExecuteLigneCommandePointEntree(ligne);
        QCoreApplication::postEvent(&application, new QEvent(static_cast<QEvent::Type>(kTypeMarqueurDemarragePointEntree)));
        // A close request served by the loop before the marker was handled
        // found the start still under way and left the loop to main; main has
        // already entered it. Posted after the marker, this runs after it and
        // finishes that close.
        QMetaObject::invokeMethod(
            &application,
            [] {
                Appli const *appli = Appli::Instance();
                if (EtatApplication::EnTrainDeQuitter() && (appli == nullptr || appli->DonneFenetresModules().empty()))
                    QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        MetsEtatLancement(0);
        boucle = !EtatApplication::EnTrainDeQuitter();
    }
    if (boucle)
        code = QApplication::exec();

    LibereLigneCommandePointEntree();
    MetsEtatLancement(0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::processEvents();
    // Windows closed on the way out leave their tabs to be deleted later;
    // they go now, while the application and the engine they use are whole.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ICApp::MetsInstance(nullptr);
    appWin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

} // namespace

int PointEntreeQuorvel(int argc, char *argv[])
{
    ReferenceInitialiseurGestionnaireCrash();
    AjouteEntreeJournalPointEntree(true);
    // Before anything may show a dialog: where silent mode is decided.
    ExecutionSilencieuse::Instance(CAppWin::DonneCleInstallationSilencieuse(),
                                   UniChaine(QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel())));
    QStringList ligne = LigneCommandePointEntree(argc, argv);
    int code = 0;

    // The server's registration words: nothing to register here, end at once.
    if (RegistreServeurQuorvel::EstCommandeEnregistrement(ligne)) {
        code = RegistreServeurQuorvel::ExecuteCommandeEnregistrement(ligne);
        AjouteEntreeJournalPointEntree(false);
        return code;
    }

    // The settings of older versions, before the environment reads the
    // display locale they may carry.
    RoutinesMigrationPreferenceQuorvel::MigrePreferencesRegistre();
    PrepareEnvironnementApplication(true);
    MetsEtatLancement(1);

    if (!SautTestInstancePointEntree() &&
        ApplicationSingletonDejaEnExecution(true, UniChaine(u"Quorvel"), -1, false))
        EtatApplication::MetsInstanceDejaEnExecution(true);

    if (EtatApplication::InstanceDejaEnExecution())
        code = VieTransmissionPointEntree(argc, argv, ligne);
    else
        code = VieApplicationPointEntree(argc, argv, std::move(ligne));

    FilesOperationsQuorvel::LibereFileRechercheALaFrappe();
    LibereSingletonsProcessus();
    AjouteEntreeJournalPointEntree(false);
    return code;
}

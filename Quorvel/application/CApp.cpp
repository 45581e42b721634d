/*
 * Runs the application's life around the shared Appli object: Demarre brings up the network,
 * engine and preferences in a fixed order, and the destructor takes them down again. In between,
 * windows report their opening and closing here, and the flag they leave decides whether a timer,
 * an exit or nothing follows the last one. Closing goes through DemandeFermeture, which raises a
 * process-wide quitting flag that Demarre reads again between its steps. Menu commands for
 * documents go to the connector agent when it is installed and to LancementsLocaux otherwise. The
 * free functions at the end publish the launch state and turn the stored settings into the network
 * proxy.
 */
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/application/CApp.h"

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/prism-panels/FabriquePanneauxPrismes.h"
#include "Quorvel/application/LancementsLocaux.h"
#include "Quorvel/preferences/CtrlPersonnalisation.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QScreen>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/RequetesNuvaris.h"
#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesCueillor.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappcore/connector/SiteWeb.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libappgui/gui/ServiceALaClientele.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/RoutinesTerminalServer.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/ReseauIni.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DFrameProxy.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ReglagesInternet.h"

#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/application/PlacementPriseEnMain.h"
#include "Quorvel/shell-windows/CtrlFenPriseEnMainQuorvel.h"
#include "Quorvel/shell-windows/FenAProposDe.h"
#include "Quorvel/shell-windows/FenNouveautes.h"
#include "Quorvel/shell-windows/MessagesBalises.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libguikit/composites/FenPriseEnMain.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "Quorvel/shell-windows/GestionnaireSelectionFocus.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"

namespace {

// Borrowed, not owned: MetsInstance sets it and the CApp destructor clears it, provided it still
// points to the object being destroyed.
ICApp *gApplicationCourante = nullptr;

void JournaliseLancementCApp(QString const &texte)
{
    // The temporary UTF-8 buffer lives until the end of the full expression, so the pointer is
    // valid for the duration of the call and no longer.
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.toUtf8().constData());
}

// The process's own link with the connectors: it publishes the launch state
// and marks this instance as closing.
ConnexionQuorvelWin &ConnexionGlobaleCApp()
{
    // Built on the first call and shared afterwards, so the launch state and the closing mark go
    // out through the same link object.
    static ConnexionQuorvelWin connexion;
    return connexion;
}

// The connector agent is an outside program: without it nothing is told or
// asked, and its absence is never reported.
bool AgentVorlinkInstalleCApp(CommunicationProtegeeAgentVorlinkWin const &lien)
{
    try {
        return lien.EstInstallay();
    } catch (...) {
        // A failing check counts as "not installed", which gives callers a single negative case to
        // handle with their local fallback.
        return false;
    }
}

UniChaine NomProduitCApp() { return UniChaine(u"Quorvel"); }

// The getting-started window's controller, made on first need and kept for the
// process (the window holds it as a plain pointer).
std::unique_ptr<CtrlFenPriseEnMainQuorvel> &CtrlPriseEnMainCApp()
{
    // Returned by reference so that MontrePriseEnMain can fill the pointer and LibereFenetresCApp
    // can empty it.
    static std::unique_ptr<CtrlFenPriseEnMainQuorvel> ctrl;
    return ctrl;
}

// Called by the destructor while Appli, the preferences and the document managers still exist; the
// windows released here may use any of them.
void LibereFenetresCApp()
{
    // The settings window first: it holds copies of the settings, which go
    // with the preferences just after.
    FenPreferences::LibereFenetre();
    // The personal dictionaries window goes while the document managers it
    // calls still exist.
    if (FenDicoPersoAbs *dicoPerso = DonneFenDicoPerso())
        if (Appli *appli = Appli::Instance())
            appli->RetireFenModule(dicoPerso);
    // Destroyed after its withdrawal from Appli above, so that the module list does not keep a
    // pointer to a deleted window.
    DetruisFenDicoPerso();
    LibereFenAProposDe();
    LibereFenNouveautes();
    FenPriseEnMain::LibereSingleton();
    // Cleared before the controller is destroyed on the next line; in the other order the static
    // pointer would briefly refer to a deleted object.
    FenPriseEnMain::monCtrl = nullptr;
    CtrlPriseEnMainCApp().reset();
}

// Whether the network deployment lets the getting-started window show (no
// directive counts as permitted).
bool PriseEnMainPermiseCApp()
{
    ReseauIniQuorvel const *ini = ReseauIniQuorvel::Instance(false);
    if (ini == nullptr)
        return true;
    ReseauIni::eEtat const etat = ini->DonnePreference(ReseauIniQuorvel::eAfficherPriseEnMain);
    return etat == ReseauIni::eEtatAucuneDirective || ReseauIni::EtatPermis(etat);
}

// Whether the network ini permits a start-up page: always without a present
// file; with one, only its states 1 and 3.
bool PermisReseauIniCApp(ReseauIniQuorvel::eTypPreference preference)
{
    ReseauIniQuorvel const *ini = ReseauIniQuorvel::Instance(false);
    bool permis = true;
    if (ini != nullptr && ini->DonneReseauIniPresent()) {
        // The result comes back through the reference argument. Starting from false means that a
        // state for which the call leaves the argument alone counts as a refusal.
        permis = false;
        ReseauIni::EtatPermisEtPresent(ini->DonnePreference(preference), permis);
    }
    return permis;
}

// After a window registers: the new-edition check, then the start-up pages are
// marked as shown.
void ApresInscriptionNouveautesCApp(ReglagesQuorvel &reglages)
{
    CtrlPersonnalisation *controleur = CtrlPersonnalisation::Instance();
    if (controleur != nullptr && PermisReseauIniCApp(ReseauIniQuorvel::eAfficherPageNouveautes))
        controleur->PrepareNouvelleEdition(UniChaine());
    // Shown once: but not seen while the pages have no window to show in.
    if (reglages.DonneAfficherNouveautes() && controleur != nullptr && controleur->FenetreDisponible()) {
        // Changed in the settings first and then saved, since the save writes what the settings
        // hold at that moment. Without a preferences object the change stays in memory.
        reglages.MetsAfficherNouveautes(false);
        if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
            prefs->SauvegardeSection(UniChaine());
    }
}

} // namespace

ICApp *ICApp::Instance() { return gApplicationCourante; }

void ICApp::MetsInstance(ICApp *app) { gApplicationCourante = app; }

// Gives null when nothing is registered, and also when the registered ICApp is of another class,
// so callers must test the result.
CApp *CApp::Instance() { return dynamic_cast<CApp *>(gApplicationCourante); }

// Both timers are single-shot, and calling start() on a running one begins its delay again;
// ArmeNettoyage and ProlongeFermetureDifferee rely on that. The delays are in milliseconds: 300000
// is five minutes and 15000 is fifteen seconds.
CApp::CApp() : QObject(nullptr)
{
    minuterieNettoyage.setSingleShot(true);
    minuterieNettoyage.setInterval(300000);
    connect(&minuterieNettoyage, &QTimer::timeout, this, &CApp::PriseNettoieFermetureToutesFenetre);
    minuterieFermetureTerminal.setSingleShot(true);
    minuterieFermetureTerminal.setInterval(15000);
    connect(&minuterieFermetureTerminal, &QTimer::timeout, this, &CApp::VerifieFermetureTerminal);
    // A QWidget may be created only under a QApplication, so a run with a plain QCoreApplication
    // goes without this one.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr && widgetNatif == nullptr) {
        widgetNatif = new QWidget(nullptr);
        widgetNatif->hide();
        // Asking for the identifier makes Qt create the native window now, although the widget
        // stays hidden.
        widgetNatif->winId();
    }
}

// The order matters: windows go first, then the cloud client, the document managers, the
// preferences and at last Appli, so that each one can still reach what it uses while it is being
// released.
CApp::~CApp()
{
    // The timer has no parent, so Qt does not delete it. If Demarre was not called the pointer is
    // null and the delete does nothing.
    delete minuterieMiseAJourDiscrete;
    minuterieMiseAJourDiscrete = nullptr;
    ConnexionInternetQt::NettoieFermeture();
    LibereFenetresCApp();
    LibereFenModules();
    // The synchronisation client stops before the managers it calls go.
    if (Appli *appli = Appli::Instance())
        appli->TermineClientNuvaris();
    // The managers save their lists into the preferences as they go.
    DetruisGestionnairesDocuments();
    ArretePreferences();
    if (Appli *appli = Appli::Instance()) {
        appli->Arrete();
        // The shared pointer is emptied before the delete, so code that runs during the
        // destruction of Appli finds no instance rather than one half destroyed.
        Appli::MetsInstance(nullptr);
        delete appli;
    }
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
    delete widgetNatif;
    if (gApplicationCourante == this)
        gApplicationCourante = nullptr;
}

// Returns true once every step has run. False covers an uninstallation, preferences that could not
// be created and a quit requested along the way. The quitting flag is read again after steps that
// can put a window on screen, because the user may close the program from there.
bool CApp::Demarre()
{
    minuterieMiseAJourDiscrete = new QTimer;
    minuterieMiseAJourDiscrete->setSingleShot(true);
    minuterieMiseAJourDiscrete->setInterval(5000);
    connect(minuterieMiseAJourDiscrete, &QTimer::timeout, this, &CApp::PriseEffectuerMAJDiscret);
    PatienceSynchro::MetsNomApplication(NomProduitCApp());

    // An Appli installed beforehand is kept; otherwise one is made here, and the CApp destructor
    // deletes it in both cases.
    if (Appli::Instance() == nullptr)
        Appli::MetsInstance(new Appli);
    Appli *appli = Appli::Instance();
    // The prisms with a panel of their own show it in the correction zones.
    VoletsPrismes::InstalleFabriquePanneaux(&CreePanneauPrisme);

    // The kit's redirect check of posts to the cloud host must know the
    // address the cloud requests use; with no cloud there is nothing to check.
    UniChaine const adresseNuvaris = DonneUrlServiceNuvaris();
    if (!adresseNuvaris.EstVide())
        ReglagesInternet::MetsAdresseServiceNuage(adresseNuvaris);
    ConnexionInternetQt::Initialise(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel(),
                                    !adresseNuvaris.EstVide());
    ConfigureProxy();

    // Handled before the engine and the preferences are started, so the cleanup runs without them,
    // and the false result ends the normal start.
    if (EtatApplication::Desinstallation()) {
        JournaliseLancementCApp(QStringLiteral("Désinstallation"));
        appli->NettoieDesinstallation();
        return false;
    }
    if (EtatApplication::EnTrainDeQuitter())
        return false;
    // A bad engine result brings up the assistant or the modules window but does not stop the
    // start by itself; the preferences step that follows can.
    TraiteResultatInitialisation(appli->DemarreMoteur(ouvrirCorrecteur));
    if (!DemarrePreferences(*appli))
        return false;
    appli->FinaliseInitialisation();
    // The welcome page needs the settings, which the engine's context makes.
    if (PermisReseauIniCApp(ReseauIniQuorvel::eAfficherAccompagnement))
        if (CtrlPersonnalisation *controleur = CtrlPersonnalisation::Instance())
            controleur->PrepareBienvenue(NomProduitCApp());
    VerifiePresenceServiceVorlink();
    if (EtatApplication::EnTrainDeQuitter())
        return false;
    appli->CompleteDemarrage();
    if (EtatApplication::EnTrainDeQuitter())
        return false;
    appli->LancePersonnalisation();
    // A first-run page left without confirming, or the window closed there.
    if (EtatApplication::EnTrainDeQuitter())
        return false;
    appli->ApresDemarrage();
    return true;
}

void CApp::RafraichisFenetres() {}

// ---- Preferences ----

bool CApp::DemarrePreferences(Appli &appli)
{
    // The settings and the preferences are both built on the engine's context, hence the call
    // after DemarreMoteur.
    ContextePerso *contexte = appli.DonneContextePerso();
    // Again with the preferences object: nothing when main carried everything
    // over; the lines main logged before the black box was open go to it now.
    RoutinesMigrationPreferenceQuorvel::MigrePreferencesRegistre();
    PrefsQt *prefs = nullptr;
    try {
        ReglagesQuorvel::CreeInstance(contexte);
        prefs = PrefsQt::Cree(contexte);
    } catch (std::exception const &e) {
        JournaliseLancementCApp(QStringLiteral("Préférences : exception %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        JournaliseLancementCApp(QStringLiteral("Préférences : exception"));
    }
    // Reached with null after an exception, which has been logged above, or when Cree itself gave
    // nothing. Past this test CreeInstance is known to have returned without throwing.
    if (prefs == nullptr)
        return false;
    ReglagesQuorvel::Instance()->InitialisePolicesParDefaut();
    prefs->RechargeJeuDeReglages();
    prefs->SauvegardeSection(UniChaine());
    prefs->InitialiseInfoMenu();
    prefs->PrepareDicosACharger();
    // The stored proxy replaces the defaults the start configured.
    ConfigureProxy();
    return true;
}

// Releases in the reverse of the creation order: the preferences object, made after the settings,
// goes before them.
void CApp::ArretePreferences()
{
    PrefsQt::LibereInstance();
    CtrlJeuxDeReglages::Detruis();
    ReglagesQuorvel::LibereInstance();
}

bool CApp::AppelEntrantEnCours() { return false; }

void CApp::PlaceSousFenetreApplication(QWidget *) {}

int CApp::OuvrePreferences(Reglage *reglage, int valeur) { return FenPreferences::OuvrePourApplication(reglage, valeur); }

bool CApp::DonneDrapeau() { return false; }

// The follow-up waits for the next turn of the event loop, so the caller can finish registering
// and building the window first. Both QPointers become null if their object is destroyed
// meanwhile. A FenModule that is not a QWidget gives a null widget, which the placement code
// accepts.
void CApp::InscrisFenModule(FenModule *fenetre)
{
    if (fenetre == nullptr)
        return;
    QPointer<CApp> garde(this);
    QPointer<QWidget> widget(dynamic_cast<QWidget *>(fenetre));
    QTimer::singleShot(0, this, [garde, widget] {
        if (garde)
            garde->ApresInscriptionFenModule(widget);
    });
}

// Calls itself again after kAttentePagesDemarrage for as long as the start is running or a
// start-up page is on screen, then does its work once. The window travels as a QPointer, so one
// closed during the wait arrives as null and the getting-started window is placed without it.
void CApp::ApresInscriptionFenModule(QPointer<QWidget> fenetre)
{
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    if (reglages == nullptr)
        return;
    // The corrector opens during the start, before the welcome page, and the
    // pages' modal loops would run this. The pages choose their steps and
    // buttons by whether they are still due: they are marked as seen, and the
    // getting-started window shows beside the window, once the start is over
    // and no start-up page is on screen.
    CtrlPersonnalisation const *pages = CtrlPersonnalisation::Instance();
    if (EtatApplication::DemarrageEnCours() || (pages != nullptr && pages->PageAffichee())) {
        QPointer<CApp> garde(this);
        QTimer::singleShot(kAttentePagesDemarrage, this, [garde, fenetre] {
            if (garde)
                garde->ApresInscriptionFenModule(fenetre);
        });
        return;
    }
    if (reglages->DonneAfficherPriseEnMain()) {
        if (PriseEnMainPermiseCApp())
            MontrePriseEnMain(fenetre.data());
        // Cleared even when the network deployment refused the window, so a permission granted
        // later does not make it appear from here.
        reglages->MetsAfficherPriseEnMain(false);
    }
    ApresInscriptionNouveautesCApp(*reglages);
}

void CApp::MontreFenAPropos()
{
    Appli *appli = Appli::Instance();
    // The window takes the context by reference, so a request that comes before the engine is
    // logged and dropped.
    if (appli == nullptr || appli->DonneContextePerso() == nullptr) {
        JournaliseLancementCApp(QStringLiteral("Fenêtre À propos demandée avant le moteur"));
        return;
    }
    FenAProposDe const *fenetre = MontreFenAProposDe(*appli->DonneContextePerso());
    // The black box says which modules the window showed.
    QString resume = QString(MessagesBalises::TexteBrut(DonneResumeModules(fenetre->DonneListeModules())));
    // Keeps the summary on one line of the journal: two modules listed as "A", line break, "B" are
    // written "A / B".
    resume.replace(u'\n', QStringLiteral(" / "));
    JournaliseLancementCApp(QStringLiteral("Fenêtre À propos : %1").arg(resume));
}

void CApp::MontreFenNouveautes()
{
    FenNouveautes *fenetre = DonneFenNouveautes();
    fenetre->show();
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(fenetre, true);
}

// Shows the getting-started window at its remembered position or, failing that, beside the given
// window. A null or hidden neighbour leaves the placement to PlacementPriseEnMain.
void CApp::MontrePriseEnMain(QWidget *aCote)
{
    if (!CtrlPriseEnMainCApp())
        CtrlPriseEnMainCApp() = std::make_unique<CtrlFenPriseEnMainQuorvel>();
    // Set before AlloueInstance, so the controller is already in place if the window is created by
    // that call.
    FenPriseEnMain::monCtrl = CtrlPriseEnMainCApp().get();
    // Both languages count as active until a context can say otherwise, so an early call still
    // offers both.
    bool francais = true;
    bool anglais = true;
    if (Appli *appli = Appli::Instance(); appli != nullptr && appli->DonneContextePerso() != nullptr) {
        francais = appli->DonneContextePerso()->DonnePrefs().LangueEstActive(eLangue::Francais);
        anglais = appli->DonneContextePerso()->DonnePrefs().LangueEstActive(eLangue::Anglais);
    }
    FenPriseEnMain *fenetre = FenPriseEnMain::AlloueInstance(francais, anglais);
    fenetre->MetsCallbackFermeture([](QPoint position) { PlacementPriseEnMain::Memorise(position); });
    // Shown first: its frame is known only then.
    fenetre->show();
    bool memorisee = false;
    // The default of -1 marks an absent key: any other stored abscissa means that a position was
    // remembered.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        memorisee = prefs->DonneValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), -1).toInt() != -1;
    if (memorisee || aCote == nullptr || !aCote->isVisible()) {
        PlacementPriseEnMain::Place(*fenetre);
    } else {
        // To the left of the window, centred on its height, never past the
        // left edge of its screen.
        QRect const cadre = aCote->frameGeometry();
        QSize const taille = fenetre->frameGeometry().size();
        // With a neighbour at x 500 and a guide 400 wide, x is 500 - 410 = 90. At x 200 it would
        // be -210, and the maximum below brings it back to the left edge of the screen. For y, a
        // neighbour at 100 that is 800 high and a guide 600 high give 100 + 400 - 300 = 200.
        int x = cadre.x() - (taille.width() + 10);
        int const y = cadre.y() + cadre.height() / 2 - taille.height() / 2;
        if (QScreen const *ecran = aCote->screen())
            x = std::max(x, ecran->availableGeometry().left());
        fenetre->move(x, y);
    }
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(fenetre, true);
}

void CApp::LibereSingletons()
{
    PatienceSynchro::LibereSingleton();
    GestionnaireSelectionFocus::LibereInstance();
    PrefsQt::LibereInstance();
    ConfigurationSysteme::LibereInstance();
}

// The first argument is a set of bits: 4 restarts the connector agent and 1 restarts the program.
// A value of 5 does both, the agent first, while 2 matches neither and leaves just the journal
// entry.
void CApp::DemandeRelance(int drapeaux, bool fermetureSilencieuse, bool lancementSilencieux)
{
    JournaliseLancementCApp(QStringLiteral("Demande relance %1/%2/%3")
                                .arg(drapeaux)
                                .arg(int(fermetureSilencieuse))
                                .arg(int(lancementSilencieux)));
    if ((drapeaux & 4) != 0) {
        CommunicationProtegeeAgentVorlinkWin lien;
        if (AgentVorlinkInstalleCApp(lien)) {
            // The agent is asked to quit and then launched again through the same link; without an
            // installed agent this half is skipped.
            lien.QuitterApplication(false);
            lien.LanceApplication(false, true, {});
        }
    }
    if ((drapeaux & 1) != 0)
        ConfigurationSysteme::Instance()->Redemarre(fermetureSilencieuse, lancementSilencieux);
}

// Two results call for an action and the others pass silently. Invalid data starts the assistant,
// with an offer to download it when the call reports it absent; a module in error opens the
// modules window, provided a context exists to fill it.
void CApp::TraiteResultatInitialisation(int resultat)
{
    if (resultat == Appli::kDemarrageDonneesInvalides) {
        bool absent = false;
        RoutinesCueillor::LancerAssistantEnModeAviseur(absent, UniChaine());
        if (absent)
            ProposeTelechargementAssistant();
    } else if (resultat == Appli::kDemarrageModuleEnErreur) {
        if (Appli *appli = Appli::Instance(); appli != nullptr && appli->DonneContextePerso() != nullptr)
            MontreFenModules(*appli->DonneContextePerso());
    }
}

UniChaine CApp::DonneCheminMentionsLegales() { return UniChaine(QString(RoutinesQuorvelQt::DonneCheminMentionsLegales())); }

// The leading :: selects the free function of the same name. Without it the method would call
// itself endlessly.
void CApp::VerifiePresenceServiceVorlink()
{
    ::VerifiePresenceServiceVorlink();
}

void CApp::MetsModeSilencieux(bool silencieux)
{
    // Stored before the signal goes out, so a slot that reads the mode back sees the new value.
    modeSilencieux = silencieux;
    emit SignalChangementModeSilencieux(silencieux);
}

// The network directives are read on the first call and the answer is kept for the life of the
// process; a later change to them has no effect until the next run.
void CApp::DemarreMiseAJourDiscrete()
{
    static bool lu = false;
    static bool permis = false;
    if (!lu) {
        lu = true;
        ReseauIni const *ini = ReseauIni::DonneSingleton();
        ReseauIni::eEtat const menu = ini ? ini->DonnePreference(ReseauIni::eMenuMiseAJour) : ReseauIni::eEtatAucuneDirective;
        ReseauIni::eEtat const deploiement =
            ini ? ini->DonnePreference(ReseauIni::eDeploiementParGesRes) : ReseauIni::eEtatAucuneDirective;
        // With a directive on the menu, that directive decides alone. Without one, the deployment
        // setting must be without a directive too: menu unset and deployment set gives false,
        // whatever the deployment value is.
        permis = ReseauIni::EtatPermis(menu) &&
                 (menu != ReseauIni::eEtatAucuneDirective || deploiement == ReseauIni::eEtatAucuneDirective);
    }
    // The timer exists from the beginning of Demarre, so an earlier call does nothing. A call
    // during the five-second wait starts the wait again.
    if (permis && minuterieMiseAJourDiscrete != nullptr)
        minuterieMiseAJourDiscrete->start();
}

// Returns 1 when the event loop has been told to end. It returns 0 both when a window stayed open
// and when the start is still running, so 0 does not by itself mean a refusal.
int CApp::DemandeFermeture(bool silencieux, bool fermerEditeursInternes)
{
    // Both closing marks are set before any window is asked, so code that runs while the windows
    // close already sees them. A refusal further down resets the two together.
    ConnexionGlobaleCApp().MetsEtatEnFermeture(true);
    JournaliseLancementCApp(QStringLiteral("Demande fermeture %1/%2").arg(int(silencieux)).arg(int(fermerEditeursInternes)));
    EtatApplication::MetsEnTrainDeQuitter(true);

    Appli *appli = Appli::Instance();
    bool accord = true;
    if (appli != nullptr) {
        // Iterates over a copy because closing a window can change the list. Each pointer is
        // looked up in the current list before it is used, since a window may have been destroyed
        // in the meantime.
        std::vector<FenModule *> const copie = appli->DonneFenetresModules();
        for (FenModule *fenetre : copie) {
            // A window may have gone while another was closing.
            auto const &actuelles = appli->DonneFenetresModules();
            if (std::find(actuelles.begin(), actuelles.end(), fenetre) == actuelles.end())
                continue;
            // Correctors are not asked here; they are left to closeAllWindows below, which runs
            // only if the other module windows have all agreed.
            if (fenetre->DonneTypeModule() == QorvDefs::kModuleCorrecteur)
                continue;
            // One refusal does not end the loop: the remaining windows are still asked, and may
            // close even though the program stays.
            if (!fenetre->Ferme(silencieux))
                accord = false;
        }
    }
    if (accord) {
        if (fermerEditeursInternes) {
            CommunicationProtegeeAgentVorlinkWin lien;
            if (AgentVorlinkInstalleCApp(lien))
                lien.FermeEditeursInternes();
        }
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
            QApplication::closeAllWindows();
    }
    appli = Appli::Instance();
    // The windows still registered decide, rather than the answers collected above, so a corrector
    // that resisted closeAllWindows also cancels the closing.
    if (appli != nullptr && !appli->DonneFenetresModules().empty()) {
        JournaliseLancementCApp(QStringLiteral("Fermeture refusee par une fenetre"));
        EtatApplication::MetsEnTrainDeQuitter(false);
        ConnexionGlobaleCApp().MetsEtatEnFermeture(false);
        return 0;
    }
    // During start-up `main` sees the quitting flag and does not enter the loop.
    if (EtatApplication::DemarrageEnCours()) {
        JournaliseLancementCApp(QStringLiteral("Fermeture pendant le demarrage"));
        return 0;
    }
    QuitteBoucle(0);
    return 1;
}

// A code of zero or less closes without an alert. The quitting flag goes up before the alert
// because that dialog is modal and other events are handled while it is open.
void CApp::QuitteSurErreur(int codeErreur, bool immediat, bool silencieux)
{
    EtatApplication::MetsEnTrainDeQuitter(true);
    if (codeErreur > 0) {
        Appli *appli = Appli::Instance();
        DAlerte(appli ? appli->DonneFenetreParente() : nullptr,
                DonneAlerteErreurApplication(codeErreur, DAlerteInfo::kErreur));
    }
    if (immediat) {
        JournaliseLancementCApp(QStringLiteral("Fermeture sale."));
        // Ends the process on the spot, so DemandeFermeture below serves the non-immediate case.
        TermineProcessus(3);
    }
    DemandeFermeture(silencieux, true);
}

void CApp::ProposeTelechargementAssistant()
{
    DAlerteInfo const alerte(DAlerteInfo::kErreur,
                             TraduisTexteQuorvel("Quorvel ne peut lancer l’Assistant de téléchargement"),
                             TraduisTexteQuorvel("Vous pouvez télécharger l’installateur de l’Assistant en cliquant "
                                                 "sur « Obtenir l’assistant »"),
                             UniChaine());
    DDialogue::eBoutons const reponse =
        DAlerte(nullptr, alerte, DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2, DDialogue::kBoutonMaison1,
                DDialogue::kBoutonMaison2, TraduisTexteQuorvel("Obtenir l'assistant"), TraduisTexteQuorvel("Fermer"));
    // Anything but the first button, including a dialog dismissed some other way, opens no page.
    if (reponse != DDialogue::kBoutonMaison1)
        return;
    std::unique_ptr<ServiceALaClientele> service(ServiceALaClientele::CreerObjet(u"quorvel12", UniChaine()));
    QString url = QString(siteweb::DonneBaseSiteQuorvel()) + QStringLiteral("/telecharger/assistants/Cueillor.php");
    // The query string is optional: without the service object the plain address is opened.
    if (service)
        url += QLatin1Char('?') + QString(service->DonneQueryString());
    LanceUnURL(*ContexteLocalisationQuorvel(), Traductions::DonneLocalePourApplicationCourante(), UniChaine(url));
}

bool CApp::AucuneFenetreVisible() const
{
    // Without a QApplication there can be no widgets, so the answer is true. Elsewhere a hidden
    // top-level widget, such as the native one made by the constructor, does not count as a
    // window.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return true;
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        if (fenetre->isVisible())
            return false;
    return true;
}

void CApp::CacheFenetresModules()
{
    // Works on a copy of the list, so a window that registers or leaves during the loop does not
    // disturb the iteration.
    if (Appli *appli = Appli::Instance())
        for (FenModule *fenetre : std::vector<FenModule *>(appli->DonneFenetresModules()))
            fenetre->Cache();
}

void CApp::MontreFenetresModules()
{
    if (Appli *appli = Appli::Instance())
        for (FenModule *fenetre : std::vector<FenModule *>(appli->DonneFenetresModules()))
            fenetre->Montre();
    // Raised last, because showing the other windows can put them in front of the active one.
    if (QWidget *active = fenetreActive.data()) {
        active->raise();
        active->activateWindow();
    }
}

void CApp::MetsFenetreActive(QWidget *fenetre)
{
    // A null argument empties the active window but not this one, which keeps the last real window
    // after the focus has left the application.
    if (fenetre != nullptr)
        derniereFenetreActive = fenetre;
    if (fenetreActive.data() != fenetre)
        fenetreActive = fenetre;
}

// Cancels both pending timers: the program is in use again, and a countdown left from the previous
// closing must not end it.
void CApp::FenetreOuverte()
{
    fenetreOuverte = true;
    minuterieNettoyage.stop();
    minuterieFermetureTerminal.stop();
    CommunicationProtegeeAgentVorlinkWin lien;
    if (AgentVorlinkInstalleCApp(lien))
        lien.InformeAgentQuQuorvelSOuvre();
}

// Pushes back whichever countdown is running, the terminal one first. A call ten seconds into the
// fifteen moves the end to twenty-five seconds after the first start. With none running, the
// cleanup timer starts if no window is open or visible and the machine is not a terminal server.
void CApp::ArmeNettoyage()
{
    if (minuterieFermetureTerminal.isActive()) {
        minuterieFermetureTerminal.start();
        return;
    }
    if (minuterieNettoyage.isActive() ||
        (!fenetreOuverte && AucuneFenetreVisible() && !RoutinesTerminalServer::EstUnTerminalServer()))
        minuterieNettoyage.start();
}

void CApp::ProlongeFermetureDifferee()
{
    // Extends a closing that is already pending but does not begin one.
    if (minuterieFermetureTerminal.isActive())
        minuterieFermetureTerminal.start();
}

void CApp::EcrisPreferencesSiAppli()
{
    if (Appli *appli = Appli::Instance())
        appli->EcritPreferences();
}

void CApp::FermeCorrecteurDocument(UniChaine const &) {}

void CApp::PriseEffectuerMAJDiscret() { RoutinesCueillor::VerifieMajQuorvelDisponibleDiscret(UniChaine()); }

// Decides what follows the closing of the last window: a delayed exit on a terminal server, an
// immediate one without the agent, and otherwise a resident program with the cleanup timer
// running.
void CApp::PriseQuitterQuorvelToutesFenFermees()
{
    if (RoutinesTerminalServer::EstUnTerminalServer()) {
        fenetreOuverte = false;
        // A window opened within the fifteen seconds stops the timer through FenetreOuverte;
        // otherwise VerifieFermetureTerminal makes the decision.
        minuterieFermetureTerminal.start();
        return;
    }
    EcrisPreferencesSiAppli();
    CommunicationProtegeeAgentVorlinkWin lien;
    bool const agentInstalle = AgentVorlinkInstalleCApp(lien);
    // Read before the flag is lowered, so the agent hears of the departure just when a window had
    // been reported open, and a repeated call does not tell it twice.
    if (fenetreOuverte && agentInstalle)
        lien.InformeAgentQuQuorvelSeQuitte();
    fenetreOuverte = false;
    // A closing already under way comes back here as its windows go; leaving now avoids starting a
    // second one.
    if (EtatApplication::EnTrainDeQuitter())
        return;
    // Resident only while the connector agent can bring a window back.
    if (!agentInstalle) {
        DemandeFermeture(false, true);
        return;
    }
    minuterieNettoyage.start();
}

void CApp::FenModuleEnFermeture(FenModule *laFenetre)
{
    if (Appli *appli = Appli::Instance())
        appli->TraiteFermetureFenModule(laFenetre);
}

bool CApp::AnnonceFermetureFenModule(FenModule *fenetre)
{
    FenModuleEnFermeture(fenetre);
    return true;
}

namespace {

// The tools of the connector agent, through a link made for the one request;
// false, and nothing done, without the agent.
template <class Action>
bool AvecAgentVorlinkCApp(Action action)
{
    CommunicationProtegeeAgentVorlinkWin lien;
    if (!AgentVorlinkInstalleCApp(lien))
        return false;
    // The true result says the request was handed over, not that it succeeded. Callers use the
    // local fallback for false alone, so an action that fails on the agent's side is not repeated
    // locally.
    action(lien);
    return true;
}

} // namespace

void CApp::PriseOuvrirElementRecent(QString chemin)
{
    // isDir is false for a path that no longer exists, so a vanished recent folder takes the file
    // branch.
    if (QFileInfo(chemin).isDir())
        PriseOuvrirDossier(chemin);
    else
        PriseOuvrirFichierDansEditeurInterne(chemin);
}

void CApp::PriseOuvrirFichierDansEditeurInterne(QString fichier)
{
    // Without the connector the program's own agent stands in for its editor.
    if (!AvecAgentVorlinkCApp([&fichier](CommunicationProtegeeAgentVorlinkWin &lien) {
            lien.LanceEditeurInterneFichier(UniChemin(UniChaine(fichier)));
        }))
        LancementsLocaux::CorrigeFichier(fichier);
}

void CApp::PriseNouveauDocumentInterne()
{
    if (!AvecAgentVorlinkCApp(
            [](CommunicationProtegeeAgentVorlinkWin &lien) { lien.LanceEditeurInterne(UniChaine()); }))
        LancementsLocaux::CorrigeTexte(QString());
}

// A folder correction: the folder's agent is made and linked (an empty path
// lets the user choose the folder), its documents are listed and the folder
// joins the recent items. The agent, kept by the application, goes to a
// folder corrector window of its own.
void CApp::PriseOuvrirDossier(QString chemin)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    // A folder already under correction is shown again rather than read anew.
    if (GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(chemin))
        return;
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(TexteurMultiDocument::kIdDocument);
    infos.texteSource = UniChaine(chemin);
    std::unique_ptr<InterfaceQuorvelAgentTexteur> texteur = Appli::CreeAgentReserve(infos);
    if (texteur == nullptr)
        return;
    // Takes over the interface, and the unique_ptr keeps the agent until the link is made: the
    // early return below therefore destroys both without further cleanup.
    auto agent = std::make_unique<AgentTexteur>(std::move(texteur));
    agent->MetsMultiDocument(true);
    agent->DonneAgent()->MetsInfos(infos);
    if (!agent->EtablisLien(UniChaine(), UniChaine(), 0)) {
        JournaliseLancementCApp(QStringLiteral("Correction de dossier : aucun document dans « %1 »").arg(chemin));
        return;
    }
    // Ownership leaves the unique_ptr for Appli here. The raw pointer stays usable in the callback
    // because Appli holds the agent until LibereAgent is called.
    AgentTexteur *garde = agent.release();
    appli->GardeAgent(garde);
    GestionnaireDeCorrecteurs::Instance()->LanceCorrectionMultiDocument(garde, [garde](CtrlCorrecteur *ctrl) {
        // A folder correction that did not open leaves its agent behind.
        if (ctrl == nullptr)
            if (Appli *appli = Appli::Instance())
                appli->LibereAgent(garde);
    });
}

void CApp::PriseNouvelleCorrectionPressePapiers()
{
    if (!AvecAgentVorlinkCApp([](CommunicationProtegeeAgentVorlinkWin &lien) { lien.LanceCorrectionPressePapier(); }))
        LancementsLocaux::CorrigePressePapiers();
}

void CApp::PriseNouveauDocumentInterne(UniChaine texte)
{
    if (!AvecAgentVorlinkCApp(
            [&texte](CommunicationProtegeeAgentVorlinkWin &lien) { lien.LanceEditeurInterne(texte); }))
        LancementsLocaux::CorrigeTexte(QString(texte));
}

// The agent distinguishes a correction from a new document, but the local fallback is the same
// CorrigeTexte for both.
void CApp::PriseNouvelleCorrection(UniChaine texte)
{
    if (!AvecAgentVorlinkCApp([&texte](CommunicationProtegeeAgentVorlinkWin &lien) { lien.LanceCorrection(texte); }))
        LancementsLocaux::CorrigeTexte(QString(texte));
}

void CApp::PriseNouvelleCorrectionFichier(QString fichier)
{
    if (!AvecAgentVorlinkCApp([&fichier](CommunicationProtegeeAgentVorlinkWin &lien) {
            lien.LanceCorrectionFichier(UniChemin(UniChaine(fichier)));
        }))
        LancementsLocaux::CorrigeFichier(fichier);
}

void CApp::PriseMontreDictionnairePersonnel(QString nom)
{
    if (Appli *appli = Appli::Instance())
        appli->OuvreDictionnairesPersonnels(UniChaine(nom));
}

void CApp::PriseMenuSoutienTechnique()
{
    std::unique_ptr<ServiceALaClientele> service(ServiceALaClientele::CreerObjet(u"quorvel12", UniChaine()));
    if (service)
        LanceUnURL(*ContexteLocalisationQuorvel(), Traductions::DonneLocalePourApplicationCourante(),
                   service->DonneURLFormulaireEnLigne());
}

void CApp::PriseMenuVerifierMaJ()
{
    bool absent = false;
    RoutinesCueillor::LancerAssistantEnModeAviseur(absent, UniChaine());
    if (absent)
        ProposeTelechargementAssistant();
}

void CApp::PriseMenuLancerCueillor()
{
    bool absent = false;
    RoutinesCueillor::LancerCueillor(absent, UniChaine());
    if (absent)
        ProposeTelechargementAssistant();
}

void CApp::PriseNettoieFermetureToutesFenetre()
{
    if (fenetreOuverte)
        return;
}

// Fifteen seconds may have changed the situation, so every condition is tested again before
// closing. The second argument is false, so the agent is not told to close the internal editors,
// unlike the exit taken when no agent is installed.
void CApp::VerifieFermetureTerminal()
{
    if (!RoutinesTerminalServer::EstUnTerminalServer())
        return;
    Appli *appli = Appli::Instance();
    if ((appli == nullptr || appli->DonneFenetresModules().empty()) && AucuneFenetreVisible() && !fenetreOuverte)
        DemandeFermeture(false, false);
}

// QCoreApplication::exit has no effect while no event loop is running, which is why
// DemandeFermeture returns before this call during the start.
void CApp::QuitteBoucle(int code) { QCoreApplication::exit(code); }

void CApp::TermineProcessus(int code)
{
    // _exit runs neither static destructors nor exit handlers and does not flush stdio, so pending
    // output is written first.
    std::fflush(nullptr);
    ::_exit(code);
}

void MetsEtatLancement(int etat) { ConnexionGlobaleCApp().MetsEtatLancement(etat); }

void MemoriseEtatDPI(QString const &etat)
{
    // Remembering the DPI state is a convenience: a settings store that cannot be opened or
    // written is ignored, and the caller is not told.
    try {
        PrefsGeneralesQt prefs(UniChaine(QString(EnvironnementConnexion::DonneCleProduit(true)) + QStringLiteral("/Installation")), eModeDirect,
                               eAccesLectureEcriture);
        prefs.MetsChaine(UniChaine(u"EtatDPI"), UniChaine(etat));
    } catch (...) {
    }
}

// Maps the stored type to a proxy: 0 is automatic, 2 follows the system, 3 is HTTP and 4 is
// SOCKS5. Any other number, 1 included, means no proxy. The address and port matter for 3 and 4
// alone.
QNetworkProxy ProxyDesReglages(int type, QString const &adresse, int port)
{
    switch (type) {
        case 0: return ConnexionInternetQt::ConfigProxyAutomatique();
        case 2: return ConnexionInternetQt::DonneProxySelonAPISysteme();
        default: break;
    }
    QNetworkProxy::ProxyType genre = QNetworkProxy::NoProxy;
    if (type == 3)
        genre = QNetworkProxy::HttpProxy;
    else if (type == 4)
        genre = QNetworkProxy::Socks5Proxy;
    if (genre == QNetworkProxy::NoProxy)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    DFrameProxy::IdentifiantsProxy const identifiants = DFrameProxy::DonneIdentifiantsProxy();
    // An out-of-range port becomes 0 instead of wrapping into another valid one: 70000 converted
    // directly to 16 bits would give 4464.
    quint16 const portUtilise = port < 0 || port > 65535 ? 0 : static_cast<quint16>(port);
    return QNetworkProxy(genre, adresse, portUtilise, QString(identifiants.utilisateur), QString(identifiants.motDePasse));
}

void ConfigureProxy()
{
    // Set before ProxyDesReglages runs, because that function asks DFrameProxy for the user name
    // and password.
    DFrameProxy::MetsIdProxy(UniChaine(u"Quorvel/Proxy"));
    int type = 0;
    QString adresse;
    int port = 0;
    // Before the catalogue exists the proxy is the automatic one.
    if (ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance()) {
        type = reglages->DonneTypeProxy();
        adresse = QString(reglages->DonneAdresseProxy());
        port = reglages->DonnePortProxy();
    }
    ConnexionInternetQt::MetsProxy(ProxyDesReglages(type, adresse, port));
}

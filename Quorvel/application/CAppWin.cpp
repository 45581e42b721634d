/*
 * Runs the desktop program's life around CApp's own start and end. Construction creates the agent
 * link and opens the trace; Demarre then applies the overrides, makes its checks, publishes the
 * private window, creates the automation object, and only then runs CApp::Demarre. The destructor
 * withdraws the automation object and the published state before it takes leave of the agent. A
 * process that only forwards its command line uses TransmetsLigneDeCommande instead, and the flag
 * raised there keeps the destructor from announcing a departure. Incoming connector requests pass
 * through as UTF-8 text to the request dispatcher.
 */
#include "Quorvel/application/CAppWin.h"

#include <list>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include "Quorvel/application/Application.h"
#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/application/TransmissionLigneCommande.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/IdentificationFichiers.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/Ressources.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/RoutinesTerminalServer.h"
#include "libcorekit/platform/TransformateurXSL.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libcorekit/settings/InstallationSilencieuse.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/AvertissementCompatibilite.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

void JournaliseLancementCAppWin(char const *texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte);
}

// The product's per-user key of version 12.0 without its hive.
UniChaine CleProduitSansRucheCAppWin()
{
    // Everything up to and including the first slash is cut: "a/b/c" has its slash at 1, and
    // mid(2) gives "b/c". A key without a slash is returned whole.
    QString cle = QString(EnvironnementConnexion::DonneCleProduit(true));
    qsizetype const barre = cle.indexOf(QLatin1Char('/'));
    return UniChaine(barre < 0 ? cle : cle.mid(barre + 1));
}

// A failing probe counts as not installed. The destructor relies on this, since an exception
// leaving a destructor would end the process.
bool AgentVorlinkInstalleCAppWin(CommunicationProtegeeAgentVorlinkWin const &lien)
{
    try {
        return lien.EstInstallay();
    } catch (...) {
        return false;
    }
}

} // namespace

CAppWin *CAppWin::Instance() { return dynamic_cast<CAppWin *>(ICApp::Instance()); }

UniChaine CAppWin::DonneCleInstallationSilencieuse() { return CleProduitSansRucheCAppWin(); }

CAppWin::CAppWin() : lienAgent(std::make_unique<CommunicationProtegeeAgentVorlinkWin>())
{
    // The trace goes beside the permanent black box, in the product's per-user
    // folder: support then finds both journals in one place, and nothing is
    // written among the user's own files on the desktop.
    InitBoiteNoireViaRegistres(UniChemin(UniChaine(QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()) +
                                                   QStringLiteral("/JournalQuorvel.txt"))),
                               UniChaine(QString(CleProduitSansRucheCAppWin()) + QStringLiteral("/Installation")),
                               UniChaine(u"activerTrace"), false);
}

CAppWin::~CAppWin()
{
    JournaliseLancementCAppWin("Fermeture Quorvel");
    // The pointer is still null when the start was refused before the object was made; deleting
    // null does nothing. It is cleared afterwards so that AppelEntrantEnCours answers false from
    // here on.
    delete application;
    application = nullptr;
    // The private window's endpoint goes with the Qt application object (the
    // toolkit withdraws its singleton windows then); from now on no request is
    // carried out.
    fenetrePrivee = 0;
    EtatApplication::MetsFenetrePriveePubliee(false);
    RoutinesGenerales::TermTransformateurXSL();
    // The agent hears of the departure only from a process that lived as the application: one that
    // forwarded its command line leaves another instance running, and an abandoned start has
    // nothing to announce. This has to come before the link is released just below.
    if (!ligneCommandeTransmise && !EstDemarrageAbandonne() && AgentVorlinkInstalleCAppWin(*lienAgent))
        lienAgent->InformeAgentQuQuorvelSeQuitte();
    lienAgent.reset();
}

// Both stores are opened for reading only. File identification's switch and extensions come from
// the machine key; the minimal window, sandbox and journal level come from the user's key.
void CAppWin::LisContournementsInstallation()
{
    PrefsGeneralesQt utilisateur(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture);
    PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLecture);

    // The stored value means "disabled", hence the negation: a stored true calls
    // MetsActivee(false).
    IdentificationFichiers::MetsActivee(
        !ContournementsInstallation::LisBooleen(machine.Donne(UniChaine(u"ContournementDesactiveIdFichier")), false));
    IdentificationFichiers::MetsFenetresMinimales(
        ContournementsInstallation::LisBooleen(utilisateur.Donne(UniChaine(u"ContournementFenetreMinimale")), false));
    std::vector<UniChaine> extensions;
    // The extensions are replaced only when the stored value could be read as a list; otherwise
    // those in force stay.
    if (ContournementsInstallation::LisExtensions(machine.Donne(UniChaine(u"ContournementExtensionsIdFichier")),
                                                  extensions))
        IdentificationFichiers::MetsExtensions(std::move(extensions));
    // An installation where the web engine cannot start sandboxed turns its
    // sandbox off (read only when the value is there).
    if (QVariant const sandbox = utilisateur.Donne(UniChaine(u"Installation/SandboxChr")); sandbox.isValid() &&
        ContournementsInstallation::LisBooleen(sandbox, false))
        DAfficheurHtmlQWebKitGenerique::DesactiveSandbox();
    // Only the three levels there are; a negative or larger value changes nothing.
    int const niveau = ContournementsInstallation::NiveauJournal(utilisateur.Donne(UniChaine(u"Installation/Journalisation")));
    if (niveau >= 0)
        Journalisation::MetsNiveau(static_cast<eNiveauJournal>(niveau));
}

// The order matters. The refusals come before the private window is published, so a start refused
// by these checks never shows itself to other processes. When CApp::Demarre fails, the window and
// the automation object already exist, and the destructor takes them back.
bool CAppWin::Demarre()
{
    // A performance test silences this application alone, if the silence object exists; other
    // starts act on the current account's setting instead.
    if (EstModeTestPerformance()) {
        if (ExecutionSilencieuse *silence = ExecutionSilencieuse::Instance())
            silence->MetsSilencieuxApplicationCourante(true);
    } else {
        InstallationSilencieuse::EnleveSilencieuxPourCompteCourant();
    }
    LisContournementsInstallation();
    UniChaine const dossierProgramme = DonneDossierProgrammeQuorvel();
    MemoriseDossierPrive(dossierProgramme);

    // Only a setting that is present and true skips the compatibility notice. A missing one makes
    // LisBool return false, and the notice call is made.
    bool permettreCompat = false;
    if (!Contournement::LisBool(UniChaine(u"Choix"), UniChaine(u"PermettreCompat"), permettreCompat) ||
        !permettreCompat)
        RoutinesGeneralesQt::InformerUtilisationAppCompatFlags(std::list<UniChaine>{dossierProgramme}, UniChaine(u"AppCompatFlags"));

    if (RoutinesTerminalServer::EstEnInstallMode()) {
        DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur,
                                     TraduisTexteQuorvel("L’exécution d’Quorvel en mode « installation » sur Terminal "
                                                         "Server est impossible."),
                                     TraduisTexteQuorvel("Passez en mode « exécution » et redémarrez Quorvel"),
                                     UniChaine()));
        return false;
    }

    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(
        UniChemin(UniChaine(QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()) +
                            QStringLiteral("/BoiteNoirePermanenteQ12.log"))));
    JournaliseLancementCAppWin("Ouverture Quorvel");
    // Where the program takes its pages, documents and display files from:
    // support reads it first when one of them is missing.
    {
        QString const installation = QString(RoutinesConnexionQuorvel::DonneDossierQuorvel(false));
        QString const ligne = installation.isEmpty() ? QStringLiteral("Dossier du programme : aucun")
                                                     : QStringLiteral("Dossier du programme : ") + installation;
        // The temporary byte array lives until the end of this statement, so its pointer is valid
        // for the call but must not be kept.
        JournaliseLancementCAppWin(ligne.toUtf8().constData());
    }

    // The user's installation is examined only when the copy check is on, and a performance test
    // never launches the repair. Once the repair is launched this start ends with false whatever
    // its outcome, so the program has to be started again afterwards.
    if (EtatApplication::VerificationCopieInstallation() && InstallationUtilisateurAReparer() &&
        !EstModeTestPerformance()) {
        JournaliseLancementCAppWin("Réparation installation");
        int code = -1;
        int const resultat =
            // As the user: the configuration program elevates its machine step
            // itself, and its per-user step must run in this user's hive.
            LanceConfigurateurSysteme(QStringList{QStringLiteral("/InstallationQuorvel")}, false, 0, &code, true, false);
        // Only a cancelled or impossible elevation is explained to the user; with other results
        // the program ends without an alert here.
        if (resultat == kConfigurateurAnnule || resultat == kConfigurateurElevationImpossible)
            DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur,
                                         TraduisTexteQuorvel("Pour compléter l’installation d’Quorvel, veuillez lancer "
                                                             "Quorvel à partir d’un compte utilisateur possédant les "
                                                             "droits d’administration."),
                                         TraduisTexteQuorvel("Quorvel va maintenant fermer."), UniChaine()));
        return false;
    }

    // Started by the desktop link as a server: no window waits for the user.
    for (QString const &argument : EtatApplication::DonneLigneCommande().mid(1))
        if (argument.compare(QLatin1String("-activex"), Qt::CaseInsensitive) == 0 ||
            argument.compare(QLatin1String("-embedding"), Qt::CaseInsensitive) == 0)
            MetsModeSilencieux(true);

    // An identifier of 0 is recorded as not published, and the start goes on without the window.
    fenetrePrivee = RoutinesFenetre::SingletonApplicationCreeFenetre(UniChaine(u"Prive_QuorvelQ"), UniChaine(u"Quorvel"));
    EtatApplication::MetsFenetrePriveePubliee(fenetrePrivee != 0);
    // Created before CApp::Demarre, so that calls being served can already be counted while the
    // rest of the start runs.
    application = new Application();

    RoutinesRepertoire::CreeRepertoire(UniChemin(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()));
    if (!CApp::Demarre())
        return false;
    DemarreMiseAJourDiscrete();
    // The agent is launched only if installed and told of the opening only if the launch
    // succeeded. A failure here does not fail the start.
    if (AgentVorlinkInstalleCAppWin(*lienAgent) && lienAgent->LanceApplication(false, false, {}))
        lienAgent->InformeAgentQuQuorvelSOuvre();
    // A silent start may never show a window, so the close timer is armed at once. Showing a
    // module window stops it, and each connector request restarts it, so an idle server ends by
    // itself.
    if (EstModeSilencieux())
        DonneMinuterieFermetureTerminal().start();
    RoutinesGeneralesWin::FaireNettoyageFichiersPlantageAsynchrone(
        RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel());
    return true;
}

void CAppWin::RafraichisFenetres() { CApp::RafraichisFenetres(); }

bool CAppWin::AppelEntrantEnCours()
{
    // The object is null before Demarre creates it and again during destruction. A count serves
    // better than a flag for overlapping calls: with two in progress, the end of one leaves 1 and
    // the answer stays true.
    return application != nullptr && application->DonneNombreAppelsEntrants() > 0;
}

void CAppWin::PlaceSousFenetreApplication(QWidget *fenetre)
{
    if (fenetre == nullptr || !fenetre->isVisible())
        return;
    QWidget *active = DonneFenetreActive();
    // With no active window, or when the window is itself the active one, there is nothing to stay
    // below, so it simply goes to the top.
    if (active == nullptr || active == fenetre) {
        fenetre->raise();
        return;
    }
    // Below the active window: raise the window, then the active one above it.
    fenetre->raise();
    active->raise();
}

UniChaine CAppWin::TraiteRequeteConnecteur(UniChaine const &requete)
{
    GestionnaireConnectionTexteursQuorvel *gestionnaire = GestionnaireConnectionTexteursQuorvel::DonneInstance();
    QByteArray const texte = QString(requete).toUtf8();
    // The size is passed explicitly so that a null character inside the text does not cut it
    // short. Errors raised while answering are not caught here and reach the caller.
    return gestionnaire->RepondsARequeteTexte(std::string(texte.constData(), static_cast<std::size_t>(texte.size())));
}

void CAppWin::TransmetsLigneDeCommande()
{
    TransmissionLigneCommande::Actions actions;
    // The flag is raised by the transmission through this callback, not by this method, so the
    // destructor's silence towards the agent depends on it being called.
    actions.marqueLigneTransmise = [this] { ligneCommandeTransmise = true; };
    // The launch result is ignored: a missing or failing agent does not stop the forwarding.
    // Unlike Demarre, this path does not announce an opening.
    actions.lanceAgentConnecteur = [this] {
        if (AgentVorlinkInstalleCAppWin(*lienAgent))
            lienAgent->LanceApplication(false, false, {});
    };
    TransmissionLigneCommande::TransmetsLigneDeCommande(EtatApplication::DonneLigneCommande(), actions);
}

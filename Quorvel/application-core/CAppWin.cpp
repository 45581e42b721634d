/*
 * Brings the program up and takes it down around the base class CApp. The constructor sets up the
 * log and the agent link; Demarre then applies the stored overrides, stops early if the start must
 * be refused or the installation repaired, publishes the private window and only then hands over
 * to CApp::Demarre. The destructor takes these down again. Two members carry state across:
 * fenetrePrivee tells whether there is a window to destroy, and ligneCommandeTransmise keeps the
 * quit notice from being sent to the agent.
 */
#include "Quorvel/application-core/CAppWin.h"

#include <list>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#if __has_include("Quorvel/application-core/Application.h")
#include "Quorvel/application-core/Application.h"
#endif
#include "Quorvel/application-core/ConfigurateurSysteme.h"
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
    QString cle = QString(EnvironnementConnexion::DonneCleProduit(true));
    qsizetype const barre = cle.indexOf(QLatin1Char('/'));
    // Drops everything up to and including the first slash: HIVE/Software/Product becomes
    // Software/Product. Without a slash indexOf gives -1 and the key is returned whole.
    return UniChaine(barre < 0 ? cle : cle.mid(barre + 1));
}

// Turns an exception from the link into "not installed". The destructor relies on this, since an
// exception leaving it would end the process.
bool AgentVorlinkInstalleCAppWin(CommunicationProtegeeAgentVorlinkWin const &lien)
{
    try {
        return lien.EstInstallay();
    } catch (...) {
        return false;
    }
}

} // namespace

// Null when there is no application object or when it is not a CAppWin, so callers must test the
// result.
CAppWin *CAppWin::Instance() { return dynamic_cast<CAppWin *>(ICApp::Instance()); }

CAppWin::CAppWin() : lienAgent(std::make_unique<CommunicationProtegeeAgentVorlinkWin>())
{
    InitBoiteNoireViaRegistresSurBureau(UniChaine(u"JournalQuorvel.txt"),
                                        UniChaine(QString(CleProduitSansRucheCAppWin()) + QStringLiteral("/Installation")),
                                        UniChaine(u"activerTrace"), false);
}

CAppWin::~CAppWin()
{
    JournaliseLancementCAppWin("Fermeture Quorvel");
#if __has_include("Quorvel/application-core/Application.h")
    // Deleting needs the complete type, so this line is compiled only when the header can be
    // included.
    delete application;
#endif
    application = nullptr;
    // Zero means the start stopped before the window was created, or that its creation gave
    // nothing. The window is found again by name, so this text must stay the same as the one used
    // in Demarre.
    if (fenetrePrivee != 0) {
        RoutinesFenetre::SingletonApplicationDetruitFenetre(UniChaine(u"Prive_QuorvelQ"));
        fenetrePrivee = 0;
        EtatApplication::MetsFenetrePriveePubliee(false);
    }
    RoutinesGenerales::TermTransformateurXSL();
    // The agent hears of the quitting only if the command line was not handed over, the start was
    // not abandoned and the agent is installed. The notice goes through lienAgent, so the reset
    // has to come after it.
    if (!ligneCommandeTransmise && !EstDemarrageAbandonne() && AgentVorlinkInstalleCAppWin(*lienAgent))
        lienAgent->InformeAgentQuQuorvelSeQuitte();
    lienAgent.reset();
}

void CAppWin::LisContournementsInstallation()
{
    PrefsGeneralesQt utilisateur(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture);
    PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLecture);

    bool valeur = false;
    // The stored value disables while the setter enables, hence the negation: true in the machine
    // key turns file identification off. A value that cannot be read leaves the current setting as
    // it is.
    if (machine.DonneBooleen(UniChaine(u"ContournementDesactiveIdFichier"), valeur))
        IdentificationFichiers::MetsActivee(!valeur);
    valeur = false;
    // Unlike the value above, an absent one counts as false and the setter runs in either case.
    // The && also makes sure valeur is looked at only after DonneBooleen has had its chance to
    // fill it.
    IdentificationFichiers::MetsFenetresMinimales(
        utilisateur.DonneBooleen(UniChaine(u"ContournementFenetreMinimale"), valeur) && valeur);
    UniChaine extensions;
    if (machine.DonneChaine(UniChaine(u"ContournementExtensionsIdFichier"), extensions))
        IdentificationFichiers::MetsExtensions(IdentificationFichiers::DecoupeExtensions(extensions));
    int niveau = 0;
    // Only the three levels there are; a negative or larger value changes nothing.
    if (utilisateur.DonneEntier(UniChaine(u"Installation/Journalisation"), niveau) && niveau >= 0 && niveau <= 2)
        Journalisation::MetsNiveau(static_cast<eNiveauJournal>(niveau));
}

bool CAppWin::Demarre()
{
    if (EstModeTestPerformance()) {
        // The instance may be null, in which case a performance test run goes on without being
        // silenced here.
        if (ExecutionSilencieuse *silence = ExecutionSilencieuse::Instance())
            silence->MetsSilencieuxApplicationCourante(true);
    } else {
        InstallationSilencieuse::EnleveSilencieuxPourCompteCourant();
    }
    LisContournementsInstallation();
    UniChaine const dossierProgramme = RoutinesConnexionQuorvel::DonneDossierQuorvel(false);
    // Comes before the repair check further down, which reads this same value back from the
    // machine key.
    MemoriseDossierPrive(dossierProgramme);

    bool permettreCompat = false;
    // The notice is held back only when the override is both present and true; an absent or false
    // one lets it through.
    if (!Contournement::LisBool(UniChaine(u"Choix"), UniChaine(u"PermettreCompat"), permettreCompat) ||
        !permettreCompat)
        RoutinesGeneralesQt::InformerUtilisationAppCompatFlags(std::list<UniChaine>{dossierProgramme}, UniChaine(u"AppCompatFlags"));

    // Returns before the private window is created and before CApp::Demarre, so the destructor
    // finds no window to destroy.
    if (RoutinesTerminalServer::EstEnInstallMode()) {
        DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur,
                                     TraduisTexteQuorvel("L’exécution d’Quorvel en mode « installation » sur Terminal "
                                                         "Server est impossible."),
                                     TraduisTexteQuorvel("Passez en mode « exécution » et redémarrez Quorvel"),
                                     UniChaine()));
        return false;
    }

    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(
        UniChemin(UniChaine(QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()) +
                            QStringLiteral("/BoiteNoirePermanenteQ12.log"))));
    JournaliseLancementCAppWin("Ouverture Quorvel");

    // The tests run from left to right, so the registry is not consulted for a repair when the
    // copy verification is off. Once this block is entered the start ends with false whatever the
    // configurator returns; the program has to be launched again afterwards.
    if (EtatApplication::VerificationCopieInstallation() && InstallationUtilisateurAReparer() &&
        !EstModeTestPerformance()) {
        JournaliseLancementCAppWin("Réparation installation");
        int code = -1;
        // The wait is 0, so the launcher returns without an exit code and code stays at -1; only
        // the launch result is used.
        int const resultat =
            LanceConfigurateurSysteme(QStringList{QStringLiteral("/InstallationQuorvel")}, true, 0, &code, true, false);
        // The launcher is not silent here and shows its own alert for a missing program or a
        // failed launch, so only the cancelled and no-elevation results need a message.
        if (resultat == kConfigurateurAnnule || resultat == kConfigurateurElevationImpossible)
            DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur,
                                         TraduisTexteQuorvel("Pour compléter l’installation d’Quorvel, veuillez lancer "
                                                             "Quorvel à partir d’un compte utilisateur possédant les "
                                                             "droits d’administration."),
                                         TraduisTexteQuorvel("Quorvel va maintenant fermer."), UniChaine()));
        return false;
    }

    // Created ahead of CApp::Demarre: if that one fails, the window already exists and
    // fenetrePrivee lets the destructor remove it.
    fenetrePrivee = RoutinesFenetre::SingletonApplicationCreeFenetre(UniChaine(u"Prive_QuorvelQ"), UniChaine(u"Quorvel"));
    EtatApplication::MetsFenetrePriveePubliee(fenetrePrivee != 0);

    RoutinesRepertoire::CreeRepertoire(UniChemin(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()));
    if (!CApp::Demarre())
        return false;
    DemarreMiseAJourDiscrete();
    // Runs only after the base start has succeeded. The order of the tests keeps an absent agent
    // from being launched, and one that fails to launch is not notified.
    if (AgentVorlinkInstalleCAppWin(*lienAgent) && lienAgent->LanceApplication(false, false, {}))
        lienAgent->InformeAgentQuQuorvelSOuvre();
    if (EstModeSilencieux())
        DonneMinuterieFermetureTerminal().start();
    RoutinesGeneralesWin::FaireNettoyageFichiersPlantageAsynchrone(
        RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel());
    return true;
}

void CAppWin::RafraichisFenetres() { CApp::RafraichisFenetres(); }

bool CAppWin::AppelEntrantEnCours() { return false; }

void CAppWin::PlaceSousFenetreApplication(QWidget *fenetre)
{
    if (fenetre == nullptr || !fenetre->isVisible())
        return;
    QWidget *active = DonneFenetreActive();
    // With no active window, or when the window is itself the active one, there is nothing to
    // place it under, so it simply comes to the front.
    if (active == nullptr || active == fenetre) {
        fenetre->raise();
        return;
    }
    // Below the active window: raise the window, then the active one above it.
    fenetre->raise();
    active->raise();
}

UniChaine CAppWin::TraiteRequeteConnecteur(UniChaine const &)
{
    return UniChaine();
}

// Read by the destructor, which then leaves without telling the agent that the program quits.
void CAppWin::TransmetsLigneDeCommande() { ligneCommandeTransmise = true; }

#include "QuorvelConfig/configuration/QuorvelConfigApp.h"

#include <unistd.h>

#include <cstdio>

#include <QTimer>

#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/DException.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/UtilisateurServi.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/DAlerte.h"
#include "QuorvelConfig/configuration/ReglagesImposes.h"

namespace {

constexpr char kPrefixeMessagesConfig[] = "Quorvel_ConfigurateurSysteme";

QString NomMessageConfig(char const *fin) { return QLatin1String(kPrefixeMessagesConfig) + QLatin1String(fin); }

// One line in the black box and on standard error: an elevated run has no
// display, and its caller reads what went wrong there.
void JournaliseConfig(QString const &texte, bool erreur = false)
{
    QByteArray const octets = texte.toUtf8();
    Journalisation::AjouteEntree(DJournalisation(u"QuorvelConfig"), erreur ? NiveauErreur : NiveauInfo,
                                 octets.constData());
    if (erreur)
        std::fprintf(stderr, "QuorvelConfig: %s\n", octets.constData());
}

void DiffuseConfig(char const *fin)
{
    int const recus = canal::DiffuseMessageFenetre(NomMessageConfig(fin), 0, 0);
    JournaliseConfig(QStringLiteral("%1 diffusé (%2 destinataires)").arg(NomMessageConfig(fin)).arg(recus));
}

bool EgalSansCasse(QString const &a, char const *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The verbs that exist but that this build does not carry out yet.
constexpr char const *kVerbesNonDisponibles[] = {
    "/DesinstallationQuorvel",
    "/InstallationQuorvel",
    "/InstallationQuorvelParMsi_LocalMachine",
    "/InstallationQuorvelParCopie_LocalMachine",
    "/MiseAJourQuorvel",
    "/NettoyerServeurCOMHKCU",
    "/InstallationQuorvelParMsi_CurrentUser",
    "/DesinstallationQuorvel_CurrentUser",
    "/DesinstallationQuorvel_LocalMachine",
    "/NettoyageUtilisateurCourant",
    "/Nettoyage",
};

} // namespace

QuorvelConfigApp::QuorvelConfigApp(int &argc, char **argv) : QApplication(argc, argv)
{
    DAlerteDeleguay::MetsDAlerteDeleguay(this);
    QTimer::singleShot(1, this, [this] { TraiteLigneDeCommande(); });
}

QuorvelConfigApp::~QuorvelConfigApp()
{
    DAlerteDeleguay::MetsDAlerteDeleguay(nullptr);
    fenetre.reset();
    delete minuterie;
}

int QuorvelConfigApp::TraiteDAlerte(DAlerteInfo const &alerte)
{
    return static_cast<int>(DAlerte(nullptr, alerte));
}

int QuorvelConfigApp::TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &)
{
    return static_cast<int>(DAlerte(nullptr, alerte));
}

QuorvelConfigApp::LigneCommande QuorvelConfigApp::LisLigneCommande(QStringList const &arguments)
{
    LigneCommande ligne;
    QString texte = arguments.join(QLatin1Char(' '));
    auto coupe = [](QString const &t, QString &mot, QString &reste) {
        qsizetype const espace = t.indexOf(QLatin1Char(' '));
        mot = espace < 0 ? t : t.left(espace);
        reste = espace < 0 ? QString() : t.mid(espace + 1);
    };
    QString mot;
    QString reste;
    coupe(texte, mot, reste);
    if (EgalSansCasse(mot, "/s")) {
        ligne.silencieux = true;
        texte = reste;
        coupe(texte, mot, reste);
    }
    ligne.verbe = mot;
    ligne.reste = reste;
    return ligne;
}

bool QuorvelConfigApp::EstEleve()
{
    if (::geteuid() == 0)
        return true;
    return qEnvironmentVariable("QUORVEL_ELEVATION_ESSAI") == QLatin1String("1") &&
           !qEnvironmentVariable("QUORVEL_REGISTRY_MACHINE_DIR").isEmpty();
}

void QuorvelConfigApp::Termine(int code)
{
    if (fini)
        return;
    fini = true;
    if (minuterie != nullptr)
        minuterie->stop();
    QCoreApplication::exit(code);
}

void QuorvelConfigApp::TraiteLigneDeCommande()
{
    // Other programs know that the configuration program runs by this window.
    fenetre = std::make_unique<canal::PointFenetreCanal>(QStringLiteral("QuorvelConfigQ"),
                                                         QStringLiteral("QuorvelConfig"));
    fenetre->MetsRecepteur([this](canal::MessageFenetreCanal const &m) { return PriseMessage(m); });
    QString erreur;
    if (!fenetre->Publie(&erreur))
        JournaliseConfig(QStringLiteral("Fenêtre QuorvelConfigQ non publiée : %1").arg(erreur), true);

    LigneCommande const ligne = LisLigneCommande(QCoreApplication::arguments().mid(1));
    if (ligne.silencieux)
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
    QString const &verbe = ligne.verbe;
    if (verbe.isEmpty()) {
        Termine(kCodeVerbeInconnu);
        return;
    }
    if (EgalSansCasse(verbe, "/ControleParental")) {
        if (!EstEleve()) {
            JournaliseConfig(QStringLiteral("/ControleParental refusé : le processus n’a pas les droits de la machine"),
                             true);
            Termine(kCodeRefus);
            return;
        }
        int const code = DemarreControleParental(ligne.reste);
        if (code >= 0)
            Termine(code);
        return;
    }
    if (EgalSansCasse(verbe, "/RedemarrerQuorvel")) {
        Termine(Redemarre(ligne.reste));
        return;
    }
    for (char const *autre : kVerbesNonDisponibles)
        if (EgalSansCasse(verbe, autre)) {
            JournaliseConfig(QStringLiteral("%1 : cette opération n’est pas disponible dans cette version").arg(verbe),
                             true);
            Termine(kCodeEchecEtape);
            return;
        }
    JournaliseConfig(QStringLiteral("Verbe inconnu : %1").arg(verbe.left(256)), true);
    Termine(kCodeVerbeInconnu);
}

// ---------------------------------------------------------------------------
// Resident parental-control mode

int QuorvelConfigApp::DemarreControleParental(QString const &arguments)
{
    mode = kModeControleParental;
    argumentsMode = arguments;
    parametres = ParametresConfigurateur::DecodeParametres(arguments);
    if (!parametres)
        JournaliseConfig(QStringLiteral("Paramètres du contrôle parental illisibles"), true);
    if (!fenetre || !fenetre->EstPublie())
        return kCodeEchecEtape;
    int intervalle = kVeilleMs;
    // The tests shorten the watchdog; a real elevated run never sees the
    // variable (pkexec and sudo clear the relocated hive with it).
    if (!qEnvironmentVariable("QUORVEL_REGISTRY_MACHINE_DIR").isEmpty()) {
        bool ok = false;
        int const essai = qEnvironmentVariableIntValue("QUORVEL_CONFIG_VEILLE_MS", &ok);
        if (ok && essai > 0)
            intervalle = essai;
    }
    if (minuterie == nullptr) {
        minuterie = new QTimer();
        minuterie->setSingleShot(true);
        QObject::connect(minuterie, &QTimer::timeout, this, [this] { VerifiePresenceQuorvel(); });
    }
    minuterie->setInterval(intervalle);
    minuterie->start();
    DiffuseConfig("InitOK");
    return -1;
}

void QuorvelConfigApp::VerifiePresenceQuorvel()
{
    // The main program of the served user answers on its private window; an
    // elevated process never takes a lock file in that user's folder.
    if (canal::TrouveFenetreCanal(QStringLiteral("Prive_QuorvelQ"), std::nullopt) == 0) {
        JournaliseConfig(QStringLiteral("Quorvel ne tourne plus : fin du contrôle parental"));
        Termine(kCodeSucces);
        return;
    }
    minuterie->start();
}

int64_t QuorvelConfigApp::PriseMessage(canal::MessageFenetreCanal const &message)
{
    bool const terminay = message.nom.compare(NomMessageConfig("Terminay"), Qt::CaseInsensitive) == 0;
    bool const appliquer = message.nom.compare(NomMessageConfig("AppliquerChangements"), Qt::CaseInsensitive) == 0;
    if (!terminay && !appliquer)
        return 0;
    if (mode != kModeControleParental) {
        DiffuseConfig("Succes");
    } else {
        DiffuseConfig(AppliqueChangements() ? "Succes" : "Echec");
    }
    if (terminay)
        QTimer::singleShot(0, this, [this] { Termine(kCodeSucces); });
    return terminay ? 1 : 0;
}

bool QuorvelConfigApp::AppliqueChangements()
{
    if (!parametres || parametres->empty()) {
        JournaliseConfig(QStringLiteral("Aucun fichier de réglages dans les paramètres"), true);
        return false;
    }
    reglages_imposes::DemandeCopie demande;
    int fichiers = 0;
    for (ParametreConfigurateur const &p : *parametres) {
        if (p.genre == 1) {
            ++fichiers;
            demande.fichier = p.nom.toString();
        } else if (p.nom.toString() == QLatin1String("UserID")) {
            demande.utilisateur = p.valeur.toString();
        }
    }
    // The first record names the file, whatever its kind, as the main program
    // always writes it first; two files are not what it writes.
    if (fichiers > 1) {
        JournaliseConfig(QStringLiteral("Plusieurs fichiers de réglages dans les paramètres"), true);
        return false;
    }
    if (fichiers == 0)
        demande.fichier = parametres->front().nom.toString();
    demande.dossierExecution = utilisateur_servi::DonneDossierExecution();
    demande.uidServi = utilisateur_servi::DonneUid();
    demande.cleMachine = EnvironnementConnexion::DonneCleProduit(false);
    reglages_imposes::ResultatCopie const resultat = reglages_imposes::CopieFichierReglages(demande);
    for (QString const &cle : resultat.refusees)
        JournaliseConfig(QStringLiteral("Clé refusée : %1").arg(cle.left(1100)), true);
    if (!resultat.succes) {
        JournaliseConfig(QStringLiteral("Réglages non appliqués (%1) : %2").arg(resultat.raison, demande.fichier), true);
        return false;
    }
    JournaliseConfig(QStringLiteral("%1 réglages appliqués").arg(resultat.copiees));
    return true;
}

// ---------------------------------------------------------------------------
// Restart of the main program

int QuorvelConfigApp::Redemarre(QString const &reste)
{
    bool const fermetureSilencieuse = reste.contains(QLatin1String("/FermetureQuorvel_Silence"), Qt::CaseInsensitive);
    bool const lancementSilencieux = reste.contains(QLatin1String("/LancementQuorvel_Silence"), Qt::CaseInsensitive);
    int delaiFermeture = 60000;
    // The tests shorten the wait (a relocated machine hive marks them).
    if (!qEnvironmentVariable("QUORVEL_REGISTRY_MACHINE_DIR").isEmpty()) {
        bool ok = false;
        int const essai = qEnvironmentVariableIntValue("QUORVEL_CONFIG_FERMETURE_MS", &ok);
        if (ok && essai > 0)
            delaiFermeture = essai;
    }
    ConnexionQuorvelWin connexion;
    try {
        if (!connexion.QuitterQuorvel(delaiFermeture, fermetureSilencieuse)) {
            JournaliseConfig(QStringLiteral("Quorvel n’a pas quitté"), true);
            DiffuseConfig("Echec");
            return kCodeEchecEtape;
        }
        ConnexionComposantQuorvelWin::Pilote pilote;
        if (!connexion.RetourneServeurApplication(pilote, true, lancementSilencieux,
                                                  ConnexionComposantQuorvelWin::kLancementNormal, false)) {
            JournaliseConfig(QStringLiteral("Quorvel n’a pas pu être relancé"), true);
            return kCodeEchecEtape;
        }
    } catch (DException const &e) {
        JournaliseConfig(QStringLiteral("Relance de Quorvel : %1 (%2, %3)")
                             .arg(QString(e.message))
                             .arg(e.code)
                             .arg(e.detail),
                         true);
        return kCodeEchecEtape;
    } catch (std::exception const &e) {
        JournaliseConfig(QStringLiteral("Relance de Quorvel : %1").arg(QString::fromUtf8(e.what())), true);
        return kCodeEchecEtape;
    }
    return kCodeSucces;
}

/*
 * Runs the command-line verb once the event loop has started, and turns its outcome into the
 * process exit code. The constructor's timer leads to TraiteLigneDeCommande, which dispatches to
 * the resident mode, the restart or the installation verbs, and Termine ends the loop. A method
 * returning a code uses -1 for "no exit code": the resident mode has started, or the verb belongs
 * to someone else. Installation work is split between user and machine halves, for which the
 * program launches itself again and maps the second run's code onto its own. Failures go to the
 * log first, then to the alert delegate, which is this object.
 */
#include "QuorvelConfig/configuration/QuorvelConfigApp.h"

#include <unistd.h>

#include <cstdio>

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/DException.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RapportFinProtection.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/UtilisateurServi.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/DAlerte.h"
#include "QuorvelConfig/configuration/ClesClasses.h"
#include "QuorvelConfig/configuration/InstallationMachine.h"
#include "QuorvelConfig/configuration/LocalisationConfig.h"
#include "QuorvelConfig/configuration/ReglagesImposes.h"
#include "libappcore/connector/ValeursInstallation.h"
#include "libcorekit/platform/Lancement.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/InstallationSilencieuse.h"

namespace {

// Shared by the messages sent and those received: "InitOK" becomes
// "Quorvel_ConfigurateurSystemeInitOK", and PriseMessage builds the names it compares in the same
// way.
constexpr char kPrefixeMessagesConfig[] = "Quorvel_ConfigurateurSysteme";

QString NomMessageConfig(char const *fin) { return QLatin1String(kPrefixeMessagesConfig) + QLatin1String(fin); }

// One line in the black box and on standard error: an elevated run has no
// display, and its caller reads what went wrong there.
void JournaliseConfig(QString const &texte, bool erreur = false)
{
    // Kept in a named variable because both calls below use its raw pointer, which lives only as
    // long as the array.
    QByteArray const octets = texte.toUtf8();
    Journalisation::AjouteEntree(DJournalisation(u"QuorvelConfig"), erreur ? NiveauErreur : NiveauInfo,
                                 octets.constData());
    if (erreur)
        std::fprintf(stderr, "QuorvelConfig: %s\n", octets.constData());
}

// Answers are broadcast by name, with both numeric arguments at zero. The number of receivers is
// only logged: reaching nobody is not treated as a failure.
void DiffuseConfig(char const *fin)
{
    int const recus = canal::DiffuseMessageFenetre(NomMessageConfig(fin), 0, 0);
    JournaliseConfig(QStringLiteral("%1 diffusé (%2 destinataires)").arg(NomMessageConfig(fin)).arg(recus));
}

// Compares the whole text, not a prefix, so "/Nettoyage" does not match
// "/NettoyageUtilisateurCourant".
bool EgalSansCasse(QString const &a, char const *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Resolves the link to the running executable, whatever name or directory it was started from. The
// result is empty when the file no longer exists under that path, which LanceConfigurateur checks
// before launching.
QString ProgrammeConfig() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

// Writes of the user's own state are skipped by a process that serves another
// user: that user's own run makes them.
bool PeutEcrireEtatUtilisateur()
{
    if (!utilisateur_servi::ServitUnAutre())
        return true;
    // Logged as information, not as an error: the callers then report success with an empty list
    // of failures.
    JournaliseConfig(QStringLiteral("Étape de l’utilisateur sautée : ce processus sert un autre compte"));
    return false;
}

// A call to the main program that ended in an exception (quitting it,
// starting it, reaching its automation object): the report goes to the black
// box, is kept for the user as the last one, and is shown. The verb stops
// there as a failed step.
int RapporteFinProtection(std::exception_ptr echec)
{
    UniChaine const rapport =
        fin_protection::Rapport(std::move(echec), UniChaine(), fin_protection::TextesBureau());
    if (rapport.EstVide()) {
        // The server could not start: the launch has already said so.
        JournaliseConfig(QStringLiteral("Quorvel n’a pas pu être démarré"), true);
        return QuorvelConfigApp::kCodeEchecEtape;
    }
    // The log comes first, so a trace remains even if storing or showing the report goes wrong.
    JournaliseConfig(QString(rapport), true);
    if (PeutEcrireEtatUtilisateur() && !fin_protection::EnregistreRapport(rapport))
        JournaliseConfig(QStringLiteral("MessageDernierFinProtection non enregistré"), true);
    // Shown whether or not the report could be stored; a failed store only adds a log line.
    DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kErreur, rapport, UniChaine(), UniChaine()));
    return QuorvelConfigApp::kCodeEchecEtape;
}

// Writes one error line for each failed step and folds them into a single code: an empty list
// gives 0, while one or five failures both give 3.
int CodePourEchecs(QString const &verbe, QStringList const &echecs)
{
    for (QString const &echec : echecs)
        JournaliseConfig(QStringLiteral("%1 : %2").arg(verbe, echec), true);
    return echecs.isEmpty() ? QuorvelConfigApp::kCodeSucces : QuorvelConfigApp::kCodeEchecEtape;
}

} // namespace

QuorvelConfigApp::QuorvelConfigApp(int &argc, char **argv) : QApplication(argc, argv)
{
    // Registered before the timer is armed, so the delegate is in place for alerts raised while
    // the verb runs.
    DAlerteDeleguay::MetsDAlerteDeleguay(this);
    // The verb must run from inside the event loop: QCoreApplication::exit has no effect before
    // exec has started, so a verb finishing in the constructor could not end the program.
    QTimer::singleShot(1, this, [this] { TraiteLigneDeCommande(); });
}

QuorvelConfigApp::~QuorvelConfigApp()
{
    // Unregistered first, so that no alert can reach an object whose members are being destroyed.
    DAlerteDeleguay::MetsDAlerteDeleguay(nullptr);
    // The window's receiver captures this object, so the window goes before the rest of it does.
    fenetre.reset();
    // The timer is created without a parent, so it is freed here; the pointer is still null when
    // the resident mode was not started.
    delete minuterie;
}

int QuorvelConfigApp::TraiteDAlerte(DAlerteInfo const &alerte)
{
    return static_cast<int>(DAlerte(nullptr, alerte));
}

// The reminder key is ignored: such an alert is shown each time, exactly like an ordinary one.
int QuorvelConfigApp::TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &)
{
    return static_cast<int>(DAlerte(nullptr, alerte));
}

QuorvelConfigApp::LigneCommande QuorvelConfigApp::LisLigneCommande(QStringList const &arguments)
{
    // Joining and cutting again makes the result independent of how the caller grouped the
    // arguments. "/s", "/RedemarrerQuorvel", "/FermetureQuorvel_Silence" gives silencieux true,
    // the verb "/RedemarrerQuorvel" and the remainder "/FermetureQuorvel_Silence"; one argument
    // holding the same text gives the same result.
    LigneCommande ligne;
    QString texte = arguments.join(QLatin1Char(' '));
    // Cuts at the first space only: the remainder keeps its later spaces, and text without a space
    // is entirely the word, with an empty remainder.
    auto coupe = [](QString const &t, QString &mot, QString &reste) {
        qsizetype const espace = t.indexOf(QLatin1Char(' '));
        mot = espace < 0 ? t : t.left(espace);
        reste = espace < 0 ? QString() : t.mid(espace + 1);
    };
    QString mot;
    QString reste;
    coupe(texte, mot, reste);
    // Recognised once and only in first place. With "/s" alone, the second cut leaves an empty
    // verb.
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
    // The first code wins. If the watchdog has already ended the run, a quit still queued by
    // PriseMessage changes nothing.
    if (fini)
        return;
    fini = true;
    if (minuterie != nullptr)
        minuterie->stop();
    // This only asks the loop to stop and then returns, so callers must themselves return after
    // it.
    QCoreApplication::exit(code);
}

void QuorvelConfigApp::TraiteLigneDeCommande()
{
    // Qt does not support exceptions passing through its event loop, so whatever a verb lets out
    // is stopped here and becomes a report and code 3.
    try {
        DispatcheLigneDeCommande();
    } catch (...) {
        Termine(RapporteFinProtection(std::current_exception()));
    }
}

void QuorvelConfigApp::DispatcheLigneDeCommande()
{
    // Other programs know that the configuration program runs by this window.
    fenetre = std::make_unique<canal::PointFenetreCanal>(QStringLiteral("QuorvelConfigQ"),
                                                         QStringLiteral("QuorvelConfig"));
    // Set before publication, so that a message arriving at once already finds its receiver.
    fenetre->MetsRecepteur([this](canal::MessageFenetreCanal const &m) { return PriseMessage(m); });
    QString erreur;
    // Not fatal at this point, since the other verbs can run without the window;
    // DemarreControleParental checks again and refuses to stay resident without it.
    if (!fenetre->Publie(&erreur))
        JournaliseConfig(QStringLiteral("Fenêtre QuorvelConfigQ non publiée : %1").arg(erreur), true);

    LigneCommande const ligne = LisLigneCommande(QCoreApplication::arguments().mid(1));
    // Applied before the verb is looked at, so it covers everything the verb does.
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
        // A negative code means that the resident mode has started: returning without Termine
        // leaves the loop running for its messages and its watchdog.
        int const code = DemarreControleParental(ligne.reste);
        if (code >= 0)
            Termine(code);
        return;
    }
    if (EgalSansCasse(verbe, "/RedemarrerQuorvel")) {
        Termine(Redemarre(ligne.reste));
        return;
    }
    int const code = TraiteVerbeInstallation(ligne);
    if (code >= 0) {
        Termine(code);
        return;
    }
    // The verb is the caller's text and may be of any length, so only its first 256 characters are
    // logged.
    JournaliseConfig(QStringLiteral("Verbe inconnu : %1").arg(verbe.left(256)), true);
    Termine(kCodeVerbeInconnu);
}

// ---------------------------------------------------------------------------
// Resident parental-control mode

int QuorvelConfigApp::DemarreControleParental(QString const &arguments)
{
    // Set before the "InitOK" broadcast below, because PriseMessage applies settings only in this
    // mode.
    mode = kModeControleParental;
    argumentsMode = arguments;
    // Unreadable parameters do not stop the mode: the program stays, and AppliqueChangements
    // answers each request with a failure.
    parametres = ParametresConfigurateur::DecodeParametres(arguments);
    if (!parametres)
        JournaliseConfig(QStringLiteral("Paramètres du contrôle parental illisibles"), true);
    // Requests arrive through this window, so staying resident without it would be pointless; the
    // verb ends with code 3.
    if (!fenetre || !fenetre->EstPublie())
        return kCodeEchecEtape;
    int intervalle = kVeilleMs;
    // The tests shorten the watchdog; a real elevated run never sees the
    // variable (pkexec and sudo clear the relocated hive with it).
    if (!qEnvironmentVariable("QUORVEL_REGISTRY_MACHINE_DIR").isEmpty()) {
        // A value that is not a number, zero or a negative one keeps the default of 300000 ms,
        // five minutes.
        bool ok = false;
        int const essai = qEnvironmentVariableIntValue("QUORVEL_CONFIG_VEILLE_MS", &ok);
        if (ok && essai > 0)
            intervalle = essai;
    }
    if (minuterie == nullptr) {
        minuterie = new QTimer();
        // Single shot: VerifiePresenceQuorvel arms it again after each check, so the next interval
        // counts from the end of the previous check.
        minuterie->setSingleShot(true);
        QObject::connect(minuterie, &QTimer::timeout, this, [this] { VerifiePresenceQuorvel(); });
    }
    minuterie->setInterval(intervalle);
    minuterie->start();
    // Announced last, when the window and the watchdog are both ready, so that a program waiting
    // for this message can send its request straight away.
    DiffuseConfig("InitOK");
    return -1;
}

void QuorvelConfigApp::VerifiePresenceQuorvel()
{
    // The main program of the served user answers on its private window; an
    // elevated process never takes a lock file in that user's folder.
    if (canal::TrouveFenetreCanal(QStringLiteral("Prive_QuorvelQ"), std::nullopt) == 0) {
        // The main program's end is a normal end of this mode, hence code 0. With the default
        // interval it may go unnoticed for up to about five minutes.
        JournaliseConfig(QStringLiteral("Quorvel ne tourne plus : fin du contrôle parental"));
        Termine(kCodeSucces);
        return;
    }
    minuterie->start();
}

int64_t QuorvelConfigApp::PriseMessage(canal::MessageFenetreCanal const &message)
{
    // Both messages apply the settings and broadcast the outcome; "Terminay" then also ends the
    // program and returns 1, whereas "AppliquerChangements" returns 0. The return value therefore
    // does not tell whether the copy worked.
    bool const terminay = message.nom.compare(NomMessageConfig("Terminay"), Qt::CaseInsensitive) == 0;
    bool const appliquer = message.nom.compare(NomMessageConfig("AppliquerChangements"), Qt::CaseInsensitive) == 0;
    if (!terminay && !appliquer)
        return 0;
    // Outside the resident mode there are no settings to apply, so the answer is an immediate
    // "Succes".
    if (mode != kModeControleParental) {
        DiffuseConfig("Succes");
    } else {
        DiffuseConfig(AppliqueChangements() ? "Succes" : "Echec");
    }
    // Postponed to a later turn of the loop, so that this handler returns its value before the
    // loop is told to stop. The exit code is 0 even after "Echec": the broadcast carries that
    // result.
    if (terminay)
        QTimer::singleShot(0, this, [this] { Termine(kCodeSucces); });
    return terminay ? 1 : 0;
}

bool QuorvelConfigApp::AppliqueChangements()
{
    // This also guarantees that front() below has a record to read.
    if (!parametres || parametres->empty()) {
        JournaliseConfig(QStringLiteral("Aucun fichier de réglages dans les paramètres"), true);
        return false;
    }
    reglages_imposes::DemandeCopie demande;
    int fichiers = 0;
    // A record of genre 1 carries the file's path in its name, while "UserID" carries the account
    // in its value. If "UserID" is repeated, the last one counts.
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
    // The folder and the uid come from the process's own knowledge of the served user, not from
    // the parameters: CopieFichierReglages compares the file's folder and owner with them.
    demande.dossierExecution = utilisateur_servi::DonneDossierExecution();
    demande.uidServi = utilisateur_servi::DonneUid();
    demande.cleMachine = EnvironnementConnexion::DonneCleProduit(false);
    reglages_imposes::ResultatCopie const resultat = reglages_imposes::CopieFichierReglages(demande);
    // Refused keys are logged before the result is tested, so they appear in both cases. They do
    // not make the copy fail: the accepted keys are still written.
    for (QString const &cle : resultat.refusees)
        JournaliseConfig(QStringLiteral("Clé refusée : %1").arg(cle.left(1100)), true);
    if (!resultat.succes) {
        JournaliseConfig(QStringLiteral("Réglages non appliqués (%1) : %2").arg(resultat.raison, demande.fichier), true);
        return false;
    }
    // The count may be 0 on success. After a first successful request the file has been deleted,
    // so a second one with the same parameters finds it absent, logs 0 settings and still answers
    // "Succes".
    JournaliseConfig(QStringLiteral("%1 réglages appliqués").arg(resultat.copiees));
    return true;
}

// ---------------------------------------------------------------------------
// Installation and removal

QuorvelConfigApp::Relance QuorvelConfigApp::LanceConfigurateur(bool eleve, QStringList const &arguments)
{
    Relance r;
    QString const programme = ProgrammeConfig();
    // The untouched result says neither launched nor refused, which CodeDeRelance turns into code
    // 3.
    if (programme.isEmpty())
        return r;
    if (!eleve) {
        QProcess p;
        p.setProgram(programme);
        p.setArguments(arguments);
        // The child writes straight to this process's standard output and error, so its error
        // lines reach the original caller.
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        // Starting is limited to 10 seconds but finishing is not, since the child may be showing
        // an alert that waits for the user.
        r.lance = p.waitForStarted(10000) && p.waitForFinished(-1);
        // A crash has no meaningful exit code, so it is recorded as -1 and later counts as a
        // failed step.
        r.code = r.lance && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    }
    unsigned long code = kCodeEncoreActif;
    // The arguments travel as one text joined by spaces, the form LisLigneCommande rebuilds
    // anyway, so the elevated run reads the same verb and remainder.
    typValRetourShellExecute const resultat =
        LancementWin::LanceParShellSurFilCOM(true, 0, UniChaine(programme), UniChaine(arguments.join(QLatin1Char(' '))),
                                             -1, &code, UniChaine(QFileInfo(programme).absolutePath()));
    r.lance = resultat == ValRetourLancay;
    // A refusal is kept apart from other launch failures because it leads to exit code 1 instead
    // of 3.
    r.refuse = resultat == ValRetourAnnulay || resultat == ValRetourElevationImpossible;
    r.code = r.lance ? static_cast<int>(code) : -1;
    // The alert covers a refused elevation and a run that ended with code 3. Any other launch
    // failure shows nothing here and is told by the exit code alone.
    if (r.refuse || (r.lance && r.code == kCodeEchecEtape))
        AlerteEchecConfiguration(arguments.join(QLatin1Char(' ')), r.refuse);
    return r;
}

void QuorvelConfigApp::AlerteEchecConfiguration(QString const &ligne, bool privileges)
{
    QString explication = privileges ? QString(TraduisTexteConfig("Il est impossible d’effectuer cette opération, car "
                                                                  "elle requiert les privilèges d’administrateur."))
                                     : QString();
    if (!explication.isEmpty())
        explication += QStringLiteral("\r\n");
    // The "code" shown is the command line that failed, not a number: for example "Code = /s
    // /InstallationQuorvelParCopie_LocalMachine", on its own line after the explanation when
    // privileges were missing.
    explication += QString(TraduisTexteConfig("Code = {1}")).replace(QStringLiteral("{1}"), ligne);
    QString const message = TraduisTexteConfig("Impossible de configurer Quorvel.");
    JournaliseConfig(message + QLatin1Char(' ') + explication, true);
    DAlerteDeleguay::DAlerteParDeleguay(
        DAlerteInfo(DAlerteInfo::kErreur, UniChaine(message), UniChaine(explication), UniChaine()));
}

int QuorvelConfigApp::CodeDeRelance(Relance const &r)
{
    // Reduces a second run to this program's codes: refused gives 1, 0 stays 0, 1 stays 1, and
    // everything else, such as 2, a crash or a failed launch, gives 3.
    if (r.refuse)
        return kCodeRefus;
    if (!r.lance || r.code != kCodeSucces)
        return r.code == kCodeRefus ? kCodeRefus : kCodeEchecEtape;
    return kCodeSucces;
}

void QuorvelConfigApp::FermeQuorvelAvantDesinstallation()
{
    ConnexionQuorvelWin connexion;
    try {
        if (!connexion.ApplicationEstEnExecution())
            return;
        // The user is told before the request to quit is sent; when the main program is not
        // running, the method has already returned without an alert.
        DAlerteDeleguay::DAlerteParDeleguay(
            DAlerteInfo(DAlerteInfo::kInformation,
                        UniChaine(TraduisTexteConfig("Le gestionnaire Quorvel doit maintenant quitter Quorvel.")),
                        UniChaine(), UniChaine()));
        // Its answer is not waited for beyond the limit: the removal goes on.
        connexion.QuitterQuorvel(10000, false);
    } catch (...) {
        // The exception stops here, so that a main program that cannot be reached does not prevent
        // the removal.
        JournaliseConfig(QStringLiteral("Quorvel n’a pas pu être fermé avant la désinstallation"), true);
    }
}

int QuorvelConfigApp::TraiteVerbeInstallation(LigneCommande const &ligne)
{
    QString const &verbe = ligne.verbe;
    // The full line, "/s" included, serves to repeat the same verb elevated; prefixe carries "/s"
    // over to the lines composed for another verb.
    QStringList const tous = QCoreApplication::arguments().mid(1);
    QStringList const prefixe = ligne.silencieux ? QStringList{QStringLiteral("/s")} : QStringList{};
    if (EgalSansCasse(verbe, "/DesinstallationQuorvel")) {
        // Both halves run whatever the first one gives, and the machine's failure takes
        // precedence: user 3 and machine 0 return 3, user 3 and machine 1 return 1.
        Relance const utilisateur =
            LanceConfigurateur(false, prefixe + QStringList{QStringLiteral("/DesinstallationQuorvel_CurrentUser")});
        Relance const machine =
            LanceConfigurateur(true, prefixe + QStringList{QStringLiteral("/DesinstallationQuorvel_LocalMachine")});
        int const code = CodeDeRelance(machine);
        return code != kCodeSucces ? code : CodeDeRelance(utilisateur);
    }
    if (EgalSansCasse(verbe, "/InstallationQuorvel")) {
        Relance const machine =
            LanceConfigurateur(true, prefixe + QStringList{QStringLiteral("/InstallationQuorvelParCopie_LocalMachine")});
        // Unlike the removal, the installation does the machine's half first and stops if it
        // fails, so the account is not configured for a machine that is not.
        if (int const code = CodeDeRelance(machine); code != kCodeSucces)
            return code;
        Relance const utilisateur =
            LanceConfigurateur(false, prefixe + QStringList{QStringLiteral("/InstallationQuorvelParMsi_CurrentUser")});
        DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(
            DAlerteInfo::kInformation,
            UniChaine(TraduisTexteConfig("Vous pouvez maintenant relancer Quorvel à partir du menu « Démarrer ».")),
            UniChaine(), UniChaine()));
        return CodeDeRelance(utilisateur);
    }
    // True for both first-installation verbs and false for "/MiseAJourQuorvel", which shares the
    // branch but does not touch the silent state of the accounts.
    bool const premiere = EgalSansCasse(verbe, "/InstallationQuorvelParMsi_LocalMachine") ||
                          EgalSansCasse(verbe, "/InstallationQuorvelParCopie_LocalMachine");
    if (premiere || EgalSansCasse(verbe, "/MiseAJourQuorvel")) {
        // The elevated run receives the same verb, finds EstEleve true and goes on to the steps
        // below; this process only passes its code on.
        if (!EstEleve())
            return CodeDeRelance(LanceConfigurateur(true, tous));
        QStringList echecs;
        installation_machine::ConfigureMachine(premiere, EgalSansCasse(verbe, "/InstallationQuorvelParCopie_LocalMachine"),
                                               echecs);
        // A silent installation makes every account silent until it has seen
        // this installation's date.
        if (ligne.silencieux && premiere) {
            QString const date = ValeursInstallation::DonneDateInstallation();
            // Without an installation date there is nothing for the accounts to compare with, so
            // the silent mark is not set.
            if (!date.isEmpty())
                InstallationSilencieuse::MetsSilencieuxPourTousLesComptes(date);
        }
        return CodePourEchecs(verbe, echecs);
    }
    if (EgalSansCasse(verbe, "/NettoyerServeurCOMHKCU")) {
        if (PeutEcrireEtatUtilisateur())
            cles_classes::NettoieServeurCOMUtilisateur();
        return kCodeSucces;
    }
    if (EgalSansCasse(verbe, "/InstallationQuorvelParMsi_CurrentUser")) {
        QStringList echecs;
        // When the process serves another account the step is skipped, the list stays empty and
        // the code is 0.
        if (PeutEcrireEtatUtilisateur())
            installation_machine::ConfigureUtilisateur(echecs);
        return CodePourEchecs(verbe, echecs);
    }
    if (EgalSansCasse(verbe, "/DesinstallationQuorvel_LocalMachine")) {
        if (!EstEleve())
            return CodeDeRelance(LanceConfigurateur(true, tous));
        // Silent with or without "/s", and set before the closing step below, which raises an
        // alert.
        ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
        FermeQuorvelAvantDesinstallation();
        QStringList echecs;
        installation_machine::DeconfigureMachine(echecs);
        return CodePourEchecs(verbe, echecs);
    }
    bool const nettoyage = EgalSansCasse(verbe, "/Nettoyage");
    // Three verbs share this removal; "/Nettoyage" differs by doing nothing for an account without
    // a private folder and by forcing the silent mode.
    if (nettoyage || EgalSansCasse(verbe, "/DesinstallationQuorvel_CurrentUser") ||
        EgalSansCasse(verbe, "/NettoyageUtilisateurCourant")) {
        // "/Nettoyage" only cleans an account that was configured.
        if (nettoyage && ValeursInstallation::DonneDossierPrive(true).EstVide())
            return kCodeSucces;
        if (nettoyage)
            ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(true);
        QStringList echecs;
        // All three steps belong to the account, so they are skipped together; the main program is
        // asked to quit before its settings are removed.
        if (PeutEcrireEtatUtilisateur()) {
            InstallationSilencieuse::MetsSilencieuxPourCompteCourant();
            FermeQuorvelAvantDesinstallation();
            installation_machine::DeconfigureUtilisateur(echecs);
        }
        return CodePourEchecs(verbe, echecs);
    }
    // No verb matched: DispatcheLigneDeCommande logs it and ends with code 2.
    return -1;
}

// ---------------------------------------------------------------------------
// Restart of the main program

int QuorvelConfigApp::Redemarre(QString const &reste)
{
    // Each option is searched for anywhere in the remainder, so order does not matter and each
    // works alone: "/LancementQuorvel_Silence" by itself gives an ordinary close and a silent
    // start.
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
        // The new start is attempted only once the main program has quit within the delay, one
        // minute by default; otherwise the running one is left as it is and "Echec" is broadcast.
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
    } catch (...) {
        // Covers both the closing and the new start: either exception becomes a stored and
        // displayed report, with code 3.
        return RapporteFinProtection(std::current_exception());
    }
    return kCodeSucces;
}

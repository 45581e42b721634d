#include "setupkit/actions/InstallateurQuorvel.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappcore/connector/ValeursInstallation.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/Lancement.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/InitialisationGenerale.h"
#include "libcorekit/settings/InstallationSilencieuse.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "setupkit/actions/EnvironnementSetupkit.h"
#include "setupkit/actions/LocalisationSetupkit.h"
#include "setupkit/session/SessionInstallateur.h"

namespace {

constexpr char const *kCleLocaleAffichage = "Adaptateurs2/preferences/interfaceGenerale/localeAffichage";

// The Qt application's arguments live as long as the object this library makes.
int argcApplication = 1;
char nomApplication[] = "setupkit";
char *argvApplication[] = {nomApplication, nullptr};

QString AvecSeparateur(QString dossier)
{
    if (!dossier.isEmpty() && !dossier.endsWith(u'/'))
        dossier += u'/';
    return dossier;
}

bool ContientControle(QString const &texte)
{
    for (QChar const c : texte)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

} // namespace

CDLLInstallateurQuorvelApp::CDLLInstallateurQuorvelApp()
    : CDLLInstallateurCommunApp(QStringLiteral("Quorvel12"), QString(ReseauIniQuorvel::DonneNomFichierReseau()))
{
    nomProd = QStringLiteral("Quorvel");
    type = 1;
}

CDLLInstallateurQuorvelApp::~CDLLInstallateurQuorvelApp()
{
    ReseauIni::LibereSingleton();
    Contournement::DetruitContournement();
    ExecutionSilencieuse::LibereSingleton();
    nbk::FileOperations::LibereTout();
    LibereLocalisationInstallateur();
    delete applicationCreee;
    applicationCreee = nullptr;
}

void CDLLInstallateurQuorvelApp::InitialiseApplication()
{
    {
        ConnexionQuorvelWin connexion;
        QString const cle = QString(EnvironnementConnexion::DonneCleProduit(true));
        // The product's version key below its hive, where the main program and
        // QuorvelConfig read the silent marks: the marks written here must be
        // the ones they see.
        ExecutionSilencieuse::Instance(UniChaine(cle.mid(cle.indexOf(u'/') + 1)),
                                       connexion.DonneDossierUtilisateurQuorvel());
    }
    // The locale: the user's display-language preference, else the network ini's.
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture,
                           QSettings::NativeFormat);
    // A stored number outside the known preferences counts as none, as the
    // programs read it.
    auto valide = [](int numero) {
        return numero >= DLocale::kPrefSelonSysteme && numero <= DLocale::kPrefAnglaisEtatsUnis
                   ? static_cast<DLocale::eLocalePreferences>(numero)
                   : DLocale::kPrefAucune;
    };
    DLocale::eLocalePreferences preference =
        valide(prefs.Donne(UniChaine(QString::fromLatin1(kCleLocaleAffichage)), QVariant(0), false).toInt());
    if (preference == DLocale::kPrefAucune) {
        if (ReseauIniQuorvel *reseau = ReseauIniQuorvel::Instance(false)) {
            DLocale::eLocalePreferences const duReseau = valide(reseau->DonnePreferenceLangue());
            if (duReseau != DLocale::kPrefAucune) {
                preference = duReseau;
                prefs.Mets(UniChaine(QString::fromLatin1(kCleLocaleAffichage)), QVariant(static_cast<int>(duReseau)));
            }
        }
    }
    Traductions::InitLocalePourApplicationCourante(preference == DLocale::kPrefAucune ? DLocale()
                                                                                      : DLocale(preference));
    try {
        if (!QCoreApplication::instance())
            applicationCreee = new QCoreApplication(argcApplication, argvApplication);
        InitialisationGenerale::InitApresQApp();
        QCoreApplication::setOrganizationDomain(QStringLiteral("brenmar.com"));
        QCoreApplication::setOrganizationName(QStringLiteral("Brenmar"));
        QCoreApplication::setApplicationName(QStringLiteral("Quorvel 12"));
    } catch (...) {
    }
}

void CDLLInstallateurQuorvelApp::DetermineDossierInstallation()
{
    v.INSDIR.clear();
    if (v.INS) {
        QString installdir;
        VerifieErreurMsi(302, DonneProprieteMsi(hInstall, QStringLiteral("INSTALLDIR"), installdir));
        // A relative folder would depend on where each step runs; a control
        // character would break the menu entries and the log.
        if (!QDir::isAbsolutePath(installdir) || ContientControle(installdir)) {
            Journalise(QStringLiteral("ATTENTION: INSTALLDIR n'est pas un dossier absolu utilisable : ") + installdir);
        } else {
            v.INSDIR = AvecSeparateur(installdir) + QStringLiteral("App/bin/");
            Journalise(QStringLiteral("INSTALLATION LOCALE -- Dossier INSTALLDIR= ") + v.INSDIR);
        }
    } else {
        UniChaine dossier;
        if (RoutinesConnexionQuorvel::DonneDossierQuorvelSelonCleRegistre(dossier, false)) {
            v.INSDIR = QString(dossier);
            Journalise(QStringLiteral("Trouvé Quorvel selon Clé régistre HKLM = ") + v.INSDIR);
        } else if (RoutinesConnexionQuorvel::DonneDossierQuorvelSelonCleRegistre(dossier, true)) {
            v.INSDIR = QString(dossier);
            Journalise(QStringLiteral("Trouvé Quorvel selon Clé régistre HKCU = ") + v.INSDIR);
        }
    }
    if (!v.INSDIR.isEmpty()) {
        UniChaine propre(v.INSDIR);
        RoutinesRepertoire::NettoieRepertoire(propre);
        v.INSDIR = AvecSeparateur(QString(propre));
    }
    if (v.INSDIR.isEmpty())
        Journalise(QStringLiteral("ATTENTION: Quorvel non trouvé"));
    else
        Journalise(QStringLiteral("Chemin Quorvel après Normalisation  = ") + v.INSDIR);
}

int CDLLInstallateurQuorvelApp::LanceProgrammeConfiguration(QString const &verbe, bool eleve)
{
    // The installation being worked on when it is known; else the one the
    // registry names. (The installer's own folder is never the product's.)
    QString dossier = v.INSDIR;
    if (dossier.isEmpty())
        dossier = QString(RoutinesConnexionQuorvel::DonneDossierQuorvel(false));
    if (dossier.isEmpty()) {
        Journalise(QStringLiteral("Dossier de Quorvel introuvable : QuorvelConfig %1 non lancé").arg(verbe));
        return ValRetourEchec;
    }
    QString const programme = AvecSeparateur(dossier) + QStringLiteral("QuorvelConfig");
    if (!QFileInfo(programme).isFile()) {
        AfficheMessage(session::kMessageErreur | session::kBoutonOK,
                       TraduisTexteInstallateur("Quorvel ne fonctionnera pas correctement."),
                       TraduisTexteInstallateur("Le programme QuorvelConfig est absent, veuillez réinstaller Quorvel."));
        return ValRetourEchec;
    }
    int code = -1;
    bool fini = false;
    int const resultat = setupkit::LanceConfigurateur(programme.toStdString(), verbe.toStdString(), eleve, code, fini);
    Journalise(QStringLiteral("QuorvelConfig %1 (%2) : résultat du lancement %3, code de sortie %4")
                   .arg(verbe, eleve ? QStringLiteral("administrateur") : QStringLiteral("utilisateur"))
                   .arg(resultat)
                   .arg(fini ? QString::number(code) : QStringLiteral("aucun")));
    if (resultat != ValRetourLancay || !fini || code != 0)
        Journalise(QStringLiteral("ATTENTION: QuorvelConfig %1 a échoué ou n'a pas fini dans les 300 s").arg(verbe));
    return resultat;
}

void CDLLInstallateurQuorvelApp::ED_Post(bool compteCourant)
{
    if (compteCourant) {
        if (v.SEQ || !(v.INS || v.MAJ))
            return;
        LanceProgrammeConfiguration(QStringLiteral("/InstallationQuorvelParMsi_CurrentUser"), false);
        return;
    }
    if (v.INS) {
        CopieFichierReseau();
        LanceProgrammeConfiguration(QStringLiteral("/InstallationQuorvelParMsi_LocalMachine"), true);
    } else if (v.MAJ) {
        LanceProgrammeConfiguration(QStringLiteral("/MiseAJourQuorvel"), true);
    }
}

void CDLLInstallateurQuorvelApp::ED_Pre(bool compteCourant)
{
    if (compteCourant && v.INS && !v.INSDIR.isEmpty()) {
        Journalise(QStringLiteral("Écrit chemin d’Quorvel dans HKEY_CURRENT_USER"));
        Journalise(QStringLiteral("Le chemin vers quorvel sera: %1").arg(v.INSDIR));
        ValeursInstallation::MetsDossierPrive(UniChaine(v.INSDIR), true);
    }
    if (v.DES) {
        if (compteCourant) {
            LanceProgrammeConfiguration(QStringLiteral("/DesinstallationQuorvel_CurrentUser"), false);
        } else {
            LanceProgrammeConfiguration(QStringLiteral("/DesinstallationQuorvel_LocalMachine"), true);
            DesinstalleFichierReseau();
        }
    }
    if (compteCourant)
        return;
    // Only the copies of this installation, and only when its files are about
    // to be replaced or removed: the close request came first (EI_Pre).
    if (!(v.DES || v.MAJ) || v.INSDIR.isEmpty()) {
        Journalise(QStringLiteral("Aucun processus arrêté : ni désinstallation ni mise à jour"));
        return;
    }
    Journalise(QStringLiteral("On kill forcé \"Quorvel, QuorvelConfig\""));
    QList<qint64> const pids = setupkit::ArreteProcessusDuDossier(
        v.INSDIR, {QStringLiteral("Quorvel"), QStringLiteral("QuorvelConfig")}, 5000);
    for (qint64 const pid : pids)
        Journalise(QStringLiteral("Processus arrêté : %1").arg(pid));
}

void CDLLInstallateurQuorvelApp::PasserParamEI_ED_Prendre()
{
    if (!ValeursInstallation::MetsDateInstallationMaintenant())
        AfficheMessage(session::kMessageErreur | session::kBoutonOK,
                       TraduisTexteInstallateur("Impossible de créer une clé de registre (DateInstalle - Local Machine)"));
    if (v.SIL)
        InstallationSilencieuse::MetsSilencieuxPourTousLesComptes(QString(ValeursInstallation::DonneDateInstallation()));
    else
        InstallationSilencieuse::EnleveSilencieuxPourTousLesComptes();
    if (v.INS && !v.INSDIR.isEmpty()) {
        Journalise(QStringLiteral("Écrit chemin d'Quorvel dans HKEY_LOCAL_MACHINE et HKEY_USERS\\.DEFAULT"));
        Journalise(QStringLiteral("Le chemin vers quorvel sera: %1").arg(v.INSDIR));
        ValeursInstallation::MetsDossierPrive(UniChaine(v.INSDIR), false);
        // The default user's hive has no counterpart here: an elevated step
        // serves no user's own files.
        Journalise(QStringLiteral("HKEY_USERS\\.DEFAULT n'existe pas ici : valeur par utilisateur non écrite"));
    }
    EcrisTraceRegistre();
}

bool CDLLInstallateurQuorvelApp::DossierInstallationVide()
{
    namespace fs = std::filesystem;
    std::error_code erreur;
    fs::path const racine(QFile::encodeName(v.INSDIR).toStdString());
    if (v.INSDIR.isEmpty() || !fs::is_directory(fs::symlink_status(racine, erreur)))
        return !RoutinesRepertoire::RepertoireExiste(UniChaine(v.INSDIR));
    int fichiers = 0;
    // Links are neither counted nor followed (no loop); unreadable folders are skipped.
    fs::recursive_directory_iterator it(racine, fs::directory_options::skip_permission_denied, erreur);
    for (fs::recursive_directory_iterator const fin; !erreur && it != fin; it.increment(erreur)) {
        fs::file_status const etat = it->symlink_status(erreur);
        if (erreur)
            break;
        if (fs::is_symlink(etat) || fs::is_directory(etat))
            continue;
        if (++fichiers >= 2)
            return false;
    }
    return true;
}

bool CDLLInstallateurQuorvelApp::EI_Pre()
{
    if (DoitAnnuler())
        return false;
    if (v.SEQ)
        return true;
    VerifieAllUsers();
    bool const silencieux = ExecutionSilencieuse::Instance()->EstSilencieux();
    QString const annuler = TraduisTexteInstallateur("\n\nAnnuler l’installation?");
    int const question = session::kMessageAvertissement | session::kBoutonsOuiNon;
    if (v.INS) {
        ConnexionQuorvelWin connexion;
        QString const autre = QString(connexion.DonneDossierInstallationQuorvel());
        if (!autre.isEmpty()) {
            QString const message =
                TraduisTexteInstallateur("Une autre installation d’Quorvel a été détectée sur ce poste.\nIl est "
                                         "recommandé de désinstaller les anciennes éditions avant d’installer "
                                         "Quorvel 12.") +
                annuler;
            int const reponse = silencieux ? session::kReponseNon : AfficheMessage(question, message);
            QString const dossierTexte = QStringLiteral("Dossier contenant l’autre installation : %1").arg(autre);
            if (reponse == session::kReponseOui) {
                Journalise(QStringLiteral("ATTENTION: Quorvel précédent trouvé! On annule l’installation"));
                Journalise(dossierTexte);
                return false;
            }
            Journalise(QStringLiteral("ATTENTION: Quorvel précédent trouvé! MAIS On continue quand même l’installation"));
            Journalise(dossierTexte);
        }
        if (!v.EstReinstallAll && !DossierInstallationVide()) {
            QString const message =
                TraduisTexteInstallateur("Des fichiers sont déjà présents dans le dossier d’installation.") + annuler;
            int const reponse = silencieux ? session::kReponseOui : AfficheMessage(question, message);
            QString const dossierTexte = QStringLiteral("Dossier d'installation : %1").arg(v.INSDIR);
            if (reponse == session::kReponseOui) {
                Journalise(QStringLiteral("ATTENTION: DossierInstallationVide() retourne faux, on annule l’installation"));
                Journalise(dossierTexte);
                return false;
            }
            Journalise(QStringLiteral("ATTENTION: DossierInstallationVide() retourne faux, continue l’installation"));
            Journalise(dossierTexte);
        }
    }
    ConnexionQuorvelWin connexion;
    auto ferme = [&] {
        return connexion.QuitterQuorvel(10000, false) || connexion.NePlusUtiliser_QuitterQuorvelRetrocompatible(10000);
    };
    if (!connexion.ApplicationEstEnExecution() || ferme()) {
        EnvironnementConnexion::Dors(1000);
        return true;
    }
    AfficheMessage(session::kMessageAvertissement | session::kBoutonOK,
                   TraduisTexteInstallateur("Veuillez quitter Quorvel (Fichier > Quitter). Lorsqu’Quorvel sera fermé, "
                                            "appuyez sur OK."));
    if (ferme()) {
        EnvironnementConnexion::Dors(1000);
        return true;
    }
    AfficheMessage(session::kMessageAvertissement | session::kBoutonOK,
                   TraduisTexteInstallateur("L’opération est annulée, car l’installateur n’a pas pu quitter Quorvel."));
    return false;
}

namespace setupkit {

QList<qint64> ArreteProcessusDuDossier(QString const &dossier, QStringList const &noms, int graceMs)
{
    QList<qint64> signales;
    QString racine = QFileInfo(dossier).canonicalFilePath();
    if (racine.isEmpty())
        return signales;
    racine = AvecSeparateur(racine);
    for (QString const &entree : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        qint64 const pid = entree.toLongLong(&ok);
        if (!ok || pid <= 0 || pid == ::getpid())
            continue;
        QString programme = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (programme.endsWith(QLatin1String(" (deleted)")))
            programme.chop(10);
        if (!programme.startsWith(racine) || programme.indexOf(u'/', racine.size()) >= 0)
            continue;
        if (!noms.contains(programme.mid(racine.size())))
            continue;
        if (::kill(static_cast<pid_t>(pid), SIGTERM) == 0)
            signales.push_back(pid);
    }
    // The grace time, then the end for those still there.
    for (int attendu = 0; attendu < graceMs; attendu += 250) {
        bool tousFinis = true;
        for (qint64 const pid : signales)
            tousFinis = RoutinesGeneralesWin::ProcessusTermine(static_cast<pid_t>(pid)) && tousFinis;
        if (tousFinis)
            break;
        EnvironnementConnexion::Dors(250);
    }
    for (qint64 const pid : signales)
        if (!RoutinesGeneralesWin::ProcessusTermine(static_cast<pid_t>(pid)))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    return signales;
}

} // namespace setupkit

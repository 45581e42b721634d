#include "QuorvelConfig/configuration/InstallationMachine.h"

#include <sys/stat.h>

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "QuorvelConfig/configuration/ClesClasses.h"
#include "QuorvelConfig/configuration/LocalisationConfig.h"
#include "libappcore/connector/ValeursInstallation.h"
#include "libcorekit/platform/EntreeDesktop.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace installation_machine {

namespace {

struct VerbeEdition {
    char const *fichier;   // the hidden entry
    char const *outil;     // the main program's "/o" word
    char const *typeMime;
};

constexpr VerbeEdition kVerbes[] = {
    {"quorvel-dicoperso.desktop", "dicoperso", "application/x-quorvel-dicoperso"},
    {"quorvel-options.desktop", "options", "application/x-quorvel-reglages"},
    {"quorvel-favoris.desktop", "favoris", "application/x-quorvel-favoris"},
};

// Entries of earlier editions that the folder may still hold ("*" allowed).
constexpr char const *kAnciennesEntrees[] = {
    "Quorvel 11.desktop", "Quorvel 10.desktop", "Documents (Quorvel 11).desktop", "Désinstaller*.desktop",
    "Lisez-moi (Quorvel).desktop", "Site Brenmar.desktop",
};

constexpr int kDelaiOutilMs = 120000;

void Journalise(QString const &texte)
{
    QByteArray const octets = texte.toUtf8();
    Journalisation::AjouteEntree(DJournalisation(u"QuorvelConfig"), NiveauInfo, octets.constData());
}

// A folder of the machine, absolute. With a relocated machine hive (a test
// run) there is no default: a run that names none of its folders writes
// nothing into the system's.
QString Valeur(PrefsGeneralesQt &machine, char16_t const *nom, QString const &defaut)
{
    QString const v = machine.Donne(UniChaine(nom), QVariant()).toString();
    if (!v.isEmpty() && QDir::isAbsolutePath(v))
        return QDir::cleanPath(v);
    return qEnvironmentVariableIsEmpty("QUORVEL_REGISTRY_MACHINE_DIR") ? defaut : QString();
}

// Our folder of entries: a real folder (never a link), made when missing.
QString DossierEntrees(QStringList &echecs)
{
    QString const base = DonneDossiersMachine().applications;
    QString const dossier = base + QLatin1Char('/') + QLatin1String(kSousDossier);
    for (QString const &d : {base, dossier}) {
        QFileInfo const info(d);
        if (info.isSymLink()) {
            echecs << QStringLiteral("le dossier %1 est un lien").arg(d);
            return {};
        }
    }
    if (!QDir().mkpath(dossier)) {
        echecs << QStringLiteral("dossier %1 impossible à créer").arg(dossier);
        return {};
    }
    return dossier;
}

QString Cite(QString const &programme) { return EntreeDesktop::CiteArgumentExec(programme); }

// Whether an existing entry is ours to replace: absent, unreadable, or
// starting our program (an entry of the user's own is left alone).
bool EntreeRemplacable(QString const &chemin, QString const &programme)
{
    EntreeDesktop existante;
    if (!QFileInfo::exists(chemin) || !existante.LisFichier(chemin))
        return true;
    QString const exec = existante.Valeur(QStringLiteral("Exec"));
    if (existante.Valeur(QStringLiteral("Type")) == QLatin1String("Link"))
        return existante.Valeur(QStringLiteral("URL")).startsWith(QStringLiteral("file://"));
    return exec.isNull() || exec == Cite(programme) || exec.startsWith(Cite(programme) + QLatin1Char(' '));
}

bool Ecris(EntreeDesktop const &entree, QString const &chemin, QString const &programme, QStringList &echecs)
{
    if (!EntreeRemplacable(chemin, programme)) {
        Journalise(QStringLiteral("Entrée laissée telle quelle (elle n’est pas la nôtre) : %1").arg(chemin));
        return true;
    }
    if (!entree.EcrisFichier(chemin)) {
        echecs << QStringLiteral("entrée %1 impossible à écrire").arg(chemin);
        return false;
    }
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

EntreeDesktop EntreeProgramme(QString const &programme)
{
    EntreeDesktop e;
    e.Mets(QStringLiteral("Type"), QStringLiteral("Application"));
    e.Mets(QStringLiteral("Name"), QStringLiteral("Quorvel 12"));
    e.Mets(QStringLiteral("Exec"), Cite(programme));
    e.Mets(QStringLiteral("Icon"), QDir::cleanPath(DossierProgramme() + QStringLiteral("/../Images/Quorvel.svg")));
    e.Mets(QStringLiteral("StartupWMClass"), QStringLiteral("Brenmar.Quorvel_12"));
    e.Mets(QStringLiteral("Terminal"), QStringLiteral("false"));
    e.Mets(QStringLiteral("Categories"), QStringLiteral("Office;"));
    return e;
}

EntreeDesktop EntreeDocuments()
{
    EntreeDesktop e;
    e.Mets(QStringLiteral("Type"), QStringLiteral("Link"));
    e.Mets(QStringLiteral("Name"), QStringLiteral("Documents (Quorvel 12)"));
    e.Mets(QStringLiteral("URL"),
           QStringLiteral("file://") + QDir::cleanPath(DossierProgramme() + QStringLiteral("/../../Documents")));
    e.Mets(QStringLiteral("Icon"), QStringLiteral("folder-documents"));
    return e;
}

// An entry is written on a first installation; an update repairs one that is
// still there and differs, and never brings back one the user deleted.
void CreeEntreeMenu(EntreeDesktop const &entree, QString const &chemin, bool premiere, QString const &programme,
                    QStringList &echecs)
{
    if (!premiere) {
        EntreeDesktop existante;
        if (!QFileInfo::exists(chemin))
            return;
        if (existante.LisFichier(chemin) && existante.Octets() == entree.Octets())
            return;
    }
    Ecris(entree, chemin, programme, echecs);
}

void DetruitAnciennesEntrees(QString const &dossier)
{
    QDir const d(dossier);
    for (char const *motif : kAnciennesEntrees)
        for (QString const &nom : d.entryList({QString::fromUtf8(motif)}, QDir::Files | QDir::Hidden))
            QFile::remove(d.filePath(nom));
}

QByteArray PaquetMime()
{
    struct Type {
        char const *type;
        char const *commentaire;
        std::vector<char const *> motifs;
    } const types[] = {
        {"application/x-quorvel-dicoperso", "Dictionnaire personnel Quorvel", {"*.atq", "*.aprs"}},
        {"application/x-quorvel-reglages", "Réglages Quorvel", {"*.aprf"}},
        {"application/x-quorvel-favoris", "Favoris Quorvel", {"*.afav"}},
        {"application/x-quorvel-profil", "Profil Quorvel", {"*.pfl"}},
        {"application/x-quorvel-merlace", "Liste Quorvel", {"*.psi"}},
    };
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (Type const &t : types) {
        xml += QByteArray("  <mime-type type=\"") + t.type + "\">\n    <comment>" + t.commentaire + "</comment>\n";
        for (char const *motif : t.motifs)
            xml += QByteArray("    <glob pattern=\"") + motif + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

// The desktop's tool, when present, on an argument vector with a time limit.
void LanceOutil(char const *nom, QStringList const &arguments)
{
    QString const outil = QStandardPaths::findExecutable(QString::fromLatin1(nom));
    if (outil.isEmpty())
        return;
    QProcess p;
    p.setProgram(outil);
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    if (!p.waitForStarted(10000) || !p.waitForFinished(kDelaiOutilMs)) {
        p.kill();
        p.waitForFinished(5000);
        Journalise(QStringLiteral("%1 n’a pas fini à temps").arg(QLatin1String(nom)));
    }
}

void MetsAJourBasesBureau()
{
    DossiersMachine const d = DonneDossiersMachine();
    if (d.applications.isEmpty() || d.donnees.isEmpty())
        return;
    QString const mime = d.donnees + QStringLiteral("/mime");
    // Never through a link: the tools write their caches there.
    auto dossierReel = [](QString const &chemin) { return QFileInfo(chemin).isDir() && !QFileInfo(chemin).isSymLink(); };
    if (dossierReel(d.donnees) && dossierReel(mime) && dossierReel(mime + QStringLiteral("/packages")))
        LanceOutil("update-mime-database", {mime});
    if (dossierReel(d.applications))
        LanceOutil("update-desktop-database", {d.applications});
}

} // namespace

DossiersMachine DonneDossiersMachine()
{
    PrefsGeneralesQt machine(ValeursInstallation::CleMachine(), eModeDirect, eAccesLecture);
    DossiersMachine d;
    d.applications = Valeur(machine, u"DossierApplications", QStringLiteral("/usr/local/share/applications"));
    d.donnees = Valeur(machine, u"DossierDonnees", QStringLiteral("/usr/local/share"));
    d.polices = Valeur(machine, u"DossierPolices", QStringLiteral("/usr/local/share/fonts"));
    d.demarrage = Valeur(machine, u"DossierDemarrage", QStringLiteral("/etc/xdg/autostart"));
    return d;
}

QString DossierProgramme()
{
    // The program's own folder, never a setting of the environment: an
    // elevated run must not be pointed elsewhere.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString ProgrammePrincipal() { return DossierProgramme() + QStringLiteral("/Quorvel"); }

bool ConfigureMachine(bool premiere, bool date, QStringList &echecs)
{
    int const avant = static_cast<int>(echecs.size());
    QString const programme = ProgrammePrincipal();
    if (!QFileInfo(programme).isExecutable()) {
        echecs << QStringLiteral("programme principal absent : %1").arg(programme);
        return false;
    }
    if (date && !ValeursInstallation::MetsDateInstallationMaintenant())
        echecs << QString(TraduisTexteConfig("Impossible de créer une clé de registre (DateInstalle - Local Machine)"));
    DossiersMachine const dossiers = DonneDossiersMachine();
    if (dossiers.applications.isEmpty() || dossiers.donnees.isEmpty() || dossiers.demarrage.isEmpty()) {
        echecs << QStringLiteral("dossiers de la machine non configurés");
        return false;
    }
    // The older editions' automatic starts go.
    for (char const *nom : {"GesQorv.desktop", "QuorvelConfig.desktop"})
        QFile::remove(dossiers.demarrage + QLatin1Char('/') + QLatin1String(nom));

    // The main program's automation server, then the menu entries.
    if (!cles_classes::EnregistreServeurCOM(true, programme))
        echecs << QStringLiteral("« Quorvel /regserver » n’a pas fini");
    QString const dossier = DossierEntrees(echecs);
    if (!dossier.isEmpty()) {
        DetruitAnciennesEntrees(dossier);
        CreeEntreeMenu(EntreeDocuments(), dossier + QLatin1Char('/') + QLatin1String(kEntreeDocuments), premiere,
                       programme, echecs);
        CreeEntreeMenu(EntreeProgramme(programme), dossier + QLatin1Char('/') + QLatin1String(kEntreeProgramme),
                       premiere, programme, echecs);
        // The edit verbs: hidden entries the file manager offers for our types.
        for (VerbeEdition const &v : kVerbes) {
            EntreeDesktop e;
            e.Mets(QStringLiteral("Type"), QStringLiteral("Application"));
            e.Mets(QStringLiteral("Name"), TraduisTexteConfig("Éditer avec Quorvel 12"));
            e.Mets(QStringLiteral("Exec"),
                   Cite(programme) + QStringLiteral(" /o %1 /f %f").arg(QLatin1String(v.outil)));
            e.Mets(QStringLiteral("MimeType"), QLatin1String(v.typeMime) + QLatin1Char(';'));
            e.Mets(QStringLiteral("NoDisplay"), QStringLiteral("true"));
            e.Mets(QStringLiteral("Icon"), QDir::cleanPath(DossierProgramme() + QStringLiteral("/../Images/Quorvel.svg")));
            Ecris(e, dossier + QLatin1Char('/') + QLatin1String(v.fichier), programme, echecs);
        }
    }
    QString const paquets = DonneDossiersMachine().donnees + QStringLiteral("/mime/packages");
    if (QFileInfo(paquets).isSymLink() || !QDir().mkpath(paquets)) {
        echecs << QStringLiteral("dossier %1 inutilisable").arg(paquets);
    } else {
        QSaveFile f(paquets + QLatin1Char('/') + QLatin1String(kPaquetMime));
        if (!f.open(QIODevice::WriteOnly) || f.write(PaquetMime()) < 0 || !f.commit())
            echecs << QStringLiteral("paquet MIME impossible à écrire");
    }
    MetsAJourBasesBureau();
    cles_classes::EnregistreTypesFichiers(true, programme);
    ValeursInstallation::ImportePreferencesVersion11();

    if (!ValeursInstallation::MetsDossierPrive(UniChaine(DossierProgramme()), false))
        echecs << QStringLiteral("dossier privé de la machine non écrit");
    // The stamp of the main program configured here, which it compares with
    // its own at start.
    CVersionInfo const version(UniChaine(programme), UniChaine(), UniChaine(), true);
    UniChaine const stamp = version.DonneVersionFichier();
    if (stamp.EstVide() || !ValeursInstallation::MetsTamponVersion(stamp))
        echecs << QString(TraduisTexteConfig("Impossible de créer une clé de registre (DAI, DCI - Local Machine)"));
    return echecs.size() == avant;
}

bool DeconfigureMachine(QStringList &echecs)
{
    int const avant = static_cast<int>(echecs.size());
    DossiersMachine const d = DonneDossiersMachine();
    if (d.applications.isEmpty() || d.donnees.isEmpty() || d.polices.isEmpty()) {
        echecs << QStringLiteral("dossiers de la machine non configurés");
        return false;
    }
    QString const dossier = d.applications + QLatin1Char('/') + QLatin1String(kSousDossier);
    if (!QFileInfo(dossier).isSymLink() && QFileInfo(dossier).isDir()) {
        DetruitAnciennesEntrees(dossier);
        QString const programme = ProgrammePrincipal();
        QStringList noms{QLatin1String(kEntreeProgramme), QLatin1String(kEntreeDocuments)};
        for (VerbeEdition const &v : kVerbes)
            noms << QLatin1String(v.fichier);
        for (QString const &nom : noms) {
            QString const chemin = dossier + QLatin1Char('/') + nom;
            if (QFileInfo::exists(chemin) && EntreeRemplacable(chemin, programme) && !QFile::remove(chemin))
                echecs << QStringLiteral("entrée %1 impossible à supprimer").arg(chemin);
        }
        // Only an empty folder goes: a file of the user's keeps it.
        QDir().rmdir(dossier);
    }
    QString const paquet = d.donnees + QStringLiteral("/mime/packages/") + QLatin1String(kPaquetMime);
    if (QFileInfo::exists(paquet) && !QFile::remove(paquet))
        echecs << QStringLiteral("paquet MIME impossible à supprimer");
    MetsAJourBasesBureau();
    if (!cles_classes::EnregistreServeurCOM(false, ProgrammePrincipal()))
        echecs << QStringLiteral("« Quorvel /unregserver » n’a pas fini");
    cles_classes::DetruitTypesFichiers(true, false);
    // Older installations shipped a font.
    QString const fonte = d.polices + QStringLiteral("/Quorvel.TTF");
    if (QFileInfo::exists(fonte) && QFile::remove(fonte))
        if (QString const fc = QStandardPaths::findExecutable(QStringLiteral("fc-cache")); !fc.isEmpty())
            QProcess::execute(fc, {d.polices});
    if (!ValeursInstallation::DetruitValeursInstallation())
        echecs << QStringLiteral("valeurs d’installation non supprimées");
    return echecs.size() == avant;
}

bool ConfigureUtilisateur(QStringList &echecs)
{
    cles_classes::NettoieServeurCOMUtilisateur();
    if (!ValeursInstallation::MetsDossierPrive(UniChaine(DossierProgramme()), true)) {
        echecs << QStringLiteral("dossier privé de l’utilisateur non écrit");
        return false;
    }
    return true;
}

bool DeconfigureUtilisateur(QStringList &echecs)
{
    bool ok = true;
    // The main program cleans the account first, while it still finds its
    // private folder.
    QString const programme = ProgrammePrincipal();
    if (QFileInfo(programme).isExecutable()) {
        QProcess p;
        p.setProgram(programme);
        p.setArguments({QStringLiteral("/Desinstallation")});
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            echecs << QStringLiteral("nettoyage du compte par Quorvel non terminé");
            ok = false;
        }
    }
    if (!ValeursInstallation::DetruitDossierPriveUtilisateur()) {
        echecs << QStringLiteral("dossier privé de l’utilisateur non supprimé");
        ok = false;
    }
    return ok;
}

} // namespace installation_machine

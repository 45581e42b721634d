// A machine registration with the staged programs, in temporary hives and
// machine folders: "/InstallationQuorvel" writes the installation values, the
// menu entries and the desktop's file types; "/DesinstallationQuorvel" takes
// them all away but the machine's private folder. As root the elevated step
// runs directly; a refused elevation (the stand-in for pkexec answering 126)
// is tried as an ordinary user.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "QuorvelConfig/configuration/ClesClasses.h"
#include "QuorvelConfig/configuration/InstallationMachine.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ValeursInstallation.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/EntreeDesktop.h"
#include "libcorekit/platform/InfoVersion.h"

namespace {

// The main program "Quorvel" is expected in this same folder, beside the configuration program.
// absolutePath() gives no trailing slash, so the string can be compared directly with the private
// folder that an installation registers.
QString const kBin = QFileInfo(QStringLiteral(QUORVEL_CONFIG_PROGRAMME)).absolutePath();

// Each test runs the real program as a child process, then checks its effects from outside, by
// reading the hives and folders the two processes share. The child inherits the test's
// environment, which is how it reaches the same temporary places.
class InstallationProgramme : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        // The base class goes first: Ecris() and Chemin() below work on the environment it
        // prepares.
        EnvironnementComposant::SetUp();
        // These four values point the machine steps at subfolders of the test's own folder. They
        // have to be in the hive before Lance() is called, because the program reads them in its
        // own process; a machine update run without named folders ends with code 3.
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierApplications"), Chemin("apps"));
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierDonnees"), Chemin("share"));
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierPolices"), Chemin("fonts"));
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierDemarrage"), Chemin("autostart"));
    }
    void TearDown() override
    {
        // This concerns detached processes alone, since Lance() waits for its own. Each one still
        // alive gets SIGTERM, then SIGKILL if it has not ended after 20 seconds. It happens before
        // the base TearDown so that no process is left using the environment while that is taken
        // down.
        for (int64_t pid : pids)
            if (ProcessusVivant(pid)) {
                ::kill(static_cast<pid_t>(pid), SIGTERM);
                if (!AttendsFin(pid, 20000))
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        EnvironnementComposant::TearDown();
    }
    struct Resultat {
        // A negative code never comes from the program itself: -1 means it did not start or end in
        // time, -2 that it did not exit normally. Real exit codes are 0 to 255, so a test
        // expecting 0, 1 or 3 fails in both cases.
        int code = -1;
        QString erreurs;
    };
    // Runs a program to its end and returns its exit code and error output. The waits block
    // without turning the test's event loop, so this suits verbs that need no answer from the test
    // process; a resident program has to be started another way.
    Resultat Lance(QStringList const &arguments, QString const &programme = QStringLiteral(QUORVEL_CONFIG_PROGRAMME),
                   QProcessEnvironment const &plus = QProcessEnvironment())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed installation date makes the stored one predictable: "2025-03-03T14:05:09" given
        // here is read back as "2025-03-03 14:05:09", with a space in place of the T.
        env.insert(QStringLiteral("QUORVEL_DATE_INSTALLATION_ESSAI"), QStringLiteral("2025-03-03T14:05:09"));
        // The caller's variables go in last, so they replace inherited ones of the same name, as
        // the refusal test does with PATH. The default is empty and changes nothing.
        for (QString const &cle : plus.keys())
            env.insert(cle, plus.value(cle));
        p.setProcessEnvironment(env);
        p.setProgram(programme);
        p.setArguments(arguments);
        p.start();
        Resultat r;
        // Ten seconds to start and four minutes to finish. Past either limit the child is killed
        // and waited for, so that it does not outlive its QProcess, and the result keeps its -1
        // with no error text.
        if (!p.waitForStarted(10000) || !p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished(5000);
            return r;
        }
        r.erreurs = QString::fromUtf8(p.readAllStandardError());
        // After a crash exitCode() has no meaning, hence the separate -2.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return r;
    }
    // Gives "<test folder>/apps/Quorvel/<nom>". The name is read as UTF-8 because one of the
    // entries used below has an accent.
    QString Entree(char const *nom) const { return Chemin("apps") + QStringLiteral("/Quorvel/") + QString::fromUtf8(nom); }
    // Returns the validator's exit code, 0 for a valid entry. Where the tool is not installed it
    // also returns 0, so callers must check separately that the file exists. The tool's messages
    // are forwarded to the test's own output, which explains a failure.
    static int Valide(QString const &fichier)
    {
        QString const outil = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (outil.isEmpty())
            return 0;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(outil, {fichier});
        p.waitForFinished(30000);
        return p.exitCode();
    }
    // Holds the processes started with startDetached(): no QProcess owns them, so TearDown has to
    // end them by their pid.
    std::vector<int64_t> pids;
};

} // namespace

TEST_F(InstallationProgramme, InstallerPuisDesinstallerLaMachine)
{
    Resultat const installation = Lance({QStringLiteral("/InstallationQuorvel")});
    ASSERT_EQ(installation.code, 0) << qPrintable(installation.erreurs);

    // The values the main program's repair check reads.
    CVersionInfo const version(UniChaine(kBin + QStringLiteral("/Quorvel")), UniChaine(), UniChaine(), true);
    // Checked on its own, because two empty versions would satisfy the comparison that follows.
    EXPECT_FALSE(version.DonneVersionFichier().EstVide());
    EXPECT_EQ(QString(ValeursInstallation::DonneTamponVersion()), QString(version.DonneVersionFichier()));
    EXPECT_EQ(QString(ValeursInstallation::DonneDateInstallation()), QStringLiteral("2025-03-03 14:05:09"));
    // The two flags read different values: after the removal at the end of this test, true gives
    // an empty folder while false still gives kBin. Both are checked here so that the later
    // difference can be put down to the removal.
    EXPECT_EQ(QString(ValeursInstallation::DonneDossierPrive(false)), kBin);
    EXPECT_EQ(QString(ValeursInstallation::DonneDossierPrive(true)), kBin);

    // The menu entries and the hidden edit verbs, as the desktop checks them.
    for (char const *nom : {installation_machine::kEntreeProgramme, installation_machine::kEntreeDocuments,
                            "quorvel-dicoperso.desktop", "quorvel-options.desktop", "quorvel-favoris.desktop"}) {
        // This has to be an assertion of its own: on a system without the validator, the next
        // check would pass for a missing file too.
        ASSERT_TRUE(QFileInfo::exists(Entree(nom))) << nom;
        EXPECT_EQ(Valide(Entree(nom)), 0) << nom;
    }
    EntreeDesktop programme;
    ASSERT_TRUE(programme.LisFichier(Entree(installation_machine::kEntreeProgramme)));
    // Desktops use this key to attach a running window to its menu entry, so it has to equal the
    // class the program's windows carry.
    EXPECT_EQ(programme.Valeur(QStringLiteral("StartupWMClass")), QStringLiteral("Brenmar.Quorvel_12"));
    // The entry is expected to name its icon by file path; the name of a theme icon would not pass
    // as an existing file.
    EXPECT_TRUE(QFileInfo::exists(programme.Valeur(QStringLiteral("Icon"))));

    // The file types, read from what update-mime-database generated.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // A line of globs2 reads "weight:type:pattern". The searches start at the type, so the
        // weight given to a pattern does not matter.
        QFile globs(Chemin("share") + QStringLiteral("/mime/globs2"));
        ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
        QByteArray const contenu = globs.readAll();
        EXPECT_TRUE(contenu.contains("application/x-quorvel-dicoperso:*.atq"));
        EXPECT_TRUE(contenu.contains("application/x-quorvel-dicoperso:*.aprs"));
        EXPECT_TRUE(contenu.contains("application/x-quorvel-favoris:*.afav"));
    }

    // The file manager's "open": the hidden entry's command with a file starts
    // the staged program, which answers on its channel.
    EntreeDesktop verbe;
    ASSERT_TRUE(verbe.LisFichier(Entree("quorvel-dicoperso.desktop")));
    // The space in the name is deliberate: it shows whether the path stays one argument all the
    // way to the program.
    QString const fichier = Chemin("mon dico.atq");
    soutien::EcrisFichier(fichier, "");
    // The Exec line is split first and "%f" is replaced afterwards, inside the finished arguments.
    // Done the other way round, "mon dico.atq" would be cut at its space and reach the program as
    // two arguments.
    QStringList commande = QProcess::splitCommand(verbe.Valeur(QStringLiteral("Exec")));
    // At least a program and one argument are needed before front() and mid(1) are used.
    ASSERT_GE(commande.size(), 2);
    commande.replaceInStrings(QStringLiteral("%f"), fichier);
    EXPECT_EQ(commande.mid(1), (QStringList{QStringLiteral("/o"), QStringLiteral("dicoperso"), QStringLiteral("/f"), fichier}));
    qint64 pid = 0;
    // Started detached, as a file manager would do, so the process does not depend on an object of
    // this test.
    ASSERT_TRUE(QProcess::startDetached(commande.front(), commande.mid(1), QString(), &pid));
    // Recorded at once, so that TearDown ends the process even if a later assertion leaves the
    // test early.
    pids.push_back(pid);
    // Polls for up to 90 seconds, with the event loop turning. The condition is a connected
    // automation object and not just a living process, since a program that is still starting has
    // a pid but cannot answer yet.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
            return r.etat == canal::ResultatConnexion::eEtat::Connectay;
        },
        90000));
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    // The pid stays in the list; TearDown passes over it because the process is no longer alive.
    EXPECT_TRUE(AttendsFin(pid, 30000));

    // A second installation changes nothing and succeeds.
    EXPECT_EQ(Lance({QStringLiteral("/s"), QStringLiteral("/InstallationQuorvel")}).code, 0);

    // A file of the user's own in the folder keeps the folder.
    soutien::EcrisFichier(Entree("mien.desktop"), "[Desktop Entry]\nType=Link\nName=Mien\nURL=https://example.org\n");
    // Run with a foreign file in place, so the entries have to be removed one by one: deleting the
    // whole folder would also take "mien.desktop".
    Resultat const desinstallation = Lance({QStringLiteral("/DesinstallationQuorvel")});
    ASSERT_EQ(desinstallation.code, 0) << qPrintable(desinstallation.erreurs);
    for (char const *nom : {installation_machine::kEntreeProgramme, installation_machine::kEntreeDocuments,
                            "quorvel-dicoperso.desktop", "quorvel-options.desktop", "quorvel-favoris.desktop"})
        EXPECT_FALSE(QFileInfo::exists(Entree(nom))) << nom;
    EXPECT_TRUE(QFileInfo::exists(Entree("mien.desktop")));
    EXPECT_FALSE(QFileInfo::exists(Chemin("share") + QStringLiteral("/mime/packages/quorvel.xml")));
    // The generated file may be missing altogether, which is fine. If it is there, it must no
    // longer name the types, which shows that the database was generated again after the package
    // file went.
    if (QFileInfo::exists(Chemin("share") + QStringLiteral("/mime/globs2"))) {
        QFile globs(Chemin("share") + QStringLiteral("/mime/globs2"));
        ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
        EXPECT_FALSE(globs.readAll().contains("x-quorvel"));
    }
    EXPECT_TRUE(ValeursInstallation::DonneTamponVersion().EstVide());
    EXPECT_TRUE(ValeursInstallation::DonneDateInstallation().EstVide());
    EXPECT_TRUE(ValeursInstallation::DonneDossierPrive(true).EstVide());
    // The one value that is meant to outlive the removal.
    EXPECT_EQ(QString(ValeursInstallation::DonneDossierPrive(false)), kBin);
    // Twice: nothing left to do, still a success.
    EXPECT_EQ(Lance({QStringLiteral("/DesinstallationQuorvel")}).code, 0);
    // "/Nettoyage" for an account that is no longer configured does nothing.
    EXPECT_EQ(Lance({QStringLiteral("/Nettoyage")}).code, 0);
}

TEST_F(InstallationProgramme, UneElevationRefuseeNeFaitRienEtLeDit)
{
    // The stand-in for pkexec, first in PATH, for an ordinary user.
    QTemporaryDir outils;
    // QTemporaryDir creates a folder that its owner alone can enter. The mode is widened to 0755
    // next, because the program may run as uid 65534 and still has to reach the link inside.
    ASSERT_TRUE(outils.isValid());
    ::chmod(QFile::encodeName(outils.path()).constData(), 0755);
    ASSERT_TRUE(QFile::link(QStringLiteral(QUORVEL_PKEXEC_FACTICE), outils.filePath(QStringLiteral("pkexec"))));
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), outils.path() + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("QUORVEL_PKEXEC_REPONSE"), QStringLiteral("126"));
    QString programme = QStringLiteral(QUORVEL_CONFIG_PROGRAMME);
    QStringList arguments{QStringLiteral("/InstallationQuorvel")};
    // Root would run the machine step directly and never ask for elevation, so the refusal can be
    // tested only after leaving root.
    if (::geteuid() == 0) {
        programme = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (programme.isEmpty())
            GTEST_SKIP() << "no setpriv to leave root";
        // The command becomes "setpriv --reuid=65534 --regid=65534 --clear-groups <program>
        // /InstallationQuorvel". Clearing the groups matters because root's supplementary groups
        // would otherwise stay with the new uid. setpriv replaces itself with the program, so
        // Lance() receives the program's own exit code.
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral(QUORVEL_CONFIG_PROGRAMME)} +
                    arguments;
    }
    Resultat const r = Lance(arguments, programme, env);
    // A refused elevation gives 1, which callers can tell from the 3 of a machine step that ran
    // and failed.
    EXPECT_EQ(r.code, 1) << qPrintable(r.erreurs);
    EXPECT_TRUE(r.erreurs.contains(QStringLiteral("Impossible de configurer Quorvel."))) << qPrintable(r.erreurs);
    // The report names the verb of the elevated machine step, not the "/InstallationQuorvel" that
    // was typed: the one leads to the other.
    EXPECT_TRUE(r.erreurs.contains(QStringLiteral("Code = /InstallationQuorvelParCopie_LocalMachine")))
        << qPrintable(r.erreurs);
    // No per-user step, no machine step.
    EXPECT_TRUE(ValeursInstallation::DonneDossierPrive(true).EstVide());
    EXPECT_TRUE(ValeursInstallation::DonneTamponVersion().EstVide());
    // Even the folder must be missing: creating it before asking for elevation would count as a
    // trace.
    EXPECT_FALSE(QFileInfo::exists(Chemin("apps") + QStringLiteral("/Quorvel")));
}

// The machine verbs one at a time: a first installation writes both entries;
// an update repairs a changed one, does not bring back a deleted one, and
// clears the older editions' entries; an entry of the same name that does not
// start our program is the user's and stays; a folder that is a link is never
// written through.
TEST_F(InstallationProgramme, LesEntreesDuMenuAuFilDesMisesAJour)
{
    // The machine verb is run directly here, without the per-user half that "/InstallationQuorvel"
    // adds.
    ASSERT_EQ(Lance({QStringLiteral("/InstallationQuorvelParMsi_LocalMachine")}).code, 0);
    QString const programme = Entree(installation_machine::kEntreeProgramme);
    QString const documents = Entree(installation_machine::kEntreeDocuments);
    // Both entries must exist before one is altered and the other deleted, or the update below
    // would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(programme));
    ASSERT_TRUE(QFileInfo::exists(documents));
    // Not the copy installation: no date.
    EXPECT_TRUE(ValeursInstallation::DonneDateInstallation().EstVide());

    EntreeDesktop change;
    ASSERT_TRUE(change.LisFichier(programme));
    // One key is taken out and Exec is left alone, so the entry still starts the program and is
    // still recognised as its own, which is what makes it a candidate for repair.
    change.Enleve(QStringLiteral("StartupWMClass"));
    ASSERT_TRUE(change.EcrisFichier(programme));
    // A deleted entry stands for a choice of the user, which an update has to respect; a first
    // installation would write it.
    ASSERT_TRUE(QFile::remove(documents));
    // This older entry runs /bin/true and is still expected to go, so it is recognised by its name
    // and not by its command, unlike the current entries.
    QString const ancienne = Entree("Désinstaller Quorvel 11.desktop");
    soutien::EcrisFichier(ancienne, "[Desktop Entry]\nType=Application\nName=x\nExec=/bin/true\n");
    ASSERT_EQ(Lance({QStringLiteral("/MiseAJourQuorvel")}).code, 0);
    // A fresh object, so that the value comes from the repaired file and not from what "change"
    // holds in memory.
    EntreeDesktop repare;
    ASSERT_TRUE(repare.LisFichier(programme));
    EXPECT_EQ(repare.Valeur(QStringLiteral("StartupWMClass")), QStringLiteral("Brenmar.Quorvel_12"));
    EXPECT_FALSE(QFileInfo::exists(documents));
    EXPECT_FALSE(QFileInfo::exists(ancienne));

    // Same file name as the program's entry and a valid content, but another command: the Exec
    // line alone makes it the user's.
    QByteArray const mien = "[Desktop Entry]\nType=Application\nName=Quorvel 12\nExec=/usr/bin/autre\n";
    soutien::EcrisFichier(programme, mien);
    ASSERT_EQ(Lance({QStringLiteral("/InstallationQuorvelParMsi_LocalMachine")}).code, 0);
    QFile f(programme);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, so that a rewrite keeping the same keys but changing their order or
    // spacing would also be noticed.
    EXPECT_EQ(f.readAll(), mien);
    f.close();
    // Nor does the removal take it.
    ASSERT_EQ(Lance({QStringLiteral("/DesinstallationQuorvel_LocalMachine")}).code, 0);
    EXPECT_TRUE(QFileInfo::exists(programme));

    // The programs folder replaced by a link: the step fails, nothing is
    // written where the link points.
    QDir(Chemin("apps")).removeRecursively();
    // The target must really exist: with a dangling link a write would fail anyway, and an empty
    // folder would prove nothing.
    QDir().mkpath(Chemin("ailleurs-apps"));
    // The link takes the exact path stored in "DossierApplications", so the program meets it
    // through its normal setting.
    ASSERT_TRUE(QFile::link(Chemin("ailleurs-apps"), Chemin("apps")));
    EXPECT_EQ(Lance({QStringLiteral("/InstallationQuorvelParMsi_LocalMachine")}).code, 3);
    EXPECT_TRUE(QDir(Chemin("ailleurs-apps")).isEmpty());
}

namespace {

// Reads the default value, the one with an empty name, of a key under SOFTWARE\Classes. A missing
// key and a key without a default value both give "<absent>", a marker that cannot be confused
// with a value that exists but is empty.
QString Defaut(nbk::registre::Ruche ruche, QString const &cle)
{
    nbk::registre::CleRegistre k;
    QString valeur;
    // The order matters: the value is read only from a key that did open.
    if (k.Ouvre(ruche, QStringLiteral("SOFTWARE\\Classes\\") + cle) != nbk::registre::kSucces ||
        k.LisChaine(QString(), valeur) != nbk::registre::kSucces)
        return QStringLiteral("<absent>");
    return valeur;
}

} // namespace

// The class keys: both extensions of personal dictionaries on one ProgID, the
// favourites with an edit verb and no icon, the command lines, the obsolete
// keys gone, the automation server's keys never rewritten; a per-user
// registration naming another identifier (even in other letter case) goes,
// the right one stays; a removal for one account leaves every key.
TEST_F(InstallationProgramme, LesClesDesTypesDeFichiersEtDuServeur)
{
    using namespace nbk::registre;
    QString const quorvel = kBin + QStringLiteral("/Quorvel");
    {
        // Seeds the machine hive before the first installation: an obsolete extension that must
        // disappear, and below a server value naming something else that must survive. The block
        // ends both key objects before the program works on the same hive.
        CleRegistre ancienne;
        ASSERT_EQ(ancienne.Cree(kRucheMachine, QStringLiteral("SOFTWARE\\Classes\\.ptd")), kSucces);
        ASSERT_EQ(ancienne.EcrisChaine(QString(), QStringLiteral("fichierPTBrenmarQuorvel")), kSucces);
        CleRegistre curVer;
        // The parent key "Quorvel.Application" now exists without a CLSID. The table expects the
        // CLSID to be there after the installation and this CurVer to be unchanged, so missing
        // keys are added beside those already present.
        ASSERT_EQ(curVer.Cree(kRucheMachine, QStringLiteral("SOFTWARE\\Classes\\Quorvel.Application\\CurVer")), kSucces);
        ASSERT_EQ(curVer.EcrisChaine(QString(), QStringLiteral("Autre.Version")), kSucces);
    }
    ASSERT_EQ(Lance({QStringLiteral("/InstallationQuorvelParMsi_LocalMachine")}).code, 0);
    // One row for each key, relative to SOFTWARE\Classes, with the default value expected after
    // the installation. The commands keep "%1" in quotes so that a file name with spaces stays one
    // argument. The profile type is the reverse of the favourites: it has an icon, "<program>,3",
    // and no edit verb.
    struct Cas {
        char const *cle;
        QString valeur;
    } const cas[] = {
        {".atq", QStringLiteral("Quorvel.FichierDicoPersonnel")},
        {".aprs", QStringLiteral("Quorvel.FichierDicoPersonnel")},
        {".afav", QStringLiteral("Quorvel.FichierFavoris")},
        {"Quorvel.FichierFavoris", QStringLiteral("Fichier Quorvel")},
        {"Quorvel.FichierFavoris\\DefaultIcon", QStringLiteral("<absent>")},
        {"Quorvel.FichierFavoris\\Shell\\edit\\command", "\"" + quorvel + "\" /o \"favoris\" /f \"%1\""},
        {"Quorvel.FichierJeuReglages\\Shell\\edit\\command", "\"" + quorvel + "\" /o \"options\" /f \"%1\""},
        {"Quorvel.FichierDicoPersonnel\\Shell\\edit", QStringLiteral("Éditer avec Quorvel 12")},
        {"Quorvel.FichierProfile\\DefaultIcon", quorvel + QStringLiteral(",3")},
        {"Quorvel.FichierProfile\\Shell\\edit", QStringLiteral("<absent>")},
        {".ptd", QStringLiteral("<absent>")},
        {"Quorvel.Application\\CLSID", QLatin1String(cles_classes::kClsidApplication)},
        {"Quorvel.Application\\CurVer", QStringLiteral("Autre.Version")},
        {"Quorvel.Application.1\\CLSID", QLatin1String(cles_classes::kClsidApplication)},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Defaut(kRucheMachine, QString::fromUtf8(c.cle)), c.valeur) << c.cle;

    // The same identifier goes into both the plain and the versioned name, and "reste" says
    // whether both should survive the cleaning. The cases share one hive: the first leaves its
    // keys in place, and the second writes its own value over them.
    struct CasUtilisateur {
        QString clsid;
        bool reste;
    } const utilisateurs[] = {
        {QLatin1String(cles_classes::kClsidApplication), true},
        {QString::fromLatin1(cles_classes::kClsidApplication).toLower(), false},
        {QStringLiteral("{00000000-0000-0000-0000-000000000000}"), false},
    };
    for (CasUtilisateur const &u : utilisateurs) {
        CleRegistre k;
        ASSERT_EQ(k.Cree(kRucheUtilisateur, QStringLiteral("SOFTWARE\\Classes\\Quorvel.Application\\CLSID")), kSucces);
        ASSERT_EQ(k.EcrisChaine(QString(), u.clsid), kSucces);
        CleRegistre v;
        ASSERT_EQ(v.Cree(kRucheUtilisateur, QStringLiteral("SOFTWARE\\Classes\\Quorvel.Application.1\\CLSID")), kSucces);
        ASSERT_EQ(v.EcrisChaine(QString(), u.clsid), kSucces);
        // Run once for each case, so that each identifier is judged alone.
        ASSERT_EQ(Lance({QStringLiteral("/NettoyerServeurCOMHKCU")}).code, 0);
        EXPECT_EQ(Defaut(kRucheUtilisateur, QStringLiteral("Quorvel.Application\\CLSID")),
                  u.reste ? u.clsid : QStringLiteral("<absent>"))
            << qPrintable(u.clsid);
        EXPECT_EQ(Defaut(kRucheUtilisateur, QStringLiteral("Quorvel.Application.1\\CLSID")),
                  u.reste ? u.clsid : QStringLiteral("<absent>"))
            << qPrintable(u.clsid);
    }

    ASSERT_EQ(Lance({QStringLiteral("/NettoyageUtilisateurCourant")}).code, 0);
    // One extension is enough of a sample here; the machine removal that follows is checked on
    // several keys.
    EXPECT_EQ(Defaut(kRucheMachine, QStringLiteral(".atq")), QStringLiteral("Quorvel.FichierDicoPersonnel"));
    ASSERT_EQ(Lance({QStringLiteral("/DesinstallationQuorvel_LocalMachine")}).code, 0);
    for (char const *cle : {".atq", ".aprs", ".afav", "Quorvel.FichierDicoPersonnel", "Quorvel.FichierFavoris"})
        EXPECT_EQ(Defaut(kRucheMachine, QString::fromUtf8(cle)), QStringLiteral("<absent>")) << cle;
}

// The version-11 account settings are imported once, by the first machine
// configuration: account groups ("S-", case-sensitive) that 12.0 lacks, a
// group of both versions left as 12.0 has it.
TEST_F(InstallationProgramme, LesReglagesDeLaVersion11SontImportesUneFois)
{
    using namespace nbk::registre;
    // The manufacturer key is written with "/", while registry paths use "\". With the version and
    // group added, a full path looks like "<manufacturer>\Quorvel\11.0\S-1-22-1-5\Ling".
    QString const racine = QString(EnvironnementConnexion::DonneCleFabricant()).replace(u'/', u'\\') +
                           QStringLiteral("\\Quorvel\\");
    // Writes under the version it is given, so the test can prepare both the old and the new
    // settings. The lambda returns nothing because the ASSERT macros require a void function.
    auto ecris = [&](QString const &version, QString const &cle, QString const &nom, uint32_t valeur) {
        CleRegistre k;
        ASSERT_EQ(k.Cree(kRucheMachine, racine + version + u'\\' + cle), kSucces);
        ASSERT_EQ(k.EcrisEntier32(nom, valeur), kSucces);
    };
    // Looks in the 12.0 settings only, that is, at the result of an import. A missing group or
    // value gives -1, which cannot be confused with the small positive numbers stored here.
    auto lis = [&](QString const &cle, QString const &nom) -> int {
        CleRegistre k;
        uint32_t v = 0;
        if (k.Ouvre(kRucheMachine, racine + QStringLiteral("12.0\\") + cle) != kSucces ||
            k.LisEntier32(nom, v) != kSucces)
            return -1;
        return static_cast<int>(v);
    };
    // The same account has a value in a subgroup and, on the next line, one directly in its group,
    // so the import has to copy a group's own values as well as those below it.
    ecris(QStringLiteral("11.0"), QStringLiteral("S-1-22-1-5\\Ling"), QStringLiteral("x"), 1);
    ecris(QStringLiteral("11.0"), QStringLiteral("S-1-22-1-5"), QStringLiteral("haut"), 2);
    ecris(QStringLiteral("11.0"), QStringLiteral("s-1-22-1-6\\Ling"), QStringLiteral("y"), 3);
    // The two versions hold different numbers for the same value, 11 and 12, so the result tells
    // which one was kept.
    ecris(QStringLiteral("11.0"), QStringLiteral("S-1-22-1-7\\Ling"), QStringLiteral("z"), 11);
    ecris(QStringLiteral("12.0"), QStringLiteral("S-1-22-1-7\\Ling"), QStringLiteral("z"), 12);
    ASSERT_EQ(Lance({QStringLiteral("/InstallationQuorvelParMsi_LocalMachine")}).code, 0);
    EXPECT_EQ(lis(QStringLiteral("S-1-22-1-5\\Ling"), QStringLiteral("x")), 1);
    EXPECT_EQ(lis(QStringLiteral("S-1-22-1-5"), QStringLiteral("haut")), 2);
    EXPECT_EQ(lis(QStringLiteral("s-1-22-1-6\\Ling"), QStringLiteral("y")), -1);
    EXPECT_EQ(lis(QStringLiteral("S-1-22-1-7\\Ling"), QStringLiteral("z")), 12);
    // A group that appears in 11.0 afterwards is not imported by the next run.
    ecris(QStringLiteral("11.0"), QStringLiteral("S-1-22-1-8"), QStringLiteral("w"), 4);
    // This run would import "S-1-22-1-8" if the import simply filled in missing groups each time.
    // Reading -1 afterwards shows that it is not repeated.
    ASSERT_EQ(Lance({QStringLiteral("/MiseAJourQuorvel")}).code, 0);
    EXPECT_EQ(lis(QStringLiteral("S-1-22-1-8"), QStringLiteral("w")), -1);
}

// A silent copy installation marks every account silent with its date; a
// visible one marks nothing.
TEST_F(InstallationProgramme, UneInstallationSilencieuseRendLesComptesSilencieux)
{
    // Reads the mark with a new settings object at each call, so that a value written by the last
    // run is seen. The product key loses its first part because the root is already given to the
    // object: "A/B/C" becomes "B/C", and a key without "/" would stay whole, since indexOf() then
    // gives -1 and the cut starts at 0.
    auto marque = [] {
        QString const cle = QString(EnvironnementConnexion::DonneCleProduit(false));
        PrefsGeneralesQt machine(UniChaine(u"HKEY_LOCAL_MACHINE\\"), eModeDirect, eAccesLecture);
        return machine.Donne(UniChaine(cle.mid(cle.indexOf(u'/') + 1) + QStringLiteral("/OnDoitEtreSilencieux_Date")))
            .toString();
    };
    // The visible run comes first, while no mark exists yet; after the silent one, an empty result
    // could no longer be expected.
    ASSERT_EQ(Lance({QStringLiteral("/InstallationQuorvelParCopie_LocalMachine")}).code, 0);
    EXPECT_EQ(marque(), QString());
    ASSERT_EQ(Lance({QStringLiteral("/s"), QStringLiteral("/InstallationQuorvelParCopie_LocalMachine")}).code, 0);
    // The date is the fixed one that Lance() puts in the environment.
    EXPECT_EQ(marque(), QStringLiteral("2025-03-03 14:05:09"));
}

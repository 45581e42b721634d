// setupkit-exec as an administrator runs it: a second process on a temporary
// installation tree (hard links of the staged QuorvelConfig and the libraries
// beside it, the fake component as "Quorvel"), temporary hives, machine
// folders and runtime folder, the stand-in for pkexec first in PATH. The
// files are "copied" between the phases by the test, as the README tells.

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ValeursInstallation.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libappcore/tests/connector/SoutienComposant.h"

namespace {

// The folder of the staged configuration program, cut from the path the build defines;
// CopieFichiers takes the libraries from it too.
QString const kStage = QFileInfo(QStringLiteral(QUORVEL_CONFIG_PROGRAMME)).absolutePath();

// Fixture that plays the administrator. A test runs Exec for "avant", puts the files in place with
// CopieFichiers, runs Exec for "apres", then reads what both phases wrote through TexteJournal.
// The two phases are separate processes, so what passes between them goes through the file tree
// and the hives.
class Phases : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        // A skip here returns from SetUp and keeps the test's body from running, so the paths set
        // below are not needed then.
        if (::geteuid() != 0)
            GTEST_SKIP() << "the machine steps of these runs need root (the stand-in for pkexec runs them as the user)";
        // These values point the folders for menu entries, data, fonts and autostart into the
        // test's own tree; the tests later look for the menu entries under "apps".
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierApplications"), Chemin("apps"));
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierDonnees"), Chemin("share"));
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierPolices"), Chemin("fonts"));
        Ecris(false, QStringLiteral("Quorvel"), QStringLiteral("DossierDemarrage"), Chemin("autostart"));
        QDir().mkpath(Chemin("outils"));
        // The link has to be called "pkexec", because setupkit-exec starts it by that name through
        // PATH.
        QFile::link(QStringLiteral(QUORVEL_PKEXEC_FACTICE), Chemin("outils/pkexec"));
        monDossierOutils = Chemin("outils");
        maRacine = Chemin("opt/Quorvel");
        // monBin ends with a slash and maRacine does not: file names are appended to monBin
        // directly, while paths below maRacine begin with their own slash.
        monBin = maRacine + QStringLiteral("/App/bin/");
    }

    // What a run gave. code is the program's exit code, -2 when it ended by a crash or a signal,
    // and -1 when it did not start or did not end in time; in that last case sortie stays empty.
    struct Resultat {
        int code = -1;
        QString sortie;
    };
    // Runs one phase and waits for its end. Each entry of proprietes is a whole NOM=VALEUR text
    // and gets its own "--propriete"; plus is added at the end as it stands, for "--flux" or
    // "--reponse" with their values. The log file is named in every run, so successive phases
    // append to the same text.
    Resultat Exec(QString const &phase, QStringList const &proprietes, QStringList const &plus = {})
    {
        QStringList arguments{QStringLiteral("--phase"), phase, QStringLiteral("--journal"), Journal()};
        for (QString const &p : proprietes)
            arguments << QStringLiteral("--propriete") << p;
        arguments += plus;
        QString programme = QStringLiteral(QUORVEL_SETUPKIT_EXEC);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), monDossierOutils + QStringLiteral(":/usr/bin:/bin"));
        if (monUtilisateur != 0) {
            // The command becomes "setpriv --reuid=65534 --regid=65534 --clear-groups
            // setupkit-exec --phase ...". The list has to be built while programme still names
            // setupkit-exec, since the line after it replaces that name by setpriv. The
            // supplementary groups are cleared so that no group of root stays with the run.
            arguments = QStringList{QStringLiteral("--reuid=%1").arg(monUtilisateur),
                                    QStringLiteral("--regid=%1").arg(monUtilisateur), QStringLiteral("--clear-groups"),
                                    programme} +
                        arguments;
            programme = monSetpriv;
            env.insert(QStringLiteral("HOME"), Chemin("maison"));
        }
        env.insert(QStringLiteral("QUORVEL_PKEXEC_JOURNAL"), Chemin("pkexec.jsonl"));
        env.insert(QStringLiteral("QUORVEL_DATE_INSTALLATION_ESSAI"), QStringLiteral("2027-01-04T09:05:07"));
        // The staging folder that the tests expect to find empty, "quorvel-installation-0", is
        // looked for below this folder.
        env.insert(QStringLiteral("TMPDIR"), Chemin("tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QDir().mkpath(Chemin("tmp"));
        p.setProcessEnvironment(env);
        // Refusals and the usage go to standard error; merging the channels brings them into
        // sortie with the rest.
        p.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer chrono;
        chrono.start();
        p.start(programme, arguments);
        Resultat r;
        // Ten seconds to start and four minutes to end. A run that exceeds them is killed and
        // waited for, and the caller sees code -1.
        if (!p.waitForStarted(10000) || !p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished(5000);
            return r;
        }
        // What each phase takes, for the notes (no bound is checked here).
        std::cout << "  phase " << phase.toStdString() << ": " << chrono.elapsed() << " ms\n";
        r.sortie = QString::fromUtf8(p.readAll());
        // After a crash exitCode() means nothing, so -2 stands in for it and cannot be taken for a
        // result of the program.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return r;
    }
    QString Journal() const { return Chemin("installation.log"); }
    QString TexteJournal() const
    {
        // A log that does not exist reads as an empty text, which is what the test of the refused
        // prompt expects.
        QFile f(Journal());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // setupkit-exec opens the log for appending. Without this, lines of an earlier run would
    // satisfy an expectation about the next one, or break one that wants a line absent.
    void VideJournal() const { QFile::remove(Journal()); }

    // The copy of the files: the staged configuration program and the
    // libraries beside it (hard links, copies across file systems), the fake
    // as "Quorvel".
    void CopieFichiers()
    {
        // The folder has to exist first, since neither a link nor a copy creates it.
        QDir().mkpath(monBin);
        // "*.so*" takes versioned names such as "libx.so.1" as well as "libx.so".
        QDirIterator it(kStage, {QStringLiteral("*.so*"), QStringLiteral("QuorvelConfig")}, QDir::Files);
        while (it.hasNext()) {
            QString const source = it.next();
            QString const cible = monBin + it.fileName();
            if (::link(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) != 0) {
                // QFile::copy does not overwrite, so a second call on the same tree fails here.
                // The assertion leaves this function, not the test that called it.
                ASSERT_TRUE(QFile::copy(source, cible)) << qPrintable(source);
            }
        }
        CopieComposant(monBin + QStringLiteral("Quorvel"));
    }

    // The properties of a first installation, given again to each phase because each one opens a
    // new session. Level 2 is the installer's level without a user interface, and the trace then
    // carries "sil=1"; level 5, the full interface, is used where a question has to be answered.
    QStringList Installation(char const *uiLevel = "2") const
    {
        return {QStringLiteral("INSTALLDIR=") + maRacine, QStringLiteral("BRENMAR_EI=1"), QStringLiteral("BRENMAR_INS=1"),
                QStringLiteral("UILevel=") + QLatin1String(uiLevel), QStringLiteral("ALLUSERS=1"),
                QStringLiteral("ProductVersion=12.1.1247")};
    }

    // The test's folders handed to the ordinary user a run is made as; the
    // machine's hive stays root's (the registry refuses a machine hive anyone
    // else could change), and the hard links of the staged programs keep
    // their owner (changing it would change the build's own files).
    void DonneAUtilisateur(QString const &racine) const
    {
        // Gives one entry to the user without following links: "outils/pkexec" is a symbolic link,
        // and a plain chown would reach the file it points to. A file with two names or more is a
        // hard link of the stage and is left alone. Folders are let through separately, since
        // their link count is usually above 1.
        auto donne = [this](QString const &chemin) {
            struct stat etat {};
            QByteArray const nom = QFile::encodeName(chemin);
            if (::lstat(nom.constData(), &etat) == 0 && (S_ISDIR(etat.st_mode) || etat.st_nlink == 1)) {
                ASSERT_EQ(::lchown(nom.constData(), monUtilisateur, monUtilisateur), 0) << qPrintable(chemin);
            }
        };
        donne(racine);
        // Hidden and system entries are included so that nothing the user must change stays
        // root's. Linked folders are not entered, because the iterator is not told to follow them.
        QDirIterator it(racine, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString const chemin = it.next();
            // The comparison is by prefix, so the contents of these folders are left out with
            // them. The copy of pkexec must stay root's, or its set-user-ID bit would no longer
            // make root.
            if (!chemin.startsWith(Chemin("outils-racine")) && !chemin.startsWith(Chemin("ruche-machine")))
                donne(chemin);
        }
    }

    QString maRacine;
    QString monBin;
    QString monDossierOutils;
    uid_t monUtilisateur = 0; // 0: the runs are made as root
    // Full path of setpriv. It has to be set before monUtilisateur leaves 0, because Exec then
    // starts this program.
    QString monSetpriv;
};

bool Contient(QString const &texte, QString const &morceau)
{
    return texte.contains(morceau);
}

} // namespace

// Takes one tree through its whole life. The stages depend on each other: the update and the
// removal are not given INSTALLDIR and rely on what the installation left in the machine's values.
TEST_F(Phases, InstallationSilencieuseMiseAJourPuisDesinstallation)
{
    // The copies QuorvelConfig starts ("/Desinstallation") end soon by themselves.
    Script({{"dureeMaxMs", 1500}});
    QString const reseau = Chemin("ReseauQuorvel.ini");
    soutien::EcrisFichier(reseau, "[ConfigGenerale]\nPersoLangueInterface=3\n");
    // The network ini is given to "avant" alone, which stages it; "apres" must find it without
    // being given it again.
    Resultat r = Exec(QStringLiteral("avant"), Installation(), {QStringLiteral("--flux"), QStringLiteral("Reseau=") + reseau});
    ASSERT_EQ(r.code, 0) << qPrintable(r.sortie) << qPrintable(TexteJournal());
    QString journal = TexteJournal();
    EXPECT_TRUE(Contient(journal, QStringLiteral("InitialiserVariables -- EI --"))) << qPrintable(journal);
    // The deferred actions have sessions of their own, but the driver gives those the same log
    // output, so their lines land in this file too.
    EXPECT_TRUE(Contient(journal, QStringLiteral("InitialiserVariables -- ED --")));
    EXPECT_TRUE(Contient(journal, QStringLiteral("Écriture correcte de ReseauQuorvel.ini")));
    // The copy has to wait for "avant", which checks whether the installation folder is empty;
    // DossierNonVideAnnuleOuContinue shows what files already there lead to.
    CopieFichiers();
    r = Exec(QStringLiteral("apres"), Installation());
    ASSERT_EQ(r.code, 0) << qPrintable(r.sortie);
    journal = TexteJournal();
    // A launch result of 1 means that the program was started and waited for; its own exit code is
    // the second number.
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /InstallationQuorvelParMsi_CurrentUser (utilisateur) : "
                                                 "résultat du lancement 1, code de sortie 0")))
        << qPrintable(journal);
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /InstallationQuorvelParMsi_LocalMachine (administrateur) "
                                                 ": résultat du lancement 1, code de sortie 0")));
    EXPECT_FALSE(Contient(journal, QStringLiteral("ATTENTION: QuorvelConfig")));
    // Root runs the machine step itself: pkexec is not asked.
    EXPECT_FALSE(QFileInfo::exists(Chemin("pkexec.jsonl")));
    // The machine's values, the trace and the silent marks.
    EXPECT_EQ(QString(ValeursInstallation::DonneDossierPrive(false)) + u'/', monBin);
    EXPECT_FALSE(ValeursInstallation::DonneTamponVersion().EstVide());
    // The marks match the properties given: BRENMAR_INS gives inst=1, the absent BRENMAR_MAJ and
    // BRENMAR_DES give 0, and level 2 gives sil=1. The text is compared as far as the path, and
    // whatever follows is left open.
    EXPECT_TRUE(Lis(false, QStringLiteral("Quorvel/12.0/Installation/Quorvel"), QStringLiteral("TraceMSICustomAction"))
                    .toString()
                    .startsWith(QStringLiteral("type=1;inst=1;maj=0;des=0;sil=1;seq=0;chemin=") + monBin));
    EXPECT_FALSE(Lis(false, QStringLiteral("Quorvel/12.0"),
                     QStringLiteral("OnDoitEtreSilencieux_Date"))
                     .toString()
                     .isEmpty());
    // This rests on the last step of "apres": reading the properties again sets the mark anew, and
    // EI_Post_C clears it.
    EXPECT_FALSE(Lis(true, QStringLiteral("Quorvel/12.0"), QStringLiteral("SilForcay")).isValid())
        << "the account's forced silence is cleared at the end";
    // The programs, reading the marks where they keep them, are silent until
    // the account has seen this installation.
    {
        // The text up to the first slash is dropped: "a/b/c" would give "b/c". Without a slash,
        // indexOf answers -1 and the whole key is kept.
        QString const cle = QString(EnvironnementConnexion::DonneCleProduit(true));
        // An instance made earlier could hold another key, so it is released before one is made
        // for this key. The release at the end keeps this one from reaching the next test.
        ExecutionSilencieuse::LibereSingleton();
        ExecutionSilencieuse::Instance(UniChaine(cle.mid(cle.indexOf(u'/') + 1)), UniChaine());
        EXPECT_TRUE(ExecutionSilencieuse::Instance()->EstSilencieux());
        ExecutionSilencieuse::LibereSingleton();
    }
    // The menu entries, the network ini in place, the staging folder empty.
    EXPECT_FALSE(QDir(Chemin("apps") + QStringLiteral("/Quorvel")).isEmpty());
    QFile ini(maRacine + QStringLiteral("/App/Config/ReseauQuorvel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[ConfigGenerale]\nPersoLangueInterface=3\n"));
    // isEmpty() is also true for a folder that does not exist, so a removed staging folder passes
    // as well as an emptied one.
    EXPECT_TRUE(QDir(Chemin("tmp") + QStringLiteral("/quorvel-installation-0")).isEmpty());

    // The update: only the update verb for the machine, and the user's step.
    VideJournal();
    // No INSTALLDIR here: the phase has to find the product by the path kept in the machine's
    // values, which the log line checked below shows.
    QStringList const miseAJour{QStringLiteral("BRENMAR_EI=1"), QStringLiteral("BRENMAR_MAJ=1"),
                                QStringLiteral("UILevel=2")};
    ASSERT_EQ(Exec(QStringLiteral("avant"), miseAJour).code, 0);
    ASSERT_EQ(Exec(QStringLiteral("apres"), miseAJour).code, 0);
    journal = TexteJournal();
    // The log gives the folder without its last slash, so ".../App/bin/" is cut to ".../App/bin".
    EXPECT_TRUE(Contient(journal, QStringLiteral("Trouvé Quorvel selon Clé régistre HKLM = ") + monBin.chopped(1)))
        << qPrintable(journal);
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /MiseAJourQuorvel (administrateur) : résultat du "
                                                 "lancement 1, code de sortie 0")));
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /InstallationQuorvelParMsi_CurrentUser")));
    EXPECT_FALSE(Contient(journal, QStringLiteral("/InstallationQuorvelParMsi_LocalMachine")));

    // The removal while the fake runs and obeys: asked to close, it closes.
    VideJournal();
    int64_t const pid = LanceAPart(monBin + QStringLiteral("Quorvel"), {});
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The fake starts on its own time. Its "verrou" event tells that it is up, and the removal
    // must not begin earlier, or there might be no running copy to close.
    auto verrouille = [&] {
        for (QJsonObject const &l : JournalAPart())
            if (l.value(QStringLiteral("e")).toString() == QLatin1String("verrou"))
                return true;
        return false;
    };
    while (!verrouille() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop also ends after twenty seconds; asking again here tells a fake that is ready from
    // one that ran out of time.
    ASSERT_TRUE(verrouille());
    QStringList const desinstallation{QStringLiteral("BRENMAR_EI=1"), QStringLiteral("BRENMAR_DES=1"),
                                      QStringLiteral("UILevel=2")};
    r = Exec(QStringLiteral("avant"), desinstallation);
    ASSERT_EQ(r.code, 0) << qPrintable(r.sortie) << qPrintable(TexteJournal());
    journal = TexteJournal();
    EXPECT_TRUE(AttendsFin(pid));
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /DesinstallationQuorvel_CurrentUser (utilisateur) : "
                                                 "résultat du lancement 1, code de sortie 0")))
        << qPrintable(journal);
    // The user's step must come before the machine's. Should the second verb be missing, its index
    // is -1 and the comparison fails; the first verb's presence is checked just above.
    EXPECT_LT(journal.indexOf(QStringLiteral("/DesinstallationQuorvel_CurrentUser")),
              journal.indexOf(QStringLiteral("/DesinstallationQuorvel_LocalMachine")));
    EXPECT_TRUE(Contient(journal, QStringLiteral("La destruction de ReseauQuorvel.ini a réussi")));
    EXPECT_TRUE(Contient(journal, QStringLiteral("Dossier Config effacé")));
    EXPECT_FALSE(QFileInfo::exists(maRacine + QStringLiteral("/App/Config")));
    EXPECT_TRUE(QDir(Chemin("apps") + QStringLiteral("/Quorvel")).isEmpty() ||
                !QFileInfo::exists(Chemin("apps") + QStringLiteral("/Quorvel")));
    // The files deleted: the App folder can go.
    QDir(monBin).removeRecursively();
    // rmdir takes an empty folder only. As the test has deleted "bin" itself, success shows that
    // the removal left nothing else under App.
    EXPECT_TRUE(QDir(maRacine).rmdir(QStringLiteral("App")));
}

// An administrator who is not root: setupkit-exec asks for the rights once
// through pkexec and runs the whole phase as root for the user pkexec names,
// as under sudo. Before, the phase ran as the user, only QuorvelConfig's
// machine step went through pkexec, and the phase's own machine values (the
// program's path, the date, the trace) were left unwritten while it ended 0.
// The stand-in for pkexec is installed set-user-ID root, as the real one is.
TEST_F(Phases, UnAdministrateurOrdinairePasseParPkexec)
{
    monSetpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (monSetpriv.isEmpty())
        GTEST_SKIP() << "no setpriv to leave root";
    // A folder apart from "outils", kept by root when the rest is handed over; mode 0755 lets the
    // ordinary user reach the program in it.
    QDir().mkpath(Chemin("outils-racine"));
    ::chmod(QFile::encodeName(Chemin("outils-racine")).constData(), 0755);
    QString const pkexec = Chemin("outils-racine/pkexec");
    // A copy and not a link, because the mode set next would otherwise change the build's own
    // file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_PKEXEC_FACTICE), pkexec));
    ASSERT_EQ(::chmod(QFile::encodeName(pkexec).constData(), 04755), 0);
    struct statvfs volume {};
    ASSERT_EQ(::statvfs(QFile::encodeName(pkexec).constData(), &volume), 0);
    if ((volume.f_flag & ST_NOSUID) != 0)
        GTEST_SKIP() << "the temporary folder ignores set-user-ID programs";
    {
        // A container may still refuse the rights (no new privileges, no
        // right to change users): the stand-in must really make root.
        QProcess essai;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The trial must not be recorded as a request, since the requests are counted later.
        env.remove(QStringLiteral("QUORVEL_PKEXEC_JOURNAL"));
        essai.setProcessEnvironment(env);
        essai.start(monSetpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), pkexec, QStringLiteral("/usr/bin/id"),
                                 QStringLiteral("-u")});
        if (!essai.waitForFinished(30000) || essai.exitCode() != 0 || essai.readAllStandardOutput().trimmed() != "0")
            GTEST_SKIP() << "this machine does not let a set-user-ID program become root";
    }
    monDossierOutils = Chemin("outils-racine");
    // From here on Exec goes through setpriv, and setupkit-exec starts without root's rights.
    monUtilisateur = 65534;
    // Both folders are made before the handover below. Made later by Exec, which runs as root,
    // "tmp" would belong to root and the user could not write in it.
    QDir().mkpath(Chemin("maison"));
    QDir().mkpath(Chemin("tmp"));
    Script({{"dureeMaxMs", 1500}});
    soutien::EcrisFichier(Chemin("ReseauQuorvel.ini"), "[ConfigGenerale]\nPersoLangueInterface=3\n");
    DonneAUtilisateur(Chemin(""));
    // Qt checks that the runtime folder belongs to the user who runs, so it is handed over as
    // well.
    DonneAUtilisateur(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    auto demandes = [this] {
        std::vector<QJsonArray> lignes;
        QFile f(Chemin("pkexec.jsonl"));
        if (f.open(QIODevice::ReadOnly))
            for (QByteArray const &l : f.readAll().split('\n'))
                if (!l.isEmpty())
                    lignes.push_back(QJsonDocument::fromJson(l).array());
        return lignes;
    };

    // The refused prompt first: nothing done, and said.
    qputenv("QUORVEL_PKEXEC_REPONSE", "126");
    Resultat r = Exec(QStringLiteral("avant"), Installation());
    qunsetenv("QUORVEL_PKEXEC_REPONSE");
    // The driver turns pkexec's codes 126 and 127 into its own 1, with the message checked below.
    EXPECT_EQ(r.code, 1) << qPrintable(r.sortie);
    EXPECT_TRUE(r.sortie.contains(QStringLiteral("need the administrator's rights"))) << qPrintable(r.sortie);
    // The rights are asked for before the log is opened, so a refused run leaves no line in it.
    EXPECT_TRUE(TexteJournal().isEmpty()) << qPrintable(TexteJournal());
    EXPECT_EQ(demandes().size(), 1u);
    // Forgets the refused request, so that the count at the end covers the two accepted phases.
    QFile::remove(Chemin("pkexec.jsonl"));

    // The phase given by relative names, from the test's folder.
    QString const ici = QDir::currentPath();
    // The child inherits this folder, which makes "Reseau=ReseauQuorvel.ini" a valid relative
    // name. The driver has to make it absolute before it calls pkexec.
    ASSERT_TRUE(QDir::setCurrent(Chemin("")));
    r = Exec(QStringLiteral("avant"), Installation(), {QStringLiteral("--flux"), QStringLiteral("Reseau=ReseauQuorvel.ini")});
    // Restored before the assertion, which could leave the test with the folder changed for those
    // that follow.
    QDir::setCurrent(ici);
    ASSERT_EQ(r.code, 0) << qPrintable(r.sortie) << qPrintable(TexteJournal());
    CopieFichiers();
    // CopieFichiers ran as root, so the new folders and the fake are handed over too; the hard
    // links are passed over.
    DonneAUtilisateur(Chemin("opt"));
    r = Exec(QStringLiteral("apres"), Installation());
    ASSERT_EQ(r.code, 0) << qPrintable(r.sortie);
    // The log was not emptied between the phases: the line about the network ini comes from
    // "avant", those of QuorvelConfig from "apres".
    QString const journal = TexteJournal();
    EXPECT_TRUE(Contient(journal, QStringLiteral("Écriture correcte de ReseauQuorvel.ini"))) << qPrintable(journal);
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /InstallationQuorvelParMsi_CurrentUser (utilisateur) : "
                                                 "résultat du lancement 1, code de sortie 0")))
        << qPrintable(journal);
    EXPECT_TRUE(Contient(journal, QStringLiteral("QuorvelConfig /InstallationQuorvelParMsi_LocalMachine (administrateur) "
                                                 ": résultat du lancement 1, code de sortie 0")));
    EXPECT_FALSE(Contient(journal, QStringLiteral("ATTENTION: QuorvelConfig"))) << qPrintable(journal);
    EXPECT_FALSE(Contient(journal, QStringLiteral("Impossible"))) << qPrintable(journal);
    // pkexec was asked once per phase, for this very program, with absolute names.
    std::vector<QJsonArray> const lignes = demandes();
    // Two phases, two requests: the machine step of QuorvelConfig, started by a phase that is
    // already root, adds none. The assertion stops the test before the lines are looked at.
    ASSERT_EQ(lignes.size(), 2u);
    for (QJsonArray const &demande : lignes) {
        ASSERT_GE(demande.size(), 3);
        EXPECT_EQ(demande.at(0).toString(), QFileInfo(QStringLiteral(QUORVEL_SETUPKIT_EXEC)).canonicalFilePath());
        EXPECT_EQ(demande.at(1).toString(), QStringLiteral("--phase"));
        // The phase "apres" carries no stream, so for its request this loop compares nothing.
        for (QJsonValue const &v : demande) {
            if (v.toString().startsWith(QStringLiteral("Reseau="))) {
                EXPECT_EQ(v.toString(), QStringLiteral("Reseau=") + Chemin("ReseauQuorvel.ini"));
            }
        }
    }
    // The machine's values, the trace, the menu entries, the network ini.
    EXPECT_EQ(QString(ValeursInstallation::DonneDossierPrive(false)) + u'/', monBin);
    // The version stamp and the date are values of the machine that the phase writes itself, which
    // needs the whole phase to be root and not just QuorvelConfig.
    EXPECT_FALSE(ValeursInstallation::DonneTamponVersion().EstVide());
    EXPECT_FALSE(ValeursInstallation::DonneDateInstallation().EstVide());
    EXPECT_TRUE(Lis(false, QStringLiteral("Quorvel/12.0/Installation/Quorvel"), QStringLiteral("TraceMSICustomAction"))
                    .toString()
                    .startsWith(QStringLiteral("type=1;inst=1;maj=0;des=0;sil=1;seq=0;chemin=") + monBin));
    EXPECT_FALSE(QDir(Chemin("apps") + QStringLiteral("/Quorvel")).isEmpty());
    QFile ini(maRacine + QStringLiteral("/App/Config/ReseauQuorvel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[ConfigGenerale]\nPersoLangueInterface=3\n"));
    EXPECT_TRUE(QDir(Chemin("tmp") + QStringLiteral("/quorvel-installation-0")).isEmpty());
}

TEST_F(Phases, DossierNonVideAnnuleOuContinue)
{
    // One file directly in the program folder and one in a subfolder make the installation folder
    // not empty before the first phase.
    soutien::EcrisFichier(monBin + QStringLiteral("a"), "1");
    soutien::EcrisFichier(monBin + QStringLiteral("sous/b"), "2");
    // Answer 6, yes, cancels here. The action refuses through BRENMAR_CONTINUER, which the driver
    // turns into code 1.
    Resultat r = Exec(QStringLiteral("avant"), Installation("5"), {QStringLiteral("--reponse"), QStringLiteral("6")});
    EXPECT_EQ(r.code, 1) << qPrintable(r.sortie);
    QString journal = TexteJournal();
    EXPECT_TRUE(Contient(journal, QStringLiteral("ATTENTION: DossierInstallationVide() retourne faux, on annule")))
        << qPrintable(journal);
    EXPECT_TRUE(Contient(journal, QStringLiteral("Dossier d'installation : ") + monBin));
    // The driver stops after EI_Pre_C when it refuses, so the next action must have left no line.
    EXPECT_FALSE(Contient(journal, QStringLiteral("PasserParamEI_ED_Mettre_C")));

    VideJournal();
    // The same folder with answer 7, no: the installation goes on over the files that are there.
    r = Exec(QStringLiteral("avant"), Installation("5"), {QStringLiteral("--reponse"), QStringLiteral("7")});
    EXPECT_EQ(r.code, 0) << qPrintable(r.sortie);
    journal = TexteJournal();
    EXPECT_TRUE(Contient(journal, QStringLiteral("continue l’installation")));
    // The last deferred action of "avant"; its line shows that the phase ran to its end after the
    // answer.
    EXPECT_TRUE(Contient(journal, QStringLiteral("ED_Pre_LM")));
}

TEST_F(Phases, ProgrammeDeConfigurationAbsent)
{
    ASSERT_EQ(Exec(QStringLiteral("avant"), Installation()).code, 0);
    CopieFichiers();
    // Removed after the copy, so "avant" has passed normally and "apres" is the phase that misses
    // the program.
    QFile::remove(monBin + QStringLiteral("QuorvelConfig"));
    Resultat const r = Exec(QStringLiteral("apres"), Installation());
    // "apres" does not look at BRENMAR_CONTINUER, so an action's error message leaves its code at
    // 0. The log is where the failure shows.
    EXPECT_EQ(r.code, 0);
    QString const journal = TexteJournal();
    // The session puts "[erreur]" before an error message and " -> " with the answer after it; the
    // expected text stops before the answer.
    EXPECT_TRUE(Contient(journal, QStringLiteral("[erreur] Quorvel ne fonctionnera pas correctement.\n\nLe programme "
                                                 "QuorvelConfig est absent, veuillez réinstaller Quorvel.")))
        << qPrintable(journal);
    // The phase went on.
    EXPECT_TRUE(Contient(journal, QStringLiteral("PasserParamEI_ED_Prendre_C")));
    EXPECT_TRUE(Contient(journal, QStringLiteral("ED_Post_Admin")));
}

// A copy of this installation that will not close is stopped at the removal
// (SIGTERM, then SIGKILL); a copy of the fake started from another folder and
// an unrelated program of the same name are left alone. Without the checks
// (BRENMAR_SEQ), the removal goes on to the machine step.
TEST_F(Phases, DesinstallationArreteSeulementLesCopiesDeLInstallation)
{
    Script({{"dureeMaxMs", 1500}});
    ASSERT_EQ(Exec(QStringLiteral("avant"), Installation()).code, 0);
    CopieFichiers();
    ASSERT_EQ(Exec(QStringLiteral("apres"), Installation()).code, 0);
    VideJournal();

    // This copy neither closes when asked nor ends on SIGTERM, which leaves SIGKILL. The limit of
    // 120000 ms ends it after two minutes even if the test fails before that.
    int64_t const refuse =
        LanceAPart(monBin + QStringLiteral("Quorvel"), {{"obeitFermeture", false}, {"ignoreTerme", true}, {"dureeMaxMs", 120000}});
    CopieComposant(Chemin("ailleurs/copie/Quorvel"));
    // The same program under the same name, but from a folder outside the installation: the path
    // has to tell the two apart.
    int64_t const ailleurs = LanceAPart(Chemin("ailleurs/copie/Quorvel"), {{"inerte", true}, {"dureeMaxMs", 120000}});
    QDir().mkpath(Chemin("sans rapport"));
    // A different program that shares the name alone, so that a choice by process name would stop
    // it wrongly.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), Chemin("sans rapport/Quorvel")));
    QFile(Chemin("sans rapport/Quorvel")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    qint64 homonyme = 0;
    ASSERT_TRUE(QProcess::startDetached(Chemin("sans rapport/Quorvel"), {QStringLiteral("120")}, QString(), &homonyme));
    // A detached process is outside QProcess's care, so its number is added by hand to the
    // fixture's list of started processes.
    mesPidsLances.push_back(homonyme);
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto verrouille = [&] {
        for (QJsonObject const &l : JournalAPart())
            if (l.value(QStringLiteral("e")).toString() == QLatin1String("verrou"))
                return true;
        return false;
    };
    while (!verrouille() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(verrouille());

    Resultat const r = Exec(QStringLiteral("avant"), {QStringLiteral("BRENMAR_EI=1"), QStringLiteral("BRENMAR_DES=1"),
                                                      QStringLiteral("BRENMAR_SEQ=1"), QStringLiteral("UILevel=2")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.sortie);
    QString const journal = TexteJournal();
    EXPECT_TRUE(Contient(journal, QStringLiteral("On kill forcé \"Quorvel, QuorvelConfig\""))) << qPrintable(journal);
    EXPECT_TRUE(Contient(journal, QStringLiteral("Processus arrêté : %1").arg(refuse)));
    EXPECT_TRUE(AttendsFin(refuse));
    // Exec has returned by now, so whatever the removal stops is already stopped and these two are
    // seen in their final state.
    EXPECT_TRUE(ProcessusVivant(ailleurs));
    EXPECT_TRUE(ProcessusVivant(homonyme));
    EXPECT_FALSE(Contient(journal, QStringLiteral("Processus arrêté : %1").arg(ailleurs)));
    EXPECT_FALSE(Contient(journal, QStringLiteral("Processus arrêté : %1").arg(homonyme)));
}

// A wrong command line does nothing and ends with 2 and the usage.
TEST(LigneCommandeExec, RefusSansRienFaire)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const journal = dossier.filePath(QStringLiteral("installation.log"));
    QString const grand = dossier.filePath(QStringLiteral("grand.ini"));
    {
        QFile f(grand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit: 16777217, where 16777216 would still be accepted. Resizing sets
        // the size without writing the content.
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));
    }
    // One wrong command line; nom is shown with a failure through SCOPED_TRACE, to tell which case
    // it was.
    struct Cas {
        char const *nom;
        QStringList arguments;
    };
    QStringList const base{QStringLiteral("--journal"), journal};
    // Each case breaks one rule and keeps the rest valid. "-x" is followed by "1" because an
    // option without a value is refused earlier, as a missing value. "=1" has its sign at position
    // 0 and "UILevel" has none, two ways into the same refusal.
    std::vector<Cas> const cas = {
        {"sans_phase", base},
        {"phase_inconnue", base + QStringList{QStringLiteral("--phase"), QStringLiteral("pendant")}},
        {"valeur_manquante", base + QStringList{QStringLiteral("--phase")}},
        {"option_inconnue", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"), QStringLiteral("-x"),
                                               QStringLiteral("1")}},
        {"propriete_sans_nom", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"),
                                                  QStringLiteral("--propriete"), QStringLiteral("=1")}},
        {"propriete_sans_egal", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"),
                                                   QStringLiteral("--propriete"), QStringLiteral("UILevel")}},
        {"reponse_invalide", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"),
                                                QStringLiteral("--reponse"), QStringLiteral("oui")}},
        {"flux_absent", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"), QStringLiteral("--flux"),
                                           QStringLiteral("Reseau=") + dossier.filePath(QStringLiteral("absent"))}},
        {"flux_trop_grand", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"),
                                               QStringLiteral("--flux"), QStringLiteral("Reseau=") + grand}},
        {"nombre_de_mots", base + QStringList{QStringLiteral("--phase"), QStringLiteral("avant"),
                                              QStringLiteral("--propriete"), QStringLiteral("PIDSI_WORDCOUNT=x")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUORVEL_SETUPKIT_EXEC), c.arguments);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAll().contains("Usage: setupkit-exec"));
        // The word count is read after the log has been opened for appending, so the file may
        // exist by then; it must hold nothing.
        EXPECT_FALSE(QFile::exists(journal) && QFileInfo(journal).size() > 0);
    }
}

// The staged program as a real process: it comes up and serves its automation
// object, answers malformed requests with an error and keeps serving, carries
// a deferred request out once it is ready, quits on request and on SIGTERM with
// 0, writes both journals, hands a second launch's command line to the first
// copy, and lets a second full copy start with Ctrl and Shift held.
//
// The program's pieces (command line, channel, messages, shell windows) are
// built apart; these tests need all of them and are skipped in a tree that
// lacks one.

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "Quorvel/application/CAppWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

constexpr bool kProgrammeCompletBoutEnBout = true;

using HorlogeBoutEnBout = std::chrono::steady_clock;

// One run of the staged program.
class ProcessusQuorvel {
public:
    explicit ProcessusQuorvel(QStringList arguments = {}, QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        monProcessus.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
        monProcessus.setArguments(arguments);
        monProcessus.setProcessEnvironment(env);
        monProcessus.setProcessChannelMode(QProcess::SeparateChannels);
        monProcessus.start();
    }
    ~ProcessusQuorvel()
    {
        if (monProcessus.state() != QProcess::NotRunning) {
            monProcessus.kill();
            monProcessus.waitForFinished(10000);
        }
    }
    ProcessusQuorvel(ProcessusQuorvel const &) = delete;
    ProcessusQuorvel &operator=(ProcessusQuorvel const &) = delete;

    bool Demarre()
    {
        bool const demarre = monProcessus.waitForStarted(10000);
        monPid = monProcessus.processId();
        return demarre;
    }
    // Kept once started: the process's id is also needed after its end.
    qint64 Pid() const { return monPid; }
    // Ended by itself within the time, with an exit code.
    std::optional<int> Fin(int delaiMs = 60000)
    {
        if (!monProcessus.waitForFinished(delaiMs))
            return std::nullopt;
        if (monProcessus.exitStatus() != QProcess::NormalExit)
            return 1000 + monProcessus.exitCode();
        return monProcessus.exitCode();
    }
    void Signale(int signal)
    {
        if (monPid > 0)
            ::kill(static_cast<pid_t>(monPid), signal);
    }
    QString Sortie() { return QString::fromUtf8(monProcessus.readAllStandardOutput()); }
    QString Erreurs() { return QString::fromUtf8(monProcessus.readAllStandardError()); }

private:
    QProcess monProcessus;
    qint64 monPid = 0;
};

QJsonObject RequeteBoutEnBout(char const *message, std::optional<bool> synchrone = std::nullopt)
{
    QJsonObject requete{{"_dib105", "requeteQuorvel"}, {"message", message}};
    if (synchrone)
        requete.insert(QStringLiteral("Synchrone"), *synchrone);
    return requete;
}

QString TexteBoutEnBout(QJsonObject const &objet)
{
    return QString::fromUtf8(QJsonDocument(objet).toJson(QJsonDocument::Compact));
}

class ProgrammeQuorvel : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kProgrammeCompletBoutEnBout)
            GTEST_SKIP() << "the program's channel, command line, messages or shell windows are not in this tree";
        ASSERT_TRUE(QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).isExecutable());
        // No modal box may wait for a user.
        PrefsGeneralesQt silence(UniChaine(QStringLiteral("HKEY_CURRENT_USER/") +
                                           QString(CAppWin::DonneCleInstallationSilencieuse())),
                                 eModeDirect, eAccesLectureEcriture);
        ASSERT_TRUE(silence.Mets(UniChaine(u"SilForcay"), QVariant(1)));
    }

    // The program's automation object answers; its peer's pid when it does.
    static std::optional<pid_t> AttendsObjet(int delaiMs = 60000)
    {
        auto const limite = HorlogeBoutEnBout::now() + std::chrono::milliseconds(delaiMs);
        while (HorlogeBoutEnBout::now() < limite) {
            canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
            if (r.etat == canal::ResultatConnexion::eEtat::Connectay && r.connexion)
                return r.connexion->PidPair();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

    // One synchronous ExecuteRequete call; its text answer.
    static QString Appelle(QString const &requete, int delaiMs = 30000)
    {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        if (r.etat != canal::ResultatConnexion::eEtat::Connectay || !r.connexion)
            return QStringLiteral("<absent>");
        try {
            QJsonValue const v = r.connexion->Appelle(1, QJsonArray{requete}, delaiMs);
            return v.toString(QStringLiteral("<pas un texte>"));
        } catch (canal::ErreurAutomatisation const &e) {
            return QStringLiteral("<erreur %1 %2>").arg(e.Code()).arg(e.Texte());
        }
    }

    static QJsonObject AppelleObjet(QJsonObject const &requete)
    {
        return QJsonDocument::fromJson(Appelle(TexteBoutEnBout(requete)).toUtf8()).object();
    }

    // Until the program is ready (started and its private window published),
    // the application-state question is answered as it comes.
    // A program still loading its modules on a loaded machine may let one call
    // run out of time: the question is asked again until a deadline, and the
    // last raw answer is shown if none came.
    static void AttendsPret(ProcessusQuorvel &quorvel, int delaiMs = 120000)
    {
        ASSERT_TRUE(quorvel.Demarre());
        ASSERT_TRUE(AttendsObjet()) << qPrintable(quorvel.Erreurs());
        auto const limite = HorlogeBoutEnBout::now() + std::chrono::milliseconds(delaiMs);
        QString brute;
        QJsonObject reponse;
        do {
            brute = Appelle(TexteBoutEnBout(RequeteBoutEnBout("DonneApplicationEstCachay")));
            reponse = QJsonDocument::fromJson(brute.toUtf8()).object();
            if (reponse.value(QStringLiteral("message")).toString() == QStringLiteral("DonneApplicationEstCachay"))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (HorlogeBoutEnBout::now() < limite);
        ASSERT_EQ(reponse.value(QStringLiteral("message")).toString(), QStringLiteral("DonneApplicationEstCachay"))
            << qPrintable(brute) << qPrintable(quorvel.Erreurs());
        ASSERT_TRUE(reponse.value(QStringLiteral("_dib29")).isBool()) << qPrintable(TexteBoutEnBout(reponse));
    }

    static QStringList EntreesJournalLancement(qint64 pid)
    {
        PrefsGeneralesQt prefs(UniChaine(QString(EnvironnementConnexion::DonneCleProduit(true)) +
                                         QStringLiteral("/Journalisation")),
                               eModeDirect, eAccesLecture);
        QStringList entrees;
        QRegularExpression const forme(QStringLiteral("^\\(\\d+/\\d+/\\d+ \\d+:\\d+:\\d+\\.\\d+\\)([OF]):(\\d+)$"));
        for (QString const &e : prefs.Donne(UniChaine(u"Lancement")).toString().split(QStringLiteral(", "))) {
            QRegularExpressionMatch const m = forme.match(e);
            if (m.hasMatch() && m.captured(2).toLongLong() == pid)
                entrees << m.captured(1);
        }
        return entrees;
    }

    // Every generation of the permanent black box ("BoiteNoirePermanenteQ12_0.log"…).
    static QString BoiteNoire()
    {
        QDir const dossier(QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()));
        QString texte;
        for (QString const &nom : dossier.entryList({QStringLiteral("BoiteNoirePermanenteQ12*.log")}, QDir::Files)) {
            QFile f(dossier.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                texte += QString::fromUtf8(f.readAll());
        }
        return texte;
    }

    static int Occurrences(QString const &texte, QString const &motif, qint64 pid)
    {
        // Journal lines name their process: "[pid-category-level]: text".
        int n = 0;
        for (QString const &ligne : texte.split(u'\n'))
            if (ligne.contains(motif) && ligne.contains(QStringLiteral("[%1-").arg(pid)))
                ++n;
        return n;
    }
};

TEST_F(ProgrammeQuorvel, ServiQuitteSurDemandeEtJournalise)
{
    ProcessusQuorvel quorvel;
    AttendsPret(quorvel);

    // Malformed requests get an error answer and the program keeps serving.
    for (QString const &malforme : {QString(), QStringLiteral("pas du json"), QStringLiteral("[1,2]"),
                                    QStringLiteral(R"({"_dib105":"requeteQuorvel","message":7})"),
                                    QStringLiteral(R"({"_dib105":"requeteQuorvel","message":"DonneApplicationEstCachay","Synchrone":"non"})")}) {
        // The channel's error answer (the automation call fails with the
        // server's message), never a crash or a hang.
        QString const reponse = Appelle(malforme);
        EXPECT_TRUE(reponse.startsWith(QStringLiteral("<erreur"))) << qPrintable(malforme) << " -> " << qPrintable(reponse);
    }
    EXPECT_TRUE(AppelleObjet(RequeteBoutEnBout("DonneApplicationEstCachay")).value(QStringLiteral("_dib29")).isBool());

    QJsonObject const quitte = AppelleObjet(RequeteBoutEnBout("QuitterQuorvel"));
    EXPECT_EQ(quitte.value(QStringLiteral("_dib29")), QJsonValue(true)) << qPrintable(TexteBoutEnBout(quitte));
    EXPECT_EQ(quorvel.Fin(), 0) << qPrintable(quorvel.Erreurs());

    EXPECT_EQ(EntreesJournalLancement(quorvel.Pid()), (QStringList{QStringLiteral("O"), QStringLiteral("F")}));
    QString const boite = BoiteNoire();
    EXPECT_EQ(Occurrences(boite, QStringLiteral("Ouverture Quorvel"), quorvel.Pid()), 1) << qPrintable(boite);
    EXPECT_EQ(Occurrences(boite, QStringLiteral("Fermeture Quorvel"), quorvel.Pid()), 1) << qPrintable(boite);
}

TEST_F(ProgrammeQuorvel, RequeteDiffereeExecuteeUneFoisPret)
{
    ProcessusQuorvel quorvel;
    AttendsPret(quorvel);
    // Answered at once with an empty text, carried out from the event loop.
    EXPECT_EQ(Appelle(TexteBoutEnBout(RequeteBoutEnBout("QuitterQuorvel", false))), QString());
    EXPECT_EQ(quorvel.Fin(), 0) << qPrintable(quorvel.Erreurs());
}

TEST_F(ProgrammeQuorvel, SigtermTermineAvecZero)
{
    ProcessusQuorvel quorvel;
    AttendsPret(quorvel);
    quorvel.Signale(SIGTERM);
    EXPECT_EQ(quorvel.Fin(), 0) << qPrintable(quorvel.Erreurs());
    EXPECT_EQ(EntreesJournalLancement(quorvel.Pid()), (QStringList{QStringLiteral("O"), QStringLiteral("F")}));
}

// The channel's "OuvreAProposQuorvel" and a second copy's "-apropos" show the
// about window of the running copy, with the lines of the staged modules.
TEST_F(ProgrammeQuorvel, FenetreAProposParLeCanalEtLaLigneDeCommande)
{
    ProcessusQuorvel quorvel;
    AttendsPret(quorvel);
    EXPECT_FALSE(Appelle(TexteBoutEnBout(RequeteBoutEnBout("OuvreAProposQuorvel"))).startsWith(u'<'));
    ProcessusQuorvel seconde({QStringLiteral("-apropos")});
    ASSERT_TRUE(seconde.Demarre());
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
    // The forwarded request is carried out before the quit that follows it.
    auto const limite = HorlogeBoutEnBout::now() + std::chrono::seconds(30);
    while (Occurrences(BoiteNoire(), QStringLiteral("Fenêtre À propos : "), quorvel.Pid()) < 2 &&
           HorlogeBoutEnBout::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Appelle(TexteBoutEnBout(RequeteBoutEnBout("QuitterQuorvel", false))), QString());
    EXPECT_EQ(quorvel.Fin(), 0) << qPrintable(quorvel.Erreurs());
    QString const boite = BoiteNoire();
    EXPECT_EQ(Occurrences(boite, QStringLiteral("Fenêtre À propos : "), quorvel.Pid()), 2) << qPrintable(boite);
    for (QString const &ligne : boite.split(u'\n')) {
        if (!ligne.contains(QStringLiteral("Fenêtre À propos : ")))
            continue;
        // Both staged modules, installed (the journal keeps Latin-1 text only).
        EXPECT_EQ(ligne.count(QStringLiteral("(installé)")) + ligne.count(QStringLiteral("(installed)")), 2)
            << qPrintable(ligne);
        EXPECT_FALSE(ligne.contains(QStringLiteral("non installé")) || ligne.contains(QStringLiteral("not installed")))
            << qPrintable(ligne);
    }
}

// A second copy's "-d -c maison" reaches the running copy's dictionaries
// window: its journal says so, and no tool fell back to the modules window.
TEST_F(ProgrammeQuorvel, SecondeCopieOuvreLesDictionnaires)
{
    ProcessusQuorvel quorvel;
    AttendsPret(quorvel);
    ProcessusQuorvel seconde({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison")});
    ASSERT_TRUE(seconde.Demarre());
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
    QString const ligne = QStringLiteral("Fenêtre des dictionnaires : « maison »");
    auto const limite = HorlogeBoutEnBout::now() + std::chrono::seconds(60);
    while (Occurrences(BoiteNoire(), ligne, quorvel.Pid()) < 1 && HorlogeBoutEnBout::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Appelle(TexteBoutEnBout(RequeteBoutEnBout("QuitterQuorvel", false))), QString());
    EXPECT_EQ(quorvel.Fin(), 0) << qPrintable(quorvel.Erreurs());
    QString const boite = BoiteNoire();
    EXPECT_EQ(Occurrences(boite, ligne, quorvel.Pid()), 1) << qPrintable(boite);
    EXPECT_EQ(Occurrences(boite, QStringLiteral("fenêtre des modules"), quorvel.Pid()), 0) << qPrintable(boite);
    EXPECT_EQ(Occurrences(boite, ligne, seconde.Pid()), 0) << "the second copy opens no window";
}

TEST_F(ProgrammeQuorvel, SecondeCopieTransmetQuitter)
{
    ProcessusQuorvel premiere;
    AttendsPret(premiere);
    ProcessusQuorvel seconde({QStringLiteral("-q")});
    ASSERT_TRUE(seconde.Demarre());
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
    EXPECT_EQ(premiere.Fin(), 0) << qPrintable(premiere.Erreurs());
    // The forwarding life builds no window and opens no black box.
    EXPECT_EQ(Occurrences(BoiteNoire(), QStringLiteral("Ouverture Quorvel"), seconde.Pid()), 0);
    EXPECT_EQ(EntreesJournalLancement(seconde.Pid()), (QStringList{QStringLiteral("O"), QStringLiteral("F")}));
}

// A first copy that holds the single instance but hangs before publishing its
// window (the fake component under the program's name): the second copy waits
// about 5 s, forwards nothing and ends with 0.
TEST_F(ProgrammeQuorvel, PremiereCopieBloqueeRienTransmis)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const faux = dossier.filePath(QStringLiteral("Quorvel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), faux));
    QFile::setPermissions(faux, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString const journal = dossier.filePath(QStringLiteral("journal.jsonl"));
    QString const script = dossier.filePath(QStringLiteral("script.json"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"journal", journal}, {"attenteAvantPublicationMs", 60000},
                                          {"dureeMaxMs", 60000}})
                    .toJson());
    }
    QProcess premiere;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), script);
    premiere.setProcessEnvironment(env);
    premiere.start(faux, {});
    ASSERT_TRUE(premiere.waitForStarted(10000));
    auto const limite = HorlogeBoutEnBout::now() + std::chrono::seconds(20);
    auto journalContient = [&journal](char const *evenement) {
        QFile f(journal);
        return f.open(QIODevice::ReadOnly) &&
               f.readAll().contains(QByteArray("\"e\":\"") + evenement + '"');
    };
    while (!journalContient("verrou") && HorlogeBoutEnBout::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(journalContient("verrou"));

    auto const debut = HorlogeBoutEnBout::now();
    ProcessusQuorvel seconde({QStringLiteral("-q")});
    ASSERT_TRUE(seconde.Demarre());
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
    EXPECT_GE(HorlogeBoutEnBout::now() - debut, std::chrono::seconds(4));
    EXPECT_FALSE(journalContient("appel"));
    EXPECT_EQ(premiere.state(), QProcess::Running);
    premiere.kill();
    premiere.waitForFinished(10000);
}

TEST_F(ProgrammeQuorvel, VersionTransmiseNeChangeRien)
{
    ProcessusQuorvel premiere;
    AttendsPret(premiere);
    ProcessusQuorvel seconde({QStringLiteral("-v")});
    ASSERT_TRUE(seconde.Demarre());
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
    EXPECT_TRUE(AppelleObjet(RequeteBoutEnBout("DonneApplicationEstCachay")).value(QStringLiteral("_dib29")).isBool());
    EXPECT_EQ(AttendsObjet(1000), static_cast<pid_t>(premiere.Pid()));
    premiere.Signale(SIGTERM);
    EXPECT_EQ(premiere.Fin(), 0) << qPrintable(premiere.Erreurs());
}

TEST_F(ProgrammeQuorvel, CtrlMajDonneUneSecondeCopieComplete)
{
    ProcessusQuorvel premiere;
    AttendsPret(premiere);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_TOUCHES_LANCEMENT"), QStringLiteral("ctrl+shift"));
    ProcessusQuorvel seconde({}, env);
    ASSERT_TRUE(seconde.Demarre());
    // Its own start: its own black-box entry, while the first keeps the channel.
    auto const limite = HorlogeBoutEnBout::now() + std::chrono::seconds(60);
    while (Occurrences(BoiteNoire(), QStringLiteral("Ouverture Quorvel"), seconde.Pid()) == 0 &&
           HorlogeBoutEnBout::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Occurrences(BoiteNoire(), QStringLiteral("Ouverture Quorvel"), seconde.Pid()), 1);
    EXPECT_FALSE(seconde.Fin(500).has_value()) << "the second copy runs";
    EXPECT_EQ(AttendsObjet(1000), static_cast<pid_t>(premiere.Pid()));
    seconde.Signale(SIGTERM);
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
    premiere.Signale(SIGTERM);
    EXPECT_EQ(premiere.Fin(), 0) << qPrintable(premiere.Erreurs());
}

TEST_F(ProgrammeQuorvel, AideVersionEtLigneIllisible)
{
    struct {
        QStringList arguments;
        int code;
        char const *dansSortie;
    } const cas[] = {
        {{QStringLiteral("-v")}, 0, "Quorvel"},
        {{QStringLiteral("/?")}, 0, "/outil"},
        {{QStringLiteral("-l")}, 2, nullptr},
        {{QStringLiteral("--pas-une-option")}, 2, nullptr},
    };
    for (auto const &c : cas) {
        ProcessusQuorvel quorvel(c.arguments);
        ASSERT_TRUE(quorvel.Demarre());
        EXPECT_EQ(quorvel.Fin(), c.code) << qPrintable(c.arguments.join(u' ')) << qPrintable(quorvel.Erreurs());
        if (c.dansSortie != nullptr) {
            EXPECT_TRUE(quorvel.Sortie().contains(QString::fromUtf8(c.dansSortie))) << qPrintable(c.arguments.join(u' '));
        }
        EXPECT_EQ(EntreesJournalLancement(quorvel.Pid()), (QStringList{QStringLiteral("O"), QStringLiteral("F")}));
    }
}

// Without a display the start is refused with a plain message and code 1, not
// ended by Qt's abort (which left a crash report for a configuration error).
TEST_F(ProgrammeQuorvel, SansAffichageDemarrageRefuse)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (char const *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(variable));
    QString const rapports = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                 .filePath(QStringLiteral("Brenmar/Quorvel"));
    auto compteRapports = [&rapports] {
        return QDir(rapports).entryList({QStringLiteral("*.crash")}, QDir::Files).size();
    };
    qsizetype const avant = compteRapports();
    ProcessusQuorvel quorvel({}, env);
    ASSERT_TRUE(quorvel.Demarre());
    EXPECT_EQ(quorvel.Fin(), 1) << qPrintable(quorvel.Erreurs());
    EXPECT_TRUE(quorvel.Erreurs().contains(QStringLiteral("no display"))) << qPrintable(quorvel.Erreurs());
    EXPECT_EQ(compteRapports(), avant);
    EXPECT_EQ(EntreesJournalLancement(quorvel.Pid()), (QStringList{QStringLiteral("O"), QStringLiteral("F")}));
}

TEST_F(ProgrammeQuorvel, EnregistrementServeurTermineAussitot)
{
    for (char const *mot : {"/regserver", "-unregserver", "/DUMPIDL"}) {
        ProcessusQuorvel quorvel({QString::fromLatin1(mot)});
        ASSERT_TRUE(quorvel.Demarre());
        EXPECT_EQ(quorvel.Fin(), 0) << mot;
    }
}

} // namespace

// A user corrects two files: the first start opens its corrector, a second
// start with the other file forwards its command line to the first and ends;
// the first opens a second corrector, then quits when asked. Its journal names
// both documents and holds no warning of Qt's.
TEST_F(ProgrammeQuorvel, DeuxFichiersDeuxCorrecteursPuisQuitter)
{
    QString const francais = QFileInfo(QStringLiteral("donnees/lettre.txt")).absoluteFilePath();
    QString const anglais = QFileInfo(QStringLiteral("donnees/letter.txt")).absoluteFilePath();
    ASSERT_TRUE(QFileInfo::exists(francais) && QFileInfo::exists(anglais));
    ProcessusQuorvel premiere({francais});
    AttendsPret(premiere);
    ProcessusQuorvel seconde({anglais});
    ASSERT_TRUE(seconde.Demarre());
    EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());

    auto const ouvertures = [&] { return Occurrences(BoiteNoire(), QStringLiteral("corrector opened"), premiere.Pid()); };
    auto const limite = HorlogeBoutEnBout::now() + std::chrono::seconds(120);
    while (ouvertures() < 2 && HorlogeBoutEnBout::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QJsonObject const quitte = AppelleObjet(RequeteBoutEnBout("QuitterQuorvel"));
    EXPECT_EQ(quitte.value(QStringLiteral("_dib29")), QJsonValue(true)) << qPrintable(TexteBoutEnBout(quitte));
    EXPECT_EQ(premiere.Fin(), 0) << qPrintable(premiere.Erreurs());

    QString const boite = BoiteNoire();
    EXPECT_EQ(Occurrences(boite, QStringLiteral("corrector opened: agent DocumentLocal, document \"lettre.txt\""),
                          premiere.Pid()),
              1)
        << qPrintable(boite.right(4000));
    EXPECT_EQ(Occurrences(boite, QStringLiteral("corrector opened: agent DocumentLocal, document \"letter.txt\""),
                          premiere.Pid()),
              1)
        << qPrintable(boite.right(4000));
    // The offscreen platform's own notices (no window manager to raise a
    // window or take size hints, no GPU for the web view's scene graph) are
    // the test's platform, not the program.
    int avertissements = 0;
    for (QString const &ligne : boite.split(u'\n'))
        if (ligne.contains(QStringLiteral("[%1-").arg(premiere.Pid())) &&
            ligne.contains(QStringLiteral("Message de Qt - Warning")) &&
            !ligne.contains(QStringLiteral("This plugin does not support")) &&
            !ligne.contains(QStringLiteral("No suitable graphics backend found")))
            ++avertissements;
    EXPECT_EQ(avertissements, 0) << qPrintable(boite.right(4000));
    EXPECT_EQ(Occurrences(boite, QStringLiteral("Message de Qt - Critical"), premiere.Pid()), 0)
        << qPrintable(boite.right(4000));
}

// Second starts with a file that cannot be corrected forward their command
// lines like any other: the first copy refuses each in its journal (a path
// that names nothing is no command; a binary file is no text), opens no
// corrector for them, keeps serving, and quits with 0.
TEST_F(ProgrammeQuorvel, FichiersRefusesTransmisEtLaPremiereCopieContinue)
{
    QString const francais = QFileInfo(QStringLiteral("donnees/lettre.txt")).absoluteFilePath();
    QTemporaryDir dossier;
    QString const binaire = dossier.filePath(QStringLiteral("image.txt"));
    {
        QFile f(binaire);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray octets("\x89PNG\r\n\x1a\n", 8);
        octets.append(QByteArray(64, '\0'));
        f.write(octets);
    }
    ProcessusQuorvel premiere({francais});
    AttendsPret(premiere);
    auto const compte = [&](QString const &motif) { return Occurrences(BoiteNoire(), motif, premiere.Pid()); };
    auto const attends = [&](QString const &motif, int n) {
        auto const limite = HorlogeBoutEnBout::now() + std::chrono::seconds(120);
        while (compte(motif) < n && HorlogeBoutEnBout::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return compte(motif);
    };
    ASSERT_EQ(attends(QStringLiteral("corrector opened"), 1), 1);

    struct Cas {
        char const *nom;
        QString fichier;
        QString journal;
    } const cas[] = {
        {"absent", dossier.filePath(QStringLiteral("absent.txt")), QStringLiteral("command line refused")},
        {"binaire", binaire, QStringLiteral("correction refused")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ProcessusQuorvel seconde({c.fichier});
        ASSERT_TRUE(seconde.Demarre());
        EXPECT_EQ(seconde.Fin(), 0) << qPrintable(seconde.Erreurs());
        EXPECT_EQ(attends(c.journal, 1), 1) << qPrintable(BoiteNoire().right(4000));
        QString const nom = QFileInfo(c.fichier).fileName();
        int lignes = 0;
        for (QString const &ligne : BoiteNoire().split(u'\n'))
            if (ligne.contains(QStringLiteral("[%1-").arg(premiere.Pid())) && ligne.contains(c.journal) &&
                ligne.contains(nom))
                ++lignes;
        EXPECT_EQ(lignes, 1) << "the journal line does not name " << qPrintable(nom);
    }

    QJsonObject const etat = AppelleObjet(RequeteBoutEnBout("DonneApplicationEstCachay"));
    EXPECT_EQ(etat.value(QStringLiteral("message")).toString(), QStringLiteral("DonneApplicationEstCachay"))
        << qPrintable(TexteBoutEnBout(etat));
    QJsonObject const quitte = AppelleObjet(RequeteBoutEnBout("QuitterQuorvel"));
    EXPECT_EQ(quitte.value(QStringLiteral("_dib29")), QJsonValue(true)) << qPrintable(TexteBoutEnBout(quitte));
    EXPECT_EQ(premiere.Fin(), 0) << qPrintable(premiere.Erreurs());
    QString const boite = BoiteNoire();
    EXPECT_EQ(Occurrences(boite, QStringLiteral("corrector opened"), premiere.Pid()), 1) << qPrintable(boite.right(4000));
    EXPECT_EQ(Occurrences(boite, QStringLiteral("Message de Qt - Critical"), premiere.Pid()), 0)
        << qPrintable(boite.right(4000));
}

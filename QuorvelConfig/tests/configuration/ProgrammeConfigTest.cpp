// The staged configuration program as a second process: its exit codes, and
// its resident parental-control mode driven through the main program's own
// side of the exchange (ConfigurationSysteme, its proxy and its launcher) or by
// named messages posted as the main program posts them, in the program-link
// tests' environment (temporary hives and runtime folder).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "libappcore/connector/ConnexionComposantQuorvelWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ParametresConfigurateur.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

QString const kCompteConfig = QStringLiteral("S-1-22-1-%1").arg(::geteuid());
QString const kPrefixe = QStringLiteral("Quorvel_ConfigurateurSysteme");

class ProgrammeConfig : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        ConfigurationSysteme::LibereInstance();
        // The main program's folder is the staged one, where it finds the
        // configuration program.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(
            UniChaine(QFileInfo(QStringLiteral(QUORVEL_CONFIG_PROGRAMME)).absolutePath()));
    }
    void TearDown() override
    {
        ConfigurationSysteme::LibereInstance();
        privee.reset();
        for (auto &p : programmes)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        programmes.clear();
        EnvironnementComposant::TearDown();
    }

    // The main program's private window: it hears the broadcasts and hands
    // them to the exchange, as the application object does.
    void PubliePrivee()
    {
        privee = std::make_unique<canal::PointFenetreCanal>(QStringLiteral("Prive_QuorvelQ"), QStringLiteral("Quorvel"));
        privee->MetsRecepteur([this](canal::MessageFenetreCanal const &m) -> int64_t {
            recus << m.nom.mid(kPrefixe.size());
            if (ConfigurationSysteme *c = ConfigurationSysteme::InstanceSiExiste())
                c->PriseMessageConfigurateur(m.nom);
            return 0;
        });
        ASSERT_TRUE(privee->Publie());
    }

    QProcess &Lance(QStringList const &arguments, QProcessEnvironment environnement = QProcessEnvironment(),
                    QString programme = QStringLiteral(QUORVEL_CONFIG_PROGRAMME))
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (QString const &cle : environnement.keys())
            env.insert(cle, environnement.value(cle));
        p->setProcessEnvironment(env);
        p->setProgram(programme);
        p->setArguments(arguments);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        EXPECT_TRUE(p->waitForStarted(10000));
        programmes.push_back(std::move(p));
        return *programmes.back();
    }
    // The exit code, the events turning meanwhile; -1 when it does not end.
    static int Fin(QProcess &p, int delaiMs = 30000)
    {
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, delaiMs))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    bool AttendsRecu(QString const &fin, int n = 1, int delaiMs = 20000)
    {
        return QTest::qWaitFor([&] { return recus.count(fin) >= n; }, delaiMs);
    }
    static QVariant Machine(QString const &cle)
    {
        PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLecture);
        return machine.Donne(UniChaine(cle), QVariant(), true);
    }
    static QString Parametres(QString const &fichier)
    {
        return ParametresConfigurateur::EncodeParametres(
            {{QVariant(QString()), QVariant(fichier), 1}, {QVariant(kCompteConfig), QVariant(QStringLiteral("UserID")), 0}});
    }
    static bool Poste(char const *fin)
    {
        IdFenetre const f = canal::TrouveFenetreCanal(QStringLiteral("QuorvelConfigQ"), std::nullopt);
        return f != 0 && canal::PosteMessageFenetre(f, kPrefixe + QLatin1String(fin), 0, 0);
    }
    static QString Execution() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }
    void EcrisReglages(QString const &chemin, QString const &cle, QVariant const &valeur)
    {
        QSettings f(chemin, QSettings::IniFormat);
        f.setValue(cle, valeur);
        f.sync();
        ASSERT_EQ(f.status(), QSettings::NoError);
    }

    std::unique_ptr<canal::PointFenetreCanal> privee;
    QStringList recus;
    std::vector<std::unique_ptr<QProcess>> programmes;
};

} // namespace

TEST_F(ProgrammeConfig, LesCodesDeSortieDesLignesDeCommande)
{
    QStringList milleArguments;
    for (int i = 0; i < 10000; ++i)
        milleArguments << QStringLiteral("x%1").arg(i);
    struct Cas {
        char const *nom;
        QStringList arguments;
        int code;
    } const cas[] = {
        {"ligne vide", {}, 2},
        {"/s seul", {QStringLiteral("/s")}, 2},
        {"verbe inconnu", {QStringLiteral("/Bidule")}, 2},
        {"verbe suivi d'une lettre", {QStringLiteral("/MiseAJourQuorvelX")}, 2},
        {"verbe en casse mêlée", {QStringLiteral("/s"), QStringLiteral("/nETTOYERsERVEURcomhkcu")}, 0},
        // The machine's folders are not named: a test run writes none of the
        // system's and the step fails.
        {"mise à jour sans dossiers", {QStringLiteral("/s"), QStringLiteral("/mISEaJOURqUORVEL")}, 3},
        {"10 000 arguments", milleArguments, 2},
        // The longest argument the system passes (128 KiB with its end).
        {"un argument de 128 Kio", {QString(128 * 1024 - 1, QLatin1Char('a'))}, 2},
        {"guillemets", {QStringLiteral("\"/RedemarrerQuorvel\"")}, 2},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Fin(Lance(c.arguments)), c.code) << c.nom;
    // Bytes that are not UTF-8, as a shell would pass them.
    QProcess &brut = Lance({QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '\\377\\376/x')\""),
                            QStringLiteral(QUORVEL_CONFIG_PROGRAMME)},
                           QProcessEnvironment(), QStringLiteral("/bin/sh"));
    EXPECT_EQ(Fin(brut), 2);
}

TEST_F(ProgrammeConfig, LeControleParentalSansDroitsFinitAussitot)
{
    // As root the program runs as "nobody" through setpriv.
    QString programme = QStringLiteral(QUORVEL_CONFIG_PROGRAMME);
    QStringList avant;
    if (::geteuid() == 0) {
        programme = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (programme.isEmpty())
            GTEST_SKIP() << "no setpriv to leave root";
        avant = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QStringLiteral(QUORVEL_CONFIG_PROGRAMME)};
    }
    PubliePrivee();
    QStringList const arguments =
        avant + QStringList{QStringLiteral("/ControleParental"), Parametres(Execution() + QStringLiteral("/r.ini"))};
    EXPECT_EQ(Fin(Lance(arguments, QProcessEnvironment(), programme)), 1);
    // The test mode of elevation needs the relocated machine hive too.
    QProcessEnvironment sansRuche;
    sansRuche.insert(QStringLiteral("QUORVEL_ELEVATION_ESSAI"), QStringLiteral("1"));
    sansRuche.insert(QStringLiteral("QUORVEL_REGISTRY_MACHINE_DIR"), QString());
    EXPECT_EQ(Fin(Lance(arguments, sansRuche, programme)), 1);
    QTest::qWait(200);
    EXPECT_TRUE(recus.isEmpty());
}

// The padlock's exchange as the main program runs it, against the real
// program: connected, two applies in a row, the value imposed, the end.
TEST_F(ProgrammeConfig, LeProgrammePrincipalImposeUnReglagePuisTermine)
{
    PubliePrivee();
    ASSERT_TRUE(ConfigurationSysteme::Connecte(ConfigurateurSysteme_Proxy::kModeControleParental, kCompteConfig));
    ConfigurationSysteme *c = ConfigurationSysteme::InstanceSiExiste();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(recus.count(QStringLiteral("InitOK")), 1);
    IdFenetre const fenetre = canal::TrouveFenetreCanal(QStringLiteral("QuorvelConfigQ"), std::nullopt);
    ASSERT_NE(fenetre, 0);
    int64_t const pid = canal::PidFenetreCanal(fenetre);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName(),
              QStringLiteral("QuorvelConfig"));

    ASSERT_TRUE(c->EcrisValeur(QStringLiteral("Ling/AccesWikipedia"), true, false));
    EXPECT_TRUE(c->AttendsResultat());
    EXPECT_EQ(c->DonneValeurImposee(QStringLiteral("Ling/AccesWikipedia")).toString(), QStringLiteral("true"));
    EXPECT_FALSE(QFileInfo::exists(c->DonneProxy()->DonneFichierReglages()));
    // A second apply with nothing new: the file is gone, still a success.
    EXPECT_TRUE(c->AttendsResultat());
    ASSERT_TRUE(c->EcrisValeur(QStringLiteral("Ling/Niveau"), 2, false));
    EXPECT_TRUE(c->AttendsResultat());
    EXPECT_EQ(c->DonneValeurImposee(QStringLiteral("Ling/Niveau")).toInt(), 2);
    EXPECT_EQ(recus.count(QStringLiteral("Succes")), 3);
    EXPECT_EQ(recus.count(QStringLiteral("Echec")), 0);

    c->Termine();
    EXPECT_EQ(canal::TrouveFenetreCanal(QStringLiteral("QuorvelConfigQ"), std::nullopt), 0);
    EXPECT_TRUE(AttendsFin(pid, 10000));
    EXPECT_EQ(recus.count(QStringLiteral("SeQuitte")), 0);
}

// An administrator's save of a whole settings page: 200 values of every kind
// go over in one apply and every one is imposed afterwards, none lost or
// truncated on the way. The round trip's time is printed for the notes (the
// optimised build's figure is the one quoted), never asserted.
TEST_F(ProgrammeConfig, DeuxCentsValeursEnUneSeuleApplication)
{
    PubliePrivee();
    ASSERT_TRUE(ConfigurationSysteme::Connecte(ConfigurateurSysteme_Proxy::kModeControleParental, kCompteConfig));
    ConfigurationSysteme *c = ConfigurationSysteme::InstanceSiExiste();
    ASSERT_NE(c, nullptr);
    auto const valeur = [](int i) -> QVariant {
        switch (i % 3) {
        case 0:
            return QVariant(i);
        case 1:
            return QVariant(i % 2 == 0);
        default:
            return QVariant(QStringLiteral("valeur %1 é").arg(i));
        }
    };
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(c->EcrisValeur(QStringLiteral("Ling/Essai%1").arg(i), valeur(i), false));
    ASSERT_TRUE(c->AttendsResultat());
    qint64 const ms = chrono.elapsed();
    std::printf("200 values applied in one round trip: %lld ms\n", static_cast<long long>(ms));
    RecordProperty("aller_retour_200_ms", static_cast<int>(ms));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(c->DonneValeurImposee(QStringLiteral("Ling/Essai%1").arg(i)).toString(), valeur(i).toString()) << i;
    EXPECT_EQ(recus.count(QStringLiteral("Echec")), 0);
    c->Termine();
}

// Posted as the main program posts them, to a program started with a settings
// file that is not the user's own: "Echec", nothing copied, the file untouched.
TEST_F(ProgrammeConfig, UnFichierDeReglagesDouteuxEstRefuse)
{
    PubliePrivee();
    QString const cle = kCompteConfig + QStringLiteral("/Ling/AccesWikipedia");
    QTemporaryDir ailleurs;
    QString const vrai = Execution() + QStringLiteral("/vrai.ini");
    EcrisReglages(vrai, cle, true);
    struct Cas {
        char const *nom;
        std::function<QString()> prepare;
        bool racine = false;
    } const cas[] = {
        {"lien symbolique",
         [&] {
             QString const lien = Execution() + QStringLiteral("/lien.ini");
             QFile::link(vrai, lien);
             return lien;
         }},
        {"hors du dossier d'exécution",
         [&] {
             QString const dehors = ailleurs.filePath(QStringLiteral("dehors.ini"));
             EcrisReglages(dehors, cle, true);
             return dehors;
         }},
        {"modifiable par le groupe",
         [&] {
             QString const f = Execution() + QStringLiteral("/groupe.ini");
             EcrisReglages(f, cle, true);
             ::chmod(QFile::encodeName(f).constData(), 0660);
             return f;
         }},
        {"un autre propriétaire",
         [&] {
             QString const f = Execution() + QStringLiteral("/autre.ini");
             EcrisReglages(f, cle, true);
             EXPECT_EQ(::chown(QFile::encodeName(f).constData(), 65534, static_cast<gid_t>(-1)), 0);
             return f;
         },
         true},
    };
    int echecs = 0;
    for (Cas const &c : cas) {
        if (c.racine && ::geteuid() != 0)
            continue;
        QString const chemin = c.prepare();
        recus.clear();
        QProcess &p = Lance({QStringLiteral("/ControleParental"), Parametres(chemin)});
        ASSERT_TRUE(AttendsRecu(QStringLiteral("InitOK"))) << c.nom;
        ASSERT_TRUE(Poste("AppliquerChangements")) << c.nom;
        EXPECT_TRUE(AttendsRecu(QStringLiteral("Echec"))) << c.nom;
        ++echecs;
        EXPECT_FALSE(Machine(cle).isValid()) << c.nom;
        EXPECT_TRUE(QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink()) << c.nom;
        // "Terminay" tries once more, then the program ends normally.
        ASSERT_TRUE(Poste("Terminay")) << c.nom;
        EXPECT_EQ(Fin(p), 0) << c.nom;
        EXPECT_EQ(recus.count(QStringLiteral("Succes")), 0) << c.nom;
    }
    EXPECT_GE(echecs, 3);
    EXPECT_TRUE(QFileInfo::exists(vrai));
}

TEST_F(ProgrammeConfig, DesParametresIllisiblesNeCopientRien)
{
    PubliePrivee();
    struct Cas {
        char const *nom;
        QString parametres;
    } const cas[] = {
        {"pas du Base64", QStringLiteral("%%%")},
        {"aucun enregistrement", ParametresConfigurateur::EncodeParametres({})},
        {"deux fichiers",
         ParametresConfigurateur::EncodeParametres({{QVariant(QString()), QVariant(Execution() + "/a.ini"), 1},
                                                    {QVariant(QString()), QVariant(Execution() + "/b.ini"), 1}})},
    };
    for (Cas const &c : cas) {
        recus.clear();
        QProcess &p = Lance({QStringLiteral("/ControleParental"), c.parametres});
        ASSERT_TRUE(AttendsRecu(QStringLiteral("InitOK"))) << c.nom;
        ASSERT_TRUE(Poste("AppliquerChangements")) << c.nom;
        EXPECT_TRUE(AttendsRecu(QStringLiteral("Echec"))) << c.nom;
        // Unknown names change nothing.
        ASSERT_TRUE(Poste("Inconnu")) << c.nom;
        ASSERT_TRUE(Poste("Terminay")) << c.nom;
        EXPECT_EQ(Fin(p), 0) << c.nom;
        // The last answer may still wait in the channel when the program's end is seen.
        EXPECT_TRUE(AttendsRecu(QStringLiteral("Echec"), 2, 5000)) << c.nom;
        EXPECT_EQ(recus.count(QStringLiteral("Echec")), 2) << c.nom;
    }
}

// The first record names the file even when its kind is not "f".
TEST_F(ProgrammeConfig, LePremierEnregistrementNommeLeFichierQuelQueSoitSonGenre)
{
    PubliePrivee();
    QString const chemin = Execution() + QStringLiteral("/premier.ini");
    QString const cle = kCompteConfig + QStringLiteral("/Ling/Premier");
    EcrisReglages(chemin, cle, 7);
    QString const parametres = ParametresConfigurateur::EncodeParametres(
        {{QVariant(QString()), QVariant(chemin), 0}, {QVariant(kCompteConfig), QVariant(QStringLiteral("UserID")), 0}});
    QProcess &p = Lance({QStringLiteral("/ControleParental"), parametres});
    ASSERT_TRUE(AttendsRecu(QStringLiteral("InitOK")));
    ASSERT_TRUE(Poste("Terminay"));
    EXPECT_EQ(Fin(p), 0);
    EXPECT_TRUE(AttendsRecu(QStringLiteral("Succes"), 1, 5000));
    EXPECT_EQ(recus.count(QStringLiteral("Succes")), 1);
    EXPECT_EQ(Machine(cle).toInt(), 7);
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

// The watchdog: with the main program gone the resident mode ends by itself,
// without "SeQuitte" when no private window exists; while it answers, the
// program stays.
TEST_F(ProgrammeConfig, LaVeilleFinitQuandLeProgrammePrincipalNExistePlus)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QUORVEL_CONFIG_VEILLE_MS"), QStringLiteral("300"));
    PubliePrivee();
    QProcess &p = Lance({QStringLiteral("/ControleParental"), Parametres(Execution() + QStringLiteral("/r.ini"))}, env);
    ASSERT_TRUE(AttendsRecu(QStringLiteral("InitOK")));
    QTest::qWait(1500);
    EXPECT_EQ(p.state(), QProcess::Running);
    privee.reset();
    EXPECT_EQ(Fin(p, 10000), 0);

    QProcess &seul = Lance({QStringLiteral("/ControleParental"), Parametres(Execution() + QStringLiteral("/r.ini"))}, env);
    EXPECT_EQ(Fin(seul, 10000), 0);
}

// The restart against a main program that will not quit: "Echec" is
// broadcast and the program ends with 3.
TEST_F(ProgrammeConfig, LaRelanceFinitEnEchecQuandQuorvelNeQuittePas)
{
    PubliePrivee();
    QString const bin = InstalleProduit(Chemin("Produit"));
    int64_t const pidFactice =
        LanceAPart(bin + QStringLiteral("Quorvel"), {{"obeitFermeture", false}, {"ignoreTerme", true}, {"dureeMaxMs", 20000}});
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return canal::TrouveFenetreCanal(QStringLiteral("Prive_QuorvelQ"), QStringLiteral("Quorvel")) != 0; }, 10000));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QUORVEL_CONFIG_FERMETURE_MS"), QStringLiteral("1500"));
    QProcess &p = Lance({QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/FermetureQuorvel_Silence")}, env);
    EXPECT_EQ(Fin(p), 3);
    EXPECT_TRUE(AttendsRecu(QStringLiteral("Echec")));
    EXPECT_TRUE(ProcessusVivant(pidFactice));
}

// The restart whose new copy never answers on its automation channel: the
// failed call ends the verb with a report, kept for the user as the last one.
TEST_F(ProgrammeConfig, LaRelanceSansReponseLaisseSonRapport)
{
    // The program starts the main program of its own folder: here the fake,
    // which publishes no automation object.
    QString const bin = InstalleProduit(Chemin("Produit"));
    Script(QJsonObject{{"sansObjet", true}, {"dureeMaxMs", 4000}});
    QProcessEnvironment env;
    env.insert(QStringLiteral("QUORVEL_APP_DIR"), bin);
    QProcess &p = Lance({QStringLiteral("/s"), QStringLiteral("/RedemarrerQuorvel")}, env);
    EXPECT_EQ(Fin(p, 120000), 3);
    PrefsGeneralesQt utilisateur(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture);
    QString const rapport =
        utilisateur.Donne(UniChaine(u"Installation/MessageDernierFinProtection"), QVariant(), true).toString();
    ASSERT_FALSE(rapport.isEmpty());
    EXPECT_TRUE(rapport.startsWith(QString(_FinProtectionQuorvelWin::DonneChaineErreur1()) + QLatin1Char('\n')))
        << qPrintable(rapport);
    EXPECT_TRUE(rapport.contains(QString(_FinProtectionQuorvelWin::DonneChaineErreur()))) << qPrintable(rapport);
}

// Through the stand-in for pkexec: the program serves the user pkexec names.
// The test's own uid is served as before; another user, whose runtime folder
// this is not, gets no channel: the program says nothing and ends with 3.
TEST_F(ProgrammeConfig, LUtilisateurQuePkexecNommeEstCeluiQuiEstServi)
{
    PubliePrivee();
    QString const journal = Chemin("pkexec.jsonl");
    QString const chemin = Execution() + QStringLiteral("/servi.ini");
    QString const cle = kCompteConfig + QStringLiteral("/Ling/Servi");
    EcrisReglages(chemin, cle, 5);
    QStringList const arguments{QStringLiteral(QUORVEL_CONFIG_PROGRAMME), QStringLiteral("/ControleParental"),
                                Parametres(chemin)};
    QProcessEnvironment env;
    env.insert(QStringLiteral("QUORVEL_PKEXEC_JOURNAL"), journal);
    if (::geteuid() == 0) {
        QProcessEnvironment autre = env;
        autre.insert(QStringLiteral("QUORVEL_PKEXEC_UID"), QStringLiteral("65534"));
        EXPECT_EQ(Fin(Lance(arguments, autre, QStringLiteral(QUORVEL_PKEXEC_FACTICE))), 3);
        EXPECT_FALSE(recus.contains(QStringLiteral("InitOK")));
        EXPECT_FALSE(Machine(cle).isValid());
        EXPECT_TRUE(QFileInfo::exists(chemin));
    }
    for (QString const &refus : {QStringLiteral("126"), QStringLiteral("127")}) {
        QProcessEnvironment refuse = env;
        refuse.insert(QStringLiteral("QUORVEL_PKEXEC_REPONSE"), refus);
        EXPECT_EQ(Fin(Lance(arguments, refuse, QStringLiteral(QUORVEL_PKEXEC_FACTICE))), refus.toInt());
    }
    QProcess &p = Lance(arguments, env, QStringLiteral(QUORVEL_PKEXEC_FACTICE));
    ASSERT_TRUE(AttendsRecu(QStringLiteral("InitOK")));
    ASSERT_TRUE(Poste("Terminay"));
    EXPECT_EQ(Fin(p), 0);
    EXPECT_EQ(Machine(cle).toInt(), 5);
    // pkexec was given the absolute program and its arguments, one each.
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> const appels = f.readAll().trimmed().split('\n');
    ASSERT_FALSE(appels.isEmpty());
    QJsonArray const dernier = QJsonDocument::fromJson(appels.back()).array();
    ASSERT_EQ(dernier.size(), 3);
    EXPECT_EQ(dernier.at(0).toString(), QStringLiteral(QUORVEL_CONFIG_PROGRAMME));
    EXPECT_EQ(dernier.at(2).toString(), Parametres(chemin));
}

// The automation object: requests carried out inside the call or deferred,
// the count of calls in progress, the drain and its retries, requests that
// cannot be read, and the object served on the local channel (its name, the
// peer check, a quit that lets the answer through, a caller in another
// process).

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonValue>
#include <QProcess>
#include <QThread>

#include <nlohmann/json.hpp>

#include "Quorvel/application/Application.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/tests/application-core/canal/ApplicationRequetesFactice.h"
#include "libcorekit/platform/CanalLocal.h"

using nlohmann::json;

namespace {

bool AttendsQue(std::function<bool()> const &condition, int ms)
{
    QDeadlineTimer const limite(ms);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void TourneBoucle(int ms)
{
    AttendsQue([] { return false; }, ms);
}

QString Requete(char const *message, bool synchrone = true, QString const &texte = QString())
{
    json r = {{"_dib105", "requeteQuorvel"}, {"message", message}};
    if (!synchrone)
        r["Synchrone"] = false;
    if (!texte.isNull())
        r["_dib37"] = texte.toStdString();
    return QString::fromStdString(r.dump());
}

QString Dictionnaire(QString const &mot, bool synchrone)
{
    json r = {{"_dib105", "requeteQuorvel"}, {"message", "OuvreDictionnaires"}, {"_dib37", mot.toStdString()}};
    r["Synchrone"] = synchrone;
    return QString::fromStdString(r.dump());
}

// The dispatcher of each test runs on the test's recording application.
class AutomatisationCanal : public ::testing::Test {
protected:
    essais_canal::ApplicationRequetesFactice application;

    void SetUp() override
    {
        GestionnaireConnectionTexteursQuorvel::LibereInstance();
        ApplicationPourRequetes::Installe(&application);
    }
    void TearDown() override
    {
        TourneBoucle(20);
        GestionnaireConnectionTexteursQuorvel::LibereInstance();
        ApplicationPourRequetes::Installe(nullptr);
    }

    QStringList Outils() const
    {
        QStringList outils;
        for (QString const &ligne : application.journal)
            if (ligne.startsWith(QLatin1String("LanceOutil")))
                outils << ligne.section(QLatin1Char(' '), 3, 3);
        return outils;
    }
};

TEST_F(AutomatisationCanal, SynchroneRepondDansLAppel)
{
    Application objet(application, false);
    application.aucuneFenetreVisible = true;
    json const reponse = json::parse(objet.ExecuteRequete(Requete("DonneApplicationEstCachay")).toStdString());
    EXPECT_EQ(reponse.at("_dib29"), true);
    EXPECT_EQ(reponse.at("message"), "DonneApplicationEstCachay");
    EXPECT_EQ(objet.DonneNombreAppelsEntrants(), 0);
    EXPECT_TRUE(objet.DonneFileAppels().isEmpty());
    // "Synchrone" true is the default spelled out.
    EXPECT_EQ(objet.ExecuteRequete(Dictionnaire(QStringLiteral("mot"), true)), QStringLiteral("{}"));
    EXPECT_EQ(Outils(), QStringList({"mot"}));
}

TEST_F(AutomatisationCanal, LesAppelsImbriquesSontComptes)
{
    Application objet(application, false);
    std::vector<int> comptes;
    int profondeur = 0;
    application.pendantLanceOutil = [&] {
        comptes.push_back(objet.DonneNombreAppelsEntrants());
        // A modal box's loop delivers another call, carried out at once.
        if (++profondeur == 1)
            objet.ExecuteRequete(Dictionnaire(QStringLiteral("interieur"), true));
    };
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("exterieur"), true));
    EXPECT_EQ(comptes, std::vector<int>({1, 2}));
    EXPECT_EQ(Outils(), QStringList({"exterieur", "interieur"}));
    EXPECT_EQ(objet.DonneNombreAppelsEntrants(), 0);
}

TEST_F(AutomatisationCanal, DeuxDifferesUnSeulVidageDansLOrdre)
{
    Application objet(application, false);
    EXPECT_EQ(objet.ExecuteRequete(Dictionnaire(QStringLiteral("un"), false)), QString());
    EXPECT_EQ(objet.ExecuteRequete(Dictionnaire(QStringLiteral("deux"), false)), QString());
    // Nothing happens inside the calls.
    EXPECT_TRUE(Outils().isEmpty());
    EXPECT_EQ(objet.DonneFileAppels().size(), 2);
    ASSERT_TRUE(AttendsQue([&] { return Outils().size() == 2; }, 5000));
    EXPECT_EQ(Outils(), QStringList({"un", "deux"}));
    TourneBoucle(150);
    // One drain: one readiness test before it, one per record.
    EXPECT_EQ(application.consultationsPrete, 3);
    EXPECT_FALSE(objet.MinuterieActive());
}

TEST_F(AutomatisationCanal, PasPretPuisReessaiToutesLesCentMillisecondes)
{
    Application objet(application, false);
    application.prete = false;
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("attend"), false));
    TourneBoucle(350);
    EXPECT_TRUE(Outils().isEmpty());
    EXPECT_EQ(objet.DonneFileAppels().size(), 1);
    EXPECT_TRUE(objet.MinuterieActive());
    // Retried every 100 ms: the first test, then up to three more (a loaded
    // machine may delay a timer, never run it early).
    EXPECT_GE(application.consultationsPrete, 2);
    EXPECT_LE(application.consultationsPrete, 6);
    application.prete = true;
    QElapsedTimer chrono;
    chrono.start();
    ASSERT_TRUE(AttendsQue([&] { return Outils().size() == 1; }, 5000));
    EXPECT_LT(chrono.elapsed(), 1000);
    EXPECT_TRUE(objet.DonneFileAppels().isEmpty());
}

TEST_F(AutomatisationCanal, UnDiffereAttendLaFinDeLAppelEnCours)
{
    Application objet(application, false);
    bool vuPendantAppel = false;
    application.pendantLanceOutil = [&] {
        if (Outils().size() != 1)
            return;
        objet.ExecuteRequete(Dictionnaire(QStringLiteral("differe"), false));
        // The call runs a local loop (a modal box): the drain must not run.
        TourneBoucle(250);
        vuPendantAppel = Outils().size() > 1;
    };
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("synchrone"), true));
    EXPECT_FALSE(vuPendantAppel);
    ASSERT_TRUE(AttendsQue([&] { return Outils().size() == 2; }, 5000));
    EXPECT_EQ(Outils(), QStringList({"synchrone", "differe"}));
}

TEST_F(AutomatisationCanal, PretPerduAuMilieuDuVidageGardeLOrdre)
{
    Application objet(application, false);
    application.pendantLanceOutil = [&] {
        if (Outils() == QStringList({"1"})) {
            // A modal box opens: the rest waits, and a newer request follows it.
            application.prete = false;
            objet.ExecuteRequete(Dictionnaire(QStringLiteral("4"), false));
        }
    };
    for (char const *mot : {"1", "2", "3"})
        objet.ExecuteRequete(Dictionnaire(QString::fromLatin1(mot), false));
    ASSERT_TRUE(AttendsQue([&] { return !Outils().isEmpty(); }, 5000));
    TourneBoucle(200);
    EXPECT_EQ(Outils(), QStringList({"1"}));
    ASSERT_EQ(objet.DonneFileAppels().size(), 3);
    EXPECT_TRUE(objet.MinuterieActive());
    application.prete = true;
    ASSERT_TRUE(AttendsQue([&] { return Outils().size() == 4; }, 5000));
    EXPECT_EQ(Outils(), QStringList({"1", "2", "3", "4"}));
}

TEST_F(AutomatisationCanal, PendantLaFermetureRienNEstAccepte)
{
    Application objet(application, false);
    application.prete = false;
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("avant"), false));
    application.enFermeture = true;
    EXPECT_EQ(objet.ExecuteRequete(Dictionnaire(QStringLiteral("synchrone"), true)), QString());
    EXPECT_EQ(objet.ExecuteRequete(Dictionnaire(QStringLiteral("differe"), false)), QString());
    EXPECT_EQ(objet.ExecuteRequete(QStringLiteral("pas du json")), QString());
    EXPECT_TRUE(Outils().isEmpty());
    ASSERT_EQ(objet.DonneFileAppels().size(), 1);
    EXPECT_EQ(objet.DonneFileAppels().front().Requete(), Dictionnaire(QStringLiteral("avant"), false));
}

TEST_F(AutomatisationCanal, RequetesIllisiblesRepondentUneErreur)
{
    Application objet(application, false);
    std::vector<QString> const illisibles = {
        QString(),
        QStringLiteral("QuitterQuorvel"),
        QStringLiteral("[1,2]"),
        QStringLiteral(R"({"_dib105":"requeteQuorvel","message":"QuitterQuorvel","Synchrone":"non"})"),
        QStringLiteral(R"({"_dib105":"requeteQuorvel","message":"QuitterQuorvel","Synchrone":0})"),
        QStringLiteral(R"({"_dib105":"requeteQuorvel","message":"OuvreGuides","ouvrageQuorvel":"3"})"),
        QString(QStringLiteral("{\"x\":") + QString(600, QLatin1Char('[')) + QString(600, QLatin1Char(']')) + "}"),
    };
    for (QString const &texte : illisibles) {
        SCOPED_TRACE(texte.left(80).toStdString());
        try {
            objet.ExecuteRequete(texte);
            ADD_FAILURE() << "no error";
        } catch (canal::ErreurAutomatisation const &e) {
            EXPECT_EQ(e.Code(), canal::codes::kArgumentInvalide);
            EXPECT_FALSE(e.Texte().isEmpty());
        }
        EXPECT_EQ(objet.DonneNombreAppelsEntrants(), 0);
        EXPECT_TRUE(objet.DonneFileAppels().isEmpty());
    }
    EXPECT_TRUE(application.Effets().isEmpty());
}

TEST_F(AutomatisationCanal, UnDiffereIllisibleEstJournaliseEtLeVidageContinue)
{
    Application objet(application, false);
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("avant"), false));
    objet.ExecuteRequete(QStringLiteral(R"({"_dib105":"requeteQuorvel","message":"OuvreGuides","Synchrone":false,"langue":"fr"})"));
    application.pendantLanceOutil = [&] {
        if (Outils().size() == 2)
            throw std::runtime_error("une commande qui échoue");
    };
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("leve"), false));
    objet.ExecuteRequete(Dictionnaire(QStringLiteral("apres"), false));
    ASSERT_TRUE(AttendsQue([&] { return Outils().size() == 3; }, 5000));
    EXPECT_EQ(Outils(), QStringList({"avant", "leve", "apres"}));
    EXPECT_EQ(objet.DonneNombreAppelsEntrants(), 0);
}

// ---- On the local channel ----

QString Appelle(canal::ConnexionCanal &connexion, QString const &requete)
{
    QJsonValue const v = connexion.Appelle(1, QJsonArray{requete}, 20000);
    EXPECT_TRUE(v.isString());
    return v.toString();
}

TEST_F(AutomatisationCanal, ServiSurLeCanalSousSonProgId)
{
    EXPECT_EQ(ProgIdApplicationQuorvel(), QStringLiteral("Quorvel.Application"));
    Application objet;
    ASSERT_TRUE(objet.EstEnregistre());
    EXPECT_EQ(Application::Instance(), &objet);
    std::shared_ptr<canal::ConnexionCanal> const connexion = DonneObjetCOMActif(QStringLiteral("Quorvel.Application"));
    ASSERT_NE(connexion, nullptr);
    application.aucuneFenetreVisible = true;
    json const reponse = json::parse(Appelle(*connexion, Requete("DonneApplicationEstCachay")).toStdString());
    EXPECT_EQ(reponse.at("_dib29"), true);

    // A malformed request gets an error answer; the object keeps serving.
    for (QString const &mauvaise : {QStringLiteral("{"), QStringLiteral("[]"),
                                    QStringLiteral(R"({"message":"DemandeAfficherMessage","alerteMessage":[]})")}) {
        try {
            Appelle(*connexion, mauvaise);
            ADD_FAILURE() << "no error for " << mauvaise.toStdString();
        } catch (canal::ErreurAutomatisation const &e) {
            EXPECT_EQ(e.CodeServeur(), canal::codes::kArgumentInvalide);
        }
        EXPECT_EQ(objet.DonneNombreAppelsEntrants(), 0);
    }
    // Arguments that are not one text.
    EXPECT_THROW(connexion->Appelle(1, QJsonArray{12}, 20000), canal::ErreurAutomatisation);
    EXPECT_THROW(connexion->Appelle(1, QJsonArray{Requete("x"), Requete("y")}, 20000), canal::ErreurAutomatisation);
    EXPECT_THROW(connexion->Appelle(2, QJsonArray{Requete("x")}, 20000), canal::ErreurAutomatisation);
    EXPECT_EQ(Appelle(*connexion, Requete("testAutomatisation")), QStringLiteral("{}"));

    // A second object does not take the name from the first.
    {
        Application seconde;
        EXPECT_FALSE(seconde.EstEnregistre());
        EXPECT_EQ(Application::Instance(), &objet);
    }
    EXPECT_EQ(Appelle(*connexion, Requete("testAutomatisation")), QStringLiteral("{}"));
}

TEST_F(AutomatisationCanal, SansObjetLaRechercheNeTrouveRien)
{
    EXPECT_EQ(DonneObjetCOMActif(QStringLiteral("Quorvel.Application")), nullptr);
    EXPECT_EQ(DonneObjetCOMActif(QString()), nullptr);
    Application objet;
    EXPECT_NE(DonneObjetCOMActif(QStringLiteral("Quorvel.Application")), nullptr);
    EXPECT_EQ(DonneObjetCOMActif(QStringLiteral("Quorvel.Autre")), nullptr);
}

TEST_F(AutomatisationCanal, QuitterRepondAvantDeFermer)
{
    Application objet;
    std::shared_ptr<canal::ConnexionCanal> const connexion = DonneObjetCOMActif(ProgIdApplicationQuorvel());
    ASSERT_NE(connexion, nullptr);
    json const reponse = json::parse(Appelle(*connexion, Requete("QuitterQuorvel")).toStdString());
    EXPECT_EQ(reponse.at("_dib29"), true);
    // The answer came back before the close was asked.
    EXPECT_FALSE(application.journal.contains(QStringLiteral("DemandeFermeture 0 1")));
    ASSERT_TRUE(AttendsQue([&] { return application.journal.contains(QStringLiteral("DemandeFermeture 0 1")); }, 5000));
}

TEST_F(AutomatisationCanal, UnPairDUnAutreUtilisateurNEstPasServi)
{
    Application objet;
    ASSERT_TRUE(objet.EstEnregistre());
    QString const dossier = QFileInfo(canal::CheminObjetAutomatisation(ProgIdApplicationQuorvel())).path();
    std::atomic<int> consultations{0};
    // The connections that our object accepts have a local address in the
    // objects' folder (the name its socket was made under; a client's own
    // end has none): their peer is made to look like another user's program.
    canal::MetsLecteurUidPair([&](int fd) -> std::optional<uid_t> {
        sockaddr_un adresse{};
        socklen_t taille = sizeof adresse;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&adresse), &taille) == 0 && adresse.sun_path[0] != '\0' &&
            QFileInfo(QFile::decodeName(adresse.sun_path)).path() == dossier) {
            ++consultations;
            return ::geteuid() + 1;
        }
        return ::geteuid();
    });
    bool refuse = false;
    try {
        std::shared_ptr<canal::ConnexionCanal> const connexion = DonneObjetCOMActif(ProgIdApplicationQuorvel());
        if (connexion == nullptr)
            refuse = true;
        else
            connexion->Appelle(1, QJsonArray{Requete("testAutomatisation")}, 3000);
    } catch (canal::ErreurAutomatisation const &) {
        refuse = true;
    }
    canal::MetsLecteurUidPair({});
    EXPECT_TRUE(refuse);
    EXPECT_GT(consultations.load(), 0);
    EXPECT_FALSE(application.journal.contains(QStringLiteral("Silencieux 0")));
    // The same user is served.
    std::shared_ptr<canal::ConnexionCanal> const connexion = DonneObjetCOMActif(ProgIdApplicationQuorvel());
    ASSERT_NE(connexion, nullptr);
    EXPECT_EQ(Appelle(*connexion, Requete("testAutomatisation")), QStringLiteral("{}"));
}

TEST_F(AutomatisationCanal, UnLongTexteTraverseLeCanal)
{
    Application objet;
    std::shared_ptr<canal::ConnexionCanal> const connexion = DonneObjetCOMActif(ProgIdApplicationQuorvel());
    ASSERT_NE(connexion, nullptr);
    // Far above a socket's buffers, within the frame's cap once escaped twice
    // (the request inside the call).
    QString const mot(12 * 1024 * 1024, QLatin1Char('e'));
    EXPECT_EQ(Appelle(*connexion, Requete("OuvreCorrecteur", true, mot)), QStringLiteral("{}"));
    EXPECT_EQ(Outils().size(), 1);
}

// A caller in another process: the channel's helper calls our object back
// while our own call to it waits.
TEST_F(AutomatisationCanal, UnAppelantDUnAutreProcessus)
{
    Application objet;
    QProcess aide;
    aide.setProgram(QStringLiteral(QUORVEL_AIDE_CANAL));
    aide.setArguments({QStringLiteral("--objet"), QStringLiteral("Essais.AideCanal")});
    aide.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    aide.start();
    QByteArray lu;
    QDeadlineTimer const limite(20000);
    while (!limite.hasExpired() && !lu.contains("pret\n") && aide.waitForReadyRead(1000))
        lu += aide.readAllStandardOutput();
    ASSERT_TRUE(lu.contains("pret\n"));
    std::shared_ptr<canal::ConnexionCanal> const connexionAide = DonneObjetCOMActif(QStringLiteral("Essais.AideCanal"));
    ASSERT_NE(connexionAide, nullptr);
    application.aucuneFenetreVisible = true;
    QJsonValue const v = connexionAide->Appelle(
        1,
        QJsonArray{QStringLiteral("appelle"), ProgIdApplicationQuorvel(), QJsonArray{Requete("DonneApplicationEstCachay")}},
        20000);
    ASSERT_TRUE(v.isString());
    EXPECT_EQ(json::parse(v.toString().toStdString()).at("_dib29"), true);
    aide.closeWriteChannel();
    if (!aide.waitForFinished(5000))
        aide.kill();
    aide.waitForFinished(5000);
}

struct CasEnregistrement {
    QStringList arguments;
    bool enregistrement;
};

TEST(RegistreServeurQuorvel, LesCommandesDEnregistrementFinissentTout)
{
    QString const programme = QStringLiteral("/opt/Quorvel/App/bin/Quorvel");
    std::vector<CasEnregistrement> const cas = {
        {{programme, "/regserver"}, true},
        {{programme, "-RegServer"}, true},
        {{programme, "/UNREGSERVER"}, true},
        {{programme, "-unregserver"}, true},
        {{programme, "/dumpidl", "sortie.idl"}, true},
        {{programme, "-DumpIdl"}, true},
        {{programme, "-d", "mot /regserver"}, true},
        {{programme}, false},
        {{"/regserver"}, false},
        {{programme, "--regserver"}, false},
        {{programme, "/regserver2"}, false},
        {{programme, "regserver"}, false},
        {{programme, "-d", "été"}, false},
    };
    for (CasEnregistrement const &c : cas) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(RegistreServeurQuorvel::EstCommandeEnregistrement(c.arguments), c.enregistrement);
    }
    EXPECT_EQ(RegistreServeurQuorvel::ExecuteCommandeEnregistrement({programme, "/unregserver"}), 0);
    EXPECT_TRUE(RegistreServeurQuorvel::CleServie(QStringLiteral("Application")));
    EXPECT_TRUE(RegistreServeurQuorvel::CleServie(QStringLiteral("Quorvel.Application")));
    EXPECT_FALSE(RegistreServeurQuorvel::CleServie(QStringLiteral("application")));
    EXPECT_FALSE(RegistreServeurQuorvel::CleServie(QStringLiteral("Applications")));
}

} // namespace

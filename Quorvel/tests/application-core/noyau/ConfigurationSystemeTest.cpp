/*
 * Exercises the exchange between the main program and its elevated configuration program, first
 * inside one process and then across two. In the first half a recording launcher and a recording
 * pause replace the real ones, so nothing is started, no time passes, and the tests deliver the
 * messages and timer ticks themselves. In the second half a fake component runs as the
 * configuration program and its broadcasts return through a private window. The launcher, the
 * pause and the single ConfigurationSysteme instance are process-wide, so the fixtures set them
 * before a test and undo them after it. An exchange runs in the order launch, "InitOK", tick,
 * writes, result, end; writes are refused before the connection.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/application-core/DApplicationPourMessages.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace {

// Completes a broadcast name from its ending: Message("InitOK") gives
// "Quorvel_ConfigurateurSystemeInitOK". The ending is read as Latin-1, so it must stay free of
// other characters.
QString Message(char const *fin) { return QStringLiteral("Quorvel_ConfigurateurSysteme") + QLatin1String(fin); }

// The starts asked of the configuration program.
struct Depart {
    // The command switch comes first; when parameters are passed, their encoded text is the last
    // argument.
    QStringList arguments;
    // Whether the launch was asked for with elevation. The fake launcher only notes it.
    bool eleve = false;
};

class ConfigurationEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An instance left by an earlier test would bring its user, parameters and state along, so
        // it goes before the hooks are set.
        ConfigurationSysteme::LibereInstance();
        ConfigurationSysteme::MetsLanceur([this](QStringList const &arguments, bool eleve) {
            departs.push_back({arguments, eleve});
            // Read at the moment of the launch, so a test may change the outcome between two
            // launches.
            return resultatLancement;
        });
        // Records the pause instead of sleeping. The entry is added before the callback runs, so
        // the callback gets a number counted from 1.
        ConfigurateurSysteme_Proxy::MetsPause([this](int ms) {
            pauses.push_back(ms);
            if (pendantPause)
                pendantPause(static_cast<int>(pauses.size()));
        });
    }
    void TearDown() override
    {
        // Released while the recording hooks are still in place, so a pause asked for during the
        // release does not really sleep.
        ConfigurationSysteme::LibereInstance();
        // Both lambdas hold this fixture's address. Left in place, they would write into a
        // destroyed object during the next test.
        ConfigurationSysteme::MetsLanceur({});
        ConfigurateurSysteme_Proxy::MetsPause({});
    }

    // Reads back the parameters of a recorded start, which must have at least one argument. Text
    // that cannot be decoded gives an empty vector, so the caller's size check fails instead of an
    // empty optional being read.
    std::vector<ParametreConfigurateur> Decode(Depart const &depart) const
    {
        auto const parametres = ConfigurateurSysteme_Proxy::DecodeParametres(depart.arguments.last());
        return parametres.value_or(std::vector<ParametreConfigurateur>{});
    }
    // Launched and connected, as after the configuration program's "InitOK".
    ConfigurationSysteme &Connectee(QString const &utilisateur = QStringLiteral("S-1-22-1-1000"))
    {
        ConfigurationSysteme &c = *ConfigurationSysteme::Instance(utilisateur);
        // The order matters: the launch creates the exchange, the message is noted, and the tick
        // turns it into a connection. That tick already counts towards the limit tested in
        // FinApresSixCentsTicks.
        c.Lance(2);
        c.PriseMessageConfigurateur(Message("InitOK"));
        c.PriseTimer();
        return c;
    }

    std::vector<Depart> departs;
    // What the fake launcher answers; success unless a test sets another code before launching.
    int resultatLancement = kConfigurateurLance;
    // Length in milliseconds of each pause asked for, in order. Waiting times are checked by
    // counting these entries.
    std::vector<int> pauses;
    // Optional hook run inside a pause, which lets an answer arrive in the middle of a blocking
    // wait. Empty means nobody answers.
    std::function<void(int)> pendantPause;
};

TEST(ParametresConfigurateur, AllerEtRetour)
{
    // Each row holds value, name, kind, in that order. The third row puts the format's own
    // separators, a line break, quotes and accents in its texts, and the fourth carries a list.
    std::vector<ParametreConfigurateur> const parametres = {
        {QVariant(QString()), QVariant(QStringLiteral("/tmp/réglages.ini")), 1},
        {QVariant(QStringLiteral("S-1-22-1-1000")), QVariant(QStringLiteral("UserID")), 0},
        {QVariant(QStringLiteral("a;b:c=d\n\"é\"")), QVariant(QStringLiteral("nom;avec:séparateurs")), 0},
        {QVariant(QStringList{QStringLiteral("x"), QStringLiteral("y")}), QVariant(QStringLiteral("liste")), 0},
    };
    QString const texte = ConfigurateurSysteme_Proxy::EncodeParametres(parametres);
    // One Base64 text: nothing of the values shows through.
    EXPECT_FALSE(texte.contains(u';'));
    // With no space either, the whole list stays one word on a command line.
    EXPECT_FALSE(texte.contains(u' '));
    auto const relus = ConfigurateurSysteme_Proxy::DecodeParametres(texte);
    ASSERT_TRUE(relus.has_value());
    // Must stop the test on failure, as the lines below index up to entry 3.
    ASSERT_EQ(relus->size(), parametres.size());
    EXPECT_EQ((*relus)[0].genre, 1);
    EXPECT_EQ((*relus)[0].nom.toString(), QStringLiteral("/tmp/réglages.ini"));
    EXPECT_EQ((*relus)[2].valeur.toString(), QStringLiteral("a;b:c=d\n\"é\""));
    EXPECT_EQ((*relus)[2].nom.toString(), QStringLiteral("nom;avec:séparateurs"));
    // A list does not come back as a list: its items are joined into one text, here "x" and "y"
    // into "x;y".
    EXPECT_EQ((*relus)[3].valeur.toString(), QStringLiteral("x;y"));
    EXPECT_EQ((*relus)[3].genre, 0);
    // The entries' text itself, decoded once.
    QString const liste = QString::fromUtf8(QByteArray::fromBase64(texte.toLatin1()));
    // Four entries, so three separators. The semicolons inside "a;b:c=d" and
    // "nom;avec:séparateurs" add none, because names and values are encoded on their own before
    // the entries are joined.
    EXPECT_EQ(liste.split(u';').size(), 4);
    // An entry opens with one letter for its kind; the first entry, of kind 1, opens with 'f'.
    EXPECT_TRUE(liste.startsWith(u'f'));
}

TEST(ParametresConfigurateur, TextesAbimes)
{
    // Adds the outer Base64 layer, so a damaged entry gets past it and is judged by the entry
    // parser. The "@@@" row goes without it and fails at the outer layer.
    auto const b64 = [](QByteArray const &t) { return QString::fromLatin1(t.toBase64()); };
    struct Cas {
        char const *nom;
        QString texte;
    };
    // One bad entry refuses the whole text; no partial list is returned. A closing ';' counts as
    // an empty entry, so an encoder must put separators between entries only, not after the last.
    std::vector<Cas> const cas = {
        {"not Base64", QStringLiteral("@@@")},
        {"unknown kind", b64("xYQ==:Yg==")},
        {"no value", b64("rYQ==")},
        {"value not Base64", b64("rYQ==:*")},
        {"two colons", b64("rYQ==:Yg==:Yw==")},
        {"empty entry", b64("rYQ==:Yg==;")},
        {"truncated", b64("rYQ=")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(ConfigurateurSysteme_Proxy::DecodeParametres(c.texte).has_value());
    }
    // Empty text is a valid list of no entries, which callers can tell apart from the missing
    // value of a failed decoding.
    auto const vide = ConfigurateurSysteme_Proxy::DecodeParametres(QString());
    ASSERT_TRUE(vide.has_value());
    EXPECT_TRUE(vide->empty());
}

TEST_F(ConfigurationEssai, InstanceParUtilisateur)
{
    ConfigurationSysteme *courant = ConfigurationSysteme::Instance();
    EXPECT_EQ(courant->DonneUtilisateur(), RoutinesGeneralesQt::DonneIdentifiantUtilisateur());
    // An empty user stands for the current one, so the same object comes back instead of a second
    // one.
    EXPECT_EQ(ConfigurationSysteme::Instance(QString()), courant);
    // A new object already holds the user's identifier, before any launch.
    ASSERT_EQ(courant->DonneParametres().size(), 1u);
    EXPECT_EQ(courant->DonneParametres()[0].nom.toString(), QStringLiteral("UserID"));
    // The flag chooses the end of the list: true puts the entry first with kind 1, false puts it
    // last. The list is then "tete", "UserID", "queue", which is why "queue" is looked for at
    // index 2.
    courant->AjouteParametre(true, QStringLiteral("tete"), QStringLiteral("v"));
    courant->AjouteParametre(false, QStringLiteral("queue"), QStringLiteral("w"));
    EXPECT_EQ(courant->DonneParametres()[0].genre, 1);
    EXPECT_EQ(courant->DonneParametres()[2].nom.toString(), QStringLiteral("queue"));

    // Another user: the connected object's exchange ends first.
    ConfigurationSysteme &premier = Connectee(QStringLiteral("S-1"));
    // The spy watches the first object alone, so the disconnected state it sees must come from
    // asking for the second user.
    QSignalSpy etats(&premier, &ConfigurationSysteme::SignalEtatConnexion);
    ConfigurationSysteme *second = ConfigurationSysteme::Instance(QStringLiteral("S-2"));
    EXPECT_EQ(second->DonneUtilisateur(), QStringLiteral("S-2"));
    ASSERT_GE(etats.count(), 1);
    EXPECT_FALSE(etats.last().at(0).toBool());
    // There is one instance at a time: the new user's object has taken the place of the first.
    EXPECT_EQ(ConfigurationSysteme::InstanceSiExiste(), second);
}

// The exchange: start, connection, a write, the result, apply, end.
TEST_F(ConfigurationEssai, EchangeComplet)
{
    ConfigurationSysteme &c = *ConfigurationSysteme::Instance(QStringLiteral("S-1-22-1-1000"));
    // Added before the launch because the parameters are encoded into the command line at that
    // point.
    c.AjouteParametre(false, QStringLiteral("Origine"), QStringLiteral("réglages"));
    QSignalSpy etats(&c, &ConfigurationSysteme::SignalEtatConnexion);
    c.Lance(2);
    ASSERT_EQ(departs.size(), 1u);
    EXPECT_TRUE(departs[0].eleve);
    EXPECT_EQ(departs[0].arguments.first(), QStringLiteral("/ControleParental"));
    auto const parametres = Decode(departs[0]);
    // Three entries: the launch puts the settings file in front, then come "UserID" and the added
    // "Origine".
    ASSERT_EQ(parametres.size(), 3u);
    EXPECT_EQ(parametres[0].genre, 1);
    // The path travels as the entry's name. It is copied here because the proxy that gives it is
    // gone after Termine, while the last check still needs it.
    QString const fichier = parametres[0].nom.toString();
    EXPECT_EQ(fichier, c.DonneProxy()->DonneFichierReglages());
    EXPECT_EQ(parametres[1].nom.toString(), QStringLiteral("UserID"));
    EXPECT_EQ(parametres[1].valeur.toString(), QStringLiteral("S-1-22-1-1000"));
    // The timer runs from the launch on, before any connection, since it is its tick that acts on
    // the messages received.
    EXPECT_TRUE(c.DonneMinuterie()->isActive());
    EXPECT_FALSE(c.EstConnecte());
    // A write before the connection is refused, not kept for later.
    EXPECT_FALSE(c.EcrisValeur(QStringLiteral("preferences/a"), 1, false));

    // Out of order: a success before the start counts as a flag only.
    c.PriseMessageConfigurateur(Message("Succes"));
    c.PriseTimer();
    EXPECT_EQ(etats.count(), 0);
    c.PriseMessageConfigurateur(Message("InitOK"));
    // A broadcast without the expected prefix is ignored; the single state change counted below
    // comes from "InitOK".
    c.PriseMessageConfigurateur(QStringLiteral("Autre_Message"));
    c.PriseTimer();
    ASSERT_EQ(etats.count(), 1);
    EXPECT_TRUE(etats.last().at(0).toBool());
    EXPECT_TRUE(c.EstConnecte());

    EXPECT_TRUE(c.EcrisValeur(QStringLiteral("preferences/acces/web"), false, false));
    EXPECT_TRUE(c.EcrisValeur(QStringLiteral("preferences/moteur"), 3, false));
    // A name that climbs with ".." would leave the user's own group and reach another user's
    // settings, so it is refused.
    EXPECT_FALSE(c.EcrisValeur(QStringLiteral("../S-autre/x"), 3, false));
    {
        QSettings lu(fichier, QSettings::IniFormat);
        // Names are stored under the user's identifier: "preferences/moteur" becomes
        // "S-1-22-1-1000/preferences/moteur".
        EXPECT_EQ(lu.value(QStringLiteral("S-1-22-1-1000/preferences/moteur")).toInt(), 3);
        // Two keys for the two accepted writes: the refused one left nothing in the file.
        EXPECT_EQ(lu.allKeys().size(), 2);
    }
    // Per user: the user's own key.
    EXPECT_TRUE(c.EcrisValeur(QStringLiteral("Installation/essai"), QStringLiteral("v"), true));
    // With the last argument true the value goes directly into the user's product key, not through
    // the settings file, and is read back from there.
    EXPECT_EQ(PrefsGeneralesQt(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture)
                  .Donne(UniChaine(u"Installation/essai"))
                  .toString(),
              QStringLiteral("v"));

    // The result: the configuration program answers at the third pause.
    pendantPause = [&c](int n) {
        // The answer comes during the third pause, so the wait must notice it on its next check
        // and not ask for a fourth.
        if (n == 3)
            c.PriseMessageConfigurateur(Message("Succes"));
    };
    EXPECT_TRUE(c.AttendsResultat());
    // Three pauses also show that the "Succes" received before the connection is not taken for
    // this result; otherwise the wait would have ended without any pause.
    EXPECT_EQ(pauses, (std::vector<int>{300, 300, 300}));
    // No answer: 60 s in 300 ms steps.
    pauses.clear();
    pendantPause = nullptr;
    EXPECT_FALSE(c.AttendsResultat());
    // 60000 ms / 300 ms = 200 pauses, after which the wait gives up and returns false.
    EXPECT_EQ(pauses.size(), 200u);
    c.PriseMessageConfigurateur(Message("Echec"));
    EXPECT_TRUE(c.EstEchec());
    EXPECT_EQ(c.AppliqueSansAttendre(), 2);
    // Asking for the changes again clears the earlier failure, so an old "Echec" is not read as
    // the answer to the new request.
    EXPECT_FALSE(c.EstEchec());

    // Ends the whole exchange in one call: the proxy is dropped, the timer stopped, the
    // disconnected state announced, the parameters reset and the settings file deleted.
    c.Termine();
    EXPECT_FALSE(c.EstConnecte());
    EXPECT_EQ(c.DonneProxy(), nullptr);
    EXPECT_FALSE(c.DonneMinuterie()->isActive());
    EXPECT_FALSE(etats.last().at(0).toBool());
    // Reset: only the user's entry again; the settings file is gone.
    EXPECT_EQ(c.DonneParametres().size(), 1u);
    EXPECT_FALSE(QFile::exists(fichier));
}

// The configuration program quits: the exchange ends once, whatever comes.
TEST_F(ConfigurationEssai, ConfigurateurQuiSeQuitteDeuxFois)
{
    ConfigurationSysteme &c = Connectee();
    QSignalSpy etats(&c, &ConfigurationSysteme::SignalEtatConnexion);
    // The first pair of message and tick ends the exchange. The second "SeQuitte" and the late
    // "InitOK" reach an object with no exchange left and must neither announce the end again nor
    // reconnect.
    c.PriseMessageConfigurateur(Message("SeQuitte"));
    c.PriseTimer();
    c.PriseMessageConfigurateur(Message("SeQuitte"));
    c.PriseTimer();
    c.PriseMessageConfigurateur(Message("InitOK"));
    c.PriseTimer();
    ASSERT_EQ(etats.count(), 1);
    EXPECT_FALSE(etats.at(0).at(0).toBool());
    EXPECT_FALSE(c.EstConnecte());
}

// An exchange left open ends on the 602nd tick, the drop of the pending
// changes announced first.
TEST_F(ConfigurationEssai, FinApresSixCentsTicks)
{
    ConfigurationSysteme &c = Connectee();
    QSignalSpy ignore(&c, &ConfigurationSysteme::SignalIgnorerModifications);
    QSignalSpy etats(&c, &ConfigurationSysteme::SignalEtatConnexion);
    // Connectee has used tick 1, so counting from 2 to 601 brings the total to 601 with the
    // connection still open. The single call after these checks is the 602nd.
    for (int i = 2; i <= 601; ++i)
        c.PriseTimer();
    EXPECT_EQ(ignore.count(), 0);
    EXPECT_TRUE(c.EstConnecte());
    c.PriseTimer();
    EXPECT_EQ(ignore.count(), 1);
    ASSERT_EQ(etats.count(), 1);
    EXPECT_FALSE(etats.at(0).at(0).toBool());
    EXPECT_FALSE(c.EstConnecte());
}

TEST_F(ConfigurationEssai, LancementRefuseOuImpossible)
{
    struct Cas {
        char const *nom;
        int resultat;
        // Whether the object may show the alert about missing privileges.
        bool affiche;
        // How many alerts the launch must raise.
        int alertes;
    };
    // Only a missing elevation with the alert enabled tells the user anything. A cancel and a
    // missing program end the exchange without a message.
    std::vector<Cas> const cas = {
        {"elevation impossible", kConfigurateurElevationImpossible, true, 1},
        {"elevation impossible, alert off", kConfigurateurElevationImpossible, false, 0},
        {"cancelled by the user", kConfigurateurAnnule, true, 0},
        {"program missing", kConfigurateurEchec, true, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        resultatLancement = c.resultat;
        // Catches the alerts and answers them with OK, so no dialog waits for a user. It lives for
        // one row, so each row counts from zero.
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        ConfigurationSysteme &conf = *ConfigurationSysteme::Instance(QStringLiteral("S-1"));
        conf.MetsAfficheErreurPrivileges(c.affiche);
        QSignalSpy etats(&conf, &ConfigurationSysteme::SignalEtatConnexion);
        conf.Lance(2);
        ASSERT_EQ(crochet.Alertes().size(), static_cast<size_t>(c.alertes));
        if (c.alertes > 0) {
            EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Opération interrompue"));
            EXPECT_EQ(crochet.Alertes()[0].explication,
                      QStringLiteral("Cette opération requiert les privilèges d’administrateur."));
        }
        // Whatever the reason, a failed launch ends alike: no proxy, a stopped timer, and the
        // disconnected state announced exactly once.
        EXPECT_EQ(conf.DonneProxy(), nullptr);
        EXPECT_FALSE(conf.DonneMinuterie()->isActive());
        ASSERT_EQ(etats.count(), 1);
        EXPECT_FALSE(etats.at(0).at(0).toBool());
        // The next row asks for the same user and would otherwise get this object back.
        ConfigurationSysteme::LibereInstance();
    }
}

// Connecte waits for the next connection state, ignoring user input.
TEST_F(ConfigurationEssai, ConnecteAttendLEtat)
{
    // When the launch fails no "InitOK" will come, so Connecte must return false by itself and not
    // wait.
    resultatLancement = kConfigurateurEchec;
    EXPECT_FALSE(ConfigurationSysteme::Connecte(2, QStringLiteral("S-1")));
    resultatLancement = kConfigurateurLance;
    // Queued beforehand because Connecte blocks. The callback runs only once Connecte's wait
    // processes events, and by then the instance exists and is launched; the object's own timer
    // then makes the connection.
    QTimer::singleShot(0, [] {
        ConfigurationSysteme::InstanceSiExiste()->PriseMessageConfigurateur(Message("InitOK"));
    });
    EXPECT_TRUE(ConfigurationSysteme::Connecte(2, QStringLiteral("S-1")));
    // Already connected: at once.
    EXPECT_TRUE(ConfigurationSysteme::Connecte(2, QStringLiteral("S-1")));
    // Three calls, two launches: the failed one and the successful one. The third call found the
    // connection open and started nothing.
    EXPECT_EQ(departs.size(), 2u);
}

TEST_F(ConfigurationEssai, RedemarrageEtSesDrapeaux)
{
    struct Cas {
        bool fermeture;
        bool lancement;
        QStringList arguments;
    };
    // Each flag adds its own switch after "/RedemarrerQuorvel". When both are set, the one for
    // closing comes before the one for launching.
    std::vector<Cas> const cas = {
        {false, false, {QStringLiteral("/RedemarrerQuorvel")}},
        {true, false, {QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/FermetureQuorvel_Silence")}},
        {false, true, {QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/LancementQuorvel_Silence")}},
        {true, true,
         {QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/FermetureQuorvel_Silence"),
          QStringLiteral("/LancementQuorvel_Silence")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        departs.clear();
        ConfigurationSysteme &conf = Connectee();
        // Connectee launches too and may have recorded a start; it is dropped so that the count
        // below covers the restart alone.
        departs.clear();
        conf.Redemarre(c.fermeture, c.lancement);
        ASSERT_EQ(departs.size(), 1u);
        EXPECT_EQ(departs[0].arguments, c.arguments);
        // Unlike Lance, a restart is asked for without elevation.
        EXPECT_FALSE(departs[0].eleve);
        // A successful restart leaves the exchange open.
        EXPECT_NE(conf.DonneProxy(), nullptr);
    }
    // A start that fails ends the exchange.
    resultatLancement = kConfigurateurEchec;
    ConfigurationSysteme::Instance()->Redemarre(true, false);
    EXPECT_EQ(ConfigurationSysteme::Instance()->DonneProxy(), nullptr);
}

TEST_F(ConfigurationEssai, ValeursImposees)
{
    QString const utilisateur = QStringLiteral("S-1-22-1-4242");
    PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLectureEcriture);
    // The first entry is the imposed value to find. The second belongs to another identifier and
    // is the target that the climbing names below must not reach.
    bool const ecrit = machine.Mets(UniChaine(utilisateur + QStringLiteral("/preferences/acces/web")), 0) &&
                       machine.Mets(UniChaine(QStringLiteral("S-autre/secret")), QStringLiteral("non"));
    if (!ecrit)
        GTEST_SKIP() << "the machine hive cannot be written here";
    // Built directly, outside the shared instance. With an empty user the answer is a plain false,
    // whatever is stored for the user above.
    EXPECT_EQ(ConfigurationSysteme(QString()).DonneValeurImposee(QStringLiteral("preferences/acces/web")),
              QVariant(false));
    ConfigurationSysteme conf(utilisateur);
    EXPECT_EQ(conf.DonneValeurImposee(QStringLiteral("preferences/acces/web")).toInt(), 0);
    // Needed beside the check for 0, because an invalid QVariant also converts to 0. An imposed 0
    // must be told apart from no imposed value.
    EXPECT_TRUE(conf.DonneValeurImposee(QStringLiteral("preferences/acces/web")).isValid());
    // Refused names: climbing at the start or in the middle, 10000 characters long, empty,
    // starting with a slash, or using backslashes. Each gives an invalid value, the same answer as
    // for nothing imposed.
    for (QString const &nom : {QStringLiteral("../S-autre/secret"), QStringLiteral("preferences/../../S-autre/secret"),
                               QString(10000, u'a'), QString(), QStringLiteral("/preferences"),
                               QStringLiteral("a\\..\\b")})
        EXPECT_FALSE(conf.DonneValeurImposee(nom).isValid()) << nom.left(40).toStdString();
}

// ---- Two processes: the fake component plays QuorvelConfig ----

class ConfigurationDeuxProcessus : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        soutien::EnvironnementComposant::SetUp();
        ConfigurationSysteme::LibereInstance();
        // The folder comes back with its closing separator, since program names are appended to it
        // directly.
        bin = InstalleProduit(Chemin("Produit"), false);
        // The launcher looks for the configuration program in the running application's folder, so
        // this must point at the test installation before any launch.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        CopieComposant(bin + QStringLiteral("QuorvelConfig"));
        // The elevation asked is recorded; the program is started as this user.
        ConfigurationSysteme::MetsLanceur([this](QStringList const &arguments, bool eleve) {
            elevations.push_back(eleve);
            // The launch is real but never elevated. The zero wait and null code mean it returns
            // without waiting for the program to end.
            return LanceConfigurateurSysteme(arguments, false, 0, nullptr, true, true);
        });
        // The main program's private window hands the broadcasts over, as the
        // application object of the messages does.
        privee = std::make_unique<canal::PointFenetreCanal>(QStringLiteral("Prive_QuorvelQ"), QStringLiteral("Quorvel"));
        privee->MetsRecepteur([](canal::MessageFenetreCanal const &m) -> int64_t {
            // Looked up for each message and not captured, because the instance can be replaced or
            // released while the window lives. A message without an instance is dropped.
            if (ConfigurationSysteme *c = ConfigurationSysteme::InstanceSiExiste())
                c->PriseMessageConfigurateur(m.nom);
            return 0;
        });
        // The window must be published before a test starts the component, or its "InitOK" would
        // find nobody to receive it.
        ASSERT_TRUE(privee->Publie());
    }
    void TearDown() override
    {
        // Released before the window goes, so messages that arrive while an exchange is ending
        // still have a receiver.
        ConfigurationSysteme::LibereInstance();
        ConfigurationSysteme::MetsLanceur({});
        privee.reset();
        soutien::EnvironnementComposant::TearDown();
    }
    // Runs the event loop until the condition holds (at most 20 s).
    static bool Attends(std::function<bool()> const &condition)
    {
        // A steady clock, so a change of the system time can neither shorten nor lengthen the
        // limit.
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < limite) {
            // Timer ticks and window messages are delivered here. Sleeping alone would leave the
            // condition unchanged for good.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Checked once more, so a condition met during the last round still counts.
        return condition();
    }

    QString bin;
    // One entry for each launch, telling whether elevation was asked for, although the program is
    // started without it.
    std::vector<bool> elevations;
    std::unique_ptr<canal::PointFenetreCanal> privee;
};

TEST_F(ConfigurationDeuxProcessus, ControleParentalDeBoutEnBout)
{
    Script({{"configurateur", QJsonObject{{"messages", QJsonArray{QJsonArray{100, "InitOK"}}}}}});
    QString const utilisateur = RoutinesGeneralesQt::DonneIdentifiantUtilisateur();
    ConfigurationSysteme &c = *ConfigurationSysteme::Instance();
    QSignalSpy etats(&c, &ConfigurationSysteme::SignalEtatConnexion);
    c.Lance(2);
    ASSERT_EQ(elevations, std::vector<bool>{true});
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut")));
    // The arguments as the configuration program got them, decoded back.
    QJsonArray const arguments = Evenements(QStringLiteral("debut"))[0].value(QStringLiteral("args")).toArray();
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0].toString(), QStringLiteral("/ControleParental"));
    auto const parametres = ConfigurateurSysteme_Proxy::DecodeParametres(arguments[1].toString());
    ASSERT_TRUE(parametres.has_value());
    // Only the settings file and the user, as this test adds no parameter of its own.
    ASSERT_EQ(parametres->size(), 2u);
    EXPECT_EQ((*parametres)[0].genre, 1);
    EXPECT_EQ((*parametres)[1].nom.toString(), QStringLiteral("UserID"));
    EXPECT_EQ((*parametres)[1].valeur.toString(), utilisateur);

    // "InitOK" reaches the private window; the timer's tick connects.
    ASSERT_TRUE(Attends([&c] { return c.EstConnecteInterne(); }));
    ASSERT_GE(etats.count(), 1);
    EXPECT_TRUE(etats.at(0).at(0).toBool());
    ASSERT_TRUE(c.EcrisValeur(QStringLiteral("preferences/acces/web"), false, false));
    QString const fichier = c.DonneProxy()->DonneFichierReglages();
    EXPECT_EQ(QSettings(fichier, QSettings::IniFormat).value(utilisateur + QStringLiteral("/preferences/acces/web")).toBool(),
              false);
    // The call asks for the changes itself: it posts "AppliquerChangements" and then waits for the
    // component's "Succes". That is why the message list below holds this name without a separate
    // call here.
    EXPECT_TRUE(c.AttendsResultat());

    // The end: "Terminay", then the wait until its window has gone.
    c.Termine();
    // Checked at once, with no wait loop: Termine returns only after the component's window has
    // gone.
    EXPECT_FALSE(ConfigurateurSysteme_Proxy::FenetreConfigurateurExiste());
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("fin")));
    // What the main program posted to its window (its own broadcasts reach it
    // too).
    QStringList postes;
    for (QJsonObject const &m : Evenements(QStringLiteral("message")))
        if (!m.value(QStringLiteral("nom")).toString().endsWith(QStringLiteral("InitOK")) &&
            !m.value(QStringLiteral("nom")).toString().endsWith(QStringLiteral("Succes")))
            postes << m.value(QStringLiteral("nom")).toString();
    // Compared as an ordered list: the request to apply comes before the end, and each is posted
    // once.
    EXPECT_EQ(postes, (QStringList{Message("AppliquerChangements"), Message("Terminay")}));
    EXPECT_FALSE(etats.last().at(0).toBool());
}

// A configuration program that never answers: no result, and the end waits
// at most 20 s for its window, counted in steps.
TEST_F(ConfigurationDeuxProcessus, ConfigurateurQuiNeRepondPas)
{
    Script({{"configurateur", QJsonObject{{"messages", QJsonArray{QJsonArray{50, "InitOK"}}},
                                          {"reponseAppliquer", ""},
                                          {"obeitTerminay", false}}},
            {"dureeMaxMs", 15000}});
    ConfigurationSysteme &c = *ConfigurationSysteme::Instance();
    c.Lance(2);
    ASSERT_TRUE(Attends([&c] { return c.EstConnecteInterne(); }));
    int pas = 0;
    // Counts the steps without sleeping, so a minute of waiting passes quickly. Events are still
    // processed, so an answer would be noticed if one came.
    ConfigurateurSysteme_Proxy::MetsPause([&pas](int) {
        ++pas;
        QCoreApplication::processEvents();
    });
    EXPECT_FALSE(c.AttendsResultat());
    EXPECT_EQ(pas, 200);
    pas = 0;
    c.Termine();
    // 20000 ms / 300 ms is 66.7, so 67 steps are needed to cover the whole 20 s.
    EXPECT_EQ(pas, 67);
    // The lambda refers to a local counter, so it must be removed before this function returns.
    // This fixture's TearDown does not do it.
    ConfigurateurSysteme_Proxy::MetsPause({});
}

TEST_F(ConfigurationDeuxProcessus, ProgrammeAbsent)
{
    // SetUp has copied the component there; removing it makes the real launcher fail, and Lance
    // must then leave no proxy and no running timer.
    QFile::remove(bin + QStringLiteral("QuorvelConfig"));
    ConfigurationSysteme &c = *ConfigurationSysteme::Instance();
    c.Lance(2);
    EXPECT_EQ(c.DonneProxy(), nullptr);
    EXPECT_FALSE(c.DonneMinuterie()->isActive());
}

} // namespace

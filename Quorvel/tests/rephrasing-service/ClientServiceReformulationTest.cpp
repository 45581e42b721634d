// The connector bridge's rephrasing client on its own I/O threads, against the
// local HTTPS fakes of the account and rephrasing services (trusted through
// OpenSSL's SSL_CERT_FILE, pointed at a bundle of the test authority): the
// sign-in chain, the renewal, the refused-token resend, the reuse and closing
// of kept connections, the time-out, the TLS failures, the journal lines, and
// the lenient readers on damaged answers.

#include <future>
#include <thread>

#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/use_future.hpp>

#include <gtest/gtest.h>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/simple-corrector/ClientServiceReformulation.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/rephrasing-service/JournalReformulation.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceReformulationFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using namespace std::chrono_literals;
using namespace reformulation::detail;
using serveurs_test::Reponse;
using serveurs_test::ServeurHttpTest;
using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceReformulationFactice;

// Each call made through Demande sends this body, and the first test compares what the fake
// received with it byte for byte, typographic apostrophes included. Being a static array, it
// outlives the coroutine that is given it.
constexpr char kCorps[] = R"({"texte":"Le rapport a été rédigé par l’équipe.","type":0})";

// Builds an answer to hand to Force. The Content-Type goes out only with a body, so Statut(401) is
// a bare refusal; the callers then add what their case needs, such as a cookie, a "Connection:
// close" header or fermeApres.
Reponse Statut(int statut, QByteArray corps = {})
{
    Reponse r;
    r.statut = statut;
    r.raison = "Etat";
    r.corps = std::move(corps);
    if (!r.corps.isEmpty())
        r.entetes = {{"Content-Type", "application/json"}};
    return r;
}

// The test authority as OpenSSL's trusted file, for the whole process.
class AutoriteOpenSsl {
public:
    // The bundle is written and closed before the variable names it, so that OpenSSL finds a
    // complete file. The folder is a member because QTemporaryDir deletes its content when
    // destroyed: the path in SSL_CERT_FILE is good only as long as this object lives.
    AutoriteOpenSsl()
    {
        QFile f(dossier.filePath(QStringLiteral("autorites.pem")));
        if (f.open(QIODevice::WriteOnly))
            f.write(serveurs_test::Autorite().autorite.toPem());
        f.close();
        qputenv("SSL_CERT_FILE", QFile::encodeName(f.fileName()));
    }

private:
    QTemporaryDir dossier;
};

class ClientReformulationEssai : public ::testing::Test {
protected:
    // A function-local static is built on the first call and lives until the process ends, which
    // keeps the bundle on disk for every test of the fixture. gtest calls this before the first
    // SetUp, so the environment is changed before the fixture's I/O threads exist.
    static void SetUpTestSuite() { static AutoriteOpenSsl autorite; }
    void SetUp() override
    {
        // The in-memory store must be in place before the first token is saved below. Magasin()
        // makes a new manager at each call, so it is this shared store that carries a token from
        // one call to the next.
        MetsMagasinIdentifiants(magasin);
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("m");
        etat->AjouteCompte(anne);
        // The fakes are already listening as members, so their addresses are known and can be
        // written in the settings.
        EcrisServeurs(reformulation.Url());
        jetonCompte = etat->NouveauJetonCompte(QStringLiteral("anne"));
        ASSERT_TRUE(Magasin()->SauveJetonCompte(UniChaine(jetonCompte)));
        // Two threads run the same context, so successive steps of one request may resume on
        // either of them. They start last, once the store, the settings and the account token are
        // ready.
        for (int i = 0; i < 2; ++i)
            fils.emplace_back([this] { contexte.run(); });
    }
    void TearDown() override
    {
        // The guard has to go first: while it holds work, run() does not return and the joins
        // below would wait for ever. The threads must be joined here, because destroying a
        // joinable std::thread ends the process.
        travail.reset();
        for (std::thread &f : fils)
            f.join();
        // The store is withdrawn only after the joins, when no coroutine can still be reading a
        // token on the I/O threads.
        MetsMagasinIdentifiants(nullptr);
    }

    // Only the address of the rephrasing service varies; the account site stays the fixture's
    // fake. EchecsTls calls this again to send the client to another server while keeping the rest
    // of the set-up.
    void EcrisServeurs(QString const &urlReformulation)
    {
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceReformulation":")" + urlReformulation.toUtf8() + "\"}");
    }
    static std::unique_ptr<GestionnaireJetonAuthentification> Magasin() { return CreeGestionnaireJetonAuthentification(); }

    // Runs one request from start to end and blocks the test thread while the I/O threads do the
    // work. The delay is the client's own time-out; the 20 s below is a much wider limit that
    // reports a client which never finishes. An exception that leaves the coroutine is thrown
    // again by get(), so it fails the test instead of being lost.
    correcteur::async::Reformulations Demande(std::chrono::milliseconds delai = 3s)
    {
        auto fonction = reformulation::ClientServiceReformulation::DonneFonctionRequeteReformulation(contexte, delai);
        std::future<correcteur::async::Reformulations> futur =
            boost::asio::co_spawn(contexte, fonction(kCorps), boost::asio::use_future);
        EXPECT_EQ(futur.wait_for(20s), std::future_status::ready);
        return futur.get();
    }
    int Requetes(char const *chemin, ServeurHttpTest const &serveur) const
    {
        int n = 0;
        for (serveurs_test::RequeteRecue const &r : serveur.Requetes())
            n += r.chemin == chemin ? 1 : 0;
        return n;
    }
    // The journal's "Reformulation" lines, none holding a token.
    QStringList Lignes()
    {
        // The tests that loop over cases expect exactly one line per turn, so they count on each
        // call giving only the lines added since the previous one. Reading the journal is
        // therefore also what separates one case from the next.
        QStringList const lignes = journal.Lignes();
        for (QString const &l : lignes) {
            // Checked at every reading, whatever the test is about: neither the account token of
            // the set-up nor a token issued by the rephrasing fake may appear. The failing line is
            // streamed so that the report shows it.
            EXPECT_FALSE(l.contains(jetonCompte)) << l.toStdString();
            for (QString const &j : reformulation.Jetons())
                EXPECT_FALSE(l.contains(j)) << l.toStdString();
        }
        return lignes;
    }

    InstallationEssai installation;
    AppliEnregistreuse appli;
    JournalReformulation journal;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    // Declared before the two fakes because their initialisers take it, and members are built in
    // declaration order. Sharing it lets a code issued by the account fake be recognised by the
    // rephrasing fake.
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice compte{etat};
    ServiceReformulationFactice reformulation{etat};
    // The token issued at set-up. It is not updated by a renewal, which is how
    // RenouvellementDuCompte can tell that the stored one has changed.
    QString jetonCompte;
    boost::asio::io_context contexte;
    // Keeps run() from returning while no request is pending, so the same threads serve several
    // calls to Demande. It is optional so that TearDown can drop it, and it follows contexte
    // because its initialiser uses it.
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> travail{
        boost::asio::make_work_guard(contexte)};
    std::vector<std::thread> fils;
};

// No rephrasing token is stored at the start, so the call has to go through the whole chain: one
// request to the account site for the code, then two to the rephrasing service, the sign-in and
// the text itself.
TEST_F(ClientReformulationEssai, ConnexionPuisReformulationSurUneConnexion)
{
    correcteur::async::Reformulations const liste = Demande();
    // An assertion rather than an expectation, since the next lines index the list and must not
    // run on an empty one. The same holds for the other size checks before an index.
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(UniChaine(liste[0].first), UniChaine(u"L’équipe a rédigé le rapport."));
    EXPECT_DOUBLE_EQ(liste[0].second, 0.92);

    // The consumable code with the Bearer header, the sign-in with the code
    // percent-encoded (the fake decodes strictly), the request with the cookie.
    QList<serveurs_test::RequeteRecue> const services = compte.Serveur().Requetes();
    ASSERT_EQ(services.size(), 1);
    EXPECT_EQ(services[0].chemin, "/api/v1/public/jetons/consommable");
    EXPECT_EQ(services[0].Entete("Authorization"), "Bearer " + jetonCompte.toUtf8());
    EXPECT_EQ(services[0].corps, "listeApplications[]=reformulation");
    QList<serveurs_test::RequeteRecue> const recues = reformulation.Serveur().Requetes();
    ASSERT_EQ(recues.size(), 2);
    EXPECT_TRUE(recues[0].cible.startsWith("/reformulation/utilisateur/connexion?code="));
    // In a form-encoded query a bare "+" reads as a space, so a code containing one would reach
    // the service altered; it has to be sent as %2B.
    EXPECT_FALSE(recues[0].cible.contains('+'));
    ASSERT_EQ(reformulation.Jetons().size(), 1u);
    EXPECT_EQ(ServiceReformulationFactice::JetonCookie(recues[1]), reformulation.Jetons().front());
    EXPECT_EQ(recues[1].corps, QByteArray(kCorps));
    // The port belongs in Host because the fake does not listen on the default HTTPS port.
    EXPECT_EQ(recues[1].Entete("Host"), "127.0.0.1:" + QByteArray::number(reformulation.Serveur().Port()));
    EXPECT_FALSE(recues[1].Entete("User-Agent").isEmpty());
    // The sign-in and the request share one kept connection.
    EXPECT_EQ(reformulation.Serveur().NbConnexionsAcceptees(), 1);
    // The token obtained is saved for the following calls, which JetonStockeAccepte relies on.
    EXPECT_EQ(Magasin()->DonneJetonReformulation(), UniChaine(reformulation.Jetons().front()));
    EXPECT_TRUE(Lignes().isEmpty());
}

// The first call signs in and stores the token. Clearing the recorded requests makes the count
// below concern the second call alone, while the number of sign-ins still covers both: 1 means
// that the second call made none.
TEST_F(ClientReformulationEssai, JetonStockeAccepte)
{
    ASSERT_FALSE(Demande().empty());
    reformulation.Serveur().Efface();
    ASSERT_FALSE(Demande().empty());
    // One POST only: the stored token was taken.
    EXPECT_EQ(reformulation.Serveur().Requetes().size(), 1);
    EXPECT_EQ(reformulation.NbConnexions(), 1);
}

TEST_F(ClientReformulationEssai, JetonRefusePuisRenvoye)
{
    // The fake never issued this token, so it refuses it. Expected course: one rephrasing request
    // refused, one sign-in, the same text sent again, hence 1 sign-in and 2 rephrasing requests.
    // The new token must then replace the stale one in the store.
    ASSERT_TRUE(Magasin()->SauveJetonReformulation(UniChaine(u"perime")));
    ASSERT_FALSE(Demande().empty());
    EXPECT_EQ(reformulation.NbConnexions(), 1);
    EXPECT_EQ(reformulation.NbReformulations(), 2);
    EXPECT_EQ(Magasin()->DonneJetonReformulation(), UniChaine(reformulation.Jetons().front()));
    // Refused, sign-in and resend on the first connection.
    EXPECT_EQ(reformulation.Serveur().NbConnexionsAcceptees(), 1);
    EXPECT_TRUE(Lignes().isEmpty());
}

TEST_F(ClientReformulationEssai, RenouvellementDuCompte)
{
    // With the account token expired, three requests reach the account site: [0] asks for the code
    // and is refused, [1] renews the token, [2] asks for the code again with the new token.
    etat->ExpireJeton(jetonCompte);
    ASSERT_FALSE(Demande().empty());
    QList<serveurs_test::RequeteRecue> const services = compte.Serveur().Requetes();
    ASSERT_EQ(services.size(), 3);
    EXPECT_EQ(services[1].chemin, "/api/v1/public/jetons/renouvele");
    // The token's "+/=" are percent-encoded in the form.
    EXPECT_TRUE(ServiceCompteFactice::DecodeFormulaire(services[1].corps).has_value());
    EXPECT_FALSE(services[1].corps.contains('+'));
    // The renewed token must be in the store as well as in the header of the retry; otherwise the
    // next call would start again from the expired one.
    std::optional<UniChaine> const nouveau = Magasin()->DonneJetonCompte();
    ASSERT_TRUE(nouveau.has_value());
    EXPECT_NE(QString(*nouveau), jetonCompte);
    EXPECT_EQ(services[2].Entete("Authorization"), "Bearer " + QString(*nouveau).toUtf8());
    EXPECT_EQ(compte.Serveur().NbConnexionsAcceptees(), 1);
}

TEST_F(ClientReformulationEssai, EchecsJournalises)
{
    Reponse sansCookie = Statut(200, R"({"idUtilisateur":1})");
    // A 200 answer whose only cookie is named "autre" and carries the wanted name inside its
    // value. A plain text search would take "faux" as the token; the client must instead treat the
    // sign-in as failed, error 14.
    sansCookie.entetes.append(serveurs_test::Entetes::value_type{"Set-Cookie", "autre=__Secure-jeton=faux; Path=/"});
    // The same failure, error 14, is tagged differently according to where it happens: CSR-ERR
    // when it follows a refused token, CSR-ERR-03 when no token was stored. A 500 from the service
    // also gives an empty list but leaves no line in the journal.
    struct Cas {
        char const *nom;
        char const *jetonStocke; // null: none
        QByteArray chemin;
        Reponse reponse;
        char const *ligne; // the expected journal line's start; null: no line
    } const cas[] = {
        {"sign-in without the cookie after a 401", "perime", ServiceReformulationFactice::kCheminConnexion,
         sansCookie, "(CSR-ERR) (categorie: erreur_client_refomulation, erreur: 14, message: (authentification au "
                     "service de reformulation a échoué))"},
        {"first sign-in without the cookie", nullptr, ServiceReformulationFactice::kCheminConnexion, sansCookie,
         "(CSR-ERR-03) (categorie: erreur_client_refomulation, erreur: 14,"},
        {"resend answered 500", "perime", ServiceReformulationFactice::kCheminReformuler, Statut(401), nullptr},
        {"answer 500", nullptr, ServiceReformulationFactice::kCheminReformuler, Statut(500), nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one fixture, so each begins by removing the rephrasing token that an
        // earlier one may have left.
        Magasin()->SupprimeJetonReformulation();
        if (c.jetonStocke) {
            ASSERT_TRUE(Magasin()->SauveJetonReformulation(UniChaine(QString::fromUtf8(c.jetonStocke))));
        }
        // A forced answer serves one request on its path, in the order given. For the resend case
        // the stored token meets the forced 401, the sign-in goes through normally, and the resend
        // meets the 500 added below. That case is recognised by its text, so its name must be
        // changed in both places.
        reformulation.Force(c.chemin, c.reponse);
        if (QByteArray(c.nom) == "resend answered 500")
            reformulation.Force(c.chemin, Statut(500));
        EXPECT_TRUE(Demande().empty());
        QStringList const lignes = Lignes();
        if (c.ligne) {
            ASSERT_EQ(lignes.size(), 1) << lignes.join(u'\n').toStdString();
            EXPECT_TRUE(lignes[0].contains(QString::fromUtf8(c.ligne))) << lignes[0].toStdString();
            EXPECT_TRUE(lignes[0].contains(QStringLiteral("-Reformulation-Error]")));
        } else {
            EXPECT_TRUE(lignes.isEmpty()) << lignes.join(u'\n').toStdString();
        }
    }
}

// Without an account token there is nothing to sign in with: the client must stop before any
// network exchange, and both fakes confirm it. The line is compared up to its end, so the whole
// message of error 1 is covered.
TEST_F(ClientReformulationEssai, SansJetonDeCompte)
{
    Magasin()->SupprimeJetonCompte();
    EXPECT_TRUE(Demande().empty());
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(reformulation.Serveur().Requetes().isEmpty());
    QStringList const lignes = Lignes();
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_TRUE(lignes[0].endsWith(QStringLiteral(
        "(CSR-ERR) (categorie: erreur_client_refomulation, erreur: 1, message: (utilisateur doit être authentifié))")))
        << lignes[0].toStdString();
}

TEST_F(ClientReformulationEssai, ConnexionsGardeesFermeesEtDelai)
{
    // Leaves a stored token and connections already counted, so that the following steps start
    // from a client that has worked.
    ASSERT_FALSE(Demande().empty());
    // A refusal with "Connection: close": the resend opens a new connection.
    reformulation.RevoqueJetons();
    Magasin()->SauveJetonReformulation(UniChaine(u"perime"));
    Reponse ferme = Statut(401);
    ferme.entetes.append(serveurs_test::Entetes::value_type{"Connection", "close"});
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, ferme);
    // Connections were already accepted for the first call, so only the difference counts. Two new
    // ones are expected here, whereas a refusal without "Connection: close" is handled entirely on
    // one, as JetonRefusePuisRenvoye checks.
    int const avant = reformulation.Serveur().NbConnexionsAcceptees();
    ASSERT_FALSE(Demande().empty());
    EXPECT_EQ(reformulation.Serveur().NbConnexionsAcceptees(), avant + 2);

    // The server drops the kept connection after the refusal: the sign-in is
    // retried on a new connection and succeeds, nothing logged.
    Magasin()->SauveJetonReformulation(UniChaine(u"perime"));
    // Unlike the previous refusal, no header announces the close, so the client can only discover
    // it when it tries to use the connection again.
    Reponse abandon = Statut(401);
    abandon.fermeApres = true;
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, abandon);
    ASSERT_FALSE(Demande().empty());
    EXPECT_TRUE(Lignes().isEmpty());

    // An answer that never comes: the time-out, logged; the call ends.
    Reponse jamais;
    jamais.jamais = true;
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, jamais);
    // A monotonic clock, so that a change of the system time cannot distort the measure. The limit
    // is far above the 300 ms asked for, to leave room for a slow machine.
    auto const debut = std::chrono::steady_clock::now();
    EXPECT_TRUE(Demande(300ms).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 5s);
    QStringList const lignes = Lignes();
    ASSERT_EQ(lignes.size(), 1);
    // Error 1 of the boost.beast category is Beast's own time-out. The message that follows comes
    // from the library, so it is not compared.
    EXPECT_TRUE(lignes[0].contains(QStringLiteral("(CSR-ERR) (categorie: boost.beast, erreur: 1,"))) << lignes[0].toStdString();
}

TEST_F(ClientReformulationEssai, EchecsTls)
{
    // With a token already stored, the client has no reason to visit the account site first: its
    // first exchange is with the faulty server.
    Magasin()->SauveJetonReformulation(UniChaine(u"jeton-deja-la"));
    serveurs_test::AutoriteTest const &autorite = serveurs_test::Autorite();
    // The first three servers speak proper TLS and differ only by their certificate, each failing
    // a different check: the dates, the name, or the issuer, which is absent from the bundle in
    // SSL_CERT_FILE. The last one does not answer with TLS at all.
    ServeurHttpTest expire(ServeurHttpTest::Mode::Https, &autorite.expire);
    ServeurHttpTest autreNom(ServeurHttpTest::Mode::Https, &autorite.autreNom);
    ServeurHttpTest inconnue(ServeurHttpTest::Mode::Https, &autorite.autreAutorite);
    ServeurHttpTest dechets(ServeurHttpTest::Mode::Dechets);
    struct Cas {
        char const *nom;
        ServeurHttpTest *serveur;
    } const cas[] = {
        {"expired certificate", &expire},
        {"certificate for another name", &autreNom},
        {"unknown authority", &inconnue},
        {"neither HTTP nor TLS", &dechets},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrisServeurs(QStringLiteral("https://127.0.0.1:%1").arg(c.serveur->Port()));
        EXPECT_TRUE(Demande().empty());
        // The handshake has to fail before any HTTP is sent, so neither the token nor the user's
        // text reaches a server whose identity was not established.
        EXPECT_TRUE(c.serveur->Requetes().isEmpty());
        QStringList const lignes = Lignes();
        ASSERT_EQ(lignes.size(), 1);
        // The category and number depend on the kind of failure and on the TLS library, so only
        // the common start is checked.
        EXPECT_TRUE(lignes[0].contains(QStringLiteral("(CSR-ERR) (categorie: "))) << lignes[0].toStdString();
    }
}

// With the settings erased, the client must give an empty list without even opening a connection,
// which is stricter than sending no request.
TEST_F(ClientReformulationEssai, SansServiceConfigure)
{
    installation.Efface();
    EXPECT_FALSE(reformulation::ClientServiceReformulation::EstConfigure());
    EXPECT_TRUE(Demande().empty());
    EXPECT_EQ(reformulation.Serveur().NbConnexionsAcceptees(), 0);
    EXPECT_EQ(compte.Serveur().NbConnexionsAcceptees(), 0);
}

// Three degrees of leniency. An element that is not an object or lacks a score is skipped: A, B
// without score, C gives 2. A member of the wrong type stops the reading but keeps what came
// before: A, then text 5, then C gives 1. A body that is not valid JSON gives 0, even when its
// first element was good.
TEST(ClientReformulationLecteurs, ReformulationsIndulgentes)
{
    struct Cas {
        char const *nom;
        std::string corps;
        size_t attendu;
    } const cas[] = {
        {"three, the second without score", R"({"resultat":[{"text":"A","score":1},{"text":"B"},{"text":"C","score":0.5}]})", 2},
        {"object of elements", R"({"resultat":{"x":{"text":"A","score":1}}})", 1},
        {"non-object elements skipped", R"({"resultat":[3,"x",{"text":"A","score":1}]})", 1},
        {"wrong type stops, keeping before", R"({"resultat":[{"text":"A","score":1},{"text":5,"score":1},{"text":"C","score":1}]})", 1},
        {"score a string stops", R"({"resultat":[{"text":"A","score":"1"},{"text":"C","score":1}]})", 0},
        // A number beyond a double is no JSON the reader takes.
        {"score beyond a double", R"({"resultat":[{"text":"A","score":1},{"text":"B","score":1e999}]})", 0},
        {"resultat a string", R"({"resultat":"A"})", 0},
        {"no resultat", R"({"x":[]})", 0},
        {"not an object", R"([{"text":"A","score":1}])", 0},
        {"not JSON", "<html>", 0},
        {"cut", R"({"resultat":[{"text":"A","score":1})", 0},
        {"lone surrogate", R"({"resultat":[{"text":"\ud800","score":1}]})", 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LisReformulations(c.corps).size(), c.attendu);
    }
}

TEST(ClientReformulationLecteurs, JetonsDuCompte)
{
    // The code is returned as it stands in the JSON, "+/=" included; percent-encoding is left to
    // the request that carries it. A missing "code" member is accepted, as is 200, but 121 rejects
    // the answer even though a usable value is present.
    EXPECT_EQ(LisJetonConsommable(R"({"resultat":{"codesConsommables":{"reformulation":"c+1/="}}})"), "c+1/=");
    EXPECT_EQ(LisJetonConsommable(R"({"code":200,"resultat":{"codesConsommables":{"reformulation":"c"}}})"), "c");
    EXPECT_FALSE(LisJetonConsommable(R"({"code":121,"resultat":{"codesConsommables":{"reformulation":"c"}}})"));
    EXPECT_FALSE(LisJetonConsommable(R"({"resultat":{"codesConsommables":{"nimbal":"c"}}})"));
    EXPECT_FALSE(LisJetonConsommable(R"({"resultat":{"codesConsommables":{"reformulation":3}}})"));
    EXPECT_FALSE(LisJetonConsommable(R"({"resultat":{"codesConsommables":)"));
    EXPECT_EQ(LisJetonRenouvele(R"({"resultat":{"jeton":"n"}})"), "n");
    EXPECT_FALSE(LisJetonRenouvele(R"({"resultat":{"jeton":null}})"));
    // A status of the wrong type is not taken for an absent one: the string "200" rejects an
    // answer that would pass without it.
    EXPECT_FALSE(LisJetonRenouvele(R"({"code":"200","resultat":{"jeton":"n"}})"));
    EXPECT_EQ(LisCodeReponse(R"({"code":121,"message":"Jeton expiré"})"), 121);
    // Only a whole number that fits an int counts as a code: a string, 1.5 and 1e12, which exceeds
    // the 2147483647 of a 32-bit int, all give nothing.
    EXPECT_FALSE(LisCodeReponse(R"({"code":"121"})"));
    EXPECT_FALSE(LisCodeReponse(R"({"code":1.5})"));
    EXPECT_FALSE(LisCodeReponse(R"({"code":1e12})"));
    EXPECT_FALSE(LisCodeReponse(""));
}

// Every answer cut short, at each byte, and each byte damaged: the lenient
// readers give nothing for a body that is no longer JSON, and never throw.
TEST(ClientReformulationLecteurs, CorpsTronquesEtAbimes)
{
    // The accented letters take two bytes each in UTF-8, so some of the cuts and damages below
    // fall in the middle of a character.
    std::string const reformulations =
        R"({"nbRequetesParalleles":3,"resultat":[{"text":"Première.","score":0.5},{"text":"Été","score":1}]})";
    std::string const consommable = R"({"code":200,"resultat":{"codesConsommables":{"reformulation":"c+1/="}}})";
    std::string const renouvele = R"({"resultat":{"jeton":"nouveau"}})";
    std::string const code = R"({"code":121,"message":"Jeton expiré"})";
    // The intact bodies must be readable first; otherwise the loops would succeed with readers
    // that reject everything.
    ASSERT_EQ(LisReformulations(reformulations).size(), 2u);
    ASSERT_TRUE(LisJetonConsommable(consommable));
    ASSERT_TRUE(LisJetonRenouvele(renouvele));
    ASSERT_TRUE(LisCodeReponse(code));
    // Lengths run from 0, the empty body, to one byte short of the whole. Each body is an object
    // whose last byte is its closing brace, so none of these prefixes is complete JSON.
    for (size_t n = 0; n < reformulations.size(); ++n)
        EXPECT_TRUE(LisReformulations(reformulations.substr(0, n)).empty()) << n;
    for (size_t n = 0; n < consommable.size(); ++n)
        EXPECT_FALSE(LisJetonConsommable(consommable.substr(0, n))) << n;
    for (size_t n = 0; n < renouvele.size(); ++n)
        EXPECT_FALSE(LisJetonRenouvele(renouvele.substr(0, n))) << n;
    for (size_t n = 0; n < code.size(); ++n)
        EXPECT_FALSE(LisCodeReponse(code.substr(0, n))) << n;
    // Each byte in turn is replaced by a NUL, a control character, a byte that UTF-8 never
    // contains, a quote or a brace; the last two disturb the structure rather than the text. Each
    // body goes to all four readers, including those it was not written for.
    for (std::string const *corps : {&reformulations, &consommable, &renouvele, &code})
        for (size_t n = 0; n < corps->size(); ++n)
            for (char abime : {'\x00', '\x01', '\xff', '"', '{'}) {
                std::string c = *corps;
                c[n] = abime;
                EXPECT_NO_THROW({
                    (void)LisReformulations(c);
                    (void)LisJetonConsommable(c);
                    (void)LisJetonRenouvele(c);
                    (void)LisCodeReponse(c);
                }) << n;
                // Damage may leave valid JSON, for instance when the opening brace is replaced by
                // a brace, so an empty list cannot be demanded. What must hold is that damage
                // never yields more than the two original elements.
                EXPECT_LE(LisReformulations(c).size(), 2u);
            }
}

// The token is taken only from a header whose own cookie bears the exact name; the same text
// within another cookie's value or among its attributes does not count. In the third case the
// first header is passed over despite containing "faux", and the second gives "vrai". Blanks
// around the name and value, and quotes around the value, are removed.
TEST(ClientReformulationLecteurs, CookieDuJeton)
{
    struct Cas {
        char const *nom;
        std::vector<std::string> entetes;
        std::string attendu;
    } const cas[] = {
        {"alone", {"__Secure-jeton=abc; Path=/; Secure"}, "abc"},
        {"after another cookie", {"suivi=1", "__Secure-jeton=abc"}, "abc"},
        {"inside another cookie's value", {"autre=__Secure-jeton=faux; Path=/", "__Secure-jeton=vrai"}, "vrai"},
        {"only inside another value", {"autre=x__Secure-jeton=faux"}, ""},
        {"in an attribute", {"autre=1; __Secure-jeton=faux"}, ""},
        {"quoted", {"__Secure-jeton=\"abc\""}, "abc"},
        {"blanks around", {" __Secure-jeton = abc ;x"}, "abc"},
        {"empty value", {"__Secure-jeton=; Path=/"}, ""},
        {"no equals", {"__Secure-jeton"}, ""},
        {"none", {}, ""},
        {"malformed", {";;=;", "="}, ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneJetonCookie(c.entetes), c.attendu);
    }
}

TEST(ClientReformulationLecteurs, LignesDeJournal)
{
    // The doubled parentheses are intended: one pair belongs to the message itself, the other to
    // the format. The category's spelling is part of the journal line and is compared as it stands
    // here and in the tests above.
    EXPECT_EQ(DecritErreur("CSR-RRR", FaisErreur(eErreurClientReformulation::CommunicationReformulation)),
              "(CSR-RRR) (categorie: erreur_client_refomulation, erreur: 21, message: (impossible de communiquer avec "
              "service reformulation))");
    // Numbers with no message of their own, such as 99 and -7, fall back to the text of error 11
    // rather than to an empty message.
    struct Cas {
        int code;
        char const *message;
    } const cas[] = {
        {1, "(utilisateur doit être authentifié)"},
        {10, "(récupération de reformulations a échoué)"},
        {11, "(erreur indéterminée)"},
        {12, "(récupération du jeton consommable a échoué)"},
        {13, "(authentification aux services Brenmar a échoué)"},
        {14, "(authentification au service de reformulation a échoué)"},
        {20, "(impossible de communiquer avec services brenmar)"},
        {21, "(impossible de communiquer avec service reformulation)"},
        {99, "(erreur indéterminée)"},
        {-7, "(erreur indéterminée)"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(CategorieErreurReformulation().message(c.code), c.message) << c.code;
    EXPECT_STREQ(CategorieErreurReformulation().name(), "erreur_client_refomulation");
    // Two std::error_code values are equal when both the number and the category object match, and
    // categories are compared by address. CategorieErreurReformulation must therefore return the
    // same object at every call.
    EXPECT_EQ(FaisErreur(eErreurClientReformulation::Indeterminee),
              std::error_code(11, CategorieErreurReformulation()));
}

} // namespace

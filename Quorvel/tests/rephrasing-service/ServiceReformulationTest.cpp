// The corrector window's rephrasing client against the local fakes of the
// account and rephrasing services (HTTPS on 127.0.0.1, named by the
// server-selection file of a temporary installation), with the token store in
// memory: the sign-in chain, one sign-in for concurrent requests, the renewal
// on code 121, the refused-token resend, every error an answer can give, the
// transport failures, and the client without a configured service.

#include <atomic>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/rephrasing-service/JournalReformulation.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceReformulationFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using namespace std::chrono_literals;
using serveurs_test::Reponse;
using serveurs_test::ServeurHttpTest;
using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceReformulationFactice;

// Default text of Info(). ConnexionPuisReformulations repeats this sentence in the body it expects
// and checks the proposal that the fake gives for it, so a change here must be made there too.
constexpr char16_t kPhrase[] = u"Le rapport a été rédigé par l’équipe.";

// One answer of DonneReformulations, awaited on the test's (GUI) thread.
struct Reponses {
    // Held by the callback while it writes. The test reads the fields without it, once Attends has
    // seen the atomic count rise, which makes the earlier writes visible to it.
    std::mutex verrou;
    std::atomic<int> appels{0};
    std::optional<PropositionsReformulation> propositions;
    std::optional<int> nb;
    std::optional<DErreur> erreur;
    bool surFilGraphique = false;

    // The callback keeps the address of this record, which must therefore stay in place until the
    // answer has come.
    RappelReformulations Rappel()
    {
        return [this](std::optional<PropositionsReformulation> p, std::optional<int> n, std::optional<DErreur> e) {
            {
                // The inner block frees the lock before the count rises; otherwise the test could
                // wake and destroy the mutex while it is still held.
                std::lock_guard<std::mutex> garde(verrou);
                propositions = std::move(p);
                nb = n;
                erreur = std::move(e);
                surFilGraphique = QThread::currentThread() == QCoreApplication::instance()->thread();
            }
            // Last: the waiting test may destroy this record at once.
            ++appels;
        };
    }
    // qWaitFor keeps the event loop of the test's thread running, which a plain blocking wait
    // would not, and gives false once the time has run out.
    bool Attends(int ms = 15000) { return QTest::qWaitFor([this] { return appels.load() > 0; }, ms); }
    // -1 stands for "no error"; the table of ErreursDesReponses uses it as the code expected of a
    // success.
    int64_t Code() const { return erreur ? erreur->DonneCode() : -1; }
};

// The JSON content type is announced only with a body, so that an empty answer carries no header
// describing content it lacks.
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

class ServiceReformulationEssai : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }
    // The order matters: the memory store is in place before Magasin() saves anything, and the
    // account exists before a token is asked for it. A failure of the final assertion skips the
    // test body, but TearDown still runs.
    void SetUp() override
    {
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(magasin);
        // The sign-in state is static, hence common to all clients of the process. Left over from
        // the previous test, a recent sign-in could make the next one come too early and end in
        // 599, as in NouvelleConnexionTropTot.
        ServiceReformulation::OublieEtat();
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("m");
        anne.nom = QStringLiteral("Roy");
        anne.organisation = QStringLiteral("org-7");
        etat->AjouteCompte(anne);
        EcrisServeurs(reformulation.Url());
        jetonCompte = etat->NouveauJetonCompte(QStringLiteral("anne"));
        ASSERT_TRUE(Magasin()->SauveJetonCompte(UniChaine(jetonCompte)));
    }
    void TearDown() override
    {
        // Let the late callbacks of a test end before the next one.
        QTest::qWait(50);
        ServiceReformulation::OublieEtat();
        MetsMagasinIdentifiants(nullptr);
        ConnexionInternetQt::NettoieFermeture();
    }

    // Replaces the whole server file, with the fake account site kept and only the rephrasing
    // address variable. EchecsDeTransport calls it between requests of the same client, which has
    // to follow the new address.
    void EcrisServeurs(QString const &urlReformulation)
    {
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceReformulation":")" + urlReformulation.toUtf8() + "\"}");
    }
    // A new manager for each call: what one saves is read back through another, so the tests check
    // what reached the store and not what a manager remembers.
    static std::unique_ptr<GestionnaireJetonAuthentification> Magasin() { return CreeGestionnaireJetonAuthentification(); }

    static InformationPourRequete Info(char16_t const *texte = kPhrase)
    {
        InformationPourRequete info;
        info.texte = UniChaine(texte);
        return info;
    }
    // Sends one request and waits for its answer.
    void Demande(Reponses &r, InformationPourRequete info = Info())
    {
        // A timeout ends this helper, not the test that called it, because a fatal assertion only
        // returns from its own function.
        service.DonneReformulations(std::move(info), r.Rappel());
        ASSERT_TRUE(r.Attends());
    }
    int Requetes(char const *chemin, ServeurHttpTest const &serveur) const
    {
        int n = 0;
        for (serveurs_test::RequeteRecue const &r : serveur.Requetes())
            n += r.chemin == chemin ? 1 : 0;
        return n;
    }

    QTemporaryDir hsts;
    InstallationEssai installation;
    AppliEnregistreuse appli;
    JournalReformulation journal;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    // Declared before the two fakes, since members are built in the order of declaration and both
    // fakes are given this pointer. Through it, an account or token made by the test is known to
    // them.
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice compte{etat};
    ServiceReformulationFactice reformulation{etat};
    QString jetonCompte;
    // Declared last and so destroyed first, while the fakes, the store and the journal still
    // exist. The second duration bounds the wait for a sign-in begun by another request, as
    // AttenteDeLaConnexionBornee shows.
    ServiceReformulation service{2s, 3s};
};

TEST_F(ServiceReformulationEssai, ConnexionPuisReformulations)
{
    Reponses r;
    Demande(r);
    // The text after the assertion is evaluated only when it fails, that is when there is an
    // error, so the dereference never meets an empty optional.
    ASSERT_FALSE(r.erreur.has_value()) << QString(r.erreur->DonneTexte()).toStdString();
    ASSERT_TRUE(r.propositions.has_value());
    ASSERT_EQ(r.propositions->size(), 2u);
    EXPECT_EQ(UniChaine((*r.propositions)[0].first), UniChaine(u"L’équipe a rédigé le rapport."));
    EXPECT_DOUBLE_EQ((*r.propositions)[0].second, 0.92);
    EXPECT_EQ(r.nb, 3);
    EXPECT_FALSE(r.surFilGraphique);

    // One consumable code, one sign-in (the code percent-encoded, since the
    // fake's codes hold "+/=" and it decodes strictly), one request with the
    // cookie.
    EXPECT_EQ(Requetes("/api/v1/public/jetons/consommable", compte.Serveur()), 1);
    EXPECT_EQ(reformulation.NbConnexions(), 1);
    ASSERT_EQ(reformulation.Jetons().size(), 1u);
    QString const jeton = reformulation.Jetons().front();
    QList<serveurs_test::RequeteRecue> const recues = reformulation.Serveur().Requetes();
    // Only the rephrasing server's requests are counted here: the sign-in at index 0 and the
    // rephrasing at index 1. The consumable code was asked of the account server.
    ASSERT_EQ(recues.size(), 2);
    EXPECT_EQ(recues[1].Entete("Content-Type"), "application/json");
    EXPECT_EQ(ServiceReformulationFactice::JetonCookie(recues[1]), jeton);
    EXPECT_EQ(recues[1].corps.toStdString(), R"({"texte":"Le rapport a été rédigé par l’équipe.","type":0})");

    // The token and the reduced session are kept in the store.
    EXPECT_EQ(Magasin()->DonneJetonReformulation(), UniChaine(jeton));
    EXPECT_TRUE(Magasin()->JetonReformulationEstValide());
    std::optional<UniChaine> const session = Magasin()->DonneSessionReformulation();
    ASSERT_TRUE(session.has_value());
    // The comparison stops before the user's number, which the test doesn't set itself. The
    // organisation comes from the account created in SetUp.
    EXPECT_TRUE(QString(*session).startsWith(QStringLiteral(R"({"idOrganisation":"org-7","idUtilisateur":)")))
        << QString(*session).toStdString();

    // The next request uses the token in use: no new sign-in.
    Reponses deuxieme;
    Demande(deuxieme, Info(u"Nous partirons demain, mais il faut aussi prévenir Paul."));
    ASSERT_TRUE(deuxieme.propositions.has_value());
    ASSERT_FALSE(deuxieme.propositions->empty());
    EXPECT_EQ(UniChaine(deuxieme.propositions->front().first),
              UniChaine(u"Cependant on doit également prévenir Paul, nous partirons demain."));
    EXPECT_EQ(reformulation.NbConnexions(), 1);

    // No token, code or cookie in any journal line.
    for (QString const &ligne : journal.Lignes(true)) {
        // Checked after two complete exchanges, so both the journal lines of the sign-in and those
        // of a request with a token already in use are covered.
        EXPECT_FALSE(ligne.contains(jeton)) << ligne.toStdString();
        EXPECT_FALSE(ligne.contains(jetonCompte)) << ligne.toStdString();
    }
}

TEST_F(ServiceReformulationEssai, UneSeuleConnexionPourDesDemandesSimultanees)
{
    constexpr int kDemandes = 6;
    Reponses r[kDemandes];
    // All six requests start before the first wait. With the wait inside this loop they would run
    // one after the other, and the single sign-in would prove nothing about simultaneous ones.
    for (Reponses &une : r)
        service.DonneReformulations(Info(), une.Rappel());
    for (Reponses &une : r) {
        ASSERT_TRUE(une.Attends());
        EXPECT_FALSE(une.erreur.has_value()) << QString(une.erreur->DonneTexte()).toStdString();
        EXPECT_TRUE(une.propositions.has_value());
    }
    EXPECT_EQ(reformulation.NbConnexions(), 1);
    EXPECT_EQ(Requetes("/api/v1/public/jetons/consommable", compte.Serveur()), 1);
    EXPECT_EQ(reformulation.NbReformulations(), kDemandes);
}

TEST_F(ServiceReformulationEssai, AttenteDeLaConnexionBornee)
{
    // The sign-in takes longer than the wait: the waiting request gives up
    // with 999, the first one goes on.
    ServiceReformulation presse{5s, 300ms};
    Reponses premiere, seconde;
    Reponse signe = Statut(200, R"({"idUtilisateur":1})");
    signe.delaiMs = 1500;
    signe.entetes.append(serveurs_test::Entetes::value_type{"Set-Cookie", "__Secure-jeton=lent-1; Path=/"});
    reformulation.Force(ServiceReformulationFactice::kCheminConnexion, signe);
    presse.DonneReformulations(Info(), premiere.Rappel());
    // Leaves the first request time to begin the sign-in, so that the second one finds it under
    // way and has to wait.
    QTest::qWait(100);
    presse.DonneReformulations(Info(), seconde.Rappel());
    ASSERT_TRUE(seconde.Attends());
    EXPECT_EQ(seconde.Code(), 999);
    EXPECT_EQ(premiere.appels.load(), 0);
    ASSERT_TRUE(premiere.Attends());
    // The forced sign-in's token is not one the fake knows: the request sent
    // after a sign-in is final, so its refusal is the answer.
    EXPECT_EQ(premiere.Code(), 501);
}

TEST_F(ServiceReformulationEssai, JetonRefuseUneFoisPuisRenvoye)
{
    Reponses r;
    Demande(r);
    ASSERT_TRUE(r.propositions.has_value());
    // The service forgot the token (a new sign-in is more than 10 s away only
    // for the next one): one sign-in, one resend.
    ServiceReformulation::OublieEtat();
    // Puts the first token back in the store, so that the next request sets out with a token that
    // looks usable and learns of the refusal from the service.
    ASSERT_TRUE(Magasin()->SauveJetonReformulation(UniChaine(reformulation.Jetons().front())));
    reformulation.RevoqueJetons();
    Reponses apres;
    Demande(apres);
    EXPECT_FALSE(apres.erreur.has_value()) << QString(apres.erreur->DonneTexte()).toStdString();
    ASSERT_TRUE(apres.propositions.has_value());
    EXPECT_EQ(reformulation.NbConnexions(), 2);
    // One for the first request, one refused with the revoked token and one sent again after the
    // new sign-in.
    EXPECT_EQ(reformulation.NbReformulations(), 3);
    EXPECT_EQ(Magasin()->DonneJetonReformulation(), UniChaine(reformulation.Jetons().back()));
}

TEST_F(ServiceReformulationEssai, JetonRefuseDeuxFois)
{
    // With a token already stored, the first request goes out without a sign-in. Its 401 brings
    // the only sign-in, and the second forced 401 is final: two sends, one sign-in, code 501.
    ASSERT_TRUE(Magasin()->SauveJetonReformulation(UniChaine(u"ancien")));
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, Statut(401), 2);
    Reponses r;
    Demande(r);
    EXPECT_EQ(r.Code(), 501);
    EXPECT_EQ(reformulation.NbConnexions(), 1);
    EXPECT_EQ(reformulation.NbReformulations(), 2);
}

TEST_F(ServiceReformulationEssai, NouvelleConnexionTropTot)
{
    Reponses r;
    Demande(r);
    ASSERT_TRUE(r.propositions.has_value());
    // Refused right after a sign-in: the next one would come within 10 s.
    reformulation.RevoqueJetons();
    // Unlike JetonRefuseUneFoisPuisRenvoye, nothing calls OublieEtat here, so the time of the
    // first sign-in still counts and the refusal ends in 599 without another attempt.
    Reponses apres;
    Demande(apres);
    EXPECT_EQ(apres.Code(), 599);
    EXPECT_EQ(reformulation.NbConnexions(), 1);
}

TEST_F(ServiceReformulationEssai, RenouvellementSurCode121)
{
    // The first request for a consumable code fails because the account token has expired; the
    // token is renewed once and the code asked for again. Hence two consumable calls for one
    // renewal, and a different account token in the store.
    etat->ExpireJeton(jetonCompte);
    Reponses r;
    Demande(r);
    EXPECT_FALSE(r.erreur.has_value()) << QString(r.erreur->DonneTexte()).toStdString();
    ASSERT_TRUE(r.propositions.has_value());
    EXPECT_EQ(Requetes("/api/v1/public/jetons/renouvele", compte.Serveur()), 1);
    EXPECT_EQ(Requetes("/api/v1/public/jetons/consommable", compte.Serveur()), 2);
    std::optional<UniChaine> const nouveau = Magasin()->DonneJetonCompte();
    ASSERT_TRUE(nouveau.has_value());
    EXPECT_NE(QString(*nouveau), jetonCompte);
}

TEST_F(ServiceReformulationEssai, RenouvellementUneSeuleFois)
{
    // Still "expired" after the renewal: the chain ends with the account's
    // error, no second renewal.
    etat->ExpireJeton(jetonCompte);
    // The renewal succeeds but hands back the same expired token, so the second request for a code
    // fails like the first. Without a limit, the chain would go round for ever.
    compte.Serveur().Reponds("/api/v1/public/jetons/renouvele", [this](serveurs_test::RequeteRecue const &) {
        Reponse r = Statut(200, QByteArray(R"({"resultat":{"jeton":")") + jetonCompte.toUtf8() + "\"}}");
        return r;
    });
    Reponses r;
    Demande(r);
    EXPECT_EQ(r.Code(), 201);
    EXPECT_EQ(r.erreur->DonneDetailTexte(eCleErreurSousJacente), UniChaine(u"121"));
    EXPECT_EQ(Requetes("/api/v1/public/jetons/renouvele", compte.Serveur()), 1);
    EXPECT_EQ(reformulation.NbConnexions(), 0);
}

TEST_F(ServiceReformulationEssai, SansJetonDeCompte)
{
    // Takes away the account token saved by SetUp. The request must then end in 994 before
    // anything is sent to either server, and still answer through the callback, off the GUI
    // thread.
    Magasin()->SupprimeJetonCompte();
    Reponses r;
    service.DonneReformulations(Info(), r.Rappel());
    ASSERT_TRUE(r.Attends());
    EXPECT_EQ(r.Code(), 994);
    EXPECT_FALSE(r.surFilGraphique);
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(reformulation.Serveur().Requetes().isEmpty());
}

TEST_F(ServiceReformulationEssai, ConnexionSansCookie)
{
    // A 200 sign-in without the cookie, or with it only inside another
    // cookie's value, is an error, not three absent values.
    Reponse sans = Statut(200, R"({"idUtilisateur":1})");
    Reponse cache = sans;
    // The cookie's name stands inside the quoted value of another cookie. A plain text search in
    // the header would find it and take "faux" for the token.
    cache.entetes.append(serveurs_test::Entetes::value_type{"Set-Cookie", "autre=\"__Secure-jeton=faux\"; Path=/"});
    Reponse vide = sans;
    vide.entetes.append(serveurs_test::Entetes::value_type{"Set-Cookie", "__Secure-jeton=; Path=/"});
    struct Cas {
        char const *nom;
        Reponse reponse;
        int64_t code;
    } const cas[] = {
        {"no cookie", sans, 999},
        {"inside another cookie", cache, 999},
        {"empty cookie", vide, 999},
        {"sign-in refused", Statut(401), 501},
        {"sign-in 500 with a body", Statut(500, R"({"statusCode":"500","erreurs":"panne"})"), 500},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each row begins without the state left by the previous one, so its code depends on its
        // own sign-in answer alone.
        ServiceReformulation::OublieEtat();
        reformulation.Force(ServiceReformulationFactice::kCheminConnexion, c.reponse);
        Reponses r;
        Demande(r);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_FALSE(r.propositions.has_value());
        EXPECT_FALSE(Magasin()->DonneJetonReformulation().has_value());
    }
    // Over all five rows: a sign-in that gives no token must not be followed by a rephrasing
    // request.
    EXPECT_EQ(reformulation.NbReformulations(), 0);
}

TEST_F(ServiceReformulationEssai, ErreursDesReponses)
{
    // Signed in already: each case is the rephrasing answer only.
    Reponses avant;
    Demande(avant);
    ASSERT_TRUE(avant.propositions.has_value());
    Reponse jamais;
    jamais.jamais = true;
    // The JSON itself is complete and readable; only the way it is sent is broken, so the error
    // expected for this row comes from the cut and not from the content.
    Reponse tronquee = Statut(200, R"({"resultat":[{"text":"A.","score":1}]})");
    tronquee.fragmentee = true;
    tronquee.tronquee = true;
    Reponse ferme = Statut(200, R"({"resultat":[{"text":"A.","score":1}]})");
    ferme.entetes.append(serveurs_test::Entetes::value_type{"Connection", "close"});
    struct Cas {
        char const *nom;
        Reponse reponse;
        int64_t code;
        std::optional<QString> ttl;
    } const cas[] = {
        {"monthly quota", Statut(429, R"({"erreurs":"Monthly quota exceeded","ttl":86400})"), 402, QStringLiteral("86400")},
        {"rate", Statut(429, R"({"erreurs":"Slow down","ttl":20})"), 401, QStringLiteral("20")},
        {"400", Statut(400, R"({"statusCode":"400","erreurs":"Texte trop long"})"), 400, std::nullopt},
        {"500", Statut(500), 500, std::nullopt},
        {"502 empty", Statut(502), 500, std::nullopt},
        {"200 broken body", Statut(200, R"({"resultat":[{"text":"A.")"), 500, std::nullopt},
        {"200 empty body", Statut(200), 500, std::nullopt},
        {"never answers", jamais, 100, std::nullopt},
        // The status came before the cut: a server failure.
        {"chunked body cut halfway", tronquee, 500, std::nullopt},
        {"Connection: close", ferme, -1, std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        reformulation.Force(ServiceReformulationFactice::kCheminReformuler, c.reponse);
        Reponses r;
        Demande(r);
        EXPECT_EQ(r.Code(), c.code);
        if (c.ttl && r.erreur) {
            EXPECT_EQ(r.erreur->DonneDetailTexte(eCleTtl), UniChaine(*c.ttl));
        }
        // Proposals and error exclude each other: only the row with code -1, the answer that
        // closes its connection, may bring proposals.
        EXPECT_EQ(r.propositions.has_value(), c.code == -1);
    }
    // The one sign-in is that of the preliminary request. None of the ten answers, not even the
    // quota or server errors, may start another.
    EXPECT_EQ(reformulation.NbConnexions(), 1);
}

TEST_F(ServiceReformulationEssai, EchecsDeTransport)
{
    // A stored token makes a sign-in needless, so each failure below is met by the rephrasing
    // request itself.
    ASSERT_TRUE(Magasin()->SauveJetonReformulation(UniChaine(u"jeton-deja-la")));
    serveurs_test::AutoriteTest const &autorite = serveurs_test::Autorite();
    ServeurHttpTest expire(ServeurHttpTest::Mode::Https, &autorite.expire);
    ServeurHttpTest autreNom(ServeurHttpTest::Mode::Https, &autorite.autreNom);
    ServeurHttpTest inconnue(ServeurHttpTest::Mode::Https, &autorite.autreAutorite);
    ServeurHttpTest dechets(ServeurHttpTest::Mode::Dechets);
    ServeurHttpTest clair(ServeurHttpTest::Mode::Http);
    quint16 ferme = 0;
    {
        // Opened only to obtain a port number: the server is gone at the end of the block, so
        // connecting to that port is refused.
        ServeurHttpTest disparu(ServeurHttpTest::Mode::Https);
        ferme = disparu.Port();
    }
    // The last three addresses are written by hand, to ask for https where the server speaks
    // something else or no longer exists. All six rows give the same code 100, since no HTTP
    // answer is ever received.
    struct Cas {
        char const *nom;
        QString url;
    } const cas[] = {
        {"expired certificate", expire.Url(QString())},
        {"certificate for another name", autreNom.Url(QString())},
        {"unknown authority", inconnue.Url(QString())},
        {"neither HTTP nor TLS", QStringLiteral("https://127.0.0.1:%1").arg(dechets.Port())},
        {"plain HTTP server behind https", QStringLiteral("https://127.0.0.1:%1").arg(clair.Port())},
        {"connection refused", QStringLiteral("https://127.0.0.1:%1").arg(ferme)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrisServeurs(c.url);
        Reponses r;
        Demande(r);
        EXPECT_EQ(r.Code(), 100);
        EXPECT_FALSE(r.propositions.has_value());
    }
}

TEST_F(ServiceReformulationEssai, JetonInutilisableJamaisEnvoye)
{
    // A stored token that would split the header: a sign-in instead.
    ASSERT_TRUE(Magasin()->SauveJetonReformulation(UniChaine(u"a\r\nX-Injecte: 1")));
    Reponses r;
    Demande(r);
    EXPECT_FALSE(r.erreur.has_value());
    // Looks at each request received, the sign-in included. Sent as it is, the stored token would
    // end the cookie line at its line break and X-Injecte would arrive as a header of its own.
    for (serveurs_test::RequeteRecue const &recue : reformulation.Serveur().Requetes())
        EXPECT_FALSE(recue.AEntete("X-Injecte"));
    EXPECT_EQ(reformulation.NbConnexions(), 1);
}

TEST_F(ServiceReformulationEssai, SansServiceConfigure)
{
    struct Cas {
        char const *nom;
        QByteArray serveurJson; // empty: no file
    } const cas[] = {
        {"no file", QByteArray()},
        {"no rephrasing address", QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() + "\"}"},
        {"no account site", QByteArray(R"({"ServiceReformulation":")") + reformulation.Url().toUtf8() + "\"}"},
        {"http address", QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                             R"(","ServiceReformulation":"http://127.0.0.1:)" +
                             QByteArray::number(reformulation.Serveur().Port()) + "\"}"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.serveurJson.isEmpty())
            installation.Efface();
        else
            installation.Ecris(c.serveurJson);
        // Both addresses are needed: the rows lacking one or the other are as unconfigured as the
        // missing file, and so is a rephrasing address in plain http.
        EXPECT_FALSE(ServiceReformulation::EstConfigure());
        Reponses r;
        service.DonneReformulations(Info(), r.Rappel());
        // A short wait suffices because nothing goes over the network: the refusal with 990 is
        // decided locally, yet still delivered off the GUI thread.
        ASSERT_TRUE(r.Attends(2000));
        EXPECT_EQ(r.Code(), 990);
        EXPECT_FALSE(r.surFilGraphique);
    }
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(reformulation.Serveur().Requetes().isEmpty());
}

TEST_F(ServiceReformulationEssai, AdresseDuService)
{
    // An empty attendu means that the address is refused. A bare host name is completed with
    // https, but only if nothing follows the name: "reformulation.essai/x?y" gives no address at
    // all.
    struct Cas {
        char const *nom;
        QByteArray valeur;
        QString attendu;
    } const cas[] = {
        {"https kept, slash dropped", "https://reformulation.essai:8443/", QStringLiteral("https://reformulation.essai:8443")},
        {"bare host name", "reformulation.essai", QStringLiteral("https://reformulation.essai")},
        {"bare name with a path refused", "reformulation.essai/x?y", QString()},
        {"http refused", "http://reformulation.essai", QString()},
        {"another scheme refused", "ftp://reformulation.essai", QString()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Only the rephrasing address is written. It can be read without an account site, whereas
        // EstConfigure also requires that site.
        installation.Ecris(QByteArray(R"({"ServiceReformulation":")") + c.valeur + "\"}");
        EXPECT_EQ(QString(ServiceReformulation::DonneUrlServiceReformulation()), c.attendu);
    }
}

} // namespace

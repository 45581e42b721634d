// The account web service's requests against a local HTTPS server standing for
// the account site (named by the server-selection file of a temporary
// installation): what goes on the wire, how each answer is read, the error
// table, the redirections of requests that carry a credential, and the
// client without a site.

#include <atomic>
#include <mutex>
#include <thread>

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/online-account/RequetesCompte.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/online-account/JournalCompte.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using serveurs_test::Reponse;
using serveurs_test::RequeteRecue;
using serveurs_test::ServeurHttpTest;

// What a callback received, once.
template <typename Valeur>
struct Resultat {
    // The callback may run on another thread, as the first request's check on fil shows, so it
    // writes the fields below under this lock.
    std::mutex verrou;
    // A count rather than a flag, so that a test can also check that the callback ran exactly
    // once.
    std::atomic<int> appels{0};
    std::optional<Valeur> valeur;
    std::optional<DErreur> erreur;
    std::thread::id fil;

    // The callback keeps a pointer to this object, so the Resultat must live until the request has
    // answered. The tests wait for it before they leave the scope.
    auto Rappel()
    {
        return [this](std::optional<Valeur> const &v, std::optional<DErreur> const &e) {
            std::lock_guard<std::mutex> garde(verrou);
            valeur = v;
            erreur = e;
            fil = std::this_thread::get_id();
            // Raised last, after the three fields are written: a test that has seen the count
            // above zero then reads them complete, without taking the lock.
            ++appels;
        };
    }
    bool Attends(int ms = 15000)
    {
        // Runs the test thread's event loop while it waits, and gives up with false after the
        // delay, so a request that gets no answer fails the test instead of blocking it.
        return QTest::qWaitFor([this] { return appels.load() > 0; }, ms);
    }
};

Reponse Json(QByteArray const &corps, int statut = 200)
{
    Reponse r;
    r.statut = statut;
    // Every status but 200 carries the same reason phrase, including 201 and 204.
    r.raison = statut == 200 ? "OK" : "Erreur";
    r.entetes = {{"Content-Type", "application/json"}};
    r.corps = corps;
    return r;
}

class RequetesCompte : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }
    void SetUp() override
    {
        // Requests go straight to the local server, whatever proxy the machine is set up with.
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        // The folder is temporary and belongs to the fixture, so what is kept in it does not pass
        // from one case to the next.
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        // Writes {"SiteWebCompteBrenmar":"<server address>/"}. The address is known because the
        // fixture's members, the server among them, are built before SetUp runs.
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + serveur.Url(QString()).toUtf8() + "/\"}");
    }
    // GoogleTest calls this before it destroys the fixture's members, so the connection layer
    // closes while the server and the folders still exist.
    void TearDown() override { ConnexionInternetQt::NettoieFermeture(); }

    // Expects exactly one request since the server was last emptied, so a repeated request fails
    // too. With none received it returns an empty request, and the checks that follow fail instead
    // of reading past the list.
    RequeteRecue Seule()
    {
        QList<RequeteRecue> const recues = serveur.AttendsRequetes(1);
        EXPECT_EQ(recues.size(), 1);
        return recues.isEmpty() ? RequeteRecue{} : recues.first();
    }

    QTemporaryDir hsts;
    InstallationEssai installation;
    ServeurHttpTest serveur{ServeurHttpTest::Mode::Https};
};

// Each request's method, path, query, headers and body; every value encoded.
TEST_F(RequetesCompte, CeQuiPartSurLeFil)
{
    serveur.Scripte("/api/v1/public/authentification/standard",
                    Json(R"({"resultat":{"nom":"Roy","prenom":"Anne","courriel":"a@r.essai","jeton":"j+1"}})"));
    Resultat<ResultatAuthentification> r1;
    AuthentificationCompteBrenmar(UniChaine(u"an ne+roy@x&y=z"), UniChaine(u"p:/w d%"), UniChaine(u"quorvelx"),
                                  UniChaine(u"poste é"), eLangue::Francais, r1.Rappel());
    ASSERT_TRUE(r1.Attends());
    RequeteRecue q = Seule();
    EXPECT_EQ(q.methode, "POST");
    // The target has no query: the fields of this request travel in the body, where the password
    // belongs.
    EXPECT_EQ(q.cible, "/api/v1/public/authentification/standard");
    EXPECT_EQ(q.Entete("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(q.AEntete("Authorization"));
    // The version is part of the expected text, so it has to follow the product's version.
    EXPECT_TRUE(q.Entete("User-Agent").startsWith("Quorvel/12.1.1397 (Linux "));
    // The user name "an ne+roy@x&y=z" becomes an%20ne%2Broy%40x%26y%3Dz: a space is %20, not "+",
    // and "&" and "=" cannot be taken for separators. The colon and the slash stay as they are in
    // the password, whose "%" becomes %25.
    EXPECT_EQ(q.corps, "nomUtilisateur=an%20ne%2Broy%40x%26y%3Dz&motPasse=p:/w%20d%25&cleApplication=quorvelx"
                       "&nomAppareil=poste%20%C3%A9&langue=fr");
    ASSERT_TRUE(r1.valeur.has_value());
    EXPECT_FALSE(r1.erreur.has_value());
    EXPECT_EQ(r1.valeur->jeton, UniChaine(u"j+1"));
    // The callback does not run on the thread that made the request; a caller that touches its own
    // state there has to allow for it.
    EXPECT_NE(r1.fil, std::this_thread::get_id());
    // Forgets the request just checked; the next Seule would otherwise count two.
    serveur.Efface();

    serveur.Scripte("/api/v1/public/authentification/codeConnexion/valide",
                    Json(R"({"resultat":{"nom":"R","prenom":"A","courriel":"c"}})"));
    Resultat<ResultatAuthentification> r2;
    AuthentificationCompteBrenmarSelonJeton(UniChaine(u"c+d=e"), UniChaine(u"quorvelx"), UniChaine(u"hôte"),
                                            eLangue::Anglais, r2.Rappel());
    ASSERT_TRUE(r2.Attends());
    q = Seule();
    EXPECT_EQ(q.corps, "code=c%2Bd%3De&cleApplication=quorvelx&nomAppareil=h%C3%B4te&langue=en");
    ASSERT_TRUE(r2.valeur.has_value());
    // The answer has no token, which is still a success with an empty one.
    EXPECT_TRUE(r2.valeur->jeton.EstVide());
    serveur.Efface();

    serveur.Scripte("/api/v1/public/utilisateurs/moi",
                    Json(R"({"resultat":{"nom":"R","prenom":"A","courriel":null,"organisation":{"nom":"O"}}})"));
    Resultat<InfosCompteBrenmar> r3;
    DonneInfosCompteBrenmar(UniChaine(u"jeton+/="), eLangue::Francais, false, r3.Rappel());
    ASSERT_TRUE(r3.Attends());
    q = Seule();
    EXPECT_EQ(q.methode, "GET");
    // The parameters go in the query and there is no body, hence no Content-Type. The false
    // argument becomes avecOrganisation=0.
    EXPECT_EQ(q.cible, "/api/v1/public/utilisateurs/moi?langue=fr&avecOrganisation=0");
    // The token goes into the header as it is; percent-encoding applies to the form fields, not
    // here.
    EXPECT_EQ(q.Entete("Authorization"), "Bearer jeton+/=");
    EXPECT_FALSE(q.AEntete("Content-Type"));
    ASSERT_TRUE(r3.valeur.has_value());
    EXPECT_EQ(r3.valeur->organisation, UniChaine(u"O"));
    serveur.Efface();

    serveur.Scripte("/api/v1/public/jetons/consommable",
                    Json(R"({"resultat":{"codesConsommables":{"nimbal":"code-1","autre":"x"}}})"));
    Resultat<UniChaine> r4;
    DonneJetonConsommableAccesService(UniChaine(u"jeton"), UniChaine(u"nimbal"), eLangue::Francais, r4.Rappel());
    ASSERT_TRUE(r4.Attends());
    q = Seule();
    // The brackets of the field name are sent as they are; the value is encoded, as "a&b" giving
    // a%26b shows in the next request.
    EXPECT_EQ(q.corps, "listeApplications[]=nimbal&langue=fr");
    EXPECT_EQ(q.Entete("Authorization"), "Bearer jeton");
    // Picks the code of the application asked for out of the table in the answer and leaves
    // "autre" aside.
    EXPECT_EQ(r4.valeur, UniChaine(u"code-1"));
    serveur.Efface();

    // Only other applications: neither a code nor an error.
    serveur.Scripte("/api/v1/public/jetons/consommable", Json(R"({"resultat":{"codesConsommables":{"x":"y"}}})"));
    Resultat<UniChaine> r5;
    DonneJetonConsommableAccesService(UniChaine(u"jeton"), UniChaine(u"a&b"), eLangue::Anglais, r5.Rappel());
    ASSERT_TRUE(r5.Attends());
    EXPECT_EQ(Seule().corps, "listeApplications[]=a%26b&langue=en");
    EXPECT_FALSE(r5.valeur.has_value());
    EXPECT_FALSE(r5.erreur.has_value());
    serveur.Efface();

    serveur.Scripte("/api/v1/public/authentification/servicesExternes",
                    Json(R"({"resultat":{"liste":[{"cle":"k","nom":"N","url":"u","icone":"a-b_"}]}})"));
    Resultat<std::vector<AuthentificationServiceExterne>> r6;
    DonneListeAuthentificationServicesExternes(eLangue::Anglais, 32, r6.Rappel());
    ASSERT_TRUE(r6.Attends());
    q = Seule();
    EXPECT_EQ(q.cible, "/api/v1/public/authentification/servicesExternes?langue=en&largeurIcone=32&versionIcone=v2");
    // This request names a form content type although its parameters are in the query, unlike the
    // request for the account's information.
    EXPECT_EQ(q.Entete("Content-Type"), "application/x-www-form-urlencoded");
    ASSERT_TRUE(r6.valeur.has_value());
    // The icon "a-b_" arrives in the URL alphabet and is handed over in the standard one, as
    // "a+b/".
    EXPECT_EQ(r6.valeur->at(0).icone, UniChaine(u"a+b/"));
    serveur.Efface();

    serveur.Scripte("/api/v1/public/authentification/type", Json(R"({"resultat":{"typeConnexion":"saml"}})"));
    std::atomic<int> appelsType{0};
    std::optional<TypeAuthentification> type;
    // With eLangue::Invalide the language field is left out altogether: the body ends with the
    // user name.
    DonneTypeAuthentification(UniChaine(u"a&b+c d"), eLangue::Invalide,
                              [&](std::optional<TypeAuthentification> &t, std::optional<DErreur> e) {
                                  type = t;
                                  EXPECT_FALSE(e.has_value());
                                  // Raised after the type is copied, since the wait below looks at
                                  // this counter alone before the test reads the type.
                                  ++appelsType;
                              });
    ASSERT_TRUE(QTest::qWaitFor([&] { return appelsType.load() > 0; }, 15000));
    EXPECT_EQ(Seule().corps, "nomUtilisateur=a%26b%2Bc%20d");
    EXPECT_EQ(type, kAuthentificationSaml);
    serveur.Efface();

    serveur.Scripte("/api/v1/public/jetons/renouvele", Json(R"({"resultat":{"jeton":"neuf"}})"));
    Resultat<UniChaine> r7;
    RenouveleJetonCompteBrenmar(UniChaine(u"vi+eux/="), eLangue::Francais, r7.Rappel());
    ASSERT_TRUE(r7.Attends());
    // The token to renew is a form field, so its "+" and "=" are encoded while the slash stays.
    EXPECT_EQ(Seule().corps, "jeton=vi%2Beux/%3D&langue=fr");
    EXPECT_EQ(r7.valeur, UniChaine(u"neuf"));
    EXPECT_EQ(r7.appels.load(), 1);
}

// The answers that are not a success, and the unreadable ones.
TEST_F(RequetesCompte, TableDesErreurs)
{
    struct Cas {
        char const *nom;
        Reponse reponse;
        int64_t code;
        // With no number here but a status below, the details hold the status alone.
        char const *sousJacente; // key 0, null: none
        char const *statut;      // key 3, null: no details at all
    };
    Reponse coupee = Json(R"({"resultat":{"jeton":"neuf"}})");
    // An answer cut on the way is a failed exchange and gives 100, not the 206 of a complete body
    // that cannot be read.
    coupee.tronquee = true;
    Reponse brute;
    brute.brut = QByteArray("pas du HTTP");
    // With a readable error body, the result depends on the status and the number: 401 with 128
    // gives 201, but 401 with 125 gives 200 and the number is dropped. A success other than 200 is
    // an error too, even with a valid body (201 here). An error status whose body is empty or not
    // an error body gives 100 without details.
    std::vector<Cas> const cas{
        {"401, code 128", Json(R"({"code":128,"message":"Jeton expiré"})", 401), 201, "128", "401"},
        {"401, code 121", Json(R"({"code":121,"message":"m"})", 401), 201, "121", "401"},
        {"400, code 10", Json(R"({"code":10,"message":"m"})", 400), 200, "10", "400"},
        {"403, code 301", Json(R"({"code":301,"message":"m"})", 403), 202, "301", "403"},
        {"409, code 1034", Json(R"({"code":1034,"message":"m"})", 409), 204, "1034", "409"},
        {"429, code 531", Json(R"({"code":531,"message":"m"})", 429), 205, "531", "429"},
        {"401, code 125: dropped", Json(R"({"code":125,"message":"m"})", 401), 200, nullptr, "401"},
        {"204 without a body", Json("", 204), 200, nullptr, "204"},
        {"201 with a body", Json(R"({"resultat":{"jeton":"x"}})", 201), 200, nullptr, "201"},
        {"500, empty body", Json("", 500), 100, nullptr, nullptr},
        {"404, not an error body", Json("<html/>", 404), 100, nullptr, nullptr},
        {"200, unreadable", Json("{\"resultat\":"), 206, nullptr, nullptr},
        {"200, not JSON", Json("bonjour"), 206, nullptr, nullptr},
        {"200, cut in the middle", coupee, 100, nullptr, nullptr},
        {"not HTTP at all", brute, 100, nullptr, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each pass uses the same path, so the previous script and request are cleared first.
        serveur.Efface();
        serveur.Scripte("/api/v1/public/jetons/renouvele", c.reponse);
        JournalCompte journal;
        Resultat<UniChaine> r;
        RenouveleJetonCompteBrenmar(UniChaine(u"jeton"), eLangue::Francais, r.Rappel());
        ASSERT_TRUE(r.Attends());
        EXPECT_FALSE(r.valeur.has_value());
        ASSERT_TRUE(r.erreur.has_value());
        EXPECT_TRUE(r.erreur->EstDuDomaine(kDomaineServicesBrenmar));
        EXPECT_EQ(r.erreur->DonneCode(), c.code);
        if (c.statut == nullptr) {
            EXPECT_FALSE(r.erreur->DonneDetails().has_value());
        } else {
            EXPECT_EQ(r.erreur->DonneDetailTexte(eCleHttpStatusCode), UniChaine(QString::fromUtf8(c.statut)));
            // Three details are the service's number, its message and the HTTP status; one is the
            // status alone.
            EXPECT_EQ(r.erreur->DonneDetails()->size(), c.sousJacente ? 3u : 1u);
            if (c.sousJacente)
                EXPECT_EQ(r.erreur->DonneDetailTexte(eCleErreurSousJacente),
                          UniChaine(QString::fromUtf8(c.sousJacente)));
        }
        QStringList const lignes = journal.Lignes();
        ASSERT_FALSE(lignes.isEmpty());
        // Looks at the last line because a reader may have written its own before it, as for a
        // body that cannot be read.
        EXPECT_TRUE(lignes.last().endsWith(QStringLiteral("Error]: Erreur ") + QString::number(c.code)))
            << lignes.join(u'|').toStdString();
    }
}

// A request carrying a credential follows no redirection to another server:
// that server receives nothing, and the caller gets an error.
TEST_F(RequetesCompte, RedirectionVersUneAutreOrigine)
{
    // A second local server, on an address of its own, is another origin for the client.
    ServeurHttpTest ailleurs{ServeurHttpTest::Mode::Https};
    // It would answer with a valid code, so following the redirection would show up as a value in
    // the result as well as a request received there.
    ailleurs.Scripte("/api/v1/public/jetons/consommable",
                     Json(R"({"resultat":{"codesConsommables":{"nimbal":"vole"}}})"));
    Reponse redirection;
    redirection.statut = 302;
    redirection.raison = "Found";
    redirection.entetes = {{"Location", ailleurs.Url(QStringLiteral("/api/v1/public/jetons/consommable")).toUtf8()}};
    serveur.Scripte("/api/v1/public/jetons/consommable", redirection);
    Resultat<UniChaine> r;
    DonneJetonConsommableAccesService(UniChaine(u"jeton-secret"), UniChaine(u"nimbal"), eLangue::Francais,
                                      r.Rappel());
    ASSERT_TRUE(r.Attends());
    EXPECT_FALSE(r.valeur.has_value());
    ASSERT_TRUE(r.erreur.has_value());
    // The refused redirection ends like an exchange that failed, with code 100 and no value.
    EXPECT_EQ(r.erreur->DonneCode(), 100);
    EXPECT_TRUE(ailleurs.Requetes().isEmpty());
}

// Without an account site: no request, the callback at once on the caller's
// thread with 990 and no details.
TEST(RequetesSansService, AucunServiceConfigure)
{
    // Ecris is not called, so the configuration folder holds no server-selection file and no
    // account site is named.
    InstallationEssai const installation;
    ServeurHttpTest serveur;
    std::vector<std::optional<DErreur>> erreurs;
    // Takes any value type, so one callback serves the requests with different results. It fills a
    // plain vector without a lock, which holds because it runs on the calling thread.
    auto note = [&](auto const &, std::optional<DErreur> const &e) { erreurs.push_back(e); };
    AuthentificationCompteBrenmar(UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c"), UniChaine(u"d"),
                                  eLangue::Francais, note);
    AuthentificationCompteBrenmarSelonJeton(UniChaine(u"a"), UniChaine(u"c"), UniChaine(u"d"), eLangue::Francais,
                                            note);
    DonneInfosCompteBrenmar(UniChaine(u"j"), eLangue::Francais, true, note);
    DonneJetonConsommableAccesService(UniChaine(u"j"), UniChaine(u"nimbal"), eLangue::Francais, note);
    DonneListeAuthentificationServicesExternes(eLangue::Francais, 32, note);
    DonneTypeAuthentification(UniChaine(u"a"), eLangue::Francais,
                              [&](std::optional<TypeAuthentification> &, std::optional<DErreur> e) {
                                  erreurs.push_back(e);
                              });
    RenouveleJetonCompteBrenmar(UniChaine(u"j"), eLangue::Francais, note);
    // Checked straight after the seven calls, without waiting: a callback delivered later would be
    // absent from the list.
    ASSERT_EQ(erreurs.size(), 7u);
    for (std::optional<DErreur> const &e : erreurs) {
        ASSERT_TRUE(e.has_value());
        // Compares with an error built without details, so an error that carried some would
        // differ.
        EXPECT_EQ(*e, DErreur(kDomaineServicesBrenmar, kErreurAucunServiceConfigure));
    }
    // Leaves time for a request sent late to reach the server before checking that there was none.
    QTest::qWait(50);
    EXPECT_TRUE(serveur.Requetes().isEmpty());
}

} // namespace

// The worker's process-wide services end to end: the proxy route, strict transport
// security, the cloud redirect check, and the start and stop of the worker.

#include <algorithm>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QNetworkProxyFactory>

#include <gtest/gtest.h>

#include "libnetkit/tests/http/SoutienHttp.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using namespace soutien_http;
using serveurs_test::Reponse;
using serveurs_test::ServeurHttpTest;
using namespace std::chrono_literals;

QNetworkProxy ProxyVers(ServeurHttpTest const &s)
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), s.Port());
}

Reponse Corps(QByteArray corps, serveurs_test::Entetes entetes = {})
{
    Reponse r;
    r.corps = std::move(corps);
    r.entetes = std::move(entetes);
    return r;
}

class Services : public ClientDemarre {
protected:
    ServeurHttpTest monProxy;
};

TEST_F(Services, RequestsTakeTheProxyGivenWhileOrBeforeRunning)
{
    monProxy.Scripte("/route", Corps("par le proxy"));
    // Given to the running worker.
    ConnexionInternetQt::MetsProxy(ProxyVers(monProxy));
    auto reponse = Get(Requete(QStringLiteral("http://quorvel.test:4321/route?a=1")));
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(reponse->DonneContenuReponse(), UniChaine(u"par le proxy"));
    auto recues = monProxy.Requetes();
    ASSERT_EQ(recues.size(), 1);
    EXPECT_EQ(recues[0].cible, "http://quorvel.test:4321/route?a=1");

    // Given before the worker starts: the system configuration stays off.
    ConnexionInternetQt::NettoieFermeture();
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    ConnexionInternetQt::MetsProxy(ProxyVers(monProxy));
    Demarre(false);
    EXPECT_FALSE(QNetworkProxyFactory::usesSystemConfiguration());
    Get(Requete(QStringLiteral("http://quorvel.test:4321/route")));
    EXPECT_EQ(monProxy.Requetes().size(), 2);

    // Back to no proxy: the name no longer resolves.
    ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    reponse = Get(Requete(QStringLiteral("http://quorvel.test:4321/route")));
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eHoteIntrouvable);
    EXPECT_EQ(monProxy.Requetes().size(), 2);
}

TEST_F(Services, WithNoProxySetTheWorkerTurnsToTheSystemConfiguration)
{
    ConnexionInternetQt::NettoieFermeture();
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    Demarre(false);
    EXPECT_TRUE(QNetworkProxyFactory::usesSystemConfiguration());
    QNetworkProxyFactory::setUseSystemConfiguration(false);
}

TEST_F(Services, StrictTransportSecurityIsKeptInTheGivenFolderAndApplied)
{
    ServeurHttpTest tls(ServeurHttpTest::Mode::Https);
    tls.Scripte("/politique", Corps("ok", {{"Strict-Transport-Security", "max-age=3600"}}));
    tls.Scripte("/apres", Corps("chiffre"));
    auto reponse = Get(Requete(tls.Url(QStringLiteral("/politique"), QStringLiteral("localhost"))));
    ASSERT_EQ(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);

    QString const enClair = QStringLiteral("http://localhost:%1/apres").arg(tls.Port());
    reponse = Get(Requete(enClair));
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(reponse->DonneContenuReponse(), UniChaine(u"chiffre"));
    auto recues = tls.Requetes();
    ASSERT_EQ(recues.size(), 2);
    EXPECT_TRUE(recues[1].chiffree);

    // The store lives in the folder, and a new worker applies it.
    Redemarre(false);
    bool fichier = false;
    for (QDirIterator it(monDossierHsts.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        fichier = QFileInfo(it.next()).size() > 0 || fichier;
    EXPECT_TRUE(fichier);
    reponse = Get(Requete(enClair));
    EXPECT_EQ(reponse->DonneContenuReponse(), UniChaine(u"chiffre"));
    EXPECT_EQ(tls.Requetes().size(), 3);
}

// The cloud service is "quorvel.test", which only the proxy answers.
class Nuage : public Services {
protected:
    void SetUp() override
    {
        Services::SetUp();
        ConnexionInternetQt::NettoieFermeture();
        ReglagesInternet::MetsAdresseServiceNuage(u"http://quorvel.test:7000");
        ConnexionInternetQt::MetsProxy(ProxyVers(monProxy));
        monProxy.Scripte("/api", Corps("poste"));
        monProxy.Scripte("/lire", Corps("lu"));
    }
    void Racine(QByteArray cible, int delai = 0)
    {
        Reponse r;
        r.statut = 302;
        r.raison = "Found";
        r.entetes = {{"Location", cible}};
        r.delaiMs = delai;
        monProxy.Scripte("/", r);
    }
    std::shared_ptr<Recepteur> Poste(QString const &url)
    {
        auto r = Recepteur::Nouveau();
        RequeteInternet requete = Requete(url);
        requete.MetsTypeContenu(u"application/json");
        ConnexionInternetQt().ExecutePost(requete, u"{}", RappelVers(r));
        return r;
    }
    QList<QByteArray> Cibles()
    {
        QList<QByteArray> r;
        for (auto const &q : monProxy.Requetes())
            r.append(q.methode + ' ' + q.cible);
        return r;
    }
};

TEST_F(Nuage, PostsWaitForTheCheckThenGoToTheTarget)
{
    Racine("http://eu.quorvel.test:7000/", 400);
    Demarre(true);
    auto p1 = Poste(QStringLiteral("http://quorvel.test:7000/api?n=1"));
    auto p2 = Poste(QStringLiteral("https://quorvel.test:7000/api?n=2"));
    auto p3 = Poste(QStringLiteral("http://quorvel.test:7001/api?n=3"));
    // Never waiting: a GET to the service, a POST elsewhere.
    auto lecture = Get(Requete(QStringLiteral("http://quorvel.test:7000/lire")));
    auto ailleurs = Post(Requete(QStringLiteral("http://autre.test:7000/api?n=4")), u"{}");
    EXPECT_FALSE(p1->Appels());
    // The https POST goes to the proxy by a tunnel, which the test proxy does not
    // open: only its host matters here.
    for (auto const &p : {p1, p3})
        ASSERT_TRUE(p->Attends());
    ASSERT_TRUE(p2->Attends());
    QList<QByteArray> const cibles = Cibles();
    QList<QByteArray> const attendu = {
        "GET http://quorvel.test:7000/",
        "GET http://quorvel.test:7000/lire",
        "POST http://autre.test:7000/api?n=4",
        "POST http://eu.quorvel.test:7000/api?n=1",
        "POST http://eu.quorvel.test:7001/api?n=3",
    };
    QList<QByteArray> sansTunnel;
    for (QByteArray const &c : cibles)
        if (!c.startsWith("CONNECT"))
            sansTunnel.append(c);
    // The requests travel on connections of their own, so they may reach the
    // proxy in any order; what must hold is that the service's POSTs leave
    // only once the check has been answered.
    qsizetype const controle = sansTunnel.indexOf("GET http://quorvel.test:7000/");
    EXPECT_GE(controle, 0);
    for (QByteArray const cible : {QByteArray("POST http://eu.quorvel.test:7000/api?n=1"),
                                   QByteArray("POST http://eu.quorvel.test:7001/api?n=3")})
        EXPECT_GT(sansTunnel.indexOf(cible), controle) << cible.constData();
    QList<QByteArray> trie = sansTunnel;
    std::sort(trie.begin(), trie.end());
    EXPECT_EQ(trie, attendu);
    bool tunnel = false;
    for (QByteArray const &c : cibles)
        tunnel = tunnel || c == "CONNECT eu.quorvel.test:7000";
    EXPECT_TRUE(tunnel);

    // Learned once: the next POST goes straight to the target.
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=5")), u"{}");
    EXPECT_EQ(Cibles().last(), "POST http://eu.quorvel.test:7000/api?n=5");
    EXPECT_EQ(Cibles().count("GET http://quorvel.test:7000/"), 1);
}

TEST_F(Nuage, ATargetOutsideTheServiceDomainIsRefused)
{
    Racine("http://quorvel.test.ailleurs.test:7000/");
    Demarre(true);
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=1")), u"{}");
    EXPECT_EQ(Cibles().last(), "POST http://quorvel.test:7000/api?n=1");
    EXPECT_TRUE(LisJournal().contains("quorvel.test.ailleurs.test"));
    // The root did answer: no new check before the renewal.
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=2")), u"{}");
    EXPECT_EQ(Cibles().count("GET http://quorvel.test:7000/"), 1);
}

TEST_F(Nuage, AFailedCheckWithoutTargetIsTriedAgain)
{
    Reponse casse;
    casse.statut = 500;
    casse.raison = "Internal Server Error";
    monProxy.Scripte("/", casse);
    Demarre(true);
    auto reponse = Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=1")), u"{}");
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(Cibles().last(), "POST http://quorvel.test:7000/api?n=1");
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=2")), u"{}");
    EXPECT_EQ(Cibles().count("GET http://quorvel.test:7000/"), 2);
}

TEST_F(Nuage, TheCheckIsRenewedAfterItsInterval)
{
    Racine("http://eu.quorvel.test:7000/");
    ReglagesInternet::MetsIntervalleVerificationRedirection(300ms);
    Demarre(false);
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=1")), u"{}");
    EXPECT_EQ(Cibles(), QList<QByteArray>{"POST http://quorvel.test:7000/api?n=1"});
    std::this_thread::sleep_for(500ms);
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=2")), u"{}");
    EXPECT_EQ(Cibles().count("GET http://quorvel.test:7000/"), 1);
    EXPECT_EQ(Cibles().last(), "POST http://eu.quorvel.test:7000/api?n=2");
}

TEST_F(Nuage, ASecondInitialiseChangesNothing)
{
    Racine("http://eu.quorvel.test:7000/");
    Demarre(false);
    Demarre(true);
    Post(Requete(QStringLiteral("http://quorvel.test:7000/api?n=1")), u"{}");
    EXPECT_EQ(Cibles(), QList<QByteArray>{"POST http://quorvel.test:7000/api?n=1"});
}

TEST_F(Services, ShutDownWithCallbacksInFlightThenStartAgain)
{
    ServeurHttpTest serveur;
    serveur.Scripte("/ok", Corps("ok"));
    // A callback that outlives the grace period: the worker goes, the callback
    // ends later and touches only what it shares with the worker.
    ConnexionInternetQt::NettoieFermeture();
    ReglagesInternet::MetsDelaiGraceFermeture(200ms);
    Demarre(false);
    auto lent = Recepteur::Nouveau();
    lent->attenteDansRappel = 1500ms;
    std::atomic<bool> entre{false};
    auto reponse = ConnexionInternetQt().ExecuteGet(Requete(serveur.Url(QStringLiteral("/ok"))),
                                                    [lent, &entre](std::shared_ptr<ReponseRequete> r) {
                                                        entre = true;
                                                        RappelVers(lent)(std::move(r));
                                                    });
    for (int i = 0; i < 500 && !entre; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(entre);
    QElapsedTimer chrono;
    chrono.start();
    ConnexionInternetQt::NettoieFermeture();
    EXPECT_LT(chrono.elapsed(), 1400);
    EXPECT_EQ(lent->Appels(), 0);
    reponse.reset();
    ASSERT_TRUE(lent->Attends());
    // After the stop, the reply answers empty at once.
    EXPECT_TRUE(lent->reponse->DonneContenuReponse().EstVide());

    // A callback that ends within the grace is waited for.
    ReglagesInternet::MetsDelaiGraceFermeture(5000ms);
    Demarre(false);
    auto attendu = Recepteur::Nouveau();
    attendu->attenteDansRappel = 300ms;
    ConnexionInternetQt().ExecuteGet(Requete(serveur.Url(QStringLiteral("/ok"))), RappelVers(attendu));
    std::this_thread::sleep_for(150ms);
    ConnexionInternetQt::NettoieFermeture();
    EXPECT_EQ(attendu->Appels(), 1);

    // Start, stop, start: the new worker serves.
    Demarre(false);
    ConnexionInternetQt::NettoieFermeture();
    ConnexionInternetQt::NettoieFermeture();
    Demarre(false);
    auto nouvelle = Get(Requete(serveur.Url(QStringLiteral("/ok"))));
    EXPECT_EQ(nouvelle->DonneContenuReponse(), UniChaine(u"ok"));
    // Requests in flight at the stop go with the worker, without a crash.
    Reponse pendu;
    pendu.jamais = true;
    serveur.Scripte("/pendu", pendu);
    auto enVol = Recepteur::Nouveau();
    auto r = ConnexionInternetQt().ExecuteGet(Requete(serveur.Url(QStringLiteral("/pendu"))), RappelVers(enVol));
    serveur.AttendsRequetes(3);
    ConnexionInternetQt::NettoieFermeture();
    EXPECT_FALSE(r->EstTerminay());
    r->AnnuleRequete();
    EXPECT_EQ(r->DonneStatusCode(), 0);
    Demarre(false);
}

} // namespace

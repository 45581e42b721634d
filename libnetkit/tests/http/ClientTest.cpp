// The HTTP client end to end, against the local servers: requests, replies,
// errors, cancellation, callbacks, refusals and the log.

#include <QNetworkProxyFactory>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "libcorekit/foundation/FileOperations.h"
#include "libnetkit/tests/http/SoutienHttp.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using namespace soutien_http;
using serveurs_test::Reponse;
using serveurs_test::ServeurHttpTest;
using namespace std::chrono_literals;

class Client : public ClientDemarre {
protected:
    ServeurHttpTest monServeur;
};

Reponse Corps(QByteArray corps, serveurs_test::Entetes entetes = {})
{
    Reponse r;
    r.corps = std::move(corps);
    r.entetes = std::move(entetes);
    return r;
}

TEST_F(Client, GetAndPostCarryWhatTheCallerDescribed)
{
    monServeur.Scripte("/texte", Corps("bonjour", {{"Content-Type", "text/plain"}, {"X-Serveur", "essai"}}));
    RequeteInternet requete = Requete(monServeur.Url(QStringLiteral("/texte?q=1")));
    requete.MetsEntetePersonalisee(u"X-Ordre", u"premier");
    requete.MetsEntetePersonalisee(u"Authorization", u"Bearer abc");
    requete.MetsEntetePersonalisee(u"X-Ordre", u"dernier");
    auto reponse = Get(requete, u"Quorvel/12.0");
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(reponse->DonneStatusCode(), 200);
    EXPECT_EQ(reponse->DonneContenuReponse(), UniChaine(u"bonjour"));
    EXPECT_EQ(reponse->DonneEntete(u"X-Serveur"), UniChaine(u"essai"));
    EXPECT_TRUE(reponse->DonneEntete(u"X-Absent").EstVide());
    EXPECT_EQ(reponse->DonneRequete().DonneUrl(), requete.DonneUrl());

    monServeur.Scripte("/echo", Corps("recu"));
    RequeteInternet post = Requete(monServeur.Url(QStringLiteral("/echo")));
    post.MetsTypeContenu(u"application/json; charset=utf-8");
    reponse = Post(post, UniChaine(u"{\"mot\":\"été\"}"));
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(reponse->DonneContenuReponse(), UniChaine(u"recu"));

    auto const recues = monServeur.Requetes();
    ASSERT_EQ(recues.size(), 2);
    EXPECT_EQ(recues[0].methode, "GET");
    EXPECT_EQ(recues[0].cible, "/texte?q=1");
    EXPECT_EQ(recues[0].Entete("User-Agent"), "Quorvel/12.0");
    EXPECT_EQ(recues[0].Entete("Authorization"), "Bearer abc");
    // The pair added last is the one on the wire, once.
    int ordres = 0;
    for (auto const &e : recues[0].entetes)
        ordres += e.first.compare("X-Ordre", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(ordres, 1);
    EXPECT_EQ(recues[0].Entete("X-Ordre"), "dernier");
    EXPECT_FALSE(recues[0].AEntete("Content-Type"));
    EXPECT_EQ(recues[1].methode, "POST");
    EXPECT_EQ(recues[1].corps, QByteArray("{\"mot\":\"\xc3\xa9t\xc3\xa9\"}"));
    EXPECT_EQ(recues[1].Entete("Content-Type"), "application/json; charset=utf-8");
    // An empty agent sets none of ours: the platform's own is sent.
    EXPECT_NE(recues[1].Entete("User-Agent"), "Quorvel/12.0");
}

TEST_F(Client, TheNetworkRequestFollowsTheDescription)
{
    ConnexionInternetQt const sansAgent;
    RequeteInternet r = Requete(QStringLiteral("http://127.0.0.1:1/x"), 0);
    auto q = sansAgent.ConstruitRequete(r);
    EXPECT_FALSE(q->hasRawHeader("User-Agent"));
    EXPECT_FALSE(q->hasRawHeader("Content-Type"));
    EXPECT_EQ(q->transferTimeout(), 0);
    EXPECT_EQ(q->attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::NoLessSafeRedirectPolicy));

    r.MetsTimeout(std::chrono::milliseconds(int64_t(1) << 40));
    r.MetsResousRedirection(false);
    q = ConnexionInternetQt(u"Agent").ConstruitRequete(r);
    EXPECT_EQ(q->transferTimeout(), std::numeric_limits<int>::max());
    EXPECT_EQ(q->rawHeader("User-Agent"), "Agent");
    EXPECT_EQ(q->attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::ManualRedirectPolicy));
    r.MetsTimeout(-5ms);
    EXPECT_EQ(sansAgent.ConstruitRequete(r)->transferTimeout(), 0);

    // The same-origin mode only narrows a followed redirection.
    r.MetsRedirectionMemeOrigine(true);
    EXPECT_EQ(sansAgent.ConstruitRequete(r)->attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::ManualRedirectPolicy));
    r.MetsResousRedirection(true);
    RequeteInternet const copie = r;
    EXPECT_TRUE(copie.DonneRedirectionMemeOrigine());
    EXPECT_EQ(sansAgent.ConstruitRequete(copie)->attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::SameOriginRedirectPolicy));
}

// A request that carries a credential follows a redirection within its origin
// only: the other server never sees it.
TEST_F(Client, SameOriginRedirectionsOnly)
{
    ServeurHttpTest ailleurs;
    ailleurs.Scripte("/vole", Corps("vole"));
    monServeur.Scripte("/interne", [] {
        Reponse r;
        r.statut = 302;
        r.raison = "Found";
        r.entetes = {{"Location", "/arrivee"}};
        return r;
    }());
    monServeur.Scripte("/externe", [&ailleurs] {
        Reponse r;
        r.statut = 302;
        r.raison = "Found";
        r.entetes = {{"Location", ailleurs.Url(QStringLiteral("/vole")).toUtf8()}};
        return r;
    }());
    monServeur.Scripte("/arrivee", Corps("arrive"));
    RequeteInternet r = Requete(monServeur.Url(QStringLiteral("/interne")));
    r.MetsRedirectionMemeOrigine(true);
    r.MetsEntetePersonalisee(UniChaine(u"Authorization"), UniChaine(u"Bearer secret"));
    auto suivie = Get(r);
    EXPECT_EQ(suivie->DonneStatusCode(), 200);
    EXPECT_EQ(suivie->DonneContenuReponse(), UniChaine(u"arrive"));

    r.MetsUrl(UniChaine(monServeur.Url(QStringLiteral("/externe"))));
    auto refusee = Get(r);
    EXPECT_NE(refusee->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_TRUE(refusee->DonneContenuReponse().EstVide());
    EXPECT_TRUE(ailleurs.Requetes().isEmpty());
}

TEST_F(Client, RedirectionsAreFollowedOrHandedBack)
{
    monServeur.Scripte("/depart", [] {
        Reponse r;
        r.statut = 302;
        r.raison = "Found";
        r.entetes = {{"Location", "/arrivee"}};
        return r;
    }());
    monServeur.Scripte("/absolue", [this] {
        Reponse r;
        r.statut = 301;
        r.raison = "Moved Permanently";
        r.entetes = {{"Location", monServeur.Url(QStringLiteral("/arrivee")).toUtf8()}};
        return r;
    }());
    monServeur.Scripte("/arrivee", Corps("arrive"));
    auto suivie = Get(Requete(monServeur.Url(QStringLiteral("/depart"))));
    EXPECT_EQ(suivie->DonneStatusCode(), 200);
    EXPECT_EQ(suivie->DonneContenuReponse(), UniChaine(u"arrive"));

    RequeteInternet sansSuivre = Requete(monServeur.Url(QStringLiteral("/depart")));
    sansSuivre.MetsResousRedirection(false);
    auto arretee = Get(sansSuivre);
    EXPECT_EQ(arretee->DonneStatusCode(), 302);
    EXPECT_EQ(arretee->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(arretee->DonneUrlPosition(), UniChaine(u"/arrivee"));
    EXPECT_TRUE(suivie->DonneUrlPosition().EstVide());
    sansSuivre.MetsUrl(UniChaine(monServeur.Url(QStringLiteral("/absolue"))));
    arretee = Get(sansSuivre);
    EXPECT_EQ(arretee->DonneStatusCode(), 301);
    EXPECT_EQ(QString(arretee->DonneUrlPosition()), monServeur.Url(QStringLiteral("/arrivee")));
}

quint16 PortFerme()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    quint16 const p = s.serverPort();
    s.close();
    return p;
}

TEST_F(Client, EveryErrorComesFromARealSituation)
{
    auto const &ca = serveurs_test::Autorite();
    ServeurHttpTest nonApprouve(ServeurHttpTest::Mode::Https, &ca.autreAutorite);
    ServeurHttpTest expire(ServeurHttpTest::Mode::Https, &ca.expire);
    ServeurHttpTest autreNom(ServeurHttpTest::Mode::Https, &ca.autreNom);
    ServeurHttpTest tls(ServeurHttpTest::Mode::Https);
    tls.Scripte("/ok", Corps("chiffre"));
    monServeur.Scripte("/erreur", [] {
        Reponse r;
        r.statut = 500;
        r.raison = "Internal Server Error";
        r.corps = "panne";
        return r;
    }());
    monServeur.Scripte("/interdit", [] {
        Reponse r;
        r.statut = 403;
        r.raison = "Forbidden";
        return r;
    }());
    monServeur.Scripte("/pendu", [] {
        Reponse r;
        r.jamais = true;
        return r;
    }());
    struct Cas {
        char const *nom;
        QString url;
        int delai;
        std::optional<ReponseRequete::eErreurRequete> erreur; // none: any error
        int64_t statut;
    } const cas[] = {
        {"succesTls", tls.Url(QStringLiteral("/ok")), 15000, ReponseRequete::eAucuneErreur, 200},
        {"portFerme", QStringLiteral("http://127.0.0.1:%1/").arg(PortFerme()), 15000,
         ReponseRequete::eConnexionRefusee, 0},
        {"hoteInexistant", QStringLiteral("http://hote-inexistant.invalid/"), 15000,
         ReponseRequete::eHoteIntrouvable, 0},
        {"autoriteInconnue", nonApprouve.Url(QStringLiteral("/")), 15000, ReponseRequete::eEchecSSL, 0},
        {"certificatExpire", expire.Url(QStringLiteral("/")), 15000, ReponseRequete::eEchecSSL, 0},
        {"autreNom", autreNom.Url(QStringLiteral("/")), 15000, ReponseRequete::eEchecSSL, 0},
        {"introuvable", monServeur.Url(QStringLiteral("/absent")), 15000, ReponseRequete::eContenuIntrouvable, 404},
        {"erreurServeur", monServeur.Url(QStringLiteral("/erreur")), 15000, ReponseRequete::eAutreErreur, 500},
        {"interdit", monServeur.Url(QStringLiteral("/interdit")), 15000, ReponseRequete::eAutreErreur, 403},
        {"delaiDepasse", monServeur.Url(QStringLiteral("/pendu")), 300, ReponseRequete::eAutreErreur, 0},
        {"urlIllisible", QStringLiteral("http://[::1"), 15000, std::nullopt, 0},
        {"schemaInconnu", QStringLiteral("gopher://127.0.0.1/"), 15000, ReponseRequete::eAutreErreur, 0},
        // connect() to the broadcast address is refused by the system (EACCES), a
        // socket error of no particular kind for Qt.
        {"diffusion", QStringLiteral("http://255.255.255.255:80/"), 3000, ReponseRequete::eErreurReseauInconnue, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto reponse = Get(Requete(c.url, c.delai));
        EXPECT_TRUE(reponse->EstTerminay());
        if (c.erreur)
            EXPECT_EQ(reponse->DonneErreur(), *c.erreur);
        else
            EXPECT_NE(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
        EXPECT_EQ(reponse->DonneStatusCode(), c.statut);
    }
    EXPECT_TRUE(nonApprouve.Requetes().isEmpty());
    EXPECT_TRUE(expire.Requetes().isEmpty());
    EXPECT_TRUE(autreNom.Requetes().isEmpty());
}

TEST_F(Client, TheBodyIsReadOnceAndKept)
{
    QByteArray kilo(1024, 'k');
    monServeur.Scripte("/kilo", Corps(kilo));
    auto reponse = Get(Requete(monServeur.Url(QStringLiteral("/kilo"))));
    auto *qt = dynamic_cast<ReponseRequeteQt *>(reponse.get());
    ASSERT_NE(qt, nullptr);
    EXPECT_EQ(reponse->DonneTailleContenuDisponible(), 1024);
    EXPECT_EQ(qt->DonneContenueOctet(), kilo);
    EXPECT_EQ(reponse->DonneTailleContenuDisponible(), 0);
    EXPECT_EQ(reponse->DonneContenuReponse(), UniChaine(QString::fromLatin1(kilo)));
    EXPECT_EQ(qt->DonneContenueOctet(), kilo);
}

TEST_F(Client, CookiesAreReadFromTheReplyAndNeverSent)
{
    monServeur.Scripte("/jetons", Corps("", {{"Set-Cookie", "session=premier; Path=/"},
                                             {"Set-Cookie", "autre=3; HttpOnly"},
                                             {"Set-Cookie", "session=second; Path=/"}}));
    monServeur.Scripte("/ensuite", Corps("ok"));
    auto reponse = Get(Requete(monServeur.Url(QStringLiteral("/jetons"))));
    EXPECT_EQ(reponse->DonneCookie(u"session"), UniChaine(u"premier"));
    EXPECT_EQ(reponse->DonneCookie(u"autre"), UniChaine(u"3"));
    EXPECT_TRUE(reponse->DonneCookie(u"absent").EstVide());
    Get(Requete(monServeur.Url(QStringLiteral("/ensuite"))));
    auto const recues = monServeur.Requetes();
    ASSERT_EQ(recues.size(), 2);
    EXPECT_FALSE(recues[1].AEntete("Cookie"));
}

TEST_F(Client, CancellationAtEachStage)
{
    monServeur.Scripte("/pendu", [] {
        Reponse r;
        r.jamais = true;
        return r;
    }());
    monServeur.Scripte("/vite", Corps("fini"));
    ConnexionInternetQt connexion;

    // Before the worker has issued it.
    auto avant = Recepteur::Nouveau();
    auto r1 = connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/pendu"))), RappelVers(avant));
    r1->AnnuleRequete();
    ASSERT_TRUE(avant->Attends());
    EXPECT_TRUE(r1->EstAnnulay());
    EXPECT_EQ(r1->DonneErreur(), ReponseRequete::eAutreErreur);
    EXPECT_TRUE(r1->DonneContenuReponse().EstVide());

    // While the server holds it.
    monServeur.Efface();
    auto pendant = Recepteur::Nouveau();
    auto r2 = connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/pendu"))), RappelVers(pendant));
    ASSERT_EQ(monServeur.AttendsRequetes(1).size(), 1);
    EXPECT_FALSE(r2->EstTerminay());
    r2->AnnuleRequete();
    ASSERT_TRUE(pendant->Attends());
    EXPECT_TRUE(pendant->termineAuRappel);
    EXPECT_EQ(pendant->erreurAuRappel, ReponseRequete::eAutreErreur);

    // After the end: nothing changes but the flag.
    auto r3 = Get(Requete(monServeur.Url(QStringLiteral("/vite"))));
    r3->AnnuleRequete();
    EXPECT_TRUE(r3->EstAnnulay());
    EXPECT_EQ(r3->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(r3->DonneContenuReponse(), UniChaine(u"fini"));

    // A caller that cancels and lets go at once.
    for (int i = 0; i < 20; ++i) {
        auto r = connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/vite"))), [](auto) {});
        r->AnnuleRequete();
    }
}

TEST_F(Client, CallbacksRunOnceOffTheWorkerAndTheCaller)
{
    monServeur.Scripte("/lent", [] {
        Reponse r;
        r.delaiMs = 300;
        r.corps = "lent";
        return r;
    }());
    ConnexionInternetQt connexion;

    auto simple = Recepteur::Nouveau();
    auto reponse = connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/lent"))), RappelVers(simple));
    auto *travailleur = dynamic_cast<ReponseRequeteQt *>(reponse.get())->thread();
    ASSERT_TRUE(simple->Attends());
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(simple->Appels(), 1);
    EXPECT_TRUE(simple->termineAuRappel);
    EXPECT_NE(simple->fil, std::this_thread::get_id());
    EXPECT_NE(simple->filQt, travailleur);
    EXPECT_EQ(simple->reponse, reponse);

    // The caller's queue, while the context lives.
    FileSurFil file;
    std::thread::id const filDeLaFile = file.Fil();
    auto contexte = std::make_unique<QObject>();
    auto surFile = Recepteur::Nouveau();
    connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/lent"))), RappelVers(surFile), contexte.get(), &file);
    ASSERT_TRUE(surFile->Attends());
    EXPECT_EQ(surFile->fil, filDeLaFile);

    // A context gone before the end, or none: not called with a queue; called on
    // the default queue without one.
    auto detruit = Recepteur::Nouveau();
    auto sansContexte = Recepteur::Nouveau();
    auto sansFile = Recepteur::Nouveau();
    auto const tDetruit =
        connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/lent"))), RappelVers(detruit), contexte.get(), &file);
    auto const tSansContexte =
        connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/lent"))), RappelVers(sansContexte), nullptr, &file);
    auto const tSansFile =
        connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/lent"))), RappelVers(sansFile), contexte.get(), nullptr);
    contexte.reset();
    ASSERT_TRUE(sansFile->Attends());
    for (auto const &t : {tDetruit, tSansContexte})
        for (int i = 0; i < 200 && !t->EstTerminay(); ++i)
            std::this_thread::sleep_for(10ms);
    file.Vide();
    std::this_thread::sleep_for(100ms);
    file.Vide();
    EXPECT_TRUE(tDetruit->EstTerminay());
    EXPECT_EQ(detruit->Appels(), 0);
    EXPECT_EQ(sansContexte->Appels(), 0);
    EXPECT_NE(sansFile->fil, filDeLaFile);

    // Post forms on a queue.
    auto contexte2 = std::make_unique<QObject>();
    auto post = Recepteur::Nouveau();
    monServeur.Scripte("/poste", Corps("ok"));
    connexion.ExecutePost(Requete(monServeur.Url(QStringLiteral("/poste"))), u"corps", RappelVers(post),
                          contexte2.get(), &file);
    ASSERT_TRUE(post->Attends());
    EXPECT_EQ(post->fil, filDeLaFile);
}

TEST_F(Client, RequestsThatCannotBeSentAreRefusedAndEndAtOnce)
{
    monServeur.Scripte("/ok", Corps("ok"));
    struct Cas {
        char const *nom;
        char16_t const *nomEntete;
        std::u16string valeur;
        std::u16string type;
        UniChaine agent;
    } const cas[] = {
        {"valeurCRLF", u"X-A", u"a\r\nX-Injecte: 1", u"", u""},
        {"valeurLF", u"X-A", u"a\nb", u"", u""},
        {"nomCR", u"X-A\rB", u"a", u"", u""},
        {"nomNul", nullptr, u"a", u"", u""},
        {"typeLF", u"X-A", u"a", u"text/plain\nX-B: 1", u""},
        {"agentCRLF", u"X-A", u"a", u"", u"Agent\r\nX-C: 1"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        RequeteInternet r = Requete(monServeur.Url(QStringLiteral("/ok")));
        std::u16string_view const nom = c.nomEntete ? std::u16string_view(c.nomEntete) : std::u16string_view(u"X-A\0B", 5);
        r.MetsEntetePersonalisee(UniChaine(nom), UniChaine(c.valeur));
        r.MetsTypeContenu(UniChaine(c.type));
        auto recepteur = Recepteur::Nouveau();
        ConnexionInternetQt connexion(c.agent);
        auto reponse = connexion.ExecutePost(r, u"x", RappelVers(recepteur));
        EXPECT_TRUE(reponse->EstTerminay());
        EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAutreErreur);
        ASSERT_TRUE(recepteur->Attends());
        EXPECT_NE(recepteur->fil, std::this_thread::get_id());
    }

    // An empty callback: refused, nothing issued.
    ConnexionInternetQt connexion;
    auto vide = connexion.ExecuteGet(Requete(monServeur.Url(QStringLiteral("/ok"))), ConnexionInternet::Rappel());
    EXPECT_TRUE(vide->EstTerminay());
    EXPECT_EQ(vide->DonneErreur(), ReponseRequete::eAutreErreur);

    Get(Requete(monServeur.Url(QStringLiteral("/ok"))));
    auto const recues = monServeur.Requetes();
    ASSERT_EQ(recues.size(), 1);
    EXPECT_EQ(recues[0].methode, "GET");
    EXPECT_TRUE(LisJournal().contains("rappel vide"));
}

TEST(ClientArrete, WithoutWorkerTheReplyEndsAtOnceAndItsCallbackRuns)
{
    ConnexionInternetQt connexion;
    auto r = Recepteur::Nouveau();
    auto reponse = connexion.ExecuteGet(Requete(QStringLiteral("http://127.0.0.1:9/")), RappelVers(r));
    EXPECT_TRUE(reponse->EstTerminay());
    EXPECT_EQ(reponse->DonneErreur(), ReponseRequete::eAutreErreur);
    ASSERT_TRUE(r->Attends());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(r->Appels(), 1);
    EXPECT_NE(r->fil, std::this_thread::get_id());
    EXPECT_TRUE(reponse->DonneContenuReponse().EstVide());
    EXPECT_EQ(reponse->DonneStatusCode(), 0);
    ConnexionInternetQt::NettoieFermeture();
}

Reponse Brut(QByteArray octets)
{
    Reponse r;
    r.brut = std::move(octets);
    return r;
}

TEST_F(Client, DamagedRepliesEndWithAnErrorOfTheMap)
{
    QByteArray dixMega(10 * 1024 * 1024, 'd');
    for (qsizetype i = 0; i < dixMega.size(); i += 997)
        dixMega[i] = char('a' + i % 26);
    monServeur.Scripte("/statut", Brut("HTTP/1.1 abc\r\n\r\n"));
    monServeur.Scripte("/pasHttp", Brut("n'importe quoi\r\n\r\n"));
    monServeur.Scripte("/entetes", Brut("HTTP/1.1 200 OK\r\nSansDeuxPoints\r\n: vide\r\nConnection: close\r\n"
                                     "Content-Length: 2\r\n\r\nok"));
    monServeur.Scripte("/vide", Brut(""));
    monServeur.Scripte("/utf8", Corps("a\xff\xfe" "b\xc3"));
    monServeur.Scripte("/dixMega", Corps(dixMega));
    monServeur.Scripte("/dixMegaFragmente", [&] {
        Reponse r = Corps(dixMega);
        r.fragmentee = true;
        return r;
    }());
    monServeur.Scripte("/fragmenteTronque", [&] {
        Reponse r = Corps(QByteArray(20000, 'f'));
        r.fragmentee = true;
        r.tronquee = true;
        return r;
    }());
    monServeur.Scripte("/coupe", [&] {
        Reponse r = Corps(QByteArray(20000, 'c'));
        r.tronquee = true;
        return r;
    }());
    monServeur.Scripte("/position", [] {
        Reponse r;
        r.statut = 302;
        r.entetes = {{"Location", "http://[::1"}};
        return r;
    }());
    monServeur.Scripte("/positionSansSuivre", [] {
        Reponse r;
        r.statut = 301;
        r.entetes = {{"Location", "::: pas une url \x01"}};
        return r;
    }());
    monServeur.Scripte("/jetons", Corps("ok", {{"Set-Cookie", "\x01;;=;=a; Expires=jamais"}, {"Set-Cookie", "==="}}));
    ServeurHttpTest dechets(ServeurHttpTest::Mode::Dechets);

    struct Cas {
        char const *nom;
        QString url;
        bool suivre;
        std::optional<ReponseRequete::eErreurRequete> erreur; // none: any error but eAucuneErreur
        bool ouSucces = false; // no error is right too
    } const cas[] = {
        {"statutMalForme", monServeur.Url(QStringLiteral("/statut")), true, std::nullopt},
        {"pasHttp", monServeur.Url(QStringLiteral("/pasHttp")), true, std::nullopt},
        // Read as it comes or refused, depending on how the bytes and the close arrive.
        {"entetesMalFormes", monServeur.Url(QStringLiteral("/entetes")), true, std::nullopt, true},
        {"fermeSansRien", monServeur.Url(QStringLiteral("/vide")), true, std::nullopt},
        {"fragmenteTronque", monServeur.Url(QStringLiteral("/fragmenteTronque")), true, std::nullopt},
        {"fermeAuMilieu", monServeur.Url(QStringLiteral("/coupe")), true, std::nullopt},
        {"positionIllisible", monServeur.Url(QStringLiteral("/position")), true, std::nullopt},
        {"positionSansSuivre", monServeur.Url(QStringLiteral("/positionSansSuivre")), false,
         ReponseRequete::eAucuneErreur},
        {"jetonsIllisibles", monServeur.Url(QStringLiteral("/jetons")), true, ReponseRequete::eAucuneErreur},
        {"tlsDechets", QStringLiteral("https://127.0.0.1:%1/").arg(dechets.Port()), true, std::nullopt},
        {"httpDechets", QStringLiteral("http://127.0.0.1:%1/").arg(dechets.Port()), true, std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        RequeteInternet r = Requete(c.url, 5000);
        r.MetsResousRedirection(c.suivre);
        auto reponse = Get(r);
        ASSERT_TRUE(reponse->EstTerminay());
        if (c.erreur) {
            EXPECT_EQ(reponse->DonneErreur(), *c.erreur);
        } else if (!c.ouSucces) {
            EXPECT_NE(reponse->DonneErreur(), ReponseRequete::eAucuneErreur);
        }
        EXPECT_GE(int(reponse->DonneErreur()), 1);
        EXPECT_LE(int(reponse->DonneErreur()), 7);
        // Whatever arrived reads back without harm.
        reponse->DonneContenuReponse();
        reponse->DonneUrlPosition();
        reponse->DonneCookie(u"a");
        reponse->DonneEntete(u"Set-Cookie");
    }

    auto utf8 = Get(Requete(monServeur.Url(QStringLiteral("/utf8"))));
    EXPECT_EQ(utf8->DonneErreur(), ReponseRequete::eAucuneErreur);
    EXPECT_EQ(QString(utf8->DonneContenuReponse()), QStringLiteral(u"a\uFFFD\uFFFDb\uFFFD"));
    EXPECT_EQ(dynamic_cast<ReponseRequeteQt &>(*utf8).DonneContenueOctet(), QByteArray("a\xff\xfe" "b\xc3"));

    for (char const *chemin : {"/dixMega", "/dixMegaFragmente"}) {
        SCOPED_TRACE(chemin);
        auto grand = Get(Requete(monServeur.Url(QString::fromLatin1(chemin))));
        EXPECT_EQ(grand->DonneErreur(), ReponseRequete::eAucuneErreur);
        EXPECT_EQ(dynamic_cast<ReponseRequeteQt &>(*grand).DonneContenueOctet(), dixMega);
    }
}

TEST_F(Client, TheLogNamesRequestsWithoutTheirSecrets)
{
    monServeur.Scripte("/journal", Corps("ok"));
    QString const url = QStringLiteral("http://jean:motdepasse@127.0.0.1:%1/journal?jeton=cle-secrete#ancre")
                            .arg(monServeur.Port());
    Get(Requete(url));
    quint16 const ferme = PortFerme();
    Get(Requete(QStringLiteral("http://127.0.0.1:%1/rien").arg(ferme)));
    QByteArray const journal = LisJournal();
    // The black box writes its lines in UTF-8.
    auto const ligne = [](QString const &s) { return s.toUtf8(); };
    QByteArray const attendu =
        ligne(QStringLiteral(": http://jean@127.0.0.1:%1/journal").arg(monServeur.Port()));
    ASSERT_TRUE(journal.contains(attendu)) << journal.toStdString();
    qsizetype const debut = journal.lastIndexOf(attendu);
    QByteArray const prefixe = ligne(QStringLiteral("Requête get "));
    qsizetype const get = journal.lastIndexOf(prefixe, debut);
    QByteArray const id = journal.mid(get + prefixe.size(), debut - get - prefixe.size());
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(journal.contains(ligne(QStringLiteral("Requête terminée ")) + id + ", code: 200"));
    EXPECT_TRUE(journal.contains(ligne(QStringLiteral("Requête internet-Debug]: Requête get ")) + id));
    EXPECT_FALSE(journal.contains("motdepasse"));
    EXPECT_FALSE(journal.contains("cle-secrete"));
    EXPECT_FALSE(journal.contains("ancre"));
    EXPECT_TRUE(journal.contains(ligne(QStringLiteral("Requête internet-Error]: Erreur requête "))));
    EXPECT_TRUE(journal.contains(", code: 1\r"));
    EXPECT_TRUE(journal.contains(ligne(QStringLiteral("/rien"))));
}

} // namespace

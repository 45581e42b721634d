// The cloud's requests on the real network kit against the fake cloud: each
// request's method, address, query, headers and body as the service received
// them, the sign-in's cookie, and the error of every kind of failed answer.

#include "Quorvel/tests/cloud-sync/EssaiNuage.h"

#include "libnetkit/http/ReponseRequete.h"

namespace {

using essai_nuage::Attente;
using essai_nuage::EssaiNuage;
using serveurs_test::Reponse;
using serveurs_test::RequeteRecue;

// Checks the client's request functions by running them against a fake service in the same
// process. Two tests and the error table share one pattern: get a session if the request needs
// one, send with a callback that stores the result, wait, then compare. Session() signs in and
// empties the service's log, so that Derniere() afterwards finds the request under test. Error
// rows plant a one-time answer before sending and look only at what the callback was given. The
// last test needs no service and calls the reader of error bodies directly.
class RequetesNuvaris : public EssaiNuage {
protected:
    // A live session of the fake's.
    UniChaine Session()
    {
        Attente<UniChaine> a;
        ServiceNuvaris::AuthentifieToi(UniChaine(jetonCompte), a.Rappel());
        // Non-fatal checks, because a googletest ASSERT cannot be used in a function that returns
        // a value. After a failed sign-in the caller gets an empty session and its own checks run
        // on.
        EXPECT_TRUE(a.Attends());
        EXPECT_TRUE(a.valeur.has_value()) << essai_nuage::Texte(a.erreur).toStdString();
        // Without this the sign-in's own traffic would satisfy the wait for one request in
        // Derniere().
        nuage.Serveur().Efface();
        return a.valeur.value_or(UniChaine());
    }
    RequeteRecue Derniere() const
    {
        QList<RequeteRecue> const r = nuage.Serveur().AttendsRequetes(1);
        // last() must not be called on an empty list. When nothing arrived, a blank request is
        // returned and the caller's comparisons fail with readable messages.
        return r.isEmpty() ? RequeteRecue() : r.last();
    }
};

TEST_F(RequetesNuvaris, FormeDeChaqueRequete)
{
    UniChaine const s = Session();
    // Compared with the whole Cookie header, so a second cookie or an added attribute would fail
    // too.
    QByteArray const cookie = "__Secure-jeton=" + QString(s).toUtf8();
    // The accented letter shows the encoding on the wire: it is one UTF-16 unit here and must
    // arrive as the two bytes C3 A9.
    UniChaine const corps(u"{\"documents\":[],\"x\":\"é\"}");
    struct Cas {
        char const *nom;
        // Starts the request with the callback it is given. The lambdas hold the session and the
        // body by reference, so both must outlive the loop below.
        std::function<void(RappelTexteNuvaris)> envoie;
        // The target is path and query as raw text, so parameter order and escaping count. In the
        // pull rows, option bit 1 adds inclusSupprimay and bit 2 adds inclusPartageay; 7 is 4 + 2
        // + 1 and must give the same address as 3, the extra bit being ignored. The identifier
        // "a&b=c d" must become a%26b%3Dc%20d, or its & would start a new parameter.
        QByteArray methode, cible, corps;
        bool agent;
    } const cas[] = {
        {"validation", [&](auto r) { ValidationSessionNuvaris(s, r); }, "GET", "/nimbal/utilisateur/testConnexion", {},
         true},
        {"pull 1 0", [&](auto r) { TireDonneesNuvaris(s, corps, 1, 0, r); }, "POST", "/nimbal/documents/pull?types=1",
         "{\"documents\":[],\"x\":\"\xc3\xa9\"}", true},
        {"pull 1 1", [&](auto r) { TireDonneesNuvaris(s, corps, 1, 1, r); }, "POST",
         "/nimbal/documents/pull?types=1&inclusSupprimay=1", "{\"documents\":[],\"x\":\"\xc3\xa9\"}", true},
        {"pull 1 2", [&](auto r) { TireDonneesNuvaris(s, corps, 1, 2, r); }, "POST",
         "/nimbal/documents/pull?types=1&inclusPartageay=1", "{\"documents\":[],\"x\":\"\xc3\xa9\"}", true},
        {"pull 3 3 and other bits", [&](auto r) { TireDonneesNuvaris(s, corps, 3, 7, r); }, "POST",
         "/nimbal/documents/pull?types=3&inclusSupprimay=1&inclusPartageay=1", "{\"documents\":[],\"x\":\"\xc3\xa9\"}", true},
        {"push", [&](auto r) { PousseDonneesNuvaris(s, corps, r); }, "POST", "/nimbal/documents/push",
         "{\"documents\":[],\"x\":\"\xc3\xa9\"}", true},
        {"groups", [&](auto r) { DonneGroupesPartage(s, r); }, "GET", "/nimbal/groupes/groupesPartage", {}, true},
        {"options, identifier encoded", [&](auto r) { DonneOptionsPublicationPourDocument(s, UniChaine(u"a&b=c d"), r); },
         "GET", "/nimbal/documents/partage?idDocument=a%26b%3Dc%20d", {}, true},
        {"get", [&](auto r) { ExecuteRequeteGet(s, UniChaine(u"/nimbal/documents/orphelins?x=1"), r); }, "GET",
         "/nimbal/documents/orphelins?x=1", {}, false},
        {"post", [&](auto r) { ExecuteRequetePost(s, UniChaine(u"/nimbal/documents/transfert"), corps, r); }, "POST",
         "/nimbal/documents/transfert", "{\"documents\":[],\"x\":\"\xc3\xa9\"}", false},
        {"public list", [&](auto r) { DonneListeDocumentsAbonnementPublic(s, 6, r); }, "GET",
         "/nimbal/documents/abonnementPublic?types=6", {}, false},
        {"subscribe", [&](auto r) { AbonneDocumentsAbonnementPublic(s, 2, corps, r); }, "POST",
         "/nimbal/documents/abonnementPublic?types=2", "{\"documents\":[],\"x\":\"\xc3\xa9\"}", false},
        {"orphans list", [&](auto r) { DonneListeDocumentsOrphelins(s, r); }, "GET", "/nimbal/documents/orphelins", {},
         false},
        {"orphans", [&](auto r) { DonneDocumentsOrphelins(s, corps, r); }, "POST", "/nimbal/documents/orphelins",
         "{\"documents\":[],\"x\":\"\xc3\xa9\"}", false},
        {"editors", [&](auto r) { DonneListeRedacteurs(s, r); }, "GET", "/nimbal/groupes/listeRedacteurs", {}, false},
        {"hand-over", [&](auto r) { TransfereDocument(s, corps, r); }, "POST", "/nimbal/documents/transfert",
         "{\"documents\":[],\"x\":\"\xc3\xa9\"}", false},
        {"publication options", [&](auto r) {
             // This request's callback carries only an error. The adapter adds an empty text so
             // that the row fits the common signature, and a real error still reaches the check.
             PousseOptionsPublication(s, corps, [r](std::optional<DErreur> const &e) { r(UniChaine(), e); });
         }, "POST", "/nimbal/documents/partage", "{\"documents\":[],\"x\":\"\xc3\xa9\"}", true},
        {"error report", [&](auto r) {
             // This callback carries nothing, so the adapter always reports success. The row
             // therefore proves the shape of the request, not the outcome of the sending.
             NotifieErreur(s, UniChaine(u"é"), [r] { r(UniChaine(), std::nullopt); });
         }, "POST", "/nimbal/documents/erreur", "{\"erreur\":\"Message: \xc3\xa9\"}", true},
    };
    for (Cas const &c : cas) {
        // Emptied for each row; otherwise the previous row's request would end the wait in
        // Derniere() at once and be compared instead.
        nuage.Serveur().Efface();
        Attente<UniChaine> a;
        c.envoie(a.Rappel());
        ASSERT_TRUE(a.Attends()) << c.nom;
        EXPECT_FALSE(a.erreur.has_value()) << c.nom << " " << essai_nuage::Texte(a.erreur).toStdString();
        RequeteRecue const r = Derniere();
        EXPECT_EQ(r.methode, c.methode) << c.nom;
        EXPECT_EQ(r.cible, c.cible) << c.nom;
        EXPECT_EQ(r.corps, c.corps) << c.nom;
        EXPECT_EQ(r.Entete("Cookie"), cookie) << c.nom;
        // Expected on the GET rows as well, although they have no body.
        EXPECT_EQ(r.Entete("Content-Type"), QByteArray("application/json")) << c.nom;
        // The product's agent, or none of ours (Qt's own default may remain).
        EXPECT_EQ(r.Entete("User-Agent").startsWith("Quorvel/"), c.agent) << c.nom << " " << r.Entete("User-Agent").constData();
    }
}

TEST_F(RequetesNuvaris, ConnexionEtCookie)
{
    // The code goes encoded, with no cookie and no content type.
    QString const code = etat->NouveauCodeConsommable(QStringLiteral("anne"), QStringLiteral("nimbal"));
    std::optional<UniChaine> session, infos;
    std::optional<DErreur> erreur;
    // Set last in the callback, after the three results. Being atomic, it makes those writes
    // visible to the test even when the callback runs on another thread.
    std::atomic<bool> fait{false};
    AuthentificationNuvaris(UniChaine(code), [&](auto const &s, auto const &i, auto const &e) {
        session = s;
        infos = i;
        erreur = e;
        fait = true;
    });
    // qWaitFor keeps the event loop turning while it polls, so an answer delivered through this
    // thread's events can still arrive. It gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fait.load(); }, 20000));
    ASSERT_TRUE(session.has_value()) << essai_nuage::Texte(erreur).toStdString();
    // The session must be the bare value the service issued, without the cookie's name or
    // attributes.
    EXPECT_EQ(QString(*session), nuage.Sessions().last());
    EXPECT_TRUE(infos.has_value());
    RequeteRecue const r = Derniere();
    EXPECT_EQ(r.cible, "/nimbal/utilisateur/connexion?code=" + QString(UniChaine(code).DonneChaineEchappayPourcent(UniChaine(), UniChaine())).toUtf8());
    EXPECT_FALSE(r.AEntete("Cookie"));
    EXPECT_FALSE(r.AEntete("Content-Type"));
    EXPECT_TRUE(r.AEntete("User-Agent"));

    // Set-Cookie headers: the cookie missing, empty, malformed, repeated.
    struct Cas {
        char const *nom;
        QList<QByteArray> cookies;
        // Empty means that no session is expected, which is not the same as an error: those rows
        // still require a sign-in without one.
        std::optional<QString> attendu;
    } const cas[] = {
        {"none", {}, std::nullopt},
        {"empty value", {"__Secure-jeton=; Secure; Path=/"}, std::nullopt},
        {"malformed", {"__Secure-jeton"}, std::nullopt},
        {"another cookie", {"autre=x; Path=/"}, std::nullopt},
        {"repeated", {"__Secure-jeton=premier; Path=/", "__Secure-jeton=second; Path=/"}, QStringLiteral("premier")},
    };
    for (Cas const &c : cas) {
        Reponse rep;
        rep.corps = R"({"nom":"Roy"})";
        for (QByteArray const &v : c.cookies)
            rep.entetes.append({"Set-Cookie", v});
        nuage.ScripteUneFois("/nimbal/utilisateur/connexion", rep);
        // Must be reset before sending. Left true from the previous sign-in, it would end the wait
        // immediately and the old results would be checked. The results need no reset, since the
        // callback overwrites all three.
        fait = false;
        AuthentificationNuvaris(UniChaine(u"x"), [&](auto const &s, auto const &i, auto const &e) {
            session = s;
            infos = i;
            erreur = e;
            fait = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return fait.load(); }, 20000)) << c.nom;
        EXPECT_FALSE(erreur.has_value()) << c.nom;
        // The body is handed over unchanged whatever the cookies were.
        EXPECT_EQ(infos, UniChaine(u"{\"nom\":\"Roy\"}")) << c.nom;
        EXPECT_EQ(session.has_value(), c.attendu.has_value()) << c.nom;
        // Presence was compared just above without stopping the test, so both sides are tested
        // again before being dereferenced.
        if (session && c.attendu) {
            EXPECT_EQ(QString(*session), *c.attendu) << c.nom;
        }
    }
}

TEST_F(RequetesNuvaris, TableDesErreurs)
{
    UniChaine const s = Session();
    // Builds a scripted answer. The type is a parameter so that the same helper makes the HTML
    // pages which a proxy might send.
    auto json = [](int statut, QByteArray corps, char const *type = "application/json") {
        Reponse r;
        r.statut = statut;
        r.raison = "X";
        r.entetes = {{"Content-Type", type}};
        r.corps = std::move(corps);
        return r;
    };
    using D = DErreur::Details;
    // Wraps a text in the detail's variant type, which also holds lists of names; a detail of the
    // wrong kind thus compares unequal.
    auto st = [](char16_t const *v) { return ValeurInfoErreur(UniChaine(v)); };
    struct Cas {
        char const *nom;
        Reponse reponse;
        int64_t code;
        // Compared as a whole: a missing key, an extra key or a different value fails the row.
        // Empty means the error must carry no details at all, not an empty map.
        std::optional<D> details;
    };
    // A 200 whose connection closes early: the good status must not hide the missing bytes, and
    // the row expects code 100 as for an unreadable answer.
    Reponse cut = json(200, QByteArray(4000, 'x'));
    cut.tronquee = true;
    // Status and body decide together. An empty 401 is enough for 301, while 4002 in a 400 gives
    // 302 and 4005 gives 300. The same nomDoublon body gives 304 under 417 but only 300 under 400,
    // and then just the status is kept. Clashing names come out sorted: {"b":1,"a":2} is read as
    // a, b.
    std::vector<Cas> const cas = {
        {"201", json(201, "x"), 300, D{{eCleHttpStatusCode, st(u"201")}}},
        {"204 empty", json(204, {}), 300, D{{eCleHttpStatusCode, st(u"204")}}},
        {"404 empty", json(404, {}), 100, std::nullopt},
        {"500 not JSON", json(500, "<html>oops</html>", "text/html"), 100, std::nullopt},
        {"401 empty", json(401, {}), 301, std::nullopt},
        {"403 126", json(403, R"({"statusCode":"126","erreurs":"x"})"), 301,
         D{{eCleErreurSousJacente, st(u"126")},
           {eCleMessage, st(u"x")},
           {eCleHttpStatusCode, st(u"403")},
           {eCleJsonErreur, st(u"{\"statusCode\":\"126\",\"erreurs\":\"x\"}")}}},
        {"400 4002", json(400, R"({"statusCode":"4002"})"), 302,
         D{{eCleErreurSousJacente, st(u"4002")},
           {eCleHttpStatusCode, st(u"400")},
           {eCleJsonErreur, st(u"{\"statusCode\":\"4002\"}")}}},
        {"400 4005", json(400, R"({"statusCode":"4005"})"), 300,
         D{{eCleErreurSousJacente, st(u"4005")},
           {eCleHttpStatusCode, st(u"400")},
           {eCleJsonErreur, st(u"{\"statusCode\":\"4005\"}")}}},
        {"417 clash", json(417, R"({"statusCode":"10","nomDoublon":{"b":1,"a":2}})"), 304,
         D{{eCleErreurSousJacente, st(u"10")},
           {eCleHttpStatusCode, st(u"417")},
           {eCleDoublons, std::vector<UniChaine>{UniChaine(u"a"), UniChaine(u"b")}},
           {eCleJsonErreur, st(u"{\"statusCode\":\"10\",\"nomDoublon\":{\"b\":1,\"a\":2}}")}}},
        {"clash with 400", json(400, R"({"statusCode":"10","nomDoublon":{"b":1,"a":2}})"), 300,
         D{{eCleHttpStatusCode, st(u"400")}}},
        // A number where a text is read: unreadable, and a 400 is a network
        // error kind, so no status detail either.
        {"400 code a number", json(400, R"({"statusCode":4001})"), 100, std::nullopt},
        {"array body", json(400, "[1,2]"), 300,
         D{{eCleHttpStatusCode, st(u"400")}, {eCleJsonErreur, st(u"[1,2]")}}},
        // A proxy's page for a push too large still says 413.
        {"413 HTML", json(413, "<html>too large</html>", "text/html"), 300, D{{eCleHttpStatusCode, st(u"413")}}},
        {"413 JSON 4001", json(413, R"({"statusCode":"4001"})"), 300,
         D{{eCleErreurSousJacente, st(u"4001")},
           {eCleHttpStatusCode, st(u"413")},
           {eCleJsonErreur, st(u"{\"statusCode\":\"4001\"}")}}},
        {"closed mid-body", cut, 100, std::nullopt},
    };
    for (Cas const &c : cas) {
        // The answer serves one request on this path, so each row must send exactly one, and the
        // next row plants its own.
        nuage.ScripteUneFois("/nimbal/groupes/groupesPartage", c.reponse);
        Attente<UniChaine> a;
        DonneGroupesPartage(s, a.Rappel());
        ASSERT_TRUE(a.Attends()) << c.nom;
        // Fatal, because the lines below dereference the error.
        ASSERT_TRUE(a.erreur.has_value()) << c.nom;
        EXPECT_FALSE(a.valeur.has_value()) << c.nom;
        EXPECT_EQ(a.erreur->DonneCode(), c.code) << c.nom << " " << essai_nuage::Texte(a.erreur).toStdString();
        EXPECT_TRUE(a.erreur->DonneDetails() == c.details) << c.nom << " " << essai_nuage::Texte(a.erreur).toStdString();
        EXPECT_TRUE(a.erreur->EstDuDomaine(kDomaineServicesBrenmar)) << c.nom;
    }
    // The report is sent, and its callback runs, whatever the answer.
    nuage.ScripteUneFois("/nimbal/documents/erreur", json(500, {}));
    std::atomic<bool> rappele{false};
    // The callback has no argument, so a failed report cannot be told from a delivered one; only
    // the fact that it runs is checked.
    NotifieErreur(s, UniChaine(u"m"), [&] { rappele = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return rappele.load(); }, 20000));
}

TEST(DetailsErreurNuvaris, CorpsLus)
{
    auto doublons = [](char const *corps) {
        std::optional<DErreur::Details> const d = LisDetailsErreurNuvaris(UniChaine(QString::fromUtf8(corps)));
        // An unreadable body and a readable one without clashing names both give nothing here. The
        // count is tested first because at() throws on a missing key.
        if (!d || d->count(eCleDoublons) == 0)
            return std::optional<std::vector<UniChaine>>();
        return std::optional(std::get<std::vector<UniChaine>>(d->at(eCleDoublons)));
    };
    // Names are taken from keys, so an array gives its positions "0" and "1" rather than x and y.
    // A lone number gives one empty name, and null gives a list that is present but empty.
    EXPECT_EQ(doublons(R"({"nomDoublon":["x","y"]})"), (std::vector<UniChaine>{UniChaine(u"0"), UniChaine(u"1")}));
    EXPECT_EQ(doublons(R"({"nomDoublon":3})"), (std::vector<UniChaine>{UniChaine()}));
    EXPECT_EQ(doublons(R"({"nomDoublon":null})"), std::vector<UniChaine>());
    // Valid JSON is refused as well when a text field holds a number or null, or when a key
    // appears twice.
    for (char const *illisible : {"", "null", "{", R"({"erreurs":1})", R"({"statusCode":null})", "{\"a\":1,\"a\":2}"})
        EXPECT_FALSE(LisDetailsErreurNuvaris(UniChaine(QString::fromUtf8(illisible))).has_value()) << illisible;
    // Cut at every byte: never an exception, and only whole JSON is read.
    QByteArray const corps = R"({"statusCode":"10","erreurs":"é","nomDoublon":{"b":1}})";
    // Stops one byte short of the whole text, which is valid. One cut falls between the two bytes
    // of the é; fromUtf8 puts a replacement character there instead of failing, so the reader
    // still has to refuse the unclosed object.
    for (qsizetype n = 0; n < corps.size(); ++n)
        EXPECT_FALSE(LisDetailsErreurNuvaris(UniChaine(QString::fromUtf8(corps.left(n)))).has_value()) << n;
}

} // namespace

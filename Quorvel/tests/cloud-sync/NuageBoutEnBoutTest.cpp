// The cloud client end to end, on the real libraries: the server-selection
// file names the fake account and cloud services, an account token sits in
// the in-memory secret store, and the service layer opens, renews and repeats
// the session on the way as the synchronisation cycle and the windows will
// use it. Then the layer's own errors, the synchronous calls' stop and their
// refusal on the delivery thread, the sharing operations and the bodies.

#include <thread>

#include <QJsonDocument>
#include <QJsonObject>

#include "Quorvel/online-account/ServiceCompteBrenmar.h"
#include "Quorvel/tests/cloud-sync/EssaiNuage.h"

namespace {

using essai_nuage::Attente;
using essai_nuage::EssaiNuage;
using serveurs_test::Reponse;

using nlohmann::json;

// An answer with the given body and the other fields at their defaults, which the fake services
// send as a success.
Reponse Corps(QByteArray corps)
{
    Reponse r;
    r.corps = std::move(corps);
    return r;
}

// Short forms of the pull, the new document and the request count used by the tests below.
class NuageBoutEnBout : public EssaiNuage {
protected:
    // The push reader returns records by value, while the pull body is built from shared pointers.
    // Each record is copied, so the result stays at the versions it was given.
    static std::vector<std::shared_ptr<synchro::Metadonnees>> Records(std::vector<synchro::Metadonnees> const &liste)
    {
        std::vector<std::shared_ptr<synchro::Metadonnees>> r;
        for (synchro::Metadonnees const &m : liste)
            r.push_back(std::make_shared<synchro::Metadonnees>(m));
        return r;
    }
    // A blocking pull that tells the service which records are known. Without an argument the list
    // is empty, so the service is told of no document.
    ServiceNuvaris::Resultat Tire(std::vector<std::shared_ptr<synchro::Metadonnees>> const &connus = {})
    {
        return ServiceNuvaris::TireDonneesUtilisateur(EcrisJsonCompact(CreeCorpsTireDonnees(connus)), 0, 31);
    }
    // Has no guid or version, which is how the push body recognises a document the service has yet
    // to name. Without the modified flag it would be left out of the body.
    static StructDonneesEtMetadonnees Nouveau(char16_t const *nom, int type, char16_t const *donnees)
    {
        StructDonneesEtMetadonnees e;
        e.metadonnees.MetsNom(UniChaine(nom));
        e.metadonnees.MetsType(type);
        e.metadonnees.MetsEstModifiay(true);
        e.donnees = UniChaine(donnees);
        e.informations = InformationsDocument(UniChaine(), json{{"description", "d"}});
        return e;
    }
    // Counts the requests received on one path since the fake's log was last cleared.
    int Compte(QByteArray const &chemin) const { return static_cast<int>(Chemins().count(chemin)); }
};

// One long scenario in which each step uses what the earlier ones left: the session, the guids
// given by the push, the renewed token. The steps cannot be reordered freely.
TEST_F(NuageBoutEnBout, SessionEtDocuments)
{
    // A first pull opens the session on the way.
    ServiceNuvaris::Resultat r = Tire();
    ASSERT_FALSE(r.second.has_value()) << essai_nuage::Texte(r.second).toStdString();
    ASSERT_TRUE(r.first.has_value());
    // The sign-in comes first and the pull goes out once: with no session stored, the layer does
    // not try a pull that would be refused.
    EXPECT_EQ(Chemins(), (QList<QByteArray>{"/nimbal/utilisateur/connexion", "/nimbal/documents/pull"}));
    auto pull = LisReponsePull(*r.first);
    ASSERT_TRUE(pull.has_value());
    EXPECT_TRUE(pull->empty());
    std::optional<UniChaine> const session = Jetons()->DonneJetonNuvaris();
    ASSERT_TRUE(session.has_value());
    // The stored token is the one the service issued last, so the session was saved and not merely
    // used.
    EXPECT_EQ(QString(*session), nuage.Sessions().last());
    EXPECT_TRUE(Jetons()->JetonNuvarisEstValide());
    // Only what the program keeps of the account description.
    EXPECT_EQ(Jetons()->DonneInfosSession(),
              UniChaine(u"{\"estRedacteur\":false,\"identifiant\":4201,\"nom\":\"Roy\",\"prenom\":\"Anne\"}"));
    EXPECT_EQ(DonneInfosCompte().DonneNomAffiche(), UniChaine(u"Anne Roy"));
    // The account number arrives as a JSON number and is given out as text.
    EXPECT_EQ(DonneInfosCompte().DonneIdentifiant(), UniChaine(u"4201"));

    // Two new documents: guids and versions from the service.
    r = ServiceNuvaris::PousseDonneesUtilisateur(EcrisJsonCompact(
        CreeCorpsPousseDonnees({Nouveau(u"Dico é", 2, u"QUJD"), Nouveau(u"Réglages", 8, u"REVG")})));
    ASSERT_FALSE(r.second.has_value()) << essai_nuage::Texte(r.second).toStdString();
    // value_or keeps an empty optional from being dereferenced if the call failed; the assertions
    // that follow then report it.
    std::optional<std::vector<synchro::Metadonnees>> const pousses = LisReponsePush(r.first.value_or(UniChaine()));
    ASSERT_TRUE(pousses.has_value());
    ASSERT_EQ(pousses->size(), 2u);
    EXPECT_FALSE((*pousses)[0].DonneGuid().EstVide());
    EXPECT_EQ((*pousses)[0].DonneVersion(), 1);
    EXPECT_EQ((*pousses)[0].DonneNom(), UniChaine(u"Dico é"));
    EXPECT_EQ((*pousses)[1].DonneType(), 8);
    // Kept at version 1 for the rest of the test and not brought up to date after the pulls.
    auto const connus = Records(*pousses);

    // Nothing new; then another computer changed the first.
    r = Tire(connus);
    // The service holds the same versions as the records sent, so it has nothing to return.
    pull = LisReponsePull(r.first.value_or(UniChaine()));
    ASSERT_TRUE(pull.has_value());
    EXPECT_TRUE(pull->empty());
    ASSERT_TRUE(nuage.ModifieDocument(QString((*pousses)[0].DonneGuid()), QStringLiteral("Q0hBTkdF")));
    // The known records still say version 1 while the service now has 2 for the first, so that one
    // alone comes back.
    r = Tire(connus);
    pull = LisReponsePull(r.first.value_or(UniChaine()));
    ASSERT_TRUE(pull.has_value());
    ASSERT_EQ(pull->size(), 1u);
    EXPECT_EQ((*pull)[0].metadonnees.DonneGuid(), (*pousses)[0].DonneGuid());
    EXPECT_EQ((*pull)[0].metadonnees.DonneVersion(), 2);
    EXPECT_EQ((*pull)[0].donnees, UniChaine(u"Q0hBTkdF"));
    // The description sent with the push returns with the pull, so the service keeps it beside the
    // data.
    EXPECT_EQ((*pull)[0].informations->informations, (json{{"description", "d"}}));

    // The session expired: one sign-in and one repeat.
    nuage.ExpireSessions();
    // Cleared so that the path list below holds this exchange alone.
    nuage.Serveur().Efface();
    r = Tire(connus);
    EXPECT_FALSE(r.second.has_value()) << essai_nuage::Texte(r.second).toStdString();
    // The refused pull, the sign-in it causes, then the same pull again.
    EXPECT_EQ(Chemins(), (QList<QByteArray>{"/nimbal/documents/pull", "/nimbal/utilisateur/connexion",
                                            "/nimbal/documents/pull"}));
    // Refused twice: the second refusal reaches the caller.
    nuage.RefuseSessions(2, true);
    nuage.Serveur().Efface();
    r = Tire(connus);
    ASSERT_TRUE(r.second.has_value());
    EXPECT_EQ(r.second->DonneCode(), 301);
    EXPECT_FALSE(r.first.has_value());
    // One sign-in and two pulls: after a second refusal the layer stops instead of trying again
    // without end.
    EXPECT_EQ(Compte("/nimbal/utilisateur/connexion"), 1);
    EXPECT_EQ(Compte("/nimbal/documents/pull"), 2);

    // The account token expired too: renewed once and saved, then success.
    etat->ExpireJeton(jetonCompte);
    // The session must expire too. With a valid one the pull would succeed without a sign-in, and
    // the expired account token would go unnoticed.
    nuage.ExpireSessions();
    compte.Serveur().Efface();
    r = Tire(connus);
    EXPECT_FALSE(r.second.has_value()) << essai_nuage::Texte(r.second).toStdString();
    std::optional<UniChaine> const renouvele = Jetons()->DonneJetonCompte();
    ASSERT_TRUE(renouvele.has_value());
    // The stored token has changed, so the renewal was saved and later sign-ins will use the new
    // one.
    EXPECT_NE(QString(*renouvele), jetonCompte);
    QList<QByteArray> chemins;
    for (serveurs_test::RequeteRecue const &q : compte.Serveur().Requetes())
        chemins.append(q.chemin);
    // The old token is checked, renewed, and the new one checked: a single renewal for the whole
    // pull.
    EXPECT_EQ(chemins, (QList<QByteArray>{"/api/v1/public/jetons/consommable", "/api/v1/public/jetons/renouvele",
                                          "/api/v1/public/jetons/consommable"}));

    // Too large: the error, reported to the service once in the run.
    nuage.MetsPlafond(8, true);
    // Run twice so that the error reaches the caller both times while the report goes out once.
    for (int i = 0; i < 2; ++i) {
        r = ServiceNuvaris::PousseDonneesUtilisateur(
            EcrisJsonCompact(CreeCorpsPousseDonnees({Nouveau(u"Gros", 2, u"QUJDREVGR0hJSktM")})));
        ASSERT_TRUE(r.second.has_value());
        EXPECT_EQ(r.second->DonneCode(), 300);
        // The HTTP status travels as a detail of the error, beside the layer's own code 300.
        EXPECT_EQ(r.second->DonneDetailTexte(eCleHttpStatusCode), UniChaine(u"413"));
    }
    // The report is sent apart from the push that caused it, so it may arrive after that call has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !nuage.Rapports().isEmpty(); }, 20000));
    // Leaves time for a second, unwanted report to arrive before the count is checked.
    QTest::qWait(300);
    ASSERT_EQ(nuage.Rapports().size(), 1);
    EXPECT_EQ(nuage.Rapports()[0], QByteArray(R"({"erreur":"Message: Code HTTP 413"})"));
    // No body the services received holds a credential.
    QStringList secrets = nuage.Sessions();
    secrets << jetonCompte << QString(*renouvele);
    // Covers what came in since each log was last cleared. The renewal request is left out of the
    // check.
    for (serveurs_test::RequeteRecue const &q : nuage.Serveur().Requetes() + compte.Serveur().Requetes())
        for (QString const &secret : secrets)
            if (!q.chemin.endsWith("/renouvele")) {
                EXPECT_FALSE(q.corps.contains(secret.toUtf8())) << q.chemin.constData();
            }

    // No cloud configured: 990 at once, nothing sent to either fake.
    Configure(false);
    nuage.Serveur().Efface();
    compte.Serveur().Efface();
    r = Tire(connus);
    ASSERT_TRUE(r.second.has_value());
    EXPECT_EQ(r.second->DonneCode(), 990);
    // What the user reads of it.
    EXPECT_EQ(QString(DonneMessageErreurCompte(*r.second)),
              QStringLiteral("Aucun service en ligne n’est configuré pour cette installation."));
    r = ServiceNuvaris::PousseDonneesUtilisateur(UniChaine(u"{}"));
    EXPECT_EQ(r.second->DonneCode(), 990);
    Attente<std::vector<InfosEditeur>> editeurs;
    ServiceNuvaris::RecupereListeEditeurs(editeurs.Rappel());
    // Checked without waiting: with no service configured, the completion runs before the function
    // returns.
    EXPECT_EQ(editeurs.appels.load(), 1);
    EXPECT_EQ(editeurs.Code(), 990);
    Attente<UniChaine> connexion;
    ServiceNuvaris::AuthentifieToi(UniChaine(jetonCompte), connexion.Rappel());
    EXPECT_EQ(connexion.appels.load(), 1);
    EXPECT_EQ(connexion.Code(), 990);
    // Gives a stray request time to arrive; an immediate check could pass too early.
    QTest::qWait(200);
    EXPECT_TRUE(nuage.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
}

// Walks through the layer's own codes. Each part puts back what it disturbed, the token and then
// the cookie, so that the next can sign in.
TEST_F(NuageBoutEnBout, ErreursDeLaCouche)
{
    // Without any token: 994 before the call returns.
    Jetons()->SupprimeJetonCompte();
    Attente<std::vector<InfosGroupe>> groupes;
    ServiceNuvaris::RecupereGroupesPourPublication(groupes.Rappel());
    // The completion has already run once when the call returns, so there is nothing to wait for.
    EXPECT_EQ(groupes.appels.load(), 1);
    EXPECT_EQ(groupes.Code(), 994);
    ServiceNuvaris::Resultat r = ServiceNuvaris::PousseDonneesUtilisateur(UniChaine(u"{}"));
    EXPECT_EQ(r.second->DonneCode(), 994);
    EXPECT_FALSE(r.first.has_value());
    // Without the token put back, the steps below would stop at 994 before reaching the service.
    ASSERT_TRUE(Jetons()->SauveJetonCompte(UniChaine(jetonCompte)));

    // A sign-in without its cookie: 996 for the synchronous calls, 999 else;
    // nothing saved.
    nuage.MetsSansCookie(true);
    r = Tire();
    EXPECT_EQ(r.second->DonneCode(), 996);
    Attente<std::vector<InfosEditeur>> editeurs;
    ServiceNuvaris::RecupereListeEditeurs(editeurs.Rappel());
    ASSERT_TRUE(editeurs.Attends());
    // The same sign-in failure as above, with the code the asynchronous calls give it.
    EXPECT_EQ(editeurs.Code(), 999);
    Attente<UniChaine> connexion;
    ServiceNuvaris::AuthentifieToi(UniChaine(jetonCompte), connexion.Rappel());
    ASSERT_TRUE(connexion.Attends());
    // AuthentifieToi reports a sign-in without its cookie as neither a value nor an error, so a
    // caller that tests the error alone would take it for a success.
    EXPECT_FALSE(connexion.valeur.has_value());
    EXPECT_FALSE(connexion.erreur.has_value());
    EXPECT_FALSE(Jetons()->DonneJetonNuvaris().has_value());
    nuage.MetsSansCookie(false);

    // An unreadable success: 303; an empty success body of a pull: the empty
    // text, no error.
    nuage.ScriptePartage("/nimbal/groupes/groupesPartage", Corps("pas du JSON"));
    Attente<std::vector<InfosGroupe>> illisible;
    ServiceNuvaris::RecupereGroupesPourPublication(illisible.Rappel());
    ASSERT_TRUE(illisible.Attends());
    // The request itself succeeded; 303 comes from a body that is not JSON.
    EXPECT_EQ(illisible.Code(), 303);
    nuage.ScripteUneFois("/nimbal/documents/pull", Reponse{});
    r = Tire();
    EXPECT_FALSE(r.second.has_value());
    // The optional holds an empty text, which is not the same as holding nothing: a caller must
    // not read it as a failure.
    EXPECT_EQ(r.first, UniChaine());

    // The session check reads nothing from the store and signs in for nobody.
    Attente<bool> valide;
    // This completion carries only an error. The adapter adds a constant true to fit the waiting
    // helper, so the error is the part that means something.
    ServiceNuvaris::ValideSessionEnCours(UniChaine(u"inconnue"), [&valide](std::optional<DErreur> const &e) {
        valide.Rappel()(true, e);
    });
    ASSERT_TRUE(valide.Attends());
    EXPECT_EQ(valide.Code(), 301);
    Attente<bool> valide2;
    // The stored session exists because an earlier call of this test signed in once the cookie was
    // back.
    ServiceNuvaris::ValideSessionEnCours(*Jetons()->DonneJetonNuvaris(), [&valide2](std::optional<DErreur> const &e) {
        valide2.Rappel()(true, e);
    });
    ASSERT_TRUE(valide2.Attends());
    // Code 0 stands for no error.
    EXPECT_EQ(valide2.Code(), 0);
}

// Covers the stop of a blocking call, the same call made from a completion, and several calls at
// once.
TEST_F(NuageBoutEnBout, AppelsSynchronesArretEtFilDeLivraison)
{
    // Opens the session and also counts as the first pull, which is why the wait below looks for a
    // second one.
    ASSERT_FALSE(Tire().second.has_value());
    // An answer that never comes: the stop ends the wait at once and cancels
    // the request.
    Reponse jamais;
    jamais.jamais = true;
    nuage.ScripteUneFois("/nimbal/documents/pull", jamais);
    // Both flags cross threads and are atomic. The result is a plain object, so it is read only
    // after the join.
    std::atomic<bool> arret{false};
    std::atomic<bool> fini{false};
    ServiceNuvaris::Resultat r;
    // The blocking call gets its own thread, because the test thread has to keep the event loop
    // running in qWaitFor.
    std::thread fil([&] {
        r = ServiceNuvaris::TireDonneesUtilisateur(UniChaine(u"{\"documents\":[]}"), 0, 31, &arret);
        fini = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return Chemins().count("/nimbal/documents/pull") >= 2; }, 20000));
    QTest::qWait(100);
    // Still waiting 100 ms after the request arrived, so the end seen later is due to the stop and
    // not to an early failure.
    EXPECT_FALSE(fini.load());
    arret = true;
    // The bound of 2 seconds is what shows that the stop ends the wait by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fini.load(); }, 2000));
    fil.join();
    EXPECT_FALSE(r.first.has_value());
    ASSERT_TRUE(r.second.has_value());
    // A stopped call gives no value and code 100, which tells it apart from a failure of the
    // service.
    EXPECT_EQ(r.second->DonneCode(), 100);

    // Called from a completion, the blocking call answers 999 instead of
    // waiting for itself.
    Attente<std::vector<InfosEditeur>> dedans;
    std::optional<DErreur> erreurDedans;
    nuage.ScriptePartage("/nimbal/groupes/listeRedacteurs", Corps(R"({"redacteurs":[]})"));
    ServiceNuvaris::RecupereListeEditeurs(
        [&](std::optional<std::vector<InfosEditeur>> const &v, std::optional<DErreur> const &e) {
            // Runs on the thread that delivers completions. Waiting here would block the very
            // thread that has to bring the answer.
            erreurDedans = ServiceNuvaris::TireDonneesUtilisateur(UniChaine(u"{}"), 0, 1).second;
            // Signalled last, so that the inner error is already stored when the test thread wakes
            // up.
            dedans.Rappel()(v, e);
        });
    ASSERT_TRUE(dedans.Attends());
    // The refused inner call does not harm the outer one, which still delivers its value.
    EXPECT_TRUE(dedans.valeur.has_value());
    ASSERT_TRUE(erreurDedans.has_value());
    EXPECT_EQ(erreurDedans->DonneCode(), 999);

    // Calls from several threads at once each get their own answer.
    std::vector<std::thread> fils;
    std::atomic<int> reussis{0};
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([&] {
            if (!Tire().second.has_value())
                ++reussis;
        });
    // The event loop keeps running while the four threads work; joining them at once would stop
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reussis.load() == 4; }, 30000));
    for (std::thread &f : fils)
        f.join();
    // Read again after the joins, when no thread can change the count.
    EXPECT_EQ(reussis.load(), 4);
}

// Scripted answers are set by path. The calls run one after the other, and the bodies they sent
// are compared at the end.
TEST_F(NuageBoutEnBout, PartageEtListes)
{
    nuage.ScriptePartage("/nimbal/documents/abonnementPublic",
                         Corps(R"({"documentsPublics":[{"idDocument":"p1","nom":"Public","type":2,"estAbonnay":false}]})"));
    nuage.ScriptePartage("/nimbal/documents/orphelins",
                         Corps(R"({"orphelins":[{"guid":"o","version":2,"nom":"Vieux","type":4,"estSupprimay":false,"donnees":"QQ=="}]})"));
    nuage.ScriptePartage("/nimbal/groupes/listeRedacteurs",
                         Corps(R"({"redacteurs":[{"courriel":"c@e","idUtilisateur":7,"nom":"Éd","nomUtilisateur":"ed"}]})"));
    nuage.ScriptePartage("/nimbal/documents/transfert", Corps("{}"));

    Attente<std::vector<InfosDocumentsEnAbonnementLibre>> publics;
    ServiceNuvaris::RecupereListeDocumentsAbonnementPublic(2, publics.Rappel());
    ASSERT_TRUE(publics.Attends());
    ASSERT_TRUE(publics.valeur.has_value()) << essai_nuage::Texte(publics.erreur).toStdString();
    EXPECT_EQ((*publics.valeur)[0].idDocument, UniChaine(u"p1"));
    Attente<std::vector<DocumentOrphelin>> orphelins;
    ServiceNuvaris::RecupereListeDocumentsOrphelins(orphelins.Rappel());
    ASSERT_TRUE(orphelins.Attends());
    ASSERT_TRUE(orphelins.valeur.has_value());
    // The first half of each pair is the document's metadata.
    EXPECT_EQ((*orphelins.valeur)[0].first.DonneNom(), UniChaine(u"Vieux"));
    Attente<std::vector<InfosEditeur>> editeurs;
    ServiceNuvaris::RecupereListeEditeurs(editeurs.Rappel());
    ASSERT_TRUE(editeurs.Attends());
    ASSERT_TRUE(editeurs.valeur.has_value());
    EXPECT_EQ((*editeurs.valeur)[0].idUtilisateur, 7);
    // A hand-over without a new state: neither options nor an error.
    Attente<OptionsPublication> attribution;
    ServiceNuvaris::AttribuePublicationAEditeur(UniChaine(u"d1"), 7, UniChaine(u"ed"), attribution.Rappel());
    ASSERT_TRUE(attribution.Attends());
    EXPECT_FALSE(attribution.valeur.has_value());
    EXPECT_FALSE(attribution.erreur.has_value());
    Attente<bool> options;
    // Each group comes with its imposed flag; the separate false is the public subscription.
    ServiceNuvaris::PousseOptionsPublicationPourDocument(UniChaine(u"d1"), {{UniChaine(u"g"), true}}, false,
                                                         [&options](std::optional<DErreur> const &e) {
                                                             options.Rappel()(true, e);
                                                         });
    ASSERT_TRUE(options.Attends());
    EXPECT_FALSE(options.erreur.has_value());
    Attente<std::vector<StructDonneesEtMetadonnees>> abonnes;
    // Replaces the list scripted for the same path at the start, since subscribing expects
    // "abonnements" where listing expects "documentsPublics".
    nuage.ScriptePartage("/nimbal/documents/abonnementPublic", Corps(R"({"abonnements":[]})"));
    // The flag of each pair is sent as "estSupprimay": p1 with false is subscribed, p2 with true
    // is dropped.
    ServiceNuvaris::AbonnerDocumentsAbonnementPublic(2, {{UniChaine(u"p1"), false}, {UniChaine(u"p2"), true}},
                                                     abonnes.Rappel());
    ASSERT_TRUE(abonnes.Attends());
    EXPECT_TRUE(abonnes.valeur.has_value());
    Attente<std::vector<DocumentOrphelin>> recuperes;
    // The path that listed the orphans now answers the request to recover them, which reads
    // "documents".
    nuage.ScriptePartage("/nimbal/documents/orphelins", Corps(R"({"documents":[]})"));
    ServiceNuvaris::RecupereDocumentsOrphelins({UniChaine(u"o")}, recuperes.Rappel());
    ASSERT_TRUE(recuperes.Attends());
    EXPECT_TRUE(recuperes.valeur.has_value());

    // The bodies as the service received them.
    std::map<QByteArray, QByteArray> corps;
    // Keyed by the full target, query included, as "?types=2" below shows. A later POST to the
    // same target replaces the earlier one.
    for (serveurs_test::RequeteRecue const &q : nuage.Serveur().Requetes())
        if (q.methode == "POST")
            corps[q.cible] = q.corps;
    // The bodies are compared byte for byte: no spaces, and members in alphabetical order.
    EXPECT_EQ(corps["/nimbal/documents/transfert"], QByteArray(R"({"idDestinataire":7,"idDocument":"d1","nomUtilisateur":"ed"})"));
    EXPECT_EQ(corps["/nimbal/documents/partage"],
              QByteArray(R"({"abonnementPublic":false,"groupes":[{"idGroupe":"g","imposay":true}],"idDocument":"d1"})"));
    EXPECT_EQ(corps["/nimbal/documents/abonnementPublic?types=2"],
              QByteArray(R"({"listeAbonnements":[{"estSupprimay":false,"idDocument":"p1"},{"estSupprimay":true,"idDocument":"p2"}]})"));
    EXPECT_EQ(corps["/nimbal/documents/orphelins"], QByteArray(R"({"listeDocuments":["o"]})"));
}

TEST(CorpsNuvaris, LesTroisConstructeurs)
{
    // Goes through the setters, so an empty guid or a version of 0 stays unset; the cases below
    // rely on both.
    auto m = [](char16_t const *guid, int type, int version) {
        auto r = std::make_shared<synchro::Metadonnees>();
        r->MetsGuid(UniChaine(guid));
        r->MetsNom(UniChaine(u"n"));
        r->MetsType(type);
        r->MetsVersion(version);
        return r;
    };
    // A record without a guid is left out of the pull body, and the list remains an empty array
    // rather than disappearing.
    EXPECT_EQ(CreeCorpsTireDonnees({m(u"", 2, 1)}), (json{{"documents", json::array()}}));
    // The first record, of type 8 and version 0, sends neither a version nor sharing flags; the
    // second, of type 2 and version 3, sends both.
    EXPECT_EQ(EcrisJsonCompact(CreeCorpsTireDonnees({m(u"g", 8, 0), m(u"h", 2, 3)})),
              UniChaine(u"{\"documents\":[{\"guid\":\"g\",\"nom\":\"n\",\"type\":8},{\"estImposay\":false,"
                        u"\"estPartageay\":false,\"estProprietaire\":false,\"guid\":\"h\",\"nom\":\"n\",\"type\":2,"
                        u"\"version\":3}]}"));

    StructDonneesEtMetadonnees supprime;
    supprime.metadonnees = *m(u"g", 2, 4);
    supprime.metadonnees.MetsEstSupprimay(true);
    // Marked modified and given data as well, to show that deletion wins: only the guid, the
    // version and the deletion flag are sent.
    supprime.metadonnees.MetsEstModifiay(true);
    supprime.donnees = UniChaine(u"QQ==");
    // Without a guid, the document is sent by name and type with its information and no version;
    // its empty data is left out.
    StructDonneesEtMetadonnees nouveau;
    nouveau.metadonnees.MetsNom(UniChaine(u"Nouveau"));
    nouveau.metadonnees.MetsType(4);
    nouveau.metadonnees.MetsEstModifiay(true);
    nouveau.informations = InformationsDocument(UniChaine(), json{{"description", "é"}});
    StructDonneesEtMetadonnees modifie;
    modifie.metadonnees = *m(u"h", 2, 5);
    modifie.metadonnees.MetsEstModifiay(true);
    modifie.donnees = UniChaine(u"Qg==");
    StructDonneesEtMetadonnees inchange;
    // Neither modified nor deleted, so it is dropped: four documents go in and three come out.
    inchange.metadonnees = *m(u"i", 2, 1);
    EXPECT_EQ(EcrisJsonCompact(CreeCorpsPousseDonnees({supprime, nouveau, modifie, inchange})),
              UniChaine(u"{\"documents\":[{\"estSupprimay\":true,\"guid\":\"g\",\"version\":4},"
                        u"{\"informations\":{\"description\":\"é\"},\"nom\":\"Nouveau\",\"type\":4},"
                        u"{\"donnees\":\"Qg==\",\"guid\":\"h\",\"version\":5}]}"));
    EXPECT_EQ(CreeCorpsPousseDonnees({}), (json{{"documents", json::array()}}));

    // Gives text where the other two give JSON. With no groups, the member is still written as an
    // empty array.
    EXPECT_EQ(CreeCorpsOptionsPublication(UniChaine(u"d"), {}, true),
              UniChaine(u"{\"abonnementPublic\":true,\"groupes\":[],\"idDocument\":\"d\"}"));
}

} // namespace

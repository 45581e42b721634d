// The fake cloud service's own rules, which the client's tests rely on: pull
// and push by version, a stale push refused whole, deletions, name clashes,
// damaged documents, the size cap, and sessions.

#include "Quorvel/tests/cloud-sync/EssaiNuage.h"

namespace {

using essai_nuage::Attente;
using essai_nuage::EssaiNuage;

// Drives the fake service through the real client functions to pin the rules it applies. SetUp
// signs in once and keeps the session; Pousse and Tire turn JSON into requests and go through
// Envoie, which blocks until the answer is in. The single test is one long story: each step relies
// on the documents, versions and settings left by those before it, so steps cannot be reordered
// freely.
class ServiceNuvarisFactice : public EssaiNuage {
protected:
    void SetUp() override
    {
        EssaiNuage::SetUp();
        Attente<UniChaine> a;
        ServiceNuvaris::AuthentifieToi(UniChaine(jetonCompte), a.Rappel());
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with an
        // empty session.
        ASSERT_TRUE(a.Attends());
        ASSERT_TRUE(a.valeur.has_value());
        session = *a.valeur;
    }
    Attente<UniChaine> &Envoie(std::function<void(RappelTexteNuvaris)> requete)
    {
        // Each result lives in its own heap object because callers keep the returned references
        // while later requests make the vector grow. Storing the results directly would leave
        // those references dangling.
        attentes.push_back(std::make_unique<Attente<UniChaine>>());
        requete(attentes.back()->Rappel());
        EXPECT_TRUE(attentes.back()->Attends());
        return *attentes.back();
    }
    Attente<UniChaine> &Pousse(QByteArray const &corps)
    {
        return Envoie([&](RappelTexteNuvaris r) { PousseDonneesNuvaris(session, UniChaine(QString::fromUtf8(corps)), r); });
    }
    // The type mask 31 is 16 + 8 + 4 + 2 + 1, so it covers the types 2 and 8 used below.
    Attente<UniChaine> &Tire(QByteArray const &corps, int options = 0)
    {
        return Envoie(
            [&](RappelTexteNuvaris r) { TireDonneesNuvaris(session, UniChaine(QString::fromUtf8(corps)), 31, options, r); });
    }
    int Version(QString const &guid)
    {
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.guid == guid)
                return d.version;
        // Cannot be mistaken for a stored version, since the first one is 1.
        return -1;
    }

    UniChaine session;
    std::vector<std::unique_ptr<Attente<UniChaine>>> attentes;
};

TEST_F(ServiceNuvarisFactice, RegleDuService)
{
    // Neither entry has a guid, which makes them creations; the service's answer supplies the
    // identifiers, in the order sent.
    auto &cree = Pousse(R"({"documents":[{"nom":"A","type":2,"donnees":"QQ=="},{"nom":"B","type":8,"donnees":"Qg=="}]})");
    ASSERT_FALSE(cree.erreur.has_value()) << essai_nuage::Texte(cree.erreur).toStdString();
    auto pousses = LisReponsePush(*cree.valeur);
    ASSERT_TRUE(pousses && pousses->size() == 2);
    QString const a = (*pousses)[0].DonneGuid();
    EXPECT_EQ(Version(a), 1);

    // The stored version: accepted, + 1; an older one refuses the whole push.
    EXPECT_FALSE(Pousse("{\"documents\":[{\"guid\":\"" + a.toUtf8() + "\",\"version\":1,\"donnees\":\"Qw==\"}]}")
                     .erreur.has_value());
    EXPECT_EQ(Version(a), 2);
    // The new document C comes before the stale entry on purpose: A is stored at 2 and sent as 1.
    // The count below stays at 2, which shows that C was not kept either.
    auto &perime = Pousse("{\"documents\":[{\"nom\":\"C\",\"type\":2,\"donnees\":\"\"},{\"guid\":\"" + a.toUtf8() +
                          "\",\"version\":1,\"donnees\":\"RA==\"}]}");
    ASSERT_TRUE(perime.erreur.has_value());
    EXPECT_EQ(perime.erreur->DonneDetailTexte(eCleHttpStatusCode), UniChaine(u"409"));
    EXPECT_EQ(Version(a), 2);
    EXPECT_EQ(nuage.Documents(QStringLiteral("anne")).size(), 2u);

    // A pull gives what the client lacks or holds older.
    auto &tout = Tire(R"({"documents":[]})");
    EXPECT_EQ(LisReponsePull(*tout.valeur)->size(), 2u);
    // Still two: A because 1 is older than the stored 2, and the other because the list does not
    // mention it.
    auto &plusAncien = Tire("{\"documents\":[{\"guid\":\"" + a.toUtf8() + "\",\"version\":1}]}");
    EXPECT_EQ(LisReponsePull(*plusAncien.valeur)->size(), 2u);
    auto &aJour = Tire("{\"documents\":[{\"guid\":\"" + a.toUtf8() + "\",\"version\":2},{\"guid\":\"" +
                       QString((*pousses)[1].DonneGuid()).toUtf8() + "\",\"version\":1}]}");
    EXPECT_TRUE(LisReponsePull(*aJour.valeur)->empty());

    // A deletion: marked, and pulled only when asked.
    EXPECT_FALSE(Pousse("{\"documents\":[{\"guid\":\"" + a.toUtf8() + "\",\"version\":2,\"estSupprimay\":true}]}")
                     .erreur.has_value());
    auto &sans = Tire(R"({"documents":[]})");
    EXPECT_EQ(LisReponsePull(*sans.valeur)->size(), 1u);
    auto &avec = Tire(R"({"documents":[]})", eOptionsPullInclusSupprimay);
    auto const liste = LisReponsePull(*avec.valeur);
    ASSERT_EQ(liste->size(), 2u);
    EXPECT_TRUE((*liste)[0].metadonnees.EstSupprimay());
    // A deleted document comes back as a marker without content.
    EXPECT_FALSE((*liste)[0].donnees.has_value());

    // A clash of names, a damaged document, the size cap as JSON.
    nuage.MarqueDoublon(QStringLiteral("Pris"));
    auto &doublon = Pousse(R"({"documents":[{"nom":"Pris","type":2,"donnees":""}]})");
    ASSERT_TRUE(doublon.erreur.has_value());
    EXPECT_EQ(doublon.erreur->DonneCode(), 304);
    nuage.MarqueEndommage(a, 7);
    // A is at 3 here, its deletion having been accepted at version 2. The damage is reported
    // although the client claims the current version.
    auto &endommage = Tire("{\"documents\":[{\"guid\":\"" + a.toUtf8() + "\",\"version\":3}]}");
    ASSERT_TRUE(endommage.erreur.has_value());
    // The damaged documents are named only in the answer's body, so the guid and its code 7 are
    // read back from the JSON kept in the error.
    std::optional<UniChaine> const corps = endommage.erreur->DonneDetailTexte(eCleJsonErreur);
    ASSERT_TRUE(corps.has_value());
    EXPECT_EQ(LisErreursGuid(*corps), (std::vector<ErreurDocument>{{UniChaine(a), 7}}));
    // "QUJD" decodes to the three bytes ABC, one over this cap.
    nuage.MetsPlafond(2);
    auto &gros = Pousse(R"({"documents":[{"nom":"G","type":2,"donnees":"QUJD"}]})");
    ASSERT_TRUE(gros.erreur.has_value());
    EXPECT_EQ(gros.erreur->DonneDetailTexte(eCleErreurSousJacente), UniChaine(u"413"));
    EXPECT_EQ(gros.erreur->DonneDetailTexte(eCleHttpStatusCode), UniChaine(u"413"));

    // Sessions: an unknown one, and a refusal with 126.
    auto &inconnue = Envoie([](RappelTexteNuvaris r) { ValidationSessionNuvaris(UniChaine(u"x"), r); });
    EXPECT_EQ(inconnue.Code(), 301);
    // Refuses a single request with code 126. The same session is accepted again just after, so
    // the refusal does not end it.
    nuage.RefuseSessions(1, true);
    auto &refus = Envoie([this](RappelTexteNuvaris r) { ValidationSessionNuvaris(session, r); });
    EXPECT_EQ(refus.Code(), 301);
    EXPECT_EQ(refus.erreur->DonneDetailTexte(eCleErreurSousJacente), UniChaine(u"126"));
    EXPECT_FALSE(Envoie([this](RappelTexteNuvaris r) { ValidationSessionNuvaris(session, r); }).erreur.has_value());
    // A one-use code works once.
    QString const code = etat->NouveauCodeConsommable(QStringLiteral("anne"), QStringLiteral("nimbal"));
    for (int i = 0; i < 2; ++i) {
        std::atomic<bool> fait{false};
        std::optional<DErreur> erreur;
        AuthentificationNuvaris(UniChaine(code), [&](auto const &, auto const &, auto const &e) {
            erreur = e;
            fait = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return fait.load(); }, 20000));
        // The first use must succeed and the second must fail.
        EXPECT_EQ(erreur.has_value(), i == 1) << i;
    }
}

} // namespace

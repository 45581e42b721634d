// The e-mail check before sending on the staged modules: real French and
// English mails written by the connector's own request writer and read back by
// its own answer reader; the engine not started and a check that fails answer
// their error codes; hostile requests; the reload request; the findings' order.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Quorvel/simple-corrector/TraitementVigimel.h"
#include "libappcore/connector/CommunicationAgentVorlink.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

namespace cs = correcteur::simple;
using nlohmann::json;
using Resultats = VigimelVorlink::ResultatsVigimel;
using D = VigimelVorlink::Detection;

// Written for these tests.
std::string const kCourrielFrancais =
    "Bonjour Claire,\n\nJe vous envoie le rapport de la semaine. Le travial est presque terminé, "
    "il reste quelques pages a relire.\n\nBien cordialement,\nPaul";
// "libary" is the misspelling behind the errors finding expected of this mail.
std::string const kCourrielAnglais =
    "Hello Claire,\n\nI am sending you the weekly report. The libary work is almost finished, "
    "a few pages remain to be checked.\n\nBest regards,\nPaul";

// The connector's link whose transport is the handler itself.
class LienVersTraitement final : public CommunicationAgentVorlink {
public:
    explicit LienVersTraitement(cs::EnvironnementVigimel environnement) : environnement(std::move(environnement)) {}
    // There is no process to find or start, as the handler runs in this one, so the three state
    // questions are answered with true.
    bool EstEnExecution() const override { return true; }
    bool EstValide() const override { return true; }
    bool LanceApplicationSilencieusementEtAttendreLancement() override { return true; }

    // Mutable because ExecuteRequete is const while the handler writes here. It starts at the
    // clock's epoch, which lets a test see that it was set.
    mutable std::chrono::steady_clock::time_point horodatage{};

protected:
    // Takes the place of the round trip to the agent: the request text is parsed, the handler adds
    // its answer to the same object, and that object is written back as text. A request the
    // handler does not recognise gives an empty string.
    UniChaine ExecuteRequete(UniChaine requete) const override
    {
        json j = json::parse(std::string(requete.PreteUTF8()));
        if (!cs::TraiteRequeteVigimel(horodatage, boutenbout::Moteur::contexte.get(), j.value("message", ""), j,
                                      environnement))
            return UniChaine();
        return UniChaine(j.dump(), UniChaine::kCodageUTF8);
    }

private:
    cs::EnvironnementVigimel environnement;
};

// Only the engine flag is set; the activity and reload callbacks keep their defaults, and tests
// that need them fill them in.
cs::EnvironnementVigimel Demarre()
{
    cs::EnvironnementVigimel e;
    e.moteurDemarre = true;
    return e;
}

nbk::ChaineNAvecAttributs Courriel(std::string const &texte)
{
    return nbk::ChaineNAvecAttributs(nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8));
}

// The quick flag is a json and not a bool, so that a row can send null, a number or a text in its
// place.
json RequeteCourriel(std::string const &texte, json rapide = false)
{
    json courriel;
    Courriel(texte).EncodeEnJSON(courriel, true);
    return json{{"_dib105", "requeteVigimel"}, {"message", "VigimelAnalyseTexte"}, {"texteCourriel", courriel},
                {"AnalyseRapide", std::move(rapide)}};
}

// The request is taken by value and the handler edits that copy, so the caller's request stays
// intact and the result is the request plus any answer. Comparing the two shows whether anything
// was added.
json Traite(json requete, cs::EnvironnementVigimel const &environnement = Demarre(), bool *reconnu = nullptr)
{
    std::chrono::steady_clock::time_point horodatage{};
    bool const r = cs::TraiteRequeteVigimel(horodatage, boutenbout::Moteur::contexte.get(),
                                            requete.value("message", std::string()), requete, environnement);
    if (reconnu != nullptr)
        *reconnu = r;
    return requete;
}

class Vigimel : public boutenbout::BoutEnBout {};

TEST_F(Vigimel, UnCourrielReelAvecFautesEstSignale)
{
    LienVersTraitement lien(Demarre());
    for (std::string const &texte : {kCourrielFrancais, kCourrielAnglais}) {
        Resultats const r = lien.AnalyseTexte(Courriel(texte), false);
        EXPECT_EQ(r.DonneErreur(), Resultats::kAucune) << texte;
        EXPECT_TRUE(r.DonneDetection(D::kFautes).has_value()) << texte;
        EXPECT_FALSE(r.DonneSiAvertisPourAbenceDeDetection());
        // The staged modules have no attachment rule: a quick check finds nothing.
        Resultats const rapide = lien.AnalyseTexte(Courriel(texte), true);
        EXPECT_EQ(rapide.DonneErreur(), Resultats::kAucune);
        EXPECT_FALSE(rapide.PossedeDetections());
    }
    // Still at the epoch would mean that no check had recorded its time.
    EXPECT_NE(lien.horodatage, std::chrono::steady_clock::time_point{});
}

// An empty list of findings alone would read like a mail without faults, so the error code has to
// tell that the text was not examined.
TEST_F(Vigimel, MoteurNonDemarreNeDitPasPropre)
{
    int activites = 0;
    cs::EnvironnementVigimel e;
    e.activite = [&] { ++activites; };
    LienVersTraitement lien(e);
    Resultats const r = lien.AnalyseTexte(Courriel(kCourrielFrancais), false);
    EXPECT_EQ(r.DonneErreur(), Resultats::kLibparlanceNonChargee);
    EXPECT_FALSE(r.PossedeDetections());
    // The activity callback runs once even when the engine has not started.
    EXPECT_EQ(activites, 1);
}

// One row of the table: a name shown on failure, the request, and the error code its answer must
// carry.
struct RangeeCourriel {
    char const *nom;
    json requete;
    Resultats::typErreurVigimel code;
    // Whether errors are found (none: whatever the decoded bytes hold).
    std::optional<bool> fautes;
};

TEST_F(Vigimel, RequetesHostiles)
{
    json const bon = RequeteCourriel(kCourrielFrancais);
    // Replaces one top-level key in a fresh copy of the good request, so that rows do not affect
    // each other.
    auto avec = [&](char const *cle, json valeur) {
        json r = bon;
        r[cle] = std::move(valeur);
        return r;
    };
    // Same, one level down: the key is replaced inside the mail object and its other members stay
    // valid.
    auto courriel = [&](char const *cle, json valeur) {
        json r = bon;
        r["texteCourriel"][cle] = std::move(valeur);
        return r;
    };
    json sansTexte = bon;
    // The key is removed, not set to null, so this row tests real absence.
    sansTexte.erase("texteCourriel");
    // Each round adds 21 bytes, so the loop stops after 3121 rounds at 65541 bytes, just past
    // 65536.
    std::string grand;
    // Large enough to show the whole text is taken, small enough for the
    // sanitized build (the check reads every sentence for its languages).
    while (grand.size() < 64 * 1024)
        grand += "Le travial est fini. ";
    // A mail of the wrong type counts as an empty one without error, while a number as its text
    // gives the failure code. For the quick flag only a true boolean shortens the check: null, 1,
    // "true" and an object still find the errors.
    std::vector<RangeeCourriel> const rangees = {
        {"sans texte", sansTexte, Resultats::kAucune, false},
        {"texte non objet", avec("texteCourriel", "Le travial"), Resultats::kAucune, false},
        {"texte tableau", avec("texteCourriel", json::array({1, 2})), Resultats::kAucune, false},
        {"pas du Base64", courriel("_dib30", "@@@ pas du base64 !!!"), Resultats::kAucune, std::nullopt},
        {"pas de l'UTF-8 une fois décodé", courriel("_dib30", "/////w=="), Resultats::kAucune, std::nullopt},
        {"texte nombre", courriel("_dib30", 12), Resultats::kEchecDerniereIntervention, false},
        {"segments hors du texte",
         courriel("_dib97", json::array({{{"Style", 1}, {"_dib49", 5}, {"_dib50", 100000}}})), Resultats::kAucune,
         true},
        {"segments illisibles", courriel("_dib97", json::array({"x"})), Resultats::kAucune, true},
        {"_dib29 déjà présent", avec("_dib29", json{{"codeErreur", "inconnu"}}), Resultats::kAucune, true},
        {"rapide nul", avec("AnalyseRapide", nullptr), Resultats::kAucune, true},
        {"rapide nombre", avec("AnalyseRapide", 1), Resultats::kAucune, true},
        {"rapide texte", avec("AnalyseRapide", "true"), Resultats::kAucune, true},
        {"rapide objet", avec("AnalyseRapide", json::object()), Resultats::kAucune, true},
        {"rapide vrai", avec("AnalyseRapide", true), Resultats::kAucune, false},
        {"64 Ko de texte", RequeteCourriel(grand), Resultats::kAucune, true},
    };
    for (RangeeCourriel const &r : rangees) {
        bool reconnu = false;
        json reponse;
        // A malformed request must be answered with a code; an exception leaving the handler fails
        // the row.
        ASSERT_NO_THROW(reponse = Traite(r.requete, Demarre(), &reconnu)) << r.nom;
        ASSERT_TRUE(reconnu) << r.nom;
        Resultats lu;
        // The connector's own reader must accept the answer. In the row that arrives with an
        // answer already present, the code expected below shows that the handler replaced it.
        ASSERT_NO_THROW(VigimelVorlink::from_json(reponse.at("_dib29"), lu)) << r.nom << reponse["_dib29"].dump();
        EXPECT_EQ(lu.DonneErreur(), r.code) << r.nom;
        // Tests whether the row has an expectation at all, not its value: a row holding false
        // still enters and demands that no errors be found.
        if (r.fautes) {
            EXPECT_EQ(lu.DonneDetection(D::kFautes).has_value(), *r.fautes) << r.nom;
        }
        // The key must be written out even when false, since at() throws if it is absent.
        EXPECT_EQ(reponse.at("_dib29").at("signaleAbsenceDetection"), false) << r.nom;
    }
}

TEST_F(Vigimel, UnAutreMessageNEstPasTouche)
{
    // Shares its prefix with the real message, so recognition has to compare the whole name.
    json const requete = {{"message", "VigimelAutreChose"}, {"texteCourriel", 1}};
    bool reconnu = true;
    EXPECT_EQ(Traite(requete, Demarre(), &reconnu), requete);
    EXPECT_FALSE(reconnu);
    json const sansMessage = {{"texteCourriel", 1}};
    EXPECT_EQ(Traite(sansMessage, Demarre(), &reconnu), sansMessage);
    EXPECT_FALSE(reconnu);
}

TEST_F(Vigimel, LeRechargementRepondSansAttendre)
{
    std::vector<uint32_t> recharges;
    cs::EnvironnementVigimel e = Demarre();
    // The callback only records its mask, so the test sees how often it is called and with what.
    e.recharge = [&](uint32_t masque) { recharges.push_back(masque); };
    json const requete = {{"_dib105", "requeteVigimel"}, {"message", "RechargeFichierLibparlance"}};
    bool reconnu = false;
    // The reply equals the request: the reload is recognised but adds no answer.
    EXPECT_EQ(Traite(requete, e, &reconnu), requete);
    EXPECT_TRUE(reconnu);
    // Exactly one call, with both bits of the mask (2 and 4) in it.
    EXPECT_EQ(recharges, std::vector<uint32_t>{6});
}

// No engine fixture is needed: the function is given results filled in by hand.
TEST(VigimelDetections, DansLOrdreDeLaTable)
{
    ResultatsVigimel r;
    // Five bits are set and five findings must come out, compared in exact order.
    r.Detections = 1 | 2 | 4 | 8 | 16;
    r.TextePieceJointe = UniChaine(u"ci-joint");
    r.ExtraitLangueInactive = UniChaine(u"Guten Tag");
    r.LanguesInactives = 8;
    auto const detections = cs::DonneDetectionsVorlink(r);
    std::vector<D::typDetectionVigimel> types;
    for (D const &d : detections)
        types.push_back(d.type);
    EXPECT_EQ(types, (std::vector<D::typDetectionVigimel>{D::kFautes, D::kTypos, D::kPieceJointe, D::kLangueInactive,
                                                          D::kTonVexant}));
    auto it = detections.begin();
    // The first finding has languages 1, not the 8 set above, which belongs to the
    // inactive-language finding checked last.
    EXPECT_EQ(it->langues, 1u);
    std::advance(it, 2);
    EXPECT_EQ(it->mention, "ci-joint");
    ++it;
    EXPECT_EQ(it->mention, "Guten Tag");
    EXPECT_EQ(it->langues, 8u);

    // Errors and a vexing tone: errors first.
    r.Detections = 16 | 1;
    // The attachment and language texts are still filled in from above, yet only two findings may
    // come out: the bits decide, not the texts.
    auto const deux = cs::DonneDetectionsVorlink(r);
    // Stops the test on a wrong size, as front and back need a filled list.
    ASSERT_EQ(deux.size(), 2u);
    EXPECT_EQ(deux.front().type, D::kFautes);
    EXPECT_EQ(deux.back().type, D::kTonVexant);
    EXPECT_TRUE(cs::DonneDetectionsVorlink(ResultatsVigimel()).empty());
}

} // namespace

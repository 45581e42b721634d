// The e-mail check's results: their JSON form both ways, the fallbacks of the
// enumeration tables, the library's exceptions with their ids and texts, and what
// a failed read leaves behind.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libappcore/connector/VigimelVorlink.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using nlohmann::json;
using VigimelVorlink::Detection;
using VigimelVorlink::ResultatsVigimel;

Detection Trouvaille(Detection::typDetectionVigimel type, std::string mention, uint32_t langues = 1)
{
    Detection d;
    d.type = type;
    d.mention = std::move(mention);
    d.langues = langues;
    return d;
}

TEST(ResultatsVigimel, DefautEcrit)
{
    ResultatsVigimel const r;
    EXPECT_EQ(json(r).dump(), R"({"codeErreur":"inconnu","detections":[],"signaleAbsenceDetection":false})");
    EXPECT_EQ(r.DonneErreur(), ResultatsVigimel::kInconnu);
    EXPECT_FALSE(r.PossedeDetections());
    EXPECT_FALSE(r.DonneSiAvertisPourAbenceDeDetection());
}

TEST(ResultatsVigimel, AllerRetour)
{
    std::string const texte =
        R"({"codeErreur":"aucune","detections":[{"langues":1,"mention":"voir la pièce jointe","type":"pieceJointe"}],"signaleAbsenceDetection":true})";
    ResultatsVigimel r;
    from_json(json::parse(texte), r);
    EXPECT_EQ(r.DonneErreur(), ResultatsVigimel::kAucune);
    ASSERT_TRUE(r.PossedeDetections());
    auto const d = r.DonneDetection(Detection::kPieceJointe);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->mention, "voir la pièce jointe");
    EXPECT_EQ(d->langues, 1u);
    EXPECT_TRUE(r.DonneSiAvertisPourAbenceDeDetection());
    EXPECT_EQ(json(r).dump(), texte);
}

TEST(ResultatsVigimel, ChaqueChaineDesTables)
{
    std::vector<char const *> const erreurs = {"inconnu",
                                               "aucune",
                                               "inactif",
                                               "qWebInaccessible",
                                               "qWebInactif",
                                               "LibparlanceNonChargee",
                                               "AgentQuorvelIncompatible",
                                               "AgentQuorvelInacessible",
                                               "ProblemeDoubleClic",
                                               "AucuneVerificationSubsequente",
                                               "ContenuCourrielInaccessible",
                                               "AgentVorlinkInacessible",
                                               "EchecDerniereIntervention",
                                               "QuorvelIntrouvable",
                                               "ProblemeCommunicationAgentVorlink",
                                               "IntegrationIncomplete",
                                               "ProcessusTexteurInaccessible"};
    for (std::size_t i = 0; i < erreurs.size(); ++i) {
        ResultatsVigimel r(static_cast<ResultatsVigimel::typErreurVigimel>(i), {});
        EXPECT_EQ(json(r)["codeErreur"], erreurs[i]);
        ResultatsVigimel relu;
        from_json(json(r), relu);
        EXPECT_EQ(relu.DonneErreur(), static_cast<int>(i));
    }
    // The enumerations alone convert through the same tables, never as numbers.
    EXPECT_EQ(json(ResultatsVigimel::kQuorvelIntrouvable), "QuorvelIntrouvable");
    EXPECT_EQ(json("ProcessusTexteurInaccessible").get<ResultatsVigimel::typErreurVigimel>(),
              ResultatsVigimel::kProcessusTexteurInaccessible);
    EXPECT_EQ(json(4).get<Detection::typDetectionVigimel>(), Detection::kFautes);
    std::vector<char const *> const sortes = {"fautes", "typos", "pieceJointe", "langueInactive", "tonVexant"};
    for (std::size_t i = 0; i < sortes.size(); ++i) {
        Detection const d = Trouvaille(static_cast<Detection::typDetectionVigimel>(i), "m");
        EXPECT_EQ(json(d)["type"], sortes[i]);
        EXPECT_EQ(json(d).get<Detection>().type, static_cast<int>(i));
    }
}

TEST(ResultatsVigimel, ValeursHorsTablesPrennentLaPremiere)
{
    ResultatsVigimel r(static_cast<ResultatsVigimel::typErreurVigimel>(99), {Trouvaille(
                                                                                static_cast<Detection::typDetectionVigimel>(-1), "")});
    json const j = r;
    EXPECT_EQ(j["codeErreur"], "inconnu");
    EXPECT_EQ(j["detections"][0]["type"], "fautes");
    for (char const *code : {R"("Aucune")", "3", "null", "true", R"(["aucune"])", R"("")"}) {
        SCOPED_TRACE(code);
        ResultatsVigimel lu(ResultatsVigimel::kAucune, {});
        from_json(json::parse(std::string(R"({"detections":[],"signaleAbsenceDetection":false,"codeErreur":)") +
                              code + "}"),
                  lu);
        EXPECT_EQ(lu.DonneErreur(), ResultatsVigimel::kInconnu);
    }
    Detection d = json::parse(R"({"type":"orthographe","mention":"","langues":1})").get<Detection>();
    EXPECT_EQ(d.type, Detection::kFautes);
}

TEST(ResultatsVigimel, Langues)
{
    struct Cas {
        char const *langues;
        char const *attendu;
    };
    for (Cas const &c : std::vector<Cas>{{"2.9", "2"},
                                         {"-2.9", "4294967294"},
                                         {"true", "1"},
                                         {"false", "0"},
                                         {"6", "6"},
                                         {"-1", "4294967295"},
                                         {"4294967298", "2"},
                                         {"18446744073709551615", "4294967295"},
                                         {"1e300", "0"},
                                         {"8589934593.5", "1"},
                                         {R"("1")", "type_error 302"},
                                         {"null", "type_error 302"},
                                         {"[1]", "type_error 302"}}) {
        SCOPED_TRACE(c.langues);
        json const j = json::parse(std::string(R"({"type":"langueInactive","mention":"anglais","langues":)") +
                                   c.langues + "}");
        EXPECT_EQ(soutien::Issue([&] { return std::to_string(j.get<Detection>().langues); }), c.attendu);
    }
    // Infinities cannot come from a text (the reader refuses them) but can from a
    // value built in the program.
    json j = {{"type", "typos"}, {"mention", ""}, {"langues", std::numeric_limits<double>::infinity()}};
    EXPECT_EQ(j.get<Detection>().langues, 0u);
}

TEST(ResultatsVigimel, ErreursDeLecture)
{
    struct Cas {
        char const *texte;
        char const *attendu; // what() of the library's exception
    };
    std::vector<Cas> const detections = {
        {R"("x")", "[json.exception.type_error.304] cannot use at() with string"},
        {"[]", "[json.exception.type_error.304] cannot use at() with array"},
        {R"({"mention":"","langues":1})", "[json.exception.out_of_range.403] key 'type' not found"},
        {R"({"type":"typos","langues":1})", "[json.exception.out_of_range.403] key 'mention' not found"},
        {R"({"type":"typos","mention":""})", "[json.exception.out_of_range.403] key 'langues' not found"},
        {R"({"type":"typos","mention":3,"langues":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"type":"typos","mention":"","langues":"1"})",
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (Cas const &c : detections) {
        SCOPED_TRACE(c.texte);
        Detection d;
        try {
            from_json(json::parse(c.texte), d);
            ADD_FAILURE() << "read without error";
        } catch (json::exception const &e) {
            EXPECT_STREQ(e.what(), c.attendu);
        }
    }
    std::vector<Cas> const resultats = {
        {"null", "[json.exception.type_error.304] cannot use at() with null"},
        {"{}", "[json.exception.out_of_range.403] key 'detections' not found"},
        {R"({"detections":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"detections":[]})", "[json.exception.out_of_range.403] key 'codeErreur' not found"},
        {R"({"detections":[],"codeErreur":"aucune"})",
         "[json.exception.out_of_range.403] key 'signaleAbsenceDetection' not found"},
        {R"({"detections":[],"codeErreur":"aucune","signaleAbsenceDetection":1})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"detections":[{"type":"typos"}],"codeErreur":"aucune","signaleAbsenceDetection":true})",
         "[json.exception.out_of_range.403] key 'mention' not found"},
    };
    for (Cas const &c : resultats) {
        SCOPED_TRACE(c.texte);
        ResultatsVigimel r;
        try {
            from_json(json::parse(c.texte), r);
            ADD_FAILURE() << "read without error";
        } catch (json::exception const &e) {
            EXPECT_STREQ(e.what(), c.attendu);
        }
    }
}

TEST(ResultatsVigimel, LectureEchoueeGardeCeQuiAEteLu)
{
    ResultatsVigimel::ListeDetections const avant = {Trouvaille(Detection::kTonVexant, "grr")};
    {
        // "codeErreur" missing: the new findings are already in place.
        ResultatsVigimel r(ResultatsVigimel::kInactif, avant);
        EXPECT_THROW(from_json(json::parse(R"({"detections":[{"type":"typos","mention":"a","langues":1}]})"), r),
                     json::out_of_range);
        ASSERT_EQ(r.Detections().size(), 1u);
        EXPECT_EQ(r.Detections().front().type, Detection::kTypos);
        EXPECT_EQ(r.DonneErreur(), ResultatsVigimel::kInactif);
    }
    {
        // The flag missing: findings and code replaced, the flag kept.
        ResultatsVigimel r(ResultatsVigimel::kInactif, avant);
        r.AvertisPourAbenceDeDetection();
        EXPECT_THROW(from_json(json::parse(R"({"detections":[],"codeErreur":"aucune"})"), r), json::out_of_range);
        EXPECT_FALSE(r.PossedeDetections());
        EXPECT_EQ(r.DonneErreur(), ResultatsVigimel::kAucune);
        EXPECT_TRUE(r.DonneSiAvertisPourAbenceDeDetection());
    }
    {
        // A bad second finding: the old list stays whole.
        ResultatsVigimel r(ResultatsVigimel::kInactif, avant);
        EXPECT_THROW(from_json(json::parse(R"({"detections":[{"type":"typos","mention":"a","langues":1},{"type":"typos","mention":"b","langues":"x"}],"codeErreur":"aucune","signaleAbsenceDetection":true})"),
                               r),
                     json::type_error);
        ASSERT_EQ(r.Detections().size(), 1u);
        EXPECT_EQ(r.Detections().front().mention, "grr");
    }
    {
        // A finding with a bad "langues" keeps its new kind and mention.
        Detection d = Trouvaille(Detection::kFautes, "ancienne", 8);
        EXPECT_THROW(from_json(json::parse(R"({"type":"typos","mention":"neuve","langues":"x"})"), d), json::type_error);
        EXPECT_EQ(d.type, Detection::kTypos);
        EXPECT_EQ(d.mention, "neuve");
        EXPECT_EQ(d.langues, 8u);
    }
}

TEST(ResultatsVigimel, RechercheEtRetrait)
{
    ResultatsVigimel r(ResultatsVigimel::kAucune,
                       {Trouvaille(Detection::kTypos, "premiere"), Trouvaille(Detection::kFautes, "f"),
                        Trouvaille(Detection::kTypos, "seconde"), Trouvaille(Detection::kPieceJointe, "pj")});
    EXPECT_EQ(r.DonneDetection(Detection::kTypos)->mention, "premiere");
    EXPECT_FALSE(r.DonneDetection(Detection::kTonVexant).has_value());
    r.RetireDetection(Detection::kTypos);
    ASSERT_EQ(r.Detections().size(), 2u);
    EXPECT_EQ(r.Detections().front().mention, "f");
    EXPECT_EQ(r.Detections().back().mention, "pj");
    r.RetireDetection(Detection::kFautes);
    r.RetireDetection(Detection::kPieceJointe);
    EXPECT_FALSE(r.PossedeDetections());
}

TEST(ResultatsVigimel, CopieEtDeplacement)
{
    Detection source = Trouvaille(Detection::kLangueInactive, "anglais", 4);
    Detection copie = source;
    EXPECT_EQ(copie.mention, "anglais");
    Detection deplacee = std::move(source);
    EXPECT_EQ(deplacee.mention, "anglais");
    EXPECT_EQ(deplacee.langues, 4u);
    EXPECT_TRUE(source.mention.empty()); // NOLINT(bugprone-use-after-move): the move empties it
    copie = std::move(deplacee);
    EXPECT_TRUE(deplacee.mention.empty()); // NOLINT(bugprone-use-after-move)
    ResultatsVigimel r(ResultatsVigimel::kAucune, {copie});
    r.AvertisPourAbenceDeDetection();
    ResultatsVigimel const autre = r;
    EXPECT_TRUE(autre.DonneSiAvertisPourAbenceDeDetection());
    EXPECT_EQ(json(autre), json(r));
    // The constructor from a list starts with the flag off.
    EXPECT_FALSE(ResultatsVigimel(ResultatsVigimel::kAucune, {copie}).DonneSiAvertisPourAbenceDeDetection());
}

} // namespace

// The e-mail check before sending, on the fixture language modules: their
// scripted analysers mention an attachment, find a vexing tone and report
// language and typography errors on chosen words, and the language identifier
// tells French from English with two toy dictionaries. Each mail goes through
// the connector's own request writer and answer reader, the request handler,
// the format filters and the engine's e-mail controller: every kind of finding
// alone and together, the quick check, the settings that forbid a kind, and an
// inactive language beside the others.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Quorvel/simple-corrector/TraitementVigimel.h"
#include "libappcore/connector/CommunicationAgentVorlink.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

namespace cs = correcteur::simple;
using nlohmann::json;
using fixture::GenreRegle;
using Resultats = VigimelVorlink::ResultatsVigimel;
using D = VigimelVorlink::Detection;

// The connector's link whose transport is the request handler.
class LienVersTraitement final : public CommunicationAgentVorlink {
public:
    explicit LienVersTraitement(ContextePerso &contexte) : contexte(contexte) {}
    bool EstEnExecution() const override { return true; }
    bool EstValide() const override { return true; }
    bool LanceApplicationSilencieusementEtAttendreLancement() override { return true; }

protected:
    UniChaine ExecuteRequete(UniChaine requete) const override
    {
        json j = json::parse(std::string(requete.PreteUTF8()));
        cs::EnvironnementVigimel environnement;
        environnement.moteurDemarre = true;
        std::chrono::steady_clock::time_point horodatage{};
        if (!cs::TraiteRequeteVigimel(horodatage, &contexte, j.value("message", ""), j, environnement))
            return UniChaine();
        return UniChaine(j.dump(), UniChaine::kCodageUTF8);
    }

private:
    ContextePerso &contexte;
};

class VigimelFixture : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        // One analyser: the sentences are read in text order, so that the
        // check's early stop and its first mention are known.
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(1);
        fixture::ModuleFixtureFR().reglesAnalyse = {
            {u"chat", GenreRegle::ErreurLangue, u""},
            {u"tapis", GenreRegle::ErreurTypographie, u""},
            {u"cuisine", GenreRegle::PieceJointe, u"ci-joint"},
            {u"voisine", GenreRegle::TonVexant, u""},
        };
        fixture::ModuleFixtureEN().reglesAnalyse = {
            {u"mat", GenreRegle::ErreurLangue, u""},
            {u"station", GenreRegle::PieceJointe, u"attached"},
        };
    }

    void Permets(bool correction, bool typo, bool piecesJointes, bool ton)
    {
        reglages.ReglageVigimelCorrection()->MetsValeur(correction);
        reglages.ReglageVigimelTypo()->MetsValeur(typo);
        reglages.ReglageVigimelPiecesJointes()->MetsValeur(piecesJointes);
        reglages.ReglageVigimelTonVexant()->MetsValeur(ton);
    }

    Resultats Verifie(char16_t const *texte, bool rapide)
    {
        LienVersTraitement lien(contexte());
        return lien.AnalyseTexte(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(texte))), rapide);
    }

    static std::vector<D::typDetectionVigimel> Types(Resultats const &r)
    {
        std::vector<D::typDetectionVigimel> types;
        for (D const &d : r.Detections())
            types.push_back(d.type);
        return types;
    }
};

struct RangeeFixture {
    char const *nom;
    char16_t const *texte;
    bool rapide;
    std::vector<D::typDetectionVigimel> types;
    char const *mention; // the attachment's wording
};

TEST_F(VigimelFixture, PiecesJointesEtTonSeulsOuAvecLesFautes)
{
    Permets(true, true, true, true);
    std::vector<RangeeFixture> const rangees = {
        {"pièce jointe seule", u"Il dit oui, la cuisine est ici.", false, {D::kPieceJointe}, "ci-joint"},
        {"ton seul", u"Il dit oui sa voisine.", false, {D::kTonVexant}, ""},
        {"tout dans une phrase", u"Le chat de la voisine dort sur le tapis de la cuisine.", false,
         {D::kFautes, D::kTypos, D::kPieceJointe, D::kTonVexant}, "ci-joint"},
        {"ton et pièce jointe, sans faute", u"Il dit oui. La cuisine est ici. Il dit oui sa voisine.", false,
         {D::kPieceJointe, D::kTonVexant}, "ci-joint"},
        {"anglais : pièce jointe", u"We will see them at the station tomorrow.", false, {D::kPieceJointe},
         "attached"},
        {"anglais : faute et pièce jointe", u"The cat is on the mat at the station.", false,
         {D::kFautes, D::kPieceJointe}, "attached"},
        // Quick: the attachment mention only, whatever else the mail holds.
        {"rapide : tout", u"Le chat de la voisine dort sur le tapis de la cuisine.", true, {D::kPieceJointe},
         "ci-joint"},
        {"rapide : fautes et ton sans pièce jointe", u"Le chat de la voisine dort sur le tapis.", true, {}, ""},
        {"rapide : anglais", u"The cat is on the mat at the station.", true, {D::kPieceJointe}, "attached"},
        {"rien", u"Il dit oui.", false, {}, ""},
    };
    for (RangeeFixture const &r : rangees) {
        SCOPED_TRACE(r.nom);
        Resultats const resultats = Verifie(r.texte, r.rapide);
        EXPECT_EQ(resultats.DonneErreur(), Resultats::kAucune);
        EXPECT_EQ(Types(resultats), r.types);
        std::optional<D const> const pj = resultats.DonneDetection(D::kPieceJointe);
        EXPECT_EQ(pj ? pj->mention : std::string(), r.mention);
        EXPECT_FALSE(resultats.DonneSiAvertisPourAbenceDeDetection());
    }
}

TEST_F(VigimelFixture, LesReglagesRetirentLeurGenre)
{
    char16_t const *const texte = u"Le chat de la voisine dort sur le tapis de la cuisine.";
    struct Cas {
        bool correction, typo, piecesJointes, ton;
        bool rapide;
        std::vector<D::typDetectionVigimel> types;
    } const cas[] = {
        {true, true, false, true, false, {D::kFautes, D::kTypos, D::kTonVexant}},
        {true, true, true, false, false, {D::kFautes, D::kTypos, D::kPieceJointe}},
        {false, false, true, true, false, {D::kPieceJointe, D::kTonVexant}},
        {false, false, false, false, false, {}},
        // The quick check asks for the attachment only: off, nothing is found.
        {true, true, false, true, true, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << c.correction << c.typo << c.piecesJointes << c.ton << c.rapide);
        Permets(c.correction, c.typo, c.piecesJointes, c.ton);
        Resultats const r = Verifie(texte, c.rapide);
        EXPECT_EQ(r.DonneErreur(), Resultats::kAucune);
        EXPECT_EQ(Types(r), c.types);
    }
}

TEST_F(VigimelFixture, UneLangueInactiveAvecLesAutresGenres)
{
    identification.MetsLangues(true, false);
    // A mail that opens in English, an inactive language, then goes on in
    // French: the English passage is reported with its first words beside the
    // other findings.
    char16_t const *const texte = u"The cat is sleeping on the kitchen mat. We will see them at the station tomorrow. "
                                  u"Il dit oui sa voisine, la cuisine est ici.";
    struct Cas {
        char const *nom;
        bool correction;
        std::vector<D::typDetectionVigimel> types;
        char const *mention;
    } const cas[] = {
        // The error of the first sentence ends the full check there.
        {"avec les fautes", true, {D::kFautes, D::kLangueInactive}, ""},
        // Without the error check, every sentence is read: the first mention
        // is the English one.
        {"sans les fautes", false, {D::kPieceJointe, D::kLangueInactive, D::kTonVexant}, "attached"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Permets(c.correction, true, true, true);
        Resultats const r = Verifie(texte, false);
        EXPECT_EQ(r.DonneErreur(), Resultats::kAucune);
        EXPECT_EQ(Types(r), c.types);
        std::optional<D const> const inactive = r.DonneDetection(D::kLangueInactive);
        ASSERT_TRUE(inactive.has_value());
        EXPECT_EQ(inactive->langues, uint32_t(1) << static_cast<int>(eLangue::Anglais));
        EXPECT_EQ(inactive->mention.rfind("The cat", 0), 0u) << inactive->mention;
        std::optional<D const> const pj = r.DonneDetection(D::kPieceJointe);
        EXPECT_EQ(pj ? pj->mention : std::string(), c.mention);
    }
    // The quick check asks for the attachment only: no language is reported.
    Permets(true, true, true, true);
    EXPECT_EQ(Types(Verifie(texte, true)), std::vector<D::typDetectionVigimel>{D::kPieceJointe});
}

} // namespace

// The word rules of the scripted analyser, which the corrector tests use in
// place of a real module's analysis: what each rule puts in a segment's result,
// what it tells the controller, and that a sentence the script names keeps
// its scripted analysis.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "libparlance/types/Anonymisation.h"

namespace {

using fixture::GenreRegle;

// A fake controller that keeps the unknown words it is told.
class CtrlMotsInconnus : public fixture::FauxCtrlCorr {
public:
    using FauxCtrlCorr::FauxCtrlCorr;
    void MemoriseMotInconnu(int32_t numero, nbk::ChaineN const &mot) override { motsInconnus.emplace_back(numero, mot); }
    std::vector<std::pair<int32_t, nbk::ChaineN>> motsInconnus;
};

class ReglesScriptees : public ::testing::Test {
protected:
    ReglesScriptees()
    {
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ctrlPhrase.ctrlCorr = &ctrl;
        analyseur.regles = {
            {u"Pual", GenreRegle::MotInconnu, u"", 9, 7},
            {u"Pual", GenreRegle::NomAAnonymiser, u"Marc", 1, 0, 2},
            {u"chat", GenreRegle::Correction, u"chats", 5},
            {u"idiot", GenreRegle::TonVexant, u""},
            {u"svp", GenreRegle::TonAttenue, u""},
            {u"pj", GenreRegle::PieceJointe, u"pièce jointe"},
            {u"«", GenreRegle::Dialogue, u"»"},
        };
    }

    // The sentence built under the controller (anonymisation mode is read when
    // a sentence is built), its root segment in French, analysed by the rules.
    std::shared_ptr<ResAnalyseML> Analyse(std::u16string_view description)
    {
        fixture::ConstructeurPhrase c(description);
        c.Controleur(&ctrlPhrase);
        phrase = c.Construis();
        phrases.push_back(phrase);
        auto *racine = new essai::SegmentEssai(phrase.get(), 0, phrase->NbJetons());
        racine->CalculeIntervalles();
        racine->MetsLangue(eLangue::Francais, true);
        phrase->PrendsRacine(racine);
        auto ml = std::make_shared<ResAnalyseML>(phrase.get());
        ResAnalyseImpl *r = analyseur.Analyse(*racine);
        r->Finalise(true);
        r->LibereTasTemp();
        racine->PrendsResAnalyse(r);
        ml->AjouteResAnalyseSegment(r);
        return ml;
    }

    static std::vector<uint16_t> Codes(ResAnalyseML const &ml, int jeton)
    {
        nbk::ListeC<ErrInfo *> erreurs;
        ml.ExtraisLesErreursLing(jeton, 0, erreurs);
        std::vector<uint16_t> codes;
        for (ErrInfo *e : erreurs)
            codes.push_back(static_cast<ErrInfoImpl *>(e)->DonneCode());
        return codes;
    }

    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    CtrlMotsInconnus ctrl{contexte};
    fixture::ControleurPhraseFactice ctrlPhrase{contexte};
    fixture::AnalyseurScripte analyseur;
    // Every sentence built stays alive as long as the results read it.
    std::vector<std::shared_ptr<fixture::PhraseConstruite>> phrases;
    std::shared_ptr<fixture::PhraseConstruite> phrase;
};

// Pual dit « tu es idiot » , svp voir pj chat .
//  0    1  2  3  4   5   6 7  8   9   10  11  12
constexpr char16_t kPhrase[] = u"Pual dit « tu es idiot » , svp voir pj chat .";

TEST_F(ReglesScriptees, EachRuleReportsItsWord)
{
    auto const ml = Analyse(kPhrase);
    ASSERT_EQ(ml->NbResultatsSegments(), 1u);

    // The unknown word: an error flagged unknown, memorised under its number.
    ASSERT_EQ(Codes(*ml, 0), std::vector<uint16_t>{9});
    nbk::ListeC<ErrInfo *> erreurs;
    ml->ExtraisLesErreursLing(0, 0, erreurs);
    EXPECT_TRUE(erreurs.Premier()->EstMotInconnu());
    ASSERT_EQ(ctrl.motsInconnus.size(), 1u);
    EXPECT_EQ(ctrl.motsInconnus[0].first, 7);
    EXPECT_EQ(ctrl.motsInconnus[0].second, nbk::ChaineN(u"Pual"));

    // The correction.
    EXPECT_EQ(Codes(*ml, 11), std::vector<uint16_t>{5});
    EXPECT_NE(ml->DonneCorrection(11), nullptr);
    EXPECT_TRUE(Codes(*ml, 1).empty());

    // The e-mail check's detections, under its prism.
    std::vector<DetectPrisme const *> gardees;
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    ml->DetectionsPrisme(gardees, cedees, IdPrisme(ePrismeVigimel));
    std::vector<std::pair<int, uint16_t>> detections;
    for (DetectPrisme const *d : gardees)
        detections.emplace_back(d->DonneDebut(), d->DonneIdPrisme().DonneNumero());
    std::ranges::sort(detections);
    EXPECT_EQ(detections, (std::vector<std::pair<int, uint16_t>>{{5, 38}, {8, 40}, {10, 41}}));
    UniChaine mention;
    ASSERT_TRUE(ml->MentionnePieceJointe(mention));
    EXPECT_EQ(mention, UniChaine(u"pièce jointe"));

    // The dialogue span, its marks included.
    EXPECT_TRUE(ml->ContientDialogue());
    for (int j = 0; j < 13; ++j)
        EXPECT_EQ(ml->EstDansDialogue(j), j >= 2 && j <= 6) << j;

    // Outside anonymisation mode the sentence keeps no record.
    EXPECT_EQ(phrase->PreteAnonymisation(), nullptr);
}

TEST_F(ReglesScriptees, NamesFillTheAnonymisationRecord)
{
    ctrl.options.anonymisation = true;
    Analyse(kPhrase);
    Anonymisation const *a = phrase->PreteAnonymisation();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->AEteAnonymise());
    ASSERT_EQ(a->PreteRemplacements().size(), 1u);
    Anonymisation::Remplacement const &r = *a->PreteRemplacements().begin();
    EXPECT_EQ(r.debut, 0);
    EXPECT_EQ(r.second, 1);
    EXPECT_EQ(r.substitut, nbk::ChaineN(u"Marc"));
    EXPECT_EQ(r.valeur, 2);

    // A sentence without a rule's word is still marked as computed.
    Analyse(u"Rien à signaler .");
    ASSERT_NE(phrase->PreteAnonymisation(), nullptr);
    EXPECT_TRUE(phrase->PreteAnonymisation()->AEteAnonymise());
    EXPECT_TRUE(phrase->PreteAnonymisation()->PreteRemplacements().empty());
}

TEST_F(ReglesScriptees, WithoutARuleWordOrForAScriptedSentenceTheRulesStayOut)
{
    auto const sans = Analyse(u"Le chien dort .");
    EXPECT_FALSE(sans->ContientDialogue());
    EXPECT_TRUE(Codes(*sans, 1).empty());

    // The script wins over the rules: its sentence gets only its own trees.
    analyseur.script[u"Pual dit « tu es idiot » , svp voir pj chat ."] = {};
    auto const scriptee = Analyse(kPhrase);
    EXPECT_TRUE(Codes(*scriptee, 0).empty());
    EXPECT_TRUE(Codes(*scriptee, 11).empty());
    EXPECT_FALSE(scriptee->ContientDialogue());
    EXPECT_TRUE(ctrl.motsInconnus.empty());
}

} // namespace

// The rephrasing controller over the engine's corrector, with the fixture
// modules' scripted analyser: what the correction of one rephrasing keeps,
// applies and counts, then the whole choice from the service's rephrasings.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/CtrlCorrReformulationInterne.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using Candidat = CtrlCorrReformulation::Candidat;
using ctrlcorressais::kAnglais;
using ctrlcorressais::kFrancais;
using fixture::GenreRegle;
using fixture::RegleScriptee;

// Many expected counters depend on which words these two sentences share. "tapis" is in both,
// while "voisine" and "dit" are in kReformulation alone, so moving a word from one to the other
// changes the counters expected below.
std::u16string const kSource = u"Le chat dort sur le tapis de la cuisine.";
std::u16string const kReformulation = u"Il dit oui sur le tapis de sa voisine.";

nbk::ChaineN N(std::u16string const &texte) { return nbk::ChaineN(std::u16string_view(texte)); }

// Opens two things to the tests: the inherited constructors, and the source member, which one test
// assigns directly instead of going through a whole correction.
class Controleur : public CtrlCorrReformulation {
public:
    using CtrlCorrReformulation::CtrlCorrReformulation;
    using CtrlCorrReformulation::source;
};

class Reformulation : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        // Both languages are active because one test expects a rephrasing to be identified as
        // English, while the others work in French.
        contexte().prefs.PrefsLing::AjouteLanguesActives(kFrancais | kAnglais);
    }

    // Assigns the whole list of the French fixture module, so a second call replaces the earlier
    // rules instead of adding to them. The list belongs to the module, not to this fixture.
    void Regles(std::vector<RegleScriptee> regles) { fixture::ModuleFixtureFR().reglesAnalyse = std::move(regles); }

    // A setting of the test catalogue, for the alerts that carry one.
    IdReglage UnReglage() const { return reglages.DonneTableaux()[0][0]->DonneId(); }

    // The correction works in place on the candidate, filling in its corrected text, counters,
    // sentence count and languages. The helper then hands that candidate back, so a test can read
    // everything from one value.
    Candidat Corrige(std::u16string const &texte, std::u16string const &source,
                     eTypeReformulation type = eTypeReformulationReecriture)
    {
        Candidat c(type, N(texte));
        reformulateur.CorrigeReformulation(c, N(source));
        return c;
    }

    // As a member initialiser, this runs after the base fixture is constructed, which is what
    // makes contexte() callable, but before SetUp adds the active languages.
    Controleur reformulateur{contexte()};
};

// ---- The correction of one rephrasing ----

struct Compteurs {
    // The zero defaults let a case name just the counters it expects to move. {.inconnus = 1}
    // still demands that the seven others are 0, and {} demands that nothing was counted.
    int regionalismes = 0;
    int inconnus = 0;
    int majeures = 0;
    int mineures = 0;
    int ruptures = 0;
    int offensants = 0;
    int prisme = 0;
    int doublets = 0;

    // Compares all the members, so a counter that moves unexpectedly fails a case even when the
    // expected one is right.
    bool operator==(Compteurs const &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// mismatch would be shown as raw bytes.
void PrintTo(Compteurs const &c, std::ostream *os)
{
    *os << "{reg " << c.regionalismes << ", inc " << c.inconnus << ", maj " << c.majeures << ", min " << c.mineures
        << ", rup " << c.ruptures << ", off " << c.offensants << ", pri " << c.prisme << ", dbl " << c.doublets << "}";
}

Compteurs CompteursDe(Candidat const &c)
{
    // The values are matched by position, so they must follow the declaration order of Compteurs.
    // Swapping two of them could still compile and would blame the wrong counter.
    return {c.nbRegionalismes, c.nbMotsInconnus,  c.nbErreursMajeures, c.nbErreursMineures,
            c.nbRuptures,      c.nbMotsOffensants, c.nbDetectionsPrisme, c.nbDoublets};
}

// One row of the table. The rules are a function rather than a list because the rows are built
// before any fixture exists, and the setting they need can be had from a running fixture only.
struct CasCorrection {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    char const *nom;
    // The rules, given the test catalogue's setting for offensive words.
    std::function<std::vector<RegleScriptee>(IdReglage)> regles;
    eTypeReformulation type;
    std::u16string texte;
    // The expected text after correction. It equals the given text in the rows where a rule merely
    // reports something.
    std::u16string corrige;
    Compteurs compteurs;
};

class CorrectionReformulation : public Reformulation, public ::testing::WithParamInterface<CasCorrection> {};

TEST_P(CorrectionReformulation, TexteCorrigeEtCompteurs)
{
    CasCorrection const &cas = GetParam();
    // The rules have to be in the module before the correction below, since that is when the
    // analyser applies them. The row's function is called here, with the setting now available.
    Regles(cas.regles(UnReglage()));
    Candidat const c = Corrige(cas.texte, kSource, cas.type);
    EXPECT_TRUE(c.estCorrige);
    // These checks are common to all rows, so a row's text must be a single French sentence. Texts
    // of another shape have tests of their own further down.
    EXPECT_EQ(c.nbPhrases, 1);
    EXPECT_EQ(c.langues, kFrancais);
    EXPECT_EQ(std::u16string(c.texteCorrige.Prete()), cas.corrige);
    EXPECT_EQ(CompteursDe(c), cas.compteurs);
}

// Builds a one-rule list when the test runs, not when the table is built. The lambda captures by
// value, because the arguments of Sur are gone by the time it is called.
std::function<std::vector<RegleScriptee>(IdReglage)> Sur(std::u16string mot, GenreRegle genre,
                                                         std::u16string texte = u"", int32_t numero = 0)
{
    return [=](IdReglage reglage) {
        RegleScriptee r{mot, genre, texte};
        // The number matters to prism detections, where it says which prism was found; the other
        // rows leave it at 0. The setting is put on the rule whatever its kind.
        r.numero = numero;
        r.reglage = reglage;
        return std::vector<RegleScriptee>{r};
    };
}

std::function<std::vector<RegleScriptee>(IdReglage)> Aucune()
{
    // Ignores the setting but keeps the signature the table wants. The empty list is still
    // assigned to the module, which clears whatever rules it held.
    return [](IdReglage) { return std::vector<RegleScriptee>{}; };
}

constexpr eTypeReformulation kReecriture = eTypeReformulationReecriture;

// Several rows go in pairs that differ in one word: an unknown "voisine", absent from kSource,
// gives inconnus 1, while an unknown "tapis", present there, gives 0. In Personnes the text has
// "personne" and "personnes" and the source has neither, so doublets is 2; the detection on "dit"
// would have made it 3 had it been counted. DetectionHorsDuType uses the same rule as
// DetectionImpersonnelle, but under another kind of rephrasing, and so counts nothing.
INSTANTIATE_TEST_SUITE_P(
    Cas, CorrectionReformulation,
    ::testing::Values(
        CasCorrection{"RienATrouver", Aucune(), kReecriture, kReformulation, kReformulation, {}},
        // Words the user wrote himself in the source do not count against the rephrasing.
        CasCorrection{"MotInconnuNouveau", Sur(u"voisine", GenreRegle::MotInconnu), kReecriture, kReformulation,
                      kReformulation, {.inconnus = 1}},
        CasCorrection{"MotInconnuDeLaSource", Sur(u"tapis", GenreRegle::MotInconnu), kReecriture, kReformulation,
                      kReformulation, {}},
        CasCorrection{"RegionalismeNouveau", Sur(u"voisine", GenreRegle::Regionalisme), kReecriture, kReformulation,
                      kReformulation, {.regionalismes = 1}},
        CasCorrection{"RegionalismeDeLaSource", Sur(u"tapis", GenreRegle::Regionalisme), kReecriture,
                      kReformulation, kReformulation, {}},
        CasCorrection{"OffensantNouveau", Sur(u"voisine", GenreRegle::MotOffensant), kReecriture, kReformulation,
                      kReformulation, {.offensants = 1}},
        CasCorrection{"OffensantDeLaSource", Sur(u"tapis", GenreRegle::MotOffensant), kReecriture, kReformulation,
                      kReformulation, {}},
        // Errors the engine cannot correct count wherever the word comes from.
        CasCorrection{"ErreurMajeure", Sur(u"tapis", GenreRegle::ErreurMajeure), kReecriture, kReformulation,
                      kReformulation, {.majeures = 1}},
        CasCorrection{"ErreurMineure", Sur(u"voisine", GenreRegle::ErreurMineure), kReecriture, kReformulation,
                      kReformulation, {.mineures = 1}},
        CasCorrection{"Rupture", Sur(u"dit", GenreRegle::Rupture), kReecriture, kReformulation, kReformulation,
                      {.ruptures = 1}},
        // The engine's own correction is kept and counts nothing.
        CasCorrection{"CorrectionAutomatique", Sur(u"voisine", GenreRegle::Correction, u"voisin"), kReecriture,
                      kReformulation, u"Il dit oui sur le tapis de sa voisin.", {}},
        // A replacement proposal is applied in its place.
        CasCorrection{"Proposition", Sur(u"voisine", GenreRegle::PropositionRemplacement, u"cousine"), kReecriture,
                      kReformulation, u"Il dit oui sur le tapis de sa cousine.", {}},
        // The prisms of the kind of rephrasing: impersonal turns count their own.
        CasCorrection{"DetectionImpersonnelle", Sur(u"dit", GenreRegle::DetectionPrisme, u"", ePrismeImpersonnelles),
                      eTypeReformulationTournuresImpersonnelles, kReformulation, kReformulation, {.prisme = 1}},
        CasCorrection{"DetectionHorsDuType", Sur(u"dit", GenreRegle::DetectionPrisme, u"", ePrismeImpersonnelles),
                      eTypeReformulationTournuresPassives, kReformulation, kReformulation, {}},
        // A prism detection with a proposal is mended rather than counted.
        CasCorrection{"DetectionAvecProposition",
                      Sur(u"dit", GenreRegle::DetectionPrisme, u"répond", ePrismeImpersonnelles),
                      eTypeReformulationTournuresImpersonnelles, kReformulation,
                      u"Il répond oui sur le tapis de sa voisine.", {}},
        // Tone moderation: the hidden vexing sub-prism weighs as a major error.
        CasCorrection{"TonVexantCache", Sur(u"dit", GenreRegle::DetectionPrisme, u"", 39),
                      eTypeReformulationModerationTon, kReformulation, kReformulation, {.majeures = 1}},
        CasCorrection{"TonVexant", Sur(u"dit", GenreRegle::DetectionPrisme, u"", ePrismeTonVexant),
                      eTypeReformulationModerationTon, kReformulation, kReformulation, {.prisme = 1}},
        // Doublets, outside gender-neutral writing.
        CasCorrection{"Doublet", Sur(u"dit", GenreRegle::DetectionPrisme, u"", ePrismeDoublets), kReecriture,
                      kReformulation, kReformulation, {.doublets = 1}},
        // Gender-neutral writing: each "personne" beyond the source's costs a doublet,
        // and doublet detections are not counted.
        CasCorrection{"Personnes", Sur(u"dit", GenreRegle::DetectionPrisme, u"", ePrismeDoublets),
                      eTypeReformulationEcritureInclusive, u"Une personne dit oui aux personnes.",
                      u"Une personne dit oui aux personnes.", {.doublets = 2}}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(Reformulation, DeuxPropositionsQuiSeChevauchent)
{
    // Two proposals on one word: the first is applied, the second counted.
    Regles({RegleScriptee{u"voisine", GenreRegle::PropositionRemplacement, u"cousine"},
            RegleScriptee{u"voisine", GenreRegle::PropositionRemplacement, u"amie"}});
    Candidat const c = Corrige(kReformulation, kSource);
    // "cousine" wins because its rule comes first in the list; "amie" leaves no trace in the text.
    EXPECT_EQ(std::u16string(c.texteCorrige.Prete()), u"Il dit oui sur le tapis de sa cousine.");
    // The proposal left over is recorded as a minor error, which is how a change that could not be
    // made still weighs against the rephrasing.
    EXPECT_EQ(c.nbErreursMineures, 1);
}

TEST_F(Reformulation, DeuxPhrasesEtLeTexteEntreElles)
{
    Regles({RegleScriptee{u"voisine", GenreRegle::Correction, u"voisin"}});
    // The three spaces are there on purpose: the text between two sentences must come back
    // unchanged. The correction falls in the second sentence, so it also shows that the first one
    // does not shift its place.
    Candidat const c = Corrige(u"Il dit oui.   Sa voisine dort.", kSource);
    EXPECT_EQ(c.nbPhrases, 2);
    EXPECT_EQ(std::u16string(c.texteCorrige.Prete()), u"Il dit oui.   Sa voisin dort.");
}

TEST_F(Reformulation, UneReformulationVide)
{
    Candidat const c = Corrige(u"", kSource);
    // The flag says that the correction has been run, not that the text was changed: it is set
    // even with no sentence to analyse.
    EXPECT_TRUE(c.estCorrige);
    EXPECT_EQ(c.nbPhrases, 0);
    EXPECT_TRUE(c.texteCorrige.EstVide());
    EXPECT_EQ(CompteursDe(c), Compteurs{});
}

TEST_F(Reformulation, SansSourceToutEstCorrigeEtToutCompte)
{
    Regles({RegleScriptee{u"voisine", GenreRegle::Correction, u"voisin"},
            RegleScriptee{u"tapis", GenreRegle::MotInconnu, u""}});
    // This overload takes no source and returns the corrected text directly, without a candidate
    // to read counters from.
    EXPECT_EQ(std::u16string(reformulateur.CorrigeReformulation(N(kReformulation)).Prete()),
              u"Il dit oui sur le tapis de sa voisin.");
    // With an empty source no word can be excused. The unknown "tapis", which counts 0 against
    // kSource in the table above, counts 1 here.
    Candidat const c = Corrige(kReformulation, u"");
    EXPECT_EQ(c.nbMotsInconnus, 1);
}

TEST_F(Reformulation, LaCorrectionDUneGraphieDeLaSourceEstRefusee)
{
    // PermetCorrectionPourReformulation receives no source as an argument, so it has to be placed
    // in the controller before the sentence is analysed and the question asked.
    reformulateur.source = Candidat(kReecriture, N(kSource));
    reformulation::TexteAnalyse texte(contexte(), &reformulateur, N(kReformulation), true);
    texte.Analyse();
    // An assertion rather than an expectation, because the next line takes the front of the list,
    // which is undefined when the list is empty.
    ASSERT_EQ(texte.Phrases().size(), 1u);
    Phrase &phrase = *texte.Phrases().front();
    // Finds a word's token by comparing original spellings, and gives -1 when no token matches.
    // Both bounds of DonneGraphieOrigDeA are inclusive here, so (j, j) reads a single token.
    auto const jeton = [&](std::u16string const &mot) {
        for (int32_t j = 0; j < phrase.NbJetons(); ++j)
            if (std::u16string(phrase.DonneGraphieOrigDeA(j, j, false, false).Prete()) == mot)
                return j;
        return -1;
    };
    // Stops the test if the word was not found, as the range below would then run from -1 to 0 and
    // mean nothing.
    ASSERT_GE(jeton(u"tapis"), 0);
    // The end of the range is one past the last token, hence the + 1. "tapis" stands in the
    // source, so the engine may not correct it, whereas "voisine" does not and may be corrected.
    // The last range, "tapis de sa voisine", is allowed although it starts with a source word,
    // because the source does not contain it as a whole.
    EXPECT_FALSE(reformulateur.PermetCorrectionPourReformulation(&phrase, jeton(u"tapis"), jeton(u"tapis") + 1));
    EXPECT_TRUE(reformulateur.PermetCorrectionPourReformulation(&phrase, jeton(u"voisine"), jeton(u"voisine") + 1));
    // Two words together are looked for together.
    EXPECT_TRUE(reformulateur.PermetCorrectionPourReformulation(&phrase, jeton(u"tapis"), jeton(u"voisine") + 1));
}

TEST_F(Reformulation, UnModuleQuiLanceUnEntierDonneUneErreurTypee)
{
    Regles({RegleScriptee{u"voisine", GenreRegle::ExceptionModule, u""}});
    // Built outside the macro so that the exception can come from the correction alone. The caller
    // has to see the typed error, not the int thrown by the module.
    Candidat c(kReecriture, N(kReformulation));
    EXPECT_THROW(reformulateur.CorrigeReformulation(c, N(kSource)), EchecCorrectionReformulation);
}

// ---- The choice ----

std::vector<std::u16string> Textes(std::vector<nbk::ChaineN> const &chaines)
{
    // Plain strings let the expected choice be written as literals and compared in order, since
    // the order is part of the result.
    std::vector<std::u16string> textes;
    for (nbk::ChaineN const &c : chaines)
        textes.emplace_back(c.Prete());
    return textes;
}

TEST_F(Reformulation, LesMeilleuresCorrigeesEtOrdonnees)
{
    // Each rule acts on one candidate: "voisine" is in the first, "ici" in the second, and the
    // third matches neither.
    Regles({RegleScriptee{u"voisine", GenreRegle::MotInconnu, u""}, RegleScriptee{u"ici", GenreRegle::Correction, u"là"}});
    std::vector<Candidat> candidats{Candidat(kReecriture, N(kReformulation)),
                                    Candidat(kReecriture, N(u"Le chat dort ici sur le tapis.")),
                                    Candidat(kReecriture, N(u"Le chat dort sur le tapis de sa cuisine."))};
    // The candidates are also an output: the call writes its verdicts into the vector, which the
    // checks below read. The returned list holds corrected texts, best first, so here it gives the
    // third candidate and then the second.
    std::vector<nbk::ChaineN> const meilleurs = reformulateur.DonneMeilleursCandidats(N(kSource), candidats, {});
    // The unknown word leaves the first out; the corrected text is offered, the
    // closest to the source first.
    EXPECT_EQ(Textes(meilleurs),
              (std::vector<std::u16string>{u"Le chat dort sur le tapis de sa cuisine.", u"Le chat dort là sur le tapis."}));
    EXPECT_TRUE(candidats[0].estExclu);
    EXPECT_EQ(candidats[0].nbMotsInconnus, 1);
    for (std::size_t i = 0; i < candidats.size(); ++i) {
        // The index is the candidate's place in the caller's vector. It does not follow the
        // ranking, and the excluded candidate has one too.
        EXPECT_EQ(candidats[i].index, i);
        EXPECT_TRUE(candidats[i].estCorrige);
    }
    EXPECT_TRUE(candidats[1].estChoisi);
    EXPECT_TRUE(candidats[2].estChoisi);
    // The choice also analyses the source and leaves it in the controller, where its language can
    // be read afterwards.
    EXPECT_EQ(reformulateur.DonneSource().langues, kFrancais);
}

TEST_F(Reformulation, UneSourceVideNeDonneAucunChoix)
{
    std::vector<Candidat> candidats{Candidat(kReecriture, N(u"Le chat dort."))};
    EXPECT_TRUE(reformulateur.DonneMeilleursCandidats(N(u""), candidats, {}).empty());
    // An empty source prevents the choice but not the correction, which is still carried out on
    // the candidate.
    EXPECT_TRUE(candidats[0].estCorrige);
}

TEST_F(Reformulation, UnCandidatQuiEchoueEstSeulExclu)
{
    // The module throws an int while the first candidate is counted, on a queue
    // worker: the process carries on without that candidate.
    Regles({RegleScriptee{u"voisine", GenreRegle::ExceptionModule, u""}});
    std::vector<Candidat> candidats{Candidat(kReecriture, N(kReformulation)),
                                    Candidat(kReecriture, N(u"Le chat dort sur le tapis de sa cuisine."))};
    // Receives positions in candidats, not texts, from best to worst.
    std::vector<uint64_t> ordre;
    reformulateur.DonneCandidatsEtOrdre(N(kSource), candidats, ordre);
    // Position 1, the second candidate: the failed one is missing from the order instead of being
    // ranked last.
    EXPECT_EQ(ordre, (std::vector<uint64_t>{1}));
    EXPECT_TRUE(candidats[0].estExclu);
    // A candidate that failed keeps no half-corrected text, so nothing from it could be offered by
    // mistake.
    EXPECT_TRUE(candidats[0].texteCorrige.EstVide());
    EXPECT_FALSE(candidats[1].estExclu);
}

TEST_F(Reformulation, UneReformulationDansUneAutreLangueEstExclue)
{
    // The English module analyses the first candidate, so its rules are emptied here; Regles would
    // touch the French module alone.
    fixture::ModuleFixtureEN().reglesAnalyse.clear();
    std::vector<Candidat> candidats{Candidat(kReecriture, N(u"The cat is sleeping on the kitchen mat.")),
                                    Candidat(kReecriture, N(u"Le chat dort sur le tapis de sa cuisine."))};
    std::vector<uint64_t> ordre;
    reformulateur.DonneCandidatsEtOrdre(N(kSource), candidats, ordre);
    // The language is recorded even on a candidate that is then excluded for it: the source is
    // French and this one is English.
    EXPECT_EQ(candidats[0].langues, kAnglais);
    EXPECT_TRUE(candidats[0].estExclu);
    EXPECT_EQ(ordre, (std::vector<uint64_t>{1}));
}

} // namespace

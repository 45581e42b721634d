/*
 * Exercises what a segment's analysis result says about its words: finding tokens by identity,
 * walking word records, repetition triggers, incoherences, the rank of the initial analysis, text
 * statistics and prism detections. A test builds a sentence, wraps one of its segments in a
 * result, lays out trees as strings of one letter a token (equal neighbours share a unit, a dot is
 * a token without one), and then writes the fields of word records before asking the result. The
 * sentence must exist before the result, and Arbres runs before Mot is used. Where settings
 * matter, a ContexteReglable comes first, since the sentence takes its controller. The later prism
 * tests hold ComptePrismes, which only counts, to the answers of DetectionsPrisme, which gives the
 * detections themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/personal/MotIgnore.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "libparlance/text/UnitesASCII.h"
#include "libparlance/types/StatistiquesTexte.h"

namespace {

using correcteur::incremental::ElementDeclencheurLocal;
using essai::PhraseEssai;
using essai::ResultatEssai;

// A text holding the sentences the tests register, for the controller of
// their sentences.
class TexteEssai : public correcteur::incremental::ConteneurTexte {
public:
    // Hands out the public map below by reference, so a sentence that a test registers after
    // construction is seen by the next lookup.
    correcteur::incremental::TablePhrases const &DonneTablePhrases() const override { return phrases; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }
    correcteur::incremental::TablePhrases phrases;
};

// Gives the result a text to place its sentence in. The incoherence test registers its sentence in
// texte.phrases, and the positions it expects are built from the sentence iterator that this same
// texte returns. The inherited constructors let ContexteReglable build the controller straight
// from its context.
class ControleurAvecTexte : public fixture::ControleurPhraseFactice {
public:
    using ControleurPhraseFactice::ControleurPhraseFactice;
    correcteur::incremental::ConteneurTexte const *DonneConteneurTexte() const override { return &texte; }
    TexteEssai texte;
};

// A context whose linguistic settings the test sets.
struct ContexteReglable {
    // The defaults are set in the constructor's body, so after contexte, reglages and controleur
    // are built: a setting the controller read while being built would not come through them.
    // ReturnRef hands out reglages itself, so a value set later by Repetitions or DialoguesStyle
    // is seen without stubbing again.
    ContexteReglable()
    {
        // The getter has a const and a non-const overload, and gmock stubs them apart; Const picks
        // the first one. With only one of them stubbed, code reaching the settings through the
        // other would not see what the test sets.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
    }
    // Takes the option by its number and casts it, without a check, to the settings' own type, so
    // the index must be one the settings know. The trigger test uses 6, 7 and 10 for its columns
    // filtreIntelligent, memeFamille and inclNoms.
    void Repetitions(unsigned index, bool valeur)
    {
        reglages.OptionsModeStyleRepetitions(ReglagesLing::typOptionsModeStyleRepetitions(index))->MetsValeur(valeur);
    }
    // Moves two general settings together, so a test using this shows the effect of the pair and
    // not which of the two decides. The 10 here numbers a general setting and has nothing to do
    // with option 10 of Repetitions.
    void DialoguesStyle(bool valeur)
    {
        reglages.ReglageCorrGeneral(ReglagesLing::typReglageCorrGeneral(6))->MetsValeur(valeur);
        reglages.ReglageCorrGeneral(ReglagesLing::typReglageCorrGeneral(10))->MetsValeur(valeur);
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ReglagesLingTest reglages;
    // Declared after contexte because it is built from it: members are built in the order of
    // declaration and destroyed in reverse, so the controller goes before the context it was
    // given.
    ControleurAvecTexte controleur{contexte};
};

// ---- Tokens of given words ----

// "chat chats dort ." where "chats" stands for "chat" and the full stop has no
// dictionary identity.
struct TroisMots : ::testing::Test {
    // The order of the members matters more than that of this list: the sentence is declared
    // before the result, which takes its root segment, and the three identities come before both,
    // so they can be used in the body.
    TroisMots() : p(u"chat chats dort ."), r(p.racine.get())
    {
        // Both trees have one unit a token. The flags make the first valid and the second not, so
        // the second has a say only once kReglRapideAmbig is set.
        r.Arbres({"ABCD", "ABCD"}, {true, false});
        // Tokens 0 and 1 differ in identity but share the representative chat, which is what tells
        // the two kinds of lookup apart. Token 3 is left as the fixture makes it. In the second
        // tree, token 2 changes identity after the loop but keeps dort as its representative.
        for (int arbre : {0, 1}) {
            r.Mot(arbre, 0).identite = r.Mot(arbre, 0).identiteRepresentant = chat;
            r.Mot(arbre, 1).identite = chats;
            r.Mot(arbre, 1).identiteRepresentant = chat;
            r.Mot(arbre, 2).identite = r.Mot(arbre, 2).identiteRepresentant = dort;
        }
        // Only the invalid tree analyses "dort" as "chat".
        r.Mot(1, 2).identite = chat;
    }
    IdMot const chat{nbk::ChaineN(u"fr"), 1};
    IdMot const chats{nbk::ChaineN(u"fr"), 2};
    IdMot const dort{nbk::ChaineN(u"fr"), 3};
    PhraseEssai p;
    ResultatEssai r;
};

TEST_F(TroisMots, TokensOfAnalysedWordsBySelfIdentity)
{
    // The lookup compares the identity of the word itself. Token 1 also has chat as its
    // representative, so a lookup by representative would give 0 and 1 here.
    EXPECT_EQ(r.DonneJetonsAvecMots({&r.Mot(0, 0)}), (std::vector<int>{0})) << "not the words it stands for";
    EXPECT_EQ(r.DonneJetonsAvecMots({&r.Mot(0, 1), &r.Mot(0, 2)}), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.DonneJetonsAvecMots({}), (std::vector<int>{}));

    // With the flag the second tree is offered too. There token 2 bears the identity chat, so the
    // same question now gives 0 and 2, each token listed once although token 0 matches in both
    // trees.
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    EXPECT_EQ(r.DonneJetonsAvecMots({&r.Mot(0, 0)}), (std::vector<int>{0, 2})) << "every offered tree counts";
}

TEST_F(TroisMots, TokensOfSilencedWordsByRepresentative)
{
    // Silencing works on the representative: the silenced word is chat, and tokens 0 and 1 both
    // stand for it, so "chats" is found although its own identity differs.
    MotIgnoreImpl const tu(chat);
    EXPECT_EQ(r.DonneJetonsAvecMotsTus({&tu}), (std::vector<int>{0, 1}));
}

TEST_F(TroisMots, TokensOfDictionaryResultsWithEitherIdentity)
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> resultats;
    resultats.push_back(std::make_unique<fixture::MotResultatImplNeutre>(1, 1, UniChaine(u"chat"), 0, UniChaine(), UniChaine(),
                                                          typeMotRes{}, nbk::ChaineN(u"fr"), nullptr));
    // The first flag asks for a match on the representative, the second for a match on the word's
    // own identity. With the second alone only token 0 answers; with the first, tokens 0 and 1;
    // with both, the two sets are merged without repeating token 0; with neither, nothing can
    // match.
    EXPECT_EQ(r.DonneJetonsCorrespondants(resultats, false, true), (std::vector<int>{0}));
    EXPECT_EQ(r.DonneJetonsCorrespondants(resultats, true, false), (std::vector<int>{0, 1}));
    EXPECT_EQ(r.DonneJetonsCorrespondants(resultats, true, true), (std::vector<int>{0, 1}));
    EXPECT_EQ(r.DonneJetonsCorrespondants(resultats, false, false), (std::vector<int>{}));

    PhraseEssai autre(u"chat");
    // A result without a tree has no word records to compare, so the answer is empty even though
    // the sentence is the very word looked for.
    ResAnalyseImpl sansArbre(autre.racine.get(), nullptr);
    EXPECT_EQ(sansArbre.DonneJetonsCorrespondants(resultats, true, true), (std::vector<int>{}));
}

// ---- The walk of the words ----

TEST(ResAnalyseMotsParcours, EachWordOfEachListedTokenWithTheSpellingChosen)
{
    PhraseEssai p(u"a b c d");
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABBC", "ABBC"});
    // Splits the unit over tokens 1 and 2 of the first tree into two word records, one a token.
    // The pairs are a start and an end that is not included.
    r.Mots(0, 1, {{1, 2}, {2, 3}});
    // Token 3 gets two spellings, the first from tree 0 and the second from tree 1. Choosing
    // number 1 on the next line therefore sends the walk to tree 1 for this token alone, while the
    // rest stays on the current tree.
    r.Ambig(3, {{0}, {1}}, {{0}, {1}});
    r.ChangeChoixGraphie(3, 1);

    using Appel = std::tuple<std::size_t, bool, int, int, int, InfoMot *>;
    std::vector<Appel> appels;
    // The first argument is the place in the list given, not the token: token 3 arrives with 2.
    // Then come whether a spelling is chosen, the first and last tokens of the word (the last one
    // included), the word's index in its unit and its record. The lambda's p hides the sentence of
    // the same name.
    r.PourChaqueInfoMotArbreCourant({0, 1, 3, 9}, [&](std::size_t p, bool g, int debut, int fin, int i, InfoMot *m) {
        appels.emplace_back(p, g, debut, fin, i, m);
    });
    std::vector<Appel> const attendus = {
        {0, false, 0, 0, 0, &r.Mot(0, 0)},
        {1, false, 1, 1, 0, &r.Mot(0, 1, 0)},
        {1, false, 2, 2, 1, &r.Mot(0, 1, 1)},
        {2, true, 3, 3, 0, &r.Mot(1, 3)},
    };
    EXPECT_EQ(appels, attendus) << "token 9 lies outside the segment";
}

// ---- Repetition triggers ----

TEST(ResAnalyseMotsDeclencheurs, TheSettingsDecideWhichWordsTrigger)
{
    CleRepetition const k1(nbk::ChaineN(u"chat"), 1, nbk::ChaineN(), 0);
    CleRepetition const k2(nbk::ChaineN(u"chien"), 2, nbk::ChaineN(), 0);
    CleRepetition const k3(nbk::ChaineN(u"dort"), 3, nbk::ChaineN(), 0);
    // Built without a word or number, so it is not a valid key: token 5 bears it and is a
    // candidate, yet it appears in none of the expected lists.
    CleRepetition const invalide;
    std::set<CleRepetition> const famille = {k1, k2};

    struct Cas {
        char const *nom;
        bool filtreIntelligent;
        bool memeFamille;
        bool inclNoms;
        bool dialogues;
        std::vector<int> debuts;
    };
    // With the settings off, tokens 0, 2 and 4 trigger: 1 has class 2, 3 is a candidate for
    // families only and 5 has no valid key. Including nouns brings 1 back, the smart filter drops
    // 2, which it marks, and the dialogue settings drop 4. Under family repetitions the ordinary
    // candidates no longer count and 3 alone is left.
    Cas const cas[] = {
        {"settings off: nouns left out", false, false, false, false, {0, 2, 4}},
        {"nouns included", false, false, true, false, {0, 1, 2, 4}},
        {"the smart filter leaves its words out", true, false, false, false, {0, 4}},
        {"words in dialogues left out", false, false, false, true, {0, 2}},
        {"family repetitions ask the family candidates", false, true, false, false, {3}},
    };
    for (Cas const &c : cas) {
        // Built anew for each case, so no setting carries over from the line before.
        ContexteReglable ctx;
        ctx.Repetitions(6, c.filtreIntelligent);
        ctx.Repetitions(7, c.memeFamille);
        ctx.Repetitions(10, c.inclNoms);
        ctx.DialoguesStyle(c.dialogues);
        PhraseEssai p(u"a b c d e f", {}, &ctx.controleur);
        ResultatEssai r(p.racine.get());
        r.Arbres({"ABCDEF"});
        auto mot = [&r](int jeton) -> essai::MotEssai & { return r.Mot(0, jeton); };
        for (int j : {0, 1, 2, 4, 5})
            mot(j).candidatRepetition = true;
        // The record keeps a pointer to the key, so the keys are declared outside the loop and
        // outlive each result.
        mot(0).cle = &k1;
        // Token 0 gets the mark, the indicator and both limits, so that the first trigger shows
        // which of them are passed on under which settings.
        mot(0).marqueRepetition = mot(0).indicateurRepetition = true;
        mot(0).limiteePhraseIntelligent = mot(0).limiteeParagraphe = true;
        mot(1).cle = &k2;
        mot(1).classe = 2;
        mot(2).cle = &k3;
        mot(2).filtreIntelligent = true;
        mot(3).candidatRepetitionFamille = true;
        mot(3).cles = &famille;
        mot(4).cle = &k1;
        mot(4).enDialogue = true;
        mot(5).cle = &invalide;

        std::vector<ElementDeclencheurLocal> const d = r.DonneDeclencheursArbreCourant(r.DonneAffichesArbreCourant());
        std::vector<int> debuts;
        for (ElementDeclencheurLocal const &e : d)
            debuts.push_back(e.debut);
        EXPECT_EQ(debuts, c.debuts) << c.nom;
        // Token 0 comes first in four of the five cases; the family case starts at token 3 and is
        // checked below. The mark and the two limits are passed on only with the smart filter,
        // whereas the indicator is passed on without it too.
        if (!d.empty() && d.front().debut == 0) {
            ElementDeclencheurLocal const &e = d.front();
            EXPECT_EQ(e.cles, std::set<CleRepetition>{k1}) << c.nom;
            EXPECT_EQ(e.marque, c.filtreIntelligent) << c.nom;
            EXPECT_TRUE(e.indicateur) << c.nom;
            EXPECT_EQ(e.limiteePhrase, c.filtreIntelligent) << c.nom;
            EXPECT_EQ(e.limiteeParagraphe, c.filtreIntelligent) << c.nom;
        }
        if (c.memeFamille) {
            // A family trigger carries the whole set of keys of its word, here both k1 and k2,
            // where an ordinary one carries a single key.
            EXPECT_EQ(d.at(0).cles, famille);
        }
    }
}

// ---- Incoherences ----

class VarianteEssai : public correcteur::incremental::VarianteIncoherence {
public:
    explicit VarianteEssai(int rang) : rang(rang) {}
    correcteur::incremental::CleIncoherence const *DonneCle() const override { return nullptr; }
    // Orders variants by rank alone. The cast is unchecked, so a variant may be compared only with
    // another VarianteEssai, which holds here because the test puts no other kind in the records.
    bool Precede(VarianteIncoherence const &autre) const override
    {
        return rang < static_cast<VarianteEssai const &>(autre).rang;
    }
    int rang;
};

TEST(ResAnalyseMotsIncoherences, OnePositionPerUnitKindsInTheirOrderAndACache)
{
    ContexteReglable ctx;
    PhraseEssai p(u"a b c d", {}, &ctx.controleur);
    // The sentence has to be in the text's table before the incoherences are asked, since an
    // occurrence is placed by an iterator on the sentence in its text.
    ctx.controleur.texte.phrases[p.phrase.get()] = {std::make_shared<fixture::AnalyseNeutre>(), 0};
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABBC"});
    r.Mots(0, 1, {{1, 2}, {2, 3}});
    VarianteEssai const v1(1);
    VarianteEssai const v2(2);
    // Given with the higher rank first on purpose: the result must come out as v1 then v2, so the
    // order is that of Precede and not that of the word.
    r.Mot(0, 0).typesIncoherence = {&v2, &v1};
    r.Mot(0, 1, 0).typesIncoherence = {&v1};
    r.Mot(0, 1, 1).typesIncoherence = {&v1};

    // Token 0 bears both variants, and the two words of the unit at token 1 both bear v1. That
    // gives v1 two occurrences, not three, and v2 one; token 3 bears none. The answer is kept by
    // reference because its address is compared further down.
    auto const &types = r.DonneIncoherencesArbreCourant({0, 1, 3});
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].variante, &v1);
    EXPECT_EQ(types[1].variante, &v2);
    ASSERT_EQ(types[0].occurrences.size(), 2u) << "the second word of a unit adds no position";
    auto const phrase = ctx.controleur.texte.DonneIterateurPhrases(p.phrase.get());
    EXPECT_EQ(types[0].occurrences[0].position, correcteur::incremental::IterateurAffichesTexte(phrase, 0));
    EXPECT_EQ(types[0].occurrences[1].position, correcteur::incremental::IterateurAffichesTexte(phrase, 1));
    EXPECT_EQ(types[0].occurrences[1].donnees, 0u) << "the first word's number";
    EXPECT_TRUE(r.Mot(0, 0).selonTexteDemande) << "no spelling chosen: the word as written";

    // Token 3 has no incoherence, so an answer worked out afresh would be empty. The same address
    // and size show that the tokens are not looked at once the cache is full: a caller must empty
    // it to ask about others.
    auto const &encore = r.DonneIncoherencesArbreCourant({3});
    EXPECT_EQ(&encore, &types);
    EXPECT_EQ(encore.size(), 2u) << "served from the cache whatever the tokens";
    // The words above were read in tree 0, so this sets the tree that is already current. Even so
    // the cache is emptied, and the references taken before are not read after this point.
    r.ChangeNoArbreCourant(0);
    EXPECT_FALSE(r.CacheIncoherencesPlein());
}

// ---- Numbering of the analyses ----

TEST(ResAnalyseMotsStats, RankOfTheInitialAnalysisAmongTheOfferedOnes)
{
    // The expected pair is the rank of the initial analysis, from zero, and the number of analyses
    // offered.
    struct Cas {
        uint32_t indicateurs;
        int initial;
        correcteur::analyse::StatsAnalyse attendu;
    };
    // Trees 1 and 3 are the valid ones. Initial 3 is the second of the two, hence rank 1 of 2.
    // Initial 2 is not offered and falls back to rank 0, so rank 0 alone does not prove that the
    // initial analysis is offered. With the flag all four trees are offered and initial 2 has rank
    // 2 of 4.
    Cas const cas[] = {
        {0, 3, {1, 2}},
        {0, 2, {0, 2}},
        {ResAnalyseImpl::kReglRapideAmbig, 2, {2, 4}},
    };
    for (Cas const &c : cas) {
        PhraseEssai p(u"a b");
        ResultatEssai r(p.racine.get());
        r.Arbres({"AB", "AB", "AB", "AB"}, {false, true, false, true});
        r.Indicateurs(c.indicateurs);
        r.Initial(c.initial);
        EXPECT_EQ(r.DonneStatsAnalyses(), c.attendu) << "initial " << c.initial;
    }
    PhraseEssai p(u"a b");
    // With no tree there is nothing to count, and the rank and the number are both 0.
    ResAnalyseImpl sansArbre(p.racine.get(), nullptr);
    EXPECT_EQ(sansArbre.DonneStatsAnalyses(), (correcteur::analyse::StatsAnalyse{0, 0}));
}

// ---- Text statistics ----

TEST(ResAnalyseMotsStatistiques, WordsAndLettersOfTheCurrentTreeByLanguage)
{
    ContexteReglable ctx;
    PhraseEssai p(u"la pomme de terre cuit .", {}, &ctx.controleur);
    // The zone and the language are set on the sentence and its segment, not on the result; the
    // counts by zone and by language below depend on them.
    p.phrase->MetsIndexZone(4);
    p.racine->MetsLangue(eLangue::Francais, true);
    ResultatEssai r(p.racine.get());
    // The three B tokens make "pomme de terre" one unit. Marked to count as one word, it gives 3
    // words with "la" and "cuit"; the full stop, of class 6, adds none.
    r.Arbres({"ABBBCD"});
    r.Mot(0, 1).compteCommeUnMot = true;
    r.Mot(0, 5).classeAffichage = 6;

    StatistiquesTexte stats;
    r.IncrementeStatistiquesTexte(stats, true);
    EXPECT_EQ(stats.nbMots, 3u) << "a compound counts as one word, the full stop not at all";
    EXPECT_EQ(stats.nbMotsFR, 3u);
    // Letters are counted through the whole compound, although it is one word: 2 + 5 + 2 + 5 + 4
    // for la, pomme, de, terre and cuit.
    EXPECT_EQ(stats.nbAlphanumeriquesFR, 18u);
    EXPECT_EQ(stats.Zone(4).nbMots, 3u);
    EXPECT_EQ(r.DonneStatsNbMots(), 3);

    // Taking "cuit" out of the count leaves "la" and the compound. A fresh StatistiquesTexte is
    // used because the method adds to what it is given; with false as second argument no zone is
    // filled.
    r.Mot(0, 4).horsCompte = true;
    StatistiquesTexte sansZone;
    r.IncrementeStatistiquesTexte(sansZone, false);
    EXPECT_EQ(sansZone.nbMots, 2u);
    EXPECT_TRUE(sansZone.parZone.empty());
    EXPECT_EQ(r.DonneStatsNbMots(), 2) << "the words alone, counted as the statistics count them";

    // Without a tree no compound is known, so "pomme de terre" counts as three words and the total
    // is 5 instead of 3. The marks set on the records of the other result play no part, and the
    // letters still add up to 18.
    ResAnalyseImpl sansArbre(p.racine.get(), nullptr);
    StatistiquesTexte brut;
    sansArbre.IncrementeStatistiquesTexte(brut, false);
    EXPECT_EQ(brut.nbAlphanumeriquesFR, 18u);
    EXPECT_EQ(brut.nbMotsFR, 5u) << "the whole text of the segment's intervals, word by word";
    EXPECT_EQ(sansArbre.DonneStatsNbMots(), 5);
}

// A word's words are read eight units at a time where the sentence lends its
// text: every count must be the one read unit by unit, for words of ASCII
// letters only (up to eight units and past), words with other units among
// their first eight, words too near the text's end to read eight units, and
// in a daughter segment (the segments' words adding up to the sentence's).
TEST(ResAnalyseMotsStatistiques, WordsReadEightUnitsAtATimeCountAsUnitByUnit)
{
    struct Cas {
        char const *nom;
        std::u16string_view texte;
        std::vector<std::pair<int, int>> filles;
        int mots;
    };
    // In "hello world" the last word starts at unit 6 of 11, so eight units cannot be read from
    // there. The line with an apostrophe gives 8 words for 6 pieces parted by spaces, so words are
    // not simply what lies between spaces. In the last line the daughter takes "two three", which
    // leaves 3 words to the root and 2 to the daughter.
    std::vector<Cas> const cas{
        {"plain words, the last one near the end", u"hello world", {}, 2},
        {"eight letters, nine letters", u"abcdefgh abcdefghi z", {}, 3},
        {"one letter, capitals", u"a I OK Zz x", {}, 5},
        {"an apostrophe, digits, a hyphen", u"don't it's a1b2 3d a-b x", {}, 8},
        {"letters beyond ASCII", u"caf\u00e9 na\u00efve \u03a9mega x", {}, 4},
        {"a word of more than eight units", u"abcdefghijklmnop qrstuvwxyzabcdefg x", {}, 3},
        {"stray marks", u"ab, cd; ef ( gh ) x", {}, 5},
        {"a daughter", u"one two three four five", {{1, 3}}, 5},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ContexteReglable ctx;
        PhraseEssai p(c.texte, c.filles, &ctx.controleur);
        std::vector<Segment *> segments{p.racine.get()};
        for (std::size_t f = 0; f < c.filles.size(); ++f)
            segments.push_back(p.Fille(f));
        int total = 0;
        for (Segment *segment : segments) {
            ResultatEssai r(segment);
            // One unit a token: letters A, B, ... in turn.
            std::string arbre;
            // The letters restart at each segment's first token and wrap after Z. Neighbouring
            // tokens still get different letters, so no two of them merge into a unit.
            for (int t = segment->JetonDebut(); t < segment->JetonFin(); ++t)
                arbre.push_back(static_cast<char>('A' + (t - segment->JetonDebut()) % 26));
            r.Arbres({arbre});
            // Asks for the same word count in three ways, so one run of it can be set against
            // another. The count by prisms is put back to 0 first, because ComptePrismes adds to
            // the number it is handed.
            auto const compte = [&r](int &statsMots, int &parPrismes, uint32_t &statistiques) {
                statsMots = r.DonneStatsNbMots();
                std::vector<DetectPrisme *> comptees;
                parPrismes = 0;
                r.ComptePrismes(comptees, IdPrisme(), [](IdPrisme) {}, &parPrismes);
                StatistiquesTexte stats;
                r.IncrementeStatistiquesTexte(stats, false);
                statistiques = stats.nbMots;
            };
            int statsHuit = 0;
            int prismesHuit = 0;
            uint32_t statistiquesHuit = 0;
            compte(statsHuit, prismesHuit, statistiquesHuit);
            int statsUn = 0;
            int prismesUn = 0;
            uint32_t statistiquesUn = 0;
            {
                // The slow reading lasts as long as this object, so the inner block confines it to
                // the second run. The next segment is again read eight units at a time.
                unites_ascii::UnParUnSurCeFil unParUn;
                compte(statsUn, prismesUn, statistiquesUn);
            }
            EXPECT_EQ(statsHuit, statsUn) << "DonneStatsNbMots, " << segment->JetonDebut();
            EXPECT_EQ(prismesHuit, prismesUn) << "ComptePrismes, " << segment->JetonDebut();
            EXPECT_EQ(statistiquesHuit, statistiquesUn) << "the statistics, " << segment->JetonDebut();
            EXPECT_EQ(prismesHuit, statsHuit);
            // Agreement between the two readings would not show a fault they share; the sum over
            // the root and its daughters is therefore checked against the hand-counted number of
            // words.
            total += statsHuit;
        }
        EXPECT_EQ(total, c.mots);
    }
}

// ---- Prism detections ----

TEST(ResAnalyseMotsPrismes, StoredDetectionsUnderThePrismAsked)
{
    ContexteReglable ctx;
    PhraseEssai p(u"a b c d", {}, &ctx.controleur);
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABCD", "ABCD"});
    // Covers tokens 0 and 1, the end not being included. The result is given the address of this
    // object and returns that same address, which is what the comparisons below look at.
    BornePrisme passive(0, 2, IdPrisme(ePrismePassives), 2);
    BornePrisme pleonasme(2, 4, IdPrisme(ePrismePleonasmes), 2);
    r.Bornes(0, {&passive, &pleonasme});

    struct Cas {
        char const *nom;
        IdPrisme prisme;
        std::vector<DetectPrisme *> attendues;
    };
    // A default IdPrisme asks for every prism. Otherwise a detection is kept when its prism is the
    // one asked or lies below it: the passive is found under ePrismeStyleTournures and, higher up,
    // under ePrismeStyle, where the pleonasm joins it.
    Cas const cas[] = {
        {"every prism", IdPrisme(), {&passive, &pleonasme}},
        {"its own prism", IdPrisme(ePrismePassives), {&passive}},
        {"an ancestor's prism", IdPrisme(ePrismeStyleTournures), {&passive}},
        {"the style branch", IdPrisme(ePrismeStyle), {&passive, &pleonasme}},
        {"an unrelated prism", IdPrisme(ePrismeTypoEspaces), {}},
    };
    for (Cas const &c : cas) {
        std::vector<DetectPrisme *> sortie;
        r.DetectionsPrisme(sortie, c.prisme, 0);
        EXPECT_EQ(sortie, c.attendues) << c.nom;
    }
    std::vector<DetectPrisme *> autreArbre;
    // The bounds were stored for tree 0, so tree 1 has none, though it has the same shape.
    r.DetectionsPrisme(autreArbre, IdPrisme(), 1);
    EXPECT_TRUE(autreArbre.empty());
}

TEST(ResAnalyseMotsPrismes, DetectionsMostlyInADialogueAreCutForFiltersThatAskIt)
{
    struct Cas {
        int nbJetons;
        int nbEnDialogue;
        bool gardee;
    };
    // The share in dialogue does not decide alone: 15 of 20 tokens is kept while 3 of 5, a smaller
    // share, is cut. The kept cases leave 5 and 10 tokens outside the dialogue, the cut ones 2
    // each.
    Cas const cas[] = {{10, 8, false}, {20, 15, true}, {10, 0, true}, {5, 3, false}};
    for (Cas const &c : cas) {
        ContexteReglable ctx;
        std::u16string texte;
        std::string arbre;
        // Builds a sentence of one-letter words and a tree with one unit a word. Without the wrap
        // used elsewhere, the letters stay within the alphabet up to 26 tokens; the longest case
        // has 20.
        for (int i = 0; i < c.nbJetons; ++i) {
            texte += i == 0 ? u"m" : u" m";
            arbre += static_cast<char>('A' + i);
        }
        PhraseEssai p(texte, {}, &ctx.controleur);
        ResultatEssai r(p.racine.get());
        r.Arbres({arbre});
        for (int j = 0; j < c.nbEnDialogue; ++j)
            r.Mot(0, j).enDialogue = true;
        BornePrisme charniere(0, c.nbJetons, IdPrisme(ePrismeCharnieres), 0);
        r.Bornes(0, {&charniere});
        std::vector<DetectPrisme *> sortie;
        r.DetectionsPrisme(sortie, IdPrisme(), 0);
        EXPECT_EQ(sortie.size(), c.gardee ? 1u : 0u) << c.nbEnDialogue << " of " << c.nbJetons;
    }
}

TEST(ResAnalyseMotsPrismes, TheVexingToneOfTheSegmentIsShownOnce)
{
    PhraseEssai p(u"a b c");
    p.racine->MetsTonVexant(true);
    // The tone belongs to the segment and not to a tree, so it must be shown even by a result that
    // has none.
    ResAnalyseImpl r(p.racine.get(), nullptr);
    BornePrisme dejaLa(0, 1, IdPrisme(ePrismeTonVexant), 0);

    struct Cas {
        char const *nom;
        IdPrisme prisme;
        std::vector<DetectPrisme *> stockees;
        std::size_t attendues;
    };
    Cas const cas[] = {
        {"every prism", IdPrisme(), {}, 1},
        {"its branch", IdPrisme(ePrismeVigimel), {}, 1},
        {"another branch", IdPrisme(ePrismeStyle), {}, 0},
        {"already stored", IdPrisme(), {&dejaLa}, 0},
    };
    // The stored detections are passed in so that the tone is not added a second time. It is
    // enough that one of the same prism is there, whatever its extent: dejaLa covers token 0
    // alone, while the computed detection runs over the whole segment, from 0 to 3.
    for (Cas const &c : cas) {
        std::vector<std::unique_ptr<DetectPrisme>> volatiles;
        r.DetectionsPrismeVolatiles(volatiles, c.prisme, c.stockees);
        ASSERT_EQ(volatiles.size(), c.attendues) << c.nom;
        if (c.attendues == 1) {
            EXPECT_EQ(volatiles[0]->DonneDebut(), 0) << c.nom;
            EXPECT_EQ(volatiles[0]->DonneFin(), 3) << c.nom;
            EXPECT_EQ(volatiles[0]->DonneIdPrisme().DonneMot(), 152) << c.nom;
        }
    }
}

TEST(ResAnalyseMotsPrismes, ComputedDetectionsOfUnitsAndWords)
{
    PhraseEssai p(u"a b c d");
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABBC", "ABBC"});
    r.Ambig(3, {{0}, {1}}, {{0}, {1}});
    r.ChangeChoixGraphie(3, 1);
    std::vector<std::tuple<int, int, bool>> demandes;
    // Stands for the module's own filters: it notes each question and answers for token 1 only.
    // The noted list thus shows that a unit is asked once, by its first token, since token 2 does
    // not appear.
    r.filtres = [&demandes](int jeton, int arbre, bool forme, IdPrisme) {
        demandes.emplace_back(jeton, arbre, forme);
        return jeton == 1 ? std::vector<IdPrisme>{IdPrisme(ePrismePassives)} : std::vector<IdPrisme>{};
    };
    std::vector<IdPrisme> const prismesMot = {IdPrisme(ePrismeMotsLongs)};
    // Set on the record of tree 1, because the spelling chosen for token 3 comes from there. The
    // same list on the record of tree 0 would not be read.
    r.Mot(1, 3).prismes = &prismesMot;

    std::vector<std::unique_ptr<DetectPrisme>> volatiles;
    r.DetectionsPrismeVolatiles(volatiles, IdPrisme(), {});
    EXPECT_EQ(demandes, (std::vector<std::tuple<int, int, bool>>{{0, 0, true}, {1, 0, true}, {3, 1, false}}))
        << "a chosen spelling asks its tree for the corrected form";
    ASSERT_EQ(volatiles.size(), 2u);
    EXPECT_EQ(volatiles[0]->DonneDebut(), 1);
    EXPECT_EQ(volatiles[0]->DonneFin(), 3) << "over the whole unit";
    EXPECT_EQ(volatiles[0]->DonneIdPrisme(), IdPrisme(ePrismePassives));
    EXPECT_EQ(volatiles[1]->DonneDebut(), 3);
    EXPECT_EQ(volatiles[1]->DonneFin(), 4);
    EXPECT_EQ(volatiles[1]->DonneIdPrisme(), IdPrisme(ePrismeMotsLongs));
}

// A word's prism spans the word's tokens, a unit of two here; the words with
// no prism add nothing.
TEST(ResAnalyseMotsPrismes, AWordsPrismOverItsTokens)
{
    PhraseEssai p(u"a b c d");
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABBC"});
    // Two prisms on one word give two detections with the same extent, in the order of this list.
    // The extent runs from 1 to 3, as the word takes both tokens of its unit.
    std::vector<IdPrisme> const prismesMot = {IdPrisme(ePrismeMotsLongs), IdPrisme(ePrismePassives)};
    r.Mot(0, 1).prismes = &prismesMot;

    std::vector<std::unique_ptr<DetectPrisme>> volatiles;
    r.DetectionsPrismeVolatiles(volatiles, IdPrisme(), {});
    ASSERT_EQ(volatiles.size(), 2u);
    for (std::size_t i = 0; i < volatiles.size(); ++i) {
        EXPECT_EQ(volatiles[i]->DonneDebut(), 1) << i;
        EXPECT_EQ(volatiles[i]->DonneFin(), 3) << i;
        EXPECT_EQ(volatiles[i]->DonneIdPrisme(), prismesMot[i]) << i;
    }
}

// The count of the e-mail check against the detections it stands for: the
// prisms ComptePrismes hands out (none built) are those of the stored and
// computed detections of DetectionsPrisme, the stored ones are appended alike,
// and its words are DonneStatsNbMots's, added to what *mots held.
void CompteCommeLesDetections(ResAnalyseImpl const &r, IdPrisme prisme, std::vector<DetectPrisme *> const &avant,
                              std::multiset<uint16_t> const &attendus, std::string const &nom)
{
    SCOPED_TRACE(nom);
    // Gathers prism numbers in a multiset, so a prism borne twice must also be counted twice; a
    // plain set would hide a missing or doubled one.
    auto mots = [](std::vector<DetectPrisme *> const &stockees, std::multiset<uint16_t> &ids) {
        for (DetectPrisme const *d : stockees)
            ids.insert(d->DonneIdPrisme().DonneMot());
    };
    std::vector<DetectPrisme *> stockees = avant;
    std::vector<std::unique_ptr<DetectPrisme>> volatiles;
    // Starts from what earlier segments had stored, as the count does below, because a tone
    // already in that list must not be added again.
    r.DetectionsPrisme(stockees, volatiles, prisme);
    std::multiset<uint16_t> detections;
    mots(stockees, detections);
    for (std::unique_ptr<DetectPrisme> const &d : volatiles)
        detections.insert(d->DonneIdPrisme().DonneMot());
    // The longer path is checked against the hand-written answer first. Only then does it serve as
    // the measure for the count, so the two cannot pass by being wrong together.
    EXPECT_EQ(detections, attendus) << "the general path";

    for (bool avecMots : {true, false}) {
        std::vector<DetectPrisme *> comptees = avant;
        std::multiset<uint16_t> ids;
        // Starts at 7 rather than 0 to tell adding from overwriting. With no word count asked the
        // pointer is null and the 7 must remain.
        int nbMots = 7;
        r.ComptePrismes(comptees, prisme, [&ids](IdPrisme id) { ids.insert(id.DonneMot()); },
                        avecMots ? &nbMots : nullptr);
        EXPECT_EQ(comptees, stockees) << avecMots;
        // The callback receives only computed prisms, since stored detections are appended to the
        // vector instead. Their numbers are added here before the two sides are compared.
        mots(comptees, ids);
        EXPECT_EQ(ids, detections) << avecMots;
        EXPECT_EQ(nbMots, avecMots ? 7 + r.DonneStatsNbMots() : 7);
    }
}

uint16_t Mot(IdPrisme id)
{
    return id.DonneMot();
}

// A French module with one prism of its own, under the parent given;
// registered while it lives.
class ModuleUnPrisme : public fixture::ModuleFixture {
public:
    static IdPrisme Id() { return IdPrisme(ePrismeFR{0}); }

    // Registration waits for the body, when filtre has been built, so the registry does not meet a
    // module whose filter does not exist yet. The destructor mirrors this: its body withdraws the
    // module before the members are destroyed. The address of filtre passed to its own constructor
    // is only taken, not read through, in this call.
    explicit ModuleUnPrisme(IdPrisme parent)
        : ModuleFixture(eLangue::Francais, UniChemin()),
          filtre(Id(), ChaineLocalisable(), ChaineLocalisable(), parent, IdArticle(), kExplicationAucune,
                 kPrefsLingAucun, kCouleurFiltreAucune, 0, IdPrisme(), &filtre)
    {
        libparlance::EnregistreModuleEnProcessus(this);
    }
    ~ModuleUnPrisme() override { libparlance::RetireModuleEnProcessus(this); }
    // Answers for its own prism alone; a null for the others says that this module has no filter
    // for them.
    Filtre const *FiltrePourIdPrisme(IdPrisme id) override { return id == Id() ? &filtre : nullptr; }

    Filtre filtre;
};

// Whether a word's possible prism lies under the prism asked is kept from one
// count to the next; it must follow the modules as they come and go between
// two sentences, even a module that takes the place (and the address) of the
// one before, and the count must give what the filters say at that time.
TEST(ResAnalyseMotsPrismes, TheCountFollowsTheModulesBetweenSentences)
{
    IdPrisme const vigimel(ePrismeVigimel);
    IdPrisme const propre = ModuleUnPrisme::Id();
    std::vector<IdPrisme> const possibles = {propre};
    std::vector<IdPrisme> const prismes = {propre};
    // Counts on a new sentence and checks the answer against the filters as they stand at the
    // call. It returns whether the module's prism was expected, so the caller can also state the
    // expected truth by hand.
    auto const compte = [&](std::string const &nom, IdPrisme demande = IdPrisme(ePrismeVigimel)) {
        SCOPED_TRACE(nom);
        ContexteReglable ctx;
        PhraseEssai p(u"la pomme de terre cuit .", {}, &ctx.controleur);
        ResultatEssai r(p.racine.get());
        r.Arbres({"ABBBCD"});
        r.Mot(0, 0).possibles = &possibles;
        r.Mot(0, 0).prismes = &prismes;
        // The plain answer, from the filters the registry gives now.
        Filtre const *const filtre = FiltrePourId(propre);
        Filtre const *const filtreDemande = FiltrePourId(demande);
        // The rule for asking a word: its possible prism is the prism asked, lies below it, or
        // lies above it. With no filter registered for the prism the answer is no, and the filter
        // asked about is then not touched.
        bool const sous = filtre != nullptr && (filtre->DescendantDeOuEgal(filtreDemande) ||
                                                filtreDemande->DescendantDe(filtre));
        std::multiset<uint16_t> ids;
        std::vector<DetectPrisme *> stockees;
        // Counted twice so that an answer kept from the first count is also tried on the second.
        for (int fois = 0; fois < 2; ++fois) {
            ids.clear();
            r.ComptePrismes(stockees, demande, [&ids](IdPrisme id) { ids.insert(id.DonneMot()); }, nullptr);
            EXPECT_EQ(ids, sous ? std::multiset<uint16_t>{propre.DonneMot()} : std::multiset<uint16_t>{}) << fois;
        }
        return sous;
    };

    // An optional builds each new module in its own storage, so one that follows a reset has the
    // address of the one before. A memo that knew modules by address alone would take them for the
    // same.
    std::optional<ModuleUnPrisme> module;
    module.emplace(vigimel);
    EXPECT_TRUE(compte("under the e-mail check"));
    EXPECT_FALSE(compte("the same prism under another prism asked", IdPrisme(ePrismeStyle)));
    EXPECT_TRUE(compte("under the e-mail check again"));
    // The same address, another tree.
    module.reset();
    module.emplace(IdPrisme(ePrismeStyle));
    // Makes sure of the setting of the trap: the filter now registered is the new module's, in the
    // place of the old one.
    ASSERT_EQ(FiltrePourId(propre), &module->filtre);
    EXPECT_FALSE(compte("a module in the same place, under another branch"));
    module.reset();
    EXPECT_FALSE(compte("no module"));
    module.emplace(IdPrisme(ePrismeTonVexant));
    EXPECT_TRUE(compte("a module again, under a descendant"));
    {
        // While both live, the first module registered still answers. Its prism is under
        // ePrismeTonVexant, itself below the e-mail check, hence true; the second module's parent,
        // ePrismeStyle, would have given false.
        ModuleUnPrisme devant{IdPrisme(ePrismeStyle)};
        EXPECT_TRUE(compte("a second French module behind the first"));
    }
    module.reset();
    {
        // A module the registry's list takes in place, told to the memo.
        ModuleUnPrisme autre{IdPrisme(ePrismeStyle)};
        EXPECT_FALSE(compte("under another branch"));
        // Destroys the filter and builds another in the same place with a new parent. The module
        // stays registered throughout, so nothing is entered or withdrawn that could reveal the
        // change; SignaleModulesChanges has to be called before the next count. The module's
        // destructor later destroys the new filter as its member.
        autre.filtre.~Filtre();
        new (&autre.filtre) Filtre(propre, ChaineLocalisable(), ChaineLocalisable(), vigimel, IdArticle(),
                                   kExplicationAucune, kPrefsLingAucun, kCouleurFiltreAucune, 0, IdPrisme(),
                                   &autre.filtre);
        libparlance::SignaleModulesChanges();
        EXPECT_TRUE(compte("its filter moved under the e-mail check"));
    }
}

// The memo answers for every prism a word may name, under every prism asked
// in turn, as the filters do: no two prisms or prisms asked are taken for one
// another, on the first sighting or later.
TEST(ResAnalyseMotsPrismes, TheCountKeepsEveryPrismApart)
{
    // Registered first so that the module's own prism has a filter and can be asked about like the
    // common ones.
    ModuleUnPrisme module{IdPrisme(ePrismeVigimel)};
    std::vector<IdPrisme> ids;
    for (int n = 1; n < kNbFiltresCommuns; ++n)
        ids.push_back(IdPrisme(static_cast<ePrisme>(n)));
    ids.push_back(ModuleUnPrisme::Id());
    ContexteReglable ctx;
    PhraseEssai p(u"la pomme de terre cuit .", {}, &ctx.controleur);
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABBBCD"});
    // The word's possible prisms and its actual ones are this same one-element vector. Changing
    // its element in the loop changes the word without building another result.
    std::vector<IdPrisme> possibles(1);
    r.Mot(0, 0).possibles = &possibles;
    r.Mot(0, 0).prismes = &possibles;
    int nbSous = 0;
    // The first round meets each pair for the first time, the second meets it again, after the
    // other pairs have been through the memo.
    for (int tour = 0; tour < 2; ++tour)
        for (IdPrisme const demande : ids)
            for (IdPrisme const id : ids) {
                possibles[0] = id;
                Filtre const *const filtre = FiltrePourId(id);
                Filtre const *const filtreDemande = FiltrePourId(demande);
                bool const sous = filtre != nullptr &&
                                  (filtre->DescendantDeOuEgal(filtreDemande) || filtreDemande->DescendantDe(filtre));
                nbSous += sous ? 1 : 0;
                std::vector<DetectPrisme *> stockees;
                std::multiset<uint16_t> vus;
                r.ComptePrismes(stockees, demande, [&vus](IdPrisme v) { vus.insert(v.DonneMot()); }, nullptr);
                EXPECT_EQ(vus, sous ? std::multiset<uint16_t>{id.DonneMot()} : std::multiset<uint16_t>{})
                    << tour << " " << demande.DonneMot() << " " << id.DonneMot();
            }
    // A prism is under itself, which over two rounds accounts for twice the number of prisms. A
    // greater total proves that pairs of ancestor and descendant were met too; without them the
    // test would say little.
    EXPECT_GT(nbSous, 2 * static_cast<int>(ids.size())) << "the prisms asked have prisms under them";
}

TEST(ResAnalyseMotsPrismes, TheCountGivesThePrismsAndWordsOfTheDetections)
{
    IdPrisme const vexant(ePrismeTonVexant);
    IdPrisme const mention(ePrismeDocumentsMentionnes);
    IdPrisme const passive(ePrismePassives);
    IdPrisme const vigimel(ePrismeVigimel);
    BornePrisme stockeeVexante(0, 1, vexant, 0);
    BornePrisme stockeePassive(2, 4, passive, 2);
    std::vector<IdPrisme> const prismesMot = {mention, passive};
    std::vector<IdPrisme> const prismesAutreArbre = {vexant};
    std::vector<IdPrisme> const possiblesPassiveMention = {passive, mention};
    std::vector<IdPrisme> const possiblesPassiveVigimel = {passive, vigimel};
    std::vector<IdPrisme> const possiblesPassive = {passive};
    std::vector<IdPrisme> const aucun;
    std::vector<IdPrisme> const prismesMention = {mention};
    std::vector<IdPrisme> const prismesVigimel = {vigimel};
    std::vector<IdPrisme> const prismesPassive = {passive};

    // "la pomme de terre cuit ." with a compound, a word out of the count, a
    // full stop, and a unit of three word records, two of which share a start.
    auto const prepare = [](ResultatEssai &r, bool deuxiemeOffert) {
        r.Arbres({"ABBBCD", "ABBBCD"}, {true, deuxiemeOffert});
        r.Mot(0, 1).compteCommeUnMot = true;
        r.Mot(0, 5).classeAffichage = 6;
    };
    struct Cas {
        std::string nom;
        IdPrisme prisme;
        bool tonVexant;
        std::function<void(ResultatEssai &)> regle;
        std::vector<DetectPrisme *> avant;
        std::multiset<uint16_t> attendus;
        bool deuxiemeOffert = false;
    };
    std::vector<Cas> const cas = {
        {"no prism at all", vigimel, false, [](ResultatEssai &) {}, {}, {}},
        {"the units' and words' prisms, every prism", IdPrisme(), false,
         [&](ResultatEssai &r) {
             // The hook gives the passive for token 4 and the word at token 0 bears it as well, so
             // it is expected twice: detections of one prism in different places are not merged.
             r.filtres = [&](int jeton, int, bool, IdPrisme) {
                 return jeton == 4 ? std::vector<IdPrisme>{vexant, passive} : std::vector<IdPrisme>{};
             };
             r.Mot(0, 0).prismes = &prismesMot;
         },
         {},
         {Mot(vexant), Mot(passive), Mot(mention), Mot(passive)}},
        {"words of a unit of several records", IdPrisme(), false,
         [&](ResultatEssai &r) {
             // The first two records have the same extent, and the prisms are on the third, so a
             // record has to be told by its index and not by its starting token.
             r.Mots(0, 1, {{1, 3}, {1, 3}, {3, 4}});
             r.Mot(0, 1, 2).prismes = &prismesMot;
         },
         {},
         {Mot(mention), Mot(passive)}},
        {"the tone of the segment, computed", vigimel, true, [](ResultatEssai &) {}, {}, {Mot(vexant)}},
        {"the tone of the segment, stored here", vigimel, true,
         [&](ResultatEssai &r) { r.Bornes(0, {&stockeeVexante, &stockeePassive}); },
         {},
         {Mot(vexant)}},
        {"stored detections, every prism", IdPrisme(), false,
         [&](ResultatEssai &r) { r.Bornes(0, {&stockeeVexante, &stockeePassive}); },
         {},
         {Mot(vexant), Mot(passive)}},
        {"the tone of the segment, stored by an earlier segment", IdPrisme(), true, [](ResultatEssai &) {},
         {&stockeeVexante},
         {Mot(vexant)}},
        {"the tone under another prism", IdPrisme(ePrismeStyle), true, [](ResultatEssai &) {}, {}, {}},
        // The chosen spelling of "cuit" takes the tree that is not offered:
        // its word is counted, its prisms are not.
        {"a chosen spelling in a tree not offered", IdPrisme(), false,
         [&](ResultatEssai &r) {
             // Without the fast rule the second tree, laid out as not valid, is not offered. The
             // spelling chosen below still takes its word from there, which separates the word
             // count from the prisms.
             r.reglRapide = false;
             r.Ambig(4, {{0}, {1}}, {{0}, {1}});
             r.ChangeChoixGraphie(4, 1);
             // Checks that the choice took hold, -1 being no choice; otherwise the case would pass
             // without testing what it names.
             EXPECT_NE(r.DonneChoixGraphie(4), -1);
             r.Mot(1, 4).prismes = &prismesAutreArbre;
             r.Mot(1, 4).compteCommeUnMot = true;
         },
         {},
         {}},
        // Words that name the prisms they choose from are asked theirs only
        // when one of those lies under the prism asked or above it.
        {"a word naming its prisms, one under the prism asked, after one naming none", vigimel, false,
         [&](ResultatEssai &r) {
             // Token 0 can only bear the passive, which is outside the e-mail check. It must be
             // passed over without ending the search, so that the mention at token 1 is found.
             r.Mot(0, 0).possibles = &possiblesPassive;
             r.Mot(0, 1).possibles = &possiblesPassiveMention;
             r.Mot(0, 1).prismes = &prismesMention;
         },
         {},
         {Mot(mention)}},
        {"a word naming its prisms, one above the prism asked", mention, false,
         [&](ResultatEssai &r) {
             // The prism asked is the mention, and the word may bear ePrismeVigimel, which lies
             // above it. The word must be asked in that direction too, and the broader prism it
             // bears is handed out.
             r.Mot(0, 4).possibles = &possiblesPassiveVigimel;
             r.Mot(0, 4).prismes = &prismesVigimel;
         },
         {},
         {Mot(vigimel)}},
        {"words naming their prisms, none under the prism asked", vigimel, false,
         [&](ResultatEssai &r) {
             r.Mot(0, 0).possibles = &possiblesPassive;
             // An empty list is not the same as no list: it says that the word has no prism to
             // choose from, whereas a null pointer leaves the question open and the word is asked.
             r.Mot(0, 1).possibles = &aucun;
         },
         {},
         {}},
        {"a word naming its prisms, every prism asked", IdPrisme(), false,
         [&](ResultatEssai &r) {
             r.Mot(0, 0).possibles = &possiblesPassive;
             r.Mot(0, 0).prismes = &prismesPassive;
         },
         {},
         {Mot(passive)}},
        {"a chosen spelling in an offered tree", IdPrisme(), false,
         [&](ResultatEssai &r) {
             // The same choice as in the case with the tree not offered, but with the second tree
             // offered by the flag at the end of the entry: this time the prism of the chosen word
             // is counted.
             r.Ambig(4, {{0}, {1}}, {{0}, {1}});
             r.ChangeChoixGraphie(4, 1);
             EXPECT_NE(r.DonneChoixGraphie(4), -1);
             r.Mot(1, 4).prismes = &prismesAutreArbre;
         },
         {},
         {Mot(vexant)},
         true},
    };
    for (Cas const &c : cas) {
        ContexteReglable ctx;
        PhraseEssai p(u"la pomme de terre cuit .", {}, &ctx.controleur);
        p.racine->MetsTonVexant(c.tonVexant);
        ResultatEssai r(p.racine.get());
        // Lays out the trees before the case's own rule runs, as the rule writes into their
        // records or changes their units.
        prepare(r, c.deuxiemeOffert);
        c.regle(r);
        CompteCommeLesDetections(r, c.prisme, c.avant, c.attendus, c.nom);
    }

    // Not analysed: the words of the segment's intervals, and its tone.
    ContexteReglable ctx;
    PhraseEssai p(u"la pomme de terre cuit .", {}, &ctx.controleur);
    p.racine->MetsTonVexant(true);
    ResAnalyseImpl sansArbre(p.racine.get(), nullptr);
    CompteCommeLesDetections(sansArbre, vigimel, {}, {Mot(vexant)}, "not analysed");

    // A token with no unit in the tree.
    ContexteReglable ctxTrou;
    PhraseEssai trou(u"a b c d", {}, &ctxTrou.controleur);
    ResultatEssai avecTrou(trou.racine.get());
    // Token 2 belongs to no unit. The walk has to step over it and still reach the prisms of token
    // 3.
    avecTrou.Arbres({"AB.D"});
    avecTrou.Mot(0, 3).prismes = &prismesMot;
    CompteCommeLesDetections(avecTrou, IdPrisme(), {}, {Mot(mention), Mot(passive)}, "a token with no unit");
}

// The segment "a b c d" with its daughters' tokens, active or not, and its
// result of one tree.
struct QuatreJetons {
    // The result is an optional because it must be built after the segment is made inactive, which
    // only the body can do; the context and the sentence are built before, in the order of their
    // declaration.
    QuatreJetons(std::vector<std::pair<int, int>> const &filles, char const *arbre, bool inactif)
        : p(u"a b c d", filles, &ctx.controleur)
    {
        if (inactif)
            p.racine->MetsIndependance(eIndependanceInactif);
        r.emplace(p.racine.get());
        r->Arbres({arbre});
    }
    ContexteReglable ctx;
    PhraseEssai p;
    std::optional<ResultatEssai> r;
};

// The walk of the detections and of the e-mail check's count finds the units
// of the current tree in the segment's runs: the units DonneAffichesArbreCourant
// lists, a unit going on across a daughter's tokens taken again at the next
// run, none of them the segment's own when it is inactive.
TEST(ResAnalyseMotsPrismes, TheWalkVisitsTheUnitsTheListHolds)
{
    IdPrisme const passive(ePrismePassives);
    struct Cas {
        char const *nom;
        std::vector<std::pair<int, int>> filles;
        char const *arbre;
        bool inactif;
        std::vector<int> premiers;
    };
    // With a daughter on tokens 1 and 2 the segment keeps 0 and 3. In "AAAA" the single unit is
    // met at 0 and again at 3. In "AABB" the second unit starts at 2, in the daughter, and is
    // therefore listed at 3, its first token in the segment. Being inactive does not shorten the
    // list.
    Cas const cas[] = {
        {"one run, a unit over two tokens", {}, "AABC", false, {0, 2, 3}},
        {"one run, one unit", {}, "AAAA", false, {0}},
        {"two runs, a unit a token", {{1, 3}}, "ABCD", false, {0, 3}},
        {"two runs, one unit across the gap", {{1, 3}}, "AAAA", false, {0, 3}},
        {"two runs, units ending and starting in the gap", {{1, 3}}, "AABB", false, {0, 3}},
        {"an inactive segment", {}, "AABC", true, {0, 2, 3}},
        {"an inactive segment of two runs", {{1, 3}}, "AAAA", true, {0, 3}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QuatreJetons q(c.filles, c.arbre, c.inactif);
        ResultatEssai &r = *q.r;
        // One prism for whatever is asked, so there is one detection for each visit and its start
        // tells which token the unit was taken at.
        r.filtres = [&](int, int, bool, IdPrisme) { return std::vector<IdPrisme>{passive}; };
        EXPECT_EQ(r.DonneAffichesArbreCourant(), c.premiers) << "the list";

        std::vector<std::unique_ptr<DetectPrisme>> volatiles;
        r.DetectionsPrismeVolatiles(volatiles, IdPrisme(), {});
        std::vector<int> debuts;
        for (std::unique_ptr<DetectPrisme> const &d : volatiles)
            debuts.push_back(d->DonneDebut());
        EXPECT_EQ(debuts, c.premiers) << "the walk";
        std::multiset<uint16_t> attendus;
        for (std::size_t i = 0; i < c.premiers.size(); ++i)
            attendus.insert(Mot(passive));
        CompteCommeLesDetections(r, IdPrisme(), {}, attendus, c.nom);
    }
}

// Within a run, the walk reads a unit's words in the unit: their records and
// extents are those DonneInfoMotPourArbre gives for the units the list holds,
// a word spread over a unit cut by a daughter's tokens taken in each run.
TEST(ResAnalyseMotsPrismes, TheWalkReadsTheWordsAsDonneInfoMotPourArbre)
{
    std::vector<IdPrisme> const prismesMot = {IdPrisme(ePrismeDocumentsMentionnes)};
    struct Cas {
        char const *nom;
        std::vector<std::pair<int, int>> filles;
        char const *arbre;
        bool inactif;
        // A unit made of several word records: its token and the records.
        int jetonMots;
        std::vector<std::pair<int, int>> mots;
        std::vector<std::pair<int, int>> attendus;
    };
    // A word of a single record is cut to the run it is met in: "AAAA" around a daughter gives 0
    // to 1 and 3 to 4. Records laid out by hand keep their own extents and come back whole in each
    // run, hence four entries for two records. The inactive segment owns no token and so yields no
    // word, though its units are still listed.
    Cas const cas[] = {
        {"one run, a word over two tokens", {}, "AABC", false, -1, {}, {{0, 2}, {2, 3}, {3, 4}}},
        {"one run, a token without a unit", {}, "A.CD", false, -1, {}, {{0, 1}, {2, 3}, {3, 4}}},
        {"two runs, one word across the gap", {{1, 3}}, "AAAA", false, -1, {}, {{0, 1}, {3, 4}}},
        {"two runs, words ending and starting in the gap", {{1, 3}}, "AABB", false, -1, {}, {{0, 1}, {3, 4}}},
        {"two runs, a run of two tokens", {{1, 2}}, "AABB", false, -1, {}, {{0, 1}, {2, 4}}},
        {"a unit of several records", {}, "AABC", false, 0, {{0, 1}, {0, 2}, {1, 2}},
         {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 4}}},
        {"a unit of several records across the gap", {{1, 3}}, "AAAA", false, 0, {{0, 1}, {1, 4}},
         {{0, 1}, {1, 4}, {0, 1}, {1, 4}}},
        {"an inactive segment", {{1, 3}}, "AABB", true, -1, {}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QuatreJetons q(c.filles, c.arbre, c.inactif);
        ResultatEssai &r = *q.r;
        if (c.jetonMots >= 0)
            r.Mots(0, c.jetonMots, c.mots);
        // Every word bears the prism.
        std::vector<std::pair<int, int>> general;
        for (int a : r.DonneAffichesArbreCourant()) {
            // Leaves out units whose token is not the segment's own, which for an inactive segment
            // is all of them.
            if (!q.p.racine->JetonAMoi(a))
                continue;
            for (int i = 0; i < r.DonneNbMotsPourArbre(a, 0); ++i) {
                int premier = -1;
                int dernier = -1;
                InfoMot *mot = r.DonneInfoMotPourArbre(a, 0, i, &premier, &dernier);
                ASSERT_NE(mot, nullptr);
                // Setting the prism during this pass is what gives the walk below something to
                // report, so this loop has to come first.
                static_cast<essai::MotEssai *>(mot)->prismes = &prismesMot;
                // DonneInfoMotPourArbre gives the last token included, while a detection ends one
                // past it; adding 1 makes the two comparable.
                general.emplace_back(premier, dernier + 1);
            }
        }
        EXPECT_EQ(general, c.attendus) << "the general path";

        std::vector<std::unique_ptr<DetectPrisme>> volatiles;
        r.DetectionsPrismeVolatiles(volatiles, IdPrisme(), {});
        std::vector<std::pair<int, int>> marchees;
        for (std::unique_ptr<DetectPrisme> const &d : volatiles)
            marchees.emplace_back(d->DonneDebut(), d->DonneFin());
        EXPECT_EQ(marchees, general) << "the walk";
        std::multiset<uint16_t> attendus;
        for (std::size_t i = 0; i < general.size(); ++i)
            attendus.insert(Mot(prismesMot[0]));
        CompteCommeLesDetections(r, IdPrisme(), {}, attendus, c.nom);
    }
}

// The e-mail check's count of one tree with no spelling chosen, the common
// case, against the walk of the detections and DonneStatsNbMots: on each
// sentence of the table the count hands out the prisms the detections bear,
// asks the module's hook for the same units in the same trees and forms, and
// counts DonneStatsNbMots's words. The hook answers by token, tree and form,
// so a unit asked in the wrong tree or form, or one left out or asked twice,
// shows.
TEST(ResAnalyseMotsPrismes, TheCountOfOneTreeAnswersAsTheGeneralWalk)
{
    IdPrisme const passive(ePrismePassives);
    IdPrisme const mention(ePrismeDocumentsMentionnes);
    IdPrisme const vigimel(ePrismeVigimel);
    IdPrisme const longs(ePrismeMotsLongs);
    std::vector<IdPrisme> const prismesMot = {mention};
    std::vector<IdPrisme> const prismesDeux = {passive, longs};
    struct Cas {
        char const *nom;
        char16_t const *texte;
        std::vector<std::pair<int, int>> filles;
        std::vector<std::string> arbres;
        std::vector<bool> offerts;
        bool inactif;
        std::function<void(ResultatEssai &)> regle;
    };
    auto const rien = [](ResultatEssai &) {};
    std::vector<Cas> const cas = {
        {"a word a token", u"a b c d", {}, {"ABCD"}, {}, false, rien},
        {"tokens without a unit, alone and side by side", u"a b c d e", {}, {"A.C.."}, {}, false, rien},
        {"no unit at all", u"a b c", {}, {"..."}, {}, false, rien},
        {"a word over two tokens, then one over three", u"a b c d e", {}, {"AABBB"}, {}, false, rien},
        {"a word across a daughter's tokens", u"a b c d", {{1, 3}}, {"AAAA"}, {}, false, rien},
        {"words ending and starting in the gap", u"a b c d e", {{1, 3}}, {"AABBC"}, {}, false, rien},
        {"an empty token after a daughter", u"a b c d e", {{1, 2}}, {"AB.DE"}, {}, false, rien},
        {"an inactive segment", u"a b c d", {}, {"AB.D"}, {}, true, rien},
        {"an inactive segment of two runs", u"a b c d", {{1, 3}}, {"AAAA"}, {}, true, rien},
        {"a unit of several records", u"a b c d", {}, {"AABC"}, {}, false,
         [](ResultatEssai &r) { r.Mots(0, 0, {{0, 1}, {0, 2}, {1, 2}}); }},
        {"a unit of several records across the gap", u"a b c d", {{1, 3}}, {"AAAA"}, {}, false,
         [](ResultatEssai &r) { r.Mots(0, 0, {{0, 1}, {1, 4}}); }},
        {"an elision: the article's word and the next share a unit", u"l' homme dort", {}, {"AAB"}, {}, false,
         [](ResultatEssai &r) { r.Mots(0, 0, {{0, 1}, {1, 2}}); }},
        {"words out of the count, counted as one, of class 6", u"a b c d", {}, {"ABCD"}, {}, false,
         [](ResultatEssai &r) {
             r.Mot(0, 0).horsCompte = true;
             r.Mot(0, 1).compteCommeUnMot = true;
             r.Mot(0, 2).classeAffichage = 6;
         }},
        {"two trees, the current one offered", u"a b c d", {}, {"ABCD", "AABC"}, {true, true}, false, rien},
        {"two trees, the current one not offered", u"a b c d", {}, {"ABCD", "AABC"}, {false, true}, false,
         [](ResultatEssai &r) { r.reglRapide = false; }},
        {"two trees, the second one current", u"a b c d", {}, {"ABCD", "AA.C"}, {true, true}, false,
         [](ResultatEssai &r) { r.ChangeNoArbreCourant(1); }},
        {"an inactive segment, the second tree current", u"a b c d", {}, {"ABCD", "AA.C"}, {true, true}, true,
         [](ResultatEssai &r) { r.ChangeNoArbreCourant(1); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ContexteReglable ctx;
        PhraseEssai p(c.texte, c.filles, &ctx.controleur);
        if (c.inactif)
            p.racine->MetsIndependance(eIndependanceInactif);
        // Guards the table: a tree string must have one letter or dot for each token the sentence
        // is really cut into, as with "l' homme dort" and its three letters.
        ASSERT_EQ(p.racine->JetonFin() - p.racine->JetonDebut(), static_cast<int>(c.arbres[0].size()));
        ResultatEssai r(p.racine.get());
        r.Arbres(c.arbres, c.offerts);
        c.regle(r);
        // The cases are meant to be without a chosen spelling; this checks it on the first token,
        // after the case's rule has run.
        ASSERT_EQ(r.DonneChoixGraphie(0), -1);
        // Every word record bears prisms, which depend on its place.
        for (int b = 0; b < static_cast<int>(c.arbres.size()); ++b)
            for (int a = 0; a < static_cast<int>(c.arbres[0].size()); ++a) {
                Affiche *const u = r.DonneAffiche(a, b);
                if (u == nullptr)
                    continue;
                // The two lists alternate with token, index and tree, so neighbouring records of
                // one unit bear different prisms and reading the wrong one changes the count.
                for (int i = 0; i < u->NbMots(); ++i)
                    r.Mot(b, a, i).prismes = (a + i + b) % 2 == 0 ? &prismesMot : &prismesDeux;
            }
        std::vector<std::tuple<int, int, bool>> demandes;
        r.filtres = [&demandes, &passive, &vigimel](int jeton, int arbre, bool forme, IdPrisme) {
            demandes.emplace_back(jeton, arbre, forme);
            // The parity of the token, the tree and the form each leave their trace in the answer.
            // Token 3 asked in tree 1 as written gives ePrismeVigimel and ePrismeStyle; asked for
            // the corrected form it would add ePrismeCharnieres.
            std::vector<IdPrisme> ids{jeton % 2 == 0 ? passive : vigimel};
            if (arbre != 0)
                ids.push_back(IdPrisme(ePrismeStyle));
            if (!forme)
                ids.push_back(IdPrisme(ePrismeCharnieres));
            return ids;
        };
        std::vector<DetectPrisme *> stockees;
        std::vector<std::unique_ptr<DetectPrisme>> volatiles;
        r.DetectionsPrisme(stockees, volatiles, IdPrisme());
        std::vector<std::tuple<int, int, bool>> const demandesGenerales = demandes;
        std::multiset<uint16_t> attendus;
        for (std::unique_ptr<DetectPrisme> const &d : volatiles)
            attendus.insert(d->DonneIdPrisme().DonneMot());
        // Keeps the comparison from passing on two empty lists. It holds for the sentence with no
        // unit and for the inactive segments too, so the hook is asked there as well.
        ASSERT_FALSE(demandesGenerales.empty());

        // The hook goes on noting into the same list, so the questions of the general walk are
        // copied and the list is emptied before the count asks its own. The comparison covers
        // their order as well as their content.
        demandes.clear();
        std::vector<DetectPrisme *> comptees;
        int nbMots = 0;
        r.ComptePrismes(comptees, IdPrisme(), [](IdPrisme) {}, &nbMots);
        EXPECT_EQ(demandes, demandesGenerales) << "the hook's units, trees and forms";
        CompteCommeLesDetections(r, IdPrisme(), {}, attendus, c.nom);
    }
}

TEST(ResAnalyseMotsPrismes, BreaksStartingInTheSegment)
{
    PhraseEssai p(u"a b c d", {{1, 3}});
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABCD"});
    // Starts at token 1, which the daughter owns, so the root must leave it out; the other starts
    // at token 3, which belongs to the root. What counts is where a break starts.
    BornePrisme dehors(1, 2, IdPrisme(ePrismeLingRuptures), 0);
    BornePrisme dedans(3, 4, IdPrisme(ePrismeLingRuptures), 0);
    r.Ruptures({&dehors, &dedans});
    std::vector<DetectPrisme *> sortie;
    r.DonneRuptures(sortie);
    EXPECT_EQ(sortie, (std::vector<DetectPrisme *>{&dedans}));
}

} // namespace

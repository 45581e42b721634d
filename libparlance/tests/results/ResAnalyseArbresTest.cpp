/*
 * Checks how a segment result picks among its analysis trees and answers queries about them:
 * default and valid trees, analysis numbers, spellings, errors, display units, words and dialogue.
 * A typical test builds a sentence, attaches a result to its root or to a daughter, describes the
 * trees as letter strings, sets the current tree or the mode flag, then queries. Two pieces of
 * state steer many of the answers: the current tree, and the flag that makes the result offer all
 * trees instead of the valid ones. The sentence is declared before the result built on its root,
 * so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libparlance/results/IterateursTexte.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/results/ResultatEssai.h"

namespace {

using essai::PhraseEssai;
using essai::ResultatEssai;

// ---- The default tree ----

TEST(ResAnalyseArbresDefaut, TheTreeThatChangesTheTextLeastIsTheDefault)
{
    // One row of the table. ok needs an entry for each string in arbres, because the checking loop
    // reads both with the same index.
    struct Cas {
        char const *nom;
        // Each string is one tree, with one letter per token. A lowercase letter marks a token
        // whose text the tree changes, so "AbC" rewrites token 1 and keeps tokens 0 and 2.
        std::vector<std::string> arbres;
        int defaut;
        std::vector<bool> ok;
    };
    // The rows separate two decisions. The default is the tree with the fewest changes: in the
    // last row the counts are 2, 2 and 1, so tree 2 wins. Validity is then judged token by token
    // against that default: trees 0 and 1 share its change at token 0 but also change token 1,
    // which the default keeps, and so they lose their flag.
    Cas const cas[] = {
        {"no tree: the default is the first", {}, 0, {}},
        {"one tree is valid", {"ABC"}, 0, {true}},
        {"trees that never disagree all stay valid", {"AbC", "AbC"}, 0, {true, true}},
        {"the tree keeping a word as typed wins alone", {"AbC", "ABC", "AbC"}, 1, {false, true, false}},
        {"on equal counts the earlier tree wins", {"Ab", "aB"}, 0, {true, false}},
        {"trees changing the text where the default does stay", {"AbC", "AbC", "ABc"}, 0, {true, true, false}},
        {"a later default that changes a token keeps its companions", {"abC", "abC", "aBC"}, 2, {false, false, true}},
    };
    for (Cas const &c : cas) {
        // Sentence and result are rebuilt for each row, so neither a default nor a flag carries
        // over from the row before.
        PhraseEssai p(u"un deux trois");
        ResultatEssai r(p.racine.get());
        std::vector<GraPhrase *> const arbres = r.ArbresEnConstruction(c.arbres);
        // This one call settles both results read below, the initial tree number and the arbreOK
        // flag of each tree.
        r.AssigneNoDArbre();
        EXPECT_EQ(r.DonneNoArbreInitial(), c.defaut) << c.nom;
        for (std::size_t i = 0; i < arbres.size(); ++i)
            EXPECT_EQ(arbres[i]->arbreOK, c.ok[i]) << c.nom << ", tree " << i;
    }
}

TEST(ResAnalyseArbresDefaut, TokensOfDaughtersAreNotCounted)
{
    // Token 1 belongs to a daughter: the trees' disagreement there is not the
    // mother's.
    PhraseEssai p(u"un deux trois", {{1, 2}});
    ResultatEssai r(p.racine.get());
    // On tokens 0 and 2, the mother's own, both trees change nothing, so the tie goes to tree 0
    // and both stay valid. Were token 1 counted, tree 1 would win with no change against one, and
    // tree 0 would become invalid.
    std::vector<GraPhrase *> const arbres = r.ArbresEnConstruction({"AbC", "ABC"});
    r.AssigneNoDArbre();
    EXPECT_EQ(r.DonneNoArbreInitial(), 0);
    EXPECT_TRUE(arbres[0]->arbreOK);
    EXPECT_TRUE(arbres[1]->arbreOK);
}

// ---- Numbering ----

TEST(ResAnalyseArbresNumeros, OnlyValidTreesAreNumberedWhenAmbiguitiesAreNotOffered)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"AB", "AB", "AB", "AB"}, {false, true, false, true});
    r.Courant(3);

    // The argument chooses the list: false gives the valid trees, true gives all. Without an
    // argument the mode flag decides, and here it is not set.
    EXPECT_EQ(r.DonneNoArbres(false), (std::vector<int>{1, 3}));
    EXPECT_EQ(r.DonneNoArbres(true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.DonneNoArbres(), (std::vector<int>{1, 3}));
    // The analysis number of a tree is the count of valid trees before it. With trees 1 and 3
    // valid, tree 2 gets 1 (tree 1 precedes it) and tree 4, one past the end, gets 2. An invalid
    // tree therefore shares its number with the next valid one, and -1 gives 0.
    std::map<int, int> const noAnalyse = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    for (auto const &[arbre, no] : noAnalyse)
        EXPECT_EQ(r.DonneNoAnalyse(arbre), no) << "tree " << arbre;
    EXPECT_EQ(r.DonneNoAnalyseCourant(), 1);
    EXPECT_EQ(r.TrouveNoArbrePourNoAnalyse(0), 1);
    EXPECT_EQ(r.TrouveNoArbrePourNoAnalyse(1), 3);
    EXPECT_EQ(r.TrouveNoArbrePourNoAnalyse(5), 5) << "fewer valid trees: the number itself";
    // The outputs start at -1, a value the call must overwrite, so an output left unwritten would
    // show.
    int index = -1;
    int nombre = -1;
    r.TrouveIndexEtNbAnalyses(index, nombre);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(nombre, 2);
    EXPECT_FALSE(r.NoArbreEstValide(2));
    EXPECT_TRUE(r.NoArbreEstValide(3));
    EXPECT_FALSE(r.NoArbreEstValide(4));

    // The current-tree query differs from the general one here: DonneNoAnalyse(2) counts one valid
    // tree before tree 2 and gives 1, while DonneNoAnalyseCourant gives 0.
    r.Courant(2);
    EXPECT_EQ(r.DonneNoAnalyseCourant(), 0) << "an invalid current tree has no number";
}

TEST(ResAnalyseArbresNumeros, AllTreesAreNumberedAsTheyAreWhenOffered)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"AB", "AB", "AB"}, {false, true, false});
    // With this flag set, analysis numbers and tree numbers coincide, and the false flags of trees
    // 0 and 2 no longer matter to numbering or to NoArbreEstValide.
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    r.Courant(2);
    EXPECT_EQ(r.DonneNoAnalyse(2), 2);
    EXPECT_EQ(r.DonneNoAnalyseCourant(), 2);
    EXPECT_TRUE(r.NoArbreEstValide(0));
    EXPECT_EQ(r.TrouveNoArbrePourNoAnalyse(0), 0);
    int index = -1;
    int nombre = -1;
    r.TrouveIndexEtNbAnalyses(index, nombre);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(nombre, 3);
}

TEST(ResAnalyseArbresNumeros, AdjustingTheModeLeavesTheLastValidTreeCurrent)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"AB", "AB", "AB", "AB"}, {false, true, true, false});
    // Tree 3 is invalid on purpose: it may stay current while all trees are offered, but not once
    // the list shrinks to the valid ones.
    r.Courant(3);
    r.reglRapide = true;
    r.AjusteAmbig();
    EXPECT_TRUE(r.ReglRapideAmbig());
    EXPECT_EQ(r.DonneNoArbreCourant(), 3) << "all trees offered: the current one stays";

    // Fills the cache of display units, so that finding it empty below proves that the change of
    // current tree emptied it.
    r.DonneAffichesArbreCourant();
    r.reglRapide = false;
    // The valid trees are now 1 and 2. Tree 3 is not among them, so the last valid one, 2, becomes
    // current, rather than the first or the default.
    r.AjusteAmbig();
    EXPECT_FALSE(static_cast<ResAnalyseImpl const &>(r).ReglRapideAmbig());
    EXPECT_EQ(r.DonneNoArbreCourant(), 2);
    EXPECT_FALSE(r.CacheAffichesPlein());

    r.Courant(1);
    r.AjusteAmbig();
    EXPECT_EQ(r.DonneNoArbreCourant(), 1) << "a valid current tree stays";
}

TEST(ResAnalyseArbresNumeros, ChangingTheAnalysisByNumber)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"AB", "AB", "AB"}, {true, false, true});
    // Analyses are numbered over the valid trees 0 and 2, so analysis 1 is tree 2, not tree 1.
    r.ChangeDAnalyse(1);
    EXPECT_EQ(r.DonneNoArbreCourant(), 2);
    // The number-to-tree lookup can hand back a number that matches no tree, as the numbering test
    // shows with 5. Changing the analysis must not make such a number current.
    r.ChangeDAnalyse(7);
    EXPECT_EQ(r.DonneNoArbreCourant(), 2) << "no such analysis: nothing changes";
    r.ChangeDAnalyse(-1);
    EXPECT_EQ(r.DonneNoArbreCourant(), 2);
}

// ---- Spellings ----

// Three trees over "un deux trois": at token 1 tree 0 writes one text and
// trees 1 and 2 another; tree 2 is not valid.
struct TroisArbres : ::testing::Test {
    TroisArbres() : p(u"un deux trois"), r(p.racine.get())
    {
        r.Arbres({"AbC", "AbC", "AbC"}, {true, true, false});
        // Token 1 gets two lists of domains, one domain per spelling: the first list covers all
        // trees, the second the valid trees alone. Tree 2 appears in the first list and not in the
        // second, which is what lets the tests tell the two modes apart.
        r.Ambig(1, {{0}, {1, 2}}, {{0}, {1}});
    }
    // p must stay declared before r: members are built in declaration order, and r's initializer
    // reads p.racine.
    PhraseEssai p;
    ResultatEssai r;
};

TEST_F(TroisArbres, SpellingsFollowTheListOfTheNumberingMode)
{
    EXPECT_EQ(r.DonneNbGraphies(1), 2);
    EXPECT_EQ(r.DonneNbGraphies(0), 1) << "no ambiguity record";
    EXPECT_EQ(r.DonneNoArbresPourNoGraphie(1, 1), (std::vector<int>{1}));
    EXPECT_EQ(r.DonneNoArbresPourNoGraphie(1, 2), (std::vector<int>{})) << "no such spelling";
    EXPECT_EQ(r.DonneNoArbresPourNoGraphie(0, 0), (std::vector<int>{0, 1})) << "the valid trees";
    // The leading true asks for the list over all trees whatever the mode flag says, so tree 2
    // shows up here although the mode offers valid trees.
    EXPECT_EQ(r.DonneNoArbresPourNoGraphie(true, 1, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.DonneNoGraphiePourNoArbre(1, 1), 1);
    EXPECT_EQ(r.DonneNoGraphiePourNoArbre(1, 2), 0) << "in no valid domain";
    EXPECT_EQ(r.DonneNoGraphiePourNoArbre(1, 3), 0) << "no such tree";
    EXPECT_EQ(r.DonneNoArbrePourItem(1, 1), 1);
    EXPECT_EQ(r.DonneNoArbrePourItem(0, 1), 0) << "one spelling: the current tree";

    // The same queries now read the other list: tree 2 joins spelling 1 and is found in it, where
    // it gave 0 before.
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    EXPECT_EQ(r.DonneNoArbresPourNoGraphie(1, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.DonneNoGraphiePourNoArbre(1, 2), 1);
    EXPECT_EQ(r.DonneNoArbresPourNoGraphie(0, 0), (std::vector<int>{0, 1, 2}));
}

TEST_F(TroisArbres, ChoosingASpelling)
{
    EXPECT_EQ(r.DonneChoixAmbiguite(1), -1) << "never chosen";
    // The call returns the number of the tree it makes current. Spelling 1 holds one valid tree,
    // tree 1, so the answer is 1.
    EXPECT_EQ(r.ChangeChoixAmbiguite(1, 1), 1);
    EXPECT_EQ(r.DonneNoArbreCourant(), 1);
    EXPECT_EQ(r.DonneChoixAmbiguite(1), 1);
    EXPECT_EQ(r.DonneNoGraphieCourante(1), 1);
    // The initial spelling follows the default tree, which is still 0, and not the current tree,
    // which is now 1.
    EXPECT_EQ(r.DonneNoGraphieInitiale(1), 0);
    EXPECT_EQ(r.DonneChoixAmbiguiteInitial(1), 0);

    EXPECT_EQ(r.ChangeChoixAmbiguite(1, 0), 0) << "back to the default spelling";
    EXPECT_EQ(r.DonneChoixAmbiguite(1), -1) << "the default spelling is stored as -1";
    EXPECT_EQ(r.DonneNoArbreCourant(), 0);

    // The cache is filled before the rejected calls, so that the check below can show they leave
    // it alone.
    r.DonneAffichesArbreCourant();
    EXPECT_EQ(r.ChangeChoixAmbiguite(1, 2), 0) << "out of range: the current analysis";
    EXPECT_EQ(r.ChangeChoixAmbiguite(1, -1), 0);
    EXPECT_EQ(r.DonneChoixAmbiguite(1), -1) << "nothing stored";
    EXPECT_TRUE(r.CacheAffichesPlein()) << "nothing emptied";
    EXPECT_EQ(r.ChangeChoixAmbiguite(7, 0), 0) << "a token the segment does not own";
}

TEST_F(TroisArbres, ASpellingHoldingTheCurrentTreeKeepsIt)
{
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    // Spelling 1 covers trees 1 and 2. Taking the first of its domain would give 1, so the answer
    // 2 shows that a current tree already holding the spelling is kept.
    r.Courant(2);
    EXPECT_EQ(r.DonneNoArbrePourChangementAmbiguite(1, 1), 2);
    EXPECT_EQ(r.ChangeChoixAmbiguite(1, 1), 2);
    EXPECT_EQ(r.DonneNoArbreCourant(), 2);
}

TEST(ResAnalyseArbresGraphies, TheTreeOverturningFewestChoicesWinsThenTheDefault)
{
    PhraseEssai p(u"a b c d");
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABCD", "ABCD", "ABCD"});
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    r.Ambig(1, {{0}, {1, 2}});
    // Trees 1 and 2 overturn the choice at token 1 alike; at token 3 only tree
    // 2 leaves the current spelling.
    r.Ambig(3, {{0, 1}, {2}});
    // Seen from current tree 0, tree 1 changes the spelling at token 1 alone, while tree 2 changes
    // it at tokens 1 and 3. One overturned choice beats two, so tree 1 wins.
    EXPECT_EQ(r.DonneNoArbrePourChangementAmbiguite(1, 1), 1);

    PhraseEssai p2(u"a b c d");
    ResultatEssai egal(p2.racine.get());
    egal.Arbres({"ABCD", "ABCD", "ABCD"});
    egal.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    // There is no record at token 3 this time, so trees 1 and 2 overturn one choice each and the
    // tie has to be broken by the default.
    egal.Ambig(1, {{0}, {1, 2}});
    egal.Initial(2);
    EXPECT_EQ(egal.DonneNoArbrePourChangementAmbiguite(1, 1), 2) << "the default wins a tie even when later";
}

TEST_F(TroisArbres, ChoosingASpellingForTheCorrection)
{
    EXPECT_EQ(r.DonneChoixGraphie(1), -1);
    EXPECT_EQ(r.DonneNoGraphieCorrigee(1), -1);
    // Starts as true so that the false below has to come from the call.
    bool choisi = true;
    EXPECT_EQ(r.DonneArbreCourant(1, choisi), 0);
    EXPECT_FALSE(choisi);

    // The choice made for the correction is kept apart from the ambiguity choice: it leaves the
    // current tree where it is, and DonneArbreCourant then answers for this token alone with tree
    // 1.
    r.ChangeChoixGraphie(1, 1);
    EXPECT_EQ(r.DonneChoixGraphie(1), 1);
    EXPECT_EQ(r.DonneNoArbreCourant(), 0) << "the current tree does not change";
    EXPECT_EQ(r.DonneArbreCourant(1, choisi), 1);
    EXPECT_TRUE(choisi);
    EXPECT_EQ(r.DonneNoGraphieCorrigee(1), 1);

    // choisi tells whether a choice was stored, not whether the tree differs: here it becomes true
    // although the tree is still 0.
    r.ChangeChoixGraphie(0, 0);
    EXPECT_EQ(r.DonneArbreCourant(0, choisi), 0) << "a token without record: the current tree";
    EXPECT_TRUE(choisi);
}

TEST(ResAnalyseArbresGraphies, ACorrectionOnATreeNoLongerValidAnswersMinusTwo)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"Ab", "Ab", "Ab"}, {true, true, false});
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    r.Ambig(1, {{0}, {1}, {2}});
    // Spelling 2 belongs to tree 2 alone, which is invalid. It can be chosen because all trees are
    // offered at this point.
    r.ChangeChoixGraphie(1, 2);
    EXPECT_EQ(r.DonneNoGraphieCorrigee(1), 2);
    // Clearing the flag does not forget the stored choice. Its tree is just no longer among those
    // offered, which gives -2, distinct from the -1 that means no choice.
    r.Indicateurs(0);
    EXPECT_EQ(r.DonneNoGraphieCorrigee(1), -2);
    // Storing -1 withdraws the choice, so the answer goes back from -2 to -1.
    r.ChangeChoixGraphie(1, -1);
    EXPECT_EQ(r.DonneNoGraphieCorrigee(1), -1);
}

TEST(ResAnalyseArbresGraphies, AmbiguityOfATokenAgainstTheTextAsTyped)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"Ab", "AB", "Ab"});
    // Trees 0 and 2 rewrite token 1 and tree 1 keeps it as typed, hence two domains.
    r.Ambig(1, {{0, 2}, {1}});
    int niveau = 5;
    EXPECT_TRUE(r.EstAmbigAvecOrig(1, niveau));
    EXPECT_EQ(niveau, 0);
    // Reset to 5 to show that niveau is written on a true answer and left untouched on a false
    // one.
    niveau = 5;
    EXPECT_FALSE(r.EstAmbigAvecOrig(0, niveau));
    EXPECT_EQ(niveau, 5);
    EXPECT_TRUE(r.EstAmbigu(1, 0)) << "several domains";
    EXPECT_FALSE(r.EstAmbigu(0, 0));
    EXPECT_FALSE(r.EstAmbigu(9, 0));

    // The same text but two analyses of the word: still ambiguous.
    r.Mot(1, 0).classe = 3;
    EXPECT_TRUE(r.EstAmbigu(0, 0));
}

// ---- Errors of a unit and corrections of a spelling ----

TEST(ResAnalyseArbresErreurs, ErrorsOfTheUnitByCategoryAndTheUnitsOwnChange)
{
    PhraseEssai p(u"un deux");
    ResultatEssai r(p.racine.get());
    r.Arbres({"Ab", "AB"});
    fixture::ErrInfoReglable style(1, kCertitudeErreur, "", IdArticle(), IdReglage());
    style.masqueCategories = 0x04;
    // The list stores untyped pointers. Converting to ErrInfoImpl first makes the stored address
    // that of the base part, which is what a reader casting back to ErrInfoImpl needs; the derived
    // address could differ.
    Liste erreurs(static_cast<void *>(static_cast<ErrInfoImpl *>(&style)));
    static_cast<AfficheErr *>(r.DonneAffiche(1, 0))->MetsErreurs(&erreurs);

    EXPECT_TRUE(r.AAuMoinsUneErreur(1, 0, 0x04));
    // One shared bit is enough: 0x05 & 0x04 is not zero, whereas 0x01 & 0x04 is.
    EXPECT_TRUE(r.AAuMoinsUneErreur(1, 0, 0x05));
    EXPECT_FALSE(r.AAuMoinsUneErreur(1, 0, 0x01)) << "no language error";
    EXPECT_FALSE(r.AAuMoinsUneErreur(1, 1, 0x04)) << "another tree";
    EXPECT_FALSE(r.AAuMoinsUneErreur(1, 2, 0x04)) << "no such tree";
    EXPECT_FALSE(r.AAuMoinsUneErreur(5, 0, 0x04)) << "a token the segment does not own";

    // A spelling whose tree rewrites the unit has a correction even without a
    // language error.
    EXPECT_FALSE(r.ACorrectionsLingPourNoGraphie(0, 1, 0));
    EXPECT_FALSE(r.AErreursLingPourNoGraphie(0, 1, 0));
    CorrectionImpl changement;
    // The style error alone gave no language correction. Attaching a change to the unit is what
    // turns the answer to true.
    static_cast<AfficheErr *>(r.DonneAffiche(1, 0))->MetsChangement(&changement);
    EXPECT_TRUE(r.ACorrectionsLingPourNoGraphie(0, 1, 0));
    EXPECT_FALSE(r.ACorrectionsLingPourNoGraphie(0, 5, 0));
}

// ---- Display units ----

TEST(ResAnalyseArbresAffiches, UnitsOfATreeInTheSegmentsOwnIntervals)
{
    // Tokens 3 and 4 belong to a daughter; the unit B spans tokens 2 to 5 in
    // tree 0 but each interval starts a unit.
    PhraseEssai p(u"a b c d e f g", {{3, 5}});
    ResultatEssai r(p.racine.get());
    // Neighbouring equal letters form one unit, so tree 0 has A on tokens 0 and 1, B on 2 to 5 and
    // C on 6. The segment owns tokens 0 to 2 and 5 to 6, because the daughter's range {3, 5}
    // excludes its end.
    r.Arbres({"AABBBBC", "ABCDEFG"});
    // B is listed twice, at 2 and at 5, since the daughter cuts it and the second interval opens a
    // unit of its own.
    EXPECT_EQ(r.DonneAffiches(0), (std::vector<int>{0, 2, 5, 6}));
    EXPECT_EQ(r.DonneAffiches(1), (std::vector<int>{0, 1, 2, 5, 6}));
    EXPECT_EQ(r.DonneAffichesArbreCourant(), r.DonneAffiches(0));

    EXPECT_TRUE(r.EstPremierJeton(5)) << "the start of an interval";
    EXPECT_FALSE(r.EstPremierJeton(1));
    EXPECT_TRUE(r.EstPremierJeton(3)) << "a token of the daughter";
    EXPECT_TRUE(r.EstPremierJetonPourArbre(1, 1));

    int debut = -1;
    int fin = -1;
    r.TrouveEtendueJetons(5, debut, fin);
    EXPECT_EQ(debut, 5);
    EXPECT_EQ(fin, 5) << "an extent stays within its interval";
    r.TrouveEtendueJetons(2, debut, fin);
    EXPECT_EQ(debut, 2);
    EXPECT_EQ(fin, 2);
    r.TrouveEtendueJetons(1, debut, fin);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 1);
    r.TrouveEtendueJetonsPourArbre(1, 1, debut, fin);
    EXPECT_EQ(debut, 1);
    EXPECT_EQ(fin, 1);
    // A token of the daughter is its own extent, even though B spans it in the string.
    r.TrouveEtendueJetons(4, debut, fin);
    EXPECT_EQ(debut, 4);
    EXPECT_EQ(fin, 4);
}

TEST(ResAnalyseArbresAffiches, WalkingFromUnitToUnit)
{
    PhraseEssai p(u"a b c d e f g", {{3, 5}});
    ResultatEssai r(p.racine.get());
    r.Arbres({"AABBBBC"});

    // arrivee is checked when a step succeeds; for a failed step it is compared in the single case
    // of the start at 8.
    struct Pas {
        int depart;
        bool trouve;
        int arrivee;
    };
    // Steps stay inside one interval: from 2 the walk fails instead of jumping over the daughter
    // to 5. Starting at -1 is allowed and enters at token 0, while -2 is refused.
    Pas const suivants[] = {{0, true, 2}, {1, true, 2}, {2, false, 3}, {5, true, 6}, {6, false, 7}, {-1, true, 0},
                            {-2, false, -2}};
    for (Pas const &s : suivants) {
        int j = s.depart;
        EXPECT_EQ(r.DonneAfficheSuivante(j), s.trouve) << "next from " << s.depart;
        if (s.trouve) {
            EXPECT_EQ(j, s.arrivee) << "next from " << s.depart;
        }
    }
    // From inside a unit, the step back crosses the rest of that unit first:
    // from token 1 there is no unit before A.
    Pas const precedents[] = {{2, true, 0}, {1, false, -1}, {6, true, 5}, {5, false, 4}, {0, false, -1}, {7, true, 6},
                              {8, false, 8}};
    for (Pas const &s : precedents) {
        int j = s.depart;
        EXPECT_EQ(r.DonneAffichePrecedente(j), s.trouve) << "previous from " << s.depart;
        // Position 7, one past the last token, is a valid start for walking back and reaches 6.
        // Position 8 is too far, and the index must come back unchanged.
        if (s.trouve || s.depart == 8) {
            EXPECT_EQ(j, s.arrivee) << "previous from " << s.depart;
        }
    }
}

TEST(ResAnalyseArbresAffiches, WordsOfAUnitOfSeveralWords)
{
    PhraseEssai p(u"a b c d e");
    ResultatEssai r(p.racine.get());
    r.Arbres({"ABBBC", "ABCDE"});
    // In tree 0 the unit starting at token 1 holds two words, given as ranges that exclude their
    // end: tokens 1 to 2, then token 3.
    r.Mots(0, 1, {{1, 3}, {3, 4}});

    EXPECT_EQ(r.DonneNbMots(1), 2);
    EXPECT_EQ(r.DonneNbMots(0), 1);
    EXPECT_EQ(r.DonneNbMotsPourArbre(1, 1), 1);
    // One word for A, two for B and one for C. Tree 1 has five one-word units.
    EXPECT_EQ(r.DonneNbMotsArbreCourant(), 4);
    EXPECT_EQ(r.DonneNbMotsPourArbre(1, 5), 0) << "no such tree";

    int debut = -1;
    int fin = -1;
    // Without a word number, the extent is that of the word containing the token, here tokens 1 to
    // 2.
    r.TrouveEtendueJetonMot(2, debut, fin);
    EXPECT_EQ(debut, 1);
    EXPECT_EQ(fin, 2);
    r.TrouveEtendueJetonMot(3, debut, fin);
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 3);
    // With a word number, the token just designates the unit: token 2 lies in word 0, yet asking
    // for word 1 gives token 3.
    r.TrouveEtendueJetonMot(2, 1, debut, fin);
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 3);
    r.TrouveEtendueJetonMot(0, debut, fin);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 0);

    int premier = -1;
    int dernier = -1;
    // The comparison is on addresses, so the result must hand out the tree's own word object
    // rather than a copy. Token 2 is inside the unit, not at its start, and still finds it.
    EXPECT_EQ(r.DonneInfoMot(2, 1, &premier, &dernier), &r.Mot(0, 1, 1));
    EXPECT_EQ(premier, 3);
    EXPECT_EQ(dernier, 3);
    EXPECT_EQ(r.DonneInfoMot(3, -1, &premier, &dernier), &r.Mot(0, 1, 1)) << "-1: the word starting at the token";
    EXPECT_EQ(r.DonneInfoMot(2, -1, nullptr, nullptr), nullptr) << "no word starts at token 2";
    // The unit has words 0 and 1, so number 2 gives null. The output pointers may be null when the
    // extent is not wanted.
    EXPECT_EQ(r.DonneInfoMot(2, 2, nullptr, nullptr), nullptr);
    EXPECT_EQ(r.DonneInfoMot(4, 0, &premier, &dernier), &r.Mot(0, 4));
    EXPECT_EQ(premier, 4);
    EXPECT_EQ(dernier, 4);
    // The order of arguments differs between the two calls: token, tree, word for the query, but
    // tree then token for Mot.
    EXPECT_EQ(r.DonneInfoMotPourArbre(2, 1, 0, &premier, &dernier), &r.Mot(1, 2));
    EXPECT_EQ(r.DonneInfoMot(9, 0, nullptr, nullptr), nullptr);

    int jetonMot = -1;
    int lgOrig = -1;
    int lgCorrigee = -1;
    EXPECT_TRUE(r.DonnePosMotInterne(1, 0, 1, jetonMot, lgOrig, lgCorrigee));
    EXPECT_EQ(jetonMot, 3);
    EXPECT_EQ(lgOrig, 11);
    EXPECT_EQ(lgCorrigee, 21);
    jetonMot = -1;
    EXPECT_FALSE(r.DonnePosMotInterne(0, 0, 0, jetonMot, lgOrig, lgCorrigee));
    EXPECT_EQ(jetonMot, -1) << "a one-word unit leaves the outputs";

    // The word count of the current tree is kept until the tree changes.
    r.ChangeNoArbreCourant(1);
    // Tree 1 has five words; a count kept from tree 0 would still say 4.
    EXPECT_EQ(r.DonneNbMotsArbreCourant(), 5);
}

// ---- Walking the words of the text ----

// A text of two sentences whose analyses are segment results of one segment.
class AnalysePhrase : public fixture::AnalyseNeutre {
public:
    // Holds a reference, so the result must outlive this object; each override forwards to it.
    explicit AnalysePhrase(ResultatEssai &r) : r(r) {}
    std::vector<int> const &DonneAffichesArbreCourant() const override { return r.DonneAffichesArbreCourant(); }
    int DonneNbMots(int jeton) const override { return r.DonneNbMots(jeton); }
    void TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const override
    {
        r.TrouveEtendueJetonMot(jeton, noMot, debut, fin);
    }
    ResultatEssai &r;
};

// Supplies the table of sentences that the iterators walk, with each sentence reported visible so
// that none is skipped for that reason.
class TexteEssai : public correcteur::incremental::ConteneurTexte {
public:
    correcteur::incremental::TablePhrases const &DonneTablePhrases() const override { return phrases; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }
    correcteur::incremental::TablePhrases phrases;
};

TEST(ResAnalyseArbresMots, NextAndPreviousWordCrossUnitsAndSentences)
{
    using correcteur::incremental::IterateurInfoMotsTexte;
    PhraseEssai p1(u"a b c d");
    PhraseEssai p2(u"e f");
    // The ranks put p1 before p2, the order in which the walk is expected to cross from one
    // sentence to the other. They are set before the sentences enter the table.
    p1.phrase->MetsRang(1);
    p1.phrase->MajRangOrig();
    p2.phrase->MetsRang(2);
    p2.phrase->MajRangOrig();
    ResultatEssai r1(p1.racine.get());
    ResultatEssai r2(p2.racine.get());
    r1.Arbres({"ABBC"});
    r1.Mots(0, 1, {{1, 2}, {2, 3}});
    // Both tokens of the second sentence form one unit with one word, so the next step from 0
    // leaves the sentence and reaches the end of the text instead of stopping at 1.
    r2.Arbres({"EE"});
    TexteEssai texte;
    texte.phrases[p1.phrase.get()] = {std::make_shared<AnalysePhrase>(r1), 0};
    texte.phrases[p2.phrase.get()] = {std::make_shared<AnalysePhrase>(r2), 0};
    auto const ph1 = texte.DonneIterateurPhrases(p1.phrase.get());
    auto const ph2 = texte.DonneIterateurPhrases(p2.phrase.get());

    EXPECT_EQ(r1.DonneSuivant(IterateurInfoMotsTexte(ph1, 0)), IterateurInfoMotsTexte(ph1, 1));
    EXPECT_EQ(r1.DonneSuivant(IterateurInfoMotsTexte(ph1, 1)), IterateurInfoMotsTexte(ph1, 2)) << "inside a unit";
    EXPECT_EQ(r1.DonneSuivant(IterateurInfoMotsTexte(ph1, 2)), IterateurInfoMotsTexte(ph1, 3));
    EXPECT_EQ(r1.DonneSuivant(IterateurInfoMotsTexte(ph1, 3)), IterateurInfoMotsTexte(ph2, 0))
        << "past the last word, the next sentence";
    EXPECT_EQ(r2.DonneSuivant(IterateurInfoMotsTexte(ph2, 0)), IterateurInfoMotsTexte(texte.FinTexte(), 0));

    EXPECT_EQ(r2.DonnePrecedent(IterateurInfoMotsTexte(ph2, 1)), IterateurInfoMotsTexte(ph2, 0));
    EXPECT_EQ(r2.DonnePrecedent(IterateurInfoMotsTexte(ph2, 0)), IterateurInfoMotsTexte(ph1, 3))
        << "before the first word, the last word of the previous sentence";
    // Stepping back from C lands on 2, the second word of B, and not on 1, where the unit starts.
    EXPECT_EQ(r1.DonnePrecedent(IterateurInfoMotsTexte(ph1, 3)), IterateurInfoMotsTexte(ph1, 2))
        << "the last word of the previous unit";
    EXPECT_EQ(r1.DonnePrecedent(IterateurInfoMotsTexte(ph1, 2)), IterateurInfoMotsTexte(ph1, 1));
    EXPECT_EQ(r1.DonnePrecedent(IterateurInfoMotsTexte(ph1, 1)), IterateurInfoMotsTexte(ph1, 0));
    EXPECT_EQ(r1.DonnePrecedent(IterateurInfoMotsTexte(ph1, 0)), IterateurInfoMotsTexte(ph1, 0))
        << "nothing before the first word of the text";
}

// ---- Dialogue ----

TEST(ResAnalyseArbresDialogue, TheTreeAskedAndTheMothersWordDecide)
{
    PhraseEssai p(u"il dit « oui » .", {{2, 5}});
    ResultatEssai mere(p.racine.get());
    ResultatEssai fille(p.Fille(0));
    mere.Arbres({"ABCCCD"});
    // The daughter's letters describe tokens 2 to 4, so X stands at token 2. Tokens keep their
    // numbers from the whole sentence, which is why the word below is reached with 3.
    fille.Arbres({"XYZ", "XYZ"});
    fille.Mot(1, 3).enDialogue = true;

    // Tree 0 is current and its word at token 3 is not marked; the mark is on tree 1.
    EXPECT_FALSE(fille.EstDansDialogue(3));
    EXPECT_TRUE(fille.EstDansDialoguePourArbre(3, 1)) << "the tree given, not the current one";
    // The daughter has trees 0 and 1, so asking for tree 2 answers false.
    EXPECT_FALSE(fille.EstDansDialoguePourArbre(3, 2));

    // The mother's word at the daughter's place keeps it out of the dialogue;
    // the mother does not own that token, so it has no word there.
    mere.Mot(0, 2).exclutDialogue = true;
    EXPECT_TRUE(fille.EstDansDialoguePourArbre(3, 1));

    // The mark is set on tree 0 alone, so the answer follows the current tree and turns false
    // after the switch to tree 1.
    fille.ContientDialogueArbre(0, true);
    EXPECT_TRUE(fille.ContientDialogue());
    fille.ChangeNoArbreCourant(1);
    EXPECT_FALSE(fille.ContientDialogue());
}

// ---- A result without trees ----

TEST(ResAnalyseArbresSansArbre, EveryQueryGivesTheNoTreeAnswer)
{
    PhraseEssai p(u"un deux trois", {{1, 2}});
    // The base class is built directly, with null as its second argument and no trees added, and
    // every query must still answer without reading a tree.
    ResAnalyseImpl r(p.racine.get(), nullptr);
    EXPECT_EQ(r.DonneNoAnalyse(3), 3);
    EXPECT_EQ(r.DonneNoAnalyseCourant(), 0);
    // Zero spellings here, where a result with trees gives 1 for a token that has no ambiguity
    // record.
    EXPECT_EQ(r.DonneNbGraphies(0), 0);
    EXPECT_EQ(r.DonneNoGraphieCourante(0), 0);
    // Also differs from a result with trees, which answers -1 when no choice was made.
    EXPECT_EQ(r.DonneNoGraphieCorrigee(0), 0);
    EXPECT_EQ(r.DonneChoixAmbiguite(0), -1);
    EXPECT_EQ(r.DonneChoixGraphie(0), -1);
    EXPECT_EQ(r.ChangeChoixAmbiguite(0, 0), 0);
    EXPECT_TRUE(r.ArbreOKSiSansAmbig(0));
    EXPECT_FALSE(r.EstAmbigu(0, 0));
    EXPECT_TRUE(r.EstPremierJeton(0));
    EXPECT_EQ(r.DonneNbMots(0), 0);
    EXPECT_EQ(r.DonneNbMotsArbreCourant(), 0);
    EXPECT_EQ(r.DonneInfoMot(0, 0, nullptr, nullptr), nullptr);
    EXPECT_FALSE(r.EstDansDialogue(0));
    EXPECT_FALSE(r.ContientDialogue());
    bool choisi = true;
    EXPECT_EQ(r.DonneArbreCourant(0, choisi), 0);
    EXPECT_FALSE(choisi);
    int debut = -1;
    int fin = -1;
    r.TrouveEtendueJetonMot(2, debut, fin);
    EXPECT_EQ(debut, 2);
    EXPECT_EQ(fin, 2);
    // Without trees the units are the first and last tokens of the intervals
    // the segment covers.
    EXPECT_EQ(r.DonneAffichesArbreCourant(), (std::vector<int>{0, 2}));
    // The walk does not follow the unit list above: it moves token by token, so from 0 it reaches
    // 1, the daughter's token, which the list leaves out.
    int j = 0;
    EXPECT_TRUE(r.DonneAfficheSuivante(j));
    EXPECT_EQ(j, 1);
    // Token 2 is the last of the sentence, so there is no next one.
    j = 2;
    EXPECT_FALSE(r.DonneAfficheSuivante(j));
    j = 1;
    EXPECT_TRUE(r.DonneAffichePrecedente(j));
    EXPECT_EQ(j, 0);
    int index = -1;
    int nombre = -1;
    r.TrouveIndexEtNbAnalyses(index, nombre);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(nombre, 0);
}

} // namespace

// The look-ups of the combinations controller and the page built from them, on
// data written by the combinations writer: grouping by sense, longer
// combinations listed under the shorter ones they contain, ordering, the
// comparison with another word, the multi-word expressions, the analysis
// candidates, and the page's texts, strengths and translations.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace {

using ecrivaincombi::Combinaison;
using ecrivaincombi::EcrivainCombi;
using ecrivaincombi::Noeud;
using testing::NiceMock;
using testing::Return;

// A word of the tests with its senses in the combinations.
class MotSens : public essaicombi::MotCombiEssai {
public:
    // sens keeps the word's own order, which the ranks on the page follow; left empty, the word
    // declares no sense.
    MotSens(int32_t no, char16_t const *texte, std::vector<uint8_t> sens = {})
        : MotCombiEssai(no, texte), sens(std::move(sens))
    {
    }
    void DonneListeSensCombi(std::vector<uint8_t> &liste) const override
    {
        liste.insert(liste.end(), sens.begin(), sens.end());
    }
    UniChaineFormatee DonneDescrSensCombi(ContextePerso const &, uint8_t no, int32_t, bool) const override
    {
        // The number becomes a single character, so the label holds for senses 0 to 9.
        return UniChaineFormatee(UniChaine(std::u16string(u"sens ") + char16_t(u'0' + no)),
                                 UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotSens(*this); }
    bool MotEquivalent(InterfaceRovavo_MotResultat const *autre) const override
    {
        // Words are equivalent when their numbers agree, whatever their texts or senses; a null
        // word is equivalent to none.
        return autre && autre->NoMot() == NoMot();
    }
    std::vector<uint8_t> sens;
};

// One branch: relation and daughter (its word and sub-branches).
struct BrancheEssai {
    // filles are the branches below mot, not its sisters: {3, 2, {{4, 3, {}}}} is word 2 by
    // relation 3, with word 3 under it by relation 4.
    uint8_t relation;
    int32_t mot;
    std::vector<BrancheEssai> filles;
};

Noeud NoeudEssai(int32_t mot, std::vector<BrancheEssai> const &filles, uint64_t masque = 0)
{
    // Builds the tree from the top, calling itself for each branch. Relation and position belong
    // to the daughter node, so they are set on the returned node before it is copied into filles.
    // Sisters get positions 1, 2, 3 in the order given, and masque goes to the root alone.
    Noeud n;
    n.noMot = mot;
    n.categ = 5;
    n.masqueMarques = masque;
    int16_t position = 1;
    for (BrancheEssai const &b : filles) {
        Noeud f = NoeudEssai(b.mot, b.filles);
        f.relation = b.relation;
        f.position = position++;
        n.filles.push_back(f);
    }
    return n;
}

// A combination of the tests: its root, score (valeur × 10^(exposant-1)), flags
// and the sense mask of its root.
struct CombiEssai {
    // Ecris sets no exponent, and the score read back is valeur itself: 10 gives 10. In masque,
    // bit s stands for sense s, so 0b10 is sense 1.
    int32_t racine;
    std::vector<BrancheEssai> branches;
    uint32_t valeur = 5;
    uint64_t masque = 0;
    uint32_t drapeaux = 0;
};

// Writes the combinations; every word of a combination lists it, in the group of
// its node count, flagged; the words' marks width is 3.
class DonneesCombis {
public:
    DonneesCombis() { EXPECT_TRUE(dossier.isValid()); }

    UniChemin Rep() const { return UniChemin(UniChaine(dossier.path())); }

    // Turns the trees into a data set, writes it and opens a controller on it. A combination's
    // number is its index in combis. Calls on one object write to the same directory, so a test
    // that needs two controllers at once takes a second DonneesCombis.
    std::unique_ptr<CtrlCombi> Ecris(std::vector<CombiEssai> const &combis, SensCombi idiome = SensCombi(),
                                     std::map<int32_t, std::vector<ecrivaincombi::Traduction>> traductions = {})
    {
        fixture::AssistantCombiFixture assistant(Rep(), eLangue::Francais);
        EcrivainCombi e(assistant);
        std::map<int32_t, ecrivaincombi::Mot> mots;
        for (size_t i = 0; i < combis.size(); ++i) {
            CombiEssai const &c = combis[i];
            Combinaison k;
            k.valeur = c.valeur;
            k.drapeaux = c.drapeaux;
            k.racine = NoeudEssai(c.racine, c.branches, c.masque);
            e.combinaisons.push_back(k);
            // A set, so that a word standing twice in a tree lists the combination once.
            std::set<int32_t> nos;
            auto collecte = [&](auto &&soi, Noeud const &n) -> void {
                nos.insert(n.noMot);
                for (Noeud const &f : n.filles)
                    soi(soi, f);
            };
            collecte(collecte, k.racine);
            // Groups go by the number of distinct words: two give index 0, three give 1, five or
            // more give 3. A tree needs at least two distinct words, as the unsigned subtraction
            // would wrap below that.
            size_t const groupe = std::min<size_t>(nos.size(), 5) - 2;
            for (int32_t no : nos) {
                ecrivaincombi::Mot &m = mots[no];
                m.categ = 5;
                m.noMot = no;
                m.largeurMarques = 3;
                m.groupes[groupe].push_back(EntreeListeCombi{int32_t(i), true});
            }
        }
        // The map has gathered one record per word, as the writer requires, and hands them over by
        // ascending number. The filtered count is the full count: combinations flagged censurable
        // are not taken off.
        for (auto &[no, m] : mots) {
            uint16_t n = 0;
            for (auto const &g : m.groupes)
                n = uint16_t(n + g.size());
            m.nbCombisFiltrees = n;
            e.mots.push_back(m);
        }
        e.traductions = std::move(traductions);
        e.Ecris(dossier.path().toStdString());
        // The controller gets an assistant of its own, which carries the settings under test.
        // parNoMot is copied here, so a test has to set it before calling Ecris.
        auto *a = new fixture::AssistantCombiFixture(Rep(), eLangue::Francais);
        a->idiome = idiome;
        a->parNoMot = parNoMot;
        return std::unique_ptr<CtrlCombi>(static_cast<CtrlCombi *>(CtrlCombiPub::CreeInstance(a)));
    }

    // The directory is deleted with this object, which must therefore outlive the controllers that
    // read from it.
    QTemporaryDir dossier;
    // Whether the assistant lets the controller match analysis candidates by
    // word numbers alone.
    bool parNoMot = false;
};

// The look-up's answer: per sense (mask, rank, count), per group, the numbers
// shown with, for each, the numbers listed under it.
struct Page {
    // The entries of parSens point to combinations that combis holds. One shown under two senses
    // appears twice in parSens but once in combis, so combis is the list to free.
    CombisMotParSens parSens;
    std::vector<Combi *> combis;
    float maximum = -1;

    ~Page()
    {
        for (Combi *c : combis)
            delete c;
    }
    std::vector<int32_t> Montrees(size_t sens = 0, size_t groupe = 0) const
    {
        // sens and groupe are places in iteration order and must exist, since advancing past the
        // end is undefined. Combinations listed under another are left out; Liees gives those.
        std::vector<int32_t> nos;
        auto s = parSens.begin();
        std::advance(s, long(sens));
        auto g = s->second.begin();
        std::advance(g, long(groupe));
        for (CombiAffichage const &e : g->second)
            nos.push_back(e.combi->DonneNoCombi());
        return nos;
    }
    std::vector<int32_t> Liees(size_t i) const
    {
        // Looks at the first group of the first sense, so i is a place in what Montrees() returns
        // without arguments.
        std::vector<int32_t> nos;
        CombiAffichage const &e = parSens.begin()->second.begin()->second[i];
        for (Combi *c : e.liste)
            nos.push_back(c->DonneNoCombi());
        return nos;
    }
    std::vector<int32_t> Rangs() const
    {
        std::vector<int32_t> r;
        for (auto const &[s, g] : parSens)
            r.push_back(s.rang);
        return r;
    }
};

class RecherchesCombis : public testing::Test {
protected:
    DonneesCombis donnees;
};

} // namespace

TEST_F(RecherchesCombis, SensesOfAWord)
{
    // sensMot is the word's list and masques has one mask per combination; the last two columns
    // are the ranks and masks expected on the page. Ranks from 1 are places in the word's list, 98
    // is no particular sense and 99 the idioms.
    struct Cas {
        char const *nom;
        std::vector<uint8_t> sensMot;
        std::vector<uint64_t> masques;
        uint64_t idiome;
        std::vector<int32_t> rangs;
        std::vector<uint64_t> masquesPage;
    } const cas[] = {
        // Two senses of the word and combinations of no sense: the latter go.
        {"twoSensesDropTheNoSenseGroup", {0, 1}, {0b01, 0b10, 0}, 0, {1, 2}, {0b01, 0b10}},
        {"oneSenseKeepsItsCombinations", {0}, {0b01, 0b01}, 0, {1}, {0b01}},
        // Listed in another order, the ranks follow the word's list.
        {"ranksFollowTheWordsList", {1, 0}, {0b01, 0b10}, 0, {1, 2}, {0b10, 0b01}},
        // A mask with no bit of the word's senses is of no particular sense.
        {"foreignSenseGoesToRank98", {0}, {0b10}, 0, {98}, {0}},
        // Idioms and no particular sense: both stay, idioms last.
        {"idiomsAndNoSenseStay", {2}, {0b100, 0}, 0b100, {98, 99}, {0, 0b100}},
        // A combination of two of the word's senses is shown under both.
        {"aCombinationUnderTwoSenses", {0, 1}, {0b11}, 0, {1, 2}, {0b01, 0b10}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<CombiEssai> combis;
        // Different daughters, words 10, 11 and so on, keep the combinations from containing one
        // another, so the senses alone decide the page.
        for (size_t i = 0; i < c.masques.size(); ++i)
            combis.push_back(CombiEssai{1, {{3, int32_t(10 + i), {}}}, 5, c.masques[i]});
        SensCombi idiome;
        idiome.masque = c.idiome;
        auto const ctrl = donnees.Ecris(combis, idiome);
        MotSens const mot(1, u"base", c.sensMot);
        Page p;
        ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
        EXPECT_EQ(p.Rangs(), c.rangs);
        std::vector<uint64_t> masques;
        for (auto const &[s, g] : p.parSens)
            masques.push_back(s.masque);
        EXPECT_EQ(masques, c.masquesPage);
        // This counts what was read, not what is shown: the first case reads three and drops one,
        // the last reads one and shows it twice.
        EXPECT_EQ(p.combis.size(), c.masques.size());
    }
}

TEST_F(RecherchesCombis, IdiomsAreLabelledAndRankedLast)
{
    SensCombi idiome;
    // Bit 2 marks the idioms. The word has sense 2 in its list as well, and yet combination 0
    // comes under rank 99 and not rank 2.
    idiome.masque = 0b100;
    auto const ctrl = donnees.Ecris({{1, {{3, 10, {}}}, 5, 0b100}, {1, {{3, 11, {}}}, 5, 0b001}}, idiome);
    MotSens const mot(1, u"base", {0, 2});
    Page p;
    ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
    ASSERT_EQ(p.Rangs(), (std::vector<int32_t>{1, 99}));
    // The keys are sorted by rank, so the last one is that of the idioms.
    EXPECT_EQ(std::prev(p.parSens.end())->first.libelle.DonneChaineNonFormatee(), UniChaine(u"Idioms"));
}

TEST_F(RecherchesCombis, LongerCombinationsUnderTheShorterOnesTheyContain)
{
    struct Cas {
        char const *nom;
        // The longer combination stands alone when its score passes 1.3 times that of the shorter.
        // The limit here is 13, with 15 and 12 on either side of it.
        uint32_t scoreLongue;
        std::vector<int32_t> montrees;
        std::vector<int32_t> lieesDeLaCourte;
    } const cas[] = {
        // 15 > 1.3 × 10: the longer one stands alone, the stronger first.
        {"muchStrongerStandsAlone", 15, {1, 0}, {}},
        {"notMuchStrongerIsListedUnder", 12, {0}, {1}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // 0: base → 2 (score 10); 1: base → 2 → 3; 2: 5 → 6 → base, level 2,
        // contained in nothing shorter.
        auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}, 10},
                                         {1, {{3, 2, {{4, 3, {}}}}}, c.scoreLongue},
                                         {5, {{1, 6, {{3, 1, {}}}}}, 30}});
        MotSens const mot(1, u"base");
        Page p;
        ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
        ASSERT_EQ(p.parSens.size(), 1u);
        EXPECT_EQ(p.Montrees(), c.montrees);
        // The place of combination 0 in the list: 1 when the stronger one comes before it, 0 when
        // it is shown alone.
        size_t const courte = size_t(std::find(c.montrees.begin(), c.montrees.end(), 0) - c.montrees.begin());
        EXPECT_EQ(p.Liees(courte), c.lieesDeLaCourte);
        // A shown entry's level counts the combinations under it.
        EXPECT_EQ(p.parSens.begin()->second.begin()->second[courte].niveau, int32_t(c.lieesDeLaCourte.size()));
        // Two in both cases, 2 + 0 or 1 + 1. Combination 2 is not in this count, although its
        // score of 30 is the maximum the look-up gives.
        EXPECT_EQ(p.parSens.begin()->first.nb, c.montrees.size() + c.lieesDeLaCourte.size());
        EXPECT_FLOAT_EQ(p.maximum, 30.0f);
    }
}

TEST_F(RecherchesCombis, FlagsFilteringAndBadWords)
{
    // Combination 1 carries flag 8, censurable, and is the one the filter takes away.
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}, 5}, {1, {{3, 4, {}}}, 5, 0, 8}});
    MotSens const mot(1, u"base");
    struct Cas {
        char const *nom;
        InterfaceRovavo_MotResultat const *mot;
        bool filtre;
        size_t lues;
    };
    MotSens const inconnu(99, u"inconnu");
    MotSens const negatif(-4, u"négatif");
    // The same number as the base word but, with principal false, from another dictionary: the
    // number alone must not be enough to find combinations.
    essaicombi::MotCombiEssai const autreDico(1, u"base", 5, false, false);
    Cas const cas[] = {
        {"unfiltered", &mot, false, 2},
        {"filteredDropsTheCensored", &mot, true, 1},
        {"unknownWord", &inconnu, false, 0},
        {"negativeWord", &negatif, false, 0},
        {"outsideTheMainDictionary", &autreDico, false, 0},
        {"noWord", nullptr, false, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Page p;
        ctrl->DonneCombisMot(nullptr, p.parSens, c.mot, c.filtre, p.maximum, p.combis);
        EXPECT_EQ(p.combis.size(), c.lues);
        EXPECT_EQ(p.parSens.empty(), c.lues == 0);
    }
}

TEST_F(RecherchesCombis, AWordWhoseEntriesAreNotFlaggedShowsNothing)
{
    // Written without DonneesCombis::Ecris, which flags the entries it makes: here both words list
    // the combination with the flag off.
    fixture::AssistantCombiFixture assistant(donnees.Rep(), eLangue::Francais);
    EcrivainCombi e(assistant);
    Combinaison k;
    k.racine = NoeudEssai(1, {{3, 2, {}}});
    e.combinaisons.push_back(k);
    for (int32_t no : {1, 2}) {
        ecrivaincombi::Mot m;
        m.categ = 5;
        m.noMot = no;
        m.groupes[0] = {{0, false}};
        m.nbCombisFiltrees = 1;
        e.mots.push_back(m);
    }
    e.Ecris(donnees.dossier.path().toStdString());
    std::unique_ptr<CtrlCombi> const ctrl(static_cast<CtrlCombi *>(
        CtrlCombiPub::CreeInstance(new fixture::AssistantCombiFixture(donnees.Rep(), eLangue::Francais))));
    MotSens const mot(1, u"base");
    // The count still says one, while the look-up that builds the page passes over unflagged
    // entries and gives nothing.
    EXPECT_EQ(ctrl->DonneNbCombis(&mot, false, nullptr), 1);
    Page p;
    ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
    EXPECT_TRUE(p.parSens.empty());
    EXPECT_TRUE(p.combis.empty());
}

TEST_F(RecherchesCombis, ComparisonWithAnotherWord)
{
    // Word 1 with 2 and with 3; word 7 with 2 only.
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}}, {1, {{3, 3, {}}}}, {7, {{3, 2, {}}}}});
    MotSens const mot(1, u"base");
    MotSens const autre(7, u"autre");
    Page p;
    ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
    std::vector<Combi *> autres;
    float maximum = 0;
    // Works on the page already read: a combination of the page is tied to the one that the other
    // word forms with the same partner, and the latter is handed back in autres.
    ctrl->CompareCombisMots(nullptr, &autre, p.parSens, false, maximum, autres);
    ASSERT_EQ(autres.size(), 1u);
    std::map<int32_t, int32_t> comparaisons;
    // Combination 0 (1 with 2) is tied to 2 (7 with 2); combination 1 (1 with 3) has no
    // counterpart, which the map records as -1.
    for (Combi *c : p.combis)
        comparaisons[c->DonneNoCombi()] = c->DonneCombiComparaison() ? c->DonneCombiComparaison()->DonneNoCombi() : -1;
    EXPECT_EQ(comparaisons, (std::map<int32_t, int32_t>{{0, 2}, {1, -1}}));
    // Freed after the last use, because combinations of p point to these.
    for (Combi *c : autres)
        delete c;
}

TEST_F(RecherchesCombis, MultiWordExpressions)
{
    // 0: 1 → 2; 1: 1 → 2 → 3 (three words); 2: 2 → 4.
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}}, {1, {{3, 2, {{4, 3, {}}}}}}, {2, {{3, 4, {}}}}});
    MotSens const un(1, u"un");
    MotSens const deux(2, u"deux");
    // utilises holds the numbers already given, and poids must be above 1 for an answer. The
    // six-word case repeats the same two words, so it is refused for its length and not for want
    // of a shared combination.
    struct Cas {
        char const *nom;
        std::vector<InterfaceRovavo_MotResultat const *> mots;
        float poids;
        std::set<int32_t> utilises;
        std::vector<int32_t> attendus;
    } const cas[] = {
        // The two-word combination first, then the longer one (within five).
        {"sharedCombinations", {&un, &deux}, 2.0f, {}, {0, 1}},
        {"alreadyUsedIsNotGivenAgain", {&un, &deux}, 2.0f, {0}, {1}},
        {"weightOfExactlyOne", {&un, &deux}, 1.0f, {}, {}},
        {"sixWords", {&un, &deux, &un, &deux, &un, &deux}, 2.0f, {}, {}},
        {"noWords", {}, 2.0f, {}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CandidatMultiMots candidat;
        for (InterfaceRovavo_MotResultat const *m : c.mots)
            candidat.mots.push_back(MotCandidatMultiMots{m, nbk::ChaineN()});
        candidat.poids = c.poids;
        std::vector<CombiMultiMots> sortie;
        // A copy for each case, because the look-up adds the numbers it gives, as the loop below
        // checks. Its return value says whether it gave one.
        std::set<int32_t> utilises = c.utilises;
        EXPECT_EQ(ctrl->DonneCombisMultiMots(nullptr, sortie, candidat, utilises, false), !c.attendus.empty());
        std::vector<int32_t> nos;
        for (CombiMultiMots const &r : sortie) {
            nos.push_back(r.noCombi);
            EXPECT_FALSE(r.texte.EstVide());
            EXPECT_EQ(r.mots.size(), 2u);
            EXPECT_TRUE(utilises.count(r.noCombi));
        }
        EXPECT_EQ(nos, c.attendus);
    }
}

TEST_F(RecherchesCombis, AnalysisCandidates)
{
    // Both ways of matching: reading the records, and the index read once.
    for (bool const parNoMot : {false, true}) {
        SCOPED_TRACE(parNoMot ? "byWordNumbers" : "byRecords");
        // Set before Ecris, which passes it on to the controller's assistant.
        donnees.parNoMot = parNoMot;
        // 0: 2 → 1 (rooted at the other word), 1: 1 → 2 (score 40, no determiner),
        // 2: 1 → 3.
        auto const ctrl = donnees.Ecris({{2, {{3, 1, {}}}, 9}, {1, {{3, 2, {}}}, 40, 0b001}, {1, {{3, 3, {}}}, 7}});
        // The order of the words counts, as base has to be the root: 1 with 2 gives combination 1,
        // 2 with 1 gives combination 0. attendu is compared when score is above 0; in the other
        // rows its 0 means nothing.
        struct Cas {
            char const *nom;
            int32_t base;
            int32_t autre;
            int32_t attendu;
            float score;
        } const cas[] = {
            {"theCombinationRootedAtTheBase", 1, 2, 1, 40.0f},
            {"reversedGivesTheOtherRoot", 2, 1, 0, 9.0f},
            {"noSharedCombination", 3, 2, 0, 0.0f},
            {"unknownWord", 1, 77, 0, 0.0f},
            {"negativeWord", -1, 2, 0, 0.0f},
        };
        for (Cas const &c : cas) {
            SCOPED_TRACE(c.nom);
            CombiAnalyse candidat(5, 5, c.base, c.autre, 0, 0, eLangue::Francais);
            // Values left over from an earlier search, as it were: a search without a match must
            // bring both back to 0.
            candidat.score = 99;
            candidat.drapeaux = 0x7;
            int32_t no = -1;
            ctrl->EvalueCombiAnalyse(&candidat, &no, nullptr);
            EXPECT_FLOAT_EQ(candidat.score, c.score);
            if (c.score > 0) {
                EXPECT_EQ(no, c.attendu);
                EXPECT_EQ(candidat.noCombiTrouvee, c.attendu);
                EXPECT_EQ(candidat.drapeaux, 0x80);
            } else {
                EXPECT_EQ(no, -1);
                EXPECT_EQ(candidat.drapeaux, 0);
            }
        }
        // A test object that refuses leaves the candidate unmatched (it is asked
        // on the records even when word numbers would do).
        struct Refus : TestCombiAnalyse {
            // Words 1 and 2 do match combination 1, so it is this answer that leaves the candidate
            // with score 0.
            bool Accepte(CombiAnalyse *, ArbreCombi *, BrancheCombi *) override { return false; }
        } refus;
        CombiAnalyse candidat(5, 5, 1, 2, 0, 0, eLangue::Francais);
        ctrl->EvalueCombiAnalyse(&candidat, nullptr, &refus);
        EXPECT_EQ(candidat.score, 0.0f);
        // A null candidate must be let through without being read.
        ctrl->EvalueCombiAnalyse(nullptr, nullptr, nullptr);
    }
}

TEST_F(RecherchesCombis, AnalysisByWordNumbersAnswersAsTheRecords)
{
    // Two combinations of one pair (the lower number is taken), one for display
    // only (never matched), one flagged for the analysis, sense masks, a
    // three-word combination (not a candidate's), and a word of many pairs.
    std::vector<CombiEssai> const combis = {
        {1, {{3, 2, {}}}, 40, 0b101},
        {1, {{4, 2, {}}}, 90},
        {2, {{3, 3, {}}}, 12, 0, 0x01},
        {3, {{3, 4, {}}}, 30, 0b010, 0x02},
        {4, {{3, 1, {}}}, 8, 0b111},
        {5, {{3, 6, {{4, 7, {}}}}}, 20},
        {6, {{3, 1, {}}}, 15},
        {6, {{3, 2, {}}}, 16},
        {6, {{3, 3, {}}}, 17},
    };
    // The first controller matches on the records, the second by word numbers. Both are alive at
    // once, so each has its own directory.
    auto const parRecords = donnees.Ecris(combis);
    DonneesCombis autres;
    autres.parNoMot = true;
    auto const parNumeros = autres.Ecris(combis);
    int trouves = 0;
    // The numbers run past the data on both sides: -1 and 0 are no words, and 8 is in no
    // combination. With the two categories this makes 10 × 10 × 2 = 200 candidates.
    for (int32_t a = -1; a <= 8; ++a)
        for (int32_t b = -1; b <= 8; ++b)
            for (uint16_t categ : {uint16_t(5), uint16_t(4)}) {
                SCOPED_TRACE(testing::Message() << a << " " << b << " categ " << categ);
                CombiAnalyse attendu(categ, 5, a, b, 0, 0, eLangue::Francais);
                // Copied before either search, so that both start from the same candidate.
                CombiAnalyse obtenu = attendu;
                int32_t noAttendu = -1;
                int32_t noObtenu = -1;
                parRecords->EvalueCombiAnalyse(&attendu, &noAttendu, nullptr);
                parNumeros->EvalueCombiAnalyse(&obtenu, &noObtenu, nullptr);
                EXPECT_EQ(noObtenu, noAttendu);
                EXPECT_EQ(obtenu, attendu);
                EXPECT_FLOAT_EQ(obtenu.score, attendu.score);
                EXPECT_FLOAT_EQ(obtenu.multiplicateur, attendu.multiplicateur);
                EXPECT_EQ(obtenu.drapeaux, attendu.drapeaux);
                EXPECT_EQ(obtenu.masqueRacine, attendu.masqueRacine);
                EXPECT_EQ(obtenu.masqueFille, attendu.masqueFille);
                EXPECT_EQ(obtenu.noCombiTrouvee, attendu.noCombiTrouvee);
                // Matches are counted because two searches that both found nothing would also
                // agree.
                trouves += noAttendu >= 0 ? 1 : 0;
            }
    // 1-2, 3-4, 4-1, 6-1, 6-2, 6-3 in the data's category; the display-only one
    // and the other root's ways are not.
    EXPECT_EQ(trouves, 6);
    CombiAnalyse candidat(5, 5, 1, 2, 0, 0, eLangue::Francais);
    int32_t no = -1;
    parNumeros->EvalueCombiAnalyse(&candidat, &no, nullptr);
    // Combination 0 with its score of 40, not combination 1 with 90: between two on the same pair
    // the lower number wins over the higher score.
    EXPECT_EQ(no, 0);
    EXPECT_FLOAT_EQ(candidat.score, 40.0f);
    EXPECT_EQ(candidat.masqueRacine, 0b101u);
}

TEST_F(RecherchesCombis, OneCombinationForAWord)
{
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}}, {4, {{3, 5, {}}}}});
    fixture::AssistantCombiFixture assistant(donnees.Rep(), eLangue::Francais);
    MotSens const mot(1, u"base");
    NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::InterfaceRovavoFixtureFR interface{contexte, nullptr};
    // The combination belongs to the caller. Its root is word 1 itself, hence the base mark
    // expected on it.
    std::unique_ptr<Combi> const combi = ctrl->DonneCombiPourMot(interface, 0, &mot);
    ASSERT_NE(combi, nullptr);
    EXPECT_TRUE(combi->DonneRacine()->estBase);
    // Not one of the word's combinations, negative, or out of range.
    for (int32_t n : {1, -1, 5000})
        EXPECT_EQ(ctrl->DonneCombiPourMot(interface, n, &mot), nullptr) << n;
}

// ---- The page ----

namespace {

// The fixture module's interface, whose word numbers give test words named "m"
// and their number.
class InterfaceCombisEssai : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMotEtCategCombi(int noMot, uint8_t, bool) override
    {
        // The category is not looked at: the number alone makes the word.
        return DonneMotResultatPourNoMot(noMot, eLangue::Francais, false, true);
    }
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue, bool, bool) override
    {
        // Numbers from 0 down are no words and give null. Otherwise the caller gets a new object
        // to free, with a text such as m12 for word 12; the page's order by text rests on these
        // names.
        if (noMot <= 0)
            return nullptr;
        std::u16string texte(u"m");
        for (char c : std::to_string(noMot))
            texte += char16_t(c);
        return new MotSens(noMot, texte.c_str());
    }
};

class PageCombis : public testing::Test {
protected:
    void SetUp() override
    {
        // Unloads the library before registering the fixture modules, so that a test does not
        // start on what an earlier one loaded.
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        // Both languages active: the translations are shown.
        ON_CALL(contexte.prefs, LangueEstActive(testing::_)).WillByDefault(Return(true));
    }
    void TearDown() override
    {
        // The module may still hold the controller that a test lent it, and that controller died
        // with the test body. The pointer is cleared first, while the module is still registered.
        fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }
    void Filtrage(int niveau)
    {
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{niveau}));
    }

    DonneesCombis donnees;
    // Declared before interface, which is built on it and must be destroyed first.
    NiceMock<fixture::ContextePersoLexique> contexte;
    InterfaceCombisEssai interface{contexte, nullptr};
};

std::vector<ecrivaincombi::Traduction> TraductionsEssai(std::vector<std::pair<char16_t const *, char16_t const *>> t)
{
    std::vector<ecrivaincombi::Traduction> r;
    for (auto const &[texte, contexte] : t)
        r.push_back(ecrivaincombi::Traduction{UniChaine(texte), UniChaine(contexte), 0, 0});
    return r;
}

} // namespace

TEST_F(PageCombis, HierarchyTextsAndStrengths)
{
    // Word 1 (senses 0 and 1): 0 with 2 under sense 0 (score 10), 1 with 3 under
    // sense 1 (score 3), 2 longer under 0.
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}, 10, 0b01},
                                     {1, {{3, 3, {}}}, 3, 0b10},
                                     {1, {{3, 2, {{4, 5, {}}}}}, 12, 0b01}},
                                    SensCombi(), {{0, TraductionsEssai({{u"marcher", u""}, {u"aller", u"fig."}})}});
    MotSens const mot(1, u"base", {0, 1});
    Filtrage(0);
    ResultatsCombisImpl const page(interface, mot, *ctrl);
    ASSERT_EQ(page.DonneSens().size(), 2u);
    for (SensCombiAffiche const *s : page.DonneSens())
        EXPECT_TRUE(s->AfficheEnteteSens());
    EXPECT_EQ(page.DonneSens()[0]->DonneLibelle().DonneChaineNonFormatee(), UniChaine(u"sens 0"));
    // Combinations 0 and 2: the longer one is counted although it is listed under 0, its 12 being
    // below 1.3 × 10.
    EXPECT_EQ(page.DonneSens()[0]->DonneNbCombis(), 2u);
    ASSERT_EQ(page.DonneSens()[0]->DonneGroupes().size(), 1u);
    GroupeCombiAffiche const *groupe = page.DonneSens()[0]->DonneGroupes()[0];
    // The group's name carries the relation of the root's branch, 3 in these data.
    EXPECT_EQ(groupe->DonneNomGroupe(), UniChaine(u"groupe 3"));
    ASSERT_EQ(groupe->DonneCombis().size(), 1u);
    CombiAffichee *haute = groupe->DonneCombis()[0];
    EXPECT_EQ(haute->DonneNoCombi(), 0);
    EXPECT_EQ(haute->DonneNiveau(), 1);
    ASSERT_EQ(haute->DonneCombisLiees().size(), 1u);
    EXPECT_EQ(haute->DonneCombisLiees()[0]->DonneNoCombi(), 2);
    EXPECT_EQ(haute->DonneCombisLiees()[0]->DonneNiveau(), 0);
    // Strengths over the highest score, 12.
    EXPECT_NEAR(haute->DonneForceRelative(), std::log(11.0f) / std::log(13.0f), 1e-6);
    // Strength is log(1 + score) over log(1 + highest score): 2.398 / 2.565 = 0.935 for score 10,
    // and 1 for the highest itself.
    EXPECT_FLOAT_EQ(haute->DonneCombisLiees()[0]->DonneForceRelative(), 1.0f);
    EXPECT_EQ(haute->DonneComparaison(), nullptr);
    // The translations: plain and styled.
    ASSERT_EQ(haute->DonneTraductions().size(), 2u);
    // The plain text joins the context straight to the word, while the styled one has a space
    // after it. A bullet divides the translations in both.
    EXPECT_EQ(haute->DonneTraductionsTexte(), UniChaine(u"marcher \u2022 (fig.)aller"));
    EXPECT_EQ(UniChaine(haute->DonneTraductionsStylees()),
              UniChaine(u"<StyleTraduction>marcher</StyleTraduction><StyleTraduction> \u2022 </StyleTraduction>"
                        u"<StyleContexte>(fig.) </StyleContexte><StyleTraduction>aller</StyleTraduction>"));
    EXPECT_TRUE(haute->DonneCombisLiees()[0]->DonneTraductionsTexte().EstVide());
    EXPECT_TRUE(UniChaine(haute->DonneCombisLiees()[0]->DonneTraductionsStylees()).EstVide());
}

TEST_F(PageCombis, NoTranslationsForASingleLanguage)
{
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}}}, SensCombi(), {{0, TraductionsEssai({{u"walk", u""}})}});
    MotSens const mot(1, u"base");
    // A later ON_CALL takes precedence over the general one of SetUp, so English alone becomes
    // inactive. It has to come before the page is built. The data do hold a translation, which the
    // setting keeps off the page.
    ON_CALL(contexte.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(Return(false));
    ResultatsCombisImpl const page(interface, mot, *ctrl);
    CombiAffichee const *c = page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis()[0];
    EXPECT_TRUE(c->DonneTraductions().empty());
    EXPECT_TRUE(UniChaine(c->DonneTraductionsStylees()).EstVide());
}

TEST_F(PageCombis, OneSenseHasNoHeaderAndNoScoreGivesNoStrength)
{
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}, 0, 0b01}});
    MotSens const mot(1, u"base", {0});
    ResultatsCombisImpl const page(interface, mot, *ctrl);
    ASSERT_EQ(page.DonneSens().size(), 1u);
    EXPECT_FALSE(page.DonneSens()[0]->AfficheEnteteSens());
    // With a highest score of 0 the quotient would be log 1 / log 1, that is 0 over 0; a strength
    // of 0 is expected instead.
    EXPECT_FLOAT_EQ(page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis()[0]->DonneForceRelative(), 0.0f);
    EXPECT_TRUE(ResultatsCombisImpl().DonneSens().empty());
}

TEST_F(PageCombis, NoTranslationToGive)
{
    // Flag 0x10: no translation applies.
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}, 5, 0, 0x10}}, SensCombi(),
                                    {{0, TraductionsEssai({{u"walk", u""}})}});
    MotSens const mot(1, u"base");
    ResultatsCombisImpl const page(interface, mot, *ctrl);
    CombiAffichee const *c = page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis()[0];
    // The flag wins over the data: a translation is written for combination 0, but the list stays
    // empty and the styled text says that there is none.
    EXPECT_TRUE(c->TraductionNonApplicable());
    EXPECT_TRUE(c->DonneTraductions().empty());
    EXPECT_EQ(UniChaine(c->DonneTraductionsStylees()),
              UniChaine(u"<StyleSansTraduction>(sans traduction)</StyleSansTraduction>"));
}

TEST_F(PageCombis, ADamagedTranslationsFileShowsNoTranslation)
{
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}}}, SensCombi(), {{0, TraductionsEssai({{u"walk", u""}})}});
    // Cut the translations file after its header.
    QString const chemin = donnees.dossier.path() + "/Combi/Combi.11.psi";
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    // Takes off the last three octets, bounded at 0 for a shorter file. A new controller is then
    // opened, since the first was made before the cut.
    fichier.resize(std::max<qint64>(fichier.size() - 3, 0));
    fichier.close();
    std::unique_ptr<CtrlCombi> const relu(static_cast<CtrlCombi *>(
        CtrlCombiPub::CreeInstance(new fixture::AssistantCombiFixture(donnees.Rep(), eLangue::Francais))));
    MotSens const mot(1, u"base");
    ResultatsCombisImpl const page(interface, mot, *relu);
    // The combination must still be shown: the damage costs the translations, not the page.
    ASSERT_EQ(page.DonneSens().size(), 1u);
    EXPECT_TRUE(page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis()[0]->DonneTraductions().empty());
}

TEST_F(PageCombis, ComparisonDisplaysAreRebuiltAfterANewComparison)
{
    auto const ctrl = donnees.Ecris({{1, {{3, 2, {}}}, 10}, {7, {{3, 2, {}}}, 4}, {8, {{3, 2, {}}}, 6}});
    MotSens const mot(1, u"base");
    MotSens const sept(7, u"sept");
    MotSens const huit(8, u"huit");
    ResultatsCombisImpl page(interface, mot, *ctrl);
    CombiAffichee *c = page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis()[0];
    EXPECT_EQ(c->DonneComparaison(), nullptr);
    page.CompareAvecAutreMot(interface, sept, *ctrl);
    CombiAffichee *comparaison = c->DonneComparaison();
    ASSERT_NE(comparaison, nullptr);
    EXPECT_EQ(comparaison->DonneNoCombi(), 1);
    // Asked again without a new comparison, the same display object comes back.
    EXPECT_EQ(c->DonneComparaison(), comparaison);
    // The scale is the highest score among the other word's combinations, 4 here, so log 5 / log 5
    // = 1. Against this word's 10 it would be about 0.67.
    EXPECT_FLOAT_EQ(comparaison->DonneForceRelative(), 1.0f);
    // The pointer kept in comparaison is not used after this call, which replaces the display; the
    // test asks c for it again.
    page.CompareAvecAutreMot(interface, huit, *ctrl);
    ASSERT_NE(c->DonneComparaison(), nullptr);
    EXPECT_EQ(c->DonneComparaison()->DonneNoCombi(), 2);
    // Through the lexical interface, as the windows ask.
    fixture::ModuleFixtureFR().MetsCtrlCombi(ctrl.get());
    // This call is given no controller, so the module is lent ctrl beforehand; TearDown takes it
    // back. The word is not const in the interface, hence the cast.
    interface.CompareCombisAvecAutreMot(&page, const_cast<MotSens *>(&sept));
    EXPECT_EQ(c->DonneComparaison()->DonneNoCombi(), 1);
}

TEST_F(PageCombis, EqualScoresAreOrderedByText)
{
    // The scores 5, 5 and 6 and the words 9, 3 and 7 are given in exactly the reverse of the order
    // expected, so a page left unsorted would fail.
    auto const ctrl = donnees.Ecris({{1, {{3, 9, {}}}, 5}, {1, {{3, 3, {}}}, 5}, {1, {{3, 7, {}}}, 6}});
    MotSens const mot(1, u"base");
    ResultatsCombisImpl const page(interface, mot, *ctrl);
    std::vector<int32_t> nos;
    for (CombiAffichee const *c : page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis())
        nos.push_back(c->DonneNoCombi());
    // m7 scores more; m3 before m9.
    EXPECT_EQ(nos, (std::vector<int32_t>{2, 1, 0}));
}

TEST_F(PageCombis, ScoreAndTextComparisons)
{
    auto const ctrl = donnees.Ecris({{1, {{3, 9, {}}}, 5}, {1, {{3, 3, {}}}, 8}});
    MotSens const mot(1, u"base");
    ResultatsCombisImpl const page(interface, mot, *ctrl);
    auto const &combis = page.DonneSens()[0]->DonneGroupes()[0]->DonneCombis();
    ASSERT_EQ(combis.size(), 2u);
    EXPECT_EQ(combis[0]->DonneNoCombi(), 1);
    // The arguments are swapped and the sign turned, so this asks that the displays compare by
    // score as Combi::CompareScore does on the same two combinations.
    EXPECT_EQ(combis[0]->CompareScore(*combis[1]), -Combi::CompareScore(page.DonneCombisParSens().begin()
                                                                            ->second.begin()->second[1].combi,
                                                                        page.DonneCombisParSens().begin()
                                                                            ->second.begin()->second[0].combi));
    // The texts differ by their second word, m3 against m9, which puts the first display before
    // the other.
    EXPECT_LT(combis[0]->CompareTexte(*combis[1]), 0);
    EXPECT_EQ(combis[0]->CompareTexte(*combis[0]), 0);
}

TEST(TraductionsAffichees, UniqueWordResults)
{
    struct Cible : TraductionCombiAfficheeImpl {
        explicit Cible(int32_t no) : TraductionCombiAfficheeImpl(nbk::ChaineN(u"x"), nbk::ChaineN(), no, true, false, 1, 1)
        {
        }
        // Both translations give a word of the same number, which makes two results in the plain
        // list and one in the unique list.
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> DonneMotsResultats(InterfaceRovavoImpl *) const override
        {
            std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> v;
            v.push_back(std::make_unique<MotSens>(ACible() ? 4 : 0, u"x"));
            return v;
        }
    };
    Cible a(4), b(4);
    std::vector<TraductionCombiAffichee *> const deux{&a, &b};
    EXPECT_EQ(TraductionCombiAffichee::MotResultatPourTraductions(deux, nullptr).size(), 2u);
    EXPECT_EQ(TraductionCombiAffichee::MotResultatsUniquesPourTraductions(deux, nullptr).size(), 1u);
}

// One controller serves every thread: each look-up reads into its own lists.
TEST_F(RecherchesCombis, LookUpsOnEightThreads)
{
    std::vector<CombiEssai> combis;
    // The roots are words 1 to 3 in turn. The daughters are all different, while the
    // granddaughters, 60 to 64, recur. The masks 1, 2 and 3 stand for sense 0, sense 1 and both.
    for (int32_t i = 0; i < 40; ++i)
        combis.push_back(CombiEssai{1 + i % 3, {{3, 10 + i, {{4, 60 + i % 5, {}}}}}, uint32_t(1 + i), uint64_t(1 + i % 3)});
    auto const ctrl = donnees.Ecris(combis);
    // The right counts are taken on one thread before the others start, and are then read without
    // being changed.
    std::vector<size_t> attendus;
    for (int32_t no = 1; no <= 3; ++no) {
        MotSens const mot(no, u"base", {0, 1});
        Page p;
        ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
        attendus.push_back(p.combis.size());
    }
    std::vector<std::thread> fils;
    std::atomic<int> erreurs{0};
    // t is captured by value because the loop changes it. The rest is captured by reference, which
    // holds since the threads are joined before these locals are destroyed.
    for (int t = 0; t < 8; ++t)
        fils.emplace_back([&, t] {
            for (int k = 0; k < 30; ++k) {
                int32_t const no = 1 + (t + k) % 3;
                MotSens const mot(no, u"base", {0, 1});
                Page p;
                ctrl->DonneCombisMot(nullptr, p.parSens, &mot, false, p.maximum, p.combis);
                // Differences are added up in an atomic and checked once, after the join.
                if (p.combis.size() != attendus[size_t(no - 1)])
                    ++erreurs;
                // The answer is not checked: the call is there to run the analysis search
                // alongside the look-ups of the other threads.
                CombiAnalyse candidat(5, 5, no, 10 + (t + k) % 40, 0, 0, eLangue::Francais);
                ctrl->EvalueCombiAnalyse(&candidat, nullptr, nullptr);
            }
        });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(erreurs.load(), 0);
}

/*
 * Replays edits and server events against the asynchronous client and compares the state it
 * mirrors with expected values: sentence positions, analyses, recorded shifts, versions, global
 * detections and the graph. Actions enter through Appliquer or a direct edit method, and server
 * results enter through Consomme. A cut has to come before the analyses of its sentences, because
 * results for an unknown sentence are ignored. A table of scenarios covers how edits and late cuts
 * interleave, fixed tests cover lookups, corrections and limits, and seeded random sequences call
 * VerifieMiroir after each step, where an empty string means the invariants hold.
 */
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <tuple>

#include "LibQuorvel/tests/protocol/Invariants.h"
#include "LibQuorvel/tests/protocol/Outils.h"

namespace {

using namespace essais_protocole;
using correcteur::async::Action;
using correcteur::async::ClientCorrecteurAsync;
using correcteur::async::Evenement;
using correcteur::async::IdCorrectionAppliquee;
using correcteur::async::PhraseDecoupee;
using Etape = std::variant<Action, Evenement>;

// ASSERT_EQ needs a void function and returns from this one only. After a broken invariant the
// remaining steps are skipped, but the calling test still runs its own comparisons on the state
// reached so far.
void Joue(ClientCorrecteurAsync &client, std::vector<Etape> const &etapes)
{
    for (Etape const &e : etapes) {
        if (auto const *a = std::get_if<Action>(&e))
            client.Appliquer(*a);
        else
            client.Consomme(std::get<Evenement>(e));
        ASSERT_EQ(VerifieMiroir(client), "");
    }
}

// Flattens the ordered sentence table to (number, start, end) tuples without sorting them, so a
// comparison checks the order of the table as well as the positions.
std::vector<std::tuple<int, int32_t, int32_t>> Phrases(ClientCorrecteurAsync const &c)
{
    std::vector<std::tuple<int, int32_t, int32_t>> v;
    for (PhraseDecoupee const &p : c.decoupageSelonOrdre)
        v.emplace_back(N(p.idPhrase), p.debut.position, p.fin.position);
    return v;
}

// Accepts both a set of identifiers and a map keyed by identifier. The result follows the
// container's iteration order, so the expected lists must be written in that order.
template <typename Ensemble>
std::vector<int> Ids(Ensemble const &e)
{
    std::vector<int> v;
    for (auto const &x : e) {
        // The explicit reference return type makes the lambda hand back the element or key inside
        // the container. Without it the return type would be deduced as a value and each
        // identifier would be copied.
        Uuid const &u = [&]() -> Uuid const & {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Uuid>)
                return x;
            else
                return x.first;
        }();
        v.push_back(N(u));
    }
    return v;
}

// Lists each recorded shift as (version the edit was made on, position, signed length change).
// Inserting three characters at 15 on version 1 gives {1, 15, 3}, and deleting two at 5 gives {1,
// 5, -2}.
std::vector<std::tuple<int32_t, int32_t, int32_t>> Decalages(ClientCorrecteurAsync const &c)
{
    std::vector<std::tuple<int32_t, int32_t, int32_t>> v;
    for (auto const &[version, d] : c.decalages)
        v.emplace_back(version, d.first.position, d.second);
    return v;
}

// The version carried here is what versionAnalysee takes: the first scenario sends Fin(1) and ends
// with 1, while the scenarios without this event stay at 0.
evenements::FinAnalyse Fin(uint32_t v)
{
    evenements::FinAnalyse f;
    f.versionDocument = v;
    return f;
}

// One exclusion is enough to give the sentence a non-empty normalisation, so the deletion scenario
// and the correction fixture work on a sentence that has more attached to it than an analysis.
evenements::Normalisation Norm(int id)
{
    evenements::Normalisation n;
    n.idPhrase = U(id);
    n.resultats.exclusions.push_back({1, 2});
    return n;
}

// The table fills this struct by position. Several neighbouring fields share a type, so swapping
// two of them still compiles and shows up only as a failed comparison.
struct Scenario {
    char const *nom;
    std::vector<Etape> etapes;
    std::vector<std::tuple<int, int32_t, int32_t>> phrases;
    // Sentences touched by an edit leave the placed list and wait here. Being placed again by an
    // up-to-date cut does not remove them: after Decoupage(2, {{2, 10, 23}}) sentence 2 is both
    // placed and listed here.
    std::vector<int> misesDeCote;
    std::vector<int> analyses;
    // Holds only edits that change the length. Replacing [12, 14) by two characters raises the
    // document version and sets the sentence aside, but leaves this list empty.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> decalages;
    // The three counters move separately: edits raise the first, cuts set the second and the end
    // of an analysis sets the third. Initialiser puts the first back to 1 and leaves the recorded
    // shifts in place.
    int32_t versionDocument, versionServeur, versionAnalysee;
};

class ScenariosMiroir : public testing::TestWithParam<Scenario> {};

TEST_P(ScenariosMiroir, Rejoue)
{
    Scenario const &s = GetParam();
    ClientCorrecteurAsync client;
    Joue(client, s.etapes);
    EXPECT_EQ(Phrases(client), s.phrases);
    EXPECT_EQ(Ids(client.tamponPhrasesEnRedecoupage), s.misesDeCote);
    EXPECT_EQ(Ids(client.analysesLocales), s.analyses);
    EXPECT_EQ(Decalages(client), s.decalages);
    EXPECT_EQ(client.versionDocument, s.versionDocument);
    EXPECT_EQ(client.versionServeur, s.versionServeur);
    EXPECT_EQ(client.versionAnalysee, s.versionAnalysee);
    // Index 1 of Etape is Evenement. The log must hold every event consumed, including those with
    // no other effect, such as the analysis of unknown sentence 9.
    EXPECT_EQ(client.evenementsRecus.size(),
              std::count_if(s.etapes.begin(), s.etapes.end(), [](Etape const &e) { return e.index() == 1; }));
}

Action Init()
{
    return actions::Initialiser{};
}

// The sentences touch, so 10 and 20 are shared boundaries. The edits at 15 and 25 fall strictly
// inside sentences 2 and 3 and therefore set aside a single sentence each.
std::vector<Annonce> const kTrois = {{1, 0, 10}, {2, 10, 20}, {3, 20, 30}};

// Late cuts are the main subject. After three characters are inserted at 15 on version 1, a cut
// still made for version 1 announces sentence 4 at [30, 40); it is mapped through the recorded
// shift and lands at [33, 43). A cut for version 2 needs no mapping and lets that shift be
// dropped. Within one cut the order is free, the last record of a repeated identifier wins, so
// sentence 1 ends at 5, and a reversed interval such as [30, 20) is dropped. The four settings
// actions go from version 1 to 4, so they do not add one each.
INSTANTIATE_TEST_SUITE_P(
    Miroir, ScenariosMiroir,
    testing::Values(
        Scenario{"decoupage_puis_analyses",
                 {Init(), Decoupage(1, kTrois), Analyse(1, {}), Analyse(2, {}), Fin(1)},
                 {{1, 0, 10}, {2, 10, 20}, {3, 20, 30}}, {}, {1, 2}, {}, 1, 1, 1},
        Scenario{"frappe_en_avance_sur_le_correcteur",
                 {Init(), Decoupage(1, kTrois), ActionRemplacer(15, 15, u"abc")},
                 {{1, 0, 10}, {3, 23, 33}}, {2}, {}, {{1, 15, 3}}, 2, 1, 0},
        Scenario{"decoupage_tardif_ramene_a_la_version_courante",
                 {Init(), Decoupage(1, kTrois), ActionRemplacer(15, 15, u"abc"), Decoupage(1, {{4, 30, 40}})},
                 {{1, 0, 10}, {3, 23, 33}, {4, 33, 43}}, {2}, {}, {{1, 15, 3}}, 2, 1, 0},
        Scenario{"decoupage_a_jour_efface_les_decalages_anciens",
                 {Init(), Decoupage(1, kTrois), ActionRemplacer(15, 15, u"abc"), Decoupage(2, {{2, 10, 23}})},
                 {{1, 0, 10}, {2, 10, 23}, {3, 23, 33}}, {2}, {}, {}, 2, 2, 0},
        Scenario{"phrase_touchee_par_une_frappe_posterieure_mise_de_cote",
                 {Init(), Decoupage(1, {{1, 0, 10}, {2, 10, 20}}), ActionRemplacer(5, 5, u"ab"),
                  Decoupage(1, {{1, 0, 10}})},
                 {{2, 12, 22}}, {1}, {}, {{1, 5, 2}}, 2, 1, 0},
        Scenario{"remplacement_de_meme_longueur",
                 {Init(), Decoupage(1, {{1, 0, 10}, {2, 10, 20}}), ActionRemplacer(12, 14, u"ab")},
                 {{1, 0, 10}}, {2}, {}, {}, 2, 1, 0},
        Scenario{"remplacement_a_la_fin_d_une_phrase",
                 {Init(), Decoupage(1, {{1, 0, 10}, {2, 12, 20}}), ActionRemplacer(10, 10, u"x")},
                 {{1, 0, 10}, {2, 13, 21}}, {}, {}, {{1, 10, 1}}, 2, 1, 0},
        Scenario{"phrase_supprimee_jamais_placee",
                 {Init(), Decoupage(1, {{1, 0, 10}}), ActionRemplacer(2, 2, u"a"), Analyse(1, {}), Norm(1),
                  Decoupage(2, {}, {1})},
                 {}, {}, {}, {}, 2, 2, 0},
        Scenario{"initialiser_garde_phrases_et_analyses",
                 {Init(), Decoupage(1, kTrois), Analyse(3, {}), ActionRemplacer(40, 40, u"ab"), Init()},
                 {{1, 0, 10}, {2, 10, 20}, {3, 20, 30}}, {}, {3}, {{1, 40, 2}}, 1, 1, 0},
        Scenario{"analyse_d_une_phrase_inconnue_ignoree",
                 {Init(), Decoupage(1, {{1, 0, 10}}), Analyse(9, {})}, {{1, 0, 10}}, {}, {}, {}, 1, 1, 0},
        Scenario{"reglages_et_interruption_comptent_une_version",
                 {Init(), Action(actions::AppliquerReglages{}), Action(actions::InterrompreAnalyse{}),
                  Action(actions::ChangerAmbiguite{}), Action(actions::UnifierAvecVariante{})},
                 {}, {}, {}, {}, 4, 0, 0},
        Scenario{"synchro_une_version_pour_tous_ses_diffs",
                 {Init(), Decoupage(1, kTrois),
                  [] {
                      actions::Synchro s;
                      // The diffs apply in list order but share version 1, and the document
                      // version rises once, to 2. Sentence 3 contains 25 and sentence 1 contains
                      // [5, 7), so both are set aside; sentence 2 lies after the deletion only and
                      // moves from [10, 20) to [8, 18).
                      s.diffs = {Remplacement(25, 25, u"ab"), Remplacement(5, 7, u"")};
                      return Action(s);
                  }()},
                 {{2, 8, 18}}, {1, 3}, {}, {{1, 25, 2}, {1, 5, -2}}, 2, 1, 0},
        Scenario{"decoupage_dans_le_desordre_avec_doublons",
                 {Init(), Decoupage(1, {{3, 20, 30}, {1, 0, 10}, {2, 10, 20}, {1, 0, 5}, {5, 30, 20}})},
                 {{1, 0, 5}, {2, 10, 20}, {3, 20, 30}}, {}, {}, {}, 1, 1, 0},
        Scenario{"phrase_deplacee_par_un_nouveau_decoupage",
                 {Init(), Decoupage(1, kTrois), Decoupage(1, {{1, 0, 12}, {2, 12, 20}})},
                 {{1, 0, 12}, {2, 12, 20}, {3, 20, 30}}, {}, {}, {}, 1, 1, 0}),
    [](auto const &i) { return std::string(i.param.nom); });

// The results keep their order; the index gives the detections by (start, end).
TEST(ClientCorrecteurAsync, DeuxiemeAnalyseGardeLaPremiereEtIndexeLesDetections)
{
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, 0, 10}}));
    c.Consomme(Analyse(1, {DetectionVolet(2, 5, 7), DetectionVolet(1, 1, 3), DetectionVolet(3, 1, 2)}));
    // This second, empty result for the same sentence must not wipe the first: the three
    // detections are still there afterwards.
    c.Consomme(Analyse(1, {}));
    auto const &d = c.analysesLocales.at(U(1)).detections;
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].id, 2);
    EXPECT_EQ(d[1].id, 1);
    EXPECT_EQ(d[2].id, 3);
    ASSERT_NE(c.DonneOrdreDetections(U(1)), nullptr);
    // The values are indices into detections, not identifiers. Index 2 covers [1, 2), index 1
    // covers [1, 3) and index 0 covers [5, 7); the equal starts are separated by their ends.
    EXPECT_EQ(*c.DonneOrdreDetections(U(1)), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(c.DonneOrdreDetections(U(2)), nullptr);
    // Results written from outside the mirror's operations are indexed again.
    c.analysesLocales.at(U(1)).detections.push_back(DetectionVolet(4, 0, 1));
    // The added detection [0, 1) sits at index 3 and starts before the others, so 3 comes first
    // and the earlier order follows unchanged.
    EXPECT_EQ(*c.DonneOrdreDetections(U(1)), (std::vector<uint32_t>{3, 2, 1, 0}));
}

TEST(ClientCorrecteurAsync, BornesPartageesEntreDeuxPhrases)
{
    ClientCorrecteurAsync c;
    // Sentences 1 and 2 share boundary 10, and the stretch from 20 to 25 belongs to no sentence.
    // The lookups below differ mainly in how they treat these two places.
    c.Consomme(Decoupage(1, {{1, 0, 10}, {2, 10, 20}, {3, 25, 30}}));
    // Position 10 ends sentence 1 and starts sentence 2.
    ASSERT_NE(c.DonnePhraseEnglobante(Coord1D(10)), nullptr);
    EXPECT_EQ(c.DonnePhraseEnglobante(Coord1D(10))->idPhrase, U(2));
    // The position lookup settles on the first sentence whose end is not before the position. That
    // gives sentence 1 for 10, sentence 3 for 22, and the end iterator for 31, which lies past the
    // last end.
    EXPECT_EQ(c.TrouvePhrase(Coord1D(10))->idPhrase, U(1));
    // Between sentences: nothing contains 22; TrouvePhrase gives the next one.
    EXPECT_EQ(c.DonnePhraseEnglobante(Coord1D(22)), nullptr);
    EXPECT_EQ(c.TrouvePhrase(Coord1D(22))->idPhrase, U(3));
    EXPECT_EQ(c.TrouvePhrase(Coord1D(31)), c.decoupageSelonOrdre.end());
    EXPECT_EQ(c.DonnePhraseEnglobante(Coord1D(-1)), nullptr);
    // The value is above INT32_MAX. Read as a signed 32-bit number it would be negative, so the
    // unsigned overload must find nothing instead of wrapping round to some sentence.
    EXPECT_EQ(c.DonnePhraseEnglobante(uint32_t{4000000000u}), nullptr);
    EXPECT_EQ(c.TrouvePhrase(U(3))->idPhrase, U(3));
    EXPECT_EQ(c.TrouvePhrase(U(7)), c.decoupageSelonOrdre.end());

    EXPECT_EQ(c.TrouvePhraseEnglobante({12, 18})->idPhrase, U(2));
    // The interval starts in sentence 1 and ends in sentence 2, so no single sentence encloses it.
    EXPECT_EQ(c.TrouvePhraseEnglobante({5, 15}), c.decoupageSelonOrdre.end());
    // Starting between sentences: the first sentence after s, when e reaches into it.
    ASSERT_NE(c.TrouvePhraseEnglobante({21, 27}), c.decoupageSelonOrdre.end());
    EXPECT_EQ(c.TrouvePhraseEnglobante({21, 27})->idPhrase, U(3));
    EXPECT_EQ(c.TrouvePhraseEnglobante({21, 24}), c.decoupageSelonOrdre.end());
    // Conv turns a document interval into a sentence and an interval relative to its start:
    // sentence 2 starts at 10, so {12, 15} becomes {2, 5}. An interval lying in the gap gives no
    // value.
    auto const conv = c.Conv({12, 15});
    ASSERT_TRUE(conv);
    EXPECT_EQ(conv->first, U(2));
    EXPECT_EQ(conv->second, (correcteur::analyse::Intervalle<char>{2, 5}));
    EXPECT_FALSE(c.Conv({22, 23}));

    // An edit at the boundary of sentences 1 and 2 touches both.
    auto const inval = c.DonnePhrasesInvalidees({10, 10});
    EXPECT_EQ(inval[0], U(1));
    EXPECT_EQ(inval[1], U(2));
    // Ending where sentence 2 starts, or starting where sentence 1 ends.
    EXPECT_EQ(c.DonnePhrasesInvalidees({5, 10}), (std::array<Uuid, 2>{U(1), U(2)}));
    EXPECT_EQ(c.DonnePhrasesInvalidees({10, 15}), (std::array<Uuid, 2>{U(1), U(2)}));
    // Inside sentence 2 only.
    EXPECT_EQ(c.DonnePhrasesInvalidees({12, 15}), (std::array<Uuid, 2>{U(2), Uuid{}}));
    ClientCorrecteurAsync d;
    d.Consomme(Decoupage(1, {{1, 0, 10}, {2, 12, 20}}));
    // A sentence that ends exactly at the edit is reported as touched here, and the unused second
    // slot holds a default Uuid. The scenario that inserts at 10 in the same layout nevertheless
    // leaves sentence 1 placed and unchanged.
    EXPECT_EQ(d.DonnePhrasesInvalidees({10, 10}), (std::array<Uuid, 2>{U(1), Uuid{}}));
    // In the gap between two sentences: neither is touched.
    EXPECT_EQ(d.DonnePhrasesInvalidees({11, 11}), (std::array<Uuid, 2>{}));
    auto const deux = d.DonnePhrasesInvalidees({5, 15});
    EXPECT_EQ(deux[0], U(1));
    EXPECT_EQ(deux[1], U(2));
    EXPECT_FALSE(d.DecoupageContientDesCollisions());
    // Sentence 3 at [8, 9) lies inside sentence 1 at [0, 10). The cut is accepted as it comes and
    // the overlap is only reported by the query, so callers cannot assume that placed sentences
    // are disjoint.
    d.Consomme(Decoupage(1, {{3, 8, 9}}));
    EXPECT_TRUE(d.DecoupageContientDesCollisions());
}

// A sentence with one detection of "chat" at [4, 8) that the correction turns into
// "chats".
struct Correction : testing::Test {
    ClientCorrecteurAsync c;

    void SetUp() override
    {
        // No action is applied during setup and events do not raise the document version, so each
        // test starts at version 0 and its first correction leads to 1.
        c.Consomme(Decoupage(1, {{1, 0, 20}, {2, 20, 30}}));
        c.Consomme(Analyse(1, {DetectionVolet(1, 4, 8), DetectionVolet(2, 10, 12)}));
        c.Consomme(Norm(1));
    }

    // Inside the fixture this method hides the Action type alias, so Action(...) in the tests
    // builds a correction. Sentence 1 starts at 0, which is why the relative and absolute
    // intervals can be given the same bounds.
    actions::AppliquerCorrection Action(std::u16string texte, std::u16string original, int32_t d, int32_t f,
                                        correcteur::async::ActionCorrection type)
    {
        actions::AppliquerCorrection a;
        a.idPhrase = U(1);
        a.intervalle = {d, f};
        a.intervalleAbsolu = {d, f};
        a.texte = C(texte);
        a.texteOriginal = C(original);
        a.idDetections = {1};
        a.typeAction = type;
        return a;
    }
};

TEST_F(Correction, AppliquerPuisRetablirRendLaListeCommeAvant)
{
    c.Appliquer(Action(u"chats", u"chat", 4, 8, correcteur::async::ActionCorrection::Appliquer));
    ASSERT_EQ(VerifieMiroir(c), "");
    ASSERT_EQ(c.correctionsAppliquees.size(), 1u);
    // The record keeps the interval of the corrected text, [4, 9), not the interval that was
    // replaced. EstDetectionCorrigee matches on it, so asking with the old [4, 8) finds nothing.
    EXPECT_EQ(c.correctionsAppliquees[0],
              (IdCorrectionAppliquee{U(1), 4, 9, static_cast<correcteur::analyse::TypeErreur>(7)}));
    // "chats" is one character longer than "chat": the end of sentence 1 moves to 21, sentence 2
    // shifts whole, and the later detection goes from [10, 12) to [11, 13).
    EXPECT_EQ(Phrases(c), (std::vector<std::tuple<int, int32_t, int32_t>>{{1, 0, 21}, {2, 21, 31}}));
    auto const &d = c.analysesLocales.at(U(1)).detections;
    EXPECT_EQ(d[0].intervalle, (correcteur::analyse::Intervalle<char>{4, 9}));
    EXPECT_EQ(d[1].intervalle, (correcteur::analyse::Intervalle<char>{11, 13}));
    EXPECT_TRUE(c.EstDetectionCorrigee({4, 9}, 1));
    EXPECT_FALSE(c.EstDetectionCorrigee({4, 8}, 1));
    EXPECT_EQ(c.versionDocument, 1);

    // Undoing swaps the two texts and names [4, 9), the place "chats" now occupies. Positions and
    // the list of corrections return to their start, while the version keeps counting up to 2.
    c.Appliquer(Action(u"chat", u"chats", 4, 9, correcteur::async::ActionCorrection::Annuler));
    ASSERT_EQ(VerifieMiroir(c), "");
    EXPECT_TRUE(c.correctionsAppliquees.empty());
    EXPECT_EQ(Phrases(c), (std::vector<std::tuple<int, int32_t, int32_t>>{{1, 0, 20}, {2, 20, 30}}));
    EXPECT_EQ(c.analysesLocales.at(U(1)).detections[1].intervalle, (correcteur::analyse::Intervalle<char>{10, 12}));
    EXPECT_EQ(c.versionDocument, 2);
}

TEST_F(Correction, SansIdentifiantLesPositionsBougentSansDetection)
{
    auto a = Action(u"chats", u"chat", 4, 8, correcteur::async::ActionCorrection::Appliquer);
    // With no identifier there is no detection to mark as corrected, so nothing is recorded. The
    // text change is still real: the sentences move and the version rises.
    a.idDetections.clear();
    c.AppliquerCorrection(a);
    EXPECT_TRUE(c.correctionsAppliquees.empty());
    EXPECT_EQ(Phrases(c), (std::vector<std::tuple<int, int32_t, int32_t>>{{1, 0, 21}, {2, 21, 31}}));
    EXPECT_EQ(c.versionDocument, 1);
    ASSERT_EQ(VerifieMiroir(c), "");
}

TEST_F(Correction, DetectionInconnueNeChangeQueLaVersion)
{
    auto a = Action(u"chats", u"chat", 4, 8, correcteur::async::ActionCorrection::Appliquer);
    // An identifier that matches no detection is handled differently from an empty list: here the
    // sentences do not move either. Comparing with a full copy whose version alone was adjusted
    // catches any other change.
    a.idDetections = {42};
    ClientCorrecteurAsync avant = c;
    c.AppliquerCorrection(a);
    avant.versionDocument = 1;
    EXPECT_EQ(c, avant);
}

TEST_F(Correction, LesDetectionsGlobalesDeLaPhraseSuivent)
{
    evenements::NouvellesDetectionsGlobales g;
    g.typeDetections = 5;
    correcteur::analyse::DetectionGlobale apres, dedans;
    apres.id = U(50);
    apres.occurrence = correcteur::analyse::Occurrence{U(1), {10, 12}};
    dedans.id = U(51);
    dedans.occurrence = correcteur::analyse::Occurrence{U(1), {4, 8}};
    g.detections = {apres, dedans};
    c.Consomme(g);
    c.Appliquer(Action(u"chats", u"chat", 4, 8, correcteur::async::ActionCorrection::Appliquer));
    auto const &parType = c.detectionsGlobalesParType.at(5);
    // Occurrences are relative to the sentence and follow its text. The one after the correction
    // shifts by one to [11, 13), and the one exactly on the corrected stretch keeps its start and
    // grows to [4, 9).
    EXPECT_EQ(parType.at(U(50)).detection.occurrence->intervalle, (correcteur::analyse::Intervalle<char>{11, 13}));
    EXPECT_EQ(parType.at(U(51)).detection.occurrence->intervalle, (correcteur::analyse::Intervalle<char>{4, 9}));
    // Kind 5 is filed apart, kinds outside 2 to 6 in the main map.
    EXPECT_TRUE(c.detectionsGlobales.empty());
}

// Each pair is (identifier, parent), with 0 for no parent. The order is kept, so a parent must
// come before its children in the list or already be known to the client.
evenements::NouvellesDetectionsGlobales Globales(int32_t type, std::vector<std::pair<int, int>> idsEtParents,
                                                 bool ignorer = false)
{
    evenements::NouvellesDetectionsGlobales e;
    e.typeDetections = type;
    for (auto const &[id, parent] : idsEtParents) {
        correcteur::analyse::DetectionGlobale g;
        g.id = U(id);
        if (parent != 0)
            g.idParent = U(parent);
        g.ignorer = ignorer;
        // The error type takes the same number as the identifier, which lets a query by type tell
        // whether one particular detection was stored.
        g.attributsSupplementaires =
            correcteur::analyse::AttributsTypeErreur{static_cast<correcteur::analyse::TypeErreur>(id)};
        e.detections.push_back(g);
    }
    return e;
}

TEST(ClientCorrecteurAsync, DetectionsGlobalesAvecParentsEtSuppression)
{
    ClientCorrecteurAsync c;
    // 2 is a child of 1, 3 of 2; 9's parent is unknown: skipped.
    c.Consomme(Globales(1, {{1, 0}, {2, 1}, {3, 2}, {9, 77}, {4, 0}}, true));
    EXPECT_EQ(Ids(c.detectionsGlobales), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.detectionsGlobales.at(U(1)).enfants, std::vector<Uuid>{U(2)});
    // Five detections were sent with the flag set, but 9 was not stored, so four are counted and
    // error type 9 is not found either.
    EXPECT_EQ(c.DonneNbDetectionsGlobalesIgnorees(), 4);
    EXPECT_TRUE(c.ADetectionGlobalePourTypeErreur(static_cast<correcteur::analyse::TypeErreur>(3)));
    EXPECT_FALSE(c.ADetectionGlobalePourTypeErreur(static_cast<correcteur::analyse::TypeErreur>(9)));

    c.Consomme(Globales(6, {{5, 0}}));
    EXPECT_EQ(c.detectionsGlobalesParType.at(6).size(), 1u);

    // Removing 2 takes its descendants; 1 keeps 2 in its children list.
    evenements::SuppressionDetectionsGlobales s;
    s.typeDetections = 0;
    // Kind 0 reaches the detections sent as kind 1, since both belong to the main map. Removing 2
    // also removes its child 3, and the unknown 88 is passed over.
    s.detections = {U(2), U(88)};
    c.Consomme(s);
    EXPECT_EQ(Ids(c.detectionsGlobales), (std::vector<int>{1, 4}));
    EXPECT_EQ(c.detectionsGlobales.at(U(1)).enfants, std::vector<Uuid>{U(2)});

    // A node listed as its own child and a removal from a kind never filed.
    c.Consomme(Globales(1, {{4, 4}}));
    s.detections = {U(4)};
    c.Consomme(s);
    EXPECT_EQ(Ids(c.detectionsGlobales), (std::vector<int>{1}));
    s.typeDetections = 3;
    ClientCorrecteurAsync avant = c;
    c.Consomme(s);
    // Removing from an absent kind may only add to the event log. Copying that one entry into
    // avant makes the full comparison reveal any other trace left in the client.
    avant.evenementsRecus.push_back(s);
    EXPECT_EQ(c, avant);
}

TEST(ClientCorrecteurAsync, GrapheMisAJourEtImprime)
{
    ClientCorrecteurAsync vide;
    std::ostringstream sortieVide;
    vide.graphe.Print(sortieVide);
    EXPECT_EQ(sortieVide.str(), "* \n");

    auto noeud = [](int id, correcteur::analyse::AttributsNoeud a) {
        correcteur::analyse::Noeud n;
        n.ident = U(id);
        n.attributs = std::move(a);
        return n;
    };
    correcteur::analyse::MajGraphe maj;
    maj.nouveauxNoeuds = {noeud(2, correcteur::analyse::AttributsChaine{C(u"été")}),
                          noeud(1, correcteur::analyse::AttributsFloat{1.5f}),
                          noeud(3, correcteur::analyse::AttributsOccurrence{{U(9), {3, 7}}}),
                          noeud(2, correcteur::analyse::AttributsChampLexical{C(u"saison"), 0.5})};
    maj.nouveauxLiens = {{U(0), U(1)}, {U(1), U(3)}, {U(0), U(2)}, {U(3), U(1)}, {U(1), U(4)}};
    // Root 2 is given twice and both copies are kept, hence three roots. The removal further down
    // takes one copy of 2 and leaves {1, 2}.
    maj.nouvellesRacines = {U(2), U(1), U(2)};
    ClientCorrecteurAsync c;
    c.Consomme(maj);
    ASSERT_EQ(VerifieMiroir(c), "");
    EXPECT_EQ(c.graphe.noeuds.size(), 3u);
    EXPECT_EQ(c.graphe.racines.size(), 3u);
    ASSERT_NE(c.graphe.TrouveNoeud(U(2)), nullptr);
    EXPECT_EQ(c.graphe.TrouveNoeud(U(2))->attributs.index(), 0u); // the later node replaced the earlier
    EXPECT_EQ(c.graphe.TrouveNoeud(U(8)), nullptr);
    // The children of a node come back as the two ends of a range. Node 1 has links to 3 and 4,
    // and 4 counts although no node was ever sent for it.
    auto [a, b] = c.graphe.TrouveEnfants(U(1));
    EXPECT_EQ(b - a, 2);

    std::ostringstream sortie;
    c.graphe.Print(sortie);
    // The cycle 1 → 3 → 1 is not followed again; node 4 has no data.
    EXPECT_EQ(sortie.str(), "* \n * 1.5\n  * [3,7]\n  * \n * saison\n");

    correcteur::analyse::MajGraphe suppression;
    // Each removal list also names something absent (7, the link 5 to 5, and 6), which must be
    // ignored. Removing node 3 leaves its link to 1 in place, so four of the five links remain.
    suppression.suppressionRacines = {U(2), U(7)};
    suppression.suppressionLiens = {{U(1), U(3)}, {U(5), U(5)}};
    suppression.suppressionNoeuds = {U(3), U(6)};
    c.Consomme(suppression);
    ASSERT_EQ(VerifieMiroir(c), "");
    EXPECT_EQ(c.graphe.racines, (std::vector<Uuid>{U(1), U(2)}));
    EXPECT_EQ(c.graphe.liens.size(), 4u);
    EXPECT_EQ(c.graphe.noeuds.size(), 2u);
}

TEST(ClientCorrecteurAsync, EvenementsJournalisesEtComptes)
{
    ClientCorrecteurAsync c;
    c.Consomme(evenements::StylesInfobulles{});
    // Counting covers only what comes after this call. The nine events are all logged, but the
    // counters add up to eight because the first event came earlier.
    c.InitCompteEvenements();
    evenements::AnalyseDetaillee sans;
    // With no sentence identifier the result cannot be looked up by sentence, so it is kept in
    // analysesDetailleesSansPhrase.
    sans.nbAnalyses = 2;
    c.Consomme(sans);
    evenements::AnalyseDetaillee avec;
    avec.idPhrase = U(4);
    avec.nbAnalyses = 1;
    c.Consomme(avec);
    avec.nbAnalyses = 5;
    c.Consomme(avec); // the first one stays
    evenements::Erreur e;
    c.Consomme(e);
    EXPECT_TRUE(c.erreur);
    EXPECT_FALSE(c.erreurPrecedente);
    // The second error finds the first one already set, and that is what turns erreurPrecedente
    // on.
    c.Consomme(e);
    EXPECT_TRUE(c.erreurPrecedente);
    evenements::RechercheLinguistiqueAppliquee r;
    r.versionRecherche = C(u"v2");
    c.Consomme(r);
    EXPECT_EQ(c.rechercheLinguistiqueAppliquee, C(u"v2"));
    // An event without a version clears the stored one; it does not mean that nothing changed.
    c.Consomme(evenements::RechercheLinguistiqueAppliquee{});
    EXPECT_FALSE(c.rechercheLinguistiqueAppliquee);
    evenements::LanguePrincipale l;
    l.languePrincipale = static_cast<eLangue>(2);
    c.Consomme(l);
    EXPECT_EQ(c.languePrincipale, 2);

    EXPECT_EQ(c.evenementsRecus.size(), 9u);
    EXPECT_EQ(c.compteEvenements, (std::map<int32_t, int32_t>{{0, 3}, {7, 2}, {10, 1}, {25, 2}}));
    EXPECT_EQ(c.analysesDetailleesSansPhrase.size(), 1u);
    ASSERT_TRUE(c.DonneAnalyseDetailleeRecue(U(4)));
    EXPECT_EQ(c.DonneAnalyseDetailleeRecue(U(4))->nbAnalyses, 1);
    EXPECT_FALSE(c.DonneAnalyseDetailleeRecue(U(5)));
    EXPECT_FALSE(c.EstAnalyseEnCours());
    c.Appliquer(actions::Initialiser{});
    EXPECT_TRUE(c.EstAnalyseEnCours());
}

TEST(ClientCorrecteurAsync, VarianteSansValeurRefusee)
{
    // emplace destroys the old value before building the new one. The conversion throws in
    // between, which leaves the variant without a value, a state that ordinary assignments seldom
    // reach.
    struct Lanceur {
        operator evenements::AnalyseLocale() const { throw std::runtime_error("échec"); }
        operator actions::Synchro() const { throw std::runtime_error("échec"); }
    };
    Evenement e = evenements::StylesInfobulles{};
    EXPECT_THROW(e.emplace<evenements::AnalyseLocale>(Lanceur{}), std::runtime_error);
    ASSERT_TRUE(e.valueless_by_exception());
    Action a = actions::Erreur{};
    EXPECT_THROW(a.emplace<actions::Synchro>(Lanceur{}), std::runtime_error);
    ClientCorrecteurAsync c;
    EXPECT_THROW(c.Consomme(e), std::bad_variant_access);
    EXPECT_THROW(c.Appliquer(a), std::bad_variant_access);
    // The refused event must not reach the log either, so the check on the variant has to come
    // before the event is recorded.
    EXPECT_TRUE(c.evenementsRecus.empty());
}

TEST(ClientCorrecteurAsync, PositionsAuxLimitesDe32Bits)
{
    ClientCorrecteurAsync c;
    c.Consomme(Decoupage(1, {{1, INT32_MAX - 10, INT32_MAX - 2}, {2, INT32_MAX - 1, INT32_MAX}}));
    // Sixteen characters go in before both sentences. An end at INT32_MAX - 2 would become
    // INT32_MAX + 14, which overflows a signed integer, so positions are expected to stop at
    // INT32_MAX.
    c.RemplacerTexte(Remplacement(INT32_MAX - 20, INT32_MAX - 20, u"abcdefghijklmnop"));
    ASSERT_EQ(VerifieMiroir(c), "");
    for (auto const &p : c.decoupageSelonOrdre)
        EXPECT_EQ(p.fin.position, INT32_MAX);
    // A late cut mapped through that growth stays in range.
    c.Consomme(Decoupage(1, {{3, INT32_MAX - 5, INT32_MAX - 4}}));
    ASSERT_EQ(VerifieMiroir(c), "");
}

TEST(ClientCorrecteurAsync, CentMilleePhrasesDansLeDesordre)
{
    std::vector<Annonce> annonces;
    // Sentence i covers [10i, 10i + 10) and the list runs from last to first. Placing them one at
    // a time would insert at the front of the ordered table each time, so this size makes a
    // quadratic method noticeable.
    for (int i = 100000; i > 0; --i)
        annonces.push_back({i, i * 10, i * 10 + 10});
    evenements::NouveauDecoupage d = Decoupage(1, annonces);
    ClientCorrecteurAsync c;
    c.Consomme(d);
    ASSERT_EQ(c.decoupageSelonOrdre.size(), 100000u);
    ASSERT_EQ(VerifieMiroir(c), "");
    evenements::NouveauDecoupage suppression;
    suppression.versionDocument = 2;
    // Deletion goes by identifier, so the ordered table and the identifier index must both end up
    // empty.
    for (auto const &a : d.nouvellesPhrases)
        suppression.suppressionsPhrases.push_back(a.idPhrase);
    c.Consomme(suppression);
    EXPECT_TRUE(c.decoupageSelonOrdre.empty());
    EXPECT_TRUE(c.decoupageSelonIdentificateur.empty());
}

// Random sequences of edits, cuts for older versions, analyses and deletions keep
// the invariants at every step.
TEST(ClientCorrecteurAsync, ProprieteInvariantsSurSequencesAleatoires)
{
    // The seed is fixed and SCOPED_TRACE prints it on failure, so a failing sequence can be
    // replayed with the same build.
    for (uint32_t graine = 1; graine <= 40; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 alea(graine);
        auto tire = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
        ClientCorrecteurAsync c;
        c.Appliquer(actions::Initialiser{});
        // Tracks a document length beside the client, which does not supply one here. Edits and
        // cuts are drawn from it, so it has to be updated after each text change.
        int32_t longueur = 200;
        for (int pas = 0; pas < 300; ++pas) {
            switch (tire(0, 5)) {
            case 0:
            case 1: {
                int32_t const d = tire(0, longueur);
                int32_t const f = std::min(longueur, d + tire(0, 6));
                std::u16string texte(static_cast<std::size_t>(tire(0, 6)), u'a');
                c.RemplacerTexte(Remplacement(d, f, texte));
                longueur += static_cast<int32_t>(texte.size()) - (f - d);
                break;
            }
            case 2: {
                // A cut for the current or an older version, in any order.
                std::vector<Annonce> annonces;
                int32_t debut = 0;
                while (debut < longueur && annonces.size() < 12) {
                    int32_t const fin = std::min(longueur, debut + tire(1, 40));
                    // Identifiers come from 1 to 30 and may repeat within a cut or name a sentence
                    // already placed, so replacement and moves are exercised as well as new
                    // sentences.
                    annonces.push_back({tire(1, 30), debut, fin, false});
                    debut = fin;
                }
                std::shuffle(annonces.begin(), annonces.end(), alea);
                // Goes back at most three versions and never below 1, so cuts arrive both up to
                // date and late, and the late ones must be mapped through the recorded shifts.
                uint32_t const version = static_cast<uint32_t>(std::max(1, c.versionDocument - tire(0, 3)));
                std::vector<int> supprimees;
                for (int k = tire(0, 2); k > 0; --k)
                    supprimees.push_back(tire(1, 30));
                c.Consomme(Decoupage(version, annonces, supprimees));
                break;
            }
            case 3: {
                int const id = tire(1, 30);
                c.Consomme(Analyse(id, {DetectionVolet(1, tire(0, 5), tire(5, 12)), DetectionVolet(2, 2, 3)}));
                break;
            }
            case 4: {
                // An empty table would ask tire for the range 0 to -1, which the distribution does
                // not allow. The break leaves the switch only, so the invariants are still checked
                // for this step.
                if (c.decoupageSelonOrdre.empty())
                    break;
                auto const &p = c.decoupageSelonOrdre[static_cast<std::size_t>(
                    tire(0, static_cast<int>(c.decoupageSelonOrdre.size()) - 1))];
                actions::AppliquerCorrection a;
                a.idPhrase = p.idPhrase;
                int32_t const rel = std::max(0, std::min(p.fin - p.debut, tire(0, 5)));
                // Both bounds are held within the sentence. For a sentence of 4 characters and rel
                // 3, fin is 4, so the original text built below has exactly one character.
                int32_t const fin = std::min(p.fin - p.debut, rel + 3);
                a.intervalle = {rel, fin};
                a.intervalleAbsolu = {p.debut.position + rel, p.debut.position + fin};
                a.texteOriginal = C(std::u16string(static_cast<std::size_t>(fin - rel), u'b'));
                a.texte = C(tire(0, 1) ? u" xy" : u"z");
                // The generated analyses use identifiers 1 and 2, so 0 matches no detection and
                // exercises that path too.
                a.idDetections = {tire(0, 2)};
                a.typeAction = tire(0, 1) ? correcteur::async::ActionCorrection::Appliquer
                                          : correcteur::async::ActionCorrection::Annuler;
                longueur += static_cast<int32_t>(a.texte.size()) - (fin - rel);
                c.AppliquerCorrection(a);
                break;
            }
            default: {
                correcteur::analyse::MajGraphe maj;
                correcteur::analyse::Noeud n;
                // With only ten identifiers, updates often replace, link or remove the same nodes,
                // and cycles and links to missing nodes appear.
                n.ident = U(tire(0, 9));
                maj.nouveauxNoeuds.push_back(n);
                maj.nouveauxLiens.push_back({U(tire(0, 9)), U(tire(0, 9))});
                maj.suppressionNoeuds.push_back(U(tire(0, 9)));
                maj.suppressionLiens.push_back({U(tire(0, 9)), U(tire(0, 9))});
                maj.nouvellesRacines.push_back(U(tire(0, 9)));
                c.Consomme(maj);
                break;
            }
            }
            ASSERT_EQ(VerifieMiroir(c), "") << "at step " << pas;
        }
        ClientCorrecteurAsync const copie = c;
        ASSERT_EQ(copie, c);
        std::ostringstream imprime;
        // The text is not compared. The call only has to finish on whatever cycles the random
        // links have formed.
        c.graphe.Print(imprime);
    }
}

} // namespace

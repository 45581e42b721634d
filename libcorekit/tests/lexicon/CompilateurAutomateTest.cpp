/*
 * Builds automata from word lists and checks word numbers, shared states, output bytes and text
 * listings. A word's number is the sum of the numbers on its path, and the numbers run from 0 to n
 * - 1 whatever the order of the input. The list can be cut into chunks that are merged afterwards,
 * so several tests compare chunk sizes with a reference built in one piece. The group of tasks
 * that helps while it waits is tested on its own, with a queue that runs nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/GestionnaireFils.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"

using nbk::ChaineN;
using nbk::CompilateurAutomateAcycliqueMin;
using nbk::ListeT;
using Octets = std::vector<unsigned char>;

namespace {

// All 64 bits set: the answer of NoPourMot for a word that is not in the list.
constexpr uint64_t kAucun = ~uint64_t(0);

ListeT<ChaineN> Liste(std::vector<std::u16string> const &mots)
{
    ListeT<ChaineN> liste;
    for (auto const &m : mots)
        liste.Ajoute(ChaineN(std::u16string_view(m)));
    return liste;
}

ChaineN C(std::u16string_view v)
{
    return ChaineN(v);
}

// A serialiser, when given, adds per-word records after the nodes. Even an empty automaton writes
// a 16-byte header, so the address read below is that of real data.
Octets Compile(CompilateurAutomateAcycliqueMin &c, CompilateurAutomateAcycliqueMin::SerialiseurAutomate *s = nullptr)
{
    nbk::TamponMemoire tampon(256);
    EXPECT_EQ(c.FormeCompactay(tampon, s), 0u);
    unsigned char const *p = tampon.PreteDonneesBrutes();
    return Octets(p, p + tampon.Taille());
}

// Words with shared prefixes and suffixes, so that chunks meet inside paths.
std::vector<std::u16string> MotsAleatoires(std::size_t n, unsigned graine)
{
    // The generator's sequence is fixed by the C++ standard and % replaces a library distribution,
    // so a seed yields the same words on every platform. The result is unsorted and may hold
    // duplicates, but no empty word.
    std::mt19937 gen(graine);
    std::vector<std::u16string> const racines = {u"chant", u"chat", u"cha", u"port", u"por", u"p", u"re", u"a"};
    std::vector<std::u16string> const fins = {u"", u"s", u"er", u"ons", u"ez", u"ent", u"é", u"ait", u"aient"};
    std::vector<std::u16string> mots;
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string m = racines[gen() % racines.size()];
        if (gen() % 3 == 0)
            m += racines[gen() % racines.size()];
        m += fins[gen() % fins.size()];
        if (gen() % 5 == 0)
            m.push_back(static_cast<char16_t>(u'a' + gen() % 26));
        mots.push_back(m);
    }
    return mots;
}

// States are told apart by address, so one reached by several paths counts once. A null root gives
// 0, and transitions without a target are passed over.
std::size_t NbEtatsAtteints(nbk::_Etat const *racine)
{
    std::unordered_set<nbk::_Etat const *> vus;
    std::function<void(nbk::_Etat const *)> visite = [&](nbk::_Etat const *e) {
        if (!vus.insert(e).second)
            return;
        for (auto const &t : e->transitions)
            if (t.second.cible)
                visite(t.second.cible.get());
    };
    if (racine)
        visite(racine);
    return vus.size();
}

// Record of a word: its length as one byte, then two fixed bytes.
struct SerialiseurTroisOctets : CompilateurAutomateAcycliqueMin::SerialiseurAutomate {
    // Returns the position where the record starts, taken before writing. With a fixed size of 3,
    // three words give the offsets 0, 3 and 6 expected in ThreeWordsWithPerWordRecords.
    uint64_t SerialiseMot(nbk::FluxSortie &flux, ChaineN const &mot) override
    {
        uint64_t const debut = flux.DonnePosition();
        unsigned char const octets[3] = {static_cast<unsigned char>(mot.Longueur()), 0xAB, 0xCD};
        flux.Mets(octets, 3);
        return debut;
    }
};

} // namespace

// Numbering and structure -----------------------------------------------------

TEST(CompilateurAutomate, PrefixWordAndSharedEndAreNumberedInGroupOrder)
{
    // 'a' begins two words and 'b' one, so the a group is numbered first, and inside it "a" comes
    // before its extension "ab". The list is given unsorted on purpose: the compiler has to order
    // it.
    CompilateurAutomateAcycliqueMin c(Liste({u"b", u"ab", u"a"}));
    EXPECT_EQ(c.NoPourMot(C(u"a")), 0u);
    EXPECT_EQ(c.NoPourMot(C(u"ab")), 1u);
    EXPECT_EQ(c.NoPourMot(C(u"b")), 2u);
    nbk::_Etat const *racine = c.DonneAutomate().DonneRacine().get();
    nbk::_Etat const *apresA = racine->transitions.Trouve(u'a')->cible.get();
    EXPECT_TRUE(apresA->EstFinal());
    // Both 'b' transitions must reach the same object, which leaves three states: the root, the
    // one after 'a' and the common end.
    EXPECT_EQ(apresA->transitions.Trouve(u'b')->cible.get(), racine->transitions.Trouve(u'b')->cible.get());
    EXPECT_EQ(NbEtatsAtteints(racine), 3u);
}

TEST(CompilateurAutomate, CommonSuffixesShareStates)
{
    CompilateurAutomateAcycliqueMin c(Liste({u"ac", u"bc"}));
    nbk::_Etat const *racine = c.DonneAutomate().DonneRacine().get();
    // The root, one state after 'a' or 'b', and one end. Without sharing there would be 5.
    EXPECT_EQ(NbEtatsAtteints(racine), 3u);
    EXPECT_EQ(racine->transitions.Trouve(u'a')->cible, racine->transitions.Trouve(u'b')->cible);
}

TEST(CompilateurAutomate, EqualGroupsPutTheHigherCodeUnitFirst)
{
    // "ya" gets 0 + 2 = 2 and "xa" 3 + 2 = 5 through the same shared state; the number on the
    // first transition makes the difference, which is what lets states be shared without mixing up
    // words.
    CompilateurAutomateAcycliqueMin c(Liste({u"xa", u"xb", u"xc", u"ya", u"yb", u"yc"}));
    // y before x at the root, and c before b before a in the shared state.
    std::vector<std::u16string_view> const ordre = {u"yc", u"yb", u"ya", u"xc", u"xb", u"xa"};
    for (uint64_t k = 0; k < ordre.size(); ++k)
        EXPECT_EQ(c.NoPourMot(C(ordre[k])), k);
}

TEST(CompilateurAutomate, AbsentWordsHaveNoNumber)
{
    // Covers a path that stops on a state where no word ends ("cha"), a path that leaves the
    // automaton ("chatte") and the empty word. An empty list has to answer the same way.
    CompilateurAutomateAcycliqueMin c(Liste({u"chat", u"chats", u"chien"}));
    for (std::u16string_view absent : {u"cha", u"c", u"", u"chatte", u"x", u"chiens"})
        EXPECT_EQ(c.NoPourMot(C(absent)), kAucun) << std::string(absent.begin(), absent.end());
    CompilateurAutomateAcycliqueMin vide(ListeT<ChaineN>{});
    EXPECT_EQ(vide.NoPourMot(C(u"a")), kAucun);
    EXPECT_EQ(vide.NoPourMot(C(u"")), kAucun);
}

TEST(CompilateurAutomate, LabelHashFoldsLabelsInOrderOfAddition)
{
    nbk::_Etat e;
    // The fold is h * 53 + label from 0. Label 0 leaves it at 0, 'a' makes 97 and 'b' makes 97 *
    // 53 + 98 = 5239. The second 'a' meets a label already there and must not be folded again.
    e.MetsTransition(0, nbk::_Action());
    e.MetsTransition(u'a', nbk::_Action());
    e.MetsTransition(u'b', nbk::_Action());
    e.MetsTransition(u'a', nbk::_Action());
    EXPECT_EQ(e.hacheLabels, 97 * 53 + 98);
}

TEST(CompilateurAutomate, DuplicatesAreDroppedAndHigherUnitComesFirst)
{
    ListeT<ChaineN> mots = Liste({u"b", u"a", u"b"});
    CompilateurAutomateAcycliqueMin c(std::move(mots));
    EXPECT_TRUE(mots.EstVide());
    EXPECT_EQ(c.DonneNbMots(), 2u);
    EXPECT_EQ(c.NoPourMot(C(u"b")), 0u);
    EXPECT_EQ(c.NoPourMot(C(u"a")), 1u);
}

TEST(CompilateurAutomate, ChunkDirectlyRefusesUnsortedWordsAndLeavesEmptyRangesEmpty)
{
    ListeT<ChaineN> desordre = Liste({u"b", u"a"});
    // InsertionMots needs strictly increasing words: it neither sorts nor removes duplicates,
    // unlike the compiler tested above. The second bound is excluded, so 0, 2 covers both words
    // and 1, 1 none.
    EXPECT_THROW(nbk::InsertionMots(nullptr, desordre, 0, 2, nullptr), nbk::exceptions::Exception);
    ListeT<ChaineN> doublon = Liste({u"a", u"a"});
    EXPECT_THROW(nbk::InsertionMots(nullptr, doublon, 0, 2, nullptr), nbk::exceptions::Exception);
    nbk::InsertionMots vide(nullptr, doublon, 1, 1, nullptr);
    EXPECT_EQ(vide.DonneRacine(), nullptr);
    EXPECT_EQ(vide.NoPourMot(C(u"a")), kAucun);
}

TEST(CompilateurAutomate, WordsTheReaderCannotSpellAreRefused)
{
    // 2048 units is the longest word accepted. A null unit is refused because label 0 marks the
    // end of a word; the explicit length 3 keeps it from cutting the test string short.
    EXPECT_THROW(CompilateurAutomateAcycliqueMin(Liste({std::u16string(2049, u'a')})), nbk::exceptions::Exception);
    EXPECT_NO_THROW(CompilateurAutomateAcycliqueMin(Liste({std::u16string(2048, u'a')})));
    EXPECT_THROW(CompilateurAutomateAcycliqueMin(Liste({std::u16string(u"a\0b", 3)})), nbk::exceptions::Exception);
}

// Chunks and merges -----------------------------------------------------------

TEST(CompilateurAutomate, ChunkSizeNeverChangesNumbersNorBytes)
{
    for (unsigned graine : {1u, 2u, 3u}) {
        // Seed 1 gives a list of 5 words, so that some chunk sizes exceed the whole list.
        std::vector<std::u16string> mots = MotsAleatoires(graine == 1 ? 5 : 400, graine);
        for (uint64_t options : {uint64_t(0), uint64_t(1)}) {
            // A chunk size far above the number of words puts them all in one chunk, so the
            // reference involves no merge.
            CompilateurAutomateAcycliqueMin reference(Liste(mots), options, 1000000);
            Octets const attendu = Compile(reference);
            std::set<std::u16string> uniques(mots.begin(), mots.end());
            // Every word exactly once, numbers dense.
            std::set<uint64_t> nos;
            // As many distinct numbers as words, with n - 1 the largest, means that 0 to n - 1 are
            // used once each; a word not found would bring kAucun and break the maximum.
            for (auto const &m : uniques)
                nos.insert(reference.NoPourMot(C(m)));
            ASSERT_EQ(nos.size(), uniques.size());
            EXPECT_EQ(*nos.rbegin(), uniques.size() - 1);
            for (uint64_t parBloc : {uint64_t(1), uint64_t(2), uint64_t(3), uint64_t(7), uint64_t(0),
                                     CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut}) {
                CompilateurAutomateAcycliqueMin c(Liste(mots), options, parBloc);
                for (auto const &m : uniques)
                    ASSERT_EQ(c.NoPourMot(C(m)), reference.NoPourMot(C(m))) << graine << " " << parBloc;
                // Equal numbers alone could hide states left unmerged; equal bytes also require
                // the same states at the same addresses.
                EXPECT_EQ(Compile(c), attendu) << graine << " " << parBloc << " " << options;
            }
        }
    }
}

TEST(CompilateurAutomate, FiveWordsInChunksOfTwoMergeIntoOne)
{
    // Five words by two make three chunks. The first cut separates "abc" from "abd" and the second
    // "b" from "bd", so both merges have to continue paths begun in the chunk before.
    CompilateurAutomateAcycliqueMin c(Liste({u"ab", u"abc", u"abd", u"b", u"bd"}), 0, 2);
    EXPECT_EQ(c.DonneMotsParBloc(), 2u);
    std::vector<uint64_t> nos;
    for (std::u16string_view m : {u"ab", u"abc", u"abd", u"b", u"bd"})
        nos.push_back(c.NoPourMot(C(m)));
    std::sort(nos.begin(), nos.end());
    EXPECT_EQ(nos, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
    // The states after "ab" and after "b" both lead to one end state by d.
    EXPECT_EQ(NbEtatsAtteints(c.DonneAutomate().DonneRacine().get()), 5u);
}

TEST(CompilateurAutomate, OneWordChunksKeepTheSeamOpen)
{
    // Chunks of one word each: the seam "aa" / "aab" must stay open until merged.
    std::vector<std::u16string> const mots = {u"a", u"aa", u"aab", u"bb", u"bba"};
    CompilateurAutomateAcycliqueMin c(Liste(mots), 0, 1);
    // List order and number order coincide here: three words under 'a' come before two under 'b',
    // and a prefix before its extensions.
    for (uint64_t k = 0; k < mots.size(); ++k)
        EXPECT_EQ(c.NoPourMot(C(mots[k])), k) << std::string(mots[k].begin(), mots[k].end());
}

TEST(CompilateurAutomate, ZeroChunkSizeUsesTheDefault)
{
    CompilateurAutomateAcycliqueMin c(Liste(MotsAleatoires(50, 9)), 0, 0);
    EXPECT_GT(c.DonneMotsParBloc(), 0u);
    EXPECT_LT(c.NoPourMot(c.DonneMots()[0]), c.DonneNbMots());
}

TEST(CompilateurAutomate, InsertionTimeIsKeptAndCopied)
{
    CompilateurAutomateAcycliqueMin c(Liste(MotsAleatoires(300, 4)), 0, 10);
    EXPECT_GT(c.DonneTempsInsertion(), 0.0);
    CompilateurAutomateAcycliqueMin copie(c);
    EXPECT_EQ(copie.DonneTempsInsertion(), c.DonneTempsInsertion());
    // A copy refers to the same automaton object and does not rebuild it.
    EXPECT_EQ(&copie.DonneAutomate(), &c.DonneAutomate());
    CompilateurAutomateAcycliqueMin deplace(std::move(copie));
    EXPECT_EQ(deplace.NoPourMot(c.DonneMots()[3]), c.NoPourMot(c.DonneMots()[3]));
}

TEST(CompilateurAutomate, BoundedPoolDoesNotDeadlockOnNestedWaits)
{
    int32_t const avant = DGestionnaireFils::DonneMaxFilsTemporaires();
    // The limit is static and so shared by the whole process, which is why it is put back as soon
    // as the small chunks are compiled. With one temporary thread, the build must still end
    // although tasks wait for other tasks.
    DGestionnaireFils::MetsMaxFilsTemporaires(1);
    std::vector<std::u16string> mots = MotsAleatoires(3000, 11);
    CompilateurAutomateAcycliqueMin petitsBlocs(Liste(mots), 0, 3);
    DGestionnaireFils::MetsMaxFilsTemporaires(avant);
    CompilateurAutomateAcycliqueMin reference(Liste(mots), 0, 100000);
    EXPECT_EQ(Compile(petitsBlocs), Compile(reference));
}

// Helping task group ----------------------------------------------------------

namespace {
// A queue that drops every block: only the waiters run anything.
struct FileMuette : nbk::FileOperations {
    FileMuette() = default;
    void LanceBlocOperation(Bloc) override {}
};
} // namespace

TEST(GroupeTachesAidees, WaiterRunsEverythingWhenTheQueueRunsNothing)
{
    FileMuette file;
    std::atomic<int> total{0};
    nbk::GroupeTachesAidees groupe(&file);
    // A task can run after the loop has ended, so i is captured by value; total, groupe and file
    // live past Attends and are captured by reference.
    for (int i = 0; i < 10; ++i)
        groupe.Ajoute([&, i] {
            nbk::GroupeTachesAidees::PourChaque(
                5, [&](uint64_t k) { total += static_cast<int>(k); }, &file);
            // A task may add to its own group while Attends is already running, and the wait has
            // to cover these late tasks too.
            if (i % 2 == 0)
                groupe.Ajoute([&] { total += 100; });
        });
    groupe.Attends();
    // The ten tasks add 0 + 1 + 2 + 3 + 4 = 10 each, and the five with an even i bring 100 more,
    // 600 in all.
    EXPECT_EQ(total.load(), 10 * 10 + 5 * 100);
}

TEST(GroupeTachesAidees, FirstExceptionReachesTheWaiterAfterAllTasks)
{
    std::atomic<int> finies{0};
    try {
        nbk::GroupeTachesAidees::PourChaque(20, [&](uint64_t k) {
            // Counted before the throw, so the failing task is among the 20. Its exception must
            // not keep the others from running.
            ++finies;
            if (k == 3)
                throw nbk::exceptions::TableNonValide(UniChaine(std::u16string_view(u"x")));
        });
        FAIL() << "no exception";
    } catch (nbk::exceptions::TableNonValide const &) {
    }
    EXPECT_EQ(finies.load(), 20);
}

// Compact form ----------------------------------------------------------------

TEST(FormeCompactay, OneWordByteByByte)
{
    CompilateurAutomateAcycliqueMin c(Liste({u"a"}));
    // The header is four 32-bit numbers, low byte first; the second is the root's address, the
    // third the size of the nodes, the last the options. A state starts with 2 * transitions, plus
    // 1 if a word ends there: 1 is an end without transitions, 2 a state with one. A transition is
    // a 2-byte label, a 3-byte number and a 3-byte address.
    Octets const attendu = {2, 0, 0, 0, 2, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, // header
                            1, 0,                                           // end state at 0
                            2, 0, 0x61, 0, 0, 0, 0, 0, 0, 0};               // root at 2
    EXPECT_EQ(Compile(c), attendu);
    EXPECT_EQ(c.DonneAutomate().DonneLargeurAdresse(), 3);
}

TEST(FormeCompactay, OneWordWithParentLinks)
{
    CompilateurAutomateAcycliqueMin c(Liste({u"a"}), CompilateurAutomateAcycliqueMin::InclureNoeudsParents);
    // States now also hold a 2-byte count of parents, and an 8-byte link for each: label, number,
    // address. The end state grows from 2 to 12 bytes, which moves the root to address 12 and
    // brings the nodes to 24 bytes.
    Octets const attendu = {2, 0, 0, 0, 12, 0, 0, 0, 24, 0, 0, 0, 1, 0, 0, 0,             // header
                            1, 0, 1, 0, 0x61, 0, 0, 0, 0, 12, 0, 0,                     // end state
                            2, 0, 0x61, 0, 0, 0, 0, 0, 0, 0, 0, 0};                     // root
    EXPECT_EQ(Compile(c), attendu);
}

TEST(FormeCompactay, ThreeWordsWithPerWordRecords)
{
    // a (0), ab (1), b (2): the end state at 0, the state after "a" at 2, the root
    // at 12; transitions by decreasing number.
    CompilateurAutomateAcycliqueMin c(Liste({u"b", u"ab", u"a"}));
    SerialiseurTroisOctets s;
    // Nodes take 2 + 10 + 18 = 30 bytes. In the per-word block, E is the width of an offset, N the
    // number of words and D the size of the records, here 3 * 3 = 9.
    Octets const attendu = {
        2, 0, 0, 0, 12, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, // header
        1, 0,                                             // end state
        3, 0, 0x62, 0, 1, 0, 0, 0, 0, 0,                  // after "a": final, b -> 0
        4, 0, 0x62, 0, 2, 0, 0, 0, 0, 0,                  // root: b (2) -> 0
        0x61, 0, 0, 0, 0, 2, 0, 0,                        //       a (0) -> 2
        1, 0, 0, 0, 1, 3, 0, 0, 0, 9, 0, 0, 0,            // per-word block: E 1, N 3, D 9
        0, 3, 6,                                          // offsets
        1, 0xAB, 0xCD, 2, 0xAB, 0xCD, 1, 0xAB, 0xCD};     // a, ab, b
    EXPECT_EQ(Compile(c, &s), attendu);
    // Writing again gives the same bytes; the list is now in number order.
    EXPECT_EQ(Compile(c, &s), attendu);
    // Writing with records has reordered the list so that a word's index is its number; the input
    // order b, ab, a is gone.
    EXPECT_EQ(std::u16string(c.DonneMots()[1].Prete()), u"ab");
}

TEST(FormeCompactay, EmptyListIsAHeaderWithoutRoot)
{
    CompilateurAutomateAcycliqueMin c(ListeT<ChaineN>{});
    // Four 0xFF bytes in place of the root's address say that there is none. With a serialiser the
    // 13-byte head of the per-word block is still written, with E, N and D at 0.
    EXPECT_EQ(Compile(c), (Octets{2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
    SerialiseurTroisOctets s;
    EXPECT_EQ(Compile(c, &s), (Octets{2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, //
                                      1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FormeCompactay, RecordKBelongsToTheWordNumberedK)
{
    std::vector<std::u16string> mots = MotsAleatoires(200, 5);
    CompilateurAutomateAcycliqueMin c(Liste(mots));
    // Copied before the write, which reorders the list; its size is compared with n at the end to
    // show that no word was lost.
    ListeT<ChaineN> const avant = c.DonneMots();
    struct ParNumero : CompilateurAutomateAcycliqueMin::SerialiseurAutomate {
        CompilateurAutomateAcycliqueMin *c;
        uint64_t SerialiseMot(nbk::FluxSortie &flux, ChaineN const &mot) override
        {
            // The record is the word's own number plus 1, so record k must read back as k + 1.
            // This runs during the write, when the numbers must already be settled.
            return nbk::SerialiseurVarElias::Ecris(flux, c->NoPourMot(mot) + 1);
        }
    } s;
    s.c = &c;
    Octets const octets = Compile(c, &s);
    uint64_t const n = c.DonneNbMots();
    // Bytes 8 to 11 of the header. The last one is widened first, since a byte of 128 or more,
    // promoted to int and shifted by 24, would reach the sign bit.
    uint32_t const tailleNoeuds = octets[8] | octets[9] << 8 | octets[10] << 16 | uint32_t(octets[11]) << 24;
    std::size_t const bloc = 16 + tailleNoeuds;
    ASSERT_GT(octets.size(), bloc + 13);
    unsigned const e = octets[bloc + 4];
    // The n offsets begin 13 bytes into the block and take e bytes each; the records follow, and
    // offsets count from the first of them.
    std::size_t const donnees = bloc + 13 + n * e;
    for (uint64_t k = 0; k < n; ++k) {
        uint64_t offset = 0;
        // Low byte first: with e = 2, the bytes 0x2C 0x01 give 300.
        for (unsigned b = 0; b < e; ++b)
            offset |= uint64_t(octets[bloc + 13 + k * e + b]) << (8 * b);
        nbk::TamponMemoire lecture(reinterpret_cast<char *>(const_cast<unsigned char *>(octets.data())),
                                   octets.size(), false);
        lecture.Positionne(donnees + offset);
        uint64_t valeur = 0;
        nbk::SerialiseurVarElias::Lis(lecture, &valeur);
        EXPECT_EQ(valeur, k + 1);
    }
    EXPECT_EQ(avant.Taille(), n);
}

TEST(FormeCompactay, TooManyTransitionsAreRefusedBeforeAnyByteIsWritten)
{
    ListeT<ChaineN> mots;
    // Units 0x100 to 0x80FF, one word each, give the root 32768 transitions. Doubled to make room
    // for the end-of-word flag, that count no longer fits in 16 bits, while 32767 does.
    for (int k = 0; k < 32768; ++k)
        mots.Ajoute(ChaineN(static_cast<char16_t>(0x100 + k)));
    CompilateurAutomateAcycliqueMin c(std::move(mots));
    nbk::TamponMemoire tampon(256);
    EXPECT_THROW(c.FormeCompactay(tampon), nbk::exceptions::Exception);
    // A refusal midway would leave a truncated automaton in the stream, so the check has to
    // precede the header.
    EXPECT_EQ(tampon.Taille(), 0u);
}

TEST(FormeCompactay, RecordLimitsOfTheFormat)
{
    struct Cas {
        uint64_t transitions, parents, no;
        bool accepte;
    };
    // The first case sits on the limits: 15 bits for transitions, 16 for parents, 24 for the
    // number. The others break one limit each. Calling the check directly avoids building automata
    // of that size.
    for (Cas cas : {Cas{32767, 65535, 0xFFFFFF, true}, Cas{32768, 0, 0, false}, Cas{0, 65536, 0, false},
                    Cas{1, 0, 0x1000000, false}, Cas{1, 1, 0xFFFFFFFF, false}}) {
        if (cas.accepte)
            EXPECT_NO_THROW(CompilateurAutomateAcycliqueMin::VerifieEnregistrement(cas.transitions, cas.parents, cas.no));
        else
            EXPECT_THROW(CompilateurAutomateAcycliqueMin::VerifieEnregistrement(cas.transitions, cas.parents, cas.no),
                         nbk::exceptions::Exception);
    }
}

// Listings --------------------------------------------------------------------

TEST(ListingsAutomate, GraphEscapesDoubleQuotesAndMarksEndsOfWords)
{
    CompilateurAutomateAcycliqueMin c(Liste({u"\"", u"a"}));
    std::u16string const dot(c.FichierDot().Prete());
    EXPECT_EQ(dot.rfind(u"digraph G {\n", 0), 0u);
    // A bare double quote would close the label early in the DOT language, so a backslash must
    // come before it.
    EXPECT_NE(dot.find(u"[label=\"\\\" ("), std::u16string::npos);
    EXPECT_NE(dot.find(u"  F0 [label=\"\",style=filled,color=\".0.0.0\"];\n"), std::u16string::npos);
    // F0 is the node drawn for ends of words, reached by edges marked #.
    EXPECT_NE(dot.find(u" -> F0 [label=\"# (0)\"];\n"), std::u16string::npos);
    EXPECT_EQ(dot.substr(dot.size() - 2), u"}\n");
}

TEST(ListingsAutomate, FlatListingShowsTheAddressesOfTheLastWrite)
{
    CompilateurAutomateAcycliqueMin c(Liste({u"a"}), CompilateurAutomateAcycliqueMin::InclureNoeudsParents);
    // The write gives the states their addresses, 0 for the end and 12 for the root as in
    // OneWordWithParentLinks. The line with <- shows the end state's link back to its parent.
    Compile(c);
    EXPECT_EQ(std::u16string(c.FichierTrace().Prete()), u"0 -> XXXXXXX\n0 <- 12 [a]\n12 -> 0 [a]\n");
}

TEST(ListingsAutomate, TreeListingIndentsByPath)
{
    CompilateurAutomateAcycliqueMin c(Liste({u"a", u"ab"}));
    nbk::TamponMemoire tampon(256);
    c.Trace(tampon);
    std::string const texte(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), tampon.Taille());
    // Indentation grows by two spaces per level, and \0 stands for the end of a word. The numbers
    // in parentheses add up along the path: 0 + 1 + 0 = 1 for "ab", 0 + 0 = 0 for "a". Braces hold
    // the path already followed, {a} on the line of 'b'.
    EXPECT_EQ(texte, "a<97> (0) [2] {}\n  b<98> (1) [1] {a}\n    \\0 (0)\n  \\0 (0)\n");
}

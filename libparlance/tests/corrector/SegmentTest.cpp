/*
 * Checks how a tree of segments over a sentence's tokens is built, queried and turned into token
 * intervals, readability bounds and context for language identification. The first tests work on
 * bare trees with a null sentence and count destructions through a shared static counter, which
 * each resets just before the step it measures. Later ones build a small sentence, lay segments
 * over its tokens by hand, and call CalculeIntervalles once daughters and languages are set,
 * before reading the own intervals. Segments take ownership of the daughters added to them, but
 * point to sentences and results that the test keeps alive longer. The readability bounds are also
 * compared with a slower recomputation written here, and the last tests let the sentence segment
 * itself.
 */
#include "libparlance/corrector/Segment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/tests/corrector/ArbreSegments.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using fixture::ConstructeurPhrase;
using fixture::ControleurPhraseFactice;
using ::testing::Return;

// Segments whose tree operations the tests call directly.
class SegmentEssai : public Segment {
public:
    // The defaults give a daughter in parentheses that is not coordinated, so most rows need only
    // a span. The coordination flag comes before the intrusion type here but after it in the base
    // constructor; a call that sets the type must therefore also pass the flag.
    SegmentEssai(PhraseImpl *p, int32_t debut, int32_t fin, eTypeSegment type = eTypeSegmentEntreIntrons,
                 bool coordonne = false, eTypeIntron intron = eTypeIntronParentheses)
        : Segment(p, debut, fin, type, eNiveauIntron{}, intron, coordonne)
    {
    }
    using Segment::AjouteFille;
    using Segment::AjouteFilleAuBonEndroit;
    using Segment::AUneSeuleFilleDeTypeIntron;
    using Segment::CalculeIntervalles;
    using Segment::EnleveFille;
    using Segment::IntervalleContientDuTexte;
    using Segment::MetsLangue;
    // One counter serves all instances, including roots on the stack. A test sets it to zero after
    // building its tree and reads it before its local segments go out of scope; otherwise their
    // destruction would be counted too.
    static std::atomic<int> nbDetruits;
    ~SegmentEssai() override { ++nbDetruits; }
};
// A static member that is not inline needs this single definition outside the class.
std::atomic<int> SegmentEssai::nbDetruits{0};

using arbresegments::Arbre;

std::string Texte(nbk::ChaineN const &c)
{
    // Gives a std::string, so that expectations can compare with plain literals and print readable
    // text on failure.
    return to_string(c);
}

// A segment result that only answers what the segments read of it.
class ResSegmentFactice : public ResAnalyseImpl {
public:
    // The base receives no sentence and no segment; a test that needs the link back to a segment
    // sets it with MetsSegment.
    ResSegmentFactice(bool active, int32_t mots) : ResAnalyseImpl(nullptr, nullptr), mots(mots)
    {
        // The weight is fixed here, for instance 30 for 3 words, and does not follow a later
        // change of the word count.
        MetsPoids(static_cast<unsigned>(mots * 10));
        if (!active)
            MetsEstLangueDesactivee();
    }
    // Public and writable so that a test can change the count of a result already attached to a
    // segment; DonneStatsNbMots reads it anew at each call.
    int32_t mots;
    int DonneStatsNbMots() const override { return mots; }
};

// ---- Placing daughters ----

TEST(SegmentArbre, PlacingADaughterAmongOthers)
{
    // One row is a root [0,10) with daughters already in place, a span to insert, the tree
    // expected afterwards and the number of segments destroyed by the insertion.
    struct Cas {
        char const *nom;
        // Given in text order, because the loop appends them one after the other with AjouteFille.
        std::vector<std::pair<int32_t, int32_t>> filles;
        std::pair<int32_t, int32_t> nouvelle;
        char const *attendu;
        int detruits;
    };
    // A new span must fit between its sisters or contain them whole. [2,7) starts before [6,8) and
    // ends inside it, so it is destroyed and the tree stays as it was. [0,3) contains [1,2) and
    // ends before [5,6), so it adopts the first and stands before the second. An equal span counts
    // as a duplicate and is destroyed, not nested.
    Cas const cas[] = {
        {"between two daughters", {{0, 1}, {6, 8}}, {2, 5}, "0[0,10){2[0,1) 2[2,5) 2[6,8)}", 0},
        {"crossing a daughter is destroyed", {{0, 1}, {6, 8}}, {2, 7}, "0[0,10){2[0,1) 2[6,8)}", 1},
        {"containing daughters takes them", {{1, 3}, {4, 6}}, {0, 8}, "0[0,10){2[0,8){2[1,3) 2[4,6)}}", 0},
        {"same span is destroyed", {{1, 3}}, {1, 3}, "0[0,10){2[1,3)}", 1},
        {"inside a daughter is destroyed", {{1, 6}}, {2, 4}, "0[0,10){2[1,6)}", 1},
        {"after every daughter goes last", {{1, 3}}, {5, 7}, "0[0,10){2[1,3) 2[5,7)}", 0},
        {"first daughter", {}, {5, 7}, "0[0,10){2[5,7)}", 0},
        {"before the first", {{4, 6}}, {1, 3}, "0[0,10){2[1,3) 2[4,6)}", 0},
        {"contains the first, before the second", {{1, 2}, {5, 6}}, {0, 3}, "0[0,10){2[0,3){2[1,2)} 2[5,6)}", 0},
    };
    for (Cas const &c : cas) {
        // The sentence is null: these placements are decided from the token bounds alone.
        SegmentEssai racine(nullptr, 0, 10, eTypeSegmentRacine);
        for (auto const &[d, f] : c.filles)
            racine.AjouteFille(new SegmentEssai(nullptr, d, f));
        // Reset after the setup and before the insertion, so the count covers
        // AjouteFilleAuBonEndroit and nothing else.
        SegmentEssai::nbDetruits = 0;
        auto *s = new SegmentEssai(nullptr, c.nouvelle.first, c.nouvelle.second);
        // The root takes charge of the segment here: it either enters the tree or is destroyed
        // during the call, and the test never deletes it.
        racine.AjouteFilleAuBonEndroit(s);
        EXPECT_EQ(Arbre(&racine), c.attendu) << c.nom;
        EXPECT_EQ(SegmentEssai::nbDetruits.load(), c.detruits) << c.nom;
        // When the row expects a destruction the pointer no longer refers to a live segment, so
        // its mother is read only in the rows where it survives.
        if (c.detruits == 0) {
            EXPECT_EQ(s->DonneMere(), &racine) << c.nom;
        }
    }
}

TEST(SegmentArbre, RemovingADaughterHandsItsDaughtersToTheMother)
{
    SegmentEssai racine(nullptr, 0, 10, eTypeSegmentRacine);
    racine.AjouteFille(new SegmentEssai(nullptr, 0, 1));
    auto *milieu = new SegmentEssai(nullptr, 2, 8);
    racine.AjouteFille(milieu);
    racine.AjouteFille(new SegmentEssai(nullptr, 9, 10));
    auto *a = new SegmentEssai(nullptr, 3, 4);
    milieu->AjouteFille(a);
    milieu->AjouteFille(new SegmentEssai(nullptr, 5, 7));
    SegmentEssai::nbDetruits = 0;
    // This destroys the removed segment itself, and its two daughters move into the place it held,
    // between [0,1) and [9,10). The count of 1 below shows that they were moved and not destroyed
    // with it. The pointer must not be used after this line.
    racine.EnleveFille(milieu);
    EXPECT_EQ(Arbre(&racine), "0[0,10){2[0,1) 2[3,4) 2[5,7) 2[9,10)}");
    EXPECT_EQ(a->DonneMere(), &racine);
    EXPECT_EQ(SegmentEssai::nbDetruits.load(), 1);

    // The last daughter gone, the list goes too.
    SegmentEssai seul(nullptr, 0, 5, eTypeSegmentRacine);
    auto *f = new SegmentEssai(nullptr, 1, 2);
    seul.AjouteFille(f);
    seul.EnleveFille(f);
    // A segment without daughters answers with a null pointer here, not an empty list, so code
    // walking the daughters must test the pointer first.
    EXPECT_EQ(seul.DonneFilles(), nullptr);
}

TEST(SegmentArbre, ThreeAdoptedDaughtersKeepTheirOrderAndPlace)
{
    SegmentEssai racine(nullptr, 0, 20, eTypeSegmentRacine);
    racine.AjouteFille(new SegmentEssai(nullptr, 0, 2));
    auto *milieu = new SegmentEssai(nullptr, 3, 15);
    racine.AjouteFille(milieu);
    racine.AjouteFille(new SegmentEssai(nullptr, 16, 18));
    // With three daughters the middle one has an adopted sister on each side, so a wrong link or a
    // reversed order shows in the dump between [0,2) and [16,18).
    SegmentEssai *petites[3] = {new SegmentEssai(nullptr, 4, 6), new SegmentEssai(nullptr, 7, 9),
                                new SegmentEssai(nullptr, 10, 14)};
    for (SegmentEssai *f : petites)
        milieu->AjouteFille(f);
    // The mother pointers checked below matter as much as the order: the former mother is
    // destroyed here, and a daughter still pointing to it would hold a dangling pointer.
    racine.EnleveFille(milieu);
    EXPECT_EQ(Arbre(&racine), "0[0,20){2[0,2) 2[4,6) 2[7,9) 2[10,14) 2[16,18)}");
    for (SegmentEssai *f : petites)
        EXPECT_EQ(f->DonneMere(), &racine);
}

TEST(SegmentArbre, ASingleDaughterOfAnIntrusionType)
{
    SegmentEssai sans(nullptr, 0, 10, eTypeSegmentRacine);
    // A segment with no daughters has no list to walk, and the answer must be false.
    EXPECT_FALSE(sans.AUneSeuleFilleDeTypeIntron(eTypeIntronParentheses)) << "no daughter";
    SegmentEssai racine(nullptr, 0, 10, eTypeSegmentRacine);
    racine.AjouteFille(new SegmentEssai(nullptr, 1, 2, eTypeSegmentEntreIntrons, false, eTypeIntronParentheses));
    racine.AjouteFille(new SegmentEssai(nullptr, 3, 4, eTypeSegmentEntreIntrons, false, eTypeIntronChevrons));
    // The question is whether exactly one daughter has the given type. Sisters of another type do
    // not count against it, so both types present answer true.
    EXPECT_TRUE(racine.AUneSeuleFilleDeTypeIntron(eTypeIntronParentheses));
    EXPECT_TRUE(racine.AUneSeuleFilleDeTypeIntron(eTypeIntronChevrons));
    EXPECT_FALSE(racine.AUneSeuleFilleDeTypeIntron(eTypeIntronCrochets)) << "none of that type";
    // A second daughter in parentheses turns the answer for that type from true to false, although
    // the two are not neighbours.
    racine.AjouteFille(new SegmentEssai(nullptr, 5, 6, eTypeSegmentEntreIntrons, false, eTypeIntronParentheses));
    EXPECT_FALSE(racine.AUneSeuleFilleDeTypeIntron(eTypeIntronParentheses)) << "two of that type";
}

TEST(SegmentArbre, DestroyingTheRootDestroysTheTreeAndDetachesResults)
{
    // The result lives on the stack, outside the tree, so the segments may point to it but must
    // not delete it.
    ResSegmentFactice resultat(true, 1);
    SegmentEssai::nbDetruits = 0;
    {
        auto *racine = new SegmentEssai(nullptr, 0, 10, eTypeSegmentRacine);
        auto *fille = new SegmentEssai(nullptr, 2, 5);
        racine->AjouteFille(fille);
        fille->AjouteFille(new SegmentEssai(nullptr, 3, 4));
        // The link runs both ways and each direction is set by its own call: the segment learns
        // its result here, and the result learns its segment on the next line.
        fille->PrendsResAnalyse(&resultat);
        resultat.MetsSegment(fille);
        delete racine;
    }
    // Root, daughter and granddaughter make 3: deleting the root is enough to free all the levels.
    EXPECT_EQ(SegmentEssai::nbDetruits.load(), 3);
    // The result outlives the segment, so the segment's destruction must clear this pointer or the
    // result would keep a dangling one.
    EXPECT_EQ(resultat.DonneSegment(), nullptr);
}

TEST(SegmentArbre, QueriesOfTheTree)
{
    // The tree queried below is the root [0,10) with a over [3,5) and b over [5,7), and c over
    // [5,6) inside b.
    SegmentEssai racine(nullptr, 0, 10, eTypeSegmentRacine);
    auto *a = new SegmentEssai(nullptr, 3, 5);
    auto *b = new SegmentEssai(nullptr, 5, 7, eTypeSegmentItalique);
    auto *c = new SegmentEssai(nullptr, 5, 6, eTypeSegmentApresSeparateur);
    racine.AjouteFille(a);
    racine.AjouteFille(b);
    b->AjouteFille(c);
    // A separate root whose daughters cover its first tokens without a gap. Starting at 3, the
    // search for its own first token must step over [3,5) and then [5,7), which gives 7.
    SegmentEssai depuis3(nullptr, 3, 8, eTypeSegmentRacine);
    depuis3.AjouteFille(new SegmentEssai(nullptr, 3, 5));
    depuis3.AjouteFille(new SegmentEssai(nullptr, 5, 7));
    EXPECT_EQ(depuis3.DonnePremierJetonAMoi(), 7);
    EXPECT_EQ(racine.DonnePremierJetonAMoi(), 0);

    // The end of a span is excluded: for the root [0,10) token 10 is already outside, as is -1,
    // and both give null.
    EXPECT_EQ(racine.DonneSegmentProfond(10), nullptr);
    EXPECT_EQ(racine.DonneSegmentProfond(-1), nullptr);
    EXPECT_EQ(racine.DonneSegmentProfond(0), &racine);
    // Token 5 lies in b and in c, and the deep search returns the innermost, c. Token 6 is past
    // the end of c, so it belongs to b.
    EXPECT_EQ(racine.DonneSegmentProfond(5), c);
    EXPECT_EQ(racine.DonneSegmentProfond(6), b);
    EXPECT_EQ(a->DonneSegmentProfond(5), nullptr);
    // The surface search stops at the root's direct daughters: token 5 gives b although c lies
    // deeper. Token 8 is in no daughter and gives the root itself, and token 12, outside the root,
    // gives null.
    EXPECT_EQ(racine.DonneSegmentSurface(5), b);
    EXPECT_EQ(racine.DonneSegmentSurface(8), &racine);
    EXPECT_EQ(racine.DonneSegmentSurface(12), nullptr);
    // The climb from c meets a segment after a separator, an italic one and the root, none of them
    // between intrusion marks, hence null. The next line shows that the search starts with the
    // segment itself.
    EXPECT_EQ(c->DonneAncetreEntreIntrons(), nullptr);
    EXPECT_EQ(a->DonneAncetreEntreIntrons(), a);

    // Making b inactive removes b from the lists below but not its daughter: c is still found,
    // after a, in text order.
    b->MetsIndependance(eIndependanceInactif);
    std::vector<Segment *> actifs;
    racine.DonneSegmentsActifs(actifs);
    EXPECT_EQ(actifs, (std::vector<Segment *>{&racine, a, c}));
    nbk::ListeC<Segment *> sous;
    // Unlike DonneSegmentsActifs, this leaves out the segment on which it is called, so the root
    // is not in the list.
    racine.DonneSousSegmentsActifs(sous);
    EXPECT_EQ(std::vector<Segment *>(sous.begin(), sous.end()), (std::vector<Segment *>{a, c}));
    // The root has the inactive b among its daughters and answers false; a, which has no
    // daughters, answers true.
    EXPECT_FALSE(racine.FillesIndependantes());
    EXPECT_TRUE(a->FillesIndependantes());
}

TEST(SegmentArbre, CoordinatedSistersAndTheirMother)
{
    // The two coordinated daughters [0,4) and [4,10) cover the root entirely, as two clauses
    // joined by a semicolon would.
    SegmentEssai racine(nullptr, 0, 10, eTypeSegmentRacine);
    auto *p1 = new SegmentEssai(nullptr, 0, 4, eTypeSegmentPointVirgule, true, eTypeIntronAucun);
    auto *p2 = new SegmentEssai(nullptr, 4, 10, eTypeSegmentPointVirgule, true, eTypeIntronAucun);
    racine.AjouteFille(p1);
    racine.AjouteFille(p2);
    EXPECT_TRUE(racine.EstMereDeCoordonnes());
    std::vector<Segment *> actifs;
    racine.DonneSegmentsActifs(actifs);
    // The sisters stand in for their mother: the root is not inactive, yet it is left out and only
    // its two daughters are listed.
    EXPECT_EQ(actifs, (std::vector<Segment *>{p1, p2}));
    EXPECT_TRUE(p1->EstOKPourMotsManquants());
    EXPECT_FALSE(racine.EstOKPourMotsManquants());
    // A coordinated sister can count as a main segment without being the root or the first of the
    // sisters.
    EXPECT_TRUE(p2->EstSegmentPrincipal());
}

// ---- Texts, positions and predicates on a real sentence ----

TEST(SegmentTextes, TextsWithAndWithoutDaughters)
{
    // a (b) c: the daughter covers b only.
    auto p = ConstructeurPhrase(u"a (|b|) c").Intron(1, 3, eTypeIntronParentheses).Construis();
    // In the description a bar separates two tokens with no blank in the text. The tokens are a 0,
    // ( 1, b 2, ) 3 and c 4, so the root is [0,5) and the daughter [2,3).
    auto *racine = new SegmentEssai(p.get(), 0, 5, eTypeSegmentRacine);
    auto *b = new SegmentEssai(p.get(), 2, 3);
    racine->AjouteFille(b);
    EXPECT_EQ(Texte(racine->DonneTexteIncluantFilles()), "a (b) c");
    EXPECT_EQ(Texte(racine->DonneTexteExcluantFilles()), "a () c");
    // The length is in characters, not tokens: "a () c" has 6, since the brackets belong to the
    // root and remain when the daughter's text is taken out.
    EXPECT_EQ(racine->DonneLgExcluantFilles(), 6);
    EXPECT_EQ(Texte(b->DonneTexteIncluantFilles()), "b");
    EXPECT_EQ(Texte(b->DonneTexteAMaGauche()), "a (");
    EXPECT_EQ(Texte(b->DonneTexteAMaDroite()), ") c");
    // The word to the left skips the bracket and finds a, whereas the character in front, checked
    // next, is the bracket itself.
    EXPECT_EQ(Texte(b->DonneMotAMaGauche()), "a");
    EXPECT_EQ(b->DonneCaractereDevant(), u'(');
    EXPECT_EQ(b->DernierCar(), u'b');
    // Positions are character offsets in the sentence's text, with the end excluded: in "a (b) c"
    // the b is at offset 3 and ends at 4.
    EXPECT_EQ(b->DebutDansTextePhrase(), 3);
    EXPECT_EQ(b->FinDansTextePhrase(), 4);
    EXPECT_TRUE(b->ADuTexteAGauche());
    EXPECT_TRUE(b->ADuTexteADroite());
    EXPECT_TRUE(b->EstUnSeulMotEntreParentheses());
    EXPECT_FALSE(b->EstSegmentPrincipal());
    EXPECT_TRUE(racine->EstSegmentPrincipal());
    // Deleting the root also destroys b, while the sentence both point to still exists.
    delete racine;
}

// Text on either side means a letter: signs and blanks are none, and the
// sentence's bounds have nothing beyond them.
TEST(SegmentTextes, TextToTheLeftAndToTheRight)
{
    auto p = ConstructeurPhrase(u"« |(|b|) » c").Construis();
    // Taken from the sentence so that the root ends exactly at the last token; beyond that bound
    // there is nothing to find on the right.
    int32_t const n = p->NbJetons();
    SegmentEssai racine(p.get(), 0, n, eTypeSegmentRacine);
    EXPECT_FALSE(racine.ADuTexteAGauche());
    EXPECT_FALSE(racine.ADuTexteADroite());
    SegmentEssai b(p.get(), 2, 3);
    EXPECT_FALSE(b.ADuTexteAGauche()) << "a quotation mark, a blank and a bracket";
    EXPECT_TRUE(b.ADuTexteADroite()) << "c";
    // The last token alone, c: the letter b lies somewhere to its left, past the signs, and
    // nothing follows it.
    SegmentEssai fin(p.get(), n - 1, n);
    EXPECT_TRUE(fin.ADuTexteAGauche());
    EXPECT_FALSE(fin.ADuTexteADroite());
}

TEST(SegmentTextes, CaseOfTheFirstWordAfterASemicolonOrAComma)
{
    // The start is the first token after the separator: il 0, pleut 1, the separator 2, il 3. The
    // end is the sentence's token count.
    struct Cas {
        char const *nom;
        char16_t const *description;
        int32_t debut;
        int32_t attendu;
    };
    Cas const cas[] = {
        {"after a semicolon", u"il pleut|; il vente", 3, 1},
        {"after a comma", u"il pleut|, il vente", 3, 3},
    };
    for (Cas const &c : cas) {
        auto p = ConstructeurPhrase(c.description).Construis();
        SegmentEssai s(p.get(), c.debut, p->NbJetons());
        // Compared as integers so that one table column can hold the expected values. The two
        // descriptions differ only in the separator before the segment.
        EXPECT_EQ(static_cast<int32_t>(s.ForceCassePremierMot()), c.attendu) << c.nom;
    }
}

TEST(SegmentTextes, AQuotationAfterAColonAndAWholeSentenceInParentheses)
{
    // dit : « oui » — the kind-8 passage holds the quotation and its marks.
    auto p = ConstructeurPhrase(u"il dit : « oui »").Intron(3, 5, eTypeIntronGuillemetsDoubles).Construis();
    // The tokens are il 0, dit 1, : 2, « 3, oui 4 and » 5. The colon stands just before the
    // passage [3,6), not before the quotation [4,5).
    SegmentEssai racine(p.get(), 0, 6, eTypeSegmentRacine);
    auto *apres = new SegmentEssai(p.get(), 3, 6, eTypeSegmentApresSeparateur);
    racine.AjouteFille(apres);
    auto *citation = new SegmentEssai(p.get(), 4, 5, eTypeSegmentEntreIntrons, false, eTypeIntronGuillemetsDoubles);
    // The quotation must hang under the passage that follows the colon: its own left neighbour is
    // the opening mark, and the colon is one token further left.
    apres->AjouteFille(citation);
    EXPECT_TRUE(citation->EstEntreGuillemetsEtPrecedeDeDeuxPoints());
    EXPECT_TRUE(citation->EstEntreGuillemets());

    auto q = ConstructeurPhrase(u"(|tout ici|)").Intron(0, 3, eTypeIntronParentheses).Construis();
    // The brackets are tokens 0 and 3 and enclose all the words. The inner segment [1,3) is
    // therefore the main one, unlike b in "a (b) c", and with two words it is not a single word in
    // parentheses.
    SegmentEssai r(q.get(), 0, 4, eTypeSegmentRacine);
    auto *dedans = new SegmentEssai(q.get(), 1, 3);
    r.AjouteFille(dedans);
    EXPECT_TRUE(dedans->EstSegmentPrincipal());
    EXPECT_FALSE(dedans->EstUnSeulMotEntreParentheses());
}

// ---- Intervals ----

class SegmentAvecContexte : public ::testing::Test {
protected:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Declared after the context because it is built from it; members are initialised in the order
    // of their declaration.
    ControleurPhraseFactice ctrl{contexte};

    // Sets which languages the mocked preferences report as active. It can be called again in the
    // same test, since the latest matching ON_CALL takes precedence.
    void Actives(bool francais, bool anglais)
    {
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(Return(francais));
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(Return(anglais));
    }
};

std::string Intervalles(Segment const &s)
{
    // Writes each run as a half-open span. The interval's first and last tokens are both included,
    // so 1 is added to the last: tokens 0 and 1 are written [0,2). A segment with no runs gives an
    // empty string.
    std::string r;
    for (auto it = s.beginIntervalles(); it != s.endIntervalles(); ++it)
        r += "[" + std::to_string(boost::icl::first(*it)) + "," + std::to_string(boost::icl::last(*it) + 1) + ")";
    return r;
}

std::string Intervalles(Segment::Intervalles const &e)
{
    // The same notation for a set returned by value, so that both kinds can be compared with the
    // same literals.
    std::string r;
    for (auto const &i : e)
        r += "[" + std::to_string(boost::icl::first(i)) + "," + std::to_string(boost::icl::last(i) + 1) + ")";
    return r;
}

std::string Absorbes(Segment const &s)
{
    // Lists the spans taken over from a daughter in an inactive language, which are kept apart
    // from the segment's own runs.
    std::string r;
    for (auto it = s.beginIntervallesLangueEtrangereAbsorbes(); it != s.endIntervallesLangueEtrangereAbsorbes(); ++it)
        r += "[" + std::to_string(boost::icl::first(*it)) + "," + std::to_string(boost::icl::last(*it) + 1) + ")";
    return r;
}

TEST_F(SegmentAvecContexte, OwnAndAbsorbedIntervals)
{
    // In each row a French root [0,8) has an English daughter [2,5). The last flag makes the
    // daughter itself inactive, which is independent of whether her language is active.
    struct Cas {
        char const *nom;
        bool francaisActif;
        bool anglaisActif;
        bool filleInactive;
        char const *racine;
        char const *absorbes;
        char const *fille;
    };
    // With French active and English not, the root takes back tokens 2 to 4: it owns [0,8), [2,5)
    // is recorded as absorbed and the daughter owns nothing. An inactive daughter also gives up
    // her tokens, even when the root's language is inactive, but that is not recorded as absorbed
    // foreign text.
    Cas const cas[] = {
        {"mother's language inactive absorbs nothing", false, true, false, "[0,2)[5,8)", "", "[2,5)"},
        {"active mother absorbs an inactive language", true, false, false, "[0,8)", "[2,5)", ""},
        {"both active: nothing absorbed", true, true, false, "[0,2)[5,8)", "", "[2,5)"},
        {"an inactive daughter is always absorbed", false, false, true, "[0,8)", "", ""},
    };
    for (Cas const &c : cas) {
        Actives(c.francaisActif, c.anglaisActif);
        auto p = ConstructeurPhrase(u"a b c d e f g h").Controleur(&ctrl).Construis();
        SegmentEssai racine(p.get(), 0, 8, eTypeSegmentRacine);
        racine.MetsLangue(eLangue::Francais, true);
        auto *fille = new SegmentEssai(p.get(), 2, 5);
        fille->MetsLangue(eLangue::Anglais, true);
        if (c.filleInactive)
            fille->MetsIndependance(eIndependanceInactif);
        racine.AjouteFille(fille);
        // The runs of mother and daughter are computed together by this call on the root, so
        // languages, independence and daughters must be set beforehand.
        racine.CalculeIntervalles();
        EXPECT_EQ(Intervalles(racine), c.racine) << c.nom;
        EXPECT_EQ(Absorbes(racine), c.absorbes) << c.nom;
        EXPECT_EQ(Intervalles(*fille), c.fille) << c.nom;
        // A segment left without a run is one to remove. Token 3, in the middle of the daughter,
        // then belongs to the root; both checks follow from the same expected string.
        EXPECT_EQ(fille->EstASupprimer(), std::string(c.fille).empty()) << c.nom;
        EXPECT_EQ(racine.JetonAMoi(3), std::string(c.fille).empty()) << c.nom;
        // The run holding token 6 ends at 8 in all rows, but it starts at 0 or at 5 depending on
        // the absorption, so only its end is checked.
        int32_t d = 0, f = 0;
        EXPECT_TRUE(racine.DonneIntervalleDeJetonsALaPos(6, d, f)) << c.nom;
        EXPECT_EQ(f, 8) << c.nom;
    }
    // A coordinated daughter in an inactive language stays on its own.
    Actives(true, false);
    auto p = ConstructeurPhrase(u"a b c d").Controleur(&ctrl).Construis();
    SegmentEssai racine(p.get(), 0, 4, eTypeSegmentRacine);
    racine.MetsLangue(eLangue::Francais, true);
    auto *c1 = new SegmentEssai(p.get(), 0, 2, eTypeSegmentPointVirgule, true);
    auto *c2 = new SegmentEssai(p.get(), 2, 4, eTypeSegmentPointVirgule, true);
    // English is inactive here and would be absorbed in an ordinary daughter. Coordination
    // prevents it: the daughter keeps [2,4), and the root, entirely covered by its two daughters,
    // is the one to remove.
    c2->MetsLangue(eLangue::Anglais, true);
    racine.AjouteFille(c1);
    racine.AjouteFille(c2);
    racine.CalculeIntervalles();
    EXPECT_EQ(Intervalles(*c2), "[2,4)");
    EXPECT_TRUE(racine.EstASupprimer());
}

// A token is a segment's own within one of its runs only: at each end of a
// single run, and of a segment split in two runs by its daughter, and in the
// gap between those runs.
TEST_F(SegmentAvecContexte, TokensOwnedUpToTheEndsOfEachRun)
{
    Actives(true, true);
    auto p = ConstructeurPhrase(u"a b c d e f g h").Controleur(&ctrl).Construis();
    SegmentEssai racine(p.get(), 0, 8, eTypeSegmentRacine);
    racine.MetsLangue(eLangue::Francais, true);
    auto *fille = new SegmentEssai(p.get(), 2, 5);
    fille->MetsLangue(eLangue::Anglais, true);
    racine.AjouteFille(fille);
    racine.CalculeIntervalles();
    // The ownership strings below are written for exactly these runs, so the test stops here if
    // they differ.
    ASSERT_EQ(Intervalles(racine), "[0,2)[5,8)");
    ASSERT_EQ(Intervalles(*fille), "[2,5)");
    // Tokens -1 to 8, one character each.
    std::string const racineAMoi = "0110001110";
    std::string const filleAMoi = "0001110000";
    // Token j is read at index j + 1, because the strings start with token -1. Token 5 is at index
    // 6, which is 1 for the mother and 0 for the daughter. Tokens -1 and 8 lie just outside the
    // sentence and belong to neither.
    for (int32_t j = -1; j <= 8; ++j) {
        EXPECT_EQ(racine.JetonAMoi(j), racineAMoi[static_cast<std::size_t>(j + 1)] == '1') << "mother, token " << j;
        EXPECT_EQ(fille->JetonAMoi(j), filleAMoi[static_cast<std::size_t>(j + 1)] == '1') << "daughter, token " << j;
    }
    // The runs are not recomputed after this change: an inactive segment must disown its tokens at
    // once, even while it still has the run [2,5).
    fille->MetsIndependance(eIndependanceInactif);
    for (int32_t j = -1; j <= 8; ++j)
        EXPECT_FALSE(fille->JetonAMoi(j)) << "an inactive segment owns nothing, token " << j;
}

TEST_F(SegmentAvecContexte, IncludedExcludedAndSameLanguageIntervals)
{
    auto prec = ConstructeurPhrase(u"x y").LangueJetons(eLangue::Francais).Construis();
    // Marks the language detection of the previous sentence as completed, without which its French
    // tokens would not be taken into account.
    prec->MetsTacheEstCompletee(eTacheDetectionLangue);
    auto p = ConstructeurPhrase(u"a b c d e f g h").Apres(prec.get()).Construis();
    SegmentEssai racine(p.get(), 0, 8, eTypeSegmentRacine);
    racine.MetsLangue(eLangue::Francais, true);
    // Two daughters that behave differently: the inactive one over [1,3) stays within the root's
    // included tokens, while the active English one over [4,6) is cut out. Hence [0,4)[6,8)
    // included and [4,6) excluded.
    auto *inactive = new SegmentEssai(p.get(), 1, 3);
    inactive->MetsIndependance(eIndependanceInactif);
    auto *anglaise = new SegmentEssai(p.get(), 4, 6);
    anglaise->MetsLangue(eLangue::Anglais, true);
    racine.AjouteFille(inactive);
    racine.AjouteFille(anglaise);
    EXPECT_EQ(Intervalles(racine.DonneIntervallesInclus()), "[0,4)[6,8)");
    EXPECT_EQ(Intervalles(racine.DonneIntervallesExclus()), "[4,6)");
    // The hull reaches token 0 and the previous sentence ends in French: the
    // whole sentence.
    EXPECT_EQ(Intervalles(racine.DonneIntervallesDansMaLangue()), "[0,8)");
    // The English daughter starts at token 4, so the previous sentence cannot extend her and she
    // keeps her own span.
    EXPECT_EQ(Intervalles(anglaise->DonneIntervallesDansMaLangue()), "[4,6)");

    // A French passage at token 0 after a French sentence: the whole sentence.
    auto p2 = ConstructeurPhrase(u"a b c d").Apres(prec.get()).Construis();
    SegmentEssai r2(p2.get(), 0, 4, eTypeSegmentRacine);
    r2.MetsLangue(eLangue::Anglais, true);
    auto *fr = new SegmentEssai(p2.get(), 0, 2);
    fr->MetsLangue(eLangue::Francais, true);
    r2.AjouteFille(fr);
    EXPECT_EQ(Intervalles(fr->DonneIntervallesDansMaLangue()), "[0,4)");
    // The root's own tokens start at 2, after the French daughter, so nothing links them to the
    // previous sentence and the span is not extended.
    EXPECT_EQ(Intervalles(r2.DonneIntervallesDansMaLangue()), "[2,4)");

    auto seule = ConstructeurPhrase(u"a b c d").Construis();
    SegmentEssai r(seule.get(), 0, 4, eTypeSegmentRacine);
    auto *f = new SegmentEssai(seule.get(), 0, 4);
    f->MetsLangue(eLangue::Anglais, true);
    r.AjouteFille(f);
    // The daughter covers the whole sentence and leaves the root no token from which to draw a
    // span.
    EXPECT_EQ(Intervalles(r.DonneIntervallesDansMaLangue()), "");
}

// A neighbour is read only once its preparation is published: one that a
// worker may still be tokenising and identifying does not continue the
// language, whatever its tokens say at that moment.
TEST(SegmentLangueVoisines, UneVoisineEnPreparationNeContinuePasLaLangue)
{
    // The last two states have the same French tokens and differ only in whether the detection is
    // marked as completed.
    enum class Voisine { Aucune, Preparee, EnPreparation };
    struct Cas {
        char const *nom;
        Voisine precedente;
        Voisine suivante;
        char const *attendu;
    } const cas[] = {
        {"alone: the hull", Voisine::Aucune, Voisine::Aucune, "[0,2)"},
        {"both prepared, both French: the whole sentence", Voisine::Preparee, Voisine::Preparee, "[0,4)"},
        {"previous prepared, last sentence", Voisine::Preparee, Voisine::Aucune, "[0,4)"},
        {"next prepared, first sentence", Voisine::Aucune, Voisine::Preparee, "[0,4)"},
        {"previous in preparation", Voisine::EnPreparation, Voisine::Aucune, "[0,2)"},
        {"next in preparation, first sentence", Voisine::Aucune, Voisine::EnPreparation, "[0,2)"},
        {"previous prepared, next in preparation", Voisine::Preparee, Voisine::EnPreparation, "[0,2)"},
        {"previous in preparation, next prepared", Voisine::EnPreparation, Voisine::Preparee, "[0,2)"},
    };
    // The French passage [0,2) is extended to [0,4) when a neighbour exists and all the neighbours
    // present are prepared. One neighbour still in preparation is enough to keep it at [0,2), even
    // if the other one is ready.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Tokens 0-1 French at the sentence's start, 2-3 English.
        auto p = ConstructeurPhrase(u"a b c d").Construis();
        SegmentEssai racine(p.get(), 0, 4, eTypeSegmentRacine);
        racine.MetsLangue(eLangue::Anglais, true);
        auto *fr = new SegmentEssai(p.get(), 0, 2);
        fr->MetsLangue(eLangue::Francais, true);
        racine.AjouteFille(fr);
        // The sentences are linked through raw pointers, so these hold the neighbours alive until
        // the expectation has been checked.
        std::shared_ptr<fixture::PhraseConstruite> avant, apres;
        auto const voisine = [](Voisine v) {
            std::shared_ptr<fixture::PhraseConstruite> q;
            if (v == Voisine::Aucune)
                return q;
            q = ConstructeurPhrase(u"x y").LangueJetons(eLangue::Francais).Construis();
            // The single difference between the two kinds of neighbour. The tokens are French in
            // both, so a change in the result can come only from this mark.
            if (v == Voisine::Preparee)
                q->MetsTacheEstCompletee(eTacheDetectionLangue);
            return q;
        };
        avant = voisine(c.precedente);
        apres = voisine(c.suivante);
        // Both directions are linked, so that each sentence can reach the other as in a real
        // sequence.
        if (avant) {
            p->MetsPhrasePrec(avant.get());
            avant->MetsPhraseSuiv(p.get());
        }
        if (apres) {
            p->MetsPhraseSuiv(apres.get());
            apres->MetsPhrasePrec(p.get());
        }
        EXPECT_EQ(Intervalles(fr->DonneIntervallesDansMaLangue()), c.attendu);
    }
}

// ---- Readability ----

TEST_F(SegmentAvecContexte, ReadabilityBounds)
{
    // The results outlive the segments that point to them.
    ResSegmentFactice res(true, 3), inactive(false, 3);
    ResSegmentFactice resRacine(true, 2), resApres(true, 0), resCitation(true, 2);
    // A plain sentence: one bound over its own tokens (one interval: the
    // quotation marks go with it).
    auto p = ConstructeurPhrase(u"« Il pleut fort . »").Construis();
    SegmentEssai racine(p.get(), 0, 6, eTypeSegmentRacine);
    racine.CalculeIntervalles();
    racine.PrendsResAnalyse(&res);
    std::vector<BornePhraseLisibilite> bornes;
    racine.TrouveBornesPhraseLisibilite(bornes);
    // Stops the test before the elements are read by index if the count is wrong.
    ASSERT_EQ(bornes.size(), 1u);
    EXPECT_EQ(bornes[0].premierJeton, 0);
    EXPECT_EQ(bornes[0].finJeton, 6);
    EXPECT_EQ(bornes[0].nbMots, 3);

    // A quotation after a colon gets its own bound; its words stay out of the
    // mother's count.
    auto q = ConstructeurPhrase(u"il dit : « oui merci »").Intron(3, 6, eTypeIntronGuillemetsDoubles).Construis();
    // The tokens run from il 0 to the closing mark 6. The quotation [4,6) is inside the passage
    // [3,7), which has a result with no words of its own and so adds none to the root's 2.
    SegmentEssai r(q.get(), 0, 7, eTypeSegmentRacine);
    auto *apres = new SegmentEssai(q.get(), 3, 7, eTypeSegmentApresSeparateur);
    r.AjouteFille(apres);
    auto *citation = new SegmentEssai(q.get(), 4, 6, eTypeSegmentEntreIntrons, false, eTypeIntronGuillemetsDoubles);
    apres->AjouteFille(citation);
    r.CalculeIntervalles();
    r.PrendsResAnalyse(&resRacine);
    apres->PrendsResAnalyse(&resApres);
    citation->PrendsResAnalyse(&resCitation);
    // The search appends to the vector, so it must be emptied before being reused.
    bornes.clear();
    r.TrouveBornesPhraseLisibilite(bornes);
    ASSERT_EQ(bornes.size(), 2u);
    // The quotation comes first because a daughter's bound is added before her mother's.
    EXPECT_EQ(bornes[0].premierJeton, 4);
    EXPECT_EQ(bornes[0].finJeton, 6);
    EXPECT_EQ(bornes[0].nbMots, 2);
    EXPECT_EQ(bornes[1].premierJeton, 0);
    EXPECT_EQ(bornes[1].nbMots, 2);

    // An inactive language: no bound.
    racine.PrendsResAnalyse(&inactive);
    bornes.clear();
    racine.TrouveBornesPhraseLisibilite(bornes);
    EXPECT_TRUE(bornes.empty());
}

// The bounds found the long way: every segment's spans copied, its
// daughters' totals gathered apart and then added, the spans without letters
// filtered into a new set before its ends are read.
void BornesParLaVoieLongue(Segment const &s, std::vector<BornePhraseLisibilite> &bornes, int32_t &nbMots,
                           Segment::Intervalles &ensemble)
{
    // Totals flow upwards. A segment either adds a bound to the list and returns, or adds its
    // words and spans to the caller's two totals, which are never reset here and must start empty.
    int32_t motsFilles = 0;
    Segment::Intervalles ensembleFilles;
    if (s.DonneFilles() != nullptr)
        for (Segment const *f : *s.DonneFilles()) {
            // Fresh totals for each daughter. One that received a bound of her own leaves both
            // empty, which keeps her words and spans out of her mother.
            int32_t w = 0;
            Segment::Intervalles e;
            BornesParLaVoieLongue(*f, bornes, w, e);
            motsFilles += w;
            ensembleFilles += e;
        }
    Segment::Intervalles mien;
    for (auto it = s.beginIntervalles(); it != s.endIntervalles(); ++it)
        mien.add(*it);
    mien += ensembleFilles;
    int32_t w = 0;
    // Looking at the first daughter is enough to recognise a mother of coordinated segments.
    bool const premiereCoordonnee =
        s.DonneFilles() != nullptr && !s.DonneFilles()->EstVide() && s.DonneFilles()->Premier()->EstCoordonne();
    ResAnalyseImpl const *r = s.DonneResAnalyse();
    // When the condition fails the count stays 0 and the words gathered from the daughters are
    // dropped with it; the spans still go up at the end. In "a (b) c" with b in an inactive
    // language, the root keeps [0,5) with its own 2 words.
    if (!premiereCoordonnee && !s.EstInactif() && r != nullptr && r->EstLangueActive())
        w = r->DonneStatsNbMots() + motsFilles;
    // Other segments, such as a word in brackets within a sentence, get no bound and pass their
    // words and spans to the mother.
    if (w > 0 && (s.EstSegmentPrincipal() || s.EstEntreGuillemetsEtPrecedeDeDeuxPoints())) {
        std::vector<Segment::Intervalles::interval_type> v(mien.begin(), mien.end());
        // Every segment of the rows is a SegmentEssai.
        auto aDuTexte = [&s](auto const &i) {
            return static_cast<SegmentEssai const &>(s).IntervalleContientDuTexte(boost::icl::first(i), boost::icl::last(i) + 1);
        };
        // Whole runs are dropped from each end, never parts of one: in "« Il pleut fort . »" the
        // signs share a run with the words and stay, giving [0,6).
        std::size_t a = 0;
        while (a < v.size() && !aDuTexte(v[a]))
            ++a;
        // Stops at a + 1 so that the run found from the front is kept. If no run holds a letter, a
        // already equals the size, the loop does not start and the filtered set stays empty.
        std::size_t b = v.size();
        while (b > a + 1 && !aDuTexte(v[b - 1]))
            --b;
        Segment::Intervalles filtre;
        for (std::size_t i = a; i < b; ++i)
            filtre.add(v[i]);
        // An empty set has no first or last run to read. This happens for the root of "(tout
        // ici)", whose runs [0,1) and [3,4) hold only brackets.
        if (!filtre.empty()) {
            int32_t const premier = boost::icl::first(*filtre.begin());
            int32_t const dernier = boost::icl::last(*std::prev(filtre.end())) + 1;
            if (premier < dernier) {
                bornes.push_back(BornePhraseLisibilite{premier, dernier, w});
                return;
            }
        }
    }
    // Reached when the segment got no bound. Its spans go up even if it counted no words, so the
    // mother's runs may join across it.
    nbMots += w;
    ensemble += mien;
}

std::string Ecrit(std::vector<BornePhraseLisibilite> const &bornes)
{
    // A blank follows each bound, the last included, so the expected strings in the table end with
    // one. No bounds give an empty string.
    std::string r;
    for (BornePhraseLisibilite const &b : bornes)
        r += "[" + std::to_string(b.premierJeton) + "," + std::to_string(b.finJeton) + ")=" +
             std::to_string(b.nbMots) + " ";
    return r;
}

// The bounds of a tree, as found and as the long way finds them.
std::string BornesTrouvees(SegmentEssai const &racine)
{
    std::vector<BornePhraseLisibilite> bornes;
    racine.TrouveBornesPhraseLisibilite(bornes);
    return Ecrit(bornes);
}

std::string BornesParLaVoieLongue(SegmentEssai const &racine)
{
    // Starts the recursion with empty totals. What the root adds to them has no mother to go to
    // and is dropped.
    std::vector<BornePhraseLisibilite> bornes;
    int32_t nbMots = 0;
    Segment::Intervalles ensemble;
    BornesParLaVoieLongue(racine, bornes, nbMots, ensemble);
    return Ecrit(bornes);
}

TEST_F(SegmentAvecContexte, ReadabilityBoundsAgainstTheLongWay)
{
    // One segment of a row. The mother is an index into the segments already built, so a mother
    // must be listed before her daughters and the root comes first.
    struct Seg {
        int32_t debut;
        int32_t fin;
        int mere; // index of the mother in the row, -1 for the root
        eTypeSegment type;
        eTypeIntron intron;
        bool coordonne;
        // Zero and -1 are different cases: a result that counts no words, or no result attached at
        // all. Both give no bound.
        int32_t mots; // -1: no segment result
        bool active;
    };
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // Each pair holds the token indexes of an opening and a closing mark, both included,
        // unlike the half-open spans of the segments.
        std::vector<std::pair<int32_t, int32_t>> guillemets;
        std::vector<std::pair<int32_t, int32_t>> parentheses;
        std::vector<Seg> segments;
        // In the order found, with daughters before their mother, and with a blank after each
        // bound.
        char const *attendu;
    };
    constexpr auto R = eTypeSegmentRacine;
    constexpr auto I = eTypeSegmentEntreIntrons;
    constexpr auto A = eTypeSegmentApresSeparateur;
    constexpr auto P = eTypeIntronParentheses;
    constexpr auto G = eTypeIntronGuillemetsDoubles;
    // Take "- il dit : « oui » .", tokens 0 to 7. The quotation gives [5,6)=1. The root owns [0,4)
    // and [7,8) and receives [4,5) and [6,7) from the passage after the colon, which makes [0,5)
    // and [6,8). The second run holds only signs and is dropped, leaving [0,5) with 2 + 1 = 3
    // words.
    Cas const cas[] = {
        {"a plain sentence", u"« Il pleut fort . »", {}, {}, {{0, 6, -1, R, P, false, 3, true}}, "[0,6)=3 "},
        {"an empty sentence", u"", {}, {}, {{0, 0, -1, R, P, false, 2, true}}, ""},
        {"no segment result", u"il pleut", {}, {}, {{0, 2, -1, R, P, false, -1, true}}, ""},
        {"a sentence without words", u"il pleut", {}, {}, {{0, 2, -1, R, P, false, 0, true}}, ""},
        {"an inactive language", u"il pleut", {}, {}, {{0, 2, -1, R, P, false, 2, false}}, ""},
        {"a quotation after a colon, a bound inside a daughter",
         u"il dit : « oui merci »",
         {{3, 6}},
         {},
         {{0, 7, -1, R, P, false, 2, true}, {3, 7, 0, A, P, false, 0, true}, {4, 6, 1, I, G, false, 2, true}},
         "[4,6)=2 [0,4)=2 "},
        {"a daughter in brackets gives its words and spans to its mother",
         u"a (|b|) c",
         {},
         {{1, 3}},
         {{0, 5, -1, R, P, false, 2, true}, {2, 3, 0, I, P, false, 1, true}},
         "[0,5)=3 "},
        {"a whole sentence in brackets: the mother's spans have no letter",
         u"(|tout ici|)",
         {},
         {{0, 3}},
         {{0, 4, -1, R, P, false, 1, true}, {1, 3, 0, I, P, false, 2, true}},
         "[1,3)=2 "},
        {"signs after the quotation are trimmed from the mother's bound",
         u"- il dit : « oui » .",
         {{4, 6}},
         {},
         {{0, 8, -1, R, P, false, 2, true}, {4, 7, 0, A, P, false, 1, true}, {5, 6, 1, I, G, false, 1, true}},
         "[5,6)=1 [0,5)=3 "},
        {"coordinated daughters: the first leaves the mother without words",
         u"il pleut et il vente",
         {},
         {},
         {{0, 5, -1, R, P, false, 4, true}, {0, 2, 0, A, P, true, 2, true}, {3, 5, 0, A, P, true, 2, true}},
         "[0,2)=2 [3,5)=2 "},
        {"an inactive daughter's words stay out, its spans go up",
         u"a (|b|) c",
         {},
         {{1, 3}},
         {{0, 5, -1, R, P, false, 2, true}, {2, 3, 0, I, P, false, 1, false}},
         "[0,5)=2 "},
        {"two levels of daughters in brackets",
         u"a (|b (|c|) d|) e",
         {},
         {{1, 7}, {3, 5}},
         {{0, 9, -1, R, P, false, 2, true}, {2, 7, 0, I, P, false, 2, true}, {4, 5, 1, I, P, false, 1, true}},
         "[0,9)=5 "},
    };
    for (Cas const &c : cas) {
        ConstructeurPhrase constructeur(c.texte);
        for (auto const &[o, f] : c.guillemets)
            constructeur.Intron(o, f, G);
        for (auto const &[o, f] : c.parentheses)
            constructeur.Intron(o, f, P);
        auto p = constructeur.Construis();
        // The results outlive the segments that point to them.
        std::vector<std::unique_ptr<ResSegmentFactice>> resultats;
        // Pointers for lookup by index; the tree hanging from the root owns the segments.
        std::vector<SegmentEssai *> segments;
        std::unique_ptr<SegmentEssai> racine;
        for (Seg const &g : c.segments) {
            auto *s = new SegmentEssai(p.get(), g.debut, g.fin, g.type, g.coordonne, g.intron);
            if (g.mere < 0)
                racine.reset(s);
            else
                segments[static_cast<std::size_t>(g.mere)]->AjouteFille(s);
            segments.push_back(s);
        }
        racine->CalculeIntervalles();
        // Indexes match the row, since the segments were stored in the order of the table. A count
        // of -1 leaves the segment without a result.
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (c.segments[i].mots >= 0) {
                resultats.push_back(std::make_unique<ResSegmentFactice>(c.segments[i].active, c.segments[i].mots));
                segments[i]->PrendsResAnalyse(resultats.back().get());
            }
        // Two checks: the two computations must agree with each other, and with a value written by
        // hand, so a mistake common to both would still show.
        EXPECT_EQ(BornesTrouvees(*racine), BornesParLaVoieLongue(*racine)) << c.nom;
        EXPECT_EQ(BornesTrouvees(*racine), c.attendu) << c.nom;

        // Changed in place: every result counts one word more, then a new
        // daughter over the last token takes its spans out of its mother.
        for (auto &r : resultats)
            ++r->mots;
        // The runs are not recomputed, because only the counts changed. The written value no
        // longer applies, so from here the two computations are compared with each other.
        EXPECT_EQ(BornesTrouvees(*racine), BornesParLaVoieLongue(*racine)) << c.nom << ", one word more";
        // The empty sentence has no last token for a daughter to cover.
        if (int32_t const n = p->NbJetons(); n > 0) {
            auto *derniere = new SegmentEssai(p.get(), n - 1, n);
            // The daughter goes under the last segment of the row, even where that one ends
            // earlier, as [4,6) does in a sentence of 7 tokens. Both computations must still
            // agree.
            segments.back()->AjouteFille(derniere);
            // The tree has changed, so the runs must be computed again before the bounds are
            // compared.
            racine->CalculeIntervalles();
            // The vector may move its elements when it grows, but each result stays at its own
            // address, so the pointers held by the segments remain valid.
            resultats.push_back(std::make_unique<ResSegmentFactice>(true, 1));
            derniere->PrendsResAnalyse(resultats.back().get());
            EXPECT_EQ(BornesTrouvees(*racine), BornesParLaVoieLongue(*racine)) << c.nom << ", with a daughter at the end";
        }
        // Destroys the whole tree while the sentence and the results it points to still exist.
        racine.reset();
    }
}

// ---- Context for the language identifier ----

TEST_F(SegmentAvecContexte, AnItalicDaughterTakesTheRootTextOnce)
{
    // More than 99 characters, fewer than 100 letters, a capital first and a
    // full stop last.
    std::u16string texte = u"Il";
    // Two characters, then 33 times 3, then 2 more make 103 characters, of which only 35 are
    // letters. The text thus tells a limit on characters from one on letters.
    for (int i = 0; i < 33; ++i)
        texte += u" a1";
    texte += u" .";
    auto p = ConstructeurPhrase(texte).Controleur(&ctrl).Construis();
    // Guards the premise of the test: a shorter text would not show what it is meant to show.
    ASSERT_GT(p->DonneTexteOrigAnalyse().Longueur(), 99u);
    SegmentEssai racine(p.get(), 0, p->NbJetons(), eTypeSegmentRacine);
    auto *italique = new SegmentEssai(p.get(), 2, 4, eTypeSegmentItalique, false, eTypeIntronAucun);
    racine.AjouteFille(italique);
    nbk::ListeT<UnSegmentAIdentifier> liste;
    EXPECT_TRUE(italique->DonneContextePourIdentificationLangue(liste));
    // A single entry as long as the whole sentence: the root's text is neither repeated nor
    // accompanied by the italic words on their own.
    ASSERT_EQ(liste.Taille(), 1u);
    EXPECT_EQ(liste[0].texte.Longueur(), p->DonneTexteOrigAnalyse().Longueur());
}

// While the sentence's languages are identified, the text its segments share
// comes once as the shared part, and the shared part then the list hold what
// the plain list holds, in the same order, for every segment.
TEST_F(SegmentAvecContexte, TheSharedContextHoldsWhatThePlainListHolds)
{
    auto a = ConstructeurPhrase(u"Une première phrase assez longue pour compter .").Controleur(&ctrl).Construis();
    // Tokens: Il0 dit1 «2 oui3 »4 ,5 puis6 (7 sans8 doute9 )10 il11 part12 ;13 «14 non15 »16 .17
    auto b = ConstructeurPhrase(u"Il dit « oui » , puis ( sans doute ) il part ; « non » .")
                 .Intron(2, 4, eTypeIntronChevrons)
                 .Intron(7, 10, eTypeIntronParentheses)
                 .Intron(14, 16, eTypeIntronChevrons)
                 .Controleur(&ctrl)
                 .Apres(a.get())
                 .Construis();
    // Here the sentence builds its own segments from the marks and separators, and this must come
    // before their languages are identified.
    b->Segmente(false);
    // A tree with too few segments would make the comparison below prove little.
    ASSERT_GT(b->DonneSegments().size(), 3u);
    std::vector<std::pair<std::vector<std::string>, bool>> partages, simples;
    int avecPartage = 0;
    // Stands in for the identifier: for each segment submitted it asks for the context in both
    // forms and records them. Both requests are made inside the call because the shared part is
    // available only during the identification.
    ctrl.identification = [&](Segment &segment, bool &) {
        nbk::ListeT<UnSegmentAIdentifier> liste, seule;
        ContextePartageIdentification *partage = nullptr;
        bool const assez = segment.DonneContextePartagePourIdentificationLangue(liste, partage);
        std::vector<std::string> textes;
        // The pointer stays null when nothing is shared. When it is set, its texts go before those
        // of the list, as that is the order to compare with the plain list.
        if (partage != nullptr) {
            ++avecPartage;
            for (UnSegmentAIdentifier const &u : partage->unites)
                textes.push_back(Texte(u.texte));
        }
        for (UnSegmentAIdentifier const &u : liste)
            textes.push_back(Texte(u.texte));
        // The answer on whether there is enough text is kept with the texts, so both forms must
        // also agree on it.
        partages.emplace_back(textes, assez);
        bool const assezSeule = segment.DonneContextePourIdentificationLangue(seule);
        std::vector<std::string> textesSeule;
        for (UnSegmentAIdentifier const &u : seule)
            textesSeule.push_back(Texte(u.texte));
        simples.emplace_back(textesSeule, assezSeule);
        return eLangue::Francais;
    };
    b->IdentifieLanguesSegments();
    EXPECT_EQ(partages, simples);
    // Without this the comparison could succeed with the shared part never used, as both lists
    // would then be filled in the same way.
    EXPECT_GT(avecPartage, 0);
    // Outside the identification there is no shared part.
    nbk::ListeT<UnSegmentAIdentifier> liste;
    ContextePartageIdentification *partage = nullptr;
    // The identification has ended, so the same request now leaves the pointer null and puts the
    // texts in the list, and the sentence no longer holds its memo.
    b->DonneSegmentRacine()->DonneContextePartagePourIdentificationLangue(liste, partage);
    EXPECT_EQ(partage, nullptr);
    EXPECT_EQ(b->DonneMemoIdentification(), nullptr);
}

TEST_F(SegmentAvecContexte, TheContextGathersNeighbouringSentences)
{
    auto a = ConstructeurPhrase(u"Une première phrase assez longue pour compter .").Controleur(&ctrl).Construis();
    auto b = ConstructeurPhrase(u"Court (|ceci|) .").Intron(1, 3, eTypeIntronParentheses).Controleur(&ctrl).Apres(a.get()).Construis();
    // Linked after b, so that b has a neighbour on each side from which to take context.
    auto c = ConstructeurPhrase(u"Et une suivante .").Controleur(&ctrl).Apres(b.get()).Construis();
    b->Segmente(false);
    // Checked before the daughters are read on the next line, since a sentence without daughters
    // gives a null list.
    ASSERT_NE(b->DonneSegmentRacine()->DonneFilles(), nullptr);
    Segment *ici = b->DonneSegmentRacine()->DonneFilles()->Premier();
    nbk::ListeT<UnSegmentAIdentifier> liste;
    // False although both neighbours were added: the list is filled with what could be found, and
    // the answer tells that it is still not enough.
    EXPECT_FALSE(ici->DonneContextePourIdentificationLangue(liste));
    // The root's text, then the earlier and the later sentence.
    ASSERT_EQ(liste.Taille(), 3u);
    // The earlier sentence comes before the later one, each with its full text.
    EXPECT_EQ(Texte(liste[1].texte), "Une première phrase assez longue pour compter .");
    EXPECT_EQ(Texte(liste[2].texte), "Et une suivante .");
}

} // namespace

// Recovery of unknown words: each case of the acceptance function on steps made
// by hand, the walk of a small automaton through it, the folding before a search,
// the cost-matrix file and the lexical error transitions, with their files read
// from hand-made bytes, truncated and damaged.

#include "libparlance/prisms/RecuperationGraphique.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/tests/fixture/RecuperationFixture.h"
#include "libparlance/tests/prisms/AutomateDeTest.h"

namespace {

using nbk::ChaineN;
using M = typInfoErreurMatriceCout;

// Turns a letter into a row or column index of the cost matrices: 'a' gives 0, 'h' gives 7, 'z'
// gives 25. Nothing is checked, so the argument must be a lower-case ASCII letter; an apostrophe
// or a capital would give a negative index.
constexpr int L(char c)
{
    return c - 'a';
}

// Each cost tells which case priced a transformation.
M const &MatricesEssai()
{
    // The static is filled on the first call and lives to the end of the program.
    // RecuperationEssai passes its address on at each step, so it must not become a local object.
    // The letter pairs not set below are the ones the cases call unpriced, where a default or
    // computed cost applies instead.
    static M const m = [] {
        M r;
        // The first index is the letter typed and the second the letter of the dictionary: with
        // 'a' typed and 's' in the form, the step costs 2. Swapping the two would break the "xab"
        // case and the search for "aac".
        r.substitution[L('a')][L('s')] = 2;
        r.insertionApres[M::kRangeeDebut][L('h')] = 3;
        r.insertionApres[L('p')][L('p')] = 1;
        r.insertionApres[M::kRangeeFin][L('e')] = 2;
        r.insertionAvant[L('t')][L('h')] = 2;
        r.suppressionApres[L('t')][L('t')] = 1;
        r.suppressionAvant[L('n')][L('m')] = 2;
        // The end row prices a letter typed after the form is complete: "chats" against "chat"
        // costs 2 through this entry, while "chatx" has no entry and falls back on
        // suppressionFinaleDefaut, 3.
        r.suppressionApres[M::kRangeeFin][L('s')] = 2;
        r.insertionSeparateur = 1;
        r.substitutionProche = 1;
        r.accentEFinal = 3;
        r.suppressionDefaut = 3;
        r.lettreFinaleDoublee = 1;
        r.inversionDefaut = 2;
        r.repetitionPaire = 2;
        r.suppressionFinaleDefaut = 3;
        return r;
    }();
    return m;
}

// How a language module gives its matrices to the walk.
bool RecuperationEssai(nbk::RecuperationFormeParams const &p)
{
    // The walk takes a plain function pointer with no room for context, so the matrices are bound
    // here. The same pointer is also stored in the parameters, which lets a deletion check come
    // back to these prices.
    return RecuperationGraphiqueFormeAccepte(p, &MatricesEssai());
}

// The same with one scalar cost left at 0: an edit may then cost nothing.
bool RecuperationCoutNul(nbk::RecuperationFormeParams const &p)
{
    static M const m = [] {
        M r = MatricesEssai();
        // Works on a copy, so the shared matrices keep their 1. With a separator typed for another
        // one, the step then gives a cost of 0, which fits even when a single unit of the bound is
        // left.
        r.substitutionProche = 0;
        return r;
    }();
    return RecuperationGraphiqueFormeAccepte(p, &m);
}

// One answer in comparable form: the cost of this step alone, without what was spent before it,
// the number of typed characters consumed, and the letters given back to be read again. An
// inversion of "ab" for 'b' costs 2, consumes 2 and gives back "a".
struct Transfo {
    unsigned cout;
    unsigned consomme;
    std::u16string rendus;
    friend bool operator==(Transfo const &, Transfo const &) = default;
};

// Lets GoogleTest print an answer as (2,2,"a") when a comparison fails, instead of raw bytes. It
// has to stay in the namespace of Transfo to be found by argument-dependent lookup.
std::ostream &operator<<(std::ostream &os, Transfo const &t)
{
    return os << "(" << t.cout << "," << t.consomme << ",\"" << to_string(ChaineN(t.rendus)) << "\")";
}

// One step of the walk, described as the walk would hand it over.
struct Etape {
    // The cases below initialise these fields by position, so their order is part of the tables: a
    // field added in the middle would shift the values of each row that goes that far.
    std::u16string tape;
    uint64_t position = 0;
    std::u16string forme; // walked so far
    char16_t car = 0;     // the dictionary character, 0 at the end of the form
    // Errors already paid for on the way here. An edit fits when this plus its own cost stays
    // below maximum: with 1 spent, an edit of 1 passes under a bound of 3 and is refused under 2.
    // The doubled last letter has an exception: with nothing spent, its cost of 1 passes under a
    // bound of 1.
    uint32_t coutDejaLa = 0;
    uint8_t maximum = 0;
    // How many checks are already nested around this step, handed over in the field named reserve.
    // At 3 the repeated pair is no longer looked for, which the two "ababc" cases show with
    // otherwise equal values.
    uint64_t profondeur = 0;
    bool erreursInterdites = false;
    uint32_t drapeaux = 0;
    bool (*recuperation)(nbk::RecuperationFormeParams const &) = RecuperationEssai;

    // Builds the parameters by hand, makes one call and copies the answers out. The folded strings
    // and the answer array are locals that the parameters only point to, so nothing of p may be
    // kept after the return.
    std::vector<Transfo> Accepte(bool *resultat = nullptr) const
    {
        // Folding goes character by character and keeps the length, so one index and one length
        // serve both the typed text and its folded copy.
        std::u16string const tapeN = Normalise(tape), formeN = Normalise(forme);
        nbk::RecuperationFormeTransformation reponses[nbk::RecuperationFormeParams::kNbReponsesMax];
        // The acceptance function adds its answers from this count on, so it must start at 0 for
        // the count to be the number of answers of this step.
        uint64_t nb = 0;
        nbk::RecuperationFormeParams p;
        p.entree = tape.c_str();
        p.entreeNormalisee = tapeN.c_str();
        p.index = position;
        p.longueur = tape.size();
        p.car = car;
        p.carNormalise = UniCaractere::NormaliseVarianteMinusculiseSansAccent(car);
        p.chemin = forme.c_str();
        p.cheminNormalise = formeN.c_str();
        p.longueurChemin = forme.size();
        p.drapeaux = drapeaux;
        p.cout = coutDejaLa;
        p.enRemplacement = erreursInterdites ? 1 : 0;
        p.reponses = reponses;
        p.nbReponses = &nb;
        p.reserve = profondeur;
        p.parametre = maximum;
        p.recuperation = recuperation;
        // Goes through the pointer and not straight to the test's function, so that a case can
        // swap the matrices, as the one with RecuperationCoutNul does, for both this call and the
        // checks it starts.
        bool const r = recuperation(p);
        if (resultat != nullptr)
            *resultat = r;
        std::vector<Transfo> t;
        // The replacement is copied with its stored length, not up to a terminator, and into an
        // owned string, since the answer array disappears when the method returns.
        for (uint64_t i = 0; i < nb; ++i)
            t.push_back({reponses[i].cout, unsigned(reponses[i].consomme),
                         std::u16string(reponses[i].remplacement, reponses[i].nbRemplacement)});
        return t;
    }

    // One character in, one out: a capital or an accented letter is folded to its plain lower-case
    // letter, and no character is split in two. The positions of the original text therefore stay
    // valid in the result.
    static std::u16string Normalise(std::u16string const &s)
    {
        std::u16string r;
        for (char16_t c : s)
            r.push_back(UniCaractere::NormaliseVarianteMinusculiseSansAccent(c));
        return r;
    }
};

// A step is described without any automaton, so a wrong price shows up here on its own and not as
// a form lost somewhere in a walk.
TEST(RecuperationGraphique, EachCaseOfTheAcceptanceFunction)
{
    // Expected answers stand in the order in which they are produced. For "xabc" at 1 against 'b',
    // these are the substitution (4), the insertion (2), the deletion of 'a' with 'b' matched
    // after it (3, two characters consumed), the inversion giving back "a" (2), and the longer
    // move giving back "ca" (4).
    struct Cas {
        char const *nom;
        Etape etape;
        std::vector<Transfo> attendu;
    } const kCas[] = {
        {"errors forbidden: the unchanged character only", {u"ab", 0, u"", u'a', 0, 10, 0, true}, {{0, 1, u""}}},
        {"errors forbidden: nothing for another character", {u"ab", 0, u"", u'x', 0, 10, 0, true}, {}},
        {"the bound already reached", {u"ab", 0, u"", u'x', 3, 3}, {}},
        {"a maximum of 0 allows no error", {u"ab", 0, u"", u'x', 0, 0}, {}},
        {"substitution priced by the matrix, insertion lowered to 2 as the first error",
         {u"xab", 1, u"x", u's', 0, 3},
         {{2, 1, u""}, {2, 0, u""}}},
        {"unpriced substitution at the start, one vowel against a consonant",
         {u"ob", 0, u"", u'x', 0, 6},
         {{5, 1, u""}, {4, 0, u""}}},
        {"final accented letter for an e", {u"xé", 1, u"x", u'e', 0, 4}, {{3, 1, u""}, {2, 0, u""}}},
        {"accented letter for an e inside the word: near substitution",
         {u"xéb", 1, u"x", u'e', 0, 4},
         {{1, 1, u""}, {2, 0, u""}}},
        {"one separator for another, a separator inserted", {u"a-b", 1, u"a", u' ', 0, 2}, {{1, 1, u""}, {1, 0, u""}}},
        {"the same one unit below the bound", {u"a-b", 1, u"a", u' ', 1, 3}, {{1, 1, u""}, {1, 0, u""}}},
        {"the same on the last unit of the bound: no edit fits", {u"a-b", 1, u"a", u' ', 1, 2}, {}},
        {"the unchanged character on the last unit of the bound", {u"ab", 0, u"", u'a', 1, 2}, {{0, 1, u""}}},
        {"on the last unit an edit the matrices price at 0 still fits",
         {u"a-b", 1, u"a", u' ', 1, 2, 0, false, 0, RecuperationCoutNul},
         {{0, 1, u""}}},
        {"a letter doubled in the form and not typed", {u"apel", 2, u"ap", u'p', 0, 3}, {{1, 0, u""}}},
        {"a doubled letter out of step costs 2", {u"ael", 1, u"ap", u'p', 1, 4}, {{2, 0, u""}}},
        {"an insertion stays at 4 once errors were made",
         {u"xab", 1, u"x", u'q', 3, 10},
         {{4, 1, u""}, {4, 0, u""}, {6, 2, u"a"}}},
        {"an n after an apostrophe", {u"l'a", 1, u"l", u'n', 0, 2}, {{1, 0, u""}}},
        {"a typed doubled letter deleted, with the next character matched", {u"batte", 3, u"bat", u'e', 0, 2},
         {{1, 2, u""}}},
        {"deletion and inversion at the start", {u"ab", 0, u"", u'b', 0, 4}, {{3, 2, u""}, {3, 2, u"a"}}},
        {"inversions, the moved letter given back", {u"xabc", 1, u"x", u'b', 0, 6},
         {{4, 1, u""}, {2, 0, u""}, {3, 2, u""}, {2, 2, u"a"}, {4, 3, u"ca"}}},
        {"a repeated pair dropped", {u"ababc", 2, u"ab", u'c', 1, 4}, {{2, 3, u""}}},
        {"no repeated pair three checks deep", {u"ababc", 2, u"ab", u'c', 1, 4, 3}, {}},
        {"a doubled last letter when the maximum is 1", {u"cafee", 4, u"cafe", 0, 0, 1}, {{1, 1, u""}}},
        {"a doubled last letter that does not fit", {u"cafee", 4, u"cafe", 0, 1, 2}, {}},
        {"a final letter priced by the matrix", {u"chats", 4, u"chat", 0, 0, 3}, {{2, 1, u""}}},
        {"an unpriced final letter at the default cost", {u"chatx", 4, u"chat", 0, 0, 4}, {{3, 1, u""}}},
        {"an unpriced final letter that does not fit", {u"chatx", 4, u"chat", 0, 0, 3}, {}},
        {"equal under the options: no substitution", {u"xE", 1, u"x", u'e', 0, 3, 0, false, 4},
         {{0, 1, u""}, {2, 0, u""}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        bool resultat = false;
        // Vectors are compared element by element, so a change in the order of the answers fails
        // as well as a change in a cost.
        EXPECT_EQ(c.etape.Accepte(&resultat), c.attendu);
        // The return value must agree with the answers: true exactly when at least one was given.
        EXPECT_EQ(resultat, !c.attendu.empty());
    }
}

TEST(RecuperationGraphique, WithoutMatricesOnlyTheUnchangedCharacter)
{
    Etape const e{u"ab", 0, u"", u'a', 0, 10};
    std::u16string const n = u"ab";
    nbk::RecuperationFormeTransformation reponses[10];
    uint64_t nb = 0;
    nbk::RecuperationFormeParams p;
    p.entree = e.tape.c_str();
    p.entreeNormalisee = n.c_str();
    p.longueur = 2;
    p.car = u'b';
    p.carNormalise = u'b';
    p.chemin = p.cheminNormalise = u"";
    p.reponses = reponses;
    p.nbReponses = &nb;
    p.parametre = 10;
    // Typed 'a' against 'b' with a bound of 10 leaves ample room for a substitution, so the
    // refusal comes from the null matrices and not from the budget.
    EXPECT_FALSE(RecuperationGraphiqueFormeAccepte(p, nullptr));
    p.car = p.carNormalise = u'a';
    EXPECT_TRUE(RecuperationGraphiqueFormeAccepte(p, nullptr));
    // The count is not reset between the two calls; finding 1 here also shows that the refused
    // call added nothing.
    EXPECT_EQ(nb, 1u);
}

TEST(RecuperationGraphique, DeletionCheckAddsTheFirstContinuation)
{
    std::u16string const tape = u"batte";
    nbk::RecuperationFormeTransformation reponses[10];
    uint64_t nb = 0;
    nbk::RecuperationFormeParams p;
    p.entree = p.entreeNormalisee = tape.c_str();
    p.index = 3;
    p.longueur = tape.size();
    p.car = p.carNormalise = u'e';
    p.chemin = p.cheminNormalise = u"bat";
    p.longueurChemin = 3;
    p.reponses = reponses;
    p.nbReponses = &nb;
    p.parametre = 3;
    p.recuperation = RecuperationEssai;

    // Both variables go in and come out. On entry they hold the price of the deletion and the
    // number of characters deleted; on success the check has added the first continuation it
    // found. Here the second 't' at index 3 is dropped for 1, then 'e' at index 4 matches for 0,
    // giving a cost of 1 and 2 characters consumed.
    uint8_t cout = 1;
    uint16_t consomme = 1;
    ASSERT_TRUE(RecuperationFormeAccepteSuppression(p, cout, consomme));
    EXPECT_EQ(cout, 1);      // the 'e' that follows matches unchanged
    EXPECT_EQ(consomme, 2);
    // Refused when the cost alone reaches the bound, or when nothing follows.
    cout = 3, consomme = 1;
    // The bound set above is 3 and is exclusive, so a deletion that costs 3 by itself is refused,
    // and the cost is left as it was.
    EXPECT_FALSE(RecuperationFormeAccepteSuppression(p, cout, consomme));
    EXPECT_EQ(cout, 3);
    p.car = p.carNormalise = u'z';
    cout = 1, consomme = 1;
    // The character after the deleted one is 'e'. Turning it into 'z' has no price low enough for
    // the single unit that remains, so the deletion is refused as leading nowhere.
    EXPECT_FALSE(RecuperationFormeAccepteSuppression(p, cout, consomme));
    // Without a function to ask, nothing can be checked.
    p.car = p.carNormalise = u'e';
    p.recuperation = nullptr;
    EXPECT_FALSE(RecuperationFormeAccepteSuppression(p, cout, consomme));
    // The caller's answers are left alone.
    EXPECT_EQ(nb, 0u);
}

// The test automaton, searched with the test's recovery function.
struct AutomateDeTest : essaisprismes::AutomateDeTest {
    using essaisprismes::AutomateDeTest::AutomateDeTest;
    // The forms found with the given error budget, with their costs.
    std::set<std::pair<std::u16string, unsigned>> Cherche(char16_t const *mot, uint8_t maximum) const
    {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        nbk::OptionRechercheAutomate o;
        // The bound travels in this option and reaches the acceptance function as its parametre;
        // except for a doubled last letter, a form is found only when its total cost stays below
        // it.
        o.parametre = maximum;
        automate->FormesPour(ChaineN(mot), formes, o, RecuperationEssai);
        std::set<std::pair<std::u16string, unsigned>> r;
        for (auto const &f : formes)
            r.insert({std::u16string(f.forme.Prete()), f.cout});
        return r;
    }
};

TEST(RecuperationGraphique, TheWalkFindsNearFormsWithinTheBudget)
{
    AutomateDeTest const a({u"appel", u"cafe", u"chat", u"chien", u"sac"});
    using R = std::set<std::pair<std::u16string, unsigned>>;
    // No budget: the exact form only.
    EXPECT_EQ(a.Cherche(u"chat", 0), (R{{u"chat", 0}}));
    // Checks that the pair is present, whereas the line above compares the whole set and so also
    // excludes extra forms.
    EXPECT_TRUE(a.Cherche(u"chien", 0).count({u"chien", 0}));
    EXPECT_TRUE(a.Cherche(u"chein", 0).empty());
    // Inverted letters, a missing doubled letter, a doubled last letter, a
    // keyboard neighbour: each within a small budget.
    EXPECT_TRUE(a.Cherche(u"chein", 4).count({u"chien", 2}));
    EXPECT_TRUE(a.Cherche(u"apel", 3).count({u"appel", 1}));
    // Cost 1 under a bound of 1: this is the doubled last letter that passes at the bound itself,
    // unlike "chein" below, whose cost of 2 is refused under a bound of 2.
    EXPECT_TRUE(a.Cherche(u"cafee", 1).count({u"cafe", 1}));
    EXPECT_TRUE(a.Cherche(u"aac", 3).empty()); // 'a' for 's' at the start costs 2 + 1
    EXPECT_TRUE(a.Cherche(u"aac", 4).count({u"sac", 3}));
    // The bound is exclusive.
    EXPECT_FALSE(a.Cherche(u"chein", 2).count({u"chien", 2}));
}

TEST(RecuperationGraphique, NormalisationBeforeAnUnknownWordSearch)
{
    // Case and ligatures are folded and a straight apostrophe becomes U+2019, but accents are
    // kept. The result can be longer than the input: "L'Œuvre" has 7 characters and its folded
    // form 8.
    struct Cas {
        char16_t const *entree, *attendu;
    } const kCas[] = {
        {u"L'Œuvre", u"l\u2019oeuvre"},
        {u"", u""},
        {u"ÆTHER", u"aether"},
        {u"déjà", u"déjà"},
        {u"l\u2019été", u"l\u2019été"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(to_string(ChaineN(c.entree)));
        EXPECT_EQ(indexdefloc::NormaliseChainePourRechercheMotInconnu(ChaineN(c.entree)).Prete(),
                  std::u16string_view(c.attendu));
    }
}

// ---- The cost-matrix file ----

std::vector<unsigned char> OctetsMatrices(M const &m)
{
    // Writes the file format independently of EcrisMatricesCout, so that reader and writer are
    // each held to the same bytes and cannot drift together. The magic takes bytes 0 to 3 and the
    // version starts at byte 4; the damaged cases change exactly those positions.
    std::vector<unsigned char> o = {'Q', 'R', 'M', 'C', 1, 0};
    auto const ajoute = [&](void const *p, std::size_t n) {
        auto const *b = static_cast<unsigned char const *>(p);
        o.insert(o.end(), b, b + n);
    };
    // The order of these six tables is the file format, since nothing in the file names them.
    // Swapping two of equal size would still give the right length but wrong prices.
    ajoute(m.insertionApres, sizeof m.insertionApres);
    ajoute(m.insertionAvant, sizeof m.insertionAvant);
    ajoute(m.suppressionApres, sizeof m.suppressionApres);
    ajoute(m.suppressionAvant, sizeof m.suppressionAvant);
    ajoute(m.substitution, sizeof m.substitution);
    ajoute(m.inversion, sizeof m.inversion);
    // The scalars go out one byte each, in this fixed order, after the tables.
    for (uint8_t c : {m.insertionSeparateur, m.substitutionProche, m.accentEFinal, m.suppressionDefaut,
                      m.lettreFinaleDoublee, m.inversionDefaut, m.repetitionPaire, m.suppressionFinaleDefaut})
        o.push_back(c);
    return o;
}

// Takes the bytes by value because the buffer wants a pointer to non-const char; callers can thus
// pass their const vectors. The copy lives until the matrices have been read.
M Lis(std::vector<unsigned char> octets)
{
    nbk::TamponMemoire t(reinterpret_cast<char *>(octets.data()), octets.size(), false);
    return LisMatricesCout(t);
}

TEST(MatricesCout, ReadFromHandMadeBytesAndWrittenBack)
{
    std::vector<unsigned char> const octets = OctetsMatrices(MatricesEssai());
    // 6 bytes of header, 4160 of tables and 8 scalars make 4174. A new table or scalar changes the
    // format, and this line makes that visible.
    ASSERT_EQ(octets.size(), 4174u);
    M const lue = Lis(octets);
    // Comparing the raw objects is meaningful while the structure holds nothing but byte-sized
    // values; a wider field could bring in padding bytes with unspecified contents.
    EXPECT_EQ(std::memcmp(&lue, &MatricesEssai(), sizeof(M)), 0);
    EXPECT_EQ(lue.substitution[L('a')][L('s')], 2);
    EXPECT_EQ(lue.suppressionFinaleDefaut, 3);

    nbk::TamponMemoire ecrit;
    EcrisMatricesCout(ecrit, MatricesEssai());
    // Must stop the test on failure: the comparison below reads as many bytes from the written
    // buffer as the expected vector holds.
    ASSERT_EQ(ecrit.Taille(), octets.size());
    EXPECT_EQ(std::memcmp(ecrit.PreteDonneesBrutes(), octets.data(), octets.size()), 0);
}

TEST(MatricesCout, TruncatedAndDamagedFilesAreRefused)
{
    std::vector<unsigned char> const bon = OctetsMatrices(MatricesEssai());
    struct Cas {
        char const *nom;
        std::vector<unsigned char> octets;
    };
    std::vector<Cas> cas = {{"empty", {}}, {"header only", {bon.begin(), bon.begin() + 6}}};
    cas.push_back({"one byte short", {bon.begin(), bon.end() - 1}});
    // Trailing bytes count as damage too: the reader has to find the end of the data right after
    // the last scalar.
    auto plus = bon;
    plus.push_back(0);
    cas.push_back({"one byte too many", plus});
    auto magique = bon;
    magique[0] = 'X';
    cas.push_back({"wrong magic", magique});
    auto version = bon;
    version[4] = 2;
    cas.push_back({"unknown version", version});
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Short, long and mislabelled contents give the same exception, so a caller can tell a bad
        // table from a file that could not be opened, which is checked separately below.
        EXPECT_THROW(Lis(c.octets), nbk::exceptions::TableNonValide);
    }
    EXPECT_THROW(ChargeMatricesCout(UniChemin(std::u16string_view(u"/nonexistent/matrices.qmc"))), nbk::exceptions::OuvertureEchouee);
}

// ---- Lexical error transitions ----

// The writer's side, reached as the data writer reaches it.
class TransitionsEcrites : public TransitionsErreursLexicales {
public:
    // The marker characters are set even when markers are switched off; '^' and '$' are then
    // ordinary text in a rule.
    TransitionsEcrites(bool marqueurs, char16_t debut = u'^', char16_t fin = u'$')
    {
        MetsMarqueurs(marqueurs, debut, fin);
    }
    // Returns the derived type, so that a chain of rules can end with Octets or Ecris. Nothing is
    // verified here as far as the tests go: a rule lacking its marker is refused at writing time.
    TransitionsEcrites &Regle(char16_t const *source, char16_t const *remplacement, double p)
    {
        AjouteRegle(ChaineN(source), ChaineN(remplacement), p);
        return *this;
    }
    // The bytes are copied into the returned vector before the local buffer is destroyed.
    std::vector<unsigned char> Octets() const
    {
        nbk::TamponMemoire t;
        Ecris(t);
        return {t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille()};
    }
    using TransitionsErreursLexicales::Ecris;
};

TransitionsErreursLexicales LisTransitions(std::vector<unsigned char> octets)
{
    nbk::TamponMemoire t(reinterpret_cast<char *>(octets.data()), octets.size(), false);
    return TransitionsErreursLexicales(t);
}

// Copies the eight bytes as they lie in memory, so the expected file holds the double in the byte
// order of the machine running the test.
void AjouteDouble(std::vector<unsigned char> &o, double d)
{
    unsigned char b[8];
    std::memcpy(b, &d, 8);
    o.insert(o.end(), b, b + 8);
}

// Markers used, '^' and '$', one rule "ph" → ("f", -0.5), byte by byte: the
// header, then the table (version 110, one key, root record offset, area size),
// whose area holds the key's record and then the root's.
std::vector<unsigned char> OctetsUneRegle(double probabilite = -0.5)
{
    // The record of the key: its text and a zero, then the pair count, written 0x81 for 1, the
    // replacement with its zero and the probability. That makes 7 bytes before the double and 15
    // with it.
    std::vector<unsigned char> cle = {'p', 'h', 0, 2, 0x81, 'f', 0};
    AjouteDouble(cle, probabilite);
    std::vector<unsigned char> const racine = {0, 4, 0x80}; // empty run, a child at offset 0
    std::vector<unsigned char> o = {0x81, '^', 0, '$', 0, 110, 0, 1, 0, 0, 0};
    // The key's record comes first in the area, so the root starts at offset 15, its size. Both
    // numbers fit in one byte with the high bit set only while they stay under 128; the area size
    // is 15 + 3 = 18.
    o.push_back(static_cast<unsigned char>(0x80 | cle.size()));
    o.push_back(static_cast<unsigned char>(0x80 | (cle.size() + racine.size())));
    o.insert(o.end(), cle.begin(), cle.end());
    o.insert(o.end(), racine.begin(), racine.end());
    return o;
}

TEST(TransitionsErreursLexicales, ReadFromHandMadeBytes)
{
    TransitionsErreursLexicales const t = LisTransitions(OctetsUneRegle());
    EXPECT_TRUE(t.MarqueursUtilises());
    EXPECT_EQ(t.MarqueurDebut(), u'^');
    EXPECT_EQ(t.MarqueurFin(), u'$');
    EXPECT_EQ(t.NombreRegles(), 1u);
    auto const *paires = t.RemplacementsPour(ChaineN(u"ph"));
    // Stops the test on null, since the lines below dereference the pointer.
    ASSERT_NE(paires, nullptr);
    ASSERT_EQ(paires->size(), 1u);
    EXPECT_EQ((*paires)[0].texte.Prete(), u"f");
    EXPECT_EQ((*paires)[0].probabilite, -0.5);
    EXPECT_EQ(TransitionsErreursLexicales::Representation(*paires).Prete(), u"((f,-0.5))");

    // The writer gives the same bytes.
    EXPECT_EQ(TransitionsEcrites(true).Regle(u"ph", u"f", -0.5).Octets(), OctetsUneRegle());
}

TEST(TransitionsErreursLexicales, EmptyTablesAndCopies)
{
    TransitionsErreursLexicales const vide;
    EXPECT_FALSE(vide.MarqueursUtilises());
    EXPECT_EQ(vide.MarqueurDebut(), 0);
    EXPECT_EQ(vide.NombreRegles(), 0u);
    auto const p = vide.Transformation(ChaineN(u"ab"));
    // A word has one position per character plus one for its end, so "ab" gives 3. Even with no
    // rule, position 0 still offers the unchanged character, the end offers nothing, and index 3
    // is out of range.
    ASSERT_EQ(p.NombrePositions(), 3u);
    EXPECT_EQ(p.TransformationsPourPosition(0).Taille(), 1u);
    EXPECT_TRUE(p.TransformationsPourPosition(2).EstVide());
    EXPECT_THROW(p.TransformationsPourPosition(3), nbk::exceptions::IndexHorsBorne);

    TransitionsErreursLexicales const lue = LisTransitions(OctetsUneRegle());
    TransitionsErreursLexicales copie(lue);
    EXPECT_EQ(copie.NombreRegles(), 1u);
    TransitionsErreursLexicales deplacee(std::move(copie));
    EXPECT_EQ(deplacee.NombreRegles(), 1u);
    EXPECT_EQ(deplacee.MarqueurFin(), u'$');
    TransitionsErreursLexicales affectee;
    // Assigned over an object that had no markers and no rules, so the flag and the table must
    // both be replaced.
    affectee = deplacee;
    EXPECT_EQ(affectee.NombreRegles(), 1u);
    EXPECT_TRUE(affectee.MarqueursUtilises());
}

TEST(TransitionsErreursLexicales, TruncatedAndDamagedFilesAreRefused)
{
    std::vector<unsigned char> const bon = OctetsUneRegle();
    // Every cut is refused.
    for (std::size_t n = 0; n < bon.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(LisTransitions({bon.begin(), bon.begin() + n}), nbk::exceptions::Exception);
    }
    struct Cas {
        char const *nom;
        std::size_t position;
        unsigned char octet;
    } const kCas[] = {
        {"pair count beyond the data", 17, 0xBF},
        {"table version unknown", 5, 111},
        {"root offset past the area", 9, 0xFF},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto octets = bon;
        // Each damage is applied to a fresh copy. For the pair count at byte 17, 0xBF announces 63
        // pairs while the record holds only one.
        octets[c.position] = c.octet;
        EXPECT_THROW(LisTransitions(octets), nbk::exceptions::Exception);
    }
    // A probability that does not order.
    EXPECT_THROW(LisTransitions(OctetsUneRegle(std::nan(""))), nbk::exceptions::TableNonValide);
}

// When markers are used, a source that starts or ends with one needs a replacement that does the
// same: "^ph" may become "^f" but not "f". The rule is enforced on both sides, by the writer in
// the loop and by the reader on the hand-made bytes.
TEST(TransitionsErreursLexicales, ReplacementsWithoutTheirMarkersAreRefused)
{
    struct Cas {
        char const *nom;
        char16_t const *source, *remplacement;
        bool refuse;
    } const kCas[] = {
        {"start rule with its marker", u"^ph", u"^f", false},
        {"start rule without it", u"^ph", u"f", true},
        {"end rule with its marker", u"er$", u"é$", false},
        {"end rule without it", u"er$", u"é", true},
        {"whole-word rule missing the end marker", u"^a$", u"^à", true},
        {"whole-word rule with both", u"^a$", u"^à$", false},
        {"inner rule", u"ph", u"f", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TransitionsEcrites t(true);
        t.Regle(c.source, c.remplacement, -1.0);
        if (c.refuse) {
            EXPECT_THROW(t.Octets(), nbk::exceptions::TableNonValide);
            continue;
        }
        // An accepted rule must also survive the trip through the file and still count as one.
        EXPECT_EQ(LisTransitions(t.Octets()).NombreRegles(), 1u);
    }
    // Hand-made bytes of a start rule whose replacement lacks its marker: the
    // source "^p" for "f".
    std::vector<unsigned char> octets = OctetsUneRegle();
    // Bytes 13 and 14 hold the 'p' and 'h' of the source. Replacing them one for one keeps the
    // record length, so the offsets stay right and the missing marker is the sole reason for the
    // refusal.
    octets[13] = '^';
    octets[14] = 'p';
    EXPECT_THROW(LisTransitions(octets), nbk::exceptions::TableNonValide);
    // Without markers the same rule is only text.
    octets[0] = 0x80;
    EXPECT_EQ(LisTransitions(octets).NombreRegles(), 1u);
}

// Copies a list of transformations into plain pairs that can be compared and printed. The consumed
// counts are appended to the given vector without clearing it, so a caller that reuses the vector
// must empty it first.
std::vector<std::pair<std::u16string, double>> Liste(nbk::ProbabiliteTransformation::ListeTR const &l,
                                                     std::vector<unsigned> *consommes = nullptr)
{
    std::vector<std::pair<std::u16string, double>> r;
    for (auto const &tr : l) {
        r.push_back({std::u16string(tr.remplacement.Prete()), tr.score});
        if (consommes)
            consommes->push_back(tr.consomme);
    }
    return r;
}

TEST(TransitionsErreursLexicales, TransformationsOfEachPosition)
{
    TransitionsEcrites t(true);
    t.Regle(u"ph", u"f", -0.5)
        .Regle(u"p", u"pp", -2.0)
        .Regle(u"p", u"b", -1.0)
        .Regle(u"^", u"^h", -3.0)     // an h put in front of the word
        .Regle(u"^o", u"^au", -1.5)   // only at the start
        .Regle(u"o$", u"eau$", -0.7)  // only at the end
        .Regle(u"$", u"e$", -2.5)     // an e added at the end
        .Regle(u"", u"p", -4.0)       // a p inserted anywhere but at the start
        .Regle(u"o", u"o", -0.1)      // the same text: kept, it consumes
        .Regle(u"hot", u"ot", -0.2);  // covers the rest but not the end: never used
    // The questions are put to an object read back from bytes and not to the writer's own, so the
    // rules are tested as a language module would receive them.
    TransitionsErreursLexicales const lue = LisTransitions(t.Octets());
    auto const p = lue.Transformation(ChaineN(u"phot"));
    ASSERT_EQ(p.NombrePositions(), 5u);
    using V = std::vector<std::pair<std::u16string, double>>;
    std::vector<unsigned> consommes;
    // Position 0: the unchanged character, then the rules of the start of a
    // word; inner rules are written with the start marker to apply there.
    EXPECT_EQ(Liste(p.TransformationsPourPosition(0), &consommes), (V{{u"p", 0.0}, {u"h", -3.0}}));
    EXPECT_EQ(consommes, (std::vector<unsigned>{1, 0}));
    // Position 1: "" → "p" is kept (the word has 'h' there); "hot" is not used.
    EXPECT_EQ(Liste(p.TransformationsPourPosition(1)), (V{{u"h", 0.0}, {u"p", -4.0}}));
    consommes.clear();
    // "o" to "o" stays although the text does not change, since it consumes a character and has
    // its own score; the two entries differ by that score. "o$" is not used because a 't' follows.
    EXPECT_EQ(Liste(p.TransformationsPourPosition(2), &consommes), (V{{u"o", 0.0}, {u"o", -0.1}, {u"p", -4.0}}));
    EXPECT_EQ(consommes, (std::vector<unsigned>{1, 1, 0}));
    // Position 4, the end: only the rules that add there.
    consommes.clear();
    // The bare insertion of "p" does not apply at the end of the word; adding there takes a rule
    // with the end marker, such as "$" to "e$".
    EXPECT_EQ(Liste(p.TransformationsPourPosition(4), &consommes), (V{{u"e", -2.5}}));
    EXPECT_EQ(consommes, (std::vector<unsigned>{0}));

    // By decreasing probability, the table's order between equal ones.
    auto const apo = lue.Transformation(ChaineN(u"apho"));
    // The word already has a 'p' at this position, so the insertion of "p" at -4.0 is missing from
    // the list while the other three rules for "ph" and "p" are sorted after the unchanged
    // character.
    EXPECT_EQ(Liste(apo.TransformationsPourPosition(1)),
              (V{{u"p", 0.0}, {u"f", -0.5}, {u"b", -1.0}, {u"pp", -2.0}}));
    // An insertion equal to what the word already holds there is dropped.
    auto const po = lue.Transformation(ChaineN(u"apo"));
    EXPECT_EQ(Liste(po.TransformationsPourPosition(1)), (V{{u"p", 0.0}, {u"b", -1.0}, {u"pp", -2.0}}));
    // The last character: a rule that stops short of the end marker is not
    // used, one that reaches it is.
    consommes.clear();
    EXPECT_EQ(Liste(po.TransformationsPourPosition(2), &consommes), (V{{u"o", 0.0}, {u"eau", -0.7}, {u"p", -4.0}}));
    EXPECT_EQ(consommes, (std::vector<unsigned>{1, 1, 0}));
    auto const au = lue.Transformation(ChaineN(u"or"));
    // At the start, "^o" gives "au" with its marker removed, while the plain rule for "o" and the
    // bare insertion of "p" do not apply.
    EXPECT_EQ(Liste(au.TransformationsPourPosition(0)), (V{{u"o", 0.0}, {u"au", -1.5}, {u"h", -3.0}}));
}

TEST(TransitionsErreursLexicales, WholeWordRulesAndTheCap)
{
    TransitionsEcrites t(true);
    t.Regle(u"^a$", u"^à$", -0.3);
    TransitionsErreursLexicales const lue = LisTransitions(t.Octets());
    // The rule for the whole word consumes the whole word.
    std::vector<unsigned> consommes;
    auto const a = lue.Transformation(ChaineN(u"a"));
    EXPECT_EQ(Liste(a.TransformationsPourPosition(0), &consommes),
              (std::vector<std::pair<std::u16string, double>>{{u"a", 0.0}, {u"à", -0.3}}));
    EXPECT_EQ(consommes, (std::vector<unsigned>{1, 1}));
    // At most 300 per position, the best kept.
    TransitionsEcrites sans(false);
    // 320 different replacements, from U+0100 on, with scores from -1 down to -320: more than a
    // position keeps, and no two equal, so the ones that must survive are known.
    for (int i = 0; i < 320; ++i) {
        std::u16string const r(1, char16_t(u'\u0100' + i));
        sans.Regle(u"b", r.c_str(), -1.0 - i);
    }
    TransitionsErreursLexicales const nombreuses = LisTransitions(sans.Octets());
    auto const b = nombreuses.Transformation(ChaineN(u"b"));
    auto const &liste = b.TransformationsPourPosition(0);
    ASSERT_EQ(liste.Taille(), 300u);
    auto const v = Liste(liste);
    EXPECT_EQ(v[1].second, -1.0);
    // The unchanged character takes the first of the 300 places, which leaves 299 for the rules;
    // the last one kept therefore scores -299.
    EXPECT_EQ(v[299].second, -299.0);
}

TEST(TransitionsErreursLexicales, FileWrittenAndReadBack)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    UniChemin const chemin(dossier.filePath("transitions.qtr"));
    // Two rules with the same source are stored under one key and come back as two pairs. The
    // writer is a temporary, which lives until the end of this statement and so through the call
    // to Ecris.
    TransitionsEcrites(false).Regle(u"qu", u"k", -0.9).Regle(u"qu", u"c", -1.2).Ecris(chemin);
    TransitionsErreursLexicales const lue(chemin);
    EXPECT_FALSE(lue.MarqueursUtilises());
    auto const *paires = lue.RemplacementsPour(ChaineN(u"qu"));
    ASSERT_NE(paires, nullptr);
    EXPECT_EQ(TransitionsErreursLexicales::Representation(*paires).Prete(), u"((k,-0.9),(c,-1.2))");
    EXPECT_THROW(TransitionsErreursLexicales(UniChemin(dossier.filePath("absent.qtr"))),
                 nbk::exceptions::OuvertureEchouee);
}

} // namespace

#ifdef PARLANCE_RECUPERATION_STAGE
namespace {

// Gives the path of a staged data file. The macro must expand to a string literal, the folder, and
// these tests are compiled only when it is defined.
UniChemin Stage(char const *nom)
{
    return UniChemin(std::string(PARLANCE_RECUPERATION_STAGE) + "/" + nom, UniChaine::kCodageUTF8);
}

typInfoErreurMatriceCout const &MatricesFR()
{
    // Loaded on first use and then shared. If loading throws, the static stays uninitialised, the
    // calling test fails with the exception, and the next call tries again.
    static typInfoErreurMatriceCout const m = ChargeMatricesCout(Stage("LingFR/MatricesCout.FR.qmc"));
    return m;
}

// The French counterpart of RecuperationEssai: the matrices have to come from a static because the
// pointer type carries no context.
bool RecuperationFR(nbk::RecuperationFormeParams const &p)
{
    return RecuperationGraphiqueFormeAccepte(p, &MatricesFR());
}

TEST(RecuperationDonneesParDefaut, StagedMatricesPriceNeighboursAndConfusions)
{
    typInfoErreurMatriceCout const en = ChargeMatricesCout(Stage("LingEN/MatricesCout.EN.qmc"));
    typInfoErreurMatriceCout const &fr = MatricesFR();
    for (auto const *m : {&fr, &en}) {
        EXPECT_EQ(m->substitution[L('q')][L('w')], 2);    // QWERTY neighbours
        // For a pair of letters 0 means unpriced, not free.
        EXPECT_EQ(m->substitution[L('q')][L('p')], 0);    // not neighbours: unpriced
        EXPECT_EQ(m->insertionApres[L('p')][L('p')], 1);  // a doubled letter typed once
        EXPECT_EQ(m->insertionApres[L('q')][L('u')], 1);
        // A scalar left at 0 could make an edit cost nothing, so the staged files must fill in the
        // deletion defaults.
        EXPECT_NE(m->suppressionDefaut, 0);
        EXPECT_NE(m->suppressionFinaleDefaut, 0);
    }
    EXPECT_EQ(fr.substitution[L('a')][L('z')], 2);        // AZERTY neighbours in French only
    EXPECT_EQ(en.substitution[L('a')][L('z')], 0);

    AutomateDeTest const a({u"appeler", u"quand", u"maison", u"chien"});
    auto const cherche = [&](char16_t const *mot) {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        nbk::OptionRechercheAutomate o;
        o.parametre = 4;
        a.automate->FormesPour(ChaineN(mot), formes, o, RecuperationFR);
        // Keeps the forms and drops their costs, so that the staged prices can be adjusted without
        // touching the test as long as the forms stay within the bound of 4.
        std::set<std::u16string> r;
        for (auto const &f : formes)
            r.insert(std::u16string(f.forme.Prete()));
        return r;
    };
    EXPECT_TRUE(cherche(u"apeler").count(u"appeler"));
    EXPECT_TRUE(cherche(u"qand").count(u"quand"));
    EXPECT_TRUE(cherche(u"maizon").count(u"maison"));  // s for z
    EXPECT_TRUE(cherche(u"chein").count(u"chien"));
    EXPECT_TRUE(cherche(u"xyzw").empty());
}

TEST(RecuperationDonneesParDefaut, StagedTransitionsGiveLikelySpellings)
{
    TransitionsErreursLexicales const fr(Stage("LingFR/Transitions.FR.qtr"));
    EXPECT_TRUE(fr.MarqueursUtilises());
    // A lower bound and not an exact count, so rules can be added to the staged table.
    EXPECT_GT(fr.NombreRegles(), 20u);
    auto const p = fr.Transformation(ChaineN(u"manjé"));
    std::set<std::u16string> fin;
    // Position 4 of "manjé" is the final 'é', counting from 0: the endings "er" and "ez" must be
    // offered there.
    for (auto const &tr : p.TransformationsPourPosition(4))
        fin.insert(std::u16string(tr.remplacement.Prete()));
    EXPECT_TRUE(fin.count(u"er"));
    EXPECT_TRUE(fin.count(u"ez"));
    TransitionsErreursLexicales const en(Stage("LingEN/Transitions.EN.qtr"));
    auto const q = en.Transformation(ChaineN(u"recieve"));
    std::set<std::u16string> milieu;
    // Position 3 of "recieve" is the 'i', where the inverted pair "ie" begins and "ei" must be
    // offered.
    for (auto const &tr : q.TransformationsPourPosition(3))
        milieu.insert(std::u16string(tr.remplacement.Prete()));
    EXPECT_TRUE(milieu.count(u"ei"));
}

TEST(RecuperationDonneesParDefaut, TheFixtureSearchRecoversNearWordsByTypingErrors)
{
    fixture::RechercheDicoFixture recherche(
        UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique.fr.qlx", UniChaine::kCodageUTF8),
        eLangue::Francais);
    ASSERT_NE(recherche.DonneFonctionRecuperation(), nullptr);
    EXPECT_EQ(fixture::FonctionRecuperation(eLangue::Francais), recherche.DonneFonctionRecuperation());
    // A budget of 0 here means that the option is left out and the search uses its own default,
    // not that no error is allowed.
    auto const cherche = [&](char16_t const *mot, uint64_t budget) {
        rdico::InterfaceRechercheDico::TableOptions o;
        o[rdico::AvecRecuperation] = 1;
        if (budget != 0)
            o[rdico::MaxErreurRecuperation] = budget;
        rdico::ListeInfoFormes formes;
        recherche.DonneMots(ChaineN(mot), o, formes, nullptr);
        std::map<std::u16string, double> scores;
        // emplace keeps the first score met for a form and ignores later ones. The cast to a
        // reference throws std::bad_cast if the search returns another type, so a wrong object
        // fails the test instead of being misread.
        for (std::size_t i = 0; i < formes.Taille(); ++i)
            scores.emplace(formes[i]->DonneChaine().Prete(),
                           dynamic_cast<fixture::FormeDicoFixture const &>(*formes[i]).Score());
        return scores;
    };
    // Priced by the default matrices: the score is the cost, negated.
    auto const chien = cherche(u"chein", 0);
    // Stops the test when the form is missing, before at would throw on it.
    ASSERT_TRUE(chien.count(u"chien"));
    EXPECT_EQ(chien.at(u"chien"), -2.0);
    auto const chat = cherche(u"chatt", 0);
    ASSERT_TRUE(chat.count(u"chat"));
    // The second 't' is a doubled last letter, priced 1, hence a score of -1.
    EXPECT_EQ(chat.at(u"chat"), -1.0);
    // Beyond the budget given, the scored edits still find it.
    auto const chienBudget2 = cherche(u"chein", 2);
    ASSERT_TRUE(chienBudget2.count(u"chien"));
    EXPECT_NE(chienBudget2.at(u"chien"), -2.0);
}

} // namespace
#endif

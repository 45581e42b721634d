/*
 * Runs the lexical analysis against a small in-memory dictionary and checks which entries it
 * finds, where, in what order and at what error cost. The fixture builds the dictionary anew for
 * each test; Analyse replaces the shared result list, runs the analysis and returns each result as
 * short text, and Forme then gives the details that this text leaves out. Forme thus speaks of the
 * latest run only. Options, the preparation hook of the dictionary and mocked calls on its
 * structure steer a run, so they must be set before it. The sort order, the error budget and the
 * token record are also tested directly, without a dictionary.
 */
#include "libparlance/text/AnalyseLexicale.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/text/DictionnaireJouet.h"

namespace {

using jouet::Dictionnaire;
using jouet::FormeFactice;
using jouet::M;
using jouet::S;
using ::testing::_;
using ::testing::NiceMock;

// These are the units the dictionary recognises, which is not the same as having an entry: "sa",
// "x", "b" and "c" are known here but have no entry, so they produce no result by themselves.
std::vector<std::u16string> const kMots = {u"pomme", u"de", u"terre", u"porte", u"monnaie", u"l", u"m", u"homme",
                                           u"sa", u"x", u"A", u"380", u"A380", u"a", u"b", u"c", u"chat", u"L"};
std::vector<std::u16string> const kSeparateurs = {u" ", u"-", u"'", u",", u"."};

// The number of each entry is what the expected strings start with. Sequences list their
// separators as units of their own, and "l" exists only with its apostrophe, so a lone "l" gives
// nothing. The capital "L" has separate entries.
std::vector<Dictionnaire::Entree> Entrees()
{
    return {
        {1, u"pomme", {M(u"pomme")}},
        {2, u"pomme de terre", {M(u"pomme"), S(u" "), M(u"de"), S(u" "), M(u"terre")}},
        {3, u"porte-monnaie", {M(u"porte"), S(u"-"), M(u"monnaie")}},
        {4, u"A380", {M(u"A380")}},
        {5, u"l'", {M(u"l"), S(u"'")}},
        {6, u"homme", {M(u"homme")}},
        {7, u"l'homme", {M(u"l"), S(u"'"), M(u"homme")}},
        {8, u"terre", {M(u"terre")}},
        {9, u"de", {M(u"de")}},
        {10, u"porte", {M(u"porte")}},
        {11, u"monnaie", {M(u"monnaie")}},
        {12, u",", {S(u",")}},
        {13, u"A", {M(u"A")}},
        {14, u"380", {M(u"380")}},
        {15, u"a", {M(u"a")}},
        {16, u"chat", {M(u"chat")}},
        {17, u"m", {M(u"m")}},
        {18, u"L", {M(u"L")}},
        {19, u"L'homme", {M(u"L"), S(u"'"), M(u"homme")}},
    };
}

// What one result says, as text: "no@start-end".
std::string Resume(rdico::InfoFormeDico const &f)
{
    std::ostringstream o;
    o << f.DonneNoMot() << '@' << f.DonneDebut() << '-' << f.DonneFin();
    return o.str();
}

class AnalyseLexicaleJouet : public ::testing::Test {
protected:
    AnalyseLexicaleJouet() : dictionnaire(kMots, kSeparateurs, Entrees()) {}

    std::vector<std::string> Analyse(std::u16string const &texte, lex::TableOptions const &options = {},
                                     eLangue langue = eLangue::Francais)
    {
        // The analysis adds to the list it receives, so a fresh one is needed or results of an
        // earlier call would be mixed in.
        resultats = lex::ResultatsAnalyse();
        // The work is done while this temporary object is constructed; what remains afterwards is
        // in resultats.
        lex::AnalyseLexicale(perso, &dictionnaire.dico, &dictionnaire.structure,
                             nbk::ChaineN(std::u16string_view(texte)), options, langue, resultats);
        std::vector<std::string> r;
        for (auto const &f : resultats)
            r.push_back(Resume(*f));
        return r;
    }
    // The cast is unchecked. It holds because the results come from the toy dictionary or from the
    // tests, which supply FormeFactice objects. The index must be below the size of the list,
    // hence the ASSERT checks before some uses.
    FormeFactice const &Forme(std::size_t i) const { return static_cast<FormeFactice const &>(*resultats[i]); }

    static lex::TableOptions Options(std::initializer_list<std::u16string_view> noms)
    {
        lex::TableOptions t;
        for (auto n : noms)
            t[UniChaine(n)] = 1;
        return t;
    }

    NiceMock<fixture::ContextePersoFake> perso;
    Dictionnaire dictionnaire;
    lex::ResultatsAnalyse resultats;
};

TEST(AnalyseLexicaleBudget, ErrorBudgetByLengthAndLanguage)
{
    // The budget rises in steps at 2, 3, 4, 7 and 15 characters and stays at 10 from there on,
    // however long the text. French and English differ at length 2 and from 4 to 6.
    struct Cas {
        char const *nom;
        uint64_t longueur;
        unsigned int francais, anglais;
    } const kCas[] = {
        {"empty", 0, 0, 0}, {"one", 1, 0, 0},   {"two", 2, 1, 2},       {"three", 3, 2, 2},
        {"four", 4, 4, 6},  {"five", 5, 4, 6},  {"six", 6, 4, 6},       {"seven", 7, 6, 6},
        {"fourteen", 14, 6, 6}, {"fifteen", 15, 10, 10}, {"huge", 1u << 20, 10, 10},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lex::NombreErreurMaxSelonChaine(c.longueur, eLangue::Francais), c.francais);
        EXPECT_EQ(lex::NombreErreurMaxSelonChaine(c.longueur, eLangue::Anglais), c.anglais);
    }
    // Another language follows neither column throughout: it has the French budget at length 2 and
    // the English one at length 5.
    EXPECT_EQ(lex::NombreErreurMaxSelonChaine(2, eLangue::Autre), 1u);
    EXPECT_EQ(lex::NombreErreurMaxSelonChaine(5, eLangue::Autre), 6u);
}

TEST_F(AnalyseLexicaleJouet, WordsAndSequencesInFinalOrder)
{
    // End positions are exclusive, and overlapping matches are all kept: "pomme de terre" gives
    // the whole expression 0-14 as well as its words. For equal starts the shorter match comes
    // first. Positions count the characters of the text, so a doubled blank moves the end of the
    // expression from 14 to 15 although it forms one unit.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::string> attendus;
    } const kCas[] = {
        {"oneWord", u"pomme", {"1@0-5"}},
        {"unknownWord", u"poire", {}},
        {"expression", u"pomme de terre", {"1@0-5", "2@0-14", "9@6-8", "8@9-14"}},
        // Two blanks make one separator unit, with the forms of the blank.
        {"twoBlanks", u"pomme  de terre", {"1@0-5", "2@0-15", "9@7-9", "8@10-15"}},
        {"separatorSequence", u"pomme, terre", {"1@0-5", "12@5-6", "8@7-12"}},
        {"elision", u"l'homme", {"5@0-2", "7@0-7", "6@2-7"}},
        // Unknown punctuation is stepped over, without looping.
        {"unknownPunctuation", u"pomme \u00a4\u00a4\u00a4 terre", {"1@0-5", "8@10-15"}},
        {"empty", u"", {}},
        {"onlyBlanks", u"   ", {}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Analyse(c.texte), c.attendus);
    }
}

TEST_F(AnalyseLexicaleJouet, PiecesOfWordsMixingDigitsAndLetters)
{
    // A380 gives the units A, 380 and A380.
    EXPECT_EQ(Analyse(u"A380"), (std::vector<std::string>{"13@0-1", "4@0-4", "14@1-4"}));
    // More than four changes between digits and letters: only the whole token,
    // which the dictionary does not know.
    EXPECT_EQ(Analyse(u"a1b2c3d"), (std::vector<std::string>{}));
    // Here there are exactly four changes, so the token is still cut. Only "a" has an entry: "b"
    // and "c" are known units without one, and the digits are not known at all.
    EXPECT_EQ(Analyse(u"a1b2c"), (std::vector<std::string>{"15@0-1"}));
}

TEST_F(AnalyseLexicaleJouet, SeparatorSubstitution)
{
    // Written with a space, the expression written with a hyphen is found only
    // with "MalgraySep", for one more error.
    EXPECT_EQ(Analyse(u"porte monnaie"), (std::vector<std::string>{"10@0-5", "11@6-13"}));
    EXPECT_EQ(Analyse(u"porte monnaie", Options({u"MalgraySep"})),
              (std::vector<std::string>{"10@0-5", "3@0-13", "11@6-13"}));
    // Index 1 is the whole expression, which sorts between the two words: it starts with "porte"
    // but ends later.
    FormeFactice const &expression = Forme(1);
    EXPECT_EQ(expression.nbErreurs, 1);
    EXPECT_TRUE(expression.separateurIgnore);
    EXPECT_EQ(Forme(0).nbErreurs, 0);
    EXPECT_FALSE(Forme(0).separateurIgnore);
    // The text as the dictionary writes it needs no substitution.
    EXPECT_EQ(Analyse(u"porte-monnaie", Options({u"MalgraySep"})),
              (std::vector<std::string>{"10@0-5", "3@0-13", "11@6-13"}));
    // The option is still on here. The error and the mark must come from an actual substitution
    // and not from the option alone.
    EXPECT_EQ(Forme(1).nbErreurs, 0);
    EXPECT_FALSE(Forme(1).separateurIgnore);
}

TEST_F(AnalyseLexicaleJouet, PrefixCuttingAndElisionAfterAPiece)
{
    lex::TableOptions const prefixes = Options({u"RechercheParPrefixe"});
    // "ml" is cut into the pieces m and l; after the piece l, the apostrophe goes on
    // only in an elision.
    std::vector<std::string> const elision = Analyse(u"ml'homme", prefixes);
    // In "ml'homme" the piece l starts at 1, so the entry "l'homme" covers 1-8. The test searches
    // the list because the other pieces may give results of their own.
    EXPECT_NE(std::find(elision.begin(), elision.end(), "7@1-8"), elision.end());
    std::vector<std::string> const pasElision = Analyse(u"ml's x", prefixes);
    // A lone "s" after the apostrophe is not taken as an elision, so "l'" is not found at 1-3.
    // With "sa" in its place, below, it is.
    EXPECT_EQ(std::find(pasElision.begin(), pasElision.end(), "5@1-3"), pasElision.end());
    std::vector<std::string> const elisionSa = Analyse(u"ml'sa", prefixes);
    EXPECT_NE(std::find(elisionSa.begin(), elisionSa.end(), "5@1-3"), elisionSa.end());
    // A capital elides as well: the piece L goes on through its apostrophe.
    std::vector<std::string> const capitale = Analyse(u"mL'homme", prefixes);
    EXPECT_NE(std::find(capitale.begin(), capitale.end(), "19@1-8"), capitale.end());
}

TEST_F(AnalyseLexicaleJouet, RecombinationOfPieces)
{
    lex::TableOptions const prefixes = Options({u"RechercheParPrefixe"});
    // Both pieces are returned as words, but the entry "porte-monnaie" is not, since the text has
    // no separator between them.
    EXPECT_EQ(Analyse(u"portemonnaie", prefixes), (std::vector<std::string>{"10@0-5", "11@5-12"}));
    for (std::size_t i = 0; i < resultats.Taille(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Forme(i).issueDeSousJetons);
        // The two forms carry the same cutting number, and each has one error although its letters
        // match exactly: the cutting itself is what costs.
        EXPECT_EQ(Forme(i).noDecoupage, 0);
        EXPECT_EQ(Forme(i).nbErreurs, 1);
    }
    // A group of pieces spanning 30 characters or more gives no recombination.
    EXPECT_EQ(Analyse(u"porteporteporteporteporteportemonnaie", prefixes), (std::vector<std::string>{}));
    // Pieces right after a letter that belongs to no piece give nothing either.
    EXPECT_EQ(Analyse(u"xportemonnaie", prefixes), (std::vector<std::string>{}));
}

TEST_F(AnalyseLexicaleJouet, AcceptanceAndVariantRejection)
{
    // Entry 1 is refused, yet "pomme de terre" is still found. Refusing a word must not stop the
    // longer sequences that begin with it.
    dictionnaire.preparation = [](FormeFactice &f) { f.acceptee = f.noMot != 1; };
    EXPECT_EQ(Analyse(u"pomme de terre"), (std::vector<std::string>{"2@0-14", "9@6-8", "8@9-14"}));
    // "chats" reaches "chat" through the plural variant: both rejection conditions
    // drop the entry; otherwise it is marked as found by a variant.
    dictionnaire.preparation = [](FormeFactice &f) { f.rejet1 = f.rejet2 = true; };
    EXPECT_EQ(Analyse(u"chats", Options({u"FFG"})), (std::vector<std::string>{}));
    dictionnaire.preparation = [](FormeFactice &f) { f.rejet1 = true; };
    // The result covers all five letters of the text, though the entry "chat" has four. With only
    // one of the two conditions set, the entry survives.
    ASSERT_EQ(Analyse(u"chats", Options({u"FFG"})), (std::vector<std::string>{"16@0-5"}));
    EXPECT_TRUE(Forme(0).parVariante);
    // Clearing the hook removes the rejection flags, and "chat" is now matched directly, so the
    // variant mark must be off.
    dictionnaire.preparation = nullptr;
    ASSERT_EQ(Analyse(u"chat"), (std::vector<std::string>{"16@0-4"}));
    EXPECT_FALSE(Forme(0).parVariante);
}

// A recovery callback that lets any character stand for another, at a cost of
// one error, as far as the error budget handed in the options allows.
bool Substitution(nbk::RecuperationFormeParams const &p)
{
    *p.nbReponses = 0;
    // The answer count is already zero at this point, so a refusal leaves a valid empty reply. The
    // bound on the index has to be tested before the input is read at that index.
    if (p.car == 0 || p.index >= p.longueur)
        return false;
    uint8_t const cout = p.car == p.entree[p.index] ? 0 : 1;
    // A matching letter costs nothing and passes even when the budget is used up. A substitution
    // is refused once the errors so far plus this one exceed the budget: with a budget of 4, a
    // fourth error passes and a fifth does not.
    if (cout && p.cout + cout > p.parametre)
        return false;
    return nbk::RecuperationFormeAjoute(p, p.reponses, p.nbReponses, cout, 1, nullptr, 0);
}

TEST_F(AnalyseLexicaleJouet, RecoveryWithTheBudgetOfTheLanguage)
{
    ON_CALL(dictionnaire.structure, DonneFonctionRecuperation()).WillByDefault(::testing::Return(&Substitution));
    lex::TableOptions const recuperation = Options({u"AvecRecuperation"});
    // Without the option the recovery function is not used.
    EXPECT_EQ(Analyse(u"pomne"), (std::vector<std::string>{}));
    // Five letters in French tolerate 4 errors: pomme (1), homme and porte (2),
    // terre (4).
    ASSERT_EQ(Analyse(u"pomne", recuperation), (std::vector<std::string>{"1@0-5", "6@0-5", "8@0-5", "10@0-5"}));
    // The four results share start and end, so the word number orders them and not the error
    // count. Index 2 is therefore entry 8, "terre", where p, o, m and n of "pomne" are replaced by
    // t, e, r and r: 4 errors.
    EXPECT_EQ(Forme(0).nbErreurs, 1);
    EXPECT_EQ(Forme(1).nbErreurs, 2);
    EXPECT_EQ(Forme(2).nbErreurs, 4);
    // Two errors in a two-letter word: beyond the French budget (1), within the
    // English one (2).
    EXPECT_EQ(Analyse(u"xy", recuperation, eLangue::Francais), (std::vector<std::string>{}));
    std::vector<std::string> const anglais = Analyse(u"xy", recuperation, eLangue::Anglais);
    // Entry 9 is "de": both letters of "xy" are replaced, which uses up the English budget of 2.
    EXPECT_NE(std::find(anglais.begin(), anglais.end(), "9@0-2"), anglais.end());
}

// A detection object owned by the analysis (deleted under the sanitizers).
class DetectionFactice : public rdico::DetectionFormesSpeciales {
public:
    explicit DetectionFactice(std::vector<rdico::FormeSpecialeDetectee const *> f) : formes(std::move(f)) {}
    // The returned reference points into this object, so it is valid only as long as the detection
    // lives. The vector belongs to the object, but the forms its pointers designate do not.
    std::vector<rdico::FormeSpecialeDetectee const *> const &DonneFormesDetectees() const override { return formes; }
    std::vector<rdico::FormeSpecialeDetectee const *> formes;
};

TEST_F(AnalyseLexicaleJouet, SpecialForms)
{
    // Opaque tokens: the analysis only hands them back to the structure.
    int jetons[2] = {};
    // Only the addresses matter: the pointers are compared and never read through, since no real
    // object of that type stands behind them.
    auto const *premiere = reinterpret_cast<rdico::FormeSpecialeDetectee const *>(&jetons[0]);
    auto const *seconde = reinterpret_cast<rdico::FormeSpecialeDetectee const *>(&jetons[1]);
    auto forme = [](unsigned no, unsigned short debut, unsigned short fin) {
        auto f = std::make_shared<FormeFactice>(u"12", no);
        f->debut = debut;
        f->fin = fin;
        return f;
    };
    ON_CALL(dictionnaire.structure, DetecteFormesSpeciales(_, _)).WillByDefault(
        [&](nbk::ChaineN const &, nbk::ListeT<uint64_t> const &) -> rdico::DetectionFormesSpeciales * {
        // Each call makes a new object because the analysis deletes the one it gets. The form
        // placed later in the text is listed second, and the final order comes from the sort.
        return new DetectionFactice({seconde, premiere});
    });
    ON_CALL(dictionnaire.structure, DonneInfoFormeSpeciale(_, _))
        .WillByDefault([&](nbk::ChaineN const &, rdico::FormeSpecialeDetectee const &f)
                           -> std::shared_ptr<rdico::InfoFormeDico> {
            // The reference handed back is identified by its address, which shows that the
            // analysis passes on the very form it was given.
            return &f == premiere ? forme(100, 6, 8) : forme(101, 0, 5);
        });
    // The word and the special form 101 cover the same span, so the smaller number comes first.
    EXPECT_EQ(Analyse(u"pomme 12"), (std::vector<std::string>{"1@0-5", "101@0-5", "100@6-8"}));
    // With the option set, detection must not be called at all; dropping its results afterwards
    // would not be enough.
    EXPECT_CALL(dictionnaire.structure, DetecteFormesSpeciales(_, _)).Times(0);
    EXPECT_EQ(Analyse(u"pomme 12", Options({u"NePasInclureFormesSpeciales"})), (std::vector<std::string>{"1@0-5"}));
}

// Positions are 16-bit: a text that does not fit is not analysed rather than
// given wrapped positions.
TEST_F(AnalyseLexicaleJouet, TextsBeyondSixteenBitPositions)
{
    // The text has exactly the greatest permitted length, 65534. Only its last character, the
    // comma at 65533, has an entry, so the result shows that the end of the text is reached and
    // that its end position still fits in 16 bits.
    std::u16string limite(lex::AnalyseLexicale::kLongueurMax - 1, u'q');
    limite += u',';
    EXPECT_EQ(Analyse(limite), (std::vector<std::string>{"12@65533-65534"}));

    // One more character passes the limit. The list starts with an entry of its own, so the test
    // can tell a text that is skipped from a list that is emptied.
    std::u16string const trop = limite + u',';
    auto deja = std::make_shared<FormeFactice>(u"x", 999);
    resultats = lex::ResultatsAnalyse();
    resultats.Ajoute(deja);
    // The length has to be refused before any dictionary lookup.
    EXPECT_CALL(dictionnaire.dico, DonneMotPourNos(_, _, _, _)).Times(0);
    lex::AnalyseLexicale(perso, &dictionnaire.dico, &dictionnaire.structure, nbk::ChaineN(std::u16string_view(trop)),
                         {}, eLangue::Francais, resultats);
    ASSERT_EQ(resultats.Taille(), 1u);
    EXPECT_EQ(resultats[0].get(), deja.get());
}

TEST_F(AnalyseLexicaleJouet, EntriesAlreadyInTheListStayAndAreSorted)
{
    // Start 3 lies inside "pomme". The entry must therefore end up between the results starting at
    // 0 and those starting at 6, which shows that the sort covers the whole list and not only the
    // new results.
    auto deja = std::make_shared<FormeFactice>(u"x", 999);
    deja->debut = 3;
    deja->fin = 4;
    resultats = lex::ResultatsAnalyse();
    resultats.Ajoute(deja);
    lex::AnalyseLexicale(perso, &dictionnaire.dico, &dictionnaire.structure,
                         nbk::ChaineN(std::u16string_view(u"pomme de terre")), {}, eLangue::Francais, resultats);
    std::vector<std::string> r;
    for (auto const &f : resultats)
        r.push_back(Resume(*f));
    EXPECT_EQ(r, (std::vector<std::string>{"1@0-5", "2@0-14", "999@3-4", "9@6-8", "8@9-14"}));
}

TEST(TriInfoFormePourAnalyseLexicale, KeysInOrder)
{
    // The parameters follow the priority of the sort keys: start, rank, end, word, category, text,
    // inflections. Without avecListe the form has no inflection list at all, which is different
    // from an empty one.
    auto f = [](unsigned short debut, unsigned char rang, unsigned short fin, unsigned mot, unsigned categ,
                std::u16string texte, std::vector<unsigned char> flexions, bool avecListe = true) {
        auto r = std::make_shared<FormeFactice>(texte, mot);
        r->debut = debut;
        r->rang = rang;
        r->fin = fin;
        r->noCateg = categ;
        if (avecListe)
            r->MetsFlexions(flexions);
        return r;
    };
    // In the cases from "start" to "category", every key after the tested one points the other
    // way, so a comparison that skipped or misplaced a key would answer wrongly. Inflections are
    // compared number by number, with 0 an ordinary value, and a list that is the beginning of
    // another comes first. Only nine are looked at: lists that differ at the tenth are equivalent.
    struct Cas {
        char const *nom;
        std::shared_ptr<FormeFactice> a, b;
        bool avant, apres;
    } const kCas[] = {
        {"start", f(0, 9, 9, 9, 9, u"z", {}), f(1, 0, 0, 0, 0, u"a", {}), true, false},
        {"rank", f(0, 0, 9, 9, 9, u"z", {}), f(0, 1, 0, 0, 0, u"a", {}), true, false},
        {"end", f(0, 0, 1, 9, 9, u"z", {}), f(0, 0, 2, 0, 0, u"a", {}), true, false},
        {"word", f(0, 0, 1, 1, 9, u"z", {}), f(0, 0, 1, 2, 0, u"a", {}), true, false},
        {"category", f(0, 0, 1, 1, 1, u"z", {}), f(0, 0, 1, 1, 2, u"a", {}), true, false},
        {"text", f(0, 0, 1, 1, 1, u"a", {}), f(0, 0, 1, 1, 1, u"b", {}), true, false},
        {"inflectionZeroFirst", f(0, 0, 1, 1, 1, u"a", {0, 9}), f(0, 0, 1, 1, 1, u"a", {1}), true, false},
        {"inflectionsInOrder", f(0, 0, 1, 1, 1, u"a", {1, 2}), f(0, 0, 1, 1, 1, u"a", {1, 3}), true, false},
        {"shorterFirst", f(0, 0, 1, 1, 1, u"a", {1}), f(0, 0, 1, 1, 1, u"a", {1, 0}), true, false},
        {"noListFirst", f(0, 0, 1, 1, 1, u"a", {}, false), f(0, 0, 1, 1, 1, u"a", {4}), true, false},
        {"nineEntriesAtMost", f(0, 0, 1, 1, 1, u"a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}),
         f(0, 0, 1, 1, 1, u"a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 3}), false, false},
        {"equal", f(0, 0, 1, 1, 1, u"a", {1}), f(0, 0, 1, 1, 1, u"a", {1}), false, false},
    };
    lex::TriInfoFormePourAnalyseLexicale const tri;
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(tri(c.a, c.b), c.avant);
        // The reverse call matters because a sort needs a strict order: two forms may not each
        // come before the other, and equivalent forms must answer false both ways.
        EXPECT_EQ(tri(c.b, c.a), c.apres);
    }
}

TEST(InfoJetonAnalyseLexicale, DefaultsAndPieces)
{
    lex::InfoJetonAnalyseLexicale const defaut;
    EXPECT_FALSE(defaut.estMot);
    // The default group 0xFFFF marks a token that is not a piece of a cut word. The token built
    // below with group 3 counts as one.
    EXPECT_EQ(defaut.groupe, 0xFFFF);
    EXPECT_FALSE(defaut.EstSousJeton());
    lex::FormesAutomate formes(2);
    lex::InfoJetonAnalyseLexicale const piece(true, 3, 5, nbk::ChaineN(std::u16string_view(u"ab")), formes, 3);
    EXPECT_TRUE(piece.EstSousJeton());
    EXPECT_EQ(piece.formes.size(), 2u);
    lex::InfoJetonAnalyseLexicale copie = piece;
    EXPECT_EQ(copie.fin, 5u);
}

} // namespace

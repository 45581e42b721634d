/*
 * Checks that a CorrectionImpl turns the settings it was given into the right text, kind, equality
 * and memory use. A test fills a correction through its Prends setters, then applies it to a word
 * and its two blank strings, which are rewritten in place, or queries or clones it. Tables of
 * cases hold a setup function next to the expected result, and a loop builds new corrections for
 * each row so that no attribute leaks from one row to the next. The checks are EXPECT ones, so a
 * failing row is reported and the remaining rows still run.
 */
#include "libparlance/results/CorrectionImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace {

using C = CorrectionImpl;

// Lets the tables write a kind of blank as a number. In the results below 0 gives a plain space, 1
// gives U+00A0 and 2 gives U+202F. The cast checks no range.
eTypeEspace E(int type)
{
    return static_cast<eTypeEspace>(type);
}

// A context whose settings give the thin space.
struct Contexte {
    Contexte()
    {
        using ::testing::Const;
        using ::testing::ReturnRef;
        // The const overload is the one stubbed. It hands out a reference to the member, not a
        // copy, so a later MetsEspaceFine is seen by the next call that reads the settings through
        // this context.
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
    }
    // The value is a code point in decimal: 8239 is U+202F and 8201 is U+2009.
    void MetsEspaceFine(int valeur) { reglages.DonneTableaux()[8][1]->MetsValeur(valeur); }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ReglagesLingTest reglages;
};

struct Mot {
    // Blanks left out are empty strings, so a row such as {u"mot"} also requires that no blank
    // appears before or after the word.
    Mot(UniChaine texte, UniChaine avant = UniChaine(), UniChaine apres = UniChaine())
        : texte(std::move(texte)), avant(std::move(avant)), apres(std::move(apres))
    {
    }
    UniChaine texte, avant, apres;
};

// One row: prepare configures a new correction, entree is the text it is applied to, and attendu
// is what all three strings must hold afterwards.
struct CasApplique {
    char const *nom;
    std::function<void(CorrectionImpl &)> prepare;
    Mot entree;
    Mot attendu;
};

// Compares the three strings separately, so one failure shows every part that differs. The row's
// name comes from the caller's SCOPED_TRACE.
void Verifie(Mot const &obtenu, Mot const &attendu)
{
    EXPECT_EQ(obtenu.texte, attendu.texte);
    EXPECT_EQ(obtenu.avant, attendu.avant);
    EXPECT_EQ(obtenu.apres, attendu.apres);
}

TEST(CorrectionImpl, EachAttributeRewritesTheWordAndItsBlanks)
{
    Contexte c;
    c.MetsEspaceFine(8239);
    UniChaine const nbsp(u"\u00A0"), fine(u"\u202F");
    // The last argument of PrendsSousChaineARemplacer chooses between plain replacement (false)
    // and a three-way merge (true). The conflict row shows the fallback: "lapin" to "lapins" and
    // "lapin" to "lapine" both add a letter at the same place, so the substring is replaced
    // instead and the "e" stays behind it, giving "lapinse".
    CasApplique const cas[] = {
        {"whole word", [](C &k) { k.PrendsChaine("chevaux"); }, {u"chevals", u" ", u" "}, {u"chevaux", u" ", u" "}},
        {"whole word in UTF-8", [](C &k) { k.PrendsChaine("c\xC5\x93ur"); }, {u"coeur"}, {u"c\u0153ur"}},
        {"substring", [](C &k) { k.PrendsSousChaineARemplacer("ll", "l", false); }, {u"appeller"}, {u"appeler"}},
        {"three-way merge keeps the word's own ending",
         [](C &k) { k.PrendsSousChaineARemplacer("coeur", "c\xC5\x93ur", true); }, {u"coeurs"}, {u"c\u0153urs"}},
        {"a merge that succeeds ends the correction",
         [](C &k) {
             k.PrendsSousChaineARemplacer("coeur", "c\xC5\x93ur", true);
             k.PrendsEspacesPrec(2, E(1));
             k.PrendsEspacesSuiv(3, E(0));
             k.PrendsAttribut(C::kAjouteVirgule);
         },
         {u"coeurs", u" ", u" "}, {u"c\u0153urs", u" ", u" "}},
        {"a merge in conflict falls back on the replacement",
         [](C &k) { k.PrendsSousChaineARemplacer("lapin", "lapins", true); }, {u"lapine"}, {u"lapinse"}},
        {"final comma removed, blanks cleaned", [](C &k) { k.PrendsAttribut(C::kRetireVirgule); }, {u"mot ,"},
         {u"mot"}},
        {"no final comma to remove", [](C &k) { k.PrendsAttribut(C::kRetireVirgule); }, {u"mot"}, {u"mot"}},
        {"final comma added", [](C &k) { k.PrendsAttribut(C::kAjouteVirgule); }, {u"mot"}, {u"mot,"}},
        {"final comma already there", [](C &k) { k.PrendsAttribut(C::kAjouteVirgule); }, {u"mot,"}, {u"mot,"}},
        {"full stop without blanks",
         [](C &k) {
             // A full stop takes no blank in front of it, even though two are asked for: "fin"
             // becomes "fin.".
             k.PrendsAttribut(C::kPoint);
             k.PrendsEspacesDevantPonct(2, E(1));
         },
         {u"fin"}, {u"fin."}},
        {"exclamation mark after three non-breaking spaces",
         [](C &k) {
             // Unlike the full stop, this mark uses the requested count. The three U+00A0 go into
             // the word's own text, ahead of the mark, and the blank strings on either side are
             // left as they were.
             k.PrendsAttribut(C::kExclamation);
             k.PrendsEspacesDevantPonct(3, E(1));
         },
         {u"fin", u"", u" "}, {u"fin\u00A0\u00A0\u00A0!", u"", u" "}},
        {"question mark after the thin space of the settings",
         [](C &k) {
             k.PrendsAttribut(C::kInterrogation);
             k.PrendsEspacesDevantPonct(1, E(2));
         },
         {u"fin"}, {u"fin\u202F?"}},
        {"question mark without blanks", [](C &k) { k.PrendsAttribut(C::kInterrogation); }, {u"fin"}, {u"fin?"}},
        {"no final mark after a question mark",
         [](C &k) { k.PrendsAttribut(C::kPoint | C::kExclamation | C::kInterrogation); }, {u"fin?"}, {u"fin?"}},
        {"no final mark after a full stop", [](C &k) { k.PrendsAttribut(C::kExclamation); }, {u"fin."}, {u"fin."}},
        {"typographic apostrophes", [](C &k) { k.PrendsAttribut(C::kApostrophe); }, {u"aujourd'hui"},
         {u"aujourd\u2019hui"}},
        {"oe ligature, capital", [](C &k) { k.PrendsAttribut(C::kLigatureOE); }, {u"Oeuvre"}, {u"\u0152uvre"}},
        {"oe ligature, small", [](C &k) { k.PrendsAttribut(C::kLigatureOE); }, {u"coeur"}, {u"c\u0153ur"}},
        {"oe ligature, all capitals", [](C &k) { k.PrendsAttribut(C::kLigatureOE); }, {u"OEUVRE"},
         {u"\u0152UVRE"}},
        {"ae ligature", [](C &k) { k.PrendsAttribut(C::kLigatureAE); }, {u"aequo Aesir AE"},
         {u"\u00E6quo \u00C6sir \u00C6"}},
        {"blanks before", [](C &k) { k.PrendsEspacesPrec(2, E(0)); }, {u"mot", u"", u" "}, {u"mot", u"  ", u" "}},
        {"blanks after, non-breaking", [](C &k) { k.PrendsEspacesSuiv(1, E(1)); }, {u"mot", u" ", u"   "},
         {u"mot", u" ", nbsp}},
        {"blanks after, thin", [](C &k) { k.PrendsEspacesSuiv(1, E(2)); }, {u"mot", u" ", u" "}, {u"mot", u" ", fine}},
        {"no blanks after", [](C &k) { k.PrendsEspacesSuiv(0, E(0)); }, {u"mot", u" ", u" "}, {u"mot", u" ", u""}},
        {"blanks for an added mark only", [](C &k) { k.PrendsEspacesDevantPonct(2, E(0)); }, {u"mot", u" ", u" "},
         {u"mot", u" ", u" "}},
        {"nothing to apply", [](C &) {}, {u"mot", u" ", u" "}, {u"mot", u" ", u" "}},
    };
    for (CasApplique const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionImpl correction;
        k.prepare(correction);
        // Works on a copy because AppliqueCorrection rewrites its three arguments in place and the
        // row is const.
        Mot obtenu = k.entree;
        correction.AppliqueCorrection(c.contexte, obtenu.texte, obtenu.avant, obtenu.apres);
        Verifie(obtenu, k.attendu);
    }
}

// A thin space written by a correction never breaks, whichever thin space the
// settings display (their default, U+2009, breaks), and a result without a
// context gets the same blanks; the blanks before and after may be one
// string: the blanks after are written last.
TEST(CorrectionImpl, ThinSpaceNeverBreaksAndSharedBlanksTakeTheLastWrite)
{
    Contexte c;
    CorrectionImpl correction;
    correction.PrendsEspacesPrec(2, E(2));
    correction.PrendsEspacesSuiv(1, E(1));
    UniChaine mot(u"mot"), blancs(u" ");
    c.MetsEspaceFine(8201);
    // One string serves as both blanks. Two thin spaces are due before and one U+00A0 after, so
    // the single U+00A0 that is left shows that the second write replaces the first instead of
    // adding to it.
    correction.AppliqueCorrection(c.contexte, mot, blancs, blancs);
    EXPECT_EQ(blancs, UniChaine(u"\u00A0"));
    // U+2009, U+202F and 0 in turn. The same correction is applied in each round, which also shows
    // that applying it does not use it up.
    for (int const reglage : {8201, 8239, 0}) {
        SCOPED_TRACE(reglage);
        c.MetsEspaceFine(reglage);
        UniChaine avant, apres;
        correction.AppliqueCorrection(c.contexte, mot, avant, apres);
        EXPECT_EQ(avant, UniChaine(u"\u202F\u202F"));
        EXPECT_EQ(apres, UniChaine(u"\u00A0"));
    }
    UniChaine avant, apres;
    correction.AppliqueCorrection(mot, avant, apres);
    EXPECT_EQ(avant, UniChaine(u"\u202F\u202F"));
    // The set holds plain pointers and owns nothing, so the correction on the stack has to outlive
    // it.
    std::set<CorrectionImpl *> const ensemble{&correction};
    UniChaine mot2(u"mot"), avant2, apres2;
    CorrectionImpl::AppliqueCorrections(ensemble, mot2, avant2, apres2);
    EXPECT_EQ(avant2, UniChaine(u"\u202F\u202F"));
}

// The steps build on one object and their order matters: each setter adds a kind that outranks
// those already there, from blanks through punctuation, substring and three-way merge up to whole
// word. Moving a stronger setter earlier would hide the weaker kinds checked after it.
TEST(CorrectionImpl, SettersSetTheirBitsAndTheKindFollowsTheFirstMatchingRow)
{
    CorrectionImpl k;
    // Blanks meant for an added mark set no attribute bit, so the kind stays kTypeAucun. Their
    // count is nevertheless read back through NbBlancsSuiv, and the later PrendsEspacesSuiv(3,
    // ...) changes that same reading from 2 to 3.
    k.PrendsEspacesDevantPonct(2, E(1));
    EXPECT_EQ(k.Attributs().DonneValeur(), 0u);
    EXPECT_EQ(k.NbBlancsSuiv(), 2);
    EXPECT_EQ(k.TypeDeCorrection(), C::kTypeAucun);
    k.PrendsEspacesPrec(1, E(2));
    EXPECT_TRUE(k.CorrigeEspacesPrec());
    EXPECT_FALSE(k.CorrigeEspacesSuiv());
    EXPECT_EQ(k.TypeEspacePrec(), E(2));
    EXPECT_EQ(k.TypeDeCorrection(), C::kTypeEspaces);
    k.PrendsEspacesSuiv(3, E(1));
    EXPECT_TRUE(k.CorrigeEspacesSuiv());
    EXPECT_EQ(k.NbBlancsSuiv(), 3);
    k.PrendsAttribut(C::kPoint);
    EXPECT_EQ(k.TypeDeCorrection(), C::kTypePonctuation);
    // A ligature counts as a substring correction, so it outranks the full stop set just before.
    k.PrendsAttribut(C::kLigatureAE);
    EXPECT_EQ(k.TypeDeCorrection(), C::kTypeSousChaine);
    k.PrendsSousChaineARemplacer("ae", "\xC3\xA6", true);
    EXPECT_TRUE(k.CorrigeSousChaine());
    EXPECT_EQ(k.TypeDeCorrection(), C::kTypeDiff3);
    EXPECT_EQ(k.DonneSousChaine(), nbk::ChaineN(u"ae"));
    EXPECT_EQ(k.DonneGraphie(), nbk::ChaineN(u"\u00E6"));
    k.PrendsChaine("mot");
    EXPECT_TRUE(k.CorrigeChaine());
    EXPECT_EQ(k.TypeDeCorrection(), C::kTypeChaine);
    EXPECT_FALSE(k.EstCorrigee());
    k.MarqueCorrection(true);
    EXPECT_TRUE(k.EstCorrigee());
    k.MarqueCorrection(false);
    EXPECT_FALSE(k.EstCorrigee());
    // An exact comparison: the bits for blanks from the early calls are still present after the
    // whole-word setter, so setters add bits and do not clear those of weaker kinds.
    EXPECT_EQ(k.Attributs().DonneValeur(), 0x3C00u | C::kEspacesPrec | C::kEspacesSuiv | C::kChaine);

    // The two marks can be given straight to the constructor, and on their own they yield no kind
    // of correction.
    CorrectionImpl const marques(AttributsGen<uint32_t>(C::kJusteGraphieOrig | C::kJusteGraphieCorr));
    EXPECT_TRUE(marques.JusteGraphieOrig());
    EXPECT_TRUE(marques.JusteGraphieCorr());
    EXPECT_EQ(marques.TypeDeCorrection(), C::kTypeAucun);
    EXPECT_EQ(CorrectionImpl().DonneGraphie(), nbk::ChaineN());
}

// The kinds are applied in order whatever the set's (address) order: a whole
// word replaced after a comma was added would lose it.
TEST(CorrectionImpl, ASetIsAppliedByKind)
{
    Contexte c;
    // A std::set of pointers is ordered by address. Swapping which correction is allocated first
    // puts the comma ahead of the word in one of the two rounds, the order that would give the
    // wrong text if it were followed.
    for (bool motDAbord : {true, false}) {
        SCOPED_TRACE(motDAbord);
        Tas tas(1024, 1024);
        // Both objects take their storage from the arena, so no delete follows, and they must not
        // be used after tas goes out of scope.
        CorrectionImpl *premier = new (&tas) CorrectionImpl;
        CorrectionImpl *second = new (&tas) CorrectionImpl;
        CorrectionImpl *mot = motDAbord ? premier : second;
        CorrectionImpl *virgule = motDAbord ? second : premier;
        mot->PrendsChaine("chevaux");
        virgule->PrendsAttribut(C::kAjouteVirgule);
        virgule->PrendsEspacesSuiv(1, E(1));
        UniChaine texte(u"chevals"), avant(u" "), apres(u" ");
        // "chevals" first becomes "chevaux", then gets its comma. The correction that adds the
        // comma also turns the blank after into U+00A0.
        CorrectionImpl::AppliqueCorrections(c.contexte, {premier, second}, texte, avant, apres);
        EXPECT_EQ(texte, UniChaine(u"chevaux,"));
        EXPECT_EQ(apres, UniChaine(u"\u00A0"));
    }
}

TEST(CorrectionImpl, EqualityComparesWhatTheCorrectionDoes)
{
    // strict is the answer expected from EstEgale(b, true) and from ==; souple is the one expected
    // from EstEgale(b, false), which disregards the kJusteGraphie marks.
    struct Cas {
        char const *nom;
        std::function<void(CorrectionImpl &)> a, b;
        bool strict, souple;
    };
    auto const rien = [](C &) {};
    // Two copies of one text: compared byte for byte, not by address.
    static char const kMot1[] = "mot";
    // Two named arrays are sure to have different addresses, whereas equal literals may share one.
    // Being static, they can be used in the lambdas without a capture.
    static char const kMot2[] = "mot";
    // The row on blanks that are not rewritten expects equality even in strict mode: a stored
    // count of 2 does not matter while no attribute bit makes use of it.
    Cas const cas[] = {
        {"same new form in two places", [](C &k) { k.PrendsChaine(kMot1); }, [](C &k) { k.PrendsChaine(kMot2); },
         true, true},
        {"the two marks of the analysis", [](C &k) { k.PrendsAttribut(C::kJusteGraphieOrig); }, rien, false, true},
        {"another mark", [](C &k) { k.PrendsAttribut(C::kJusteGraphieCorr | C::kPoint); },
         [](C &k) { k.PrendsAttribut(C::kPoint); }, false, true},
        {"another attribute", [](C &k) { k.PrendsAttribut(C::kPoint); }, rien, false, false},
        {"another new form", [](C &k) { k.PrendsChaine("mot"); }, [](C &k) { k.PrendsChaine("mots"); }, false,
         false},
        {"another substring", [](C &k) { k.PrendsSousChaineARemplacer("a", "b", false); },
         [](C &k) { k.PrendsSousChaineARemplacer("c", "b", false); }, false, false},
        {"blanks that are not rewritten", [](C &k) { k.PrendsEspacesDevantPonct(2, E(1)); }, rien, true, true},
        {"other blanks before", [](C &k) { k.PrendsEspacesPrec(2, E(1)); },
         [](C &k) { k.PrendsEspacesPrec(1, E(1)); }, false, false},
        {"another kind of blank after", [](C &k) { k.PrendsEspacesSuiv(1, E(1)); },
         [](C &k) { k.PrendsEspacesSuiv(1, E(2)); }, false, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionImpl a, b;
        k.a(a);
        k.b(b);
        EXPECT_EQ(a.EstEgale(b, true), k.strict);
        EXPECT_EQ(a == b, k.strict);
        EXPECT_EQ(a.EstEgale(b, false), k.souple);
    }
}

TEST(CorrectionImpl, MergingRewritesTheUnitText)
{
    // In these rows blanks after and final marks require new text only when fin is false, and
    // blanks before only when debut is false. A whole word requires it even with both flags true,
    // while a substring alone does not with both false.
    struct Cas {
        uint32_t attributs;
        bool debut, fin, attendu;
    } const cas[] = {
        {C::kChaine, true, true, true},         {C::kEspacesSuiv, true, false, true},
        {C::kEspacesSuiv, false, true, false},  {C::kRetireVirgule, true, false, true},
        {C::kAjouteVirgule, false, false, true}, {C::kInterrogation, true, false, true},
        {C::kPoint, false, true, false},        {C::kEspacesPrec, true, true, false},
        {C::kEspacesPrec, false, true, true},   {C::kSousChaine, false, false, false},
        {0, false, false, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << k.attributs << " " << k.debut << k.fin);
        EXPECT_EQ(CorrectionImpl(AttributsGen<uint32_t>(k.attributs)).FusionImpliqueRemplacementChaine(k.debut, k.fin),
                  k.attendu);
    }
}

// A clone lives in its arena with its own copies of the texts, and takes
// exactly what MemRequise says.
TEST(CorrectionImpl, CloneCopiesTheTextsIntoTheArenaAndTakesMemRequise)
{
    Tas source(256, 256);
    CorrectionImpl original;
    original.PrendsSousChaineARemplacer(source.MetsChaine("c\xC5\x93ur"), source.MetsChaine("coeurs du lac"), true);
    original.PrendsEspacesSuiv(2, E(1));
    original.PrendsAttribut(C::kJusteGraphieOrig);
    CorrectionImpl const sansTexte(AttributsGen<uint32_t>(C::kPoint));
    // The cast gives both list elements the same const pointer type, without which the list's type
    // could not be deduced.
    for (CorrectionImpl const *k : {static_cast<CorrectionImpl const *>(&original), &sansTexte}) {
        Tas tas(4096, 4096);
        // Nothing but Clone may allocate from tas between the two readings, or the difference
        // would no longer be the size of the clone.
        std::size_t const libre = tas.DonneEspaceLibre();
        CorrectionImpl *copie = k->Clone(&tas);
        EXPECT_EQ(libre - tas.DonneEspaceLibre(), k->MemRequise());
        EXPECT_TRUE(*copie == *k);
        // Compared directly because == skips blanks that no attribute rewrites, so it would not
        // notice a count lost from the copy of sansTexte.
        EXPECT_EQ(copie->NbBlancsSuiv(), k->NbBlancsSuiv());
        EXPECT_EQ(copie->TypeEspaceSuiv(), k->TypeEspaceSuiv());
        EXPECT_EQ(copie->DonneGraphie(), k->DonneGraphie());
        EXPECT_EQ(copie->DonneSousChaine(), k->DonneSousChaine());
        // Without texts both pointers are null in source and copy alike, so the test for different
        // addresses makes sense only when there is a text.
        if (k->PreteGraphie() != nullptr) {
            EXPECT_NE(copie->PreteGraphie(), k->PreteGraphie());
            EXPECT_NE(copie->PreteSousChaine(), k->PreteSousChaine());
        } else {
            EXPECT_EQ(copie->PreteGraphie(), nullptr);
            EXPECT_EQ(copie->PreteSousChaine(), nullptr);
        }
    }
    EXPECT_EQ(sansTexte.MemRequise(), Tas::AjusteTaille(sizeof(CorrectionImpl)));
    EXPECT_EQ(original.MemRequise(), Tas::AjusteTaille(sizeof(CorrectionImpl)) + 8 + 16);
}

} // namespace

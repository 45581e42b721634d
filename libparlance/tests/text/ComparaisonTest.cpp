/*
 * Checks the comparisons that say how two texts differ, as bit codes, edit distances or tolerant
 * equalities. Most tests walk a table of pairs, build both strings through C, and compare the
 * result and any output arguments with the row; SCOPED_TRACE names the row that fails. Argument
 * order carries meaning in the difference codes, where swapping the pair can select another bit.
 * Output flags and lists are checked along with the returned values, so their starting values are
 * part of what is tested.
 */
#include "libparlance/text/ComparaisonChaines.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/tests/text/TroisFormes.h"

using namespace trois_formes;

namespace {

// Taking a view lets literals and the u16string fields of the tables go through the same helper.
nbk::ChaineN C(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

TEST(ComparaisonChaines, DifferenceCodes)
{
    // The code depends on direction: a hyphen facing a space is 0x1, a space facing a hyphen 0x2.
    // Case and the kind of dash are not differences here, so "Paris" and "paris" give 0.
    struct Cas {
        char const *nom;
        std::u16string a, b;
        uint32_t code;
    } const kCas[] = {
        {"tiretPourEspace", u"porte-monnaie", u"porte monnaie", 0x1},
        {"espacePourTiret", u"porte monnaie", u"porte-monnaie", 0x2},
        {"apostropheManquante", u"aujourd'hui", u"aujourdhui", 0x40},
        {"casseSeule", u"Paris", u"paris", 0},
        {"sEnPlus", u"chat", u"chats", 0x80},
        {"tiretsEquivalents", u"a\u2013b", u"a-b", 0},
        {"espaceManquant", u"ab", u"a b", 0x8},
        {"tiretEnTrop", u"a-b", u"ab", 0x10},
        {"videEtVide", u"", u"", 0},
        {"videEtUn", u"", u"a", 0x80},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneCodeDifference(C(c.a), C(c.b)), c.code);
    }
}

TEST(ComparaisonChaines, DiacriticErrors)
{
    // These bits are a different set from those of DonneCodeDifference: 0x8 there is a space
    // absent from the first text, here one it has in excess. A bit records a kind of error, not a
    // count, so the two accents lost from "élève" still give 0x20. The flag rises for accents and
    // the trema, but not for a cedilla, tilde or ligature.
    struct Cas {
        char const *nom;
        std::u16string a, b;
        uint32_t bits;
        bool drapeau;
    } const kCas[] = {
        {"accentsManquants", u"élève", u"eleve", 0x20, true},
        {"accentSurCapitale", u"É", u"E", 0x40, true},
        {"accentEnTrop", u"eleve", u"élève", 0x80, true},
        {"ligature", u"cœur", u"coeur", 0x80000, false},
        {"ligatureDansLaSeconde", u"coeur", u"cœur", 0x100000, false},
        {"cedille", u"garçon", u"garcon", 0x800, false},
        {"trema", u"naïf", u"naif", 0x100, true},
        {"tilde", u"cañon", u"canon", 0x4000, false},
        {"casse", u"Paris", u"paris", 0x20000, false},
        {"sansRapport", u"chat", u"chien", 1, false},
        {"premierePlusLongue", u"chats", u"chat", 1, false},
        {"egaux", u"chat", u"chat", 0, false},
        {"apostrophesEquivalentes", u"l'eau", u"l\u2019eau", 0, false},
        {"tiretContreBlancs", u"porte-monnaie", u"porte  monnaie", 0x2, false},
        {"espaceEnTrop", u"a b", u"ab", 0x8, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        bool drapeau = false;
        EXPECT_EQ(EvalueErreursDiacr(C(c.a), C(c.b), &drapeau), c.bits);
        EXPECT_EQ(drapeau, c.drapeau);
    }
    EXPECT_EQ(EvalueErreursDiacr(C(u"é"), C(u"e")), 0x20u);
}

TEST(ComparaisonChaines, CaseErrors)
{
    // Starting at 7 shows that both outputs are written. A pure case difference sets both to 1, a
    // missing accent only the second, and an empty first text resets both to 0.
    int casse = 7, accent = 7;
    EvalueErreurCasse(C(u"Paris"), C(u"paris"), &casse, &accent);
    EXPECT_EQ(casse, 1);
    EXPECT_EQ(accent, 1);
    EvalueErreurCasse(C(u"été"), C(u"ete"), &casse, &accent);
    EXPECT_EQ(casse, 0);
    EXPECT_EQ(accent, 1);
    EvalueErreurCasse(C(u""), C(u"a"), &casse, &accent);
    EXPECT_EQ(casse, 0);
    EXPECT_EQ(accent, 0);
}

TEST(ComparaisonChaines, EditDistance)
{
    using Liste = nbk::ListeT<uint32_t, 2, 1, uint64_t, std::allocator<uint32_t>>;
    // An exchange of neighbours costs 2, since "ab" to "ba" counts as two edits. The list holds
    // the position where a doubled letter begins: 1 for the p of "appartement", whichever side has
    // the extra letter. The middle flag is set only when the first text has the surplus.
    struct Cas {
        char const *nom;
        std::u16string a, b;
        uint32_t distance;
        bool milieu;
        std::vector<uint32_t> doubles;
    } const kCas[] = {
        {"derniereLettreEnTrop", u"chats", u"chat", 1, false, {}},
        {"lettreDoubleEnTrop", u"appartement", u"apartement", 1, true, {1}},
        {"lettreDoubleManquante", u"apartement", u"appartement", 1, false, {1}},
        {"inversion", u"ab", u"ba", 2, false, {}},
        {"deuxSubstitutions", u"chien", u"chine", 2, false, {}},
        {"vides", u"", u"", 0, false, {}},
        {"premiereVide", u"", u"abc", 3, false, {}},
        {"secondeVide", u"abc", u"", 3, false, {}},
        {"unCaractere", u"a", u"b", 1, false, {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The list and flag are renewed for each row, so nothing left by an earlier pair can
        // satisfy a later one.
        Liste doubles;
        bool milieu = false;
        EXPECT_EQ(chaineling::DistanceEdition(C(c.a), C(c.b), &doubles, &milieu), c.distance);
        // Leaving out both optional outputs must not alter the distance.
        EXPECT_EQ(chaineling::DistanceEdition(C(c.a), C(c.b)), c.distance);
        EXPECT_EQ(milieu, c.milieu);
        std::vector<uint32_t> obtenus;
        for (uint32_t v : doubles)
            obtenus.push_back(v);
        EXPECT_EQ(obtenus, c.doubles);
    }
}

TEST(ComparaisonChaines, TolerantEqualities)
{
    using namespace chaineling;
    EXPECT_TRUE(EgalMalgrayLettreDouble(C(u"apartement"), C(u"appartement"), nbk::ChaineN::kMalgrayRien));
    // A surplus letter passes only if it doubles its neighbour; the s of "chats" does not.
    EXPECT_FALSE(EgalMalgrayLettreDouble(C(u"chat"), C(u"chats"), nbk::ChaineN::kMalgrayRien));
    EXPECT_TRUE(EgalMalgrayLettreDouble(C(u"Balle"), C(u"bale"), nbk::ChaineN::kMalgrayCasse));
    EXPECT_TRUE(EgalChChLgLgMalgrayCasse(C(u"PARIS"), C(u"paris")));
    EXPECT_FALSE(EgalChChLgLgMalgrayCasse(C(u"PARIS"), C(u"pari")));
    EXPECT_TRUE(EgalChChMalgrayAccentEspaceOuTiret(C(u"Porte-Clé"), C(u"porte cle")));
    EXPECT_TRUE(EgalChChMalgrayEspace(C(u"a b c"), C(u"abc")));
    // Only the space is forgiven here, so the capital A still makes the texts differ.
    EXPECT_FALSE(EgalChChMalgrayEspace(C(u"A b"), C(u"ab")));
    EXPECT_TRUE(EgalChChMalgrayTypeApos(C(u"l'eau"), C(u"l\u2019eau")));
    EXPECT_FALSE(EgalChChMalgrayTypeApos(C(u"l'eau"), C(u"l-eau")));
    EXPECT_TRUE(EgalChChMalgrayTypeEspace(C(u"a b"), C(u"a\u00A0b")));
    EXPECT_TRUE(ChainesUnifient(u"Élan", u"elan", 4));
    EXPECT_FALSE(ChainesUnifient(u"Élan", u"elin", 4));
    EXPECT_TRUE(ChainesUnifient(nullptr, nullptr, 0));
    EXPECT_FALSE(ChainesUnifient(nullptr, u"a", 1));
    // With both lengths at 0, null pointers count as two equal empty texts.
    EXPECT_TRUE(SlmtRemplacayC1ParC2(nullptr, nullptr, u'a', u'b', 0, 0));

    bool drapeau = false;
    EXPECT_TRUE(AUnAjoutsDeSSurPetitMots(C(u"le chat"), C(u"les chat"), drapeau));
    EXPECT_TRUE(drapeau);
    // The flag has to be lowered by hand, because the check after the next two calls relies on
    // neither of them raising it. "chat" accepts its added s without the flag, unlike "le".
    drapeau = false;
    EXPECT_FALSE(AUnAjoutsDeSSurPetitMots(C(u"maison"), C(u"maisons"), drapeau));
    EXPECT_TRUE(AUnAjoutsDeSSurPetitMots(C(u"chat"), C(u"chats"), drapeau));
    EXPECT_FALSE(drapeau);
    EXPECT_FALSE(AUnAjoutsDeSSurPetitMots(C(u"chat"), C(u"chien"), drapeau));
    EXPECT_FALSE(AUnAjoutsDeSSurPetitMots(C(u""), C(u""), drapeau));
}

TEST(ComparaisonChaines, OnlyOneReplacementInBothForms)
{
    // The two forms differ on case: "Noel" against "noël" passes as strings but fails as raw
    // units. 0x00EB is ë, so e to ë is the allowed replacement, while the o to u in "nuël" is a
    // second difference and fails in both.
    struct Cas {
        char const *nom;
        std::u16string a, b;
        char16_t c1, c2;
        bool chaineN, pointeur;
    } const kCas[] = {
        {"casseEtTrema", u"Noel", u"noël", u'e', 0x00EB, true, false},
        {"exact", u"noel", u"noël", u'e', 0x00EB, true, true},
        {"vides", u"", u"", u'e', u'f', true, true},
        {"longueursDifferentes", u"noel", u"noels", u'e', 0x00EB, false, false},
        {"autreDifference", u"noel", u"nuël", u'e', 0x00EB, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(SlmtRemplacayC1ParC2(C(c.a), C(c.b), c.c1, c.c2), c.chaineN);
        Tampon a(c.a), b(c.b);
        EXPECT_EQ(SlmtRemplacayC1ParC2(a.debut(), b.debut(), c.c1, c.c2, a.n(), b.n()), c.pointeur);
    }
}

TEST(ComparaisonChaines, PrefixSuffixTablesAndLists)
{
    Tampon t(u"chanter");
    EXPECT_TRUE(ChaineCommencePar(t.debut(), t.taille, C(u"chan")));
    EXPECT_FALSE(ChaineCommencePar(t.debut(), 3, C(u"chan")));
    // The largest uint64_t cannot be the literal's real length, yet the prefix is still found
    // within its seven letters.
    EXPECT_TRUE(ChaineCommencePar(u"chanter", static_cast<uint64_t>(-1), C(u"chanter")));
    // With the last argument true, & and # are wildcards: & matches the e of "er", and "#e#"
    // matches "ter". With false, & is an ordinary character and the match fails.
    EXPECT_TRUE(ChaineTerminePar(C(u"chanter"), C(u"&r"), true));
    EXPECT_FALSE(ChaineTerminePar(C(u"chanter"), C(u"&r"), false));
    EXPECT_TRUE(ChaineTerminePar(C(u"chanter"), C(u"#e#"), true));
    EXPECT_TRUE(ChaineTerminePar(C(u"chanter"), C(u""), false));
    EXPECT_FALSE(ChaineTerminePar(C(u"r"), C(u"er"), false));

    // An entry matches as an ending of the word, or as the whole word when the flag is true:
    // "rapidement" gives index 1, then -1. An empty word gives -1 although the last entry is
    // empty.
    nbk::ChaineN const table[] = {C(u"tion"), C(u"ement"), C(u"")};
    EXPECT_EQ(TrouveChaineDansTableauChaines(table, C(u"rapidement"), false), 1);
    EXPECT_EQ(TrouveChaineDansTableauChaines(table, C(u"ement"), true), 1);
    EXPECT_EQ(TrouveChaineDansTableauChaines(table, C(u"rapidement"), true), -1);
    EXPECT_EQ(TrouveChaineDansTableauChaines(table, C(u"ion"), false), -1);
    EXPECT_EQ(TrouveChaineDansTableauChaines(table, C(u""), false), -1);

    EXPECT_TRUE(EstParmiChaineListe(C(u"b"), C(u"a;b;c"), u';'));
    EXPECT_TRUE(EstParmiChaineListe(C(u"c"), C(u"a;b;c"), u';'));
    EXPECT_FALSE(EstParmiChaineListe(C(u"d"), C(u"a;b;c"), u';'));
    // Two separators in a row enclose an empty item, which an empty search text matches.
    EXPECT_TRUE(EstParmiChaineListe(C(u""), C(u"a;;c"), u';'));

    EXPECT_EQ(chaineling::CompteNbOccurrencesMot(C(u"le chat, le chien et Le rat"), C(u"le"),
                                                 nbk::ChaineN::kMalgrayRien),
              2u);
    EXPECT_EQ(chaineling::CompteNbOccurrencesMot(C(u"le chat, le chien et Le rat"), C(u"le"),
                                                 nbk::ChaineN::kMalgrayCasse),
              3u);
    // Only whole words count, so "le" repeated inside one word gives 0.
    EXPECT_EQ(chaineling::CompteNbOccurrencesMot(C(u"lelele"), C(u"le"), nbk::ChaineN::kMalgrayRien), 0u);
}

} // namespace

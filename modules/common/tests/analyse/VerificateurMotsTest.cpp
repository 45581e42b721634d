/*
 * Runs the word checker and the distance measure on words listed in the tests themselves. A
 * checker is built from a language and a look-up function; the look-up answers loosely, with forms
 * in their own spelling, and the checker then settles case, accents, elisions and hyphens. The
 * table tests go through Verifie, which compares the known flag and, for a refused word, the exact
 * piece reported as unknown.
 */
#include "modules/common/analyse/VerificateurMots.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "modules/common/analyse/ProposeurMots.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

// The checker's rules over a small word list, so that each rule is seen alone:
// the look-up answers, like the dictionaries, every form equal to the text
// whatever its case and accents.

namespace {

using analyseur::VerificateurMots;

// Folds each UTF-16 unit by itself, so the length stays the same. Both sides of a comparison must
// go through it: "ECOLE" and "école" both give "ecole".
std::u16string Plie(std::u16string_view t)
{
    std::u16string r(t);
    for (char16_t &c : r)
        c = UniCaractere::DonneMinSansAccent(c);
    return r;
}

// The look-up captures the words by copy because callers pass a temporary set that is gone once
// the checker is built. It returns the listed spelling, not the one asked for: "ecole" gets the
// form "école", and it is the checker that must refuse small letters without their accent.
VerificateurMots Verificateur(eLangue langue, std::set<std::u16string> const &mots)
{
    return VerificateurMots(langue, [mots](std::u16string const &texte) {
        std::vector<VerificateurMots::Forme> formes;
        for (std::u16string const &m : mots)
            if (Plie(m) == Plie(texte))
                formes.push_back(std::make_shared<fixture::FormeDicoNeutre>(nbk::ChaineN(std::u16string_view(m))));
        return formes;
    });
}

std::u16string Repete(std::u16string_view motif, int n)
{
    std::u16string r;
    for (int i = 0; i < n; ++i)
        r += motif;
    return r;
}

// One row of a table test; inconnu is read only when connu is false, so rows for known words leave
// it out.
struct Cas {
    char const *nom;
    std::u16string mot;
    bool connu;
    // For an unknown word: its unknown piece.
    std::u16string inconnu = u"";
};

void Verifie(VerificateurMots const &v, std::vector<Cas> const &cas)
{
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        VerificateurMots::Verdict const verdict = v.Verifie(c.mot);
        EXPECT_EQ(verdict.connu, c.connu);
        if (!c.connu) {
            // The span must lie inside the word before substr uses it, since substr throws when
            // the start is past the end. For "l'hommme" it starts at 2 with length 6, which just
            // reaches the size 8. A failure here leaves this helper, so the later rows are not
            // run.
            ASSERT_LE(verdict.debutInconnu + verdict.lgInconnu, c.mot.size());
            EXPECT_EQ(c.mot.substr(verdict.debutInconnu, verdict.lgInconnu), c.inconnu);
        }
    }
}

TEST(VerificateurMots, FrenchCaseElisionsAndHyphens)
{
    VerificateurMots const v = Verificateur(
        eLangue::Francais, {u"homme", u"école", u"Paris", u"iPhone", u"aujourd'hui", u"viendra", u"dis", u"arc-en-ciel",
                            u"arc", u"en", u"ciel", u"ici", u"est", u"ce", u"etc."});
    // In the last row 200 repeats and the x make 401 units; eight elisions take 16, so the unknown
    // piece is the remaining 385.
    Verifie(v, {
                   {"as written", u"homme", true},
                   {"a capital at the start", u"Homme", true},
                   {"all capitals", u"HOMME", true},
                   {"capitals may drop accents in French", u"ECOLE", true},
                   {"but small letters may not", u"ecole", false, u"ecole"},
                   {"mixed capitals", u"hoMme", false, u"hoMme"},
                   {"a proper noun keeps its capital", u"paris", false, u"paris"},
                   {"a proper noun in capitals", u"PARIS", true},
                   {"inner capitals of the form", u"iPhone", true},
                   {"inner capitals, all capitals", u"IPHONE", true},
                   {"inner capitals lost", u"Iphone", false, u"Iphone"},
                   {"elision", u"l'homme", true},
                   {"curly apostrophe", u"l’homme", true},
                   {"capital elision", u"L'Homme", true},
                   {"long elision", u"jusqu'ici", true},
                   {"elision of an unknown word", u"l'hommme", false, u"hommme"},
                   {"no elision of an unknown article", u"x'homme", false, u"x"},
                   {"whole form with an apostrophe", u"aujourd’hui", true},
                   {"euphonic t and pronoun", u"viendra-t-il", true},
                   {"two pronouns", u"dis-le-moi", true},
                   {"a t at the end is no euphonic t", u"dis-t", false, u"t"},
                   {"a pronoun first is no suffix", u"le-dis", false, u"le"},
                   {"whole hyphenated form", u"arc-en-ciel", true},
                   {"non-breaking hyphen", u"arc\u2011en\u2011ciel", true},
                   {"unknown part", u"ici-bas", false, u"bas"},
                   {"elision then hyphens", u"c'est-ce", true},
                   {"elision then an unknown part", u"c'est-là", false, u"là"},
                   {"a dotted abbreviation", u"etc.", true},
                   {"words around a dot", u"ici.est", true},
                   {"digits are not checked", u"3e", true},
                   {"a code", u"A4xq", true},
                   {"a word not elided before an apostrophe", u"hommes'x", false, u"hommes"},
                   // Eight elisions are taken apart, the rest is one unknown piece.
                   {"a chain of elisions ends", Repete(u"l'", 200) + u"x", false, Repete(u"l'", 192) + u"x"},
               });
}

// A first person that only stands before an inverted "je" ("aimè", "eussé"):
// the dictionary holds it with its own feature; alone, or before another
// pronoun, it is no word.
TEST(VerificateurMots, FirstPersonBeforeInvertedJe)
{
    auto const forme = [](std::u16string const &texte, uint32_t traits) {
        lexique::Lexique::Lecture l;
        l.forme = texte;
        l.lemme = texte == u"je" ? u"je" : u"aimer";
        l.categorie = texte == u"je" ? lexique::Categorie::Pronom : lexique::Categorie::Verbe;
        l.traits = traits;
        return std::make_shared<recherche::FormeDicoLexique>(l, nbk::ChaineN(u"FR"), eLangue::Francais);
    };
    uint32_t const premiere = lexique::traits::kIndicatifPresent | lexique::traits::kPremierePersonne |
                              lexique::traits::kSingulier;
    // Capturing by reference holds because forme and premiere are declared before the checker and
    // outlive it.
    VerificateurMots const v(eLangue::Francais, [&](std::u16string const &texte) {
        std::vector<VerificateurMots::Forme> formes;
        // Both spellings fold to "aime", so a request for either gets both forms, the restricted
        // one first. The checker has to choose between them by the accent and the kAvantJe
        // feature.
        if (Plie(texte) == u"aime")
            formes.push_back(forme(u"aimè", premiere | lexique::traits::kAvantJe));
        if (Plie(texte) == u"aime")
            formes.push_back(forme(u"aime", premiere));
        if (Plie(texte) == u"je")
            formes.push_back(forme(u"je", 0));
        return formes;
    });
    Verifie(v, {
                   {"alone", u"aimè", false, u"aimè"},
                   {"in capitals alone", u"AIMÈ", false, u"AIMÈ"},
                   {"before -je", u"aimè-je", true},
                   {"a capital at the start", u"Aimè-je", true},
                   {"non-breaking hyphen", u"aimè\u2011je", true},
                   {"before another pronoun", u"aimè-tu", false, u"aimè"},
                   {"after -je", u"je-aimè", false, u"aimè"},
                   {"the ordinary form is untouched", u"aime", true},
               });
    // The verdict on the whole must carry the verb's form, not the one for "je", whose features
    // are 0, so that a caller can still see the restriction.
    VerificateurMots::Verdict const verdict = v.Verifie(u"aimè-je");
    ASSERT_NE(verdict.forme, nullptr);
    EXPECT_TRUE(analyseur::SeulementAvantJe(*verdict.forme));
}

TEST(VerificateurMots, EnglishContractionsAndPossessives)
{
    // Taking "n't" off "don't" leaves "do", but "can't" would leave "ca" and "won't" "wo", neither
    // of them listed: those two have to be led back to "can" and "will". "CAFE" also finds "café"
    // through the look-up and is refused by the language's rule, where French accepts "ECOLE".
    VerificateurMots const v =
        Verificateur(eLangue::Anglais, {u"do", u"can", u"will", u"they", u"John", u"café", u"mother-in-law", u"dog"});
    Verifie(v, {
                   {"n't", u"don't", true},
                   {"can't", u"can't", true},
                   {"won't", u"won't", true},
                   {"'re", u"they're", true},
                   {"curly 'll", u"they’ll", true},
                   {"possessive of a name", u"John's", true},
                   {"possessive of a compound", u"mother-in-law's", true},
                   {"possessive of an unknown word", u"dgo's", false, u"dgo"},
                   {"no French elision in English", u"l'dog", false, u"l"},
                   {"capitals keep accents in English", u"CAFE", false, u"CAFE"},
                   {"capitals with accents", u"CAFÉ", true},
               });
}

TEST(VerificateurMots, CaseOfWordsAndForms)
{
    using analyseur::eCasse;
    // Only letters count: the apostrophe does not stop "L'ÉCOLE" from being all capitals, and "--"
    // has no case. A lone capital could be either and is taken as a title.
    EXPECT_EQ(analyseur::DonneCasse(u"maison"), eCasse::Minuscules);
    EXPECT_EQ(analyseur::DonneCasse(u"Maison"), eCasse::Titre);
    EXPECT_EQ(analyseur::DonneCasse(u"A"), eCasse::Titre);
    EXPECT_EQ(analyseur::DonneCasse(u"L'ÉCOLE"), eCasse::Majuscules);
    EXPECT_EQ(analyseur::DonneCasse(u"McDo"), eCasse::Mixte);
    EXPECT_EQ(analyseur::DonneCasse(u"--"), eCasse::SansLettre);
    // Titre raises the first letter alone, even before an apostrophe, and Minuscules leaves the
    // form's own capitals in place.
    EXPECT_EQ(analyseur::AppliqueCasse(u"école", eCasse::Majuscules), u"ÉCOLE");
    EXPECT_EQ(analyseur::AppliqueCasse(u"l'école", eCasse::Titre), u"L'école");
    EXPECT_EQ(analyseur::AppliqueCasse(u"iPhone", eCasse::Minuscules), u"iPhone");
}

// A wrong or extra letter costs 2, an accent 1 and case nothing: "eleve" is two accents from
// "élève", hence 2, and three letters against an empty word make 6. Swapped neighbours count as
// one step, since "chein" would cost 4 as two replacements.
TEST(ProposeurMots, DistanceCountsAccentsAndCaseLess)
{
    struct CasDistance {
        std::u16string a, b;
        int distance;
    } const cas[] = {
        {u"chien", u"chien", 0}, {u"Chien", u"chien", 0}, {u"eleve", u"élève", 2}, {u"chein", u"chien", 2},
        {u"maisonn", u"maison", 2}, {u"pomne", u"pomme", 2}, {u"", u"abc", 6}, {u"abc", u"", 6},
    };
    for (CasDistance const &c : cas) {
        SCOPED_TRACE(to_string(nbk::ChaineN(std::u16string_view(c.a))));
        EXPECT_EQ(analyseur::ProposeurMots::Distance(c.a, c.b), c.distance);
        EXPECT_EQ(analyseur::ProposeurMots::Distance(c.b, c.a), c.distance);
    }
}

} // namespace

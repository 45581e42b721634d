/*
 * Checks how word lists in explanations are rendered, with separators, quotes or style codes, and
 * how an explanation is tidied afterwards. A list comes as separate items or as one encoded
 * string, where @ parts the items, U+00F7 stands before the last one and @@ is a literal @. Both
 * go through overloads of one function, but their results differ for some kinds, so each has its
 * own table.
 */
#include "libparlance/text/ListesExplication.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"

namespace {

nbk::ChaineN C(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

std::u16string T(nbk::ChaineN const &s)
{
    return std::u16string(s.Prete());
}

std::u16string Rendu(typSorteSeparateur sorte, std::initializer_list<std::u16string_view> items)
{
    ListeChainesN liste;
    for (auto v : items)
        liste.Ajoute(nbk::ChaineN(v));
    nbk::ChaineN sortie;
    RemplaceCarsDeControleDansChaine(sorte, liste, sortie);
    return T(sortie);
}

std::u16string RenduEncode(typSorteSeparateur sorte, std::u16string_view encodee, std::u16string_view avant = u"")
{
    nbk::ChaineN sortie(avant);
    RemplaceCarsDeControleDansChaine(sorte, C(encodee), sortie);
    return T(sortie);
}

TEST(ListesExplication, RenderingItems)
{
    struct Cas {
        char const *nom;
        typSorteSeparateur sorte;
        std::initializer_list<std::u16string_view> items;
        std::u16string attendu;
    } const kCas[] = {
        {"guillemets", kSeparateurGuillemets, {u"pomme", u"poire", u"prune"}, u"«pomme», «poire» ou «prune»"},
        {"virgules", kSeparateurVirgule, {u"pomme", u"poire", u"prune"}, u"pomme, poire ou prune"},
        {"deuxItems", kSeparateurVirgule, {u"pomme", u"poire"}, u"pomme ou poire"},
        {"unItem", kSeparateurVirgule, {u"pomme"}, u"pomme"},
        {"aucun", kSeparateurGuillemets, {}, u""},
        {"encode", kSeparateurEncode, {u"a", u"b", u"c"}, u"a@b\u00F7c"},
        {"encodeArobase", kSeparateurEncode, {u"x@y", u"z"}, u"x@@y\u00F7z"},
        {"apostrophesSansGuillemets", kSeparateurApostrophes, {u"a", u"b"}, u"a ou b"},
        {"phrases", kSeparateurPhrases, {u"la pomme", u"la poire"}, u"\v1La pomme.\v1la poire."},
        {"italique", kSeparateurItalique, {u"a", u"b"}, u"\vIa\vi ou \vIb\vi"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Rendu(c.sorte, c.items), c.attendu);
    }
}

TEST(ListesExplication, RenderingEncodedLists)
{
    struct Cas {
        char const *nom;
        typSorteSeparateur sorte;
        std::u16string encodee;
        std::u16string attendu;
    } const kCas[] = {
        {"gras", kSeparateurGras, u"a@b\u00F7c", u"\vGa\vg, \vGb\vg ou \vGc\vg"},
        {"regionUK", kSeparateurVirgule, u";\u00C4colour@color", u"[UK] colour, color"},
        {"regionCanada", kSeparateurVirgule, u"a@;\u00C3b", u"a, [Canada] b"},
        {"regionInconnue", kSeparateurVirgule, u";Zmot", u"mot"},
        {"arobaseLitterale", kSeparateurVirgule, u"x@@y", u"x@y"},
        {"phrases", kSeparateurPhrases, u"la pomme@la poire", u"\v1La pomme.\v1La poire."},
        {"apostrophes", kSeparateurApostrophes, u"a\u00F7b", u"\u2018a\u2019 ou \u2018b\u2019"},
        {"vide", kSeparateurGras, u"", u""},
        {"pointVirguleFinal", kSeparateurVirgule, u"a@;", u"a, ;"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RenduEncode(c.sorte, c.encodee), c.attendu);
    }
    // Most kinds append to what the output already holds; the encoded kind replaces it, so
    // "ancien" disappears.
    EXPECT_EQ(RenduEncode(kSeparateurVirgule, u"b", u"a: "), u"a: b");
    EXPECT_EQ(RenduEncode(kSeparateurEncode, u"b@c", u"ancien"), u"b@c");
    // The @ wins even when U+00F7 comes earlier: "abc", the sign and "de" make 6. Without @ the
    // sign ends the word at 3, and without either the whole length is returned.
    EXPECT_EQ(TrouveLgPremierMot(C(u"abc\u00F7de@f")), 6u);
    EXPECT_EQ(TrouveLgPremierMot(C(u"abc\u00F7de")), 3u);
    EXPECT_EQ(TrouveLgPremierMot(C(u"abc")), 3u);
}

TEST(ListesExplication, MarkDelimiters)
{
    EXPECT_EQ(kDebutMarques.Longueur(), 23u);
    EXPECT_EQ(kFinMarques.Longueur(), 10u);
    EXPECT_EQ(T(kDebutMarques), u"\vX<liste type=\"marque\">");
    EXPECT_EQ(T(kFinMarques), u"</liste>\vx");
}

TEST(ListesExplication, NormalisingAnExplanation)
{
    struct Cas {
        char const *nom;
        std::u16string texte, attendu;
    } const kCas[] = {
        {"pointsDoubles", u"etc.\vg.", u"Etc.\vg"},
        {"premierVisibleApresCode", u"\vGle mot\vg", u"\vGLe mot\vg"},
        {"apostrophe", u"l'arbre", u"L\u2019arbre"},
        {"balise", u"<b>mot.</b>.", u"<b>Mot.</b>"},
        {"baliseEx", u"voir <ex>ceci.</ex>.", u"Voir <ex>ceci.</ex>."},
        {"marques", u"\vX<liste type=\"marque\">m</liste>\vx  texte", u"\vX<liste type=\"marque\">m</liste>\vx  Texte"},
        {"marquesNonFermees", u"\vX<liste type=\"marque\">m", u"\vX<liste type=\"marque\">m"},
        {"baliseNonFermee", u"<b", u"<b"},
        {"vide", u"", u""},
        {"unPoint", u".", u"."},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN s(c.texte);
        chaineling::NormaliseMsgExplication(s);
        EXPECT_EQ(T(s), c.attendu);
    }
}

} // namespace

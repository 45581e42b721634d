/*
 * Checks the text helpers of the diacro and historique namespaces, mostly from tables of inputs
 * and exact results. The helpers are called directly, without a dictionary; link rewriting gets
 * its words from a callback, which a lambda plays here. Narrow literals pass through U, which
 * reads them as UTF-8, so accents and typographic marks are compared as characters.
 */
#include <gtest/gtest.h>

#include "libparlance/readers/ConstantesLecteurs.h"

namespace {

UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8);
}

// The types are separate values and not bits to combine: 3 gives an empty text although 1 and 2
// both have one.
TEST(ConstantesLecteursDiacro, BirthTypes)
{
    struct Cas {
        char const *nom;
        int type;
        char const *texte;
    } const kCas[] = {
        {"herite", 1, "hérité"}, {"emprunte", 2, "emprunté"}, {"cree", 4, "créé"}, {"trois", 3, ""}, {"zero", 0, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(diacro::DonneChaineTypeNaissance(c.type), U(c.texte));
    }
}

// The elided form ends at its apostrophe while the others end in a blank, so the description can
// be appended directly. An empty description takes the default "au ".
TEST(ConstantesLecteursDiacro, IntroductionOfADescription)
{
    struct Cas {
        char const *nom;
        char const *description;
        char const *introduction;
    } const kCas[] = {
        {"voyelle", "indicatif présent", "à l’"},
        {"voyelleAccentuee", "énoncé", "à l’"},
        {"personne", "troisième personne du singulier", "à la "},
        {"premiere", "première personne", "à la "},
        {"consonne", "pluriel", "au "},
        {"vide", "", "au "},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(UniChaine(diacro::IntroductionDescription(U(c.description))), U(c.introduction));
    }
}

// The hyphens at the joint go, and when two vowels meet the first part loses its own: "auto-" and
// "-observation" give "autobservation". A leading hyphen and word joiner are then added, unless
// the first part already starts with a hyphen, as in "-ta-" and "-e" giving "-te". Only one hyphen
// leaves the second part, so "--x" keeps one.
TEST(ConstantesLecteursDiacro, AffixJoining)
{
    struct Cas {
        char const *nom;
        char16_t const *premier;
        char16_t const *second;
        char16_t const *joint;
    } const kCas[] = {
        {"voyelles", u"auto-", u"-observation", u"-\u2060autobservation"},
        {"consonne", u"anti-", u"-gel", u"-\u2060antigel"},
        {"joiners", u"micro\u2060-", u"-\u2060onde", u"-\u2060micronde"},
        {"entites", u"bio&#x2060;-", u"-&#x2060;logie", u"-\u2060biologie"},
        // A short first part still joins: the privative a- keeps its letter.
        {"premierUnCaractere", u"a-", u"-moral", u"-\u2060amoral"},
        {"premierVide", u"", u"-ment", u"-\u2060ment"},
        {"elision", u"-ta-", u"-e", u"-te"},
        {"sansVoyelles", u"ab-", u"-c", u"-\u2060abc"},
        // The second part, as given, decides: one character or none is the
        // result as it stands.
        {"secondCourt", u"anti-", u"-", u"-"},
        {"secondUneLettre", u"anti-", u"x", u"x"},
        {"secondVide", u"anti-", u"", u""},
        {"resteTiret", u"ab-", u"--x", u"-\u2060ab-x"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(diacro::JoinsAffixes(UniChaine(c.premier), UniChaine(c.second)), UniChaine(c.joint));
    }
}

TEST(ConstantesLecteursDiacro, RemarkWordLinks)
{
    // Knows word 12 alone; its quote and ampersand show that the values are escaped before they
    // enter the markup.
    auto const resolution = [](uint64_t no, diacro::LienFlexion &lien) {
        if (no != 12)
            return false;
        lien = {UniChaine(u"va\"&"), UniChaine(u"34"), UniChaine(u"56")};
        return true;
    };
    // The marker stands inside a quoted attribute. Its replacement closes that value and opens two
    // more attributes, leaving the last one to be closed by the quote already in the text.
    EXPECT_EQ(diacro::AjusteLienMotRemarque(UniChaine(u"<lien fragment=\"voirmot_reste_12\">x</lien>"), resolution),
              UniChaine(u"<lien fragment=\"va&quot;&amp;\" idMot=\"34\" idMotFlexion=\"56\">x</lien>"));
    // Unknown number, no digits, a number too large: left as written.
    for (char16_t const *texte : {u"voirmot_reste_13 fin", u"voirmot_reste_ fin", u"voirmot_reste_99999999999999999999999"})
        EXPECT_EQ(diacro::AjusteLienMotRemarque(UniChaine(texte), resolution), UniChaine(texte));
    // With an empty callback the marker stays, even for a number that would otherwise be known.
    EXPECT_EQ(diacro::AjusteLienMotRemarque(UniChaine(u"voirmot_reste_12"), {}), UniChaine(u"voirmot_reste_12"));
}

TEST(ConstantesLecteursHistorique, FormsNamesAndEndings)
{
    bool doute = false;
    EXPECT_EQ(historique::NettoieFormeHistorique(U("**mot?*"), &doute), U("mot"));
    EXPECT_TRUE(doute);
    // The flag is still true from the call above, so this shows that it is also written when there
    // is no doubt.
    EXPECT_EQ(historique::NettoieFormeHistorique(U("*mot"), &doute), U("mot"));
    EXPECT_FALSE(doute);
    EXPECT_EQ(historique::NettoieFormeHistorique(U("***"), &doute), U(""));

    EXPECT_TRUE(historique::LangueFrancaiseAvecArticle(U("une langue romane")));
    EXPECT_TRUE(historique::LangueFrancaiseAvecArticle(U("un dialecte")));
    // The article is matched with its case, so a capital letter is enough to miss it.
    EXPECT_FALSE(historique::LangueFrancaiseAvecArticle(U("Un dialecte")));
    EXPECT_FALSE(historique::LangueFrancaiseAvecArticle(U("latin")));
    EXPECT_TRUE(historique::LangueAnglaiseAvecArticle(U("an old dialect")));
    EXPECT_FALSE(historique::LangueAnglaiseAvecArticle(U("Latin")));

    // Intervals are half-open and count in the text as given: {4, 6} still means "ef" after the
    // first pair of parentheses has been inserted.
    EXPECT_EQ(historique::MetsEntreParentheses(U("abcdef"), {{1, 2}, {4, 6}}), U("a(b)cd(ef)"));
    // {0, 1} goes back before the end of {1, 2}, and {2, 9} runs past the three characters; both
    // are skipped and the valid interval is kept.
    EXPECT_EQ(historique::MetsEntreParentheses(U("abc"), {{1, 2}, {0, 1}, {2, 9}}), U("a(b)c"));

    struct Cas {
        char const *nom;
        char const *texte;
        char const *fin;
    } const kCas[] = {
        {"deuxPoints", "du latin :", "du latin …"}, {"pointVirgule", "a;", "a…"},   {"troisPoints", "a...", "a…"},
        {"point", "a.", "a."},                       {"question", "a?", "a?"},      {"suspension", "a…", "a…"},
        {"autre", "a", "a…"},                        {"vide", "", "…"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A final colon, semicolon or three dots is replaced by the ellipsis, and the blank before
        // a colon stays. A full stop, question mark or ellipsis already ends the text; anything
        // else, even nothing, gets an ellipsis added.
        EXPECT_EQ(historique::TermineTexteEvolution(U(c.texte), true), U(c.fin));
    }
    EXPECT_EQ(historique::TermineTexteEvolution(U("a:"), false), U("a:"));
}

} // namespace

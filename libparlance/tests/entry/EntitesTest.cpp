/*
 * Checks the HTML and XML entity tables in both directions, then encoding, decoding, capitalising
 * a first letter and the lifetime of the shared HTML object. The tests go through instance(), and
 * most run a table of cases whose nom field labels a failure through SCOPED_TRACE. One test
 * releases the HTML singleton, so a reference taken from instance() must not outlive the test that
 * took it. Two small helpers, Nom and DecodeHTML, turn results into std::u16string for comparison.
 */
#include "libparlance/types/EntitesHTML.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// An empty result means the character has no entity name; the whole-plane test relies on this to
// skip such characters.
std::u16string Nom(EntitesHTML const &e, char16_t c)
{
    return e.DonneEntitePourUnicode(c).Texte();
}

TEST(EntitesHTML, NamesToCharacters)
{
    EntitesHTML const &e = *EntitesHTML::instance();
    struct Cas {
        char const *nom;
        char16_t const *entite;
        char16_t code;
    } const kCas[] = {
        {"eacute", u"eacute", 0x00E9}, {"Eacute", u"Eacute", 0x00C9}, {"euro", u"euro", 0x20AC},
        {"diams", u"diams", 0x2666},   {"nbsp", u"nbsp", 0x00A0},     {"yuml", u"yuml", 0x00FF},
        {"Yuml", u"Yuml", 0x0178},     {"Dagger", u"Dagger", 0x2021}, {"dagger", u"dagger", 0x2020},
        {"Prime", u"Prime", 0x2033},   {"prime", u"prime", 0x2032},   {"rArr", u"rArr", 0x21D2},
        {"rarr", u"rarr", 0x2192},     {"zwnj", u"zwnj", 0x200C},     {"apos", u"apos", 0},
        {"majuscules", u"EACUTE", 0},  {"vide", u"", 0},              {"avecEsperluette", u"&amp;", 0},
    };
    // Code 0 is the answer for an unknown name, so the expected validity follows from it. Case
    // counts: "Eacute" gives U+00C9 while "EACUTE" gives 0. The name is passed bare, so "&amp;"
    // with its signs is unknown too.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(e.DonneUnicodePourEntite(UniChaine(c.entite)), c.code);
        EXPECT_EQ(e.EstUneEntiteValide(UniChaine(c.entite)), c.code != 0);
        std::u16string_view const v(c.entite);
        EXPECT_EQ(e.EstUneEntiteValide(v.data(), v.size()), c.code != 0);
    }
}

TEST(EntitesHTML, TablesAreExactInversesOverTheWholePlane)
{
    EntitesHTML const &e = *EntitesHTML::instance();
    std::set<std::u16string> noms;
    // The counter is wider than char16_t on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would never end. It starts at 1 because 0 stands for "not found".
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        std::u16string const nom = Nom(e, static_cast<char16_t>(c));
        if (nom.empty())
            continue;
        EXPECT_EQ(e.DonneUnicodePourEntite(UniChaine(nom)), static_cast<char16_t>(c)) << int(c);
        // The insertion fails if two characters share a name, so the set's size is also the number
        // of named characters.
        EXPECT_TRUE(noms.insert(nom).second);
    }
    EXPECT_EQ(noms.size(), 252u);
    EXPECT_EQ(Nom(e, 0x00A0), u"nbsp");
    EXPECT_EQ(Nom(e, u'&'), u"amp");
    EXPECT_EQ(Nom(e, u'\''), u"");
    EXPECT_EQ(Nom(e, 0x0100), u"");
}

TEST(EntitesXML, FiveReferencesOnly)
{
    EntitesXML const &x = *EntitesXML::instance();
    int nb = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c)
        nb += x.DonneEntitePourUnicode(static_cast<char16_t>(c)).EstVide() ? 0 : 1;
    EXPECT_EQ(nb, 5);
    EXPECT_EQ(x.DonneUnicodePourEntite(UniChaine(u"apos")), u'\'');
    EXPECT_EQ(x.DonneUnicodePourEntite(UniChaine(u"quot")), u'"');
    EXPECT_EQ(x.DonneUnicodePourEntite(UniChaine(u"eacute")), 0);
    EXPECT_EQ(x.DonneEntitePourUnicode(u'<').Texte(), u"lt");
}

TEST(Entites, Encoding)
{
    // One input with both expected outputs. In "l'été <b>" HTML names the é and leaves the
    // apostrophe, while XML does the reverse; both escape the angle brackets.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *html;
        char16_t const *xml;
    } const kCas[] = {
        {"accentsEtBalise", u"l'été <b>", u"l'&eacute;t&eacute; &lt;b&gt;", u"l&apos;été &lt;b&gt;"},
        {"esperluetteTrema", u"a & ü\u00A0b", u"a &amp; &uuml;&nbsp;b", u"a &amp; ü\u00A0b"},
        {"horsTable", u"\u0100x y\u4E2D", u"\u0100x y\u4E2D", u"\u0100x y\u4E2D"},
        {"guillemet", u"\"", u"&quot;", u"&quot;"},
        {"vide", u"", u"", u""},
    };
    EntitesHTML const &h = *EntitesHTML::instance();
    EntitesXML const &x = *EntitesXML::instance();
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(h.TransformeAvecEntitesHTML(UniChaine(c.texte)).Texte(), c.html);
        // The ChaineN overload must give the same text as the UniChaine one.
        EXPECT_EQ(h.TransformeAvecEntitesHTML(nbk::ChaineN(c.texte)).Prete(), std::u16string_view(c.html));
        EXPECT_EQ(x.TransformeAvecEntites(UniChaine(c.texte)).Texte(), c.xml);
        EXPECT_EQ(x.TransformeAvecEntites(nbk::ChaineN(c.texte)).Prete(), std::u16string_view(c.xml));
    }
}

TEST(Entites, CapitaliseFirstLetter)
{
    // The capital is found through the character, not by raising the first letter of the name:
    // "oelig" becomes "OElig", not "Oelig". References that are unknown, unterminated or without a
    // capital stay as they are.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    } const kCas[] = {
        {"reference", u"&eacute;t&eacute;", u"&Eacute;t&eacute;"},
        {"ligature", u"&oelig;uvre", u"&OElig;uvre"},
        {"caractere", u"été", u"Été"},
        {"esperluette", u"&amp;", u"&amp;"},
        {"nomInconnu", u"&zzz;x", u"&zzz;x"},
        {"sansPointVirgule", u"&eacute", u"&eacute"},
        {"pointVirguleTropTot", u"&;a", u"&;a"},
        {"vide", u"", u""},
        // The capital of "yuml" is U+0178, whose name is "Yuml".
        {"yuml", u"&yuml;", u"&Yuml;"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The call changes its argument in place, so each case needs a fresh string.
        UniChaine s(c.texte);
        EntitesHTML::instance()->MajusculisePremiereLettre(s);
        EXPECT_EQ(s.Texte(), c.attendu);
    }
    // XML has no "eacute", so the same reference that HTML capitalises is left alone here.
    UniChaine s(u"&eacute;t");
    EntitesXML::instance()->MajusculisePremiereLettre(s);
    EXPECT_EQ(s.Texte(), u"&eacute;t");
}

TEST(Entites, SingletonReleasedAndRemade)
{
    // Sized before the threads start: each one writes its own element, so no lock is needed and
    // nothing is reallocated under them.
    std::vector<EntitesHTML *> vus(4);
    std::vector<std::thread> fils;
    // Released first so that the four threads compete to create the object instead of finding one
    // made by an earlier test.
    EntitesHTML::LibereSingleton();
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([&vus, i] { vus[i] = EntitesHTML::instance(); });
    for (std::thread &f : fils)
        f.join();
    for (EntitesHTML *p : vus)
        EXPECT_EQ(p, vus[0]);
    // The pointers in vus are not used past this point; the next instance() call has to build a
    // working table again.
    EntitesHTML::LibereSingleton();
    EXPECT_EQ(EntitesHTML::instance()->DonneUnicodePourEntite(UniChaine(u"euro")), 0x20AC);
    EntitesHTML::LibereSingleton();
}

} // namespace

namespace {

// The output starts as "ancien" to show that this overload replaces the old content. gardes is a
// list of character codes, ended by 0, whose references stay encoded; null keeps none.
std::u16string DecodeHTML(char16_t const *texte, uint16_t const *gardes = nullptr)
{
    UniChaine sortie(u"ancien");
    EntitesHTML::instance()->DecodeEntitesHTML(sortie, UniChaine(texte), nullptr, 0, gardes);
    return sortie.Texte();
}

TEST(Entites, Decoding)
{
    // Anything that can't be decoded is copied unchanged, including code zero. Numbers are cut to
    // 16 bits, so 0x100E9 gives 0x00E9, é. Decimal reading stops at the first non-digit, so
    // "&#65z;" gives 65, A. With no digit after the #, the rest is looked up as a name.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    } const kCas[] = {
        {"melange", u"caf&eacute; &amp; th&#233; &#x3C;b&#x3e;", u"café & thé <b>"},
        {"nomAbsent", u"&zzz;", u"&zzz;"},
        {"sansPointVirgule", u"R&D", u"R&D"},
        {"pointVirguleTropLoin", u"&notanentity;", u"&notanentity;"},
        {"pointVirguleAuDixieme", u"&123456789;", u"&123456789;"},
        {"codeNul", u"&#0;&#x;", u"&#0;&#x;"},
        {"ouvertJusquALaFin", u"a&;b", u"a&;b"},
        {"pointVirguleNom", u"&;x;", u"&;x;"},
        {"dieseSeul", u"&#;", u"&#;"},
        {"dieseNom", u"&#eacute;", u"é"},
        {"hexaMajuscule", u"&#X20AC;", u"€"},
        {"hexaSeizeChiffres", u"&#x00000000000000E9;", u"&#x00000000000000E9;"},
        {"hexaSeizeBits", u"&#x100E9;", u"é"},
        {"decimalSuivi", u"&#65z;", u"A"},
        {"esperluetteFinale", u"a&", u"a&"},
        {"vide", u"", u""},
        {"casse", u"&EACUTE;", u"&EACUTE;"},
        {"apostropheHTML", u"&apos;", u"&apos;"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DecodeHTML(c.texte), c.attendu);
    }
    // 233 is é, so both its numeric and its named form survive, while &amp; is still decoded.
    uint16_t const gardes[] = {233, 0};
    EXPECT_EQ(DecodeHTML(u"&#233;&eacute;&amp;", gardes), u"&#233;&eacute;&");
}

TEST(Entites, DecodingXMLAndAppend)
{
    // Unlike the UniChaine form above, this one appends: the initial "x" must remain in front of
    // the decoded text.
    nbk::ChaineN sortie(u"x");
    EntitesXML::instance()->DecodeEntites(sortie, nbk::ChaineN(u"&eacute;&apos;&lt;"));
    EXPECT_EQ(sortie.Prete(), std::u16string_view(u"x&eacute;'<"));
}

} // namespace

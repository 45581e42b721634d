/*
 * Feeds bytes to the block reader through a memory buffer and checks the blocks, line numbers and
 * errors that come out. Prochain moves to the next block and returns false at the end;
 * DonneElement then builds an element for the current block. The reader holds a pointer to the
 * buffer, so each test keeps the buffer alive beside it. Tolerant mode turns broken markup into
 * text where strict mode throws ErreurSyntaxe, and many inputs are run through both.
 */
#include "libcorekit/markup/ParseurXML.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/Balise.h"

namespace {

using nbk::ChaineN;
using nbk::ParseurXML;

nbk::TamponMemoire Tampon(std::string const &octets)
{
    nbk::TamponMemoire tampon(256);
    if (!octets.empty())
        tampon.Mets(octets.data(), octets.size());
    // Writing leaves the position after the last byte; without this rewind the reader would start
    // at the end and find nothing.
    tampon.Positionne(0);
    return tampon;
}

std::string U8(ChaineN const &c)
{
    return nbk::to_string(c);
}

// One letter a block: T text, B tag, C comment, D declaration (by what
// DonneElement gives), then the block's text.
std::vector<std::string> Blocs(std::string const &octets, ParseurXML::Lecture lecture)
{
    nbk::TamponMemoire tampon = Tampon(octets);
    ParseurXML lecteur(&tampon, lecture);
    std::vector<std::string> blocs;
    while (lecteur.Prochain()) {
        auto const e = lecteur.DonneElement();
        // The comment test comes first, so a comment is lettered C even if it also answers as
        // text. Below, whatever is not a Texte is cast to Balise without a check, and that
        // includes declarations.
        std::string genre = e->EstCommentaire() ? "C" : e->EstTexte() ? "T" : e->EstDeclaration() ? "D" : "B";
        if (auto const *texte = dynamic_cast<nbk::Texte const *>(e.get()))
            blocs.push_back(genre + U8(texte->PreteTexte()));
        else
            blocs.push_back(genre + U8(static_cast<nbk::Balise const &>(*e).PreteChaineOrig()));
    }
    return blocs;
}

bool LanceErreurSyntaxe(std::string const &octets)
{
    // Only the syntax error is caught. Another exception escapes and fails the calling test
    // instead of counting as a strict error.
    try {
        Blocs(octets, ParseurXML::Stricte);
    } catch (nbk::exceptions::ErreurSyntaxe const &e) {
        EXPECT_EQ(e.Message(), UniChaine("L'opération est invalide", UniChaine::kCodageUTF8, -1));
        EXPECT_TRUE(e.Explication().EstVide());
        return true;
    }
    return false;
}

TEST(ParseurXMLTest, BlocsEnModeTolerantEtStrict)
{
    struct Cas {
        std::string octets;
        std::vector<std::string> blocs; // tolerant mode
        bool erreurStricte;
    };
    // Comments and declarations come back without their "!--" or leading "?": "<!-- note -->"
    // gives "< note -->". A "<" met inside an unquoted tag ends the block and starts the next, so
    // "<a <b>" gives "<a " and "<b>". Not all text with brackets is an error: "<br >" and "<>"
    // pass in strict mode. The literals around \xA0 are split because a following "b" would be
    // read as another hexadecimal digit.
    std::vector<Cas> const cas = {
        {"a<b x='1>2'>c</b>", {"Ta", "B<b x='1>2'>", "Tc", "B</b>"}, false},
        {"x > y", {"Tx > y"}, true},
        {"<a <b>", {"T<a ", "B<b>"}, true},
        {"<br >", {"T<br >"}, false},
        {"<!-- note -->", {"C< note -->"}, false},
        {"<!---->", {"C<-->"}, false},
        {"<?xml version=\"1.0\"?>", {"D<xml version=\"1.0\"?>"}, false},
        {"<>", {"T<>"}, false},
        // A quote opened in a tag protects "<" and ">" until it closes; an escaped
        // quote does not close it.
        {"<a x=\"1<\\\">2\">t", {"B<a x=\"1<\\\">2\">", "Tt"}, false},
        // A no-break space inside a tag makes it text; reading resumes at that byte.
        {"<a\xC2\xA0" "b>c", {"T<a", "T\xC2\xA0" "b>c"}, true},
        // Truncated and unfinished input.
        {"<a", {"T<a"}, true},
        {"<a x=\"1>", {"B<a x=\"1>"}, true},
        {"<!-- sans fin", {"T< sans fin"}, true},
        {"<!-- a > b -->", {"T< a >", "T b -->"}, true},
        {"<?", {"T<?"}, true},
        {"<?x", {"T<?x"}, true},
        {"<?xy", {"D<xy"}, true},
        {"<<<>>>", {"T<", "T<", "T<>", "T>>"}, true},
        {"", {}, false},
        {" \n<p>\n", {"T \n", "B<p>", "T\n"}, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.octets);
        EXPECT_EQ(Blocs(c.octets, ParseurXML::Tolerante), c.blocs);
        EXPECT_EQ(LanceErreurSyntaxe(c.octets), c.erreurStricte);
    }
}

TEST(ParseurXMLTest, ApresLErreurStricteLaLectureReprendAuChevronRendu)
{
    nbk::TamponMemoire tampon = Tampon("<a <b>c");
    ParseurXML lecteur(&tampon, ParseurXML::Stricte);
    // The second "<" reveals the error and is put back before the throw. The same reader can
    // therefore go on with "<b>", then "c", then the end.
    EXPECT_THROW(lecteur.Prochain(), nbk::exceptions::ErreurSyntaxe);
    ASSERT_TRUE(lecteur.Prochain());
    EXPECT_EQ(U8(static_cast<nbk::Balise const &>(*lecteur.DonneElement()).PreteChaineOrig()), "<b>");
    ASSERT_TRUE(lecteur.Prochain());
    EXPECT_FALSE(lecteur.Prochain());
}

TEST(ParseurXMLTest, ElementsDonnes)
{
    nbk::TamponMemoire tampon = Tampon("<?xml version=\"1.0\"?><a x='1>2'/>");
    ParseurXML lecteur(&tampon, ParseurXML::Tolerante);
    ASSERT_TRUE(lecteur.Prochain());
    auto const declaration = lecteur.DonneElement();
    ASSERT_TRUE(declaration->EstDeclaration());
    EXPECT_FALSE(declaration->EstBalise());
    auto const &d = static_cast<nbk::Declaration const &>(*declaration);
    EXPECT_EQ(U8(d.PreteMonNom()), "xml");
    EXPECT_EQ(U8(d.PreteValeurAttribut(ChaineN(u"version"))), "1.0");
    // The closing "?" of the declaration must not be counted as an attribute beside version.
    EXPECT_EQ(d.DonneMesAttributs().Taille(), 1u);

    ASSERT_TRUE(lecteur.Prochain());
    auto const balise = std::dynamic_pointer_cast<nbk::Balise>(lecteur.DonneElement());
    ASSERT_TRUE(balise && balise->EstBalise());
    EXPECT_TRUE(balise->EstOuvranteFermante());
    EXPECT_EQ(U8(balise->PreteValeurAttribut(ChaineN(u"x"))), "1>2");
    // Each call builds a new element.
    EXPECT_NE(lecteur.DonneElement(), lecteur.DonneElement());
    EXPECT_FALSE(lecteur.Prochain());
}

TEST(ParseurXMLTest, FluxVideOuAbsent)
{
    nbk::TamponMemoire tampon = Tampon("");
    ParseurXML lecteur(&tampon, ParseurXML::Stricte);
    // Before the first Prochain there is no block yet, and the element is an empty text rather
    // than a null pointer.
    auto const avant = lecteur.DonneElement();
    EXPECT_TRUE(avant->EstTexte());
    EXPECT_TRUE(static_cast<nbk::Texte const &>(*avant).PreteTexte().EstVide());
    EXPECT_FALSE(lecteur.Prochain());

    // A reader without a stream behaves like one at its end: no block, an empty line and position
    // 0. Lines are counted from 1.
    ParseurXML sansFlux(ParseurXML::Tolerante);
    EXPECT_FALSE(sansFlux.Prochain());
    EXPECT_TRUE(sansFlux.DonneLigne().EstVide());
    EXPECT_EQ(sansFlux.DonnePosition(), 0u);
    EXPECT_EQ(sansFlux.DonneNoLigne(), 1u);
}

TEST(ParseurXMLTest, CompteLesLignesEtDonneLaLigneCourante)
{
    nbk::TamponMemoire tampon = Tampon("a\nb\r\nc<d>e");
    ParseurXML lecteur(&tampon, ParseurXML::Tolerante);
    ASSERT_TRUE(lecteur.Prochain()); // a, b and c with their line ends
    // "\r" and "\n" each count as a line end, so "\r\n" counts twice: 1 + 1 + 2 = 4.
    EXPECT_EQ(lecteur.DonneNoLigne(), 4u);
    uint64_t const position = lecteur.DonnePosition();
    // The block ended before "<d>", yet the line is given whole, from its start to its end. That
    // takes reading ahead, so the position and the line number are checked again afterwards.
    EXPECT_EQ(U8(lecteur.DonneLigne()), "c<d>e");
    EXPECT_EQ(lecteur.DonnePosition(), position);
    EXPECT_EQ(lecteur.DonneNoLigne(), 4u);
    ASSERT_TRUE(lecteur.Prochain());
    EXPECT_EQ(U8(lecteur.DonneLigne()), "c<d>e");
}

// Look-ahead over line ends puts them back; the counter and the line start
// must come out exact once the block is read.
TEST(ParseurXMLTest, LesOctetsRendusNeFaussentPasLesLignes)
{
    nbk::TamponMemoire tampon = Tampon("un\n<\n\nx>deux\n<!--a-\n-->fin");
    ParseurXML lecteur(&tampon, ParseurXML::Tolerante);
    struct Etape {
        std::string bloc;
        uint32_t ligne;
        std::string texteLigne;
    };
    // Each row gives the state after its block. The "<" followed by a line end makes the reader
    // look further, and so does the "-" before the line end inside the comment, since it could
    // begin "-->". Counting bytes twice when they are read again would push the numbers past 6,
    // which is 1 plus the five "\n".
    std::vector<Etape> const etapes = {
        {"un\n", 2, "<"},
        {"<\n\nx>", 4, "x>deux"},
        {"deux\n", 5, "<!--a-"},
        {"<a-\n-->", 6, "-->fin"},
        {"fin", 6, "-->fin"},
    };
    for (auto const &e : etapes) {
        SCOPED_TRACE(e.bloc);
        ASSERT_TRUE(lecteur.Prochain());
        auto const el = lecteur.DonneElement();
        std::string texte = el->EstTexte() ? U8(static_cast<nbk::Texte const &>(*el).PreteTexte())
                                           : U8(static_cast<nbk::Balise const &>(*el).PreteChaineOrig());
        EXPECT_EQ(texte, e.bloc);
        EXPECT_EQ(lecteur.DonneNoLigne(), e.ligne);
        EXPECT_EQ(U8(lecteur.DonneLigne()), e.texteLigne);
    }
    EXPECT_FALSE(lecteur.Prochain());
}

TEST(ParseurXMLTest, UneCopieLitLeMemeFlux)
{
    nbk::TamponMemoire tampon = Tampon("<a>b<c>");
    ParseurXML lecteur(&tampon, ParseurXML::Tolerante);
    ASSERT_TRUE(lecteur.Prochain());
    // The copy has the same stream pointer, so the two readers share one position: the copy takes
    // "b" and the original goes on at "<c>".
    ParseurXML copie(lecteur);
    ASSERT_TRUE(copie.Prochain());
    EXPECT_EQ(U8(static_cast<nbk::Texte const &>(*copie.DonneElement()).PreteTexte()), "b");
    ASSERT_TRUE(lecteur.Prochain());
    EXPECT_EQ(U8(static_cast<nbk::Balise const &>(*lecteur.DonneElement()).PreteChaineOrig()), "<c>");
}

TEST(ParseurXMLTest, EntreesHostiles)
{
    // A huge attribute value and deep nesting are read block by block.
    std::string const valeur(2 << 20, 'v');
    auto blocs = Blocs("<a x=\"" + valeur + "\">", ParseurXML::Stricte);
    ASSERT_EQ(blocs.size(), 1u);
    // The 9 extra bytes are the letter B, the 6 of the tag up to the opening quote, and the 2 that
    // close the quote and the tag.
    EXPECT_EQ(blocs[0].size(), valeur.size() + 9);

    std::string profond;
    for (int i = 0; i < 100000; ++i)
        profond += "<d>";
    // The reader does not match tags with each other, so even strict mode accepts 100000 that are
    // never closed.
    EXPECT_EQ(Blocs(profond, ParseurXML::Stricte).size(), 100000u);

    // Invalid UTF-8 is decoded by the string rules and does not stop the reading.
    blocs = Blocs("a\xFF\xFE" "b<c \xE9t\xC3>\x80", ParseurXML::Tolerante);
    // Only the kind of the blocks is checked, which does not depend on what the invalid bytes
    // decode to.
    ASSERT_EQ(blocs.size(), 3u);
    EXPECT_EQ(blocs[1][0], 'B');
    EXPECT_EQ(blocs[2][0], 'T');
}

// Every prefix and random damage of a document: the tolerant reader never throws
// (not even building the elements), the strict one throws only its syntax error,
// and without comments or declarations the blocks give back the whole text.
TEST(ParseurXMLTest, DocumentsTronquesEtAbimes)
{
    std::string const document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- dictionnaire -->\n"
        "<dico langue='fr'><entree mot=\"caf\xC3\xA9\" cat=n>\xC2\xA0" "boisson &amp; lieu</entree>\r\n"
        "<entree mot='a>b' vide/><br ></dico>";
    auto verifie = [](std::string const &octets) {
        nbk::TamponMemoire tampon = Tampon(octets);
        ParseurXML lecteur(&tampon, ParseurXML::Tolerante);
        std::string recompose;
        int nb = 0;
        while (lecteur.Prochain()) {
            // Stops a reader that no longer advances, which would otherwise loop forever. A failed
            // ASSERT leaves only this lambda, hence ASSERT_NO_FATAL_FAILURE around its calls.
            ASSERT_LT(++nb, 100000);
            auto const e = lecteur.DonneElement();
            ASSERT_TRUE(e);
            if (auto const *t = dynamic_cast<nbk::Texte const *>(e.get()))
                recompose += U8(t->PreteTexte());
            else
                recompose += U8(static_cast<nbk::Balise const &>(*e).PreteChaineOrig());
        }
        EXPECT_LE(lecteur.DonnePosition(), octets.size());
        // Comments and declarations lose characters in their block text, so the pieces add up to
        // the input only when neither opening is present.
        if (octets.find("<?") == std::string::npos && octets.find("<!--") == std::string::npos) {
            EXPECT_EQ(recompose, U8(ChaineN(octets.data(), ChaineN::kCodageUTF8, octets.size())));
        }
        try {
            Blocs(octets, ParseurXML::Stricte);
        } catch (nbk::exceptions::ErreurSyntaxe const &) {
        }
    };
    // The bound is included, so the prefixes run from the empty string to the complete document.
    for (std::size_t n = 0; n <= document.size(); ++n)
        ASSERT_NO_FATAL_FAILURE(verifie(document.substr(0, n))) << n;
    // Starting at "<dico" leaves out the declaration and the comment, so the comparison of the
    // rebuilt text applies to these prefixes.
    std::string const sansEnTete = document.substr(document.find("<dico"));
    for (std::size_t n = 0; n <= sansEnTete.size(); ++n)
        ASSERT_NO_FATAL_FAILURE(verifie(sansEnTete.substr(0, n))) << n;

    // The seed is fixed and the standard defines the sequence, so a failing trial number can be
    // run again with the same damage.
    std::mt19937 alea(7);
    char const speciaux[] = {'<', '>', '"', '\'', '\\', '-', '!', '?', '\n', '\r', '\xC2', '\x80', '\xFF', '\0'};
    for (int essai = 0; essai < 2000; ++essai) {
        std::string abime = essai % 2 ? sansEnTete : document;
        int const nbChangements = 1 + static_cast<int>(alea() % 6);
        for (int k = 0; k < nbChangements; ++k) {
            std::size_t const i = alea() % abime.size();
            // About one change in three erases 1 to 8 bytes, fewer at the end of the string; the
            // others overwrite one byte with a special one.
            if (alea() % 3 == 0)
                abime.erase(i, 1 + alea() % 8);
            else
                abime[i] = speciaux[alea() % sizeof speciaux];
            // The next change takes a remainder by the size, which must not be zero.
            if (abime.empty())
                abime = "<";
        }
        ASSERT_NO_FATAL_FAILURE(verifie(abime)) << essai;
    }
}

} // namespace

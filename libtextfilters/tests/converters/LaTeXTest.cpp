// The LaTeX converters on hand-written sources, through the real chain of string
// maps (comments, then LaTeX): the internal text and its styles, a correction
// carried back into the source, the reverse conversion, and failures.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "SoutienFiltres.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"
#include "libtextfilters/converters/GlossaireLaTeX.h"
#include "libtextfilters/converters/TablesLaTeX.h"

using namespace soutien;

namespace {

// The LaTeX chain of a document: comments first, then LaTeX. The converters
// outlive the conversions made with them.
struct ChaineLaTeX {
    // The conversion returned by Convertis holds the addresses of these two members, so a
    // ChaineLaTeX must stay where it is, neither destroyed nor moved, while that conversion is in
    // use. The tests keep both as locals and declare the chain first, so it is destroyed last.
    ConvertisseurCommentairesLaTeX commentaires;
    ConvertisseurLaTeX latex;

    Conversion Convertis(std::u16string_view source, MapFiltres::Mode mode)
    {
        // Only the chain and the source are filled in here. The internal text starts empty,
        // because it can be computed only once both converters have been added.
        Conversion c{SuiteMapFiltres(mode), ChaineNAvecAttributs(N(source)), {}};
        // The order of the two additions matters. For "mot % note\nsuite" the first converter
        // leaves "mot \nsuite", and the second turns the blank run into one space, giving "mot
        // suite". In the other order the LaTeX converter would meet the comment as source.
        c.suite.AjouteConvertisseur(&commentaires);
        c.suite.AjouteConvertisseur(&latex);
        c.interne = c.suite.ConvertisExterneAInterne(c.source);
        return c;
    }
};

// One row of the tables below. The last three members have default values, so a row that tests no
// correction simply stops after its styles.
struct CasLaTeX {
    char const *nom;
    std::u16string source;
    std::u16string attendu;
    // Each segment is {start, end, attribute} with the end excluded. In "\n\nIntroduction\n\n" the
    // segment {2, 16, 2} starts after the first break and covers the 12 letters and the two line
    // ends that follow. An empty list is still compared, and demands that no character carries a
    // style.
    Segments styles; // on the internal text; not checked when {{-1}}
    // A correction of the first occurrence of mot in the internal text, and the
    // source it gives; none when mot is empty.
    std::u16string mot = {};
    // The replacement as a user would type it, in plain text. What the converter makes of it when
    // writing it back belongs in corrigee: a typed percent sign, for instance, comes back as a
    // backslash and a percent sign.
    std::u16string par = {};
    std::u16string corrigee = {};
};

Segments const kSansVerif = {{-1, -1, 0}};

// Runs each row three ways: the LaTeX converter alone on the raw source, the full chain in
// replacement mode, and the full chain in masking mode. The correction of a row, when it has one,
// is tried in replacement mode and, where possible, again in masking mode.
void VerifieCas(std::vector<CasLaTeX> const &cas)
{
    for (CasLaTeX const &c : cas) {
        SCOPED_TRACE(c.nom);
        // This converter gets the source with its comments still in it, unlike the one inside the
        // chain. It is a separate object so that what it remembers of a source cannot influence
        // the conversion checked below.
        ConvertisseurLaTeX brut;
        RapportsDe(brut, c.source); // bound checks of the raw reports
        ChaineLaTeX chaine;
        Conversion const conv = chaine.Convertis(c.source, kRemplacement);
        EXPECT_EQ(Lisible(U(conv.interne)), Lisible(c.attendu));
        EXPECT_TRUE(chaine.latex.ConversionComplete());
        // Only a first segment starting at -1 switches the comparison off. The empty() test comes
        // first because styles[0] must not be read on an empty list, and an empty list still has
        // to be compared.
        if (c.styles.empty() || c.styles[0].debut != -1) {
            EXPECT_EQ(attributs::SegmentsDe(conv.interne), c.styles);
        }
        if (!c.mot.empty()) {
            // The correction travels back through the converters of chaine, and the LaTeX one
            // chooses its output form from the last source it read. It therefore has to run before
            // chaine converts anything else.
            EXPECT_EQ(Lisible(CorrigeMot(conv, c.mot, c.par)), Lisible(c.corrigee));
        }
        // A second chain, so that the masked conversion starts from fresh converters rather than
        // from the state left by the conversion and correction above.
        ChaineLaTeX masquage;
        Conversion const masque = masquage.Convertis(c.source, kMasquage);
        EXPECT_EQ(masque.interne.Longueur(), c.source.size());
        // Masking keeps positions and carries corrections back as they are typed.
        bool const ascii = std::all_of(c.par.begin(), c.par.end(), [](char16_t x) { return x < 0x80 && x != u'%'; });
        if (!c.mot.empty() && ascii && U(masque.interne).find(c.mot) != std::u16string::npos) {
            EXPECT_EQ(Lisible(CorrigeMot(masque, c.mot, c.par)), Lisible(c.corrigee));
        }
    }
}

} // namespace

// Pins the size, the two ends and selected rows of each table. Adding, removing or reordering rows
// therefore means updating the counts and indexes here as well.
TEST(TablesLaTeX, HoldTheirRows)
{
    TablesLaTeX const &t = DonneTablesLaTeX();
    // Sizes are tested with ASSERT before front(), back() or an index is used, since reading those
    // on a table that came out too short would be undefined behaviour instead of a failed test.
    ASSERT_EQ(t.commandes.size(), 174u);
    EXPECT_EQ(t.indexCommandes.size(), 174u) << "names are unique";
    EXPECT_EQ(U(t.commandes.front().nom), u"part");
    EXPECT_EQ(U(t.commandes.back().nom), u"acrfull");
    struct Ligne {
        std::u16string_view nom;
        uint32_t drapeaux, attribut;
    };
    // Columns are name, flags and style. Styles are the numbers seen in the segments of the other
    // tests: 1 for emph, 2 for bold, 16 for masked text, 32 for struck-out text. Flags add up: 2
    // hides the first argument and 4 the first two, so the 3 of blockcquote is 2 + 1 and the 5 of
    // hybridblockcquote is 4 + 1.
    for (Ligne const l : {Ligne{u"section", 16, 2}, Ligne{u"thanks", 1, 0}, Ligne{u"doublespacing", 0, 0},
                          Ligne{u"cite", 0, 16}, Ligne{u"eqref", 8, 16}, Ligne{u"emph", 0, 1}, Ligne{u"bfseries", 0, 2},
                          Ligne{u"sout", 0, 32}, Ligne{u"href", 2, 0}, Ligne{u"fcolorbox", 4, 0},
                          Ligne{u"textcquote", 2, 1}, Ligne{u"blockquote", 1, 1}, Ligne{u"blockcquote", 3, 1},
                          Ligne{u"hyphentextcquote", 4, 1}, Ligne{u"hybridblockcquote", 5, 1},
                          Ligne{u"newglossaryentry", 32, 0}, Ligne{u"Glspl", 32, 0}}) {
        SCOPED_TRACE(Lisible(l.nom));
        CommandeLaTeX const *c = t.Commande(l.nom);
        // ASSERT, because the lines below dereference the pointer and an unknown name gives null.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->drapeaux, l.drapeaux);
        EXPECT_EQ(c->attribut, l.attribut);
    }
    // Environment boundaries have no row of their own. Giving them one would make them ordinary
    // commands here, whereas the cases on lists and environments expect paragraph breaks or whole
    // formulas from them.
    EXPECT_EQ(t.Commande(u"begin"), nullptr);
    EXPECT_EQ(t.Commande(u"end"), nullptr);
    EXPECT_EQ(t.exposant.attribut, 4u);
    EXPECT_EQ(t.indice.attribut, 8u);
    // The OR is zero only when both fields are zero, so this one check says that a plain group
    // adds neither a style nor a flag.
    EXPECT_EQ(t.groupe.attribut | t.groupe.drapeaux, 0u);

    // Names are stored without their backslash, and some hold more than letters: "c{c}" is the
    // four-character name behind the cedilla command, braces included.
    ASSERT_EQ(t.symboles.size(), 262u);
    EXPECT_EQ(t.tableSymboles.size(), 262u);
    EXPECT_EQ(U(t.symboles.front().first), u"c{c}");
    EXPECT_EQ(U(t.symboles.back().first), u"right");
    // An empty value differs from an unknown name. left and right are found and stand for no text,
    // which is how "\\left(a\\right)" becomes "(a)"; a name that is not a symbol gives a null
    // pointer instead.
    for (auto const &[nom, valeur] :
         std::vector<std::pair<std::u16string_view, std::u16string_view>>{{u"c{c}", u"\u00E7"},
                                                                          {u"c{C}", u"\u00C7"},
                                                                          {u"setminus", u"\u2216\u2216"},
                                                                          {u"og", u"\u00AB\u2009"},
                                                                          {u"fg", u"\u2009\u00BB"},
                                                                          {u"left", u""},
                                                                          {u"right", u""},
                                                                          {u"textbackslash", u"\\"},
                                                                          {u"ldots", u"..."},
                                                                          {u"Halfspace", u" "},
                                                                          {u"iemes", u"es"},
                                                                          {u"infty", u"\u221E"}}) {
        SCOPED_TRACE(Lisible(nom));
        nbk::ChaineN const *v = t.Symbole(nom);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(U(*v), valeur);
    }
    // With no name in both tables, a lookup has the same outcome whichever table is consulted
    // first. A command added under the name of an existing symbol breaks this.
    for (CommandeLaTeX const &c : t.commandes)
        EXPECT_EQ(t.Symbole(c.nom.Prete()), nullptr) << "a listed command is never a symbol";

    // From here on rows are checked by index, so their order is pinned along with their content.
    // The first row of the spaces and dashes is the escaped triple dash and the last is the double
    // backslash, which gives a line end.
    ASSERT_EQ(t.echappements.size(), 9u);
    EXPECT_EQ(U(t.echappements[0].formeLaTeX), u"\\^{}");
    EXPECT_EQ(U(t.echappements[8].formeTexte), u"}");
    ASSERT_EQ(t.espacesEtTirets.size(), 18u);
    EXPECT_EQ(U(t.espacesEtTirets[0].formeLaTeX), u"\\---");
    EXPECT_EQ(U(t.espacesEtTirets[17].formeLaTeX), u"\\\\");
    EXPECT_EQ(U(t.espacesEtTirets[17].formeTexte), u"\n");
    // The checked rows lie 28 apart in pairs: row 0 is the grave a without braces and row 28 the
    // same letter with them, while rows 27 and 55 both concern the i with diaeresis.
    ASSERT_EQ(t.accents.size(), 56u);
    EXPECT_EQ(U(t.accents[0].formeLaTeX), u"\\`a");
    EXPECT_EQ(U(t.accents[4].formeLaTeX), u"\\'e");
    EXPECT_EQ(U(t.accents[4].formeTexte), u"\u00E9");
    EXPECT_EQ(U(t.accents[27].formeLaTeX), u"\\\"\\i");
    EXPECT_EQ(U(t.accents[28].formeLaTeX), u"\\`{a}");
    EXPECT_EQ(U(t.accents[54].formeLaTeX), u"\\^{\\i}");
    EXPECT_EQ(U(t.accents[55].formeTexte), u"\u00EF");
    ASSERT_EQ(t.espacesInverses.size(), 3u);
    EXPECT_EQ(U(t.espacesInverses[2].formeTexte), u"\u202F");
    ASSERT_EQ(t.lettresSpeciales.size(), 6u);
    EXPECT_EQ(U(t.lettresSpeciales[0].formeLaTeX), u"\\c{c}");
    EXPECT_EQ(U(t.lettresSpeciales[5].formeLaTeX), u"\\AE{}");
    ASSERT_EQ(t.ligatures.size(), 9u);
    EXPECT_EQ(U(t.ligatures[0].formeLaTeX), u"---");
    EXPECT_EQ(U(t.ligatures[8].formeTexte), u"\u00A0");

    // Among these four formula delimiters, the inline ones, the single dollar and the parentheses,
    // carry 4. The display ones, the double dollars and the brackets, carry 16 + 4 = 20.
    EXPECT_EQ(t.dollarsDoubles.drapeaux, 20u);
    EXPECT_EQ(t.dollar.drapeaux, 4u);
    EXPECT_EQ(U(t.crochets.fermante), u"\\]");
    EXPECT_EQ(t.crochets.drapeaux, 20u);
    EXPECT_EQ(t.parentheses.drapeaux, 4u);
    EXPECT_EQ(U(t.commentaire.fermante), u"\n");
    EXPECT_EQ(t.commentaire.drapeaux, 10u);
    // The starred form of an environment is a row of its own with its own closing text, so
    // equation* is closed by \\end{equation*} and not by the end of a plain equation.
    ASSERT_EQ(t.environnements.size(), 24u);
    EXPECT_EQ(U(t.environnements[0].ouvrante), u"\\begin{equation}");
    EXPECT_EQ(U(t.environnements[1].fermante), u"\\end{equation*}");
    EXPECT_EQ(t.environnements[22].drapeaux, 3u);
    EXPECT_EQ(U(t.environnements[23].ouvrante), u"\\begin{math}");
    EXPECT_EQ(t.environnements[23].drapeaux, 4u);
    ASSERT_EQ(t.intertextes.size(), 2u);
    EXPECT_EQ(U(t.intertextes[1]), u"shortintertext");
    ASSERT_EQ(ConvertisseurLaTeX::MotsSignatureLaTeX().size(), 5u);
    EXPECT_EQ(U(ConvertisseurLaTeX::MotsSignatureLaTeX()[4]), u"\\relax");
}

// Each source checks which arguments of a command reach the internal text and where the argument
// list stops. A space after the command name is allowed, but a space between two arguments ends
// the list: in "\\textcolor{red} {mot}" the second brace opens an ordinary group, so its leading
// space remains and the result is " mot".
TEST(ConvertisseurLaTeX, CommandsAndTheirArguments)
{
    // Positions count characters of the internal text. "x^2 et H_{2}O" becomes "x2 et H2O", with
    // the raised 2 at {1, 2, 4} and the lowered one at {7, 8, 8}. A group left open at the end
    // gives up its last character as if that were the brace, so "a {b c" reads "a b ". An unlisted
    // command disappears with its arguments, and an optional argument left open takes the rest of
    // the text with it.
    VerifieCas({
        {"section: paragraph breaks around a bold title", u"\\section{Introduction} Le texte.",
         u"\n\nIntroduction\n\n Le texte.", {{2, 16, 2}}, u"texte", u"textes", u"\\section{Introduction} Le textes."},
        {"starred section uses the section row", u"\\section*{Introduction}", u"\n\nIntroduction\n\n",
         {{2, 16, 2}}, u"Introduction", u"Intro", u"\\section*{Intro}"},
        {"paragraph command", u"Un.\\paragraph{Deux} trois", u"Un.\n\nDeux trois", {}, u"trois", u"quatre",
         u"Un.\\paragraph{Deux} quatre"},
        {"flag 2 hides the first argument", u"\\textcolor{red}{mot}", u"mot", {}, u"mot", u"mots",
         u"\\textcolor{red}{mots}"},
        {"flag 4 hides the first two", u"\\fcolorbox{black}{white}{mot}", u"mot", {}, u"mot", u"mots",
         u"\\fcolorbox{black}{white}{mots}"},
        {"href keeps its text", u"\\href{lien}{texte}", u"texte", {}, u"texte", u"textes", u"\\href{lien}{textes}"},
        {"emph is italic", u"\\emph{tr\u00E8s} bien", u"tr\u00E8s bien", {{0, 4, 1}}, u"bien", u"mal",
         u"\\emph{tr\u00E8s} mal"},
        {"sout is struck out", u"\\sout{mot}", u"mot", {{0, 3, 32}}, u"mot", u"mots", u"\\sout{mots}"},
        {"cite is masked", u"voir \\cite{knuth84}", u"voir knuth84", {{5, 12, 16}}, u"voir", u"lire",
         u"lire \\cite{knuth84}"},
        {"eqref adds masked parentheses", u"\\eqref{eq:1}", u"(eq:1)", {{0, 6, 16}}},
        {"optional argument disappears", u"\\section[court]{Long titre}", u"\n\nLong titre\n\n", {{2, 14, 2}},
         u"titre", u"titres", u"\\section[court]{Long titres}"},
        {"unlisted command loses its arguments", u"\\foo{bar} baz", u" baz", {}, u"baz", u"bas", u"\\foo{bar} bas"},
        {"items", u"\\item Un \\item Deux", u"Un Deux", {}, u"Deux", u"Trois", u"\\item Un \\item Trois"},
        {"begin and end of a list are block boundaries", u"\\begin{itemize}\\item Un\\end{itemize}",
         u"\n\nUn\n\n", {}, u"Un", u"Une", u"\\begin{itemize}\\item Une\\end{itemize}"},
        {"begin with a space before the brace is no environment", u"\\begin {equation}x",
         u"\n\nx", {}, u"x", u"y", u"\\begin {equation}y"},
        {"spaces after the name do not end the arguments", u"\\textbf {gras} \\emph {mot}", u"gras mot",
         {{0, 4, 2}, {5, 8, 1}}},
        {"a space between two arguments ends them", u"\\textcolor{red} {mot}", u" mot", {}, u"mot", u"mots",
         u"\\textcolor{red} {mots}"},
        {"declaration runs to the end of its group", u"{\\bfseries gras} normal", u"gras normal", {{0, 4, 2}},
         u"normal", u"courant", u"{\\bfseries gras} courant"},
        {"declaration at top level runs to the end", u"\\itshape tout ceci", u"tout ceci", {{0, 9, 1}}},
        {"superscript and subscript", u"x^2 et H_{2}O", u"x2 et H2O", {{1, 2, 4}, {7, 8, 8}}, u"et", u"ou",
         u"x^2 ou H_{2}O"},
        {"sign at the end of the text stays", u"a^", u"a^", {}},
        {"alpha star is an unlisted command", u"\\alpha* x", u"x", {}},
        {"LaTeX, TeX and sin keep their names", u"\\LaTeX{} est \\TeX, \\sin", u"LaTeX est TeX, sin", {}, u"est",
         u"sont", u"\\LaTeX{} sont \\TeX, \\sin"},
        {"left and right leave only their brackets", u"\\left(a\\right)", u"(a)", {}},
        {"unclosed brace: the last character stands for it", u"a {b c", u"a b ", {}},
        {"unclosed optional argument", u"\\item[x y", u"", {}},
    });
}

// The sources mix forms found in a table with near misses. An accent command without a row loses
// only its backslash, so \\'a gives a straight apostrophe and an a, while \\'e gives one letter.
TEST(ConvertisseurLaTeX, AccentsSymbolsLigaturesAndEscapes)
{
    // Escapes are consumed from left to right. In three backslashes followed by 'e, the first two
    // make the line end, and the third no longer forms an accent, so the result is a line end, an
    // apostrophe and an e. A superscript sign applies to what the next command yields: x^\\alpha
    // styles the single letter at {1, 2, 4}.
    VerifieCas({
        {"acute e", u"\\'ete", u"\u00E9te", {}},
        {"acute e in braces", u"\\'{e}t\\'{e}", u"\u00E9t\u00E9", {}},
        {"cedilla through the four-character rule", u"gar\\c{c}on", u"gar\u00E7on", {}},
        {"capital cedilla", u"\\c{C}a", u"\u00C7a", {}},
        {"oe ligature", u"c\\oe{}ur", u"c\u0153ur", {}},
        {"dotless i", u"na\\\"\\ive", u"na\u00EFve", {}},
        {"Greek letter", u"\\alpha", u"\u03B1", {}},
        {"ldots", u"Et\\ldots", u"Et...", {}},
        {"acute a is in no row", u"\\'a", u"'a", {}},
        {"grave o is in no row", u"\\`o", u"`o", {}},
        {"acute a in braces is in no row", u"\\'{a}", u"'a", {}},
        {"dashes", u"a--b---c", u"a\u2013b\u2014c", {}},
        {"quotes", u"``oui'' `non'", u"\u201Coui\u201D \u2018non\u2019", {}},
        {"guillemets and tilde", u"<<mot>>~!", u"\u00ABmot\u00BB\u00A0!", {}},
        {"escaped tilde", u"\\~{}", u"~", {}},
        {"escapes", u"50\\% \\& \\$ \\#1 a\\_b \\{x\\}", u"50% & $ #1 a_b {x}", {}},
        {"double backslash", u"a\\\\b", u"a\nb", {}},
        {"thin space", u"1\\,000", u"1\u2009000", {}},
        {"command after a double backslash is escaped", u"\\\\\\'e", u"\n'e", {}},
        {"escaped dash is no ligature", u"a\\-b", u"ab", {}},
        {"accent with style from a superscript", u"x^\\alpha", u"x\u03B1", {{1, 2, 4}}},
        {"guillemets of French", u"\\og{}mot\\fg{}", u"\u00AB\u2009mot\u2009\u00BB", {}},
        {"setminus gives two characters", u"A\\setminus B", u"A\u2216\u2216 B", {}},
    });
}

// A formula reaches the internal text in one of three ways: its own letters, masked; the
// placeholder [TeX], masked; or nothing at all when it is blank. The blanks around a blank formula
// stay, so "a $ $ b" keeps two spaces.
TEST(ConvertisseurLaTeX, Mathematics)
{
    // A placeholder leaves a final full stop outside, so "$\\frac{a}{b}.$" masks {0, 5} of
    // "[TeX].", whereas "$a+b.$" is masked over all four characters. A display formula standing
    // between two sentences gets paragraph breaks, but one after a comma and before a small letter
    // stays in the line. An equation right after "Texte :" has a space added before its
    // placeholder, hence {8, 13}; after an existing blank none is added.
    VerifieCas({
        {"letters are masked", u"soit $x$ ici", u"soit x ici", {{5, 6, 16}}, u"ici", u"l\u00E0",
         u"soit $x$ l\u00E0"},
        {"symbols alone give the placeholder", u"soit $\\alpha$ ici", u"soit [TeX] ici", {{5, 10, 16}}},
        {"unlisted command: placeholder, sentence mark outside", u"$\\frac{a}{b}.$", u"[TeX].", {{0, 5, 16}}},
        {"formula with text and a full stop stays masked", u"$a+b.$", u"a+b.", {{0, 4, 16}}},
        {"inline parentheses", u"avec \\(y\\) donc", u"avec y donc", {{5, 6, 16}}},
        {"math environment", u"\\begin{math}z\\end{math}", u"z", {{0, 1, 16}}},
        {"display between two sentences is its own paragraph", u"Fin. \\[ x \\] Suite",
         u"Fin. \n\nx\n\n Suite", {{7, 8, 16}}, u"Suite", u"Reste", u"Fin. \\[ x \\] Reste"},
        {"display inside a sentence", u"fin, \\[ x \\] suite", u"fin, x suite", {{5, 6, 16}}},
        {"double dollars between sentences", u"Oui ! $$ y $$ Non", u"Oui ! \n\ny\n\n Non", {{8, 9, 16}}},
        {"display environment gives the placeholder", u"Texte :\\begin{equation}E=mc^2\\end{equation}",
         u"Texte : [TeX]\n\n", {{8, 13, 16}}, u"Texte", u"Textes",
         u"Textes :\\begin{equation}E=mc^2\\end{equation}"},
        {"no space added after a blank", u"Texte \\begin{equation*}a\\end{equation*}", u"Texte [TeX]\n\n",
         {{6, 11, 16}}},
        {"intertext", u"\\begin{align}a\\intertext{donc}b\\end{align}", u"\n\ndonc\n\n", {}, u"donc", u"alors",
         u"\\begin{align}a\\intertext{alors}b\\end{align}"},
        {"two intertexts", u"\\begin{align*}a\\intertext{un}b\\shortintertext {deux}c\\end{align*}",
         u"\n\nun\n\ndeux\n\n", {}},
        {"escaped dollar does not open", u"co\\^ute 5 \\$ et $x$", u"co\u00FBte 5 $ et x", {{13, 14, 16}}},
        {"blank inline formula disappears", u"a $ $ b", u"a  b", {}},
        {"blank display formula disappears", u"a $$  $$ b", u"a  b", {}},
        {"blank bracket display disappears", u"Un. \\[ \\] Deux", u"Un.  Deux", {}},
        {"empty formula disappears", u"a $$$$ b", u"a  b", {}},
        {"unclosed dollar runs to the end", u"mot $x y", u"mot x y", {{4, 7, 16}}},
        {"unclosed environment runs to the end", u"mot \\begin{equation}x", u"mot [TeX]\n\n", {{4, 11, 16}}},
    });
}

// Blanks matter because a paragraph break and a mere line end mean different things in LaTeX. A
// run with one line end, or none, shrinks to a single space; a run with two is kept exactly as
// written, Windows line ends and leading space included.
TEST(ConvertisseurLaTeX, BlanksAndParagraphs)
{
    // The corrections show that a shrunken run still maps back whole: replacing "suivant" in "mot
    // suivant" leaves the line end and the indentation of the source untouched.
    VerifieCas({
        {"line end and spaces collapse", u"mot \n  suivant", u"mot suivant", {}, u"suivant", u"prochain",
         u"mot \n  prochain"},
        {"paragraph break stays", u"a\n\nb", u"a\n\nb", {}},
        {"Windows paragraph break stays", u"a\r\n\r\nb", u"a\r\n\r\nb", {}},
        {"space before a paragraph break stays", u"a \n\nb", u"a \n\nb", {}},
        {"tab between two words", u"un\tdeux", u"un deux", {}},
        {"typed no-break space becomes a space", u"un\u00A0deux", u"un deux", {}},
        {"line end alone", u"un\ndeux", u"un deux", {}},
        {"line end then spaces", u"un\n  deux", u"un deux", {}},
        {"spaces then line end", u"un  \ndeux", u"un deux", {}},
        {"backslash space inside a run", u"a \\ b", u"a b", {}},
        {"comment then line end become one space", u"mot % note\nsuite", u"mot suite", {}, u"suite", u"fin",
         u"mot % note\nfin"},
    });
}

TEST(ConvertisseurLaTeX, GlossariesAndAcronyms)
{
    // A definition yields no text itself but must come before its uses. The rows below append
    // their uses directly to it, so the expected text starts with the first use.
    std::u16string const entree = u"\\newglossaryentry{ordi}{name=ordinateur, description={machine}}";
    // Definitions belong to the group or formula in which they stand. One made at top level is
    // unknown inside \\emph, so the use there gives the placeholder with style 17, which is 16 for
    // masked plus 1 for italic. Plurals add an s unless the word already ends in one: "bras" stays
    // "bras". A use without its own brace reads on to the next group, so "\\gls mot {ordi}"
    // swallows "mot" too.
    VerifieCas({
        {"acronym in full", u"\\newacronym{ia}{IA}{intelligence artificielle} \\acrfull{ia}",
         u" intelligence artificielle (IA)", {}},
        {"acronym short and long", u"\\newacronym{ia}{IA}{intelligence artificielle}\\acrshort{ia}, \\acrlong{ia}",
         u"IA, intelligence artificielle", {}},
        {"unknown acronym", u"\\acrlong{xy} ici", u"[TeX] ici", {{0, 5, 16}}},
        {"entry: four uses, then the singular again",
         entree + u"\\gls{ordi} \\Gls{ordi} \\glspl{ordi} \\Glspl{ordi} \\gls{ordi}",
         u"ordinateur Ordinateur ordinateurs Ordinateurs ordinateur", {}},
        {"plural of a word ending in s", u"\\newglossaryentry{b}{name=bras, description={x}}\\glspl{b}", u"bras", {}},
        {"definition at top level is not seen inside emph", entree + u"\\emph{\\gls{ordi}}", u"[TeX]",
         {{0, 5, 17}}},
        {"definition at top level is not seen inside a formula", entree + u"$\\gls{ordi}$", u"[TeX]", {{0, 5, 16}}},
        {"definition inside the same group", u"\\emph{\\newacronym{a}{A}{long}\\acrshort{a}}", u"A", {{0, 1, 1}}},
        {"gls with no brace reads the next group", u"\\gls mot {ordi} fin", u"[TeX] fin", {{0, 5, 16}}},
        {"plural of an empty name is the placeholder",
         u"\\newglossaryentry{v}{description={d}, name=}\\glspl{v} et \\Glspl{v}", u"[TeX] et [TeX]",
         {{0, 5, 16}, {9, 14, 16}}},
        {"missing braces", u"\\newacronym{a} fin", u" fin", {}},
        {"key list without closing braces", u"\\newglossaryentry{a}{name=x, y", u"name=x, y", {}},
    });
}

TEST(ConvertisseurLaTeX, GlossaryReadersAndUnknownCommands)
{
    // The name is read up to the first comma, and only when it is the first key of the list: the
    // next line has the same keys in the other order and yields an empty name.
    EXPECT_EQ(U(GlossaireLaTeX::LisNom(N(u"name=ordinateur, description={machine}"))), u"ordinateur");
    EXPECT_EQ(U(GlossaireLaTeX::LisNom(N(u"description={machine}, name=ordinateur"))), u"");
    // Braces and the space before the comma are kept as they stand, so nothing is trimmed from a
    // name.
    EXPECT_EQ(U(GlossaireLaTeX::LisNom(N(u"name={un mot} ,x"))), u"{un mot} ");
    EXPECT_EQ(U(GlossaireLaTeX::LisNom(N(u""))), u"");

    // Indexes to follow below: the first group opens at 3 and closes at 6, the second runs from 8
    // to 14 with an inner pair at 10 and 12, a stray closing brace sits at 15, and the last brace
    // opens at 17 without closing.
    std::u16string const source = u"xx {un} {a{b}c}} {z";
    GlossaireLaTeX g(source, source.size());
    EXPECT_EQ(U(GlossaireLaTeX::LisArgument(g, false)), u"un");
    EXPECT_EQ(g.lecture, 7u);
    // Called with true, the reading counts nested braces, so the one at 12 does not end the
    // argument. It ends at 14 and the position moves to 15.
    EXPECT_EQ(U(GlossaireLaTeX::LisArgument(g, true)), u"a{b}c");
    EXPECT_EQ(g.lecture, 15u);
    EXPECT_EQ(U(GlossaireLaTeX::LisArgument(g, false)), u"") << "no closing brace";
    EXPECT_EQ(g.lecture, 18u) << "just past the opening brace";
    EXPECT_EQ(U(GlossaireLaTeX::LisArgument(g, false)), u"");
    EXPECT_EQ(g.lecture, 18u) << "no opening brace: does not move";

    // The reading stops at the end of the context's segment.
    GlossaireLaTeX borne(source, 5);
    // With an end of 5 the segment is "xx {u": the opening brace at 3 is found but its partner at
    // 6 lies outside, so the argument is empty and the position stops at 4, just past the opening
    // brace.
    EXPECT_EQ(U(GlossaireLaTeX::LisArgument(borne, false)), u"");
    EXPECT_EQ(borne.lecture, 4u);

    GlossaireLaTeX inconnu(source, source.size());
    // A name that is no glossary command at all is a mistake of the caller and throws. The unknown
    // form tried below is handled differently: it yields the placeholder, even though its entry
    // exists.
    EXPECT_THROW(GlossaireLaTeX::InterpreteCommandeGlossaire(inconnu, N(u"textbf")), std::invalid_argument);
    GlossaireLaTeX trois(u"{x}", 3);
    trois.entrees[N(u"x")] = N(u"mot");
    GlossaireLaTeX::InterpreteCommandeGlossaire(trois, N(u"GLS"));
    EXPECT_EQ(U(trois.resultat), u"[TeX]") << "an unknown three-letter form";
}

// The line end that closes a comment is kept, so "%x\n%y\nz" still gives two line ends before the
// z. A comment whose line end is preceded by a backslash runs on through the following line: "a %
// b\\\nc\nd" leaves "a \nd".
TEST(ConvertisseurCommentairesLaTeX, RemovesCommentsToTheLineEnd)
{
    struct Cas {
        char const *nom;
        std::u16string source;
        std::u16string attendu;
    };
    for (Cas const &c : std::vector<Cas>{
             {"comment", u"a % b\nc", u"a \nc"},
             {"escaped percent", u"50\\% des cas", u"50\\% des cas"},
             {"percent after two backslashes is no comment either", u"a\\\\% b\nc", u"a\\\\% b\nc"},
             {"last line without line end", u"a\n% fin", u"a\n"},
             {"escaped line end continues the comment", u"a % b\\\nc\nd", u"a \nd"},
             {"two comments", u"%x\n%y\nz", u"\n\nz"},
             {"percent alone", u"%", u""},
             {"empty", u"", u""},
         }) {
        SCOPED_TRACE(c.nom);
        ConvertisseurCommentairesLaTeX commentaires;
        RapportsDe(commentaires, c.source);
        EXPECT_EQ(Lisible(Interne(commentaires, c.source, kRemplacement)), Lisible(c.attendu));
        // Masking hides the comment without removing it, so every source character keeps its place
        // and the lengths are equal even where replacement shortens the text.
        EXPECT_EQ(Interne(commentaires, c.source, kMasquage).size(), c.source.size());
        EXPECT_TRUE(commentaires.ConversionComplete());
    }
    // Corrections go back unchanged.
    ConvertisseurCommentairesLaTeX commentaires;
    // The percent sign gets no replacement from this converter on the way back. In the chain it is
    // the LaTeX converter that writes it with a backslash.
    Rapports const r = RapportsDe(commentaires, ChaineNAvecAttributs(N(u"50 % x")), true);
    EXPECT_TRUE(r.remplacements.empty());
}

// The reverse conversion is not a function of the correction alone: it depends on a choice that
// the converter retains from its last forward conversion. Each expectation is therefore preceded
// by a source that sets that choice.
TEST(ConvertisseurLaTeX, ReverseConversionFollowsTheLastSource)
{
    // The map is built anew for each call but points at the caller's converter, which carries the
    // choice between accent commands and Unicode from one call to the next.
    auto inverse = [](ConvertisseurLaTeX &latex, std::u16string_view correction) {
        MapFiltres map(&latex, kRemplacement);
        return U(map.ConvertisInterneAExterne(ChaineNAvecAttributs(N(correction))));
    };
    ConvertisseurLaTeX latex;
    EXPECT_FALSE(latex.GardeUnicode()) << "before any source, accents are written as commands";
    EXPECT_EQ(Lisible(inverse(latex, u"\u00E9t\u00E9")), Lisible(u"\\'et\\'e"));

    // One correction with both of its source forms. Characters that are markup in LaTeX are
    // written as commands in either form, and so are the special spaces; only accents, ligatures
    // and typographic quotes depend on the source.
    struct Cas {
        char const *nom;
        std::u16string correction;
        std::u16string commandes; // after a source written with accent commands
        std::u16string unicode;   // after a source written in Unicode
    };
    // In the ligature row the em dash gives three hyphens and the en dash two, which is why five
    // appear in a row. In the space row the thin space and the narrow no-break space are both
    // written as \\, so the difference between them is lost in the source.
    for (Cas const &c : std::vector<Cas>{
             {"accents", u"\u00E9t\u00E9", u"\\'et\\'e", u"\u00E9t\u00E9"},
             {"apostrophe", u"l\u2019\u00E9t\u00E9", u"l'\\'et\\'e", u"l\u2019\u00E9t\u00E9"},
             {"escapes always", u"50 % a_b & {x} #1 $", u"50 \\% a\\_b \\& \\{x\\} \\#1 \\$",
              u"50 \\% a\\_b \\& \\{x\\} \\#1 \\$"},
             {"circumflex i and cedilla", u"\u00EEle gar\u00E7on", u"\\^ile gar\\c{c}on", u"\u00EEle gar\u00E7on"},
             {"ligatures", u"\u00AB\u2014\u2013\u201C\u201D\u2018", u"<<-----``''`", u"\u00AB\u2014\u2013\u201C\u201D\u2018"},
             {"spaces", u"a\u00A0b\u2009c\u202Fd", u"a~b\\,c\\,d", u"a~b\\,c\\,d"},
             {"caret and tilde", u"^~", u"\\^{}\\~{}", u"\\^{}\\~{}"},
             {"oe", u"\u0153\u00C6", u"\\oe{}\\AE{}", u"\u0153\u00C6"},
         }) {
        SCOPED_TRACE(c.nom);
        RapportsDe(latex, u"\\'etait"); // more accent commands than plain non-ASCII
        EXPECT_FALSE(latex.GardeUnicode());
        EXPECT_EQ(Lisible(inverse(latex, c.correction)), Lisible(c.commandes));
        // One non-ASCII letter against no accent command switches the same converter to Unicode,
        // which shows that the choice is made again at each source and not accumulated.
        RapportsDe(latex, u"\u00E9tait");
        EXPECT_TRUE(latex.GardeUnicode());
        EXPECT_EQ(Lisible(inverse(latex, c.correction)), Lisible(c.unicode));
        EXPECT_TRUE(latex.ConversionComplete());
    }
    // A tie keeps Unicode; a source without either keeps it too.
    RapportsDe(latex, u"\\'e \u00E9");
    EXPECT_TRUE(latex.GardeUnicode());
    // Commands are chosen only when strictly more numerous: the line above has one of each, and
    // this one has zero of each. That differs from a converter that has read nothing yet, which
    // writes commands.
    RapportsDe(latex, u"plain");
    EXPECT_TRUE(latex.GardeUnicode());
}

TEST(ConvertisseurLaTeX, CorrectionsComeBackInSourceSyntax)
{
    struct Cas {
        char const *nom;
        std::u16string source;
        std::u16string mot, par;
        std::u16string corrigee;
    };
    for (Cas const &c : std::vector<Cas>{
             {"accented correction in an accent-command source", u"L'\\'et\\'e est chaud", u"chaud", u"br\u00FBlant",
              u"L'\\'et\\'e est br\\^ulant"},
             {"accented correction in a Unicode source", u"L'\u00E9t\u00E9 est chaud", u"chaud", u"br\u00FBlant",
              u"L'\u00E9t\u00E9 est br\u00FBlant"},
             {"percent in the correction", u"\\emph{cinquante} pour cent", u"pour cent", u"%",
              u"\\emph{cinquante} \\%"},
             {"correction inside a group", u"\\textbf{mot faux} ici", u"faux", u"vrai", u"\\textbf{mot vrai} ici"},
             {"after a comment", u"% note\nUn mot faux.", u"faux", u"juste", u"% note\nUn mot juste."},
         }) {
        SCOPED_TRACE(c.nom);
        ChaineLaTeX chaine;
        Conversion const conv = chaine.Convertis(c.source, kRemplacement);
        EXPECT_EQ(Lisible(CorrigeMot(conv, c.mot, c.par)), Lisible(c.corrigee));
    }
    // A glossary term is read, but a host asks before rewriting it, and the
    // chain says no: carried back, the correction would replace the whole
    // command. A symbol stands for text: its correction replaces the command.
    {
        ChaineLaTeX glossaire;
        Conversion const g =
            glossaire.Convertis(u"\\newacronym{ia}{IA}{intelligence}Une \\acrlong{ia} ici, \\LaTeX{} aussi.", kRemplacement);
        // The definition at the start leaves no text, so the internal text begins with "Une" at 0.
        // The expanded term occupies 4 to 16, "ici" 17 to 20 and the symbol 22 to 27; the ranges
        // below rely on these positions, hence the ASSERT.
        ASSERT_EQ(U(g.interne), u"Une intelligence ici, LaTeX aussi.");
        EXPECT_FALSE(g.suite.IntervalleInterneRemplacable(I{4, 16}));
        // Two to six letters into the term, a range is refused just as the whole term is, since
        // any part of it comes from the same command.
        EXPECT_FALSE(g.suite.IntervalleInterneRemplacable(I{6, 10}));
        EXPECT_TRUE(g.suite.IntervalleInterneRemplacable(I{22, 27}));
        // The replaced range is the command name alone, so the empty braces after it remain in the
        // source and the result reads TeX{}.
        EXPECT_EQ(Lisible(CorrigeSource(g, 22, 27, u"TeX")),
                  Lisible(u"\\newacronym{ia}{IA}{intelligence}Une \\acrlong{ia} ici, TeX{} aussi."));
        EXPECT_TRUE(g.suite.IntervalleInterneRemplacable(I{17, 20}));
        EXPECT_TRUE(g.suite.IntervalleInterneRemplacable(I{0, 3}));
    }
    // A correction over an accent command replaces the whole command.
    ChaineLaTeX chaine;
    Conversion const conv = chaine.Convertis(u"\\'ecole", kRemplacement);
    ASSERT_EQ(U(conv.interne), u"\u00E9cole");
    EXPECT_EQ(Lisible(CorrigeSource(conv, 0, 5, u"\u00C9cole")), Lisible(u"\\'Ecole"));
}

namespace {

// Reports through callbacks that throw the given exception at the n-th
// replacement.
template <typename Exception>
void ConvertisAvecEchec(ConvertisseurFiltre &convertisseur, std::u16string_view source, int n, bool interne,
                        std::vector<nbk::MapPos::Intervalle> &vus)
{
    ChaineNAvecAttributs const texte(N(source));
    // Counts the replacement reports, starting at 1; style reports are ignored and do not count.
    int appels = 0;
    MapFiltres::CallbackRemplacement const rappel = [&](nbk::MapPos::Intervalle i, ChaineN const &,
                                                        nbk::MapPos::Attributs) {
        // The exception is thrown before the interval is recorded, so a failure at the n-th report
        // leaves n - 1 intervals in vus: failing at 3 leaves 2.
        if (++appels == n)
            throw Exception("rappel");
        vus.push_back(i);
    };
    MapFiltres::CallbackStyle const style = [](nbk::MapPos::Intervalle, uint32_t) {};
    // The same callbacks serve both directions; interne says that the text is internal text to be
    // written back as source.
    if (interne)
        convertisseur.ConvertisInterneAExterne(texte, rappel, style);
    else
        convertisseur.ConvertisExterneAInterne(texte, rappel, style);
}

// The constructor takes a text and drops it, only so that the helper above can build each kind of
// exception with the same expression.
struct PlusDeMemoire : std::bad_alloc {
    explicit PlusDeMemoire(char const *) {}
};
// The system's own exceptions do not derive from std::exception.
struct HorsBorne : nbk::exceptions::IndexHorsBorne {
    explicit HorsBorne(char const *) : IndexHorsBorne(1, 0, 0) {}
};

// A Qt message handler is a plain function pointer and can capture nothing, so the last message is
// passed to the test through these two globals.
QtMsgType gDernierType = QtDebugMsg;
QString gDernierMessage;
void CaptureMessage(QtMsgType type, QMessageLogContext const &, QString const &message)
{
    // Each message overwrites the previous one, so the checks on these globals must come before
    // another conversion logs something.
    gDernierType = type;
    gDernierMessage = message;
}

} // namespace

TEST(ConvertisseurLaTeX, FailuresEndTheConversionAndAreReported)
{
    std::u16string const source = u"\\'e secret \\emph{x} \\textbf{y} \\'e";
    // The handler is global to the process and is put back at the end of the two blocks. They use
    // EXPECT and not ASSERT, so a failed check still reaches that line.
    QtMessageHandler const ancien = qInstallMessageHandler(CaptureMessage);
    {
        ConvertisseurLaTeX latex;
        std::vector<nbk::MapPos::Intervalle> vus;
        ConvertisAvecEchec<std::runtime_error>(latex, source, 3, false, vus);
        EXPECT_FALSE(latex.ConversionComplete());
        EXPECT_EQ(vus.size(), 2u) << "what was reported before the failure remains";
        EXPECT_FALSE(latex.GardeUnicode()) << "still set by a conversion that stopped early";
        EXPECT_EQ(gDernierType, QtWarningMsg);
        // Index 11 is the backslash of \\emph: three characters of accent command, a space, six
        // letters and another space come before it.
        EXPECT_TRUE(gDernierMessage.contains(QStringLiteral("position 11"))) << gDernierMessage.toStdString();
        // The log names a position but neither the user's text nor the text of the exception,
        // which could quote it.
        EXPECT_FALSE(gDernierMessage.contains(QStringLiteral("secret")));
        EXPECT_FALSE(gDernierMessage.contains(QStringLiteral("rappel")));
        // The next conversion starts complete again.
        RapportsDe(latex, source);
        EXPECT_TRUE(latex.ConversionComplete());
        vus.clear();
        ConvertisAvecEchec<HorsBorne>(latex, source, 3, false, vus);
        EXPECT_FALSE(latex.ConversionComplete());
        EXPECT_EQ(vus.size(), 2u);
        // Reverse.
        vus.clear();
        ConvertisAvecEchec<std::runtime_error>(latex, u"\u00E9t\u00E9 %", 2, true, vus);
        EXPECT_FALSE(latex.ConversionComplete());
        EXPECT_EQ(vus.size(), 1u);
    }
    {
        ConvertisseurCommentairesLaTeX commentaires;
        std::vector<nbk::MapPos::Intervalle> vus;
        ConvertisAvecEchec<std::runtime_error>(commentaires, u"a %1\nb %2\nc %3", 2, false, vus);
        EXPECT_FALSE(commentaires.ConversionComplete());
        EXPECT_EQ(vus.size(), 1u);
        // Each of the three comments gives one report. The second starts at 7, after the five
        // characters of the first line and "b ".
        EXPECT_TRUE(gDernierMessage.contains(QStringLiteral("position 7"))) << gDernierMessage.toStdString();
        vus.clear();
        ConvertisAvecEchec<HorsBorne>(commentaires, u"a %1\nb %2\nc %3", 3, false, vus);
        EXPECT_FALSE(commentaires.ConversionComplete());
        EXPECT_EQ(vus.size(), 2u);
    }
    qInstallMessageHandler(ancien);

    // An allocation failure is not hidden.
    ConvertisseurLaTeX latex;
    std::vector<nbk::MapPos::Intervalle> vus;
    // Unlike the failures above, this one must reach the caller: the converter may not turn it
    // into an incomplete conversion. The same is asked of the reverse direction and of the comment
    // converter.
    EXPECT_THROW(ConvertisAvecEchec<PlusDeMemoire>(latex, source, 2, false, vus), std::bad_alloc);
    EXPECT_THROW(ConvertisAvecEchec<PlusDeMemoire>(latex, u"\u00E9", 1, true, vus), std::bad_alloc);
    ConvertisseurCommentairesLaTeX commentaires;
    EXPECT_THROW(ConvertisAvecEchec<PlusDeMemoire>(commentaires, u"a % b", 1, false, vus), std::bad_alloc);
}

namespace {

// The chain on a damaged source: raw reports of both converters inside the text
// and forwards, masking keeps the length, and the prose witness reaches the
// internal text.
void VerifieSurvie(std::u16string const &source, std::u16string_view temoin)
{
    // Both converters first get the damaged source directly, the LaTeX one with the comments still
    // in it. The chain would otherwise show it only text from which they had been removed.
    ConvertisseurCommentairesLaTeX commentaires;
    RapportsDe(commentaires, source);
    ConvertisseurLaTeX latex;
    RapportsDe(latex, source);
    ChaineLaTeX chaine;
    Conversion const conv = chaine.Convertis(source, kRemplacement);
    EXPECT_TRUE(chaine.latex.ConversionComplete());
    // An empty witness skips the search, for sources so damaged that no particular text can be
    // expected. The other checks still apply.
    if (!temoin.empty()) {
        EXPECT_NE(U(conv.interne).find(temoin), std::u16string::npos) << Lisible(U(conv.interne).substr(0, 200));
    }
    // Masking costs more per report in the sanitized build: its first megabyte.
    std::u16string const debut = source.substr(0, 1'000'000);
    ChaineLaTeX masquage;
    EXPECT_EQ(masquage.Convertis(debut, kMasquage).interne.Longueur(), debut.size());
}

std::u16string Repete(std::u16string_view motif, std::size_t n)
{
    std::u16string r;
    // Reserves the full length at once, so that the long sources below are built without repeated
    // copying.
    r.reserve(motif.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        r += motif;
    return r;
}

} // namespace

TEST(ConvertisseurLaTeX, SurvivesDamagedInput)
{
    struct Cas {
        char const *nom;
        std::u16string source;
        std::u16string temoin;
    };
    // The witness is mostly the prose before the damage: a construct that is left open may swallow
    // what follows it, but not what came earlier. Where it stands after the damage, the converter
    // has to find its way back to ordinary text. The long runs of dollars and backslashes have
    // 100,001 characters, an odd number, so one is left without a partner.
    std::vector<Cas> const cas = {
        {"closing braces without opening", u"texte sain } } ]] {{ a", u"texte sain"},
        {"unclosed optional argument", u"texte sain \\item[ a b", u"texte sain"},
        {"unclosed dollar", u"texte sain $x", u"texte sain"},
        {"unclosed double dollar", u"texte sain $$x", u"texte sain"},
        {"unclosed bracket display", u"texte sain \\[x", u"texte sain"},
        {"unclosed parenthesis maths", u"texte sain \\(", u"texte sain"},
        {"unclosed environment", u"texte sain \\begin{align}a\\intertext{b", u"texte sain"},
        {"unclosed intertext argument", u"\\begin{align}a\\intertext{b\\end{align} texte sain", u"texte sain"},
        {"intertext at the very end", u"\\begin{align}\\intertext", u""},
        {"backslash at the end", u"texte sain \\", u"texte sain"},
        {"begin without a name", u"texte sain \\begin", u"texte sain"},
        {"begin with an empty name", u"texte sain \\begin{}", u"texte sain"},
        {"begin with an open brace", u"texte sain \\begin{", u"texte sain"},
        {"glossary use without braces", u"texte sain \\gls", u"texte sain"},
        {"glossary entry without braces", u"texte sain \\newglossaryentry", u"texte sain"},
        {"acronym open", u"texte sain \\newacronym{a}{b", u"texte sain"},
        {"acronym use open", u"texte sain \\acrfull{", u"texte sain"},
        {"superscript before a backslash at the end", u"texte sain x^\\", u"texte sain"},
        {"subscript before an open brace", u"texte sain x_{", u"texte sain"},
        {"cedilla command at the end", u"texte sain \\c", u"texte sain"},
        {"cedilla command cut", u"texte sain \\c{c", u"texte sain"},
        {"accent cut", u"texte sain \\'", u"texte sain"},
        {"percent at the end", u"texte sain %", u"texte sain"},
        {"escaped percent at the end", u"texte sain \\%", u"texte sain"},
        {"control characters and lone surrogates",
         u"\x01texte\x02 sain \xD800 \\\xDC00 {\x03} $\xDBFF$ \\begin{\xD800}", u"texte\x02 sain"},
        {"blank formulas in a row", u"$ $$ $$$ $ \\[ \\] \\( \\) texte sain", u"texte sain"},
        {"100,000 comment lines", Repete(u"% note\n", 100000) + u"texte sain", u"texte sain"},
        {"100,000 short lines with comments", Repete(u"mot %c\n", 100000) + u"texte sain", u"texte sain"},
        {"100,000 unclosed braces", u"texte sain " + Repete(u"{", 100000), u"texte sain"},
        {"100,000 dollars", u"texte sain " + Repete(u"$", 100001), u"texte sain"},
        {"100,000 backslashes", u"texte sain " + Repete(u"\\", 100001), u"texte sain"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        VerifieSurvie(c.source, c.temoin);
    }
}

TEST(ConvertisseurLaTeX, DeepGroupsKeepTheirRestMasked)
{
    // Must exceed the depth limit by more than one: profondes is computed below in an unsigned
    // type and would wrap round to a huge value otherwise.
    std::size_t const n = 10000;
    std::u16string const source = u"avant " + Repete(u"{", n) + u"mot" + Repete(u"}", n) + u" apr\u00E8s";
    VerifieSurvie(source, u"avant ");
    ChaineLaTeX chaine;
    Conversion const conv = chaine.Convertis(source, kRemplacement);
    std::u16string const interne = U(conv.interne);
    // Contexts down to the depth limit are analysed, and the last of them takes
    // the braces of the next group off; past it the braces stay as text, hidden
    // with what they hold.
    std::size_t const profondes = n - kProfondeurMaxLaTeX - 1;
    std::u16string const attendu =
        u"avant " + Repete(u"{", profondes) + u"mot" + Repete(u"}", profondes) + u" apr\u00E8s";
    ASSERT_EQ(interne.size(), attendu.size());
    // Compares with == and prints only the two ends, because a failed EXPECT_EQ would write out
    // thousands of braces.
    ASSERT_TRUE(interne == attendu) << Lisible(interne.substr(0, 40)) << " ... "
                                    << Lisible(interne.substr(interne.size() - 40));
    Segments const styles = attributs::SegmentsDe(conv.interne);
    ASSERT_EQ(styles.size(), 1u);
    // The segment starts after the six characters of "avant " and covers the remaining opening
    // braces, the three letters of "mot" and as many closing braces, hence 2 * profondes + 3. The
    // text after the groups is no longer masked.
    EXPECT_EQ(styles[0], (attributs::Segment{6, static_cast<int64_t>(6 + 2 * profondes + 3), 16}));

    // Formulas in groups count towards the same limit; an unclosed run of
    // braces ends the same way.
    std::u16string const formules = Repete(u"{$", 200) + u"x" + Repete(u"$}", 200) + u" fin";
    VerifieSurvie(formules, u" fin");
    VerifieSurvie(u"d\u00E9but " + Repete(u"{a ", 5000), u"d\u00E9but");
}

TEST(ConvertisseurLaTeX, SurvivesTruncationAndDamage)
{
    std::u16string const document =
        u"\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n% pr\u00E9ambule\n\\begin{document}\n"
        u"\\newacronym{ia}{IA}{intelligence artificielle}\n"
        u"\\newglossaryentry{ordi}{name=ordinateur, description={machine}}\n"
        u"\\section{Un \\emph{titre}}\nLe \\gls{ordi} et l'\\acrshort{ia} : $x^2 + \\alpha_{i}$, "
        u"voir \\cite{knuth} et \\eqref{eq:1}.\n\\begin{align}a &= b \\intertext{donc} c\\end{align}\n"
        u"Fin. \\[ \\frac{1}{2} \\] Suite ``cit\\'ee'' --- \\og{}oui\\fg{}~!\n\\end{document}\n";
    // The bound is inclusive, so the run goes from the empty text to the whole document and cuts
    // every command, argument and formula at each of its characters.
    for (std::size_t n = 0; n <= document.size(); ++n) {
        SCOPED_TRACE(n);
        VerifieSurvie(document.substr(0, n), u"");
    }
    // Each character in turn replaced by one of the characters markup is made of.
    for (char16_t const x : {u'{', u'}', u'\\', u'$', u'%', u'[', u'\n'}) {
        for (std::size_t i = 0; i < document.size(); i += 3) {
            // A fresh copy for each position, so that every source holds a single damaged
            // character.
            std::u16string abime = document;
            abime[i] = x;
            SCOPED_TRACE(i);
            VerifieSurvie(abime, u"");
        }
    }
}

TEST(ConvertisseurLaTeX, FiveMegabytesOnOneLine)
{
    // Prose with the markup of a page of LaTeX: a command, a formula, an accent
    // and a citation every two hundred characters or so.
    std::u16string_view const motif =
        u"Un mot \\emph{gras} dans une phrase assez longue pour ressembler \\`a de la prose ordinaire, celle "
        u"qu'un chapitre de th\\`ese aligne par pages enti\\`eres sans autre balise qu'une formule $x$ et une "
        u"citation \\cite{k}~! ";
    // Integer division keeps whole repetitions only, so the text ends on a complete pattern and
    // the expected length is an exact multiple.
    std::size_t const n = 5'000'000 / motif.size();
    std::u16string const source = Repete(motif, n);
    ChaineLaTeX chaine;
    Conversion const conv = chaine.Convertis(source, kRemplacement);
    std::u16string const interne = U(conv.interne);
    // One pattern after conversion: markup is gone, the formula and the citation keep their
    // letters, straight apostrophes have become typographic ones and the tilde a no-break space.
    std::u16string_view const attendu =
        u"Un mot gras dans une phrase assez longue pour ressembler \u00E0 de la prose ordinaire, celle "
        u"qu\u2019un chapitre de th\u00E8se aligne par pages enti\u00E8res sans autre balise qu\u2019une formule x et une "
        u"citation k\u00A0! ";
    // Every repetition must come out with the same length. State leaking from one to the next,
    // such as a style or a group left open, would show here or in the last repetition compared
    // below.
    ASSERT_EQ(interne.size(), attendu.size() * n);
    EXPECT_EQ(interne.substr(interne.size() - attendu.size()), attendu);
    // Masking costs more per report in the sanitized build: its first megabyte.
    std::u16string const debut = source.substr(0, 1'000'000);
    ChaineLaTeX masquage;
    EXPECT_EQ(masquage.Convertis(debut, kMasquage).interne.Longueur(), debut.size());
}

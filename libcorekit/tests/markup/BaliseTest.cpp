/*
 * Checks how one tag is cut into tokens, turned into an object with a type, a name and attributes,
 * and written back as XML, then how the nodes of a lenient parse are wrapped and linked into a
 * tree. The tag tests follow that path in order, so the token table helps to explain odd results
 * in the construction table. Written values are also given to an independent XML reader, to prove
 * that they survive. The tree tests turn on shared ownership: children are held by shared
 * pointers, so copying, handing over and releasing nodes each follow their own rule.
 */
#include "libcorekit/markup/Balise.h"

#include <string>
#include <utility>
#include <vector>

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/markup/ElementHtml.h"
#include "libcorekit/markup/ParseurXML.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace {

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

using nbk::Balise;
using nbk::ChaineN;

// Opens the protected parts of a tag to the tests.
struct BaliseOuverte : Balise {
    using Balise::AjoutAttribut;
    using Balise::SepareEnJeton;
    // Copies an existing tag, because ConstruitBalise hands out a plain Balise on which
    // AjoutAttribut cannot be called from here.
    explicit BaliseOuverte(Balise const &b) : Balise(b) {}
};

std::u16string U16(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// Copies the token list into standard strings, so that a whole list compares in one check and
// prints when it differs.
std::vector<std::u16string> Jetons(std::u16string_view texte)
{
    std::vector<std::u16string> jetons;
    auto const liste = BaliseOuverte::SepareEnJeton(ChaineN(texte));
    for (uint64_t i = 0; i < liste.Taille(); ++i)
        jetons.push_back(U16(liste[i]));
    return jetons;
}

TEST(BaliseTest, SepareEnJetonSuitLesReglesDeCaracteres)
{
    struct Cas {
        std::u16string texte;
        std::vector<std::u16string> jetons;
    };
    // Quotes stay in the tokens and protect what they enclose, such as the bracket in '1>2'. With
    // an unclosed quote the token runs from the quote to index n - 2: in the case with abc, n is
    // 10 and the quote is at 5, so the token covers 5 to 8 and the final bracket is lost. When the
    // quote is itself the last of 6 characters, that range is empty and so is the token.
    std::vector<Cas> const cas = {
        {u"<a href=\"x.html\" target=_blank>",
         {u"<", u"a", u"href", u"=", u"\"x.html\"", u"target", u"=", u"_blank", u">"}},
        {u"<br/>", {u"<", u"br", u"/", u">"}},
        {u"</div>", {u"<", u"/", u"div", u">"}},
        {u"<a x='1>2'>", {u"<", u"a", u"x", u"=", u"'1>2'", u">"}},
        // A slash inside a word stays in it; only positions 1 and n - 2 stand alone.
        {u"<a/b>", {u"<", u"a/b", u">"}},
        {u"<a /x y>", {u"<", u"a", u"/x", u"y", u">"}},
        // Unclosed quote: up to the character before the last, which is not read again.
        {u"<a x=\"abc>", {u"<", u"a", u"x", u"=", u"\"abc"}},
        {u"<a x=\"", {u"<", u"a", u"x", u"=", u""}},
        // Trailing white space gives one empty token.
        {u"<a  ", {u"<", u"a", u""}},
        {u"<a\u00A0x=1\u3000>", {u"<", u"a", u"x", u"=", u"1", u">"}},
        {u"", {}},
        {u"<", {u"<"}},
    };
    // The narrowing of each unit to char serves only the failure message; the comparison uses the
    // full units.
    for (auto const &c : cas)
        EXPECT_EQ(Jetons(c.texte), c.jetons) << std::string(c.texte.begin(), c.texte.end());
}

TEST(BaliseTest, ConstruitBaliseDonneTypeNomAttributsEtXml)
{
    struct Cas {
        std::u16string texte;
        Balise::typBalise type;
        std::u16string nom;
        std::vector<std::pair<std::u16string, std::u16string>> attributs;
        std::u16string xml;
    };
    // The tag name is put in lower case, while attribute names keep their case. A valueless
    // attribute survives when another attribute follows it, as y does before z, but is dropped
    // when it comes last, as in the cases with x or b alone. For a repeated name the last value
    // wins.
    std::vector<Cas> const cas = {
        {u"<P CLASS=\"x\">", Balise::Ouvrante, u"p", {{u"CLASS", u"x"}}, u"<p CLASS=\"x\">"},
        {u"</div>", Balise::Fermante, u"div", {}, u"</div>"},
        {u"<img src=\"a.png\" />", Balise::OuvranteFermante, u"img", {{u"src", u"a.png"}}, u"<img src=\"a.png\"/>"},
        {u"<a x=1 y z=\"2\">", Balise::Ouvrante, u"a", {{u"x", u"1"}, {u"y", u""}, {u"z", u"2"}},
         u"<a x=\"1\" y z=\"2\">"},
        {u"<a x>", Balise::Ouvrante, u"a", {}, u"<a>"},
        {u"<A Href='x' b>", Balise::Ouvrante, u"a", {{u"Href", u"x"}}, u"<a Href=\"x\">"},
        {u"<a t='dit \"oui\"'>", Balise::Ouvrante, u"a", {{u"t", u"dit \"oui\""}}, u"<a t=\"dit &#34;oui&#34;\">"},
        {u"<a x=\"1\" x=\"2\">", Balise::Ouvrante, u"a", {{u"x", u"2"}}, u"<a x=\"2\">"},
        // The valueless attribute before the slash is dropped.
        {u"<input disabled/>", Balise::OuvranteFermante, u"input", {}, u"<input/>"},
        // A slash elsewhere than before the final character is ignored.
        {u"<a / b=1>", Balise::Ouvrante, u"a", {{u"b", u"1"}}, u"<a b=\"1\">"},
        // A closing tag writes the attributes it carries.
        {u"</a k=v>", Balise::Fermante, u"a", {{u"k", u"v"}}, u"</a k=\"v\">"},
        // Not an error: the name is the bracket.
        {u"<>", Balise::Ouvrante, u">", {}, u"<>>"},
        // No trimming and no entity decoding.
        {u"<a v=\" &amp; \">", Balise::Ouvrante, u"a", {{u"v", u" &amp; "}}, u"<a v=\" &amp; \">"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(std::string(c.texte.begin(), c.texte.end()));
        auto const b = Balise::ConstruitBalise(ChaineN(c.texte));
        EXPECT_EQ(b->DonneType(), c.type);
        EXPECT_EQ(U16(b->PreteMonNom()), c.nom);
        // The original text is kept untouched beside the parsed parts, so the capitals of P and
        // CLASS are still there although the name has become p.
        EXPECT_EQ(U16(b->PreteChaineOrig()), c.texte);
        auto const noms = b->DonneMesAttributs();
        // Stops the case here on a wrong count, because the loop below indexes noms by the
        // expected size.
        ASSERT_EQ(noms.Taille(), c.attributs.size());
        // The names come back in code-unit order rather than the order of the tag, so the expected
        // lists above have to be written in that order.
        for (std::size_t i = 0; i < c.attributs.size(); ++i) {
            EXPECT_EQ(U16(noms[i]), c.attributs[i].first);
            EXPECT_EQ(U16(b->PreteValeurAttribut(noms[i])), c.attributs[i].second);
        }
        // The tag is rebuilt from its parts: values get double quotes whatever the source used,
        // and a double quote inside a value becomes a numeric reference.
        EXPECT_EQ(U16(b->GenereXML()), c.xml);
    }
}

TEST(BaliseTest, TropPeuDeJetonsLanceLErreurDIndex)
{
    struct Cas {
        std::u16string texte;
        char const *explication;
    };
    // The error reports the token index that was wanted and the range that exists. A lone bracket
    // gives one token, so index 1 is beyond max 0; the empty text has no token, so max is -1;
    // after a closing slash the name is looked for one place further, at index 2.
    std::vector<Cas> const cas = {
        {u"<", "index=1 min=0 max=0"},
        {u"", "index=1 min=0 max=-1"},
        {u"</", "index=2 min=0 max=1"},
    };
    for (auto const &c : cas) {
        try {
            Balise::ConstruitBalise(ChaineN(c.texte));
            // Reached only when nothing was thrown; without it a tag accepted by mistake would let
            // the test pass.
            ADD_FAILURE() << "no error for " << std::string(c.texte.begin(), c.texte.end());
        } catch (nbk::exceptions::IndexHorsBorne const &e) {
            EXPECT_EQ(e.Explication(), UniChaine(c.explication, UniChaine::kCodageUTF8, -1));
        }
    }
}

TEST(BaliseTest, AttributsManquantsEtVidesSeDistinguentParContientAttribut)
{
    // The attribute vide is kept because Z follows it. Its value is empty, exactly like that of a
    // name that does not exist, so only ContientAttribut can tell the two apart.
    auto const b = Balise::ConstruitBalise(ChaineN(u"<a vide Z=\"1\" x=\"2\" y=\"1\">"));
    EXPECT_TRUE(b->PreteValeurAttribut(ChaineN(u"vide")).EstVide());
    EXPECT_TRUE(b->PreteValeurAttribut(ChaineN(u"absent")).EstVide());
    EXPECT_TRUE(b->ContientAttribut(ChaineN(u"vide")));
    EXPECT_FALSE(b->ContientAttribut(ChaineN(u"absent")));
    EXPECT_TRUE(b->ContientValeur(ChaineN(u"2")));
    EXPECT_FALSE(b->ContientValeur(ChaineN(u"3")));
    // Code-unit order: capitals first.
    auto const noms = b->DonneMesAttributs();
    ASSERT_EQ(noms.Taille(), 4u);
    EXPECT_EQ(U16(noms[0]), u"Z");
    EXPECT_EQ(U16(noms[1]), u"vide");
    EXPECT_EQ(U16(noms[3]), u"y");
}

TEST(BaliseTest, EstBaliseSansFinNeConnaitQueBrLinkEtMeta)
{
    // The comparison sees the lower-case name, so capitals in the source do not matter, and it
    // needs the whole name: brr is not taken for br.
    for (char16_t const *texte : {u"<BR>", u"<link rel=x>", u"<Meta/>"})
        EXPECT_TRUE(Balise::ConstruitBalise(ChaineN(texte))->EstBaliseSansFin());
    for (char16_t const *texte : {u"<img>", u"<input>", u"<brr>"})
        EXPECT_FALSE(Balise::ConstruitBalise(ChaineN(texte))->EstBaliseSansFin());
}

TEST(BaliseTest, CopieProfondeEtDeplacementQuiVideLaSource)
{
    auto const b = Balise::ConstruitBalise(ChaineN(u"<a x=\"1\">"));
    BaliseOuverte copie(*b);
    copie.AjoutAttribut(ChaineN(u"y"), ChaineN(u"2"));
    // Adding a name that is already there replaces its value; here 1 becomes empty, and x is then
    // written without an equals sign.
    copie.AjoutAttribut(ChaineN(u"x"));
    EXPECT_FALSE(b->ContientAttribut(ChaineN(u"y")));
    EXPECT_EQ(U16(b->PreteValeurAttribut(ChaineN(u"x"))), u"1");
    EXPECT_EQ(U16(copie.GenereXML()), u"<a x y=\"2\">");

    BaliseOuverte source(*b);
    BaliseOuverte cible(std::move(source));
    // The source is read after the move on purpose: its attributes must have gone to the target,
    // not have been duplicated.
    EXPECT_TRUE(source.DonneMesAttributs().EstVide());
    EXPECT_EQ(U16(cible.GenereXML()), u"<a x=\"1\">");
}

// Values from imported data must not break the markup: whatever a value holds,
// the written tag is well-formed XML and reads back as the same value.
TEST(BaliseTest, GenereXMLEchappeChevronEtEsperluette)
{
    struct Cas {
        std::u16string source;  // the tag text
        std::u16string xml;     // what GenereXML writes
        std::u16string lu;      // the value an XML reader sees
    };
    // In each row xml and lu differ wherever something was escaped. An ampersand is left alone
    // only when it begins a reference that XML accepts. The name eacute is not predefined in XML,
    // 0 and D800 are not legal characters, a capital X is not the hexadecimal mark and a missing
    // semicolon ends nothing, so in those cases the ampersand is escaped and the reader gets the
    // text back literally.
    std::vector<Cas> const cas = {
        {u"<a v='x<y & z'/>", u"<a v=\"x&lt;y &amp; z\"/>", u"x<y & z"},
        {u"<a v='\"><b c=\"'/>", u"<a v=\"&#34;>&lt;b c=&#34;\"/>", u"\"><b c=\""},
        // References already written as such are kept: values read raw come back
        // unchanged.
        {u"<a v='a&amp;b &#38; &#x26; &lt;'/>", u"<a v=\"a&amp;b &#38; &#x26; &lt;\"/>", u"a&b & & <"},
        // Anything XML would not read as a reference is escaped.
        {u"<a v='&#; &eacute; &#0; &#xD800; &#X26; &amp'/>",
         u"<a v=\"&amp;#; &amp;eacute; &amp;#0; &amp;#xD800; &amp;#X26; &amp;amp\"/>",
         u"&#; &eacute; &#0; &#xD800; &#X26; &amp"},
        {u"<a v='&'/>", u"<a v=\"&amp;\"/>", u"&"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(std::string(c.source.begin(), c.source.end()));
        auto const b = Balise::ConstruitBalise(ChaineN(c.source));
        std::u16string const xml = U16(b->GenereXML());
        EXPECT_EQ(xml, c.xml);
        // A separate parser does the reading back, so an error shared by the writing and reading
        // sides of Balise cannot hide.
        QXmlStreamReader lecteur(QString::fromStdU16String(xml));
        ASSERT_TRUE(lecteur.readNextStartElement()) << lecteur.errorString().toStdString();
        EXPECT_EQ(lecteur.attributes().value(QStringLiteral("v")).toString().toStdU16String(), c.lu);
    }
}

TEST(ElementHtmlTest, TypeNomEtTexteSelonLElement)
{
    nbk::TamponMemoire tampon(256);
    // The element is never closed, so this is not a complete document; the tolerant mode is still
    // expected to deliver its nodes.
    std::string const source = "<?xml version=\"1.0\"?><!-- c --><A b=\"1\">t";
    tampon.Mets(source.data(), source.size());
    // The bytes were just put into the buffer, and the parser has to start from the first of them.
    tampon.Positionne(0);
    nbk::ParseurXML lecteur(&tampon, nbk::ParseurXML::Tolerante);
    std::vector<nbk::ElementHtml> noeuds;
    while (lecteur.Prochain())
        noeuds.emplace_back(lecteur.DonneElement());
    ASSERT_EQ(noeuds.size(), 4u);

    // The declaration yields a node with neither a tag type nor a name, and the comment comes out
    // as a text node with part of its marks. Code that walks such nodes must expect both.
    EXPECT_EQ(noeuds[0].DonneType(), nbk::ElementHtml::TypeAutre);
    EXPECT_TRUE(noeuds[0].DonneNom().EstVide());
    EXPECT_EQ(noeuds[1].DonneType(), nbk::ElementHtml::TypeTexte);
    EXPECT_EQ(noeuds[1].DonneTexte(), U(u"< c -->"));
    EXPECT_EQ(noeuds[2].DonneType(), nbk::ElementHtml::TypeBalise);
    EXPECT_EQ(noeuds[2].DonneNom(), U(u"a"));
    EXPECT_EQ(noeuds[2].PreteValeurAttribut(U(u"b")), U(u"1"));
    EXPECT_TRUE(noeuds[2].DonneTexte().EstVide());
    EXPECT_EQ(noeuds[3].DonneTexte(), U(u"t"));
    EXPECT_TRUE(noeuds[3].PreteValeurAttribut(U(u"b")).EstVide());

    // An element may wrap no node at all; it then reports itself as not valid but still answers
    // DonneType.
    nbk::ElementHtml const vide(nullptr);
    EXPECT_FALSE(vide.EstValide());
    EXPECT_EQ(vide.DonneType(), nbk::ElementHtml::TypeAutre);
}

TEST(ElementHtmlTest, AcquiersEnfantsEtCopiePartagee)
{
    auto texte = [](char16_t const *t) {
        return std::make_shared<nbk::ElementHtml>(std::make_shared<nbk::Texte>(ChaineN(t)));
    };
    auto noeud = texte(u"n");
    auto autre = texte(u"o");
    noeud->AjouteEnfant(texte(u"a"));
    autre->AjouteEnfant(texte(u"x"));
    autre->AjouteEnfant(texte(u"y"));
    // The children are moved, not shared: they are appended behind the existing a in their own
    // order, and the giver ends up with none.
    noeud->AcquiersEnfantsDuNoeud(autre);
    std::u16string ordre;
    for (auto const &e : noeud->PreteEnfants())
        ordre += e->DonneTexte().Texte();
    EXPECT_EQ(ordre, u"axy");
    EXPECT_TRUE(autre->PreteEnfants().empty());

    // A copy gets its own list but points to the same child nodes. Adding z therefore leaves the
    // original at 3 children, whereas a change inside a shared child would show in both.
    nbk::ElementHtml copie(*noeud);
    EXPECT_EQ(copie.PreteEnfants().front(), noeud->PreteEnfants().front());
    copie.AjouteEnfant(texte(u"z"));
    EXPECT_EQ(noeud->PreteEnfants().size(), 3u);
}

TEST(ElementHtmlTest, UnArbreTresProfondSeLibereSansEpuiserLaPile)
{
    auto racine = std::make_shared<nbk::ElementHtml>(nullptr);
    auto courant = racine;
    // Each node is the only owner of the next one. Releasing such a chain by nested destructors
    // would take stack for each of the 300000 levels.
    for (int i = 0; i < 300000; ++i) {
        auto enfant = std::make_shared<nbk::ElementHtml>(nullptr);
        courant->AjouteEnfant(enfant);
        courant = enfant;
    }
    // A node still held elsewhere survives the release of its ancestors.
    std::weak_ptr<nbk::ElementHtml> const feuille = courant;
    // Drops the test's own hold on the leaf; otherwise it would outlive the tree and the last
    // check would fail.
    courant.reset();
    // A second owner two levels below the root. The release of the root must stop at this node and
    // leave its children in place, while the nodes above it go.
    auto milieu = racine->PreteEnfants().front()->PreteEnfants().front();
    racine.reset();
    EXPECT_FALSE(milieu->PreteEnfants().empty());
    milieu.reset();
    EXPECT_TRUE(feuille.expired());
}

} // namespace

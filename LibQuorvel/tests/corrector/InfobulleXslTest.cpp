// The tooltip sheet: every element the tooltips and the engine's explanations
// carry becomes readable HTML, links keep the program's scheme, nothing
// scripted or loaded comes out, and markup the sheet cannot read falls back to
// the escaped text.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "LibQuorvel/corrector/ResultatsSimplifies.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/EmplacementFichiers.h"

namespace {

using correcteur::async::TransformeInfobulle;

// The HTML parser, the searches and the expected strings all work on UTF-8 bytes, hence the
// conversion from UTF-16.
std::string U8(nbk::ChaineN const &t)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(std::u16string(t.Prete()));
}

// Names the encoding explicitly, since the XML literals hold accented and phonetic characters as
// UTF-8 bytes.
nbk::ChaineN N(std::string const &utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

// An HTML fragment parsed as a browser would (no network).
class Html {
public:
    // The encoding is passed by hand so that the parser need not guess it from the fragment. The
    // HTML parser repairs broken markup instead of refusing it, so the checks see the elements
    // that result from the repair.
    explicit Html(std::string const &utf8)
    {
        doc = htmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), "infobulle.html", "UTF-8",
                             HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    }
    // The destructor frees doc, so a copy would free it twice.
    Html(Html const &) = delete;
    Html &operator=(Html const &) = delete;
    ~Html()
    {
        if (doc)
            xmlFreeDoc(doc);
    }
    // Assert this before any check of absence: without a document Valeurs returns nothing, and a
    // test that expects zero matches would pass for no reason.
    bool Lu() const { return doc != nullptr; }
    // A node set gives one string per node: the text of an element, the value of an attribute. Any
    // other result gives a single string, so count(//br) on one line break yields "1". An
    // expression that cannot be evaluated yields nothing.
    std::vector<std::string> Valeurs(char const *expression) const
    {
        std::vector<std::string> valeurs;
        if (!doc)
            return valeurs;
        xmlXPathContextPtr contexte = xmlXPathNewContext(doc);
        xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST expression, contexte);
        if (r && r->type == XPATH_NODESET && r->nodesetval) {
            for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
                // libxml2 allocates this copy, which the caller must release with xmlFree.
                xmlChar *texte = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
                valeurs.emplace_back(texte ? reinterpret_cast<char const *>(texte) : "");
                xmlFree(texte);
            }
        } else if (r) {
            xmlChar *texte = xmlXPathCastToString(r);
            valeurs.emplace_back(reinterpret_cast<char const *>(texte));
            xmlFree(texte);
        }
        // Accepts null, so a failed evaluation needs no branch of its own.
        xmlXPathFreeObject(r);
        xmlXPathFreeContext(contexte);
        return valeurs;
    }
    // A missing node and an empty one both come back as an empty string, so use a count expression
    // where the presence itself matters.
    std::string Valeur(char const *expression) const
    {
        std::vector<std::string> const v = Valeurs(expression);
        return v.empty() ? std::string() : v.front();
    }
    // Meant for expressions that select nodes. A count(...) expression is one value and would give
    // 1 whatever the number; pass it to Valeur instead.
    std::size_t Compte(char const *expression) const { return Valeurs(expression).size(); }

private:
    htmlDocPtr doc = nullptr;
};

class InfobulleXsl : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The sheet's path is taken once per process: point the display folder
        // at the staged one before the first tooltip.
        char const *stage = std::getenv("QUORVEL_STAGE_DIR");
        // Building a std::string from a null pointer is undefined, so a missing variable has to
        // stop the set-up here.
        ASSERT_NE(stage, nullptr);
        std::string const dossier = std::string(stage) + "/Ling/AffichageDictionnaires";
        EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(dossier, UniChaine::kCodageUTF8)));
    }
};

// What no tooltip may ever carry, whatever its input.
void SansRienDActif(Html const &h, std::string const &nom)
{
    EXPECT_EQ(h.Compte("//script | //style | //link | //iframe | //object | //embed | //img | //form"), 0u) << nom;
    // Covers every attribute whose name begins with "on", such as onclick, plus those that load
    // something or carry inline style.
    EXPECT_EQ(h.Compte("//@*[starts-with(name(), 'on')] | //@src | //@style"), 0u) << nom;
    for (std::string const &href : h.Valeurs("//@href"))
        EXPECT_EQ(href.rfind("qorvdico:?action=", 0), 0u) << nom << ": " << href;
}

TEST_F(InfobulleXsl, ChaqueElementDevientDuHtmlLisible)
{
    struct Cas {
        char const *nom;
        std::string xml;
        std::string texte; // the text the user reads
        // Pairs of an XPath expression and the string it must give; counts are therefore written
        // as text, "1".
        std::vector<std::pair<char const *, std::string>> verifications;
    };
    // The dictionary link shows both decodings: the attribute a&amp;b c=d#e% is read by XML as a&b
    // c=d#e%, then percent-encoded to a%26b%20c%3Dd%23e%25, so that its & and # cannot cut the
    // link. Unknown elements lose their attributes but keep their text, and even the content of a
    // script survives as plain words.
    std::vector<Cas> const cas = {
        {"ligne d'explication",
         "<infobulle><ligne icone=\"oui\"><alerte/><titre perso=\"oui\">Accord</titre> "
         "<lien_dico mot=\"a&amp;b c=d#e%\">chat</lien_dico><separateur_dico/>"
         "<lien_guide langue=\"fr\" idArticle=\"12\">Guide</lien_guide><separateur_guide/>"
         "<lien_reglage langue=\"fr\" reglage=\"typo.espaces\">Réglage</lien_reglage><separateur_inactif/>"
         "<lien_alerte_perso identAlerte=\"7\">Alerte</lien_alerte_perso><separateur_perso/></ligne></infobulle>",
         "Accord chat · Guide · Réglage · Alerte · ",
         {{"string(//div[@class='infobulle']/div/@class)", "ligne avec_icone"},
          {"string(//span[@class='titre perso'])", "Accord"},
          {"string(//a[@class='lien_dico']/@href)", "qorvdico:?action=afficherDicosSelonFragment&mot=a%26b%20c%3Dd%23e%25"},
          {"string(//a[@class='lien_guide']/@href)", "qorvdico:?action=afficherGuides&langue=fr&idArticle=12"},
          {"string(//a[@class='lien_reglage']/@href)", "qorvdico:?action=afficherReglages&langue=fr&reglage=typo.espaces"},
          {"string(//a[@class='lien_alerte_perso']/@href)", "qorvdico:?action=afficherAlertesPerso&identAlerte=7"},
          {"count(//span[@class='alerte'])", "1"}}},
        {"rétablissement", "<infobulle><retablir>(*chat)</retablir></infobulle>", "(*chat)",
         {{"string(//span[@class='retablir'])", "(*chat)"}}},
        {"demande de reformulation",
         "<infobulle><infobulle reformulation-bloc=\"vrai\"><ligne icone=\"oui\"><demande_reformulation/></ligne>"
         "</infobulle></infobulle>",
         "", {{"count(//div[@class='infobulle reformulation-bloc']//span[@class='demande_reformulation'])", "1"}}},
        {"reformulation",
         "<infobulle><ligne indentation=\"oui\">Il <texte_reformulation>faut</texte_reformulation> partir."
         "<br/>Ensuite.</ligne><ligne mot_ignore=\"oui\">x</ligne></infobulle>",
         "Il faut partir.Ensuite.x",
         {{"string(//span[@class='texte_reformulation'])", "faut"},
          {"count(//br)", "1"},
          {"string(//div[@class='ligne mot_ignore'])", "x"}}},
        {"prononciation et graphie",
         "<infobulle><ligne><prononciation est_api=\"1\"/><graphie>ʃa</graphie></ligne></infobulle>", "ʃa",
         {{"count(//span[@class='prononciation api'])", "1"}, {"string(//span[@class='graphie'])", "ʃa"}}},
        {"balisage léger", "<infobulle><b>gras</b> <i>penché</i> <sup>e</sup></infobulle>", "gras penché e",
         {{"string(//b)", "gras"}, {"string(//i)", "penché"}, {"string(//sup)", "e"}}},
        {"élément inconnu et actif",
         "<infobulle><inconnu onclick=\"x()\" style=\"color:red\">texte é</inconnu>"
         "<script>alert(1)</script><a href=\"javascript:alert(2)\">lien</a><img src=\"http://x/y\"/></infobulle>",
         "texte éalert(1)lien", {{"string(//span[@class='balise-inconnu'])", "texte é"}}},
        {"entités et caractères réservés", "<infobulle>a &lt; b &amp;&amp; c &gt; d &#233; \"q\"</infobulle>",
         "a < b && c > d é \"q\"", {}},
    };
    for (Cas const &c : cas) {
        std::string const html = U8(TransformeInfobulle(N(c.xml)));
        Html const h(html);
        ASSERT_TRUE(h.Lu()) << c.nom;
        // The class is matched exactly, so the nested "infobulle reformulation-bloc" is not taken
        // for the outer div. The text is the concatenation of everything inside, which is why
        // "partir." and "Ensuite." touch across the line break.
        EXPECT_EQ(h.Valeur("string(//div[@class='infobulle'][1])"), c.texte) << c.nom << "\n" << html;
        for (auto const &[expression, attendu] : c.verifications)
            EXPECT_EQ(h.Valeur(expression), attendu) << c.nom << ": " << expression << "\n" << html;
        SansRienDActif(h, c.nom);
    }
}

TEST_F(InfobulleXsl, BalisageIlliscibleDonneLeTexteEchappe)
{
    struct Cas {
        char const *nom;
        std::string xml;
        std::string texte;
    };
    // The fallback drops the outer infobulle tags and shows the rest as typed: an unclosed bold
    // tag appears as "<b>gras". XML does not predefine nbsp, so that entity also stays visible as
    // written.
    std::vector<Cas> const cas = {
        {"chevrons et esperluette nus", "<infobulle>a < b & c</infobulle>", "a < b & c"},
        {"balise non fermée", "<infobulle><b>gras</infobulle>", "<b>gras"},
        {"entité inconnue", "<infobulle>a&nbsp;b</infobulle>", "a&nbsp;b"},
        {"entité externe", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><infobulle>&e;</infobulle>",
         ""},
        {"script échappé", "<infobulle><script>alert(1)</infobulle>", "<script>alert(1)"},
    };
    for (Cas const &c : cas) {
        std::string const html = U8(TransformeInfobulle(N(c.xml)));
        Html const h(html);
        ASSERT_TRUE(h.Lu()) << c.nom;
        SansRienDActif(h, c.nom);
        // The external entity names a local file; no line of it may reach the HTML.
        EXPECT_EQ(html.find("root:"), std::string::npos) << c.nom;
        // An empty expectation means that the visible text is left unchecked, as for the external
        // entity, where the two absence checks above are what counts.
        if (!c.texte.empty()) {
            EXPECT_EQ(h.Valeur("string(//div[@class='infobulle'])"), c.texte) << c.nom << "\n" << html;
        }
    }
}

TEST_F(InfobulleXsl, CorpsTresLong)
{
    std::string corps;
    // Numbered lines make a truncation visible: the count must be 20000 and the last line must
    // read "mot 19999", since numbering starts at 0.
    for (int i = 0; i < 20000; ++i)
        corps += "<ligne>mot " + std::to_string(i) + "</ligne>";
    std::string const html = U8(TransformeInfobulle(N("<infobulle>" + corps + "</infobulle>")));
    Html const h(html);
    ASSERT_TRUE(h.Lu());
    EXPECT_EQ(h.Compte("//div[@class='ligne']"), 20000u);
    EXPECT_EQ(h.Valeur("string(//div[@class='ligne'][last()])"), "mot 19999");
}

TEST_F(InfobulleXsl, TexteVide)
{
    // An empty text gives an empty string, not an HTML skeleton around nothing.
    EXPECT_TRUE(TransformeInfobulle(nbk::ChaineN()).EstVide());
}

} // namespace

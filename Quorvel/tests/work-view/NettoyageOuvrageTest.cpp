// The cleaning of a work's page XML: what stays, what goes, and the pages that
// do not parse. Each output that is not empty is parsed again and searched for
// what must never remain.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Quorvel/works/NettoyageOuvrage.h"

namespace {

// Every event attribute and URL attribute of the cleaned page, walked with
// libxml2 directly so that the check does not share the code it checks.
struct Inventaire {
    bool parse = false;
    std::vector<std::string> evenements;
    std::vector<std::string> urls;
    int ancres = 0;
};

void Parcours(xmlNode *noeud, Inventaire &inventaire)
{
    for (; noeud; noeud = noeud->next) {
        if (noeud->type != XML_ELEMENT_NODE)
            continue;
        if (std::string(reinterpret_cast<char const *>(noeud->name)) == "a")
            ++inventaire.ancres;
        for (xmlAttr *a = noeud->properties; a; a = a->next) {
            std::string const nom(reinterpret_cast<char const *>(a->name));
            xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNode *>(a));
            std::string const valeur(v ? reinterpret_cast<char const *>(v) : "");
            xmlFree(v);
            if (nom.size() >= 2 && (nom[0] | 0x20) == 'o' && (nom[1] | 0x20) == 'n')
                inventaire.evenements.push_back(nom);
            if (nom == "href" || nom == "src")
                inventaire.urls.push_back(valeur);
        }
        Parcours(noeud->children, inventaire);
    }
}

Inventaire Inventorie(std::string const &xml)
{
    Inventaire inventaire;
    xmlDoc *doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return inventaire;
    inventaire.parse = true;
    Parcours(doc->children, inventaire);
    xmlFreeDoc(doc);
    return inventaire;
}

bool ContientSansCasse(std::string texte, std::string mot)
{
    for (auto &c : texte)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return texte.find(mot) != std::string::npos;
}

// What a cleaned page may never hold.
void VerifieSain(std::string const &sortie)
{
    if (sortie.empty())
        return;
    Inventaire const inventaire = Inventorie(sortie);
    ASSERT_TRUE(inventaire.parse) << sortie.substr(0, 200);
    EXPECT_TRUE(inventaire.evenements.empty()) << inventaire.evenements.front();
    EXPECT_FALSE(ContientSansCasse(sortie, "javascript:"));
    for (auto const &url : inventaire.urls)
        EXPECT_TRUE(NettoyageOuvrage::EstUrlPermise(url)) << url;
}

struct Cas {
    char const *nom;
    std::string entree;
    // Texts the output must hold, and texts it must not (plain substrings).
    std::vector<std::string> contient;
    std::vector<std::string> absent;
    bool vide = false;
};

class NettoyageOuvrage_Table : public ::testing::TestWithParam<Cas> {};

TEST_P(NettoyageOuvrage_Table, SortieSaine)
{
    Cas const &cas = GetParam();
    std::string raison;
    std::string const sortie = NettoyageOuvrage::NettoieUTF8(cas.entree, &raison);
    if (cas.vide) {
        EXPECT_TRUE(sortie.empty()) << sortie.substr(0, 200);
        EXPECT_FALSE(raison.empty());
        return;
    }
    ASSERT_FALSE(sortie.empty()) << raison;
    VerifieSain(sortie);
    for (auto const &texte : cas.contient)
        EXPECT_NE(sortie.find(texte), std::string::npos) << texte << "\n in " << sortie;
    for (auto const &texte : cas.absent)
        EXPECT_EQ(sortie.find(texte), std::string::npos) << texte << "\n in " << sortie;
}

std::string Page(std::string const &corps)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><entree>" + corps + "</entree></page>";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NettoyageOuvrage_Table,
    ::testing::Values(
        // The anchor the pages write in an atome: kept as it is.
        Cas{"AncreExterneGardee",
            Page("<atome><a href=\"https://exemple.org/x\" class=\"lien_externe\">voir</a></atome>"),
            {"<a href=\"https://exemple.org/x\" class=\"lien_externe\">voir</a>"},
            {"&lt;a"}},
        // An anchor with an event attribute inside an atome becomes its own text.
        Cas{"AncreEvenementDevientTexte",
            Page("<atome><a href=\"qorvdico:action=synonyme\" onclick=\"vole()\">mot</a></atome>"),
            {"&lt;a href=", "onclick=", "&gt;mot&lt;/a&gt;"},
            {"<a "}},
        // The old reader's blind spots: a tag holding "?", ".", "+" or "[".
        Cas{"CaracteresDeMotifs",
            Page("<atome><a href=\"http://x.org/a?b=1+2[3]\" title=\"t.?\" onmouseover=\"f()\">y</a></atome>"),
            {"&lt;a href=\"http://x.org/a?b=1+2[3]\""},
            {"<a "}},
        // Two atome blocks on one line: the second is examined too.
        Cas{"DeuxAtomesSurUneLigne",
            Page("<atome><a href=\"http://a.org\">un</a></atome> texte <atome><a href=\"http://b.org\" "
                 "style=\"x\">deux</a></atome>"),
            {"<a href=\"http://a.org\">un</a>", "&lt;a href=\"http://b.org\" style="},
            {}},
        // Event attributes outside atome: dropped, the element stays.
        Cas{"EvenementHorsAtome", Page("<div ONLOAD=\"x()\" class=\"c\"><span onClick='y()'>z</span></div>"),
            {"<div class=\"c\">", "<span>z</span>"},
            {"ONLOAD", "onClick"}},
        // Both quote styles.
        Cas{"ApostrophesEtGuillemets",
            Page("<atome><a href='http://x.org' class='lien_externe'>a</a><a href='http://y.org' "
                 "data-x='1'>b</a></atome>"),
            {"<a href=\"http://x.org\" class=\"lien_externe\">a</a>", "&lt;a href=\"http://y.org\""},
            {}},
        // Schemes hidden by case, entities and percent escapes.
        Cas{"SchemeMajuscules", Page("<a href=\"JaVaScRiPt:alert(1)\">a</a>"), {"<a>a</a>"}, {"alert"}},
        Cas{"SchemeEntites", Page("<a href=\"&#106;ava&#x73;cript:alert(2)\">a</a>"), {"<a>a</a>"}, {"alert"}},
        Cas{"SchemePourcent", Page("<a href=\"%6Aavascript%3Aalert(3)\">a</a>"), {"<a>a</a>"}, {"alert"}},
        Cas{"SchemeDoublePourcent", Page("<a href=\"%256Aavascript:alert(4)\">a</a>"), {"<a>a</a>"}, {"alert"}},
        Cas{"SchemeTabulation", Page("<img src=\"java&#9;script:alert(5)\"/>"), {"<img/>"}, {"alert"}},
        Cas{"SchemeData", Page("<img src=\"data:text/html;base64,PHNjcmlwdD4=\"/>"), {"<img/>"}, {"data:"}},
        Cas{"SchemeVbscript", Page("<a href=\" vbscript:x\">a</a>"), {"<a>a</a>"}, {"vbscript"}},
        // The program's own schemes, the web, mail and relative addresses stay.
        Cas{"SchemesPermis",
            Page("<a href=\"qorvdico:action=synonyme&amp;id=3\">a</a><a href=\"mailto:x@y.org\">b</a>"
                 "<img src=\"images/fleche.png\"/><a href=\"BrenmarApp://Ling/x.html#p\">c</a>"
                 "<a href=\"file:///tmp/a.pdf\">d</a><a href=\"#ancre\">e</a>"),
            {"qorvdico:action=synonyme&amp;id=3", "mailto:x@y.org", "images/fleche.png", "BrenmarApp://Ling/x.html#p",
             "file:///tmp/a.pdf", "href=\"#ancre\""},
            {}},
        // Plain text mentions of the scheme go too, in any case, even rebuilt.
        Cas{"JavascriptDansLeTexte", Page("<p>JAVASCRIPT: et javajavascript:script: x</p>"), {"<p> et  x</p>"}, {}},
        // Removing "javascript:" must not make new markup of what surrounds it.
        Cas{"RetraitRefaitHref", Page("<a hrjavascript:ef='qorvd2ico:x'>j</a>"), {">j</a>"}, {"href", "qorvd2ico"}},
        Cas{"RetraitRefaitEvenement", Page("<p ojavascript:nclick=\"vole()\">t</p>"), {"<p>t</p>"}, {"vole"}},
        // The page the fuzz harness found it with.
        Cas{"RetraitRefaitHrefTrouvaille",
            "<page><div class=\"syn\" id=\"s0\"><a hrjavascript:ef='qorvd2ico:actn=synonyme&amp;id=s1'>j/li</a>"
            "</div><img src=\"%aAO6vascript:x\"/><p><![CDATA[<a hreHTMLf=\"JavaScript:y\"TY   TYPE >a</PE >z</a>]]>"
            "</p></page>",
            {"j/li</a>"},
            {"qorvd2ico"}},
        // Nested anchors: the outer one refused carries the inner one with it as text.
        Cas{"AncresImbriquees",
            Page("<atome><a href=\"http://x.org\" onclick=\"f()\"><b><a href=\"http://y.org\">i</a></b></a></atome>"),
            {"&lt;b&gt;&lt;a href=\"http://y.org\"&gt;i&lt;/a&gt;&lt;/b&gt;"},
            {"<a ", "<b>"}},
        Cas{"AncreInterieureRefusee",
            Page("<atome><a href=\"http://x.org\"><span><a href=\"http://y.org\" id=\"q\">i</a></span></a></atome>"),
            {"<a href=\"http://x.org\"><span>&lt;a href=\"http://y.org\" id=\"q\"&gt;i&lt;/a&gt;</span></a>"},
            {}},
        // CDATA: its markup is text and is written back escaped.
        Cas{"Cdata", Page("<p><![CDATA[<a href=\"javascript:x()\" onclick=\"y\">c</a>]]></p>"),
            {"&lt;a href=\"x()\" onclick=\"y\"&gt;c&lt;/a&gt;"},
            {"<a ", "CDATA"}},
        // Pages that do not parse are never shown.
        Cas{"Vide", "", {}, {}, true}, Cas{"Blancs", "  \n ", {}, {}, true},
        Cas{"MalFormee", Page("<atome><a href=\"x\" onclick=\"y\">t</atome>"), {}, {}, true},
        Cas{"Tronquee", Page("<p>texte").substr(0, 60), {}, {}, true},
        Cas{"EntiteInconnue", Page("<p>&nbsp;</p>"), {}, {}, true},
        Cas{"TexteSeul", "<script>alert(1)", {}, {}, true},
        Cas{"DtdInterne",
            "<!DOCTYPE page [<!ENTITY j \"javascript:\">]><page><a href=\"&j;alert(1)\">a</a></page>", {}, {},
            true},
        Cas{"DtdExterne", "<!DOCTYPE page SYSTEM \"file:///etc/passwd\"><page/>", {}, {}, true}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });

// Large pages: ten thousand atome blocks, each with a refused anchor, and a
// page of about ten megabytes, come back clean and complete.
TEST(NettoyageOuvrage, GrandesPages)
{
    std::string atomes;
    for (int i = 0; i < 10000; ++i)
        atomes += "<atome><a href=\"http://x.org/" + std::to_string(i) + "\" onclick=\"f()\">m</a></atome>";
    std::string const sortie = NettoyageOuvrage::NettoieUTF8(Page(atomes));
    ASSERT_FALSE(sortie.empty());
    VerifieSain(sortie);
    EXPECT_EQ(Inventorie(sortie).ancres, 0);
    EXPECT_NE(sortie.find("http://x.org/9999"), std::string::npos);

    std::string gros;
    std::string const bloc = "<p class=\"def\">Une d\xC3\xA9" "finition <a href=\"qorvdico:action=synonyme\">mot</a>"
                             " avec un texte assez long pour remplir la page.</p>\n";
    while (gros.size() < 10 * 1024 * 1024)
        gros += bloc;
    std::string const grosse = NettoyageOuvrage::NettoieUTF8(Page(gros));
    ASSERT_FALSE(grosse.empty());
    EXPECT_GT(grosse.size(), 10u * 1024 * 1024);
    EXPECT_EQ(Inventorie(grosse).ancres, static_cast<int>(gros.size() / bloc.size()));
}

// Deep nesting, beyond what a recursive walk would bear, is refused by the
// parser's own limit or cleaned, never shown raw.
TEST(NettoyageOuvrage, ImbricationProfonde)
{
    std::string xml;
    for (int i = 0; i < 100000; ++i)
        xml += "<d onclick=\"x\">";
    for (int i = 0; i < 100000; ++i)
        xml += "</d>";
    std::string raison;
    std::string const sortie = NettoyageOuvrage::NettoieUTF8(xml, &raison);
    if (sortie.empty()) {
        EXPECT_FALSE(raison.empty());
    }
    VerifieSain(sortie);
}

// Truncating a real-looking page anywhere gives an empty page or a clean one.
TEST(NettoyageOuvrage, PagesTronquees)
{
    std::string const page = Page("<atome><a href=\"qorvdico:action=synonyme&amp;id=2\" class=\"syn\">beau</a>"
                                  "</atome><p onclick=\"f()\">joli <a href='javascript:x'>y</a></p>");
    for (std::size_t n = 0; n < page.size(); ++n)
        VerifieSain(NettoyageOuvrage::NettoieUTF8(page.substr(0, n)));
}

TEST(NettoyageOuvrage, SurUniChaine)
{
    UniChaine xml(QStringLiteral("<page><p onclick=\"x\">\u00e9t\u00e9</p></page>"));
    NettoieXmlOuvrage(xml);
    EXPECT_EQ(QString(xml), QStringLiteral("<page><p>\u00e9t\u00e9</p></page>\n"));
    // HTML's named references are read, as the page's rendering reads them.
    UniChaine entites(QStringLiteral("<page><p title=\"&eacute;\">a&nbsp;b&amp;c &inconnue;</p></page>"));
    NettoieXmlOuvrage(entites);
    EXPECT_TRUE(entites.EstVide()); // an unknown name still fails the parse
    UniChaine nommees(QStringLiteral("<page><p title=\"&eacute;\">a&nbsp;b&amp;c</p></page>"));
    NettoieXmlOuvrage(nommees);
    EXPECT_EQ(QString(nommees), QStringLiteral("<page><p title=\"\u00e9\">a\u00a0b&amp;c</p></page>\n"));
    UniChaine casse(QStringLiteral("<page><p>"));
    NettoieXmlOuvrage(casse);
    EXPECT_TRUE(casse.EstVide());
}

} // namespace

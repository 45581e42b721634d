// The mutable XML tree: what it refuses to read, the walk (order, skipping,
// depth) and the rewriting of elements, and damaged input.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/markup/ArbreXml.h"

namespace {

using nbk::ArbreXml;

TEST(ArbreXml, TextesRefuses)
{
    // The case with a zero byte passes its length, 8, because a string built from the bare literal
    // would end at the zero and hold only the opening tag.
    struct Cas {
        char const *nom;
        std::string texte;
    } const cas[] = {
        {"vide", ""},
        {"texte", "bonjour"},
        {"non fermee", "<a><b></a>"},
        {"deux racines", "<a/><b/>"},
        {"entite inconnue", "<a>&nbsp;</a>"},
        {"dtd interne", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"dtd externe", "<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\"><a/>"},
        {"octets invalides", std::string("<a>\xFF\xFE</a>")},
        {"zero", std::string("<a>\0</a>", 8)},
        {"trop profond", [] {
             // 5000 opening tags and no closing one: the missing ends alone already make this text
             // malformed.
             std::string t;
             for (int i = 0; i < 5000; ++i)
                 t += "<d>";
             return t;
         }()},
    };
    for (auto const &c : cas) {
        // A fresh tree for each case; after a refusal it has an error text, writes nothing and
        // offers no element to the walk.
        ArbreXml arbre;
        EXPECT_FALSE(arbre.Lis(c.texte)) << c.nom;
        EXPECT_FALSE(arbre.Erreur().empty()) << c.nom;
        EXPECT_TRUE(arbre.Ecris().empty()) << c.nom;
        int visites = 0;
        arbre.Parcours([&visites](ArbreXml::Element &) { return ++visites > 0; });
        EXPECT_EQ(visites, 0) << c.nom;
    }
}

// Every prefix of a document is refused or read whole, never half-read.
TEST(ArbreXml, Troncatures)
{
    std::string const texte = "<?xml version=\"1.0\"?><r a='1'><!-- c --><b x=\"&amp;\">t<![CDATA[<i>]]></b></r>";
    for (std::size_t n = 0; n < texte.size(); ++n) {
        ArbreXml arbre;
        // Either outcome passes, but each has its duty: a text that is read must be writable, and
        // one that is refused must leave an error.
        if (arbre.Lis(std::string_view(texte).substr(0, n)))
            EXPECT_FALSE(arbre.Ecris().empty()) << n;
        else
            EXPECT_FALSE(arbre.Erreur().empty()) << n;
    }
    ArbreXml arbre;
    ASSERT_TRUE(arbre.Lis(texte));
    // CDATA comes back as escaped text; the declaration is not written.
    EXPECT_EQ(arbre.Ecris(), "<r a=\"1\"><!-- c --><b x=\"&amp;\">t&lt;i&gt;</b></r>\n");
}

TEST(ArbreXml, ParcoursEtReecriture)
{
    ArbreXml arbre;
    ASSERT_TRUE(arbre.Lis("<r><a id='1' onclick=\"x\"><b/></a><c><d/></c><a:e xmlns:a=\"urn:x\" a:href=\"y\"/></r>"));
    std::vector<std::string> ordre;
    // The callback's answer decides whether the walk goes down: false skips the children, which is
    // why d is missing from the expected order.
    arbre.Parcours([&ordre](ArbreXml::Element &e) {
        ordre.push_back(e.Nom());
        if (e.Nom() == "a") {
            auto const attributs = e.Attributs();
            EXPECT_EQ(attributs.size(), 2u);
            EXPECT_TRUE(e.ANom("a") && !e.ANom("ab") && e.AAttributs());
            EXPECT_EQ(e.NomsAttributs(), (std::vector<std::string>{"id", "onclick"}));
            EXPECT_EQ(e.ValeurAttribut("onclick"), "x");
            EXPECT_EQ(e.ValeurAttribut("absent"), "");
            // The tree is changed under the walk, which still goes on to the child b.
            e.RetireAttribut("onclick");
            EXPECT_FALSE(e.ADansSesAncetres("c"));
            EXPECT_TRUE(e.ADansSesAncetres("r"));
        }
        if (e.Nom() == "b") {
            EXPECT_FALSE(e.AAttributs());
        }
        if (e.Nom() == "c") {
            EXPECT_EQ(e.Source(), "<c><d/></c>");
            // The argument is built before the element is replaced. It goes back as plain text, so
            // its brackets are written escaped, and the walk continues with the next sibling.
            e.RemplaceParTexte(e.Source());
            return false; // its child is not visited
        }
        if (e.Nom() == "e") {
            // The namespace declaration is not listed among the attributes, so only href counts.
            // The declaration is still in the output after href has been removed.
            auto const attributs = e.Attributs();
            EXPECT_EQ(attributs.size(), 1u);
            EXPECT_EQ(attributs.front().first, "href"); // the local name
            e.RetireAttribut("href");
        }
        return true;
    });
    EXPECT_EQ(ordre, (std::vector<std::string>{"r", "a", "b", "c", "e"}));
    EXPECT_EQ(arbre.Ecris(), "<r><a id=\"1\"><b/></a>&lt;c&gt;&lt;d/&gt;&lt;/c&gt;<a:e xmlns:a=\"urn:x\"/></r>\n");
}

// The walk is not recursive: the deepest tree the parser takes is walked whole.
TEST(ArbreXml, ArbreProfond)
{
    std::string texte;
    // Each level is exactly one element, so the number of visits must equal the depth.
    int const profondeur = 250;
    for (int i = 0; i < profondeur; ++i)
        texte += "<d>";
    for (int i = 0; i < profondeur; ++i)
        texte += "</d>";
    ArbreXml arbre;
    ASSERT_TRUE(arbre.Lis(texte)) << arbre.Erreur();
    int visites = 0;
    arbre.Parcours([&visites](ArbreXml::Element &) {
        ++visites;
        return true;
    });
    EXPECT_EQ(visites, profondeur);
}

} // namespace

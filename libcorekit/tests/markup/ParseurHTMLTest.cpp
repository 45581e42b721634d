#include "libcorekit/markup/ParseurHTML.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/markup/Balise.h"
#include "libcorekit/markup/ElementHtml.h"

namespace {

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

using nbk::ChaineN;
using nbk::ElementHtml;

std::string U8(UniChaine const &u)
{
    return nbk::to_string(T(u));
}

// The tree as text: a tag is its name and its children in brackets, a text is
// quoted, a comment starts with "!", anything else (declarations) is "?".
std::string Arbre(ElementHtml const &noeud)
{
    std::string s;
    switch (noeud.DonneType()) {
    case ElementHtml::TypeTexte:
        s = (noeud.PreteElement()->EstCommentaire() ? "!\"" : "\"") + U8(noeud.DonneTexte()) + "\"";
        break;
    case ElementHtml::TypeBalise:
        s = U8(noeud.DonneNom());
        if (static_cast<nbk::Balise const &>(*noeud.PreteElement()).EstOuvranteFermante())
            s += "/";
        break;
    default:
        s = "?";
    }
    if (noeud.PreteEnfants().empty())
        return noeud.DonneType() == ElementHtml::TypeBalise ? s + "[]" : s;
    s += "[";
    bool premier = true;
    for (auto const &enfant : noeud.PreteEnfants()) {
        if (!premier)
            s += ",";
        premier = false;
        s += Arbre(*enfant);
    }
    return s + "]";
}

std::string Analyse(std::u16string_view texte)
{
    return Arbre(*nbk::ParseurHTML().Analyse(ChaineN(texte)));
}

TEST(ParseurHTMLTest, RepareLImbricationParLesFermetures)
{
    struct Cas {
        std::u16string texte;
        std::string arbre;
    };
    std::vector<Cas> const cas = {
        {u"<p>a<br>b</p>", "racine[p[\"a\",br[],\"b\"]]"},
        {u"<div><span>x</div>y", "racine[div[span[],\"x\"],\"y\"]"},
        {u"a</b>c", "racine[\"a\",\"c\"]"},
        {u"<ul><li>1<li>2</ul>", "racine[ul[li[],\"1\",li[],\"2\"]]"},
        {u"<p>x", "racine[p[\"x\"]]"},
        {u"</racine>x</Racine>", "racine[\"x\"]"},
        {u"", "racine[]"},
        {u"<P>x</p>y", "racine[p[\"x\"],\"y\"]"},
        // The nearest open element of the name is closed.
        {u"<a><a>x</a>y</a>z", "racine[a[a[\"x\"],\"y\"],\"z\"]"},
        {u"<?xml version=\"1.0\"?><!--c--><a/><b >", "racine[?,!\"<c-->\",a/[],\"<b >\"]"},
        // Tag soup stays text.
        {u"<<a>>", "racine[\"<\",a[\">\"]]"},
    };
    for (auto const &c : cas)
        EXPECT_EQ(Analyse(c.texte), c.arbre) << std::string(c.texte.begin(), c.texte.end());
}

TEST(ParseurHTMLTest, LaRacineEstUneBaliseOuvranteNommeeRacine)
{
    auto const racine = nbk::ParseurHTML().Analyse(ChaineN(u"x"));
    auto const &balise = static_cast<nbk::Balise const &>(*racine->PreteElement());
    EXPECT_TRUE(balise.EstOuvrante());
    // What the tokenising rules make of "<Racine></Racine>": one stray attribute.
    EXPECT_TRUE(balise.ContientAttribut(ChaineN(u"<")));
    EXPECT_EQ(balise.DonneMesAttributs().Taille(), 1u);
    EXPECT_EQ(racine->DonneNom(), U(u"racine"));
    EXPECT_EQ(racine->PreteEnfants().size(), 1u);
}

TEST(ParseurHTMLTest, EntreesHostiles)
{
    // Deep nesting, never closed: built and released without exhausting the stack.
    std::u16string profond;
    for (int i = 0; i < 200000; ++i)
        profond += u"<d>";
    auto racine = nbk::ParseurHTML().Analyse(ChaineN(profond));
    int profondeur = 0;
    for (ElementHtml const *n = racine.get(); !n->PreteEnfants().empty(); n = n->PreteEnfants().front().get())
        ++profondeur;
    EXPECT_EQ(profondeur, 200000);
    racine.reset();

    // Many closing tags that match nothing, each against a deep stack.
    std::u16string orphelins = profond.substr(0, 3 * 20000);
    for (int i = 0; i < 20000; ++i)
        orphelins += u"</x>";
    orphelins += u"</d>";
    EXPECT_EQ(nbk::ParseurHTML().Analyse(ChaineN(orphelins))->PreteEnfants().size(), 1u);

    // A lone surrogate and a no-break space inside a tag.
    std::u16string bizarre = u"<p t=\"";
    bizarre += char16_t(0xD800);
    bizarre += u"\">a<b\u00A0c>d</p>";
    EXPECT_EQ(Analyse(bizarre), "racine[p[\"a\",\"<b\",\"\u00A0c>d\"]]");
}

} // namespace

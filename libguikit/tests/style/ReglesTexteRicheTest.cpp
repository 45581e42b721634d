/*
 * Exercises the rich text functions that the style uses, mostly with DStyleProxy's base rules.
 * InterpretePourAffichage turns a marked-up text into one ready for display and reports malformed
 * markup through its last argument, while ContientBaliseConnue only tells whether a text holds a
 * tag that the rules know. Two tables drive these functions; separate tests cover empty rules, the
 * storage of a rule table in a QVariant, and very large texts.
 */
#include <gtest/gtest.h>

#include <QMetaType>
#include <QVariant>

#include "libguikit/style/DStyleProxy.h"
#include "libguikit/style/ReglesTexteRiche.h"

namespace {

using texte_riche_style::ContientBaliseConnue;
using texte_riche_style::InterpretePourAffichage;

// One text with its expected output. When echec is true, attendu is the whole input escaped and
// not a partial interpretation.
struct CasInterpretation {
    char const *nom;
    char16_t const *entree;
    char16_t const *attendu;
    bool echec;
};

// The base rules over the interpreter, as the style's item texts see them.
CasInterpretation const kCasInterpretation[] = {
    {"GrasInchange", u"un <b>mot</b> gras", u"un <b>mot</b> gras", false},
    {"SautDeLigne", u"a<br/>b", u"a<br>b", false},
    {"DeuxPairesCoteACote", u"x<sup>2</sup> et <i>y</i>", u"x<sup>2</sup> et <i>y</i>", false},
    {"ItaliqueDansGras", u"<b>a <i>b</i> c</b>", u"<b>a <i>b</i> c</b>", false},
    {"AttributSansRegle", u"<span style=\"color:red\">r</span>", u"<span style=\"color:red\">r</span>", false},
    {"InferieurSeulPuisItalique", u"a < b et <i>c</i>", u"a < b et <i>c</i>", false},
    {"CommenceParUneFermante", u"</b>x<b>y</b>", u"</b>x<b>y</b>", false},
    {"BaliseVide", u"a <> b <b>c</b>", u"a <> b <b>c</b>", false},
    // Entities stay entities, so that Qt shows them as characters: an escaped tag
    // never becomes a tag.
    {"EntiteEchappeeResteTexte", u"&lt;img src=x&gt; <b>y</b>", u"&lt;img src=x&gt; <b>y</b>", false},
    {"EsperluetteEchappee", u"&amp;lt; <b>z</b>", u"&amp;lt; <b>z</b>", false},
    // Malformed markup: the whole text escaped, shown as written.
    {"GrasNonFerme", u"<b>gras", u"&lt;b&gt;gras", true},
    {"FermanteDUneAutre", u"<b>x</i>", u"&lt;b&gt;x&lt;/i&gt;", true},
    {"OuvranteEnDernier", u"a <i>", u"a &lt;i&gt;", true},
};

class Interpretation : public ::testing::TestWithParam<CasInterpretation> {};

TEST_P(Interpretation, BaseRules)
{
    CasInterpretation const &c = GetParam();
    // Starts false, so a successful case passes whether the function writes false or leaves the
    // flag alone.
    bool echec = false;
    QString const sortie = InterpretePourAffichage(UniChaine(c.entree), DStyleProxy::DonneReglesDeBase(), &echec);
    EXPECT_EQ(sortie, QString::fromUtf16(c.attendu));
    EXPECT_EQ(echec, c.echec);
}

INSTANTIATE_TEST_SUITE_P(TexteRicheStyle, Interpretation, ::testing::ValuesIn(kCasInterpretation),
                         [](auto const &i) { return std::string(i.param.nom); });

struct CasBalise {
    char const *nom;
    char16_t const *texte;
    bool connue;
};

// A tag counts as known only as a bare opening or self-closing tag that the rules name: "<b>" and
// "<br/>" do, while "</b>" alone, "<b class=x>" and the unlisted "<m>" do not. Escaped entities
// are no tags either.
CasBalise const kCasBalises[] = {
    {"Gras", u"<b>x</b>", true},
    {"SautDeLigne", u"a<br/>b", true},
    {"InferieurSeul", u"a < b", false},
    {"FermanteSeule", u"a </b> c", false},
    {"BaliseVide", u"<>", false},
    {"Inconnue", u"<m>x</m>", false},
    {"NomAvecAttribut", u"<b class=x>y</b>", false},
    {"Vide", u"", false},
    {"EntiteEchappee", u"&lt;b&gt;", false},
};

class BaliseConnue : public ::testing::TestWithParam<CasBalise> {};

TEST_P(BaliseConnue, AgainstTheBaseRules)
{
    EXPECT_EQ(ContientBaliseConnue(UniChaine(GetParam().texte), DStyleProxy::DonneReglesDeBase()),
              GetParam().connue);
}

INSTANTIATE_TEST_SUITE_P(TexteRicheStyle, BaliseConnue, ::testing::ValuesIn(kCasBalises),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(TexteRicheStyle, EmptyTableKnowsNoTagAndEmptyRuleCountsAsAbsent)
{
    EXPECT_FALSE(ContientBaliseConnue(UniChaine(u"<b>x</b>"), TableReglesBalises()));
    TableReglesBalises table;
    // A default-constructed rule is stored under "b", so the key exists in the table, yet the tag
    // must still be treated as unknown.
    table[UniChaine(u"b")] = RegleBalise();
    EXPECT_FALSE(ContientBaliseConnue(UniChaine(u"<b>x</b>"), table));
}

TEST(TexteRicheStyle, RuleTableIsRegisteredUnderItsName)
{
    // The registration returns the meta-type id, and looking the type up by name must lead to the
    // same id; otherwise a lookup by name would miss the type.
    int const id = texte_riche_style::EnregistreMapDeRegles();
    EXPECT_EQ(QMetaType::fromName("MapDeRegles").id(), id);
    MapDeRegles regles;
    regles[eContexteSelection] = DStyleProxy::DonneReglesDeBase();
    QVariant const v = QVariant::fromValue(regles);
    ASSERT_TRUE(v.canConvert<MapDeRegles>());
    // The table went through a QVariant, the way a widget property carries it to the style, and
    // its four base rules must come back under the same context.
    EXPECT_EQ(v.value<MapDeRegles>().value(eContexteSelection).size(), 4u);
}

// Deep, unbalanced and megabyte texts end, and give plain text.
TEST(TexteRicheStyle, HostileTextsEndAsPlainText)
{
    struct Cas {
        char const *nom;
        QString texte;
    };
    // The four texts strain different things: 300 nested but balanced pairs, 20000 openings
    // without an end, about 1050000 characters of well-formed text (15 times 70000), and 300000
    // lone "<" signs. Even the two well-formed ones must come out as plain text.
    Cas const cas[] = {
        {"ImbricationProfonde", QStringLiteral("<b>").repeated(300) + u'x' + QStringLiteral("</b>").repeated(300)},
        {"OuvrantesSansFin", QStringLiteral("<i>").repeated(20000)},
        {"MegaOctetDeTexte", QStringLiteral("abc <b>d</b> e ").repeated(70000)},
        {"InferieursSeuls", QStringLiteral("< ").repeated(300000)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        bool echec = false;
        QString const sortie = InterpretePourAffichage(UniChaine(c.texte), DStyleProxy::DonneReglesDeBase(), &echec);
        EXPECT_FALSE(sortie.isEmpty());
        // Escaping writes "<" as "&lt;", so a single raw "<" left in the output means that part of
        // the text was not escaped.
        EXPECT_FALSE(sortie.contains(u'<')) << "a refused or huge text is escaped whole";
    }
}

} // namespace

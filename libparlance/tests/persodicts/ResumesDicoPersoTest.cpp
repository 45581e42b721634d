// The senses and summaries of a personal-dictionary word: the cut at "◊" and
// "¤", the cleaning and nesting repair of each sense (hostile markup included),
// the no-definition text in the word's language, the two summary kinds and the
// list of summaries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using rdico::DonneResumeDicoPerso;
using rdico::DonneResumesDicoPerso;
using rdico::SensDefinitionDicoPerso;

// The pair of overloads lets an expectation be written the same way for either string type.
std::string U8(UniChaine const &t)
{
    return to_string(t);
}

std::string U8(nbk::ChaineN const &t)
{
    return nbk::to_string(t);
}

class ResumesDicoPerso : public ::testing::Test {
protected:
    // Needed before any summary is asked for, because the text shown for a word without definition
    // is a translated one.
    void SetUp() override { InitLocaleLibparlance(*contexte.localisationPartagee); }

    // Stores the text as the French definition of a bilingual entry and asks for the French
    // senses, so the path under test is the one a stored definition takes. The senses come back as
    // UTF-8 in their order in the definition.
    std::vector<std::string> Sens(std::string const &definition)
    {
        rdico::InfoFormeCanoniqueDicoPersoMultilingue entree;
        entree.MetsDefinition(eLangue::Francais, nbk::ChaineN(UniChaine(definition, UniChaine::kCodageUTF8)));
        std::vector<std::string> s;
        for (UniChaine const &sens : SensDefinitionDicoPerso(contexte, entree, eLangue::Francais))
            s.push_back(U8(sens));
        return s;
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ResumesDicoPerso, SensesAreCutCleanedAndRepaired)
{
    // An expected list holds one string per sense, so a row checks the number of pieces as well as
    // the repair of each.
    struct Cas {
        char const *nom;
        std::string definition;
        std::vector<std::string> sens;
    };
    // Blank pieces vanish: the second row cuts into five, of which three are empty or blank,
    // leaving "a" and "b". Kept tags lose their refused attributes, a tag that is not kept becomes
    // text with its angle brackets written as numeric entities, and a lone ampersand becomes
    // "&amp;". Cutting precedes repair: the bold opened before the separator is closed in the
    // first sense, and its orphan end tag in the second gets an empty pair.
    std::vector<Cas> const table = {
        {"two senses", "  premier sens \u25CA second sens ", {"premier sens", "second sens"}},
        {"both separators, empty pieces skipped", "\u00A4 a \u25CA\u25CA b \u00A4  ", {"a", "b"}},
        {"italic left open inside a closed bold", "<b>x <i>y</b> z", {"<b>x <i>y</i></b> z"}},
        {"stray italic end tag", "a</i>b", {"a<i></i>b"}},
        {"unknown tag shown as text, line break dropped", "<u>s</u><br/>t", {"&#60;u&#62;s&#60;/u&#62;t"}},
        {"script and event attribute",
         "<script>alert(1)</script><b onclick=\"x()\">g</b>",
         {"&#60;script&#62;alert(1)&#60;/script&#62;<b>g</b>"}},
        {"javascript link loses its address, a safe one keeps it",
         "<a href=\"javascript:alert(1)\">l</a> \u25CA <a href=\"https://ex.org/\">m</a>",
         {"<a>l</a>", "<a href=\"https://ex.org/\">m</a>"}},
        {"entities and a stray ampersand", "caf&eacute; R&D &lt;", {"café R&amp;D &#60;"}},
        {"markup across a separator is repaired on each side", "<b>un \u25CA deux</b>", {"<b>un</b>", "deux<b></b>"}},
        {"blank-only text between elements", "<i>a</i>   <b>b</b>", {"<i>a</i><espace/><b>b</b>"}},
    };
    for (Cas const &c : table) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Sens(c.definition), c.sens);
    }
}

TEST_F(ResumesDicoPerso, LargeAndDeepDefinitions)
{
    std::string grand;
    // One unit is 21 bytes in UTF-8, so the text ends less than one unit beyond 1 MiB.
    while (grand.size() < (1u << 20))
        grand += "mot <b>gras</b> & \u00E9 ";
    std::vector<std::string> const un = Sens(grand);
    ASSERT_EQ(un.size(), 1u);
    // A loose lower bound that catches a truncated result without fixing its exact size.
    EXPECT_GT(un[0].size(), grand.size() / 2);
    // Position 4 is just after "mot ", so the first unit is found in its place with its tag kept
    // and its ampersand escaped.
    EXPECT_EQ(un[0].find("<b>gras</b> &amp; \u00E9"), 4u);

    std::string profond;
    // None of these tags is closed, so the repair has to add 10000 end tags. The expected text is
    // 30000 + 1 + 40000 = 70001 characters, which any limit on nesting depth would change.
    for (int i = 0; i < 10000; ++i)
        profond += "<b>";
    profond += "x";
    std::vector<std::string> const deux = Sens(profond);
    ASSERT_EQ(deux.size(), 1u);
    std::string attendu;
    for (int i = 0; i < 10000; ++i)
        attendu += "<b>";
    attendu += "x";
    for (int i = 0; i < 10000; ++i)
        attendu += "</b>";
    EXPECT_EQ(deux[0], attendu);
}

TEST_F(ResumesDicoPerso, SummariesOfEachKind)
{
    rdico::InfoFormeCanoniqueDicoPersoMultilingue entree;
    // The cut removes the blanks around the separator, and the summary joins the two senses again
    // with a bullet between single spaces.
    entree.MetsDefinition(eLangue::Francais, nbk::ChaineN(u"<i>un</i> \u25CA deux"));
    EXPECT_EQ(U8(DonneResumeDicoPerso(contexte, eLangue::Francais, entree, rdico::kResumeDefinitionsDicoPerso)),
              "<i>un</i> \u2022 deux");
    // For these types, the negative one included, the answer is an empty text rather than a
    // failure.
    for (int type : {0, 1, 9, 11, 12, 14, -1})
        EXPECT_TRUE(DonneResumeDicoPerso(contexte, eLangue::Francais, entree, ResumesDicos::eTypeDictionnaire{type})
                        .EstVide())
            << type;

    nbk::ListeT<ResumesDicos::Resume> resumes;
    // A blank entry is put in first to show that the call replaces the content of the list:
    // appending would give three entries instead of two.
    resumes.Ajoute(ResumesDicos::Resume{});
    EXPECT_TRUE(DonneResumesDicoPerso(contexte, eLangue::Francais, entree, resumes));
    ASSERT_EQ(resumes.Taille(), 2u);
    EXPECT_EQ(resumes[0].type, rdico::kResumeDefinitionsDicoPerso);
    // The cardinality is the number of senses, here "un" and "deux", although they share one text.
    EXPECT_EQ(resumes[0].cardinalitay, 2);
    EXPECT_EQ(resumes[0].info, 0);
    EXPECT_EQ(U8(resumes[0].texte), "<i>un</i> \u2022 deux");
    // The conjugation summary comes always, even empty.
    EXPECT_EQ(resumes[1].type, rdico::kResumeConjugaisonDicoPerso);
    EXPECT_TRUE(resumes[1].texte.EstVide());
}

TEST_F(ResumesDicoPerso, NoDefinitionShowsTheItalicTextInTheWordsLanguage)
{
    rdico::InfoFormeCanoniqueDicoPersoMultilingue bilingue;
    // A definition made of blanks counts as no definition, since no sense is left after the
    // cleaning.
    bilingue.MetsDefinition(eLangue::Francais, nbk::ChaineN(u"   "));
    nbk::ListeT<ResumesDicos::Resume> resumes;
    ASSERT_TRUE(DonneResumesDicoPerso(contexte, eLangue::Francais, bilingue, resumes));
    ASSERT_EQ(resumes.Taille(), 2u);
    // The replacement text counts as one sense, so the cardinality is 1 and not 0.
    EXPECT_EQ(resumes[0].cardinalitay, 1);
    EXPECT_EQ(U8(resumes[0].texte), "<i>Aucune définition pour ce mot</i>");

    // An English word: the English text, whatever the interface language.
    rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree anglais(4);
    EXPECT_EQ(U8(DonneResumeDicoPerso(contexte, eLangue::Anglais, anglais, rdico::kResumeDefinitionsDicoPerso)),
              "<i>No definition for this word</i>");
}

} // namespace

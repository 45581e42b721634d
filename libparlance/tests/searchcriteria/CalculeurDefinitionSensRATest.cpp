/*
 * Checks how a word found by a search gets its definition text. The tests fill a source held in
 * memory with entries, summaries, word forms and textual marks, then hand it with a word to the
 * shared calculator, which picks an entry, a sense or a locution, joins the marks and highlights
 * words. The source also records which articles and summaries were requested, so a test can tell
 * where a text came from and not just what it says. The last test goes through the word itself,
 * which keeps its first result.
 */
#include "libparlance/searchcriteria/CalculeurDefinitionSensRA.h"

#include <gtest/gtest.h>

#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/tests/fixture/SourceDefinitionsReglable.h"

namespace {

using fixture::Def;
using fixture::Marques;
using fixture::Sens;
using Cle = eTypeIdentValDynamique;
using V = ValeurDynamiqueRechAvancee;

// The numbers matter as much as the names: the table of mark separators below uses 1 and 2 for the
// same languages.
constexpr eLangue kFrancais = static_cast<eLangue>(1);
constexpr eLangue kAnglais = static_cast<eLangue>(2);

nbk::ChaineN C(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// The word starts without an expression index, so it is read as an entry and not as a locution.
// Tests that need a host or an expression set those fields afterwards, before asking for the
// definition.
MotRechercheAvanceeImpl Mot(unsigned int noMot, uint8_t noSens, eLangue langue = kFrancais)
{
    MotRechercheAvanceeImpl mot;
    mot.noMot = noMot;
    mot.noSens = noSens;
    mot.langue = langue;
    mot.indexExpression = MotRechercheAvanceeImpl::kSansExpression;
    return mot;
}

// GoogleTest builds a new fixture object for each test, so entries changed and requests counted in
// one test don't reach the next. The calculator is shared by all of them and receives the source
// with each call.
class DefinitionSens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entry 10: three senses, the third without a definition element.
        source.entrees[10].sens = {Sens({Def(u"premier")}),
                                   Sens({Marques(u"A"), Marques(u"B"), Def(u"deuxième")}),
                                   Sens({Marques(u"C"), Def(u"note", 5)})};
        // Entry 20: two locutions of two and one forms.
        source.entrees[20].locutions = {
            LocutionRA{{UniChaine(u"à la bonne heure"), UniChaine(u"à la bonne heure !")},
                       {Sens({Marques(u"fam."), Def(u"tant mieux")})}},
            LocutionRA{{UniChaine(u"de bonne heure")}, {Sens({}), Sens({Def(u"tôt", 3), Def(u"tôt le matin")})}},
        };
        source.resumes[13] = C(u"résumé");
    }
    fixture::SourceDefinitionsReglable source;
    CalculeurDefinitionSensRechercheAvancee const &calculeur = *CalculeurDefinitionSensRechercheAvancee::Partagee();
};

TEST_F(DefinitionSens, SenseChosenByNumberOrFirstWithADefinition)
{
    struct Cas {
        char const *nom;
        // Senses count from 0, and 255 stands for the whole word. Sense 2 has a mark and an
        // element that is not a definition: the result is empty, so a mark is never shown alone
        // there. Sense 3 is past the end and is empty too.
        uint8_t noSens;
        unsigned int hote;
        char16_t const *attendu;
    } const kCas[] = {
        {"first", 0, 0, u"premier"},
        {"second, two French marks", 1, 0, u"<i>A</i> ou <i>B</i>\u00a0: deuxième"},
        {"third has no definition", 2, 0, u""},
        {"beyond the senses", 3, 0, u""},
        {"whole word with a host: first sense with a definition", 255, 7, u"premier"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        MotRechercheAvanceeImpl mot = Mot(10, c.noSens);
        // The host only moves a whole word away from its summary. Without an expression index the
        // entry read is still 10, not 7.
        mot.noMotHote = c.hote;
        EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(c.attendu));
    }
    // No row has both the whole-word number 255 and a missing host, so the summary must never have
    // been requested.
    EXPECT_EQ(source.resumesDemandes, 0);
}

TEST_F(DefinitionSens, WholeWordWithoutHostGivesTheEntrysSummary)
{
    MotRechercheAvanceeImpl mot = Mot(10, 255);
    EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(u"résumé"));
    // The summary replaces reading the article: no entry was requested, although entry 10 exists
    // and has definitions.
    EXPECT_TRUE(source.articlesDemandes.empty());
    // And a missing summary gives the empty text, not a definition.
    source.resumes.clear();
    EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(u""));
}

TEST_F(DefinitionSens, MarksJoinInEachLanguage)
{
    std::list<UniChaine> const trois{UniChaine(u"A"), UniChaine(u"B"), UniChaine(u"C")};
    // French puts commas between marks and "ou" before the last, English puts spaces, and other
    // numbers join them directly. With one mark there is nothing to separate, so the result is the
    // same in each of these languages.
    struct Cas {
        int langue;
        char16_t const *attendu;
    } const kCas[] = {
        {0, u"<i>A</i><i>B</i><i>C</i>"},
        {1, u"<i>A</i>, <i>B</i> ou <i>C</i>"},
        {2, u"<i>A</i> <i>B</i> <i>C</i>"},
        {3, u"<i>A</i><i>B</i><i>C</i>"},
        {9, u"<i>A</i><i>B</i><i>C</i>"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.langue);
        EXPECT_EQ(ConcateneMarques(trois, static_cast<eLangue>(c.langue)), UniChaine(c.attendu));
        EXPECT_EQ(ConcateneMarques({UniChaine(u"A")}, static_cast<eLangue>(c.langue)), UniChaine(u"<i>A</i>"));
    }
}

TEST_F(DefinitionSens, EnglishGroupsNameTheirTextualMarksFirst)
{
    // The numbers point to textual marks. Of 4, 5 and 6 only 4 and 6 have a text, so 5 is skipped,
    // and 8 in the second group adds nothing to "US". English also puts its colon without the
    // no-break space used in French.
    source.entrees[30].sens = {Sens({Marques(u"informal", {4, 5, 6}), Marques(u"US", {8}), Def(u"a river")})};
    source.marquesTextuelles[4] = UniChaine(u"slang");
    source.marquesTextuelles[6] = UniChaine(u"dated");
    EXPECT_EQ(calculeur.DonneDefinition(source, Mot(30, 0, kAnglais)),
              C(u"<i>slang</i> <i>dated</i> <i>informal</i> <i>US</i>: a river"));
    // French groups show their label alone.
    EXPECT_EQ(calculeur.DonneDefinition(source, Mot(30, 0, kFrancais)),
              C(u"<i>informal</i> ou <i>US</i>\u00a0: a river"));
    // A group without a label of its own gives its textual marks only, never
    // an empty pair of italics.
    source.entrees[31].sens = {Sens({Marques(u"", {4}), Def(u"a bank")})};
    EXPECT_EQ(calculeur.DonneDefinition(source, Mot(31, 0, kAnglais)), C(u"<i>slang</i>: a bank"));
    // The only group has no label and French ignores its textual mark, so no mark remains and the
    // colon goes with it.
    EXPECT_EQ(calculeur.DonneDefinition(source, Mot(31, 0, kFrancais)), C(u"a bank"));
}

TEST(SourceDefinitions, NoLexicalInterfaceGivesNoSource)
{
    // A null interface is answered with a null source, so the caller has to test the result before
    // using it.
    EXPECT_EQ(CreeSourceDefinitionsRA(nullptr, kAnglais), nullptr);
}

TEST_F(DefinitionSens, WordsOfTheDefinitionCriterionAreHighlightedAsWholeWordsOutsideMarkup)
{
    // The text holds the traps: "eau" after an apostrophe, "fleuve" inside a tag, and the plural
    // "fleuves", which must not match.
    source.entrees[40].sens = {Sens({Def(u"Cours d'eau, <b>fleuve</b> ou fleuves; eau du fleuve")})};
    source.formes[3] = UniChaine(u"fleuve");
    source.formes[5] = UniChaine(u"eau");
    MotRechercheAvanceeImpl mot = Mot(40, 0);
    EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(u"Cours d'eau, <b>fleuve</b> ou fleuves; eau du fleuve"));
    // An empty list behaves like no list at all. The calculator works the text out again at each
    // call, so the same word object can be asked again after its list changes.
    mot.MetsValeur(Cle::NosMotsSurligner, V(V::ListeEntiers{}));
    EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(u"Cours d'eau, <b>fleuve</b> ou fleuves; eau du fleuve"));
    // Number 99 has no form in the source and is skipped without stopping the others. Both places
    // of each word are marked, and inside the bold text the new tags go within the existing ones.
    mot.MetsValeur(Cle::NosMotsSurligner, V(V::ListeEntiers{3, 99, 5}));
    EXPECT_EQ(calculeur.DonneDefinition(source, mot),
              C(u"Cours d'<surlignay>eau</surlignay>, <b><surlignay>fleuve</surlignay></b> ou fleuves; "
                u"<surlignay>eau</surlignay> du <surlignay>fleuve</surlignay>"));
}

TEST_F(DefinitionSens, ExpressionIndexCountsTheFormsOfEveryLocution)
{
    struct Cas {
        char const *nom;
        // The index runs on across locutions: the first has two forms, 0 and 1, and the second has
        // one, 2. For index 2 the first sense is empty and the next opens with an element of
        // another kind, so "tôt le matin" is the first real definition.
        uint16_t index;
        char16_t const *attendu;
    } const kCas[] = {
        {"first locution", 0, u"<i>fam.</i>\u00a0: tant mieux"},
        {"its variant", 1, u"<i>fam.</i>\u00a0: tant mieux"},
        {"second locution", 2, u"tôt le matin"},
        {"beyond the forms", 3, u""},
        {"far beyond", 0xFFFE, u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        MotRechercheAvanceeImpl mot = Mot(0, 255);
        // With an expression index the entry comes from the host, and the word's own number, 0
        // here, is not used. The recorded request for 20 confirms it.
        mot.noMotHote = 20;
        mot.indexExpression = c.index;
        EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(c.attendu));
        EXPECT_EQ(source.articlesDemandes.back(), 20u);
    }
    // A word of a host entry without an expression index reads its own entry.
    MotRechercheAvanceeImpl mot = Mot(10, 255);
    mot.noMotHote = 20;
    EXPECT_EQ(calculeur.DonneDefinition(source, mot), C(u"premier"));
    EXPECT_EQ(source.articlesDemandes.back(), 10u);
    // An entry the dictionary cannot find gives the empty text.
    EXPECT_EQ(calculeur.DonneDefinition(source, Mot(99, 0)), C(u""));
}

TEST_F(DefinitionSens, FirstDefinitionOfALocutionIsItsFirstElementWhateverItsKind)
{
    struct Cas {
        char const *nom;
        unsigned int noMot;
        // This overload takes an entry and a form number counted like the expression index. It
        // returns the first element as it stands: the mark "fam." without italics, or "tôt" where
        // the other overload went on to the definition.
        unsigned short noForme;
        char16_t const *attendu;
    } const kCas[] = {
        {"first locution, no marks added", 20, 0, u"fam."},
        {"variant of the first", 20, 1, u"fam."},
        {"second: its first sense is empty", 20, 2, u"tôt"},
        {"no such form", 20, 3, u""},
        {"entry without locutions", 10, 0, u""},
        {"no such entry", 99, 0, u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(calculeur.DonneDefinition(source, c.noMot, c.noForme), C(c.attendu));
    }
}

TEST_F(DefinitionSens, TheWordKeepsItsDefinitionOnceComputed)
{
    MotRechercheAvanceeImpl mot = Mot(10, 1);
    EXPECT_EQ(mot.Definition(source), C(u"<i>A</i> ou <i>B</i>\u00a0: deuxième"));
    // Emptying the source shows that the second answer comes from the word and not from the
    // dictionary. A word whose sense or language changes after this call would keep the old text.
    source.entrees.clear();
    EXPECT_EQ(mot.Definition(source), C(u"<i>A</i> ou <i>B</i>\u00a0: deuxième"));
    EXPECT_EQ(source.articlesDemandes.size(), 1u);
    // A missing text is kept too: the article is not asked for again.
    MotRechercheAvanceeImpl autre = Mot(10, 1);
    EXPECT_EQ(autre.Definition(source), C(u""));
    EXPECT_EQ(autre.Definition(source), C(u""));
    // One request belongs to mot and one to autre; neither second call added any.
    EXPECT_EQ(source.articlesDemandes.size(), 2u);
}

} // namespace

// The conjugation base: its markup and escaped writers, its header titles, the
// dispatch of the tables and of a tense's phonetic table, and the options read
// from a link.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using ::testing::Return;
using Homographe = XMLGenerateurOuvrageImpl::MotHomographePourLien;

// The text is copied into the returned std::string, so callers can compare and print it after the
// converted bytes are gone.
std::string U8(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

// A generator whose tables and phonetic tables say which were asked for.
class Tables final : public XMLGenerateurConjugaisonsImpl {
public:
    using XMLGenerateurConjugaisonsImpl::XMLGenerateurConjugaisonsImpl;
    using XMLGenerateurConjugaisonsImpl::MetsNbConjugaisons;
    // Tense numbers in the order the base asked for them. A test that reads it must clear it
    // between cases, or the call of one case would count in the next.
    std::vector<int> temps;

protected:
    // This hook and the next return fixed elements, so the text coming out of a public call tells
    // which hook the base reached, and an empty result tells that the request was turned down
    // first.
    UniChaine DonneXMLConjugaisons() override { return UniChaine(u"<tables/>"); }
    UniChaine DonneXMLTablePhonetique(int noTemps) override
    {
        temps.push_back(noTemps);
        return UniChaine(u"<phon/>");
    }
};

// The same spelling fills three of the text arguments. Language, spelling and the unknown flag
// vary from test to test, and the rest stays constant so that it cannot explain a difference
// between two titles.
Homographe Vedette(eLangue langue, char16_t const *graphie, bool inconnu)
{
    return Homographe(langue, nbk::ChaineN(u"FR"), 12, 3, UniChaine(), UniChaine(graphie), UniChaine(graphie),
                      UniChaine(graphie), UniChaine(), UniChaine(), UniChaine(u"v."), UniChaine(u"verbe"), false, 0,
                      {}, inconnu, UniChaine(u"K"), UniChaine(u"KF"), false);
}

class GenerateurConjugaisons : public testing::Test {
protected:
    // Declared before the generator because members are built in declaration order and the
    // generator's constructor receives this context. NiceMock keeps calls without an expectation
    // from printing warnings.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    Tables tables{contexte, nullptr, nullptr, nullptr};
};

// The first checks describe a generator that has been given no word: no conjugation, no tense with
// audio, an empty XML buffer and no converter. The setter is then checked through its getter.
TEST_F(GenerateurConjugaisons, WorkIdentifierAndBaseState)
{
    EXPECT_EQ(U8(tables.IdentifiantOuvrage()), "conjug");
    EXPECT_EQ(tables.DonneNbConjugaisons(), 0u);
    EXPECT_EQ(tables.DonneNbTempsAvecAudio(), 0);
    EXPECT_EQ(tables.DonneValeurReservee(), 2);
    EXPECT_TRUE(tables.PreteXML().EstVide());
    EXPECT_EQ(tables.PreteConvertisseur(), nullptr);
    // Callable from here because Tables names it in a using declaration in its public part.
    tables.MetsNbConjugaisons(7);
    EXPECT_EQ(tables.DonneNbConjugaisons(), 7u);
    // Called through a reference to the interface so that the interface's own declaration is the
    // one found. The effect must show in the list of the object behind it, where the second half
    // of each pair holds the text.
    XMLGenerateurConjugaisons &interface = tables;
    interface.MetsChaineASurligner(UniChaine(u"mange"));
    ASSERT_EQ(tables.PreteChainesSurlignees().size(), 1u);
    EXPECT_EQ(U8(tables.PreteChainesSurlignees().front().second), "mange");
}

TEST_F(GenerateurConjugaisons, OnlyTheTablesArePartialXML)
{
    EXPECT_EQ(U8(tables.DonneXMLPartiel(XMLGenerateurGenerique::tcConjugaisonTables)), "<tables/>");
    // Types close to the tables, and a raw -3, must give empty text instead of falling back to the
    // tables.
    for (auto type : {XMLGenerateurGenerique::tcConjugaisonTablePhonetique, XMLGenerateurGenerique::tcSynonymes,
                      XMLGenerateurGenerique::tcAucun, static_cast<XMLGenerateurGenerique::eTypeContenu>(-3)})
        EXPECT_TRUE(tables.DonneXMLPartiel(type).EstVide()) << type;
}

// Both options are required, the type by its name ("1" is refused) and the tense as a whole
// decimal number. "007" gives 7, while "3a" and " 3" are refused although a lenient parser would
// read 3 from each. "99999999999999999999" exceeds 64 bits and must be refused, not wrapped to
// some other tense.
TEST_F(GenerateurConjugaisons, RelatedContentIsATensesPhoneticTable)
{
    struct Cas {
        char const *nom;
        ParametresLien lien;
        int temps; // -1: no phonetic table
    } const kCas[] = {
        {"tense", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "4"}}, 4},
        {"leadingZero", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "007"}}, 7},
        {"tablesType", {{"typeContenu", "conjugaisonTables"}, {"temps", "4"}}, -1},
        {"noTense", {{"typeContenu", "conjugaisonTablePhonetique"}}, -1},
        {"noType", {{"temps", "4"}}, -1},
        {"numericType", {{"typeContenu", "1"}, {"temps", "4"}}, -1},
        {"emptyTense", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", ""}}, -1},
        {"negative", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "-2"}}, -1},
        {"notANumber", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "3a"}}, -1},
        {"blank", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", " 3"}}, -1},
        {"huge", {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "99999999999999999999"}}, -1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        tables.temps.clear();
        UniChaine const xml = tables.GenereXMLContenuConnexe(nullptr, c.lien, false);
        if (c.temps < 0) {
            // An empty answer is not enough: the hook must not have been called, which shows that
            // the link was refused before any table was built.
            EXPECT_TRUE(xml.EstVide());
            EXPECT_TRUE(tables.temps.empty());
        } else {
            EXPECT_EQ(U8(xml), "<phon/>");
            // Comparing the whole vector checks the number and also that the table was asked for
            // once.
            EXPECT_EQ(tables.temps, std::vector<int>{c.temps});
        }
    }
}

// The title keeps its {1} mark, so the headword is still to be put in by the caller. Restricted
// access needs three things together: a filtering level above 0, a censorable headword and at
// least one conjugation. With 0 conjugations the "none" title wins even when the other two hold,
// and an unknown word gets a title without {1}.
TEST_F(GenerateurConjugaisons, HeaderTitles)
{
    // In the headword's language, from the engine's catalogues.
    InitLocaleLibparlance(*contexte.localisationPartagee);
    struct Cas {
        char const *nom;
        int conjugaisons;
        bool inconnu;
        int filtrage;
        bool censurable;
        char const *francais;
        char const *anglais;
    } const kCas[] = {
        {"conjugations", 1, false, 0, false, "Conjugaison de {1}", "Conjugation of {1}"},
        {"censorableUnfiltered", 1, false, 0, true, "Conjugaison de {1}", "Conjugation of {1}"},
        {"filteredNotCensorable", 1, false, 1, false, "Conjugaison de {1}", "Conjugation of {1}"},
        {"censored", 1, false, 1, true, "Conjugaison\u00A0: accès contrôlé", "Conjugation: restricted access"},
        {"none", 0, false, 0, false, "Aucune conjugaison pour {1}", "No conjugation for {1}"},
        {"noneCensored", 0, false, 1, true, "Aucune conjugaison pour {1}", "No conjugation for {1}"},
        {"unknownWord", 0, true, 0, false, "Aucune conjugaison répertoriée", "No conjugation found"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Set before the generators of the case are built, so they see this level whether they
        // read it on construction or when the title is asked for.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{c.filtrage}));
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            // A new generator for each language, so that no headword or flag of the previous round
            // remains.
            Tables t(contexte, nullptr, nullptr, nullptr);
            t.MetsVedette(Vedette(langue, u"manger", c.inconnu), c.censurable);
            t.MetsVedetteCensuree(c.censurable);
            EXPECT_EQ(U8(t.DonneTitreEntete(c.conjugaisons)), langue == eLangue::Francais ? c.francais : c.anglais);
        }
    }
}

// Identifiers, auxiliary types and labels come from a module's tables, which
// hold words of its lexicon (or of a personal dictionary): the writers escape
// them, so that no value adds markup or breaks the document.
TEST_F(GenerateurConjugaisons, WritersEscapeTheirValues)
{
    // Holds the five characters XML reserves. Unescaped, the quote would end an attribute and <c>
    // would open an element.
    UniChaine const mechant(u"a\"b<c>&d'e");
    // The writers append to this buffer. The root is opened by hand because a document needs a
    // single root around the two auxiliaries and the mode.
    tables.PreteXML() = UniChaine(u"<racine>");
    tables.GenereXMLDebutAuxiliaire(mechant, mechant, mechant, UniChaine(u"1"), mechant, 3);
    tables.GenereXMLFinAuxiliaire();
    // The other overload takes a number after the identifier and writes it as idaux. The first
    // overload writes no such attribute, which is why a single idaux is expected below.
    tables.GenereXMLDebutAuxiliaire(mechant, 2, mechant, mechant, mechant, UniChaine(u"0"), -1);
    tables.GenereXMLFinAuxiliaire();
    tables.GenereXMLDebutMode(mechant, mechant, 301);
    // The opening tag is written by hand since the call that follows writes the closing one;
    // without it the document would not be balanced.
    tables.PreteXML() += UniChaine(u"<temps>");
    tables.GenereXMLFinTemps();
    tables.GenereXMLFinMode();
    tables.PreteXML() += UniChaine(u"</racine>");
    std::string const xml = U8(tables.PreteXML());
    fixture::DocumentRendu const doc(xml);
    // Stops here on failure because the XPath checks need a parsed tree. The parser turns entities
    // back into characters, so the values below must equal the original text exactly.
    ASSERT_TRUE(doc.EstBienForme()) << xml;
    EXPECT_EQ(doc.Compte("//auxiliaire"), 2u);
    // A label written without escaping would show up here as a <c> child.
    EXPECT_EQ(doc.Compte("//auxiliaire/*[not(self::type_long or self::type_court)]"), 0u);
    EXPECT_EQ(doc.Valeurs("//auxiliaire/@ident"), (std::vector<std::string>{"a\"b<c>&d'e", "a\"b<c>&d'e"}));
    EXPECT_EQ(doc.Valeurs("//type_long"), (std::vector<std::string>{"a\"b<c>&d'e", "a\"b<c>&d'e"}));
    EXPECT_EQ(doc.Valeurs("//type_court"), (std::vector<std::string>{"a\"b<c>&d'e", "a\"b<c>&d'e"}));
    EXPECT_EQ(doc.Valeurs("//auxiliaire/@actif"), (std::vector<std::string>{"1", "a\"b<c>&d'e"}));
    EXPECT_EQ(doc.Valeurs("//auxiliaire/@avec_focus"), (std::vector<std::string>{"a\"b<c>&d'e", "0"}));
    EXPECT_EQ(doc.Valeurs("//auxiliaire/@guide"), (std::vector<std::string>{"3", "-1"}));
    EXPECT_EQ(doc.Valeurs("//auxiliaire/@idaux"), std::vector<std::string>{"2"});
    EXPECT_EQ(doc.Valeur("//mode/@type"), "a\"b<c>&d'e");
    EXPECT_EQ(doc.Valeur("//mode/@guide"), "301");
    // The element order and line feeds the sheet reads.
    EXPECT_NE(xml.find("</type_long>\n<type_court>"), std::string::npos);
    EXPECT_NE(xml.find("</type_court>\n</auxiliaire>\n"), std::string::npos);
    EXPECT_NE(xml.find("</temps>\n</mode>\n"), std::string::npos);
}

// The opening templates are filled by position, so the order of their %s and %d marks matters as
// much as the attribute names. Opening tags end without a line feed and closing tags with one,
// which gives the layout of the written XML.
TEST(ConstantesConjugaison, Markup)
{
    struct Cas {
        UniChaine const &constante;
        char16_t const *texte;
    } const kCas[] = {
        {kDebutConjugaison, u"<conjugaison pronom=\"%s\" pronom_condensay=\"%s\" pronom_prefixe=\"%s\">"},
        {kFinConjugaison, u"</conjugaison>\n"},
        {kDebutFlexionConjug, u"<flexion>"},
        {kFinFlexionConjug, u"</flexion>\n"},
        {kDebutListeAuxiliaire, u"<listeauxiliaire>"},
        {kFinListeAuxiliaire, u"</listeauxiliaire>\n"},
        {kDebutMode, u"<mode ident=\"%s\" type=\"%s\" guide=\"%d\">"},
        {kFinMode, u"</mode>\n"},
        {kDebutTemps, u"<temps ident=\"%s\" guide=\"%d\" idNum=\"%d\">"},
        {kFinTemps, u"</temps>\n"},
        {kDebutType, u"<type>"},
        {kFinType, u"</type>\n"},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(c.constante, UniChaine(c.texte)) << U8(UniChaine(c.texte));
}

} // namespace

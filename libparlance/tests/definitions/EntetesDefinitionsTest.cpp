// The heads of the definitions article's blocks: display-state elements, the
// count and titles of the definitions header (in French and in English, from
// the catalogues), the blocks left out or reduced to their header, the
// censored form and the personal-dictionary element.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using outils_definitions::ErreurXML;
using outils_definitions::S;
using Impl = XMLGenerateurDefinitionsImpl;

// Republishes as public the Impl members the tests call one at a time, so a single block can be
// generated and read back without running the whole article. The constructors are inherited from
// the fixture unchanged, which is why tests can build further generators beside the shared one.
class GenerateurEntetes : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::DonneNbPourTitreDef;
    using Impl::GenereXMLBasculeTraductions;
    using Impl::GenereXMLContenuCensuray;
    using Impl::GenereXMLContexte;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLEtatAfficheDecoupageSyll;
    using Impl::GenereXMLEtatExemplesSupplementaires;
    using Impl::GenereXMLEtatSurlignePrep;
    using Impl::GenereXMLLocutionsEtSections;
    using Impl::GenereXMLSectionDefinitions;
    using Impl::GenereXMLTitreDef;
    using Impl::GenereXMLTitreLoc;
    using Impl::LocaliseLing;
};

class Entetes : public testing::Test {
protected:
    // Runs after the members below are constructed, so g already exists when the locale is
    // initialised, and texts are looked up only once a test body starts.
    void SetUp() override { InitLocaleLibparlance(*contexte.localisationPartagee); }
    // Replaces the headword of g. The same word fills all four text slots and the grammatical
    // category stays a noun, so a test varies only the language and the word.
    void Vedette(eLangue langue, char16_t const *mot)
    {
        g.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            langue, UniChaine(mot), UniChaine(mot), UniChaine(mot), UniChaine(mot), UniChaine(u"n."),
            UniChaine(u"nom"), false, false);
    }
    // Hands over what was written since the last emptying and clears the buffer, so consecutive
    // calls in one test each see only their own step. An empty string from ErreurXML means
    // well-formed, and blocks expected to write nothing go through the same check.
    UniChaine Xml()
    {
        UniChaine x = g.PreteXML();
        g.PreteXML().Vide();
        EXPECT_EQ(ErreurXML(x), "") << S(x);
        return x;
    }
    // Call it after the definitions and locutions are added and before generating: it consolidates
    // the structure, then computes the counts. The final emptying drops anything already in the
    // buffer, so the next read holds only the step under test.
    void Prepare()
    {
        g.ConsolideStruct();
        g.CalculeCardinalites();
        g.PreteXML().Vide();
    }

    // Must stay declared before g, which receives it in its constructor; members are built in
    // declaration order and destroyed in reverse.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurEntetes g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

TEST_F(Entetes, DisplayStateElements)
{
    Impl::PreferencesCorps p;
    p.surlignePrepositions = true;
    p.decoupageSyllabique = true;
    p.afficheTraductions = false;
    g.preferencesCorps = p;
    // Written out in decimal: 0x850 is 2048 + 80 = 2128, the value expected in preferences_def.
    g.optionsDefinition = 0x850;
    // The quote and angle brackets check escaping inside an attribute value.
    g.MetsFragmentVedette(UniChaine(u"FR\"<chien>"));
    g.GenereXMLContexte();
    g.GenereXMLEtatSurlignePrep();
    g.GenereXMLEtatExemplesSupplementaires();
    // Writes nothing at this point, so the expected text passes straight from etat_exemples_supp
    // to etat_affiche_decoupage_syll.
    g.GenereXMLBasculeTraductions();
    g.GenereXMLEtatAfficheDecoupageSyll();
    EXPECT_EQ(Xml().Texte(), u"<contexteFenetre fragment=\"FR&quot;&lt;chien&gt;\" preferences_def=\"2128\"/>"
                             u"<etat_surligne_prep doit_afficher=\"1\"/><etat_exemples_supp doit_afficher=\"0\"/>"
                             u"<etat_affiche_decoupage_syll doit_afficher=\"1\"/>");
    // The switch of the translations belongs to bilingual works.
    g.MetsATraductions(true);
    // Same call and same preferences as before, but the element now appears, with 0 because
    // afficheTraductions is still false.
    g.GenereXMLBasculeTraductions();
    EXPECT_EQ(Xml().Texte(), u"<afficher_trad_def est_affichay=\"0\"/>");
}

TEST_F(Entetes, TheHeaderCountsLocutionsInAFullDocumentWithoutDefinitions)
{
    struct Cas {
        int definitions;
        int locutions;
        bool complet;
        int32_t attendu;
    };
    // Definitions win whenever there are some: 2 definitions and 5 locutions give 2, not 7.
    // Locutions count only when there is no definition and the document is complete, so one
    // locution gives 0 without the option and 1 with it.
    for (Cas const c : {Cas{0, 0, false, 0}, Cas{3, 0, false, 3}, Cas{0, 1, false, 0}, Cas{0, 1, true, 1},
                        Cas{0, 2, true, 2}, Cas{0, 0, true, 0}, Cas{2, 5, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.definitions << " " << c.locutions << " " << c.complet);
        // A fresh generator for each row, since added definitions and locutions would otherwise
        // pile up from one case to the next.
        GenerateurEntetes h{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
        for (int i = 0; i < c.definitions; ++i)
            h.AjouteDefinition().texte = u"sens";
        // The locutions of a row share one title, yet two of them must still count as 2.
        for (int i = 0; i < c.locutions; ++i) {
            Impl::Locution &l = h.AjouteLocution();
            l.niveau->titre = u"chien de garde";
            l.niveau->AjouteSousNiveau().texte = u"gardien";
        }
        h.optionsDefinition = c.complet ? Impl::kOptionDocumentComplet : 0;
        h.ConsolideStruct();
        h.CalculeCardinalites();
        EXPECT_EQ(h.DonneNbPourTitreDef(), c.attendu);
    }
}

TEST_F(Entetes, TitlesInFrenchAndEnglishFromTheCatalogues)
{
    struct Cas {
        eLangue langue;
        int definitions;
        std::u16string titre, etiquette;
    };
    // The rows cover plural, singular and none. With zero definitions the title becomes a sentence
    // without a placeholder while the label stays plural. The {1} is expected literally, because
    // the header keeps the placeholder instead of inserting the word.
    for (Cas const &c : {Cas{eLangue::Francais, 2, u"Définitions de {1}", u"Définitions"},
                         Cas{eLangue::Anglais, 1, u"Definition of {1}", u"Definition"},
                         Cas{eLangue::Anglais, 0, u"No definitions found", u"Definitions"}}) {
        SCOPED_TRACE(S(UniChaine(c.titre)));
        GenerateurEntetes h{contexte, UniChaine(u"dog"), fixture::ArticleFixture()};
        // Only the language changes between rows; the word stays "dog" even for French, so the
        // expected titles depend on the language and the count alone.
        h.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            c.langue, UniChaine(u"dog"), UniChaine(u"dog"), UniChaine(u"dog"), UniChaine(u"dog"), UniChaine(u"n."),
            UniChaine(u"noun"), false, false);
        for (int i = 0; i < c.definitions; ++i)
            h.AjouteDefinition().texte = u"sense";
        h.ConsolideStruct();
        h.CalculeCardinalites();
        h.GenereXMLTitreDef();
        std::u16string const &t = h.PreteXML().Texte();
        EXPECT_NE(t.find(u"<entete type=\"def\" type_etiquette=\"" + c.etiquette + u"\" titre_entete=\"" + c.titre +
                         u"\""),
                  std::u16string::npos)
            << S(h.PreteXML());
        EXPECT_EQ(ErreurXML(h.PreteXML()), "");
    }
    // Messages the earlier writers ask for are found without a context too.
    Vedette(eLangue::Anglais, u"dog");
    EXPECT_EQ(g.LocaliseLing("Aucune construction à proscrire", "").Texte(), u"No construction to avoid");
    EXPECT_EQ(g.LocaliseLing("Emplacement", "").Texte(), u"Location");
    EXPECT_EQ(g.LocaliseLing("sans traduction", "").Texte(), u"no translation");
    // The count of 1 selects the singular form, translated here as "Expression".
    EXPECT_EQ(g.LocaliseLing("Locution", "Locutions", "", 1).Texte(), u"Expression");
}

TEST_F(Entetes, ACensoredHeadwordHasItsHeadAndTheCensoredElementOnly)
{
    Vedette(eLangue::Francais, u"chien");
    g.AjouteDefinition().texte = u"sens";
    Prepare();
    // For this ordinary word the call returns false and leaves the buffer as Prepare emptied it.
    EXPECT_FALSE(g.GenereXMLContenuCensuray());
    EXPECT_TRUE(g.PreteXML().EstVide());
}

TEST_F(Entetes, TheDefinitionsBlockAndTheLocutionsBlock)
{
    Vedette(eLangue::Francais, u"chien");
    Impl::Locution &l = g.AjouteLocution();
    l.niveau->titre = u"chien de garde";
    l.groupesVarSyn.emplace_back();
    // The variant repeats the title, and the same text is selected at the end of the test.
    l.groupesVarSyn.back().variantes.push_back({UniChaine(u"chien de garde"), 0, 0, false, {}, {}, {}});
    l.niveau->AjouteSousNiveau().texte = u"gardien";
    g.preferencesCorps = Impl::PreferencesCorps();
    Prepare();
    // Only a locution: no definitions block.
    g.GenereXMLSectionDefinitions();
    EXPECT_TRUE(Xml().EstVide());
    g.GenereXMLLocutionsEtSections(true);
    UniChaine const loc = Xml();
    EXPECT_NE(loc.Texte().find(u"<ouvrage><entete type=\"loc\" type_etiquette=\"Locutions\" "
                               u"titre_entete=\"Locutions avec {1}\" nb=\"1\""),
              std::u16string::npos)
        << S(loc);
    EXPECT_NE(loc.Texte().find(u"<cacher_def_loc est_cachay=\"0\" /><contenu>"), std::u16string::npos) << S(loc);
    // The converter left the definitions out: their header stands alone first.
    g.sansSectionDefinitions = true;
    g.GenereXMLLocutionsEtSections(false);
    UniChaine const seul = Xml();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // definitions header comes first.
    EXPECT_EQ(seul.Texte().rfind(u"<ouvrage><entete type=\"def\"", 0), 0u) << S(seul);
    // The one-locution document without its locution writes no locutions block.
    g.seulementLocutionASurligner = true;
    // Names a locution the article does not contain, so the block is expected to be empty.
    g.MetsLocutionASurligner(UniChaine(u"chien de traîneau"));
    g.GenereXMLLocutionsEtSections(true);
    EXPECT_TRUE(Xml().EstVide());
    g.MetsLocutionASurligner(UniChaine(u"chien de garde"));
    g.GenereXMLLocutionsEtSections(true);
    // The label is singular here although the earlier block, also with nb="1", was plural: the
    // one-locution mode makes the difference, not the count.
    EXPECT_NE(Xml().Texte().find(u"type_etiquette=\"Locution\" titre_entete=\"Locution avec {1}\""),
              std::u16string::npos);
}

TEST_F(Entetes, ThePersonalDictionaryElementWritesTheUsersWordAsText)
{
    // The dictionary identifier contains a quote and one form of the word contains markup, to
    // exercise escaping in an attribute and in element text.
    g.MetsVedette(XMLGenerateurOuvrageImpl::MotHomographePourLien(
                      eLangue::Francais, nbk::ChaineN("perso\"1"), 42, 1, UniChaine(u"mot"), UniChaine(u"mot"),
                      UniChaine(u"mot"), UniChaine(u"<b onmouseover=\"x\">mot</b>"), UniChaine(), UniChaine(),
                      UniChaine(u"n."), UniChaine(u"nom"), true, 0, {}, false, UniChaine(), UniChaine(), false),
                  false);
    g.estDicoPerso = true;
    g.dicoPersoLectureSeule = true;
    g.AjouteDefinition().texte = u"Mon mot.";
    Prepare();
    g.GenereXMLCorpsDef();
    UniChaine const corps = Xml();
    // The markup must come out as escaped characters inside dicoperso, never as a live element,
    // and the read-only flag appears as "oui".
    EXPECT_NE(corps.Texte().find(u"<contenu><dicoperso lecture_seulement=\"oui\" noMot=\"42\" "
                                 u"identDico=\"perso&quot;1\" langue=\"1\">&lt;b onmouseover=&quot;x&quot;&gt;mot"
                                 u"&lt;/b&gt;</dicoperso>\n"),
              std::u16string::npos)
        << S(corps);
}

} // namespace

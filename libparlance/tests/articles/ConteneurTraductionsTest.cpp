// What the page container and the translations of the headword take from the
// language module, through the fixture modules as a real module is reached: the
// phonetic alphabet switch (the module's phonetic services) and the translations
// the module builds for the words of the article.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;
using G = XMLGenerateurGenerique;
using Lien = XMLGenerateurOuvrageImpl::MotHomographePourLien;

// Concrete generator for these tests: it supplies a fixed work identifier and passes the context
// on, so the XML that the assertions read is written by XMLGenerateurOuvrageImpl itself.
class GenerateurConteneur : public XMLGenerateurOuvrageImpl {
public:
    explicit GenerateurConteneur(ContextePerso &contexte) : XMLGenerateurOuvrageImpl(contexte) {}
    UniChaine IdentifiantOuvrage() const override { return UniChaine(u"essai"); }
};

// Builds a word whose keys derive from its number: noMot 21 gives "m21" and "f21". The spelling
// fills three consecutive arguments, so the displayed text is the same whichever of them the
// generator reads. The fragment is passed apart from these keys, which lets a test tell "en21"
// from "m21" in the output.
Lien MotConteneur(eLangue langue, char16_t const *graphie, int32_t noMot, char16_t const *fragment)
{
    // std::to_string gives a char string while the literals are UTF-16, so the digits need an
    // explicit encoding before they can be appended.
    Lien mot(langue, nbk::ChaineN(u"dico"), noMot, 1, UniChaine(), UniChaine(graphie), UniChaine(graphie),
             UniChaine(graphie), UniChaine(), UniChaine(), UniChaine(u"n."), UniChaine(u"nom"), false, 0,
             nbk::ListeC<unsigned char>(), false,
             UniChaine(u"m") + UniChaine(std::to_string(noMot), UniChaine::kCodageUTF8),
             UniChaine(u"f") + UniChaine(std::to_string(noMot), UniChaine::kCodageUTF8), false);
    mot.MetsFragmentEncoday(UniChaine(fragment));
    return mot;
}

// The registry and the two fixture modules are reached through functions and outlive a test, so
// what a test adds or changes there has to be undone in TearDown.
class ConteneurModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The labels compared further down, such as "Afficher en API", are French text, hence the
        // localisation set-up and the Canadian French locale before any generator is built.
        InitLocaleLibparlance(*contexte.localisationPartagee);
        contexte.locale = DLocale(DLocale::kFrancaisCanada);
        auto &modules = DonneRegistreModulesDeLangue()->modules;
        modules.push_back(&fixture::ModuleFixtureFR());
        modules.push_back(&fixture::ModuleFixtureEN());
    }
    // Takes out both registered modules, then resets the two settings that tests change on the
    // French one. The traductionMot reset matters for lifetime too: a test stores a lambda there
    // that captures the fixture object, which is destroyed after this method.
    void TearDown() override
    {
        auto &modules = DonneRegistreModulesDeLangue()->modules;
        std::erase(modules, &fixture::ModuleFixtureFR());
        std::erase(modules, &fixture::ModuleFixtureEN());
        fixture::ModuleFixtureFR().avecServicesPhonetiques = true;
        fixture::ModuleFixtureFR().traductionMot = nullptr;
    }
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ConteneurModules, AlphabetSwitchComesFromTheModulesPhoneticServices)
{
    // One row per situation. The alphabet number is cast to typAlphabetPhonetique below; value 1
    // goes with est_api "0" and value 2 with "1", whether or not the module has phonetic services.
    // The maison text is the label that the language's module supplies for its own alphabet.
    struct Cas {
        char const *nom;
        eLangue langue;
        bool services;
        int alphabet;
        char const *estApi;
        char const *maison; // "" : no switch
    } const kCas[] = {
        {"francais", eLangue::Francais, true, 1, "0", "Afficher en APF"},
        {"francaisEnAPI", eLangue::Francais, true, 2, "1", "Afficher en APF"},
        {"anglais", eLangue::Anglais, true, 1, "0", "Afficher en TPI"},
        {"sansServices", eLangue::Francais, false, 2, "1", ""},
        // No module serves the language: no switch, the region unknown.
        {"sansModule", eLangue::Invalide, true, 1, "0", ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Assigned on each pass because the French module keeps the value of the preceding row.
        // The sansServices row would otherwise leave the services switched off.
        fixture::ModuleFixtureFR().avecServicesPhonetiques = c.services;
        // gMock uses the most recent matching ON_CALL, so repeating it in the loop replaces the
        // alphabet of the row before.
        ON_CALL(contexte.prefs, DonneAlphabetPhonetique())
            .WillByDefault(Return(static_cast<typAlphabetPhonetique>(c.alphabet)));
        // A new generator per row starts from an empty document, so the output of two rows never
        // ends up in the same XML.
        GenerateurConteneur g(contexte);
        // The headword is set before the container is opened because its language decides which
        // module is asked for the switch.
        g.MetsVedette(MotConteneur(c.langue, u"chat", 4, u"f4"), false);
        g.GenereXMLDebutContenant(G::tcNote);
        g.GenereXMLFinContenant();
        fixture::DocumentRendu const doc(g.PreteXML());
        ASSERT_TRUE(doc.EstBienForme()) << fixture::EnUTF8Rendu(g.PreteXML());
        // The state element is expected in the rows without a switch as well: sansServices still
        // gives "1" and sansModule "0".
        EXPECT_EQ(doc.Valeur("/contenant/bascule_api_apf/@est_api"), c.estApi);
        // The switch follows the state element, inside the container.
        EXPECT_EQ(doc.Valeur("/contenant/bascule_api_apf/following-sibling::chaineAfficherAlpaPhon/@valeur_maison"),
                  c.maison);
        // An empty maison marks a row without a switch. Valeur also gives "" when nothing matches,
        // so the count is what proves that the element is absent and not just lacking its
        // attribute.
        if (*c.maison)
            EXPECT_EQ(doc.Valeur("/contenant/chaineAfficherAlpaPhon/@valeur_api"), "Afficher en API");
        else
            EXPECT_EQ(doc.Compte("//chaineAfficherAlpaPhon"), 0u);

        // Rendered: a link that offers the alphabet not shown.
        UniChaine xml = g.PreteXML();
        // The options are added to the local copy, which leaves the generator's own document as it
        // was.
        G::AjouteOptionsXSL(xml, G::tcNote, OptionsXSL());
        fixture::DocumentRendu const page(fixture::RendsHTML(G::tcNote, xml));
        ASSERT_TRUE(page.EstBienForme());
        if (*c.maison) {
            // The label names the alphabet to switch to. For francaisEnAPI est_api is "1", so the
            // link reads "Afficher en APF"; for francais it is "0" and the link reads "Afficher en
            // API".
            EXPECT_EQ(page.Valeur("//h:a[@id='basculeAlphabet']"),
                      std::string(c.estApi) == "1" ? c.maison : "Afficher en API");
            EXPECT_EQ(page.Valeur("//h:a[@id='basculeAlphabet']/@href"), "qorvdico:?action=basculeAlphabet");
        } else {
            EXPECT_EQ(page.Compte("//h:a[@id='basculeAlphabet']"), 0u);
        }
    }
}

TEST_F(ConteneurModules, TranslationsOfTheHeadwordThroughItsModule)
{
    GenerateurConteneur g(contexte);
    // The French headword selects the module that builds the translations; the words added to the
    // list below are English ones.
    g.MetsVedette(MotConteneur(eLangue::Francais, u"chat", 4, u"f4"), false);
    // Nothing while the list is empty.
    g.GenereTraductionsMot();
    // The same generator is used again afterwards, so this also shows that the call on an empty
    // list leaves no stray root element in front of the real one.
    EXPECT_TRUE(g.PreteXML().EstVide());

    g.PreteAutresHomographes().push_back(MotConteneur(eLangue::Anglais, u"cat", 21, u"en21"));
    // Quotes, angle brackets and an ampersand in the spelling: written unescaped, they would break
    // the document or turn into a tom element.
    g.PreteAutresHomographes().push_back(MotConteneur(eLangue::Anglais, u"\"<tom>\" & co", 22, u"en22"));
    g.GenereTraductionsMot();
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme()) << fixture::EnUTF8Rendu(g.PreteXML());
    EXPECT_EQ(doc.Valeur("/traductions/@type"), "essentiel");
    EXPECT_EQ(doc.Valeur("/traductions/@affichage"), "entete");
    // By identifier, in the list's order, each with its word's fragment and keys.
    EXPECT_EQ(doc.Compte("/traductions/traduction"), 2u);
    EXPECT_EQ(doc.Valeurs("/traductions/traduction/chaine"),
              (std::vector<std::string>{"cat", "\"<tom>\" & co"}));
    // The fragment is the text given as MotConteneur's last argument, whereas id_mot is the key
    // built from number 21.
    EXPECT_EQ(doc.Valeur("/traductions/traduction[1]/@fragment"), "en21");
    EXPECT_EQ(doc.Valeur("/traductions/traduction[1]/@id_mot"), "m21");
    EXPECT_EQ(doc.Valeur("/traductions/traduction[1]/@langue_iso_cible"), "en");
    // Together with the exact text compared above, this shows that "<tom>" stayed character data
    // and did not become markup.
    EXPECT_EQ(doc.Compte("//tom"), 0u);
}

TEST_F(ConteneurModules, TranslationsSkipWordsWithoutOneAndNeedAModule)
{
    // Replaces the French module's translation building: word 21 gets none, and any other word is
    // handed to the English fixture module. The lambda captures the fixture object to reach its
    // context, so it must not stay installed after the test; TearDown clears it.
    fixture::ModuleFixtureFR().traductionMot = [this](Lien const &mot) -> std::unique_ptr<StructureTraduction> {
        if (mot.NoMot() == 21)
            return nullptr;
        return fixture::ModuleFixtureEN().CreeTraductionMot(contexte, mot);
    };
    GenerateurConteneur g(contexte);
    g.MetsVedette(MotConteneur(eLangue::Francais, u"chat", 4, u"f4"), false);
    g.PreteAutresHomographes().push_back(MotConteneur(eLangue::Anglais, u"cat", 21, u"en21"));
    g.PreteAutresHomographes().push_back(MotConteneur(eLangue::Anglais, u"kitty", 23, u"en23"));
    g.GenereTraductionsMot();
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme()) << fixture::EnUTF8Rendu(g.PreteXML());
    // Word 21 comes first and yields null, yet word 23 is still written: a missing translation
    // skips that word without ending the walk through the list.
    EXPECT_EQ(doc.Valeurs("/traductions/traduction/chaine"), std::vector<std::string>{"kitty"});

    // A headword of a language no module serves: nothing at all.
    GenerateurConteneur sansModule(contexte);
    sansModule.MetsVedette(MotConteneur(eLangue::Invalide, u"chat", 4, u"f4"), false);
    sansModule.PreteAutresHomographes().push_back(MotConteneur(eLangue::Anglais, u"cat", 21, u"en21"));
    sansModule.GenereTraductionsMot();
    EXPECT_TRUE(sansModule.PreteXML().EstVide());
}

} // namespace

// Headers and homographs made of real word results: the fixture modules' words
// with their fragments, keys and categories, in French and in English, written by
// the generator base, rendered by our sheets, and the links of the page read back
// to the same words by the lexical interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using G = XMLGenerateurGenerique;
using Lien = XMLGenerateurOuvrageImpl::MotHomographePourLien;

// Supplies a fixed work identifier and a public constructor and changes nothing else, so the tests
// exercise the generator base's own behaviour.
class GenerateurHomographesModules : public XMLGenerateurOuvrageImpl {
public:
    explicit GenerateurHomographesModules(ContextePerso &contexte) : XMLGenerateurOuvrageImpl(contexte) {}
    UniChaine IdentifiantOuvrage() const override { return UniChaine(u"essai"); }
};

// Turns on fragments and numbered categories in the French and English modules for the length of a
// test. The modules are reached through fixture functions and are not members, so the settings
// outlive the test object unless TearDown resets them.
class HomographesModules : public fixture::InterfaceModulesFixture {
protected:
    void SetUp() override
    {
        for (fixture::ModuleFixture *m : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()}) {
            m->reglagesMots.fragments = true;
            // Derives the category text from the category number, so a test can work out the
            // expected text from the reading itself: number 3 gives "catégorie 3".
            m->reglagesMots.ajuste = [](fixture::MotResultatFixture &mot) {
                mot.MetsCategorie(UniChaine(u"catégorie ") +
                                      UniChaine(std::to_string(mot.NoCateg()), UniChaine::kCodageUTF8),
                                  UniChaine());
            };
        }
        // Runs after the module settings are in place, so that whatever the base sets up already
        // sees them.
        fixture::InterfaceModulesFixture::SetUp();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the base is torn down while the settings still hold, then they
        // return to their defaults.
        fixture::InterfaceModulesFixture::TearDown();
        for (fixture::ModuleFixture *m : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()})
            m->reglagesMots = fixture::ReglagesMotsFixture();
    }

    // The readings of a text in one language (one per word and category number),
    // owned by the test.
    std::list<std::unique_ptr<InterfaceRovavo_MotResultat>> Lectures(char16_t const *texte, eLangue langue)
    {
        std::list<InterfaceRovavo_MotResultat *> trouves;
        // The last argument is a bit mask of languages, with one bit set at the position of the
        // language's enum value.
        interface->DonneListeMotsSansRecuperation(UniChaine(texte), trouves, false, true, false, false, true,
                                                  1u << static_cast<unsigned>(langue));
        std::list<std::unique_ptr<InterfaceRovavo_MotResultat>> lectures;
        for (InterfaceRovavo_MotResultat *m : trouves) {
            // Takes ownership at once, so a result that is not kept is freed at the end of its
            // turn in the loop.
            std::unique_ptr<InterfaceRovavo_MotResultat> mot(m);
            // Word and category numbers together identify a reading. Results (12, 1), (12, 1) and
            // (12, 4) would leave two readings, because the second repeats the first and the third
            // differs by category.
            bool const deja = std::any_of(lectures.begin(), lectures.end(), [&](auto const &l) {
                return l->NoMot() == mot->NoMot() && l->NoCateg() == mot->NoCateg();
            });
            // The search may return results in another language or with another text, and these
            // are dropped. The kept readings stay in the order found, which matters because the
            // tests take the first one as the headword.
            if (!deja && mot->DonneLangue() == langue && mot->ChaineMot().Egal(UniChaine(texte)))
                lectures.push_back(std::move(mot));
        }
        return lectures;
    }
};

TEST_F(HomographesModules, WordResultsCarryFragmentsKeysAndCategories)
{
    // Exactly one reading is required, which makes the front() below valid and leaves no doubt
    // about which word the fragment should name.
    auto const lectures = Lectures(u"chien", eLangue::Francais);
    ASSERT_EQ(lectures.size(), 1u);
    InterfaceRovavo_MotResultat const &mot = *lectures.front();
    UniChaine const fragment = mot.DonneFragmentEncoday(false);
    std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
    ASSERT_TRUE(id.has_value()) << fixture::EnUTF8Rendu(fragment);
    EXPECT_EQ(id->Langue(), eLangue::Francais);
    EXPECT_EQ(static_cast<int32_t>(id->NoMot()), mot.NoMot());
    EXPECT_FALSE(mot.DonneClePrimaire(kClePrimaireMot).EstVide());
    EXPECT_EQ(fixture::EnUTF8Rendu(mot.ChaineCateg()), "catégorie " + std::to_string(mot.NoCateg()));
    // The interface reads the fragment back to the same word.
    std::unique_ptr<InterfaceRovavo_MotResultat> const relu(
        interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->NoMot(), mot.NoMot());

    // Off, as every other test has them: no fragment.
    fixture::ModuleFixtureFR().reglagesMots = fixture::ReglagesMotsFixture();
    // A second interface is created after the settings are reset, and it is searched directly
    // because Lectures works through the fixture's own interface.
    std::unique_ptr<InterfaceRovavoImpl> const sans(InterfaceRovavoImpl::CreeInstance(contexte));
    std::list<InterfaceRovavo_MotResultat *> trouves;
    sans->DonneListeMotsSansRecuperation(UniChaine(u"chien"), trouves, false, true, false, false, true,
                                         1u << static_cast<unsigned>(eLangue::Francais));
    ASSERT_FALSE(trouves.empty());
    EXPECT_TRUE(trouves.front()->DonneFragmentEncoday(false).EstVide());
    // The search hands over raw pointers that the caller must delete. The test that ended early
    // above did so on an empty list, so nothing was left to free.
    for (InterfaceRovavo_MotResultat *m : trouves)
        delete m;
}

TEST_F(HomographesModules, HomographsInBothLanguagesLinkBackToTheirWords)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        eLangue langue;
        char const *lang;
    } const kCas[] = {
        {"bienAdverbeEtNom", u"bien", eLangue::Francais, "fr"},
        {"windNomEtVerbe", u"wind", eLangue::Anglais, "en"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const lectures = Lectures(c.texte, c.langue);
        // At least two readings are needed: the first becomes the headword and the others its
        // homographs. With one alone, the link checks below would have nothing to examine.
        ASSERT_GE(lectures.size(), 2u);
        GenerateurHomographesModules g(contexte);
        g.MetsVedette(Lien(interface.get(), *lectures.front(), 0), false);
        for (auto it = std::next(lectures.begin()); it != lectures.end(); ++it)
            g.PreteHomographes().push_back(Lien(interface.get(), **it, 0));
        // The calls must keep this order, since they append to one XML text: the container opens,
        // the title and the homograph links go inside it, then it closes. Parsing comes after the
        // closing call because the document is not well formed before it.
        g.GenereXMLDebutContenant(G::tcNote);
        g.GenereXMLTitre(UniChaine(u"definitions"), UniChaine(), UniChaine(), 1);
        g.PreteXML() += g.DonneXMLLiensHomographes();
        g.GenereXMLFinContenant();
        fixture::DocumentRendu const doc(g.PreteXML());
        ASSERT_TRUE(doc.EstBienForme()) << fixture::EnUTF8Rendu(g.PreteXML());
        EXPECT_EQ(doc.Valeur("/contenant/@xml:lang"), c.lang);
        // The header's headword carries the first reading's fragment and keys.
        EXPECT_EQ(doc.Valeur("//entete/formecanonique/@fragment"),
                  fixture::EnUTF8Rendu(lectures.front()->DonneFragmentEncoday(false)));
        EXPECT_EQ(doc.Valeur("//entete/formecanonique/@idMot"),
                  fixture::EnUTF8Rendu(lectures.front()->DonneClePrimaire(kClePrimaireMot)));
        // The short category with its no-break spaces.
        EXPECT_EQ(doc.Valeur("//entete/@categorie_abreg"),
                  "catégorie\u00A0" + std::to_string(lectures.front()->NoCateg()));
        EXPECT_EQ(doc.Compte("//homographes/homographe"), lectures.size() - 1);

        // Rendered, each homograph is a link that names its own word.
        UniChaine xml = g.PreteXML();
        G::AjouteOptionsXSL(xml, G::tcNote, OptionsXSL());
        fixture::DocumentRendu const page(fixture::RendsHTML(G::tcNote, xml));
        ASSERT_TRUE(page.EstBienForme());
        std::vector<std::string> const liens = page.Valeurs("//h:li[@class='homographe']/h:a/@href");
        // This count must hold before the loop, which advances through the readings once per link
        // and dereferences the iterator without testing for the end.
        ASSERT_EQ(liens.size(), lectures.size() - 1);
        // Starts at the second reading, as the homographs did, so the links are expected in the
        // order in which the homographs were added.
        auto lecture = std::next(lectures.begin());
        for (std::string const &href : liens) {
            // Keeps what follows the question mark: in "a?fragment=x" it is found at 1, so the
            // text from 2 on, "fragment=x", is parsed. Without a question mark, npos + 1 wraps to
            // 0 and the whole link is parsed.
            ParametresLien const p = InterpreterQueryString(href.substr(href.find('?') + 1), true);
            ASSERT_EQ(p.count("fragment"), 1u) << href;
            std::unique_ptr<InterfaceRovavo_MotResultat> const relu(interface->MotResultatAvecFragmentEncoday(
                UniChaine(p.at("fragment"), UniChaine::kCodageUTF8), nullptr, false, false));
            ASSERT_NE(relu, nullptr) << href;
            EXPECT_EQ(relu->NoMot(), (*lecture)->NoMot());
            EXPECT_EQ(relu->DonneLangue(), c.langue);
            // The word number would not be enough, because two readings may share it and differ by
            // category alone.
            EXPECT_EQ(relu->NoCateg(), (*lecture)->NoCateg());
            EXPECT_NE(relu->NoCateg(), lectures.front()->NoCateg()) << "another reading than the headword";
            ++lecture;
        }
    }
}

} // namespace

// The multi-word page as the user sees it: rendered by the staged sheet as
// well-formed XHTML, with its filter column, sorts and check box; its script,
// run in QJSEngine on that page, sends a filter, sort or check-box change as a
// link, the engine answers the link, and the script puts the answer's fragments
// in their zones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QJSValue>
#include <QString>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/articles/PageMultiMotsEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/PageMultiMotsAffichee.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using ::testing::NiceMock;

using pagemm::U8;

// The page of four results, each with a definition, sorted alphabetically.
class Page : public pagemm::Page {
public:
    // Every page built here starts from the same state: three sort keys, with the alphabetical
    // sort in force and ascending. The tests rely on that state when they work out what the first
    // click must send.
    Page(ContextePerso &contexte, UniChaine const &vedette) : pagemm::Page(contexte, vedette)
    {
        // These labels come out in this order as the data-valeur of the sort links, and a sort
        // link sends its label back as the type parameter.
        PreteClesTri() = {UniChaine(u"par pertinence"), UniChaine(u"alphabétique"), UniChaine(u"par catégorie")};
        // The sort in force is named by its label, so this text must match one of the keys above
        // for a link to be marked as current.
        PreteOptionsAffichage()[UniChaine(u"kOptionAffichageRATriAppliquay")] = UniChaine(u"alphabétique");
        PreteOptionsAffichage()[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"croissant");
    }

    // Adds one result with a single definition list. The ids m1 and f1 are the same for each
    // result, so the results differ by type, text, fragment and the dansContenu flag.
    void Ajoute(G::eTypeElementMultiMots type, char16_t const *texte, bool dansContenu,
                char16_t const *fragment = u"")
    {
        G::ResultatMultiMots r;
        r.MetsElement(G::ElementMultiMots(eLangue::Francais, type, UniChaine(texte), UniChaine(), UniChaine(),
                                          UniChaine(u"m1"), UniChaine(u"f1"), UniChaine(fragment), IdMot(), 0, false,
                                          false, UniChaine(), UniChaine()));
        // The flag chooses the filter a result falls under: true for DansLeContenu, false for
        // DansLentree. Remplis passes true three times and false once, which gives the count "(3)"
        // and the single result left by the DansLentree filter.
        r.MetsDansContenu(dansContenu);
        G::ListeMultiMots liste(G::ktlmDefinition);
        // The definition holds an i element on purpose. With one definition per result, four
        // results must give four h:i elements in the rendered page.
        liste.AjouteElement(G::ElementMultiMots(eLangue::Francais, G::ktemDefinition,
                                                UniChaine(u"définition où <i>figure</i> le mot")));
        r.PreteListesResultats().push_back(liste);
        // The result is moved into the page last, once its definition list is attached; r must not
        // be used after this.
        PreteResultats().push_back(std::move(r));
    }
};

// Two modules loaded, so that the translations check box is offered.
class ModulePage : public NiceMock<fixture::ModuleFake> {
public:
    explicit ModulePage(eLangue langue)
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(langue));
    }
};

class ScriptMultiMots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is shared by the whole program and holds plain pointers to members of this
        // fixture, so TearDown has to take them out before the fixture is destroyed.
        DonneRegistreModulesDeLangue()->modules.push_back(&francais);
        DonneRegistreModulesDeLangue()->modules.push_back(&anglais);
    }
    void TearDown() override
    {
        // Erasing by address removes just this fixture's modules and leaves other entries of the
        // registry in place.
        std::erase(DonneRegistreModulesDeLangue()->modules, &francais);
        std::erase(DonneRegistreModulesDeLangue()->modules, &anglais);
    }

    void Remplis(Page &page)
    {
        // The fragment contains '+' and '=', two characters with a meaning in a query string, so
        // that the rendering test can check their encoding.
        page.Ajoute(G::ktemLocution, u"tirer au clair", true, u"frag+1=");
        // The one result outside the content. It has to stay alone when the DansLentree filter is
        // applied.
        page.Ajoute(G::ktemLocution, u"tirer parti", false);
        page.Ajoute(G::ktemLocutionFautive, u"tirer profit", true);
        page.Ajoute(G::ktemTraduction, u"to make the most", true);
        page.MetsATraductions(true);
        // The sort comes after the results are added, because it has to order the complete list.
        // Ascending order puts "tirer au clair" ahead of "tirer profit".
        page.AppliquerTri();
    }

    ModulePage francais{eLangue::Francais};
    ModulePage anglais{eLangue::Anglais};
    NiceMock<fixture::ContextePersoFake> contexte;
};

std::string Rends(Page &page)
{
    return U8(fixture::RendsHTML(G::tcResultatsMultimot, page.DonneXML()));
}

TEST_F(ScriptMultiMots, ThePageRendersAsXHTMLWithItsColumnAndResults)
{
    // The query mixes markup characters with a brace group that looks like a numbered placeholder.
    // All of it must reach the page as plain words, joined by " + ".
    Page page(contexte, UniChaine(u"tirer <x> & {1}"));
    Remplis(page);
    std::string const html = Rends(page);
    fixture::DocumentRendu const doc(html);
    // A fatal check, since the XPath queries below mean something only on a document that parsed.
    ASSERT_TRUE(doc.EstBienForme()) << html;
    EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_EQ(doc.Valeurs("//h:head/h:script/@src").back(), "recherche_multimot.js");
    EXPECT_EQ(doc.Compte("//h:div[@id='zone_resultats']//h:div[@class='resultat_multimots']"), 4u);
    // Four results but one expected link, that of the result given a fragment. Its "frag+1="
    // becomes "frag%2B1%3D", so that '+' is not read as a space nor '=' as a separator.
    EXPECT_EQ(doc.Valeurs("//h:div[@class='expression']//h:a[@class='mot_multimot']/@href"),
              (std::vector<std::string>{"qorvdico:?action=mot&fragment=frag%2B1%3D&idMot=m1&idMotFlexion=f1"}));
    EXPECT_EQ(doc.Compte("//h:div[contains(@class, 'liste_definition')]//h:i"), 4u) << "the data keeps its markup";
    EXPECT_EQ(doc.Valeurs("//h:ul[@class='tris']//h:a/@data-valeur"),
              (std::vector<std::string>{"par pertinence", "alphabétique", "par catégorie"}));
    EXPECT_EQ(doc.Valeur("//h:a[@class='tri courant']/@data-valeur"), "alphabétique");
    EXPECT_EQ(doc.Valeurs("//h:div[@data-type='MotsTrouves']//h:a/@data-ident"),
              (std::vector<std::string>{"tous", "DansLeContenu", "DansLentree"}));
    EXPECT_EQ(doc.Valeur("//h:a[@data-ident='DansLeContenu']/h:span[@class='compte']"), "(3)");
    EXPECT_EQ(doc.Valeur("//h:input[@class='case_option']/@data-cle"), "AfficherTrad");
    EXPECT_EQ(doc.Valeur("//h:input[@class='case_option']/@checked"), "checked");
    // The user's query is text in the page, never markup.
    EXPECT_EQ(doc.Compte("//h:x"), 0u);
    // The value is read back through the XML parser, so entities are already decoded: seeing "<x>"
    // here means the sheet wrote it escaped.
    EXPECT_EQ(doc.Valeur("//h:strong[@class='su']"), "tirer + <x> + & + {1}");
}

TEST_F(ScriptMultiMots, TheFilterColumnAndTranslationViewRenderToo)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    fixture::DocumentRendu const colonne(U8(fixture::RendsHTML(G::tcFiltresMultimot, page.DonneXMLColonneFiltre())));
    ASSERT_TRUE(colonne.EstBienForme());
    EXPECT_EQ(colonne.Compte("//h:div[@id='zone_filtres']"), 1u);
    // Not const, because the sheet options are added to this XML in place before it is rendered.
    UniChaine xml = page.DonneXMLTraductionMM();
    G::AjouteOptionsXSL(xml, G::tcTraductionMultimot, OptionsXSL());
    fixture::DocumentRendu const traduction(U8(fixture::RendsHTML(G::tcTraductionMultimot, xml)));
    ASSERT_TRUE(traduction.EstBienForme());
    EXPECT_EQ(traduction.Compte("//h:div[@class='traduction_MM']//h:div[@class='resultat_multimots']"), 4u);
}

TEST_F(ScriptMultiMots, AFilterChangeRoundTripsThroughTheEngine)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    fixture::PageMultiMotsAffichee affichee(page);
    ASSERT_TRUE(affichee.EstOuverte()) << affichee.Erreur();
    fixture::ScriptsPage &script = affichee.Script();

    ASSERT_TRUE(script.Clique("//h:a[@data-ident='DansLentree']"));
    // The script sends its own link, so the click's default action must be stopped or the anchor
    // would be followed as well.
    EXPECT_TRUE(script.DefautEmpeche());
    // Comparing the whole list also checks that the click sent one link and no more.
    ASSERT_EQ(script.Navigations(),
              (std::vector<std::string>{"qorvdico:?action=miseAJourDynamique&actionJavaScript=changementFiltre"
                                        "&type=MotsTrouves&valeur=DansLentree"}));
    // The zones are read after this call, since it is the engine's answer that changes them.
    ASSERT_TRUE(affichee.Reponds());
    std::string const mots = affichee.Zone("zone_resultats");
    EXPECT_NE(mots.find("tirer parti"), std::string::npos) << mots;
    EXPECT_EQ(mots.find("tirer au clair"), std::string::npos) << mots;
    fixture::DocumentRendu const fragment(mots);
    ASSERT_TRUE(fragment.EstBienForme()) << mots;
    EXPECT_EQ(fragment.Compte("//h:div[@class='resultat_multimots']"), 1u);
    // One result left: no sort choice; the filters show the new choice.
    EXPECT_EQ(fixture::DocumentRendu(affichee.Zone("zone_tris")).Compte("//h:ul"), 0u);
    fixture::DocumentRendu const filtres(affichee.Zone("zone_filtres"));
    EXPECT_EQ(filtres.Valeur("//h:a[@class='filtre_critere courant']/@data-ident"), "DansLentree");
    // The criteria kept on the page must follow the new choice. "%7C" is the percent-encoded '|'
    // between the filter type and its value.
    EXPECT_NE(script.Attribut("//h:div[@id='criteres_multimot']", "data-parametres-contenu")
                  .find("MotsTrouves%7CDansLentree"),
              std::string::npos);

    // A second answer without a new request is dropped.
    EXPECT_FALSE(affichee.Reponds());
}

TEST_F(ScriptMultiMots, ASortAndACheckBoxChangeRoundTrip)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    fixture::PageMultiMotsAffichee affichee(page);
    ASSERT_TRUE(affichee.EstOuverte()) << affichee.Erreur();
    fixture::ScriptsPage &script = affichee.Script();

    // The sort in force changes direction.
    ASSERT_TRUE(script.Clique("//h:a[@data-valeur='alphabétique']"));
    // The page starts ascending and the clicked sort is already in force, so the order sent is
    // "decroissant". The "é" travels as its two UTF-8 bytes, "%C3%A9".
    EXPECT_EQ(script.Navigations().back(), "qorvdico:?action=miseAJourDynamique&actionJavaScript=changementTri"
                                           "&type=alphab%C3%A9tique&ordre=decroissant");
    ASSERT_TRUE(affichee.Reponds());
    std::string const mots = affichee.Zone("zone_resultats");
    // The position in the HTML stands for the rank: descending order must put "tirer profit"
    // first.
    EXPECT_LT(mots.find("tirer profit"), mots.find("tirer au clair")) << mots;
    fixture::DocumentRendu const tris(affichee.Zone("zone_tris"));
    EXPECT_EQ(tris.Valeur("//h:ul/@data-ordre"), "decroissant");

    // The translations box, checked, is cleared: the translation goes.
    ASSERT_TRUE(script.Clique("//h:input[@class='case_option']"));
    // The box was rendered checked, so the click sends "faux". This is the second link of the
    // test, hence back().
    EXPECT_EQ(script.Navigations().back(),
              "qorvdico:?action=miseAJourDynamique&actionJavaScript=caseACocher&cle=AfficherTrad&valeur=faux");
    ASSERT_TRUE(affichee.Reponds());
    std::string const sansTrad = affichee.Zone("zone_resultats");
    EXPECT_EQ(sansTrad.find("to make the most"), std::string::npos) << sansTrad;
    EXPECT_NE(sansTrad.find("tirer parti"), std::string::npos);
}

TEST_F(ScriptMultiMots, AnswersOfAnotherFormAreDropped)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    fixture::PageMultiMotsAffichee affichee(page);
    ASSERT_TRUE(affichee.EstOuverte()) << affichee.Erreur();
    fixture::ScriptsPage &script = affichee.Script();
    std::string const avant = affichee.Zone("zone_resultats");
    // The click leaves a request pending, so the refusals below come from the form of the answers
    // and not from the lack of a request.
    ASSERT_TRUE(script.Clique("//h:a[@data-ident='DansLentree']"));
    // The texts go from no JSON at all to nearly right answers. The last two have the full set of
    // fields with one thing wrong in each: an unexpected nomAction, then a number where mots
    // should be a string.
    for (char const *texte : {"", "{", "null", "[]", "{\"nomAction\":\"rafraichirRecherche\"}",
                              "{\"nomAction\":\"autre\",\"mots\":\"x\",\"tris\":\"\",\"filtres\":\"\","
                              "\"criteres\":\"\",\"cardinalitay\":\"1\"}",
                              "{\"nomAction\":\"rafraichirRecherche\",\"mots\":1,\"tris\":\"\",\"filtres\":\"\","
                              "\"criteres\":\"\",\"cardinalitay\":\"1\"}"})
        EXPECT_FALSE(script.Evalue(QStringLiteral("QuorvelMultiMots.recoisReponse"))
                         .call({QJSValue(QString::fromUtf8(texte))})
                         .toBool())
            << texte;
    // Comparing with the copy taken before the click shows that none of the refused answers
    // touched the results.
    EXPECT_EQ(affichee.Zone("zone_resultats"), avant);
}

} // namespace

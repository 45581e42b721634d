// The engine's related-content services as a page reaches them: a link asking
// for a usage mark's description gives its page, through the lexical interface,
// the language module's marks and our sheets.

#include <gtest/gtest.h>

#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using ::testing::NiceMock;

// Stands in for a French language module. The language and the lexical interface come from mock
// defaults, while the usage marks come from a real override, so the description page is built from
// known data.
class ModuleMarques : public NiceMock<fixture::ModuleFake> {
public:
    ModuleMarques()
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(eLangue::Francais));
        // Allocates a new interface at each call and returns it as a raw pointer, so two calls
        // never share one object.
        ON_CALL(*this, CreeInterfaceRovavo(::testing::_, ::testing::_))
            .WillByDefault([](ContextePerso const &contexte, InterfaceRovavoML *) -> InterfaceRovavoImpl * {
                return new InterfaceRovavoSansLangue(contexte);
            });
    }
    // Knows one mark, code 3. For another code it returns without touching the mark, which keeps
    // whatever state the caller gave it.
    void RemplisMarque(ContextePerso const &, XMLGenerateurOuvrageImpl::Marque &marque, uint16_t code) override
    {
        if (code != 3)
            return;
        marque.cachee = false;
        // The ampersand checks escaping on the way: it has to survive both the XML and the HTML
        // page as a plain character.
        marque.explication = UniChaine(u"Mot de la langue parlée & familière.");
        marque.article = UniChaine(u"505");
        marque.chaineLongue = UniChaine(u"familier");
    }
};

class ContenuConnexeMoteur : public ::testing::Test {
protected:
    // Registers the address of the member module and installs the engine's services.
    // MetsServicesContenuConnexe returns the services that were in place, and these are kept for
    // TearDown.
    void SetUp() override
    {
        DonneRegistreModulesDeLangue()->modules.push_back(&module);
        precedents = libparlance::MetsServicesContenuConnexe(&libparlance::DonneServicesContenuConnexeMoteur());
    }
    // Undoes SetUp in reverse order. The registry holds a bare pointer to a member of this object,
    // so leaving it there would make later lookups read a destroyed module.
    void TearDown() override
    {
        libparlance::MetsServicesContenuConnexe(precedents);
        std::erase(DonneRegistreModulesDeLangue()->modules, &module);
    }
    ModuleMarques module;
    libparlance::ServicesContenuConnexe *precedents = nullptr;
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ContenuConnexeMoteur, MarkDescriptionLinkGivesItsPage)
{
    // The first entry selects the page language and the generator; the second names the content
    // kind and its arguments. noMarque=3 is the code that reaches RemplisMarque.
    ParametresLien const lien{{"parametresGenerateur", "langue=fr&typeGen=genOuvrage&leFragment="},
                              {"parametresContenu", "typeContenu=descriptionMarque&langueMarque=fr&noMarque=3"}};
    // The same link is asked for twice: with true as third argument the XML comes back, with false
    // the rendered HTML.
    UniChaine const xml = libparlance::DonneHTMLPourAffichage(contexte, lien, true,
                                                              OptionsXSL::kPresentationDefautPhylactere, false);
    fixture::DocumentRendu const document(xml);
    ASSERT_TRUE(document.EstBienForme()) << fixture::EnUTF8Rendu(xml);
    EXPECT_EQ(document.Valeur("/dicos/contenant/description_marque/chevron/@idArticle"), "505");

    // A scoped object: it stays in place until the test ends, covering the HTML request below. The
    // XML request above runs without it.
    fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
    UniChaine const html = libparlance::DonneHTMLPourAffichage(contexte, lien, false,
                                                               OptionsXSL::kPresentationDefautPhylactere, false);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << fixture::EnUTF8Rendu(html);
    // The comparison is exact, so the space after the final full stop is part of the expected
    // text.
    EXPECT_EQ(page.Valeur("//h:p[@class='description']"), "Mot de la langue parlée & familière. ");
    // The mark's long name is "familier"; the page shows it with a capital, and its link carries
    // article 505 from the same mark.
    EXPECT_EQ(page.Valeur("//h:p[@class='chevron']/h:a"), "Familier");
    EXPECT_EQ(page.Valeur("//h:p[@class='chevron']/h:a/@href"), "qorvdico:?action=guide&langueGuide=fr&idArticle=505");
    EXPECT_NE(page.Valeur("/h:html/h:body/@class").find("formatPhylactere"), std::string::npos);
}

// The criteria a result page carries come back through a link of the filters
// column: the engine runs the query again and writes that column.
TEST_F(ContenuConnexeMoteur, AdvancedSearchFiltersLinkRoundTrip)
{
    // Both mock defaults below return a reference to this local object, so the context must not be
    // asked for it once the test body has ended.
    rdico::GestionnaireRechercheDico gestionnaire;
    // The const and non-const overloads are separate mock methods, and each needs its own default.
    // Const() selects the const one.
    ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
    auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
    auto critere = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"Mot"));
    // The searched text mixes characters that are special in XML or in a query string: a quote, an
    // ampersand and a less-than sign. A missed or doubled escaping step on the round trip would
    // alter it.
    critere->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"ch\"a&t<*")));
    requete->AjouteCritere(critere);
    CtrlRechercheAvancee ctrl(contexte);
    CtrlRechercheAvancee::TableOptionsRecherche options;
    options.Insere(UniChaine(u"BitsLanguesActives"), 2);
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    // No search is run here. The result page is empty and serves just to write its criteria in the
    // form that a real page would carry.
    ResultatsRechercheAvancee page = ctrl.DonneResultatsVides(requete, options, affichage, contexte);

    // The script's form of the criteria: "typeContenu=11&criteres=" and the query.
    std::string const script = fixture::EnUTF8Rendu(page.DonneCriteresPourParametresContenu(true));
    std::string const prefixe = "typeContenu=11&criteres=";
    ASSERT_TRUE(script.starts_with(prefixe)) << script;
    // The part after the prefix gets "criteres=" put back in front, then the whole is
    // percent-escaped as one value. Unescaped, its "=" and any "&" would be read as separators of
    // the outer parametresGenerateur string.
    UniChaine const options_ = UniChaine((std::string("criteres=") + script.substr(prefixe.size())).c_str(),
                                         UniChaine::kCodageUTF8)
                                   .DonneChaineEchappayPourcent(UniChaine(), UniChaine());
    ParametresLien const lien{
        {"parametresGenerateur",
         "langue=fr&typeGen=genRechercheAvancee&parametresOptions=" + fixture::EnUTF8Rendu(options_)},
        {"parametresContenu", "typeContenu=filtresRA"}};
    UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(contexte, lien);
    fixture::DocumentRendu const document(xml);
    ASSERT_TRUE(document.EstBienForme()) << fixture::EnUTF8Rendu(xml);
    EXPECT_EQ(document.Valeur("/contenant/@type_contenu"), "filtresRA");
    // The written column must carry the same prefix as the page's script form, so that its own
    // links can be followed in turn.
    std::string const rendu = document.Valeur("/contenant/colonne_filtres/criteres/@parametresContenu");
    ASSERT_TRUE(rendu.starts_with(prefixe)) << rendu;
    CritereRechercheAvancee::TableOptionsRequete optionsLues;
    CritereRechercheAvancee::TableOptionsAffichage affichageLu;
    // The prefix is cut off and one level of percent-escaping removed before the query is read.
    // The two tables are output arguments that the call requires; the test doesn't look at them.
    std::shared_ptr<CritereRechercheAvancee> const relue = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
        UniChaine(rendu.substr(prefixe.size()).c_str(), UniChaine::kCodageUTF8).DonneChaineDesechappeePourcent(),
        optionsLues, affichageLu);
    ASSERT_TRUE(relue);
    // The run adds its own parameters to the criterion; the searched text comes back whole.
    std::string const relu = fixture::EnUTF8Rendu(relue->SerialiseDansChaine());
    EXPECT_NE(relu.find("|Mot|"), std::string::npos) << relu;
    EXPECT_NE(relu.find("ResultatAttendu|Chaine|ch\"a&t<*"), std::string::npos) << relu;

    // Another content kind, or a link without a query, gives nothing.
    ParametresLien autre = lien;
    // Starts from the working link and changes a single entry, so an empty answer can be put down
    // to that entry alone.
    autre["parametresContenu"] = "typeContenu=resultatsRA";
    EXPECT_TRUE(libparlance::DonneXMLPartielContenuConnexe(contexte, autre).EstVide());
    autre = lien;
    // Decoded, the options read "criteres=<x": the parameter is present, but its value can't be
    // read back as a query.
    autre["parametresGenerateur"] = "langue=fr&typeGen=genRechercheAvancee&parametresOptions=criteres%3D%3Cx";
    EXPECT_TRUE(libparlance::DonneXMLPartielContenuConnexe(contexte, autre).EstVide());
}

TEST_F(ContenuConnexeMoteur, BadLinksGiveEmptyPages)
{
    // In order: an empty link, a link with no content entry, a language "xx" that no registered
    // module serves, a mark number that is an invalid percent sequence, and a synonyms request
    // with a fragment that leads to no word. Each must give an empty string, not a partial
    // container.
    ParametresLien const cas[] = {
        {},
        {{"parametresGenerateur", "langue=fr&typeGen=genOuvrage&leFragment="}},
        {{"parametresGenerateur", "langue=xx&typeGen=genOuvrage&leFragment="},
         {"parametresContenu", "typeContenu=descriptionMarque&langueMarque=fr&noMarque=3"}},
        {{"parametresGenerateur", "langue=fr&typeGen=genOuvrage&leFragment="},
         {"parametresContenu", "typeContenu=descriptionMarque&langueMarque=fr&noMarque=%ZZ"}},
        {{"parametresGenerateur", "langue=fr&typeGen=genSynonymes&leFragment=abc"},
         {"parametresContenu", "typeContenu=synonymes"}},
    };
    for (ParametresLien const &lien : cas)
        EXPECT_TRUE(libparlance::DonneXMLPartielContenuConnexe(contexte, lien).EstVide());
}

} // namespace

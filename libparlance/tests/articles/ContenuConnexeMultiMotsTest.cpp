// The multi-word page's related contents as a page reaches them through the
// engine's installed services: the filter column asked for again with the
// search parameters the page itself wrote, and the translation view of a text.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/articles/PageMultiMotsEssai.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using ::testing::NiceMock;

using pagemm::Page;
using pagemm::U8;

// A conversion that finds two locutions for any text and keeps what it was
// asked, so that the test sees what the link carried.
struct ConversionEssai {
    // Copies of what the last call received. They are taken by value because the request object
    // belongs to the caller and need not outlive the call.
    XMLConvertisseurMultiMots::OptionsAffichage affichage;
    InterfaceRovavo_OptionRecherche option;
    UniChaine texte;
    int appels = 0;

    // The returned function captures this object by pointer, so the object has to outlive the time
    // the function stays installed.
    XMLConvertisseurMultiMots::Conversion Fonction()
    {
        return [this](XMLConvertisseurMultiMots::Demande const &d) -> G * {
            ++appels;
            affichage = d.optionsAffichage;
            option = d.option;
            texte = d.texte;
            // The request offers a const context while Page takes a mutable one, hence the cast.
            // Each call allocates a new page and returns it as a raw pointer.
            auto *page = new Page(const_cast<ContextePerso &>(d.contexte), d.texte);
            for (char16_t const *t : {u"fichier de configuration", u"configuration du fichier"}) {
                G::ResultatMultiMots r;
                // One element per result, so the page holds exactly two results, the number
                // counted by the translation view test.
                r.MetsElement(G::ElementMultiMots(eLangue::Francais, G::ktemCombi, UniChaine(t)));
                page->PreteResultats().push_back(r);
            }
            // Puts the request's display options and its RechercheEclair flag on the page, so a
            // column written from it reflects what the link asked for.
            for (auto const &e : d.optionsAffichage)
                page->PreteOptionsAffichage().InsereOuRemplace(e.first, e.second);
            page->MetsRechercheEclair(d.option.RechercheEclair);
            return page;
        };
    }
};

class ModuleMultiMots : public NiceMock<fixture::ModuleFake> {
public:
    ModuleMultiMots()
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(eLangue::Francais));
        ON_CALL(*this, CreeInterfaceRovavo(::testing::_, ::testing::_))
            .WillByDefault([](ContextePerso const &contexte, InterfaceRovavoML *) -> InterfaceRovavoImpl * {
                return new InterfaceRovavoSansLangue(contexte);
            });
    }
};

class ContenuConnexeMultiMots : public ::testing::Test {
protected:
    // The module and the services are put in place as for a real page; the conversion is then
    // replaced by the recording one, so no lexical search is needed.
    void SetUp() override
    {
        DonneRegistreModulesDeLangue()->modules.push_back(&module);
        precedents = libparlance::MetsServicesContenuConnexe(&libparlance::DonneServicesContenuConnexeMoteur());
        XMLConvertisseurMultiMots::MetsConversion(conversion.Fonction());
    }
    // The conversion is removed first because the installed function points into this fixture. The
    // earlier services are then restored and the module is taken off the registry before it is
    // destroyed.
    void TearDown() override
    {
        XMLConvertisseurMultiMots::MetsConversion(nullptr);
        libparlance::MetsServicesContenuConnexe(precedents);
        std::erase(DonneRegistreModulesDeLangue()->modules, &module);
    }
    ModuleMultiMots module;
    ConversionEssai conversion;
    libparlance::ServicesContenuConnexe *precedents = nullptr;
    NiceMock<fixture::ContextePersoLexique> contexte;
};

// A value inside a query string.
std::string Encode(std::string const &texte)
{
    // Percent-encodes byte by byte with two hexadecimal digits: "|" is 0x7C, so it becomes "%7C".
    // A character of several UTF-8 bytes gives one such group per byte.
    static char const *const kHex = "0123456789ABCDEF";
    std::string sortie;
    // Bytes are read as unsigned: a negative char would be undefined for std::isalnum and would
    // give a negative index into kHex.
    for (unsigned char c : texte) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            sortie.push_back(static_cast<char>(c));
        } else {
            sortie.push_back('%');
            sortie.push_back(kHex[c >> 4]);
            sortie.push_back(kHex[c & 15]);
        }
    }
    return sortie;
}

TEST_F(ContenuConnexeMultiMots, TheFilterColumnComesBackFromThePagesOwnParameters)
{
    // This page is never rendered. It plays the page already on screen, whose own parameters are
    // the input of the request.
    Page shown(contexte, UniChaine(u"fichier configuration"));
    shown.MetsRechercheEclair(true);
    shown.PreteOptionsAffichage()[UniChaine(u"MotsTrouves")] = UniChaine(u"DansLeContenu");
    // The "|" in the value checks that serialising and reading back don't split an option at that
    // character.
    shown.PreteOptionsAffichage()[UniChaine(u"TypeDeResultats")] = UniChaine(u"a|b");
    std::string const criteres = U8(shown.DonneCriteresPourParametresContenu(true));

    // The page's criteria form a query string of their own, so they are encoded whole to travel as
    // the single value of parametresOptions.
    ParametresLien const lien{
        {"parametresGenerateur", "langue=fr&typeGen=genMultiMots&parametresOptions=" + Encode(criteres)},
        {"parametresContenu", "typeContenu=filtresMultimot"}};
    UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(contexte, lien);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    EXPECT_EQ(doc.Valeur("/contenant/@type_contenu"), "filtresMultimot");
    EXPECT_EQ(doc.Compte("/contenant/colonne_filtres/criteres"), 1u);
    // One request means one conversion, so the recorded fields checked next belong to this call.
    // The checks come before the HTML request, which could overwrite them.
    ASSERT_EQ(conversion.appels, 1);
    EXPECT_EQ(U8(conversion.texte), "fichier configuration");
    EXPECT_TRUE(conversion.option.RechercheEclair);
    // The filter column keeps this flag off, whereas the translation view below turns it on.
    EXPECT_FALSE(conversion.option.TousLesResultats);
    EXPECT_EQ(U8(conversion.affichage.ValeurPour(UniChaine(u"MotsTrouves"))), "DansLeContenu");
    EXPECT_EQ(U8(conversion.affichage.ValeurPour(UniChaine(u"TypeDeResultats"))), "a|b");

    // Rendered by our sheet.
    fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
    UniChaine const html = libparlance::DonneHTMLPourAffichage(contexte, lien, false,
                                                               OptionsXSL::kPresentationDefautPrincipal, false);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << U8(html);
    EXPECT_EQ(page.Compte("//h:div[@id='colonne_filtres']"), 1u);
}

TEST_F(ContenuConnexeMultiMots, TheTranslationViewOfAText)
{
    // The text comes in the content entry, with %20 for its space, and the link has no
    // parametresOptions.
    ParametresLien const lien{{"parametresGenerateur", "langue=fr&typeGen=genMultiMots"},
                              {"parametresContenu", "typeContenu=traductionMultimot&laTrad=fichier%20configuration"}};
    UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(contexte, lien);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    // The two locutions that ConversionEssai returns for any text.
    EXPECT_EQ(doc.Compte("/contenant/traduction_MM/multimots/resultat_multimots"), 2u);
    EXPECT_EQ(U8(conversion.texte), "fichier configuration");
    // Neither flag appears in the link, so both are set by the translation view itself.
    EXPECT_TRUE(conversion.option.RechercheEclair);
    EXPECT_TRUE(conversion.option.TousLesResultats);
}

TEST_F(ContenuConnexeMultiMots, LinksWithoutTheirPartsGiveNothing)
{
    // Decoded, the first options read "optionsAffichage=a", with no text to search. The second has
    // "vedette=x" but asks for the kind resultatsMultimot, and the third asks for a translation
    // without laTrad. Each gives an empty string although the module, the services and a
    // conversion that accepts any text are installed.
    ParametresLien const cas[] = {
        {{"parametresGenerateur", "langue=fr&typeGen=genMultiMots&parametresOptions=optionsAffichage%3Da"},
         {"parametresContenu", "typeContenu=filtresMultimot"}},
        {{"parametresGenerateur", "langue=fr&typeGen=genMultiMots&parametresOptions=vedette%3Dx"},
         {"parametresContenu", "typeContenu=resultatsMultimot"}},
        {{"parametresGenerateur", "langue=fr&typeGen=genMultiMots"}, {"parametresContenu", "typeContenu=traductionMultimot"}},
    };
    for (ParametresLien const &lien : cas)
        EXPECT_TRUE(libparlance::DonneXMLPartielContenuConnexe(contexte, lien).EstVide());
}

} // namespace

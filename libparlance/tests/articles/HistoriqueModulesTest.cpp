// The history article end to end over the fixture modules: the modules hold
// etymology and historical dictionaries written at build time from the sample
// sources kept with these tests, the lexical interface's factory makes the
// article of a word, and our sheet renders its documents and the etymon bubble
// reached through a link.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/readers/DicoHistorique.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/OctetsAttendus.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

using G = XMLGenerateurGenerique;

UniChemin Fichier(char const *langue, char const *nom)
{
    return UniChemin(UniChaine(std::string(QUORVEL_ESSAIS_HISTORIQUE_MODULES) + "/" + langue + "/" + nom,
                               UniChaine::kCodageUTF8));
}

class HistoriqueModules : public fixture::InterfaceModulesFixture {
protected:
    void SetUp() override
    {
        fixture::ModuleFixtureFR().MetsDicoDiacro(
            std::make_unique<diacro::DicoDiacro>(Fichier("fr", "etymologie.psi"), diacro::eLangueDiacroFrancais));
        fixture::ModuleFixtureFR().MetsDicoHistorique(
            std::make_unique<DicoHistorique>(Fichier("fr", "historique.psi"), false));
        fixture::ModuleFixtureEN().MetsDicoDiacro(
            std::make_unique<diacro::DicoDiacro>(Fichier("en", "etymologie.psi"), diacro::eLangueDiacroAnglais));
        fixture::ModuleFixtureEN().MetsDicoHistorique(
            std::make_unique<DicoHistorique>(Fichier("en", "historique.psi"), false));
        fixture::InterfaceModulesFixture::SetUp();
    }
    void TearDown() override
    {
        fixture::InterfaceModulesFixture::TearDown();
        for (fixture::ModuleFixture *m : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()}) {
            m->MetsDicoHistorique(nullptr);
            m->MetsDicoDiacro(nullptr);
        }
    }

    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue)
    {
        return std::unique_ptr<InterfaceRovavo_MotResultat>(
            interface->DonneMotResultatPourNoMot(static_cast<int>(No(texte, langue)), langue, false, true));
    }
    // The article of the word through the lexical interface's factory.
    std::unique_ptr<XMLGenerateurHistorique> Historique(char16_t const *texte, eLangue langue)
    {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue);
        EXPECT_NE(mot, nullptr) << fixture::EnUTF8Rendu(UniChaine(texte));
        return std::unique_ptr<XMLGenerateurHistorique>(mot ? interface->DonneGenerateurHistorique(mot.get(), {})
                                                            : nullptr);
    }
};

std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

TEST_F(HistoriqueModules, SourcesAreNumberedAsTheFixtureLexicons)
{
    // The sample sources name the words by these numbers.
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        uint32_t no;
    };
    for (Cas const &c : {Cas{u"porte", eLangue::Francais, 1}, Cas{u"porter", eLangue::Francais, 2},
                         Cas{u"porte-monnaie", eLangue::Francais, 3}, Cas{u"pomme", eLangue::Francais, 6},
                         Cas{u"pomme de terre", eLangue::Francais, 7}, Cas{u"pêche", eLangue::Francais, 17},
                         Cas{u"maison", eLangue::Francais, 74}, Cas{u"terre", eLangue::Francais, 98},
                         Cas{u"post", eLangue::Anglais, 111},
                         Cas{u"post office", eLangue::Anglais, 113}, Cas{u"school", eLangue::Anglais, 40},
                         Cas{u"high school", eLangue::Anglais, 54}})
        EXPECT_EQ(No(c.mot, c.langue), c.no) << U8(UniChaine(c.mot));
}

TEST_F(HistoriqueModules, CompleteHistoryThroughTheFactoryAndOurSheet)
{
    auto const g = Historique(u"porte", eLangue::Francais);
    ASSERT_NE(g, nullptr);
    UniChaine const xml = g->DonneXMLComplet(G::tcHistoriqueComplet, OptionsXSL());
    std::string const x = U8(xml);
    ASSERT_TRUE(fixture::AttendsBienForme(xml)) << x;
    // Etymons of both sub-groups, the words descended from them with the
    // headword marked, the word derived on the second level, and not the
    // excluded word.
    EXPECT_NE(x.find("<texte_sous_etym>porta</texte_sous_etym>"), std::string::npos) << x;
    EXPECT_NE(x.find("<texte_sous_etym>portare</texte_sous_etym>"), std::string::npos) << x;
    EXPECT_NE(x.find("f_canon=\"porte\" "), std::string::npos) << x;
    EXPECT_NE(x.find("mot=\"vrai\""), std::string::npos) << x;
    EXPECT_NE(x.find("porte-monnaie"), std::string::npos) << x;
    EXPECT_EQ(x.find("f_canon=\"maison\""), std::string::npos) << x;
    // Periods and citations, the forms marked, the remark escaped.
    EXPECT_NE(x.find("<siecle no=\"xii\">"), std::string::npos) << x;
    EXPECT_NE(x.find("<siecle no=\"xv\">"), std::string::npos) << x;

    fixture::DocumentRendu const doc(fixture::RendsHTML(G::tcHistoriqueComplet, xml));
    ASSERT_TRUE(doc.EstBienForme());
    std::string const page = U8(fixture::RendsHTML(G::tcHistoriqueComplet, xml));
    for (char const *attendu : {"porta", "portare", "porte-monnaie", "Perceval", "Chrétien de Troyes",
                                "texte sans forme", "&lt;closes&gt;", "porte-monnaie &amp; \"portail\""})
        EXPECT_NE(page.find(attendu), std::string::npos) << attendu << "\n" << page;
    EXPECT_GE(doc.Compte("//h:*[contains(concat(' ', @class, ' '), ' vedette ')]"), 1u) << page;
    EXPECT_NE(page.find("https://exemple.org/perceval?v=1&amp;p=2#vers"), std::string::npos) << page;

    // The etymology notice of the slide show: etymology and remark, no family.
    UniChaine const notice = g->DonneXMLComplet(G::tcHistoriqueEtymologie, OptionsXSL());
    ASSERT_TRUE(fixture::AttendsBienForme(notice)) << U8(notice);
    EXPECT_NE(U8(notice).find("<remarque_etymologique>"), std::string::npos) << U8(notice);
    EXPECT_EQ(U8(notice).find("<freres_etymologiques>"), std::string::npos);
    EXPECT_TRUE(fixture::DocumentRendu(fixture::RendsHTML(G::tcHistoriqueEtymologie, notice)).EstBienForme());
}

// The whole history document of one word of each family shape, byte for byte.
TEST_F(HistoriqueModules, DocumentsOfEachFamilyShapeKeepTheirBytes)
{
    struct Cas {
        char const *nom;
        char16_t const *mot;
        eLangue langue;
    } const kCas[] = {
        // Two sub-groups sharing a word and a higher parent (kept once, in the
        // second), a word on the second level below the shared word, an excluded
        // word left out, a remark, citations with and without a form.
        {"porte", u"porte", eLangue::Francais},
        // The headword among the words of both sub-groups' derivations; the
        // second summary climbs through the higher parent.
        {"porte_monnaie", u"porte-monnaie", eLangue::Francais},
        // The headword on the second level.
        {"peche", u"pêche", eLangue::Francais},
        // Two groups, and the citations of the word it is an alias of.
        {"pomme_de_terre", u"pomme de terre", eLangue::Francais},
        // Excluded: no etymology, no family, no history.
        {"maison", u"maison", eLangue::Francais},
        {"post", u"post", eLangue::Anglais},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const g = Historique(c.mot, c.langue);
        ASSERT_NE(g, nullptr);
        std::string const xml = U8(g->DonneXMLPartiel(G::tcHistoriqueComplet));
        ASSERT_TRUE(fixture::AttendsBienForme(UniChaine(xml, UniChaine::kCodageUTF8))) << xml;
        EXPECT_TRUE(fixture::OctetsCommeAttendus(
            xml, QString::fromUtf8(QUORVEL_ATTENDUS_HISTORIQUE) + "/" + c.nom + ".xml"));
    }
}

TEST_F(HistoriqueModules, EtymonBubbleThroughALink)
{
    auto const g = Historique(u"porte", eLangue::Francais);
    ASSERT_NE(g, nullptr);
    std::string const famille = U8(g->DonneXMLComplet(G::tcHistoriqueComplet, OptionsXSL()));
    // The index the page carries on the etymon "portare".
    std::size_t const etymon = famille.find("<texte_sous_etym>portare</texte_sous_etym>");
    ASSERT_NE(etymon, std::string::npos);
    std::size_t const a = famille.rfind("id = \"", etymon);
    ASSERT_NE(a, std::string::npos);
    std::string const index = famille.substr(a + 6, famille.find('"', a + 6) - a - 6);
    UniChaine xml = g->GenereXMLContenuConnexe(nullptr, {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", index}},
                                               false);
    XMLGenerateurGenerique::AjouteOptionsXSL(xml, G::tcHistoriqueInfoEtymon, OptionsXSL());
    fixture::DocumentRendu const doc(fixture::RendsHTML(G::tcHistoriqueInfoEtymon, xml));
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    EXPECT_EQ(doc.Valeur("//h:p[@class='contenu_etymon_bulle']"), "portare");
    EXPECT_NE(doc.Valeur("//h:p[@class='etymon_bulle_def']").find("porter"), std::string::npos) << U8(xml);
    // A link whose index the page never carried gives an empty frame.
    EXPECT_EQ(U8(g->GenereXMLContenuConnexe(nullptr, {{"typeContenu", "historiqueInfoEtymon"}, {"indexEtymon", "99"}},
                                            false))
                  .find("etymon_bulle"),
              std::string::npos);
}

TEST_F(HistoriqueModules, EnglishWordAndAliasAndCenturies)
{
    auto const post = Historique(u"post", eLangue::Anglais);
    ASSERT_NE(post, nullptr);
    std::string const x = U8(post->DonneXMLComplet(G::tcHistoriqueComplet, OptionsXSL()));
    ASSERT_TRUE(fixture::AttendsBienForme(UniChaine(x, UniChaine::kCodageUTF8))) << x;
    for (char const *attendu : {"posita", "post office", "<siecle no=\"xvi\">", "<siecle no=\"xxi\">"})
        EXPECT_NE(x.find(attendu), std::string::npos) << attendu << "\n" << x;

    // Centuries 9 to 21, and a word whose history is another's.
    for (char16_t const *mot : {u"pomme", u"pomme de terre"}) {
        auto const g = Historique(mot, eLangue::Francais);
        ASSERT_NE(g, nullptr);
        std::string const h = U8(g->DonneXMLComplet(G::tcHistoriqueComplet, OptionsXSL()));
        EXPECT_NE(h.find("<siecle no=\"ix\">"), std::string::npos) << h;
        EXPECT_NE(h.find("<siecle no=\"xxi\">"), std::string::npos) << h;
    }
}

TEST_F(HistoriqueModules, NoHistoricalDictionaryNoWork)
{
    fixture::ModuleFixtureFR().MetsDicoHistorique(nullptr);
    EXPECT_EQ(Historique(u"porte", eLangue::Francais), nullptr);
    // The other module still has its own.
    EXPECT_NE(Historique(u"post", eLangue::Anglais), nullptr);
    EXPECT_EQ(interface->DonneGenerateurHistorique(nullptr, {}), nullptr);
}

} // namespace

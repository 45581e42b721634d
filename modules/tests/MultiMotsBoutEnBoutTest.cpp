// The multi-word search of the real modules: queries of several words through
// the lexical interface, converted by the engine's conversion over the staged
// index of definitions and locutions, articles and thesauri.

#include <memory>
#include <string>
#include <vector>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using G = XMLGenerateurMultiMotsImpl;

// The results as the conversion hands them over; the page itself is not
// written here.
class PageResultats : public fixture::GenerateurSansPage<XMLGenerateurMultiMotsImpl> {
public:
    using GenerateurSansPage<XMLGenerateurMultiMotsImpl>::GenerateurSansPage;
    XMLGenerateurMultiMotsImpl *Clone() const override { return new PageResultats(*this); }
};

std::string U8(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

bool Contient(UniChaine const &texte, char const *mot)
{
    return U8(texte).find(mot) != std::string::npos;
}

class MultiMotsBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    void SetUp() override
    {
        BoutEnBoutAvecInterface::SetUp();
        XMLConvertisseurMultiMots::MetsFabriquePage(
            [](ContextePerso &contexte, UniChaine const &requete) { return new PageResultats(contexte, requete); });
    }
    void TearDown() override
    {
        XMLConvertisseurMultiMots::MetsFabriquePage({});
        BoutEnBoutAvecInterface::TearDown();
    }

    std::unique_ptr<G> Recherche(std::u16string const &requete, eLangue langue)
    {
        InterfaceRovavoImpl::OptionsAffichage recherche;
        recherche.InsereOuRemplace(kOptionMultiMotsPasDeCacheIntegree, UniChaine(u"1"));
        XMLGenerateurMultiMots *page = interface->DonneGenerateurMultiMots(
            UniChaine(requete), {}, recherche, 1u << static_cast<unsigned>(langue), {}, nullptr);
        return std::unique_ptr<G>(dynamic_cast<G *>(page));
    }

    static std::vector<G::ResultatMultiMots const *> Resultats(G &page, char const *texte)
    {
        std::vector<G::ResultatMultiMots const *> r;
        for (auto const &res : page.PreteResultats())
            if (U8(res.PreteMonElement().PreteChaine()) == texte)
                r.push_back(&res);
        return r;
    }
};

TEST_F(MultiMotsBoutEnBout, FinancialInstitutionFindsTheSensesOfBankHoldingBothWords)
{
    auto page = Recherche(u"financial institution", eLangue::Anglais);
    ASSERT_NE(page, nullptr);
    auto const banques = Resultats(*page, "bank");
    ASSERT_FALSE(banques.empty());
    bool sens = false;
    for (auto const *r : banques)
        for (auto const &liste : r->PreteListesResultats())
            for (auto const &e : liste.PreteElements()) {
                if (liste.DonneType() != G::ktlmDefinition)
                    continue;
                EXPECT_TRUE(Contient(e.PreteChaine(), "financial") && Contient(e.PreteChaine(), "institution"))
                    << U8(e.PreteChaine());
                EXPECT_TRUE(Contient(e.PreteChaineAvecSurlignements(), "<surlignay>financial</surlignay>"));
                EXPECT_TRUE(Contient(e.PreteChaineAvecSurlignements(), "<surlignay>institution</surlignay>"));
                sens = true;
            }
    EXPECT_TRUE(sens);
    EXPECT_FALSE(page->EstInterrompue());
    // Sorted by relevance, the most relevant first.
    EXPECT_EQ(U8(page->PreteOptionsAffichage().ValeurPour(UniChaine(u"kOptionAffichageRATriAppliquay"))),
              "par pertinence");
}

TEST_F(MultiMotsBoutEnBout, TakeOffFindsThePhrasalEntry)
{
    auto page = Recherche(u"take off", eLangue::Anglais);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Resultats(*page, "take off").empty());
    EXPECT_TRUE(page->AResultatExact());
}

TEST_F(MultiMotsBoutEnBout, TwoFrenchWordsOfOneThesaurusGroupFindThatGroup)
{
    auto page = Recherche(u"cabane hutte", eLangue::Francais);
    ASSERT_NE(page, nullptr);
    // Several headwords hold a group with both words; "maison" is one of them.
    bool groupe = false;
    bool maison = false;
    for (auto const &r : page->PreteResultats()) {
        G::ElementMultiMots const &e = r.PreteMonElement();
        if (e.DonneType() != G::ktemSynonyme)
            continue;
        if (!Contient(e.PreteChaine(), "cabane") || !Contient(e.PreteChaine(), "hutte"))
            continue;
        groupe = true;
        ASSERT_FALSE(r.PreteListesResultats().empty());
        EXPECT_EQ(r.PreteListesResultats().front().DonneType(), G::ktlmSynonyme);
        for (auto const &m : r.PreteListesResultats().front().PreteElements())
            maison = maison || U8(m.PreteChaine()) == "maison";
    }
    EXPECT_TRUE(groupe);
    std::string vus;
    for (auto const &r : page->PreteResultats()) {
        vus += U8(r.PreteMonElement().PreteChaine()) + " <-";
        for (auto const &l : r.PreteListesResultats())
            for (auto const &m : l.PreteElements())
                vus += " " + U8(m.PreteChaine());
        vus += "\n";
    }
    EXPECT_TRUE(maison) << vus;
}

TEST_F(MultiMotsBoutEnBout, FichierConfigurationFindsTheCooccurrenceWithItsCitation)
{
    auto page = Recherche(u"fichier configuration", eLangue::Francais);
    ASSERT_NE(page, nullptr);
    bool trouvee = false;
    for (auto const &r : page->PreteResultats()) {
        G::ElementMultiMots const &e = r.PreteMonElement();
        if (e.DonneType() != G::ktemCombi)
            continue;
        UniChaine const &tri = e.PreteChainePourTri().EstVide() ? e.PreteChaine() : e.PreteChainePourTri();
        if (U8(tri) != "fichier de configuration")
            continue;
        trouvee = true;
        ASSERT_FALSE(r.PreteListesResultats().empty());
        G::ElementMultiMots const &citation = *r.PreteListesResultats().front().PreteElements().begin();
        EXPECT_FALSE(citation.PreteChaine().EstVide());
        EXPECT_FALSE(citation.PreteAuteur().EstVide() && citation.PreteOeuvre().EstVide());
        EXPECT_TRUE(Contient(citation.PreteChaineAvecSurlignements(), "<surlignay>")) << U8(citation.PreteChaine());
    }
    EXPECT_TRUE(trouvee);
}

TEST_F(MultiMotsBoutEnBout, BadQueriesGiveAnEmptyOrAValidPage)
{
    std::u16string cinquante;
    for (int i = 0; i < 50; ++i)
        cinquante += i % 2 ? u"bank " : u"river ";
    struct Cas {
        char const *nom;
        std::u16string requete;
        eLangue langue;
        bool vide;
    };
    Cas const cas[] = {
        {"one word", u"bank", eLangue::Anglais, true},
        {"fifty words", cinquante, eLangue::Anglais, false},
        {"unknown words", u"zorglub blurfen", eLangue::Anglais, false},
        {"markup", u"<b>financial</b> <i>institution</i>", eLangue::Anglais, false},
        {"braces", u"{1} banque {0} rivière }{", eLangue::Francais, false},
        {"empty", u"", eLangue::Francais, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<G> page;
        EXPECT_NO_THROW(page = Recherche(c.requete, c.langue));
        if (!page)
            continue;
        if (c.vide)
            EXPECT_TRUE(page->EstSlmtMotInconnu());
        for (auto const &r : page->PreteResultats())
            EXPECT_FALSE(r.PreteMonElement().PreteChaine().EstVide());
    }
}

} // namespace
} // namespace boutenbout

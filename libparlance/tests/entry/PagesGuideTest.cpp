#include "libparlance/results/PagesGuide.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/forms/DonneesThemesProverbes.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "libparlance/types/IdMot.h"

namespace {

using ::testing::NiceMock;

template <typename Base>
using Concret = fixture::GenerateurSansPage<Base>;
using GuideFactice = Concret<XMLGenerateurGuideImpl>;
using CitationsFactice = Concret<XMLGenerateurCitationsImpl>;

// ---- Guide pages ----

TEST(XMLGenerateurGuidePage, FieldsAndDeepCopiesOfTheLinks)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    GuideFactice page(contexte, eLangue::Anglais, 523, UniChaine(u"accord.html"), UniChaine(u"<p>Accord</p>"));
    EXPECT_EQ(page.NoArticle(), 523);
    EXPECT_EQ(page.NomFichier(), UniChaine(u"accord.html"));
    EXPECT_EQ(page.DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(page.PreteMotHomographe().DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(page.DonneContextePerso(), &contexte);
    page.AjouteLien({1, 12, UniChaine(u"Le participe"), UniChaine(u"1|12")});

    GuideFactice copie(page);
    page.AjouteLien({1, 13, UniChaine(u"L'adjectif"), UniChaine(u"1|13")});
    ASSERT_EQ(copie.PreteLiens().size(), 1u);
    EXPECT_EQ(copie.PreteLiens()[0].texte, UniChaine(u"Le participe"));
    EXPECT_EQ(copie.PreteContenu(), UniChaine(u"<p>Accord</p>"));
    EXPECT_EQ(copie.PreteMotHomographe().DonneLangue(), eLangue::Anglais);

    GuideFactice autre(contexte, eLangue::Francais, 1, UniChaine(), UniChaine());
    autre = page;
    EXPECT_EQ(autre.PreteLiens().size(), 2u);
    EXPECT_EQ(autre.NoArticle(), 523);

    GuideFactice deplacee(std::move(page));
    EXPECT_EQ(deplacee.PreteLiens().size(), 2u);
    EXPECT_TRUE(page.PreteLiens().empty());
    EXPECT_TRUE(page.PreteContenu().EstVide());
}

TEST(XMLGenerateurGuidePage, SeeAlsoLinks)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    GuideFactice page(contexte, eLangue::Francais, 5, UniChaine(u"a.html"), UniChaine());
    EXPECT_TRUE(page.GenereXMLVoirAussi().EstVide());
    page.AjouteLien({1, 12, UniChaine(u"Le participe"), UniChaine(u"1|12")});
    page.AjouteLien({1, 13, UniChaine(u"Sens"), UniChaine(u"x\"><y")});
    EXPECT_EQ(page.GenereXMLVoirAussi(),
              UniChaine(u"<voir_aussi><lien_article r=\"1|12\">Le participe</lien_article>"
                        u"<lien_article r=\"x&quot;&gt;&lt;y\">Sens</lien_article></voir_aussi>"));
}

// ---- The converter ----

class GuideCompte : public GuideFactice {
public:
    GuideCompte(ContextePerso &contexte, int no, int *detruits)
        : GuideFactice(contexte, eLangue::Francais, no, UniChaine(), UniChaine()), detruits(detruits)
    {
    }
    ~GuideCompte() override { ++*detruits; }

    int *detruits;
};

TEST(XMLConvertisseurGuidePossession, HoldsOneGeneratorAndMovesItOver)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    int detruits = 0;
    {
        XMLConvertisseurGuide convertisseur(contexte, eLangue::Francais);
        EXPECT_EQ(convertisseur.DonneDernierArticle(), 0);
        EXPECT_EQ(convertisseur.PreteGenerateur(), nullptr);
        EXPECT_EQ(convertisseur.PreteRechercheGuides(), nullptr);
        convertisseur.MetsGenerateur(std::make_unique<GuideCompte>(contexte, 7, &detruits));
        convertisseur.MetsGenerateur(std::make_unique<GuideCompte>(contexte, 8, &detruits));
        EXPECT_EQ(detruits, 1); // the one replaced
        EXPECT_EQ(convertisseur.DonneDernierArticle(), 8);

        std::unique_ptr<XMLGenerateurGuideImpl> cede = convertisseur.CedeGenerateur();
        EXPECT_EQ(convertisseur.PreteGenerateur(), nullptr);
        EXPECT_EQ(cede->NoArticle(), 8);
        cede.reset();
        EXPECT_EQ(detruits, 2);

        // Moving into a converter that holds a generator deletes that generator.
        XMLConvertisseurGuide source(contexte, eLangue::Anglais);
        source.MetsGenerateur(std::make_unique<GuideCompte>(contexte, 9, &detruits));
        convertisseur.MetsGenerateur(std::make_unique<GuideCompte>(contexte, 10, &detruits));
        convertisseur = std::move(source);
        EXPECT_EQ(detruits, 3);
        EXPECT_EQ(source.PreteGenerateur(), nullptr);
        EXPECT_EQ(convertisseur.PreteGenerateur()->NoArticle(), 9);
        EXPECT_EQ(convertisseur.DonneLangue(), eLangue::Anglais);

        XMLConvertisseurGuide deplace(std::move(convertisseur));
        EXPECT_EQ(convertisseur.PreteGenerateur(), nullptr);
        EXPECT_EQ(deplace.PreteGenerateur()->NoArticle(), 9);
    }
    EXPECT_EQ(detruits, 4);
    static_assert(!std::is_copy_constructible_v<XMLConvertisseurGuide>);
}

// ---- Quotation pages ----

class CitationCompte : public CitationAffichee {
public:
    explicit CitationCompte(int *detruits) : detruits(detruits) {}
    ~CitationCompte() override { ++*detruits; }

    int *detruits;
};

static_assert(!std::is_copy_constructible_v<XMLGenerateurCitationsImpl>);
static_assert(!std::is_copy_assignable_v<XMLGenerateurCitationsImpl>);

TEST(XMLGenerateurCitationsPossession, DeletesEachQuotationOnce)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    int detruits = 0;
    {
        CitationsFactice page(contexte);
        EXPECT_FALSE(page.DonneDrapeau());
        EXPECT_TRUE(page.PreteChaineRecherchee().EstVide());
        EXPECT_EQ(page.DonneContextePerso(), &contexte);
        page.AjouteCitation(std::make_unique<CitationCompte>(&detruits));
        page.AjouteCitation(std::make_unique<CitationCompte>(&detruits));
        EXPECT_EQ(page.PreteCitations().size(), 2u);
        EXPECT_EQ(detruits, 0);
    }
    EXPECT_EQ(detruits, 2);
}

// ---- Proverbs and analogies ----

TEST(ThemesProverbesValeurs, DefaultsCopiesAndMoves)
{
    InterfaceRovavo::ThemeProverbe const defaut;
    EXPECT_EQ(defaut.ID(), 0);
    EXPECT_TRUE(defaut.Chaine().EstVide());
    InterfaceRovavo::ThemeProverbe const amour(UniChaine(u"amour"), 12);
    EXPECT_EQ(amour.Chaine(), UniChaine(u"amour"));
    EXPECT_EQ(amour.ID(), 12);

    DonneesThemesProverbes::Theme theme(u"patience", 65535);
    DonneesThemesProverbes::Theme const copie = theme;
    DonneesThemesProverbes::Theme const deplace = std::move(theme);
    EXPECT_EQ(copie.Chaine(), nbk::ChaineN(u"patience"));
    EXPECT_EQ(deplace.ID(), 65535);
    EXPECT_EQ(deplace.Chaine(), nbk::ChaineN(u"patience"));

    DonneesThemesProverbes::SousMotProverbe mot(u"eau", -4);
    DonneesThemesProverbes::SousMotProverbe autre;
    autre = std::move(mot);
    EXPECT_EQ(autre.Chaine(), nbk::ChaineN(u"eau"));
    EXPECT_EQ(autre.ID(), -4);
}

TEST(IndexDefLocValeurs, ZeroAtConstructionEveryFieldCopied)
{
    indexdefloc::AnalogieMot a;
    EXPECT_EQ(a.noMot, 0u);
    EXPECT_EQ(a.indicateurs, 0);
    a.noMot = 0xFFFFFFFF;
    a.indicateurs = 200;
    a.noSecondaire = 7;
    indexdefloc::AnalogieMot b;
    b = std::move(a);
    EXPECT_EQ(b.noMot, 0xFFFFFFFFu);
    EXPECT_EQ(b.indicateurs, 200);
    EXPECT_EQ(b.noSecondaire, 7);
    EXPECT_EQ(a, b);

    indexdefloc::InfoLocutionAnalogie i;
    i.indicateur = 1;
    indexdefloc::InfoLocutionAnalogie j;
    EXPECT_FALSE(i == j);
    j = std::move(i);
    EXPECT_EQ(i, j);
}

} // namespace

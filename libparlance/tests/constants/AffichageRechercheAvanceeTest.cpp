#include "libparlance/constants/AffichageRechercheAvancee.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"
#include "libparlance/constants/VocabulaireMultiMots.h"

namespace {

struct Option {
    UniChaine const *cle;
    char16_t const *valeur;
};

TableOptionsAffichageRA Options(std::vector<Option> const &options)
{
    TableOptionsAffichageRA table;
    for (Option const &o : options)
        table.Insere(*o.cle, UniChaine(o.valeur));
    return table;
}

TEST(AffichageRechercheAvanceeOptions, KeysAndTheirTexts)
{
    EXPECT_EQ(kOptionAffichageRATitreEntete.Texte(), u"kOptionAffichageTitreEntete");
    EXPECT_EQ(kOptionAffichageRAMasquerApercu.Texte(), u"kOptionAffichageRAMasquerApercu");
    EXPECT_EQ(kOptionAffichageRAOrdreTriDecroissant.Texte(), u"decroissant");
    EXPECT_EQ(kOptionAffichageRATriAppliquayCategorie.Texte(), u"par catégorie");
    EXPECT_EQ(kScriptAjouteOverlay.Texte(), u"ajoute_overlay_chargement('%s', '%s');");
    EXPECT_EQ(kTempsCalculResultats.Texte(), u"Calcul des résultats");
    // The multi-word page uses the same option names.
    EXPECT_EQ(xmlmm::kOptionTriAppliquay, kOptionAffichageRATriAppliquay);
    EXPECT_EQ(xmlmm::kOptionOrdreTri, kOptionAffichageRAOrdreTri);
}

TEST(AffichageRechercheAvanceeOptions, PagePreviewTitleAndSort)
{
    struct Cas {
        char const *nom;
        std::vector<Option> options;
        int32_t page;
        bool masquerApercu;
        int32_t critereEntete;
        char16_t const *tri;
        char16_t const *ordre;
    } const kCas[] = {
        {"defauts", {}, 1, false, INT_MAX, u"par pertinence", u"decroissant"},
        {"page3", {{&kOptionAffichageRAPageCourante, u"3"}}, 3, false, INT_MAX, u"par pertinence", u"decroissant"},
        {"pageIlisible", {{&kOptionAffichageRAPageCourante, u"3x"}}, 1, false, INT_MAX, u"par pertinence",
         u"decroissant"},
        {"pageNegative", {{&kOptionAffichageRAPageCourante, u"-2"}}, 1, false, INT_MAX, u"par pertinence",
         u"decroissant"},
        {"apercu0", {{&kOptionAffichageRAMasquerApercu, u"0"}}, 1, false, INT_MAX, u"par pertinence", u"decroissant"},
        {"apercu1", {{&kOptionAffichageRAMasquerApercu, u"1"}}, 1, true, INT_MAX, u"par pertinence", u"decroissant"},
        {"triCategorie", {{&kOptionAffichageRATriAppliquay, u"par catégorie"}}, 1, false, INT_MAX, u"par catégorie",
         u"croissant"},
        {"triEtOrdre",
         {{&kOptionAffichageRATriAppliquay, u"alphabétique"}, {&kOptionAffichageRAOrdreTri, u"decroissant"}},
         1, false, INT_MAX, u"alphabétique", u"decroissant"},
        {"triNonOffert", {{&kOptionAffichageRATriAppliquay, u"par domaine"}}, 1, false, INT_MAX, u"par pertinence",
         u"decroissant"},
        {"compactMot",
         {{&kOptionAffichageRAMobileCompact, u""}, {&kOptionAffichageRATitreEntete, u"kOptionAffichageRATitreEnteteMot"}},
         1, false, 1, u"par pertinence", u"decroissant"},
        {"compactDefinition",
         {{&kOptionAffichageRAMobileCompact, u"1"},
          {&kOptionAffichageRATitreEntete, u"kOptionAffichageRATitreEnteteDefinitionContient"}},
         1, false, 9993, u"par pertinence", u"decroissant"},
        {"compactRime",
         {{&kOptionAffichageRAMobileCompact, u"1"},
          {&kOptionAffichageRATitreEntete, u"kOptionAffichageRATitreEnteteRimeAvec"},
          {&kOptionAffichageRATriAppliquay, u"par pertinence"}},
         1, true, 9996, u"alphabétique", u"croissant"},
        {"compactRimeApercu0",
         {{&kOptionAffichageRAMobileCompact, u"1"},
          {&kOptionAffichageRATitreEntete, u"kOptionAffichageRATitreEnteteRimeAvec"},
          {&kOptionAffichageRAMasquerApercu, u"0"}},
         1, false, 9996, u"alphabétique", u"croissant"},
        {"compactTitreInconnu",
         {{&kOptionAffichageRAMobileCompact, u"1"}, {&kOptionAffichageRATitreEntete, u"autre"}}, 1, false, INT_MAX,
         u"par pertinence", u"decroissant"},
        {"titreSansCompact", {{&kOptionAffichageRATitreEntete, u"kOptionAffichageRATitreEnteteRimeAvec"}}, 1, false,
         INT_MAX, u"par pertinence", u"decroissant"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        OptionsAffichageRA const o = LisOptionsAffichageRA(Options(c.options));
        EXPECT_EQ(o.pageCourante, c.page);
        EXPECT_EQ(o.masquerApercu, c.masquerApercu);
        EXPECT_EQ(o.critereEntete, c.critereEntete);
        EXPECT_EQ(o.tri.Texte(), c.tri);
        EXPECT_EQ(o.ordre.Texte(), c.ordre);
    }
    OptionsAffichageRA const rime = LisOptionsAffichageRA(
        Options({{&kOptionAffichageRAMobileCompact, u"1"},
                 {&kOptionAffichageRATitreEntete, u"kOptionAffichageRATitreEnteteRimeAvec"}}));
    EXPECT_EQ(rime.trisOfferts, (std::vector<UniChaine>{TriAlphabetique(), kOptionAffichageRATriAppliquayCategorie}));
    EXPECT_EQ(LisOptionsAffichageRA(Options({{&kOptionAffichageRATailleTexte, u"130"}})).tailleTexte, 130);
    EXPECT_EQ(LisOptionsAffichageRA(Options({})).tailleTexte, 100);
}

TEST(AffichageRechercheAvanceeOptions, PaginationAndResultLimit)
{
    OptionsAffichageRA const normal = LisOptionsAffichageRA(Options({{&kOptionAffichageRAPageCourante, u"7"}}));
    struct Cas {
        int64_t nb;
        int32_t derniere;
        int32_t affichee;
    } const kCas[] = {{0, 0, 1}, {1, 1, 1}, {100, 1, 1}, {101, 2, 2}, {250, 3, 3}, {1000, 10, 7}, {5000, 10, 7}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nb);
        EXPECT_EQ(normal.DernierePage(c.nb), c.derniere);
        EXPECT_EQ(normal.PageAffichee(c.nb), c.affichee);
    }
    // A short pattern that ends with a star lowers the limit to 500: at most 5 pages.
    nbk::ChaineN const ouvert[] = {nbk::ChaineN(u"abc*")};
    OptionsAffichageRA const reduit = LisOptionsAffichageRA(Options({}), ouvert);
    EXPECT_EQ(reduit.limiteResultats, 500);
    EXPECT_EQ(reduit.DernierePage(1000), 5);
    nbk::ChaineN const assezLong[] = {nbk::ChaineN(u"*abcd*"), nbk::ChaineN(u"ab")};
    EXPECT_EQ(LisOptionsAffichageRA(Options({}), assezLong).limiteResultats, 1000);
    OptionsAffichageRA const compact = LisOptionsAffichageRA(Options({{&kOptionAffichageRAMobileCompact, u""}}));
    EXPECT_EQ(compact.DernierePage(5000), 1);
    EXPECT_EQ(compact.taillePage, INT_MAX);
}

TEST(AffichageRechercheAvanceeOptions, SortLabelsAndDefaultOrders)
{
    struct Cas {
        UniChaine const *cle;
        char const *etiquette;
        char16_t const *ordre;
    } const kCas[] = {
        {&TriAlphabetique(), "alphabétique", u"croissant"},
        {&TriParDomaine(), "par domaine", u"croissant"},
        {&TriParFrequence(), "par fréquence", u"decroissant"},
        {&TriParNombreDeLettres(), "par nombre de lettres", u"croissant"},
        {&kOptionAffichageRATriAppliquayPertinence, "par pertinence", u"decroissant"},
        {&kOptionAffichageRATriAppliquayCategorie, "par catégorie", u"croissant"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.etiquette);
        EXPECT_EQ(ChaineTraduiteTri(*c.cle).Chaine(), c.etiquette);
        EXPECT_EQ(ChaineTraduiteTri(*c.cle).Contexte(), "Sélection d'un tri dans la recherche avancée/multimots");
        EXPECT_EQ(OrdreDefautTri(*c.cle).Texte(), c.ordre);
    }
    EXPECT_EQ(ChaineTraduiteTri(UniChaine(u"par genre")).Chaine(), "");
}

TEST(AffichageRechercheAvanceeClasses, PopulationAndArea)
{
    struct CasPopulation {
        uint64_t habitants;
        int32_t classe; // -1: none
    } const kPopulations[] = {{0, -1},        {1, 8},        {9999, 8},     {10000, 7},     {24999, 7},
                              {25000, 6},     {50000, 5},    {100000, 4},   {500000, 3},    {999999, 3},
                              {1000000, 2},   {5000000, 1},  {9999999, 1},  {10000000, 0},  {UINT64_MAX, 0}};
    for (CasPopulation const &c : kPopulations) {
        SCOPED_TRACE(c.habitants);
        EXPECT_EQ(ClassePopulation(c.habitants).value_or(-1), c.classe);
    }
    struct CasSuperficie {
        double km2;
        int32_t classe;
    } const kSuperficies[] = {{0, 5},          {99999.9, 5},   {100000, 4},     {500000, 3},
                              {1000000, 2},    {5000000, 1},   {10000000, 0},   {17098246, 0}};
    for (CasSuperficie const &c : kSuperficies) {
        SCOPED_TRACE(c.km2);
        EXPECT_EQ(ClasseSuperficie(c.km2), c.classe);
    }
    EXPECT_EQ(IdentClasse(7), nbk::ChaineN(u"7"));
    EXPECT_TRUE(IdentClasse(9).EstVide());
    EXPECT_EQ(EtiquetteClassePopulation(3).Chaine(), "500\u00A0000 - 1\u00A0million");
    EXPECT_EQ(EtiquetteClassePopulation(0).Chaine(), "Plus de 10\u00A0millions");
    EXPECT_EQ(EtiquetteClassePopulation(8).Contexte(), "Étiquette du filtre «Population» dans la recherche avancée");
    EXPECT_EQ(EtiquetteClasseSuperficie(3).Chaine(), "500 000 - 1 million\u00A0km²");
    EXPECT_EQ(EtiquetteClasseSuperficie(4).Chaine(), "100\u00A0000 - 500\u00A0000\u00A0km²");
    EXPECT_EQ(EtiquetteClasseSuperficie(6).Chaine(), "");
}

TEST(AffichageRechercheAvanceeVides, SeparatorsAndFrequencyBits)
{
    EXPECT_EQ(kNbBitPourMaxFrequence, 7u);
    EXPECT_EQ(PackeFrequenceEtNoForme(55, 3), (3u << 7) | 55u);
    EXPECT_EQ(PackeFrequenceEtNoForme(-4, 3), 3u << 7);
    EXPECT_EQ(PackeFrequenceEtNoForme(250, 0xFFFF), (0xFFFFu << 7) | 100u);
    EXPECT_EQ(SeparateurEtiquettesDefinition(eLangue(1)).Texte(), u"\u00A0: ");
    EXPECT_EQ(SeparateurEtiquettesDefinition(eLangue(2)).Texte(), u": ");
    EXPECT_EQ(SeparateurEtiquettes(eLangue(1)).Texte(), u", ");
    EXPECT_EQ(SeparateurDerniereEtiquette(eLangue(1)).Texte(), u" ou ");
    for (int32_t langue : {0, 3, 4, -1})
        EXPECT_TRUE(SeparateurEtiquettes(eLangue(langue)).EstVide()) << langue;
    // One shared empty value per kind.
    EXPECT_EQ(&ValeurVideRechercheAvancee<UniChaine>(), &ValeurVideRechercheAvancee<UniChaine>());
}

} // namespace

/*
 * Checks the fixed tables and free functions for personal dictionaries against literal values:
 * attribute lists, sets of inflection types, tags, category texts and affixes. Texts are compared
 * as ChaineN values built through one small helper. The tests share no state and can run in any
 * order, and the two table-driven ones name the current row in their trace, so a failure shows
 * which case broke.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libparlance/persodicts/StructureDicoPerso.h"

namespace {

using namespace rdico;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

TEST(StructureDicoPersoAttributs, BothListsInTheirOrder)
{
    // Entries are checked by index, so one inserted ahead of them breaks the test even if every
    // value is still present.
    EXPECT_EQ(kAttributsNomsPropres[5].attribut, 649);
    EXPECT_EQ(kAttributsNomsPropres[5].anglais, N(u"Building"));
    EXPECT_EQ(kAttributsNomsPropres[15].francais, N(u"Autre"));
    EXPECT_EQ(kAttributsAcronymes[5].attribut, 722);
    EXPECT_EQ(kAttributsAcronymes[5].anglais, N(u"Profession"));
    // Equal texts, separate constants.
    EXPECT_EQ(kAttributsNomsPropres[9].francais, kAttributsNomsPropres[9].anglais);
}

TEST(StructureDicoPersoFlexions, TypeSets)
{
    // Types 1 to 4 stand for ms, mp, fs and fp. The rows pin whole sets: {3, 4} is feminine, but
    // {1, 2, 3, 4} is ambigenre and not feminine as well, while {1, 2, 3} and the empty set
    // satisfy no predicate.
    struct Cas {
        char const *nom;
        std::vector<uint8_t> types;
        bool ambigenre, feminin, masculin, pluriel, singulier;
    } const kCas[] = {
        {"quatre", {1, 2, 3, 4}, true, false, false, false, false},
        {"feminin", {3, 4}, false, true, false, false, false},
        {"masculin", {1, 2}, false, false, true, false, false},
        {"pluriel", {2, 4}, false, false, false, true, false},
        {"singulier", {1, 3}, false, false, false, false, true},
        {"troisTypes", {1, 2, 3}, false, false, false, false, false},
        {"aucun", {}, false, false, false, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EstAmbigenre(c.types), c.ambigenre);
        EXPECT_EQ(EstFeminin(c.types), c.feminin);
        EXPECT_EQ(EstMasculin(c.types), c.masculin);
        EXPECT_EQ(EstPluriel(c.types), c.pluriel);
        EXPECT_EQ(EstSingulier(c.types), c.singulier);
    }
    EXPECT_EQ(TagFlexion(3), N(u"fs"));
    EXPECT_TRUE(TagFlexion(5).EstVide());
    // Tags match by exact case, and 0 means no type was found.
    EXPECT_EQ(TypeFlexionSelonTag(u"mp"), 2);
    EXPECT_EQ(TypeFlexionSelonTag(u"MP"), 0);
    EXPECT_EQ(TypeFlexionSelonTag(u""), 0);
}

TEST(StructureDicoPersoCategories, NamesAndCodes)
{
    EXPECT_EQ(DonneChaineExportationSelonCategDicoPerso(eLangue::Francais, 6), N(u"NP"));
    EXPECT_EQ(DonneChaineExportationSelonCategDicoPerso(eLangue::Anglais, 6), N(u"PN"));
    EXPECT_EQ(DonneChaineExportationSelonCategDicoPerso(eLangue::Anglais, 7), N(u"Acronym"));
    EXPECT_TRUE(DonneChaineExportationSelonCategDicoPerso(eLangue::Francais, 5).EstVide());

    struct Cas {
        char const *nom;
        char16_t const *texte;
        int32_t categ;
    } const kCas[] = {
        {"npFrancais", u"NP", 6},   {"pnAnglais", u"PN", 6},         {"acronyme", u"Acronyme", 7},
        {"acronym", u"Acronym", 7}, {"casse", u"np", 0},             {"vide", u"", 0},
        {"inconnu", u"Nom", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Reading needs no language: NP and PN both give 6. Since 0 means no category, validity
        // must agree with a non-zero result.
        EXPECT_EQ(DonneCategSelonChaine(N(c.texte)), c.categ);
        EXPECT_EQ(CategValideSelonChaine(N(c.texte)), c.categ != 0);
    }
}

TEST(StructureDicoPersoDivers, AffixesEmptyValuesAndKeys)
{
    // Starting at -1 proves that the call writes both outputs, even when the result is 0.
    int avant = -1;
    int ajout = -1;
    EXPECT_EQ(FormeAvecAffixes(N(u"anti"), 9, avant, ajout), N(u"anti-"));
    EXPECT_EQ(avant, 0);
    EXPECT_EQ(ajout, 1);
    // Reusing the variables shows that ajout goes back from 1 to 0 when no hyphen is added.
    EXPECT_EQ(FormeAvecAffixes(N(u"anti"), 1, avant, ajout), N(u"anti"));
    EXPECT_EQ(ajout, 0);

    EXPECT_TRUE(kChaineVideDicoPerso.EstVide());
    EXPECT_TRUE(kInfoGlossaireVide.nom.EstVide());
    EXPECT_EQ(kInfoGlossaireVide.numero, 0);
    EXPECT_EQ(kInfoFormeDicoPersoVide, nullptr);
    EXPECT_EQ(kInfoFormeCanoniqueDicoPersoVide, nullptr);
    EXPECT_EQ(kSeparateurLignesErr, N(u"\n"));
    EXPECT_EQ(kCleOperateur, UniChaine(u"Operateur"));
    EXPECT_EQ(kCleOptionsRecherche, UniChaine(u"OptionsRecherche"));
    EXPECT_EQ(kCleResultatAttendu, UniChaine(u"ResultatAttendu"));
    // One bit per language lets masks be combined: 2 | 4 = 6.
    EXPECT_EQ(MasqueLangue(eLangue::Francais), 2u);
    EXPECT_EQ(MasqueLangue(eLangue::Anglais), 4u);
}

} // namespace

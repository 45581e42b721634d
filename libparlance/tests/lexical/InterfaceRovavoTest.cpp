/*
 * Checks the option structures of InterfaceRovavo: the defaults they fill in, the caller's values
 * they keep, and the independence of their copies. A moved-from source is examined as well.
 */
#include "libparlance/types/InterfaceRovavo.h"

#include <gtest/gtest.h>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

namespace {

using OptionProposition = InterfaceRovavo::OptionProposition;

TEST(OptionProposition, DefaultsAddedWhenAbsentGivenValuesStay)
{
    OptionProposition const d;
    EXPECT_EQ(d.critere.Texte(), u"Mot");
    EXPECT_EQ(d.options.ValeurPour(rdico::LimiteTemps), 1u);
    EXPECT_EQ(d.options.ValeurPour(rdico::MaxMotsATrouver), 10u);
    EXPECT_EQ(d.operateur, CritereRechercheAvancee::kCorrespond);
    EXPECT_TRUE(d.ChangementLangueAutoPermis && d.ChangementLangueAutoActif);

    // One default is overridden and one key without a default is added; LimiteTemps is left out
    // and must still be filled in with 1.
    OptionProposition::TableOptions table;
    table.Insere(rdico::MaxMotsATrouver, 3);
    table.Insere(UniChaine(u"AccepteNonAlpha"), 1);
    OptionProposition const o(std::move(table));
    EXPECT_EQ(o.options.ValeurPour(rdico::MaxMotsATrouver), 3u);
    EXPECT_EQ(o.options.ValeurPour(rdico::LimiteTemps), 1u);
    EXPECT_EQ(o.options.ValeurPour(UniChaine(u"AccepteNonAlpha")), 1u);

    OptionProposition::TableOptions zero;
    // An explicit 0 must survive, so defaults depend on whether the key is present and not on its
    // value.
    zero.Insere(rdico::LimiteTemps, 0);
    EXPECT_EQ(OptionProposition(std::move(zero)).options.ValeurPour(rdico::LimiteTemps), 0u);
}

TEST(OptionProposition, MoveLeavesTheSourceTableEmpty)
{
    OptionProposition source;
    OptionProposition const cible = std::move(source);
    // The defaults leave with the table, and the source does not get them again.
    EXPECT_FALSE(source.options.Contient(rdico::LimiteTemps));
    EXPECT_TRUE(cible.options.Contient(rdico::LimiteTemps));
    OptionProposition copie = cible;
    // Changing the copy must leave cible at 1, which shows that the two do not share a table.
    copie.options.InsereOuRemplace(rdico::LimiteTemps, 0);
    EXPECT_EQ(cible.options.ValeurPour(rdico::LimiteTemps), 1u);
}

TEST(OptionsMotTouteCategorie, EveryCategoryWeighsAFifteenth)
{
    InterfaceRovavo::OptionsMotTouteCategorie const o;
    for (auto const &r : o.repartition) {
        // The comparison is exact: the weight must be the very float of this literal, 1/15
        // rounded.
        EXPECT_EQ(r.poids, 0.06666667f);
        EXPECT_EQ(r.options, (InterfaceRovavo::OptionsMotUneCategorie(-1, -1, false, true)));
    }
    InterfaceRovavo::OptionsMotTouteCategorie copie = o;
    copie.repartition[3].poids = 0.5f;
    EXPECT_EQ(o.repartition[3].poids, 0.06666667f);
}

} // namespace

/*
 * Checks that a Synchro starts with its defaults, that a copy is independent of its source, and
 * that a move empties the containers and functions but leaves the numbers. One filled object is
 * copied, its copy altered and then moved, so each later check depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "libcorekit/foundation/Synchro.h"

namespace {

// Gives the fields values that differ from the defaults tested below, so that a field forgotten by
// a copy or a move shows.
Synchro Rempli()
{
    Synchro s;
    s.maPremiere.longueur = 5;
    s.maPremiere.classes = {1, 2, 3};
    s.maSeconde.positions = {0, 4};
    s.monEgalite = [](Synchro::sequence, int32_t a, Synchro::sequence, int32_t b) { return a == b; };
    s.monHachage = [](Synchro::sequence, int32_t i) { return static_cast<uint64_t>(i) * 7; };
    s.mesCorrespondances = {2, -1, 0};
    s.mesDiagonales = {{1, 2}};
    s.mesSerpents = {Synchro::Serpent{1, 2, 3, 4}};
    s.mesClassesUtilisees = true;
    s.monCoutMaximal = 200;
    s.monCoutDeBase = 3;
    return s;
}

} // namespace

TEST(Synchro, DefaultsCopiesAndMoves)
{
    Synchro d;
    EXPECT_TRUE(d.mesHeuristiquesPermises);
    EXPECT_FALSE(d.mesClassesUtilisees);
    EXPECT_EQ(d.monCoutDeBase, 1);
    EXPECT_EQ(d.maPremiere.longueur, 0);
    EXPECT_FALSE(d.monEgalite);

    Synchro source = Rempli();
    Synchro copie(source);
    copie.mesCorrespondances[0] = 99;
    copie.maPremiere.classes.push_back(4);
    EXPECT_EQ(source.mesCorrespondances[0], 2) << "work on a copy leaves the source alone";
    EXPECT_EQ(source.maPremiere.classes.size(), 3u);
    ASSERT_TRUE(copie.monEgalite);
    EXPECT_TRUE(copie.monEgalite(Synchro::kPremiere, 3, Synchro::kSeconde, 3));

    Synchro deplace(std::move(copie));
    EXPECT_EQ(deplace.mesCorrespondances[0], 99);
    EXPECT_EQ(deplace.monCoutMaximal, 200);
    // A moved-from Synchro is not a default one: mesCorrespondances is empty, yet
    // maPremiere.longueur is still 5.
    EXPECT_TRUE(copie.mesCorrespondances.empty());
    EXPECT_TRUE(copie.maPremiere.classes.empty());
    EXPECT_TRUE(copie.mesSerpents.empty());
    EXPECT_FALSE(copie.monEgalite);
    EXPECT_FALSE(copie.monHachage);
    EXPECT_EQ(copie.maPremiere.longueur, 5) << "numbers are copied";

    Synchro cible;
    cible = source;
    EXPECT_EQ(cible.monHachage(Synchro::kSeconde, 2), 14u);
    EXPECT_EQ(cible.mesDiagonales, source.mesDiagonales);
    // Both assignments have one object on each side; clearing the target before reading the source
    // would lose everything.
    auto &alias = cible;
    cible = alias;
    cible = std::move(alias);
    EXPECT_EQ(cible.mesCorrespondances, source.mesCorrespondances) << "self-assignment keeps the contents";
    ASSERT_TRUE(cible.monEgalite);
}

#include "libparlance/types/Statistiques.h"

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"

namespace {

using namespace correcteur::analyse;

StatistiquesTotaux TotauxAvecZones()
{
    StatistiquesTotaux t;
    t.nbPhrases = 3;
    t.nbMots = 40;
    t.denominateurVerbe = 6;
    for (int32_t zone : {0, 3, 7})
        t.tailleParZone[zone] = StatistiquesTaille{1, zone * 2, zone * 10, zone * 8, zone, zone + 1};
    return t;
}

TEST(StatistiquesTotaux, CopyKeepsEveryZone)
{
    StatistiquesTotaux const source = TotauxAvecZones();
    StatistiquesTotaux copie = source;
    EXPECT_EQ(copie, source);
    ASSERT_EQ(copie.tailleParZone.size(), 3u);
    for (int32_t zone : {0, 3, 7})
        EXPECT_EQ(copie.tailleParZone.at(zone), source.tailleParZone.at(zone));
    copie.tailleParZone[3].nbMots = 999;
    EXPECT_EQ(source.tailleParZone.at(3).nbMots, 6);
}

TEST(StatistiquesTotaux, MoveKeepsCountsAndEmptiesTheMap)
{
    StatistiquesTotaux source = TotauxAvecZones();
    StatistiquesTotaux const cible = std::move(source);
    EXPECT_TRUE(source.tailleParZone.empty());
    EXPECT_EQ(source.nbMots, 40);
    EXPECT_EQ(source.denominateurVerbe, 6);
    EXPECT_EQ(cible.tailleParZone.size(), 3u);

    StatistiquesTotaux source2 = TotauxAvecZones();
    StatistiquesTotaux cible2;
    cible2.tailleParZone[99] = {};
    cible2 = std::move(source2);
    EXPECT_TRUE(source2.tailleParZone.empty());
    EXPECT_EQ(cible2.tailleParZone.size(), 3u);
    EXPECT_FALSE(cible2.tailleParZone.contains(99));
    EXPECT_EQ(StatistiquesTotaux(), StatistiquesTotaux{});
    EXPECT_EQ(StatistiquesTotaux().nbParagraphes, 0);
}

TEST(StatistiquesLangues, SharesNeedFourEntries)
{
    struct Cas {
        char const *nom;
        std::vector<double> parts;
        double francais, anglais;
    } const kCas[] = {
        {"vide", {}, 0, 0},
        {"troisEntrees", {0, 60, 40}, 0, 0},
        {"quatreEntrees", {0, 60, 40, 0}, 60, 40},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        StatistiquesLangues const s{c.parts};
        EXPECT_EQ(s.DonnePart(eLangue::Francais), c.francais);
        EXPECT_EQ(s.DonnePart(eLangue::Anglais), c.anglais);
    }
}

TEST(Statistiques, DefaultsCopyAndMove)
{
    Statistiques const d;
    EXPECT_EQ(d.valeur1 + d.valeur2 + d.valeur3, 0u);
    Statistiques s{1, 2, 3, {4, 5}};
    Statistiques const deplacee = std::move(s);
    EXPECT_TRUE(s.valeurs.empty());
    EXPECT_EQ(s.valeur3, 3u);
    EXPECT_EQ(deplacee.valeurs.size(), 2u);

    DonneesPourLisibititeParZone z;
    for (uint16_t c : z.compteurs)
        EXPECT_EQ(c, 0);
    z.compteurs[1] = 12;
    z.octets = {1, 2, 3};
    DonneesPourLisibititeParZone cible;
    cible.octets.assign(10, 9);
    cible = z;
    EXPECT_EQ(cible, z);
}

} // namespace

#include "libparlance/results/AccumulateurLisibilite.h"

namespace {

TEST(AccumulateurLisibilite, StartsWithZeroedBlocks)
{
    AccumulateurLisibilite const a(true, nullptr);
    EXPECT_TRUE(a.DonneParZone());
    HistogrammesLisibilite const &t = a.DonneTexte();
    ASSERT_EQ(t.longueursFR.size(), 50u);
    ASSERT_EQ(t.longueursEN.size(), 50u);
    ASSERT_EQ(t.valeursMots.size(), 101u);
    for (auto const *table : {&t.longueursFR, &t.longueursEN, &t.valeursMots})
        for (int32_t c : *table)
            EXPECT_EQ(c, 0);
    EXPECT_EQ(t.nbMotsFR + t.nbMotsEN + t.nbValeursMots + t.nbMots + t.nbBornes, 0);
    EXPECT_TRUE(a.DonneZones().empty());
    EXPECT_EQ(t, HistogrammesLisibilite());
}

} // namespace

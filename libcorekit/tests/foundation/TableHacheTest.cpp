#include "libcorekit/foundation/TableHache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/FonctionMath.h"

namespace {

using Table = nbk::TableHache<uint64_t, int>;

TEST(TableHache, SlotsAreMadeOnFirstInsertionAndGrowPastTheLoad)
{
    Table t;
    EXPECT_EQ(t.NombreCases(), 113u);
    EXPECT_EQ(t.TrouveCase(1), Table::kIntrouvable);
    EXPECT_EQ(t.begin(), t.end());
    t[0] = 0;
    EXPECT_EQ(t.NombreCases(), 113u);
    // 90 keys stay below 113 x 0.8 = 90.4; the 91st goes in at the same size;
    // the 92nd finds 91 keys over the bound and makes the table grow.
    for (uint64_t k = 1; k < 91; ++k)
        t[k] = static_cast<int>(k);
    EXPECT_EQ(t.Taille(), 91u);
    EXPECT_EQ(t.NombreCases(), 113u);
    t[91] = 91;
    EXPECT_EQ(t.NombreCases(), 227u);
    for (uint64_t k = 0; k < 92; ++k)
        ASSERT_EQ(t.ValeurPour(k), static_cast<int>(k));
    // Key k < size sits in slot k: iteration in slot order gives ascending keys.
    uint64_t attendu = 0;
    for (auto const &e : t)
        EXPECT_EQ(e.first, attendu++);
    EXPECT_EQ(attendu, 92u);
}

TEST(TableHache, RemovedSlotsAreReusedAndPurgedByARebuildAtTheSameSize)
{
    Table t(11);
    for (uint64_t k = 0; k < 8; ++k)
        t[k] = 1;
    EXPECT_EQ(t.NombreCases(), 11u);
    EXPECT_TRUE(t.Enleve(3));
    EXPECT_FALSE(t.Enleve(3));
    EXPECT_EQ(t.NombreEnleves(), 1u);
    EXPECT_EQ(t.Taille(), 7u);
    EXPECT_FALSE(t.Contient(3));
    // 7 + 1 = 8 is under 8.8: key 14 probes from slot 3 (removed) by steps of
    // 53, through slot 1 (used) to slot 10 (empty), and takes the last
    // removed slot met.
    t[14] = 2;
    EXPECT_EQ(t.TrouveCase(14), 3u);
    EXPECT_EQ(t.NombreEnleves(), 0u);

    for (uint64_t k = 4; k < 8; ++k)
        t.Enleve(k);
    EXPECT_EQ(t.NombreEnleves(), 4u);
    t[20] = 3; // 4 used + 4 removed = 8, under 8.8
    t[21] = 3; // 5 + 4 = 9 > 8.8 with 5 <= 8.8 used: rebuilt at the same size
    EXPECT_EQ(t.NombreCases(), 11u);
    EXPECT_EQ(t.NombreEnleves(), 0u);
    EXPECT_EQ(t.Taille(), 6u);
    for (uint64_t k : {0, 1, 2, 14, 20, 21})
        EXPECT_TRUE(t.Contient(k)) << k;
}

TEST(TableHache, LookUpsSubscriptAndDefaultValue)
{
    nbk::TableHache<std::string, std::string> t(113, 0.8f, "nul");
    EXPECT_EQ(t.ValeurPour("absent"), "nul");
    EXPECT_TRUE(t.EstVide()); // a look-up adds nothing
    EXPECT_EQ(t.DonneValeur("absent"), nullptr);
    EXPECT_EQ(t["nouveau"], "nul"); // the subscript adds the default value
    EXPECT_EQ(t.Taille(), 1u);
    EXPECT_FALSE(t.Insere("mot", "un"));
    EXPECT_TRUE(t.Insere("mot", "deux"));
    EXPECT_EQ(t.ValeurPour("mot"), "deux");
    bool la = false;
    t.TrouveOuInsere("autre", &la);
    EXPECT_FALSE(la);
    t.TrouveOuInsere("autre", &la);
    EXPECT_TRUE(la);

    auto copie = t;
    copie["mot"] = "trois";
    EXPECT_EQ(t.ValeurPour("mot"), "deux");
    EXPECT_EQ(copie.Taille(), 3u);

    uint64_t cases = t.NombreCases();
    t.Vide();
    EXPECT_TRUE(t.EstVide());
    EXPECT_EQ(t.NombreCases(), cases);
    EXPECT_EQ(t.NombreEnleves(), 0u);
    EXPECT_FALSE(t.Contient("mot"));
    EXPECT_EQ(t.begin(), t.end());

    auto deplacee = std::move(copie);
    EXPECT_EQ(deplacee.ValeurPour("mot"), "trois");
    EXPECT_TRUE(copie.EstVide());
}

// Every key hashes alike: every look-up walks the same probe sequence.
struct HacheConstante {
    uint64_t operator()(uint64_t) const { return 5; }
};

TEST(TableHache, CollidingKeysAndFullTablesStillWork)
{
    nbk::TableHache<uint64_t, uint64_t, HacheConstante> t(7);
    for (uint64_t k = 0; k < 50; ++k)
        t[k] = k * k;
    for (uint64_t k = 0; k < 50; ++k)
        ASSERT_EQ(t.ValeurPour(k), k * k);
    t.Enleve(10);
    EXPECT_FALSE(t.Contient(10));
    EXPECT_TRUE(t.Contient(11));

    // A maximal load of 1 or more lets the table fill up: it grows instead of
    // looking for a free slot forever.
    nbk::TableHache<uint64_t, int> pleine(3, 5.0f);
    for (uint64_t k = 0; k < 20; ++k)
        pleine[k] = 1;
    EXPECT_EQ(pleine.Taille(), 20u);
    for (uint64_t k = 0; k < 20; ++k)
        EXPECT_TRUE(pleine.Contient(k));
    EXPECT_FALSE(pleine.Contient(20));

    // A maximal load of 0 or less would rebuild on every insertion.
    nbk::TableHache<uint64_t, int> nulle(3, 0.0f);
    EXPECT_EQ(nulle.ChargeMaximale(), 0.8f);
}

TEST(TableHache, RandomOperationsAgreeWithStdUnorderedMap)
{
    std::mt19937_64 alea(99);
    nbk::TableHache<uint64_t, uint64_t> t;
    std::unordered_map<uint64_t, uint64_t> reference;
    for (int pas = 0; pas < 30000; ++pas) {
        uint64_t cle = alea() % 2000;
        if (alea() % 3 == 0) {
            EXPECT_EQ(t.Enleve(cle), reference.erase(cle) == 1);
        } else {
            t.Insere(cle, static_cast<uint64_t>(pas));
            reference[cle] = static_cast<uint64_t>(pas);
        }
    }
    EXPECT_EQ(t.Taille(), reference.size());
    uint64_t vus = 0;
    for (auto const &e : t) {
        ++vus;
        EXPECT_EQ(reference.at(e.first), e.second);
    }
    EXPECT_EQ(vus, reference.size());
    EXPECT_LE(static_cast<double>(t.Taille()), t.NombreCases() * 0.8 + 1);
}

TEST(TableHache, PrimesAndProbeSteps)
{
    struct Cas {
        uint64_t n, premier;
    } premiers[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {8, 11}, {9, 11}, {25, 29}, {113, 113}, {226, 227}, {454, 457}};
    for (auto const &c : premiers)
        EXPECT_EQ(nbk::TableHacheNoyau::PremierApres(c.n), c.premier) << c.n;
    EXPECT_EQ(nbk::TableHacheNoyau::Pas(0, 113), 3u);
    EXPECT_EQ(nbk::TableHacheNoyau::Pas(15, 113), 59u);
    EXPECT_EQ(nbk::TableHacheNoyau::Pas(17, 113), 5u);
    // A step equal to the size would never move: the next prime of the list.
    EXPECT_EQ(nbk::TableHacheNoyau::Pas(0, 3), 5u);
    EXPECT_EQ(nbk::TableHacheNoyau::Pas(15, 59), 3u);
}

enum class Couleur : uint8_t { Rouge = 200 };
struct ObjetHache : nbk::Objet {
    uint64_t hash() const override { return 42; }
};

TEST(FonctionDeHache, NumbersObjectsAndText)
{
    EXPECT_EQ(nbk::FonctionDeHache<int>()(-1), UINT64_MAX);
    EXPECT_EQ(nbk::FonctionDeHache<char>()(static_cast<char>(-2)), UINT64_MAX - 1);
    EXPECT_EQ(nbk::FonctionDeHache<unsigned char>()(255), 255u);
    EXPECT_EQ(nbk::FonctionDeHache<char16_t>()(u'\xE9'), 0xE9u);
    EXPECT_EQ(nbk::FonctionDeHache<unsigned int>()(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(nbk::FonctionDeHache<int64_t>()(INT64_MIN), 0x8000000000000000u);
    EXPECT_EQ(nbk::FonctionDeHache<float>()(1.0f), 0x3F800000u);
    EXPECT_EQ(nbk::FonctionDeHache<double>()(1.0), 0x3FF0000000000000u);
    EXPECT_EQ(nbk::FonctionDeHache<Couleur>()(Couleur::Rouge), 200u);

    ObjetHache o;
    nbk::Objet *p = &o;
    EXPECT_EQ(nbk::FonctionDeHache<nbk::Objet *>()(p), 42u);
    EXPECT_EQ(nbk::FonctionDeHache<ObjetHache>()(o), 42u);

    // A C string and a std::string of the same bytes agree; embedded zeros
    // count in a std::string.
    uint64_t c = nbk::FonctionDeHache<char const *>()("abc");
    EXPECT_EQ(c, nbk::FonctionDeHache<std::string>()(std::string("abc")));
    EXPECT_NE(c, nbk::FonctionDeHache<std::string>()(std::string("abc\0", 4)));
    EXPECT_NE(c, nbk::FonctionDeHache<char const *>()("abd"));

    nbk::TableHache<std::string, int> parMot;
    parMot["un"] = 1;
    parMot["deux"] = 2;
    EXPECT_EQ(parMot.ValeurPour("deux"), 2);
}

TEST(FonctionMath, BitAndByteCounts)
{
    struct Cas {
        uint64_t valeur, bits, octets;
    } cas[] = {
        {0, 1, 1},
        {1, 1, 1},
        {2, 2, 1},
        {255, 8, 1},
        {256, 9, 2},
        {65535, 16, 2},
        {65536, 17, 3},
        {uint64_t(1) << 53, 54, 7},
        {uint64_t(1) << 56, 57, 8},
        {UINT64_MAX, 64, 8},
    };
    for (auto const &c : cas) {
        EXPECT_EQ(nbk::FonctionMath::NbBitsPourCoder(c.valeur), c.bits) << c.valeur;
        EXPECT_EQ(nbk::FonctionMath::NbOctetPourCoder(c.valeur), c.octets) << c.valeur;
    }
}

TEST(FonctionMath, MinimaAndSquareRoot)
{
    EXPECT_EQ(nbk::FonctionMath::Minimum(uint64_t(1), UINT64_MAX), 1u);
    EXPECT_EQ(nbk::FonctionMath::Minimum(-1, 0), -1);
    EXPECT_EQ(nbk::FonctionMath::Minimum(3, -7, 2), -7);
    EXPECT_EQ(nbk::FonctionMath::Minimum(uint64_t(9), uint64_t(4), uint64_t(8)), 4u);
    EXPECT_EQ(nbk::FonctionMath::Minimum(INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_DOUBLE_EQ(nbk::FonctionMath::monSqrt(2.25), 1.5);
    EXPECT_TRUE(std::isnan(nbk::FonctionMath::monSqrt(-1.0)));
}

} // namespace

namespace {

// A maximal load read from a file can be anything: none of them may make the
// table size itself absurdly or overflow its slot count.
TEST(TableHache, OutlandishMaximalLoadsStayUsable)
{
    struct Cas {
        float charge;
        float attendue;
    };
    Cas const cas[] = {
        {0.0f, Table::kChargeDefaut},       {-1.0f, Table::kChargeDefaut},
        {std::nanf(""), Table::kChargeDefaut}, {1e-38f, Table::kChargeMinimale},
        {0.01f, Table::kChargeMinimale},    {0.5f, 0.5f},
    };
    for (Cas const &c : cas) {
        Table t(7, c.charge);
        EXPECT_EQ(t.ChargeMaximale(), c.attendue) << c.charge;
        for (uint64_t k = 0; k < 200; ++k)
            t[k] = static_cast<int>(k);
        EXPECT_EQ(t.Taille(), 200u);
        EXPECT_LT(t.NombreCases(), 200u * 40u) << c.charge;
        EXPECT_EQ(t[199], 199);
    }
}

} // namespace

// Versions of the text-agent interface: reading, comparisons as tables of (a, b)
// pairs, range intersections, the primitives a peer's version admits, and the
// versions a peer may send that read as nothing sensible.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libappcore/connector/RoutinesVersions.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using namespace RoutinesGestionVersions;
using soutien::Utf8;

UniChaine V(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

TEST(Versions, Lecture)
{
    struct Cas {
        char const *version;
        uint32_t edition;
        int32_t miseAJour;
        bool lisible;
    };
    for (Cas const &c : std::vector<Cas>{{"1.2", 1, 2, true},
                                         {"1", 1, -1, true},
                                         {"", 0, -1, false},
                                         {".", 0, -1, false},
                                         {"1..2", 1, 2, true},
                                         {".1.2", 1, 2, true},
                                         {" 2.3", 2, 3, true},
                                         {"+2.3", 2, 3, true},
                                         {"1.2.3", 1, 2, true},
                                         {"1.x", 1, 0, true},
                                         {"1.2beta", 1, 2, true},
                                         {"-1.0", 4294967295u, 0, false},
                                         {"-0.5", 0, 5, true},
                                         {"abc", 0, -1, false},
                                         {"v1.2", 0, 2, false},
                                         {"99999999999.1", 2147483647u, 1, true},
                                         {"1.99999999999", 1, 2147483647, true},
                                         {"1.-99999999999", 1, -2147483647 - 1, true}}) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(DonneVersionEdition(V(c.version)), c.edition);
        EXPECT_EQ(DonneVersionMiseAjour(V(c.version)), c.miseAJour);
        EXPECT_EQ(EstVersionLisible(V(c.version)), c.lisible);
    }
    EXPECT_EQ(Utf8(DonneVersionCh(1, 2)), "1.2");
    EXPECT_EQ(Utf8(DonneVersionCh(3, static_cast<uint32_t>(-1))), "3.-1");
    EXPECT_EQ(Utf8(DonneVersionCh(4294967295u, 0)), "-1.0");
}

TEST(Versions, Comparaisons)
{
    struct Cas {
        char const *a;
        char const *b;
        bool compatible, majeurePlusRecent, majeurePlusRecentOuEgale, plusRecent, plusRecentOuEgale;
    };
    for (Cas const &c : std::vector<Cas>{
             {"1.0", "1.0", true, false, true, false, true},
             {"1.0", "1.1", true, false, true, true, true},
             {"1.1", "1.0", true, false, true, false, false},
             {"1.0", "2.0", false, true, true, true, true},
             {"2.0", "1.9", false, false, false, false, false},
             // An absent update is 0 for the strict test, every update for the other.
             {"1", "1.2", true, false, true, true, false},
             {"1.2", "1", true, false, true, false, true},
             {"1", "1", true, false, true, false, true},
             {"1.0", "1", true, false, true, false, true},
             {"1..1", "1.1", true, false, true, false, true},
             {"", "0.1", true, false, true, true, false},
             // The plain comparisons read a negative edition as the unsigned number it gives.
             {"1.2", "-1.0", false, true, true, true, true},
             {"99999999999.0", "1.0", false, false, false, false, false},
         }) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(EstCompatible(V(c.a), V(c.b)), c.compatible);
        EXPECT_EQ(EstVersionMajeurePlusRecent(V(c.a), V(c.b)), c.majeurePlusRecent);
        EXPECT_EQ(EstVersionMajeurePlusRecentOuEgale(V(c.a), V(c.b)), c.majeurePlusRecentOuEgale);
        EXPECT_EQ(EstVersionPlusRecent(V(c.a), V(c.b)), c.plusRecent);
        EXPECT_EQ(EstVersionPlusRecentOuEgale(V(c.a), V(c.b)), c.plusRecentOuEgale);
    }
}

TEST(Versions, BornesDUneEdition)
{
    struct Cas {
        char const *min;
        char const *max;
        uint32_t edition;
        char const *plusBasse;
        char const *plusHaute;
    };
    for (Cas const &c : std::vector<Cas>{{"1.4", "3.1", 1, "1.4", "1"},
                                         {"1.4", "3.1", 2, "2.0", "2"},
                                         {"1.4", "3.1", 3, "3.0", "3.1"},
                                         {"1.4", "3.1", 0, "", ""},
                                         {"1.4", "3.1", 4, "", ""},
                                         {"1", "2", 1, "1.-1", "1"},
                                         {"1", "2", 2, "2.0", "2.-1"}}) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max + " @" + std::to_string(c.edition));
        EXPECT_EQ(Utf8(DonnneVersionMinPourEdition(V(c.min), V(c.max), c.edition)), c.plusBasse);
        EXPECT_EQ(Utf8(DonnneVersionMaxPourEdition(V(c.min), V(c.max), c.edition)), c.plusHaute);
    }
}

TEST(Versions, IntersectionDePlages)
{
    struct Cas {
        char const *min1, *max1, *min2, *max2;
        bool commun;
        char const *bas, *haut;
    };
    for (Cas const &c : std::vector<Cas>{
             {"1.0", "1.3", "1.0", "1.2", true, "1.0", "1.2"},
             {"2.0", "2.4", "1.0", "1.2", false, "", ""},
             {"0.5", "1", "1.0", "1.2", true, "1.0", "1.2"},
             {"1.4", "3.1", "1.0", "2.2", true, "1.0", "2.2"},
             {"1.0", "1.1", "1.0", "1.2", true, "1.0", "1.1"},
             {"0.1", "0.9", "1.0", "1.2", false, "", ""},
             // A peer bound whose edition is negative or not a number shares nothing
             // (read as unsigned, -1 would pass for the newest edition).
             {"-1.0", "-1.5", "1.0", "1.2", false, "", ""},
             {"1.0", "-1.0", "1.0", "1.2", false, "", ""},
             {"-1.0", "1.3", "1.0", "1.2", false, "", ""},
             {"abc", "1.3", "1.0", "1.2", false, "", ""},
             {"1.0", "", "1.0", "1.2", false, "", ""},
             {"1..0", "1..3", "1.0", "1.2", true, "1.0", "1.2"},
         }) {
        SCOPED_TRACE(std::string(c.min1) + ".." + c.max1 + " / " + c.min2 + ".." + c.max2);
        UniChaine bas(u"avant"), haut(u"avant");
        EXPECT_EQ(DonneVersionPrisEnCharge(V(c.min1), V(c.max1), V(c.min2), V(c.max2), bas, haut), c.commun);
        EXPECT_EQ(Utf8(bas), c.bas);
        EXPECT_EQ(Utf8(haut), c.haut);
    }
}

TEST(Versions, PrimitivesDuPair)
{
    struct Cas {
        char const *pair;
        bool corrigeAvecContexte, debuteCorrectionAutomatique;
    };
    for (Cas const &c : std::vector<Cas>{{"1.1", true, false},
                                         {"1.5", true, true},
                                         {"2.0", true, true},
                                         {"1.0", false, false},
                                         {"0.9", false, false},
                                         {"1", true, true},
                                         {"1.2", true, true},
                                         {"", false, false},
                                         {"1..2", true, true},
                                         // Not understood: refused rather than taken for the newest.
                                         {"-1.0", false, false},
                                         {"-3", false, false},
                                         {"abc", false, false},
                                         {"x.5", false, false},
                                         {"99999999999.1", true, true}}) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(RoutinesAgentTexteur::VersionPrendEnChargePrimitiveCorrigeAvecContexte(V(c.pair)),
                  c.corrigeAvecContexte);
        EXPECT_EQ(RoutinesAgentTexteur::VersionPrendEnChargePrimitiveDebuteCorrectionAutomatique(V(c.pair)),
                  c.debuteCorrectionAutomatique);
    }
}

TEST(Versions, PlageDeCeCote)
{
    EXPECT_EQ(Utf8(RoutinesAgentTexteur::DonneVersionActuellementPriseEnCharge()), "1.2");
    EXPECT_EQ(Utf8(RoutinesAgentTexteur::DonneVersionMaximalePriseEnChargeParAgentVorlink()), "1.2");
    EXPECT_EQ(Utf8(RoutinesAgentTexteur::DonneVersionMaximalePriseEnChargeParQuorvelBureau()), "1.2");
    EXPECT_EQ(Utf8(RoutinesAgentTexteur::DonneVersionMinimalePriseEnChargeParAgentVorlink()), "1.0");
    EXPECT_EQ(Utf8(RoutinesAgentTexteur::DonneVersionMinimalePriseEnChargeParQuorvelBureau()), "1.0");
    UniChaine bas, haut;
    EXPECT_TRUE(RoutinesAgentTexteur::EstCompatibleAvecQuorvelBureau(V("1.1"), V("4.0"), bas, haut));
    EXPECT_EQ(Utf8(bas), "1.0");
    EXPECT_EQ(Utf8(haut), "1.2");
}

TEST(Versions, ConnecteurAJour)
{
    struct Cas {
        char const *reference, *version;
        char16_t separateur;
        bool aJour;
    };
    for (Cas const &c : std::vector<Cas>{{"7.17.14", "7.18", u'.', true},
                                         {"7.17.14", "7.17", u'.', false},
                                         {"7.17.14", "7.17.14", u'.', true},
                                         {"7.17.14", "7.17.14.1", u'.', true},
                                         {"7.17.14", "", u'.', false},
                                         {"", "0", u'.', true},
                                         {"7.17.14", "8", u'.', true},
                                         {"7,17", "7,17", u',', true},
                                         {"7.17", "7,18", u',', true},
                                         {"1..2", "1.0.2", u'.', true},
                                         {"1.0.2", "1..1", u'.', false},
                                         {"1.2.3", "-1.9.9", u'.', false},
                                         {"1.2.3", "99999999999", u'.', true}}) {
        SCOPED_TRACE(std::string(c.reference) + " <= " + c.version);
        EXPECT_EQ(DonneSiVersionConnecteurEstAJour(V(c.reference), V(c.version), c.separateur), c.aJour);
    }
}

} // namespace

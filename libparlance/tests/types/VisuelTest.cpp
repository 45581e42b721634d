#include "libparlance/types/Visuel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/tests/types/FluxOctets.h"

namespace {

using namespace visuel;

std::vector<unsigned char> Double(double d)
{
    uint64_t bits = std::bit_cast<uint64_t>(d);
    std::vector<unsigned char> v;
    for (int i = 0; i < 8; ++i, bits >>= 8)
        v.push_back(static_cast<unsigned char>(bits));
    return v;
}

TEST(IdEcran, OrderEqualityAndHash)
{
    EXPECT_LT(IdEcran(1, -1), IdEcran(1, 0));
    EXPECT_LT(IdEcran(1, 0), IdEcran(4294967295u, 0));
    EXPECT_FALSE(IdEcran(4294967295u, 0) < IdEcran(1, 0));
    EXPECT_EQ(IdEcran(3, 4), IdEcran(3, 4));
    EXPECT_EQ(IdEcran(3, 4).hash(), 25u);
    EXPECT_EQ(IdEcran(4294967295u, 0).hash(), uint64_t(uint32_t(4294967295u * 7u)));
    EXPECT_EQ(IdEcran(0, -1).hash(), 4294967295u);
}

TEST(Visuel, Defaults)
{
    Crochet const c;
    for (Coordonnee const &p : c.points)
        EXPECT_EQ(p, Coordonnee(0, 0));
    EXPECT_EQ(c.type, eTypePoint(1));
    SousImage const s;
    EXPECT_EQ(s.numero, 0u);
    EXPECT_TRUE(s.parties.EstVide());
    EXPECT_EQ(s.parties.Capacite(), 16u);
}

TEST(SousImage, CopiesAreDeepSelfAssignmentKeeps)
{
    SousImage s(4, SousImage::Parties{7, 8, 9});
    SousImage copie = s;
    copie.parties[0] = 70;
    EXPECT_EQ(s.parties[0], 7u);
    SousImage &alias = s;
    s = alias;
    ASSERT_EQ(s.parties.Taille(), 3u);
    EXPECT_EQ(s.parties[2], 9u);
}

TEST(Visuel, StreamFormsAgainstHandMadeBytes)
{
    nbk::TamponMemoire t;
    IdEcran(0x01020304u, -2).Ecris(t);
    EXPECT_EQ(test::Octets(t), (std::vector<unsigned char>{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}));

    nbk::TamponMemoire s;
    SousImage(5, SousImage::Parties{1, 256}).Ecris(s);
    EXPECT_EQ(test::Octets(s), (std::vector<unsigned char>{5, 0, 0, 0, 0x82, 1, 0, 0, 0, 0, 1, 0, 0}));

    std::vector<unsigned char> octets;
    for (double d : {1.5, -2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 3.25}) {
        std::vector<unsigned char> const b = Double(d);
        octets.insert(octets.end(), b.begin(), b.end());
    }
    octets.insert(octets.end(), {2, 0, 0, 0});
    test::FluxLecture lecture(octets);
    Crochet c;
    c.Lis(*lecture);
    EXPECT_EQ(c.points[0], Coordonnee(1.5, -2.0));
    EXPECT_EQ(c.points[3], Coordonnee(0.0, 3.25));
    EXPECT_EQ(c.type, eTypePoint(2));
    nbk::TamponMemoire ecrit;
    c.Ecris(ecrit);
    EXPECT_EQ(test::Octets(ecrit), octets);

    test::FluxLecture lectureImage({9, 0, 0, 0, 0x82, 1, 0, 0, 0, 0, 1, 0, 0});
    SousImage lue;
    lue.Lis(*lectureImage);
    EXPECT_EQ(lue.numero, 9u);
    ASSERT_EQ(lue.parties.Taille(), 2u);
    EXPECT_EQ(lue.parties[1], 256u);
}

TEST(Visuel, DamagedStreamsThrowAndLeaveTheValue)
{
    struct Cas {
        char const *nom;
        std::vector<unsigned char> octets;
    } const kCas[] = {
        {"vide", {}},
        {"numeroTronque", {5, 0}},
        {"sansCompte", {5, 0, 0, 0}},
        {"compteTropGrand", {5, 0, 0, 0, 0x85, 1, 0, 0, 0}},
        {"compteEnorme", {5, 0, 0, 0, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"partieTronquee", {5, 0, 0, 0, 0x81, 1, 0}},
        {"eliasNul", {5, 0, 0, 0, 0}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        test::FluxLecture lecture(c.octets);
        SousImage s(1, SousImage::Parties{3});
        EXPECT_THROW(s.Lis(*lecture), nbk::exceptions::ErreurDeserialisation);
        EXPECT_EQ(s.numero, 1u);
        EXPECT_EQ(s.parties.Taille(), 1u);
    }
    test::FluxLecture courte({1, 2, 3});
    IdEcran id;
    EXPECT_THROW(id.Lis(*courte), nbk::exceptions::ErreurDeserialisation);
}

} // namespace

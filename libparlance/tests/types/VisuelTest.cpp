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

// Each writer returns the offset its record starts at, and the records take
// their fixed sizes; a sub-image read back holds exactly the count it read.
TEST(Visuel, WritersReturnTheirStartAndReadersReplaceTheList)
{
    nbk::TamponMemoire t;
    unsigned char const zeros[100] = {};
    t.Mets(zeros, sizeof zeros);
    EXPECT_EQ(Coordonnee(1.5, -2.0).Ecris(t), 100u);
    EXPECT_EQ(t.Taille(), 116u);
    EXPECT_EQ(Crochet().Ecris(t), 116u);
    EXPECT_EQ(t.Taille(), 116u + 68u);

    nbk::TamponMemoire vide;
    EXPECT_EQ(SousImage(7, SousImage::Parties{}).Ecris(vide), 0u);
    std::vector<unsigned char> const octets = test::Octets(vide);
    ASSERT_GE(octets.size(), 5u);
    EXPECT_EQ(std::vector<unsigned char>(octets.begin(), octets.begin() + 4), (std::vector<unsigned char>{7, 0, 0, 0}));
    SousImage relue(1, SousImage::Parties{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    test::FluxLecture lectureVide(octets);
    relue.Lis(*lectureVide);
    EXPECT_EQ(relue.numero, 7u);
    EXPECT_EQ(relue.parties.Taille(), 0u);

    nbk::TamponMemoire trois;
    SousImage(2, SousImage::Parties{4, 5, 6}).Ecris(trois);
    SousImage dix(1, SousImage::Parties{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    test::FluxLecture lectureTrois(test::Octets(trois));
    dix.Lis(*lectureTrois);
    ASSERT_EQ(dix.parties.Taille(), 3u);
    EXPECT_EQ(dix.parties[0], 4u);
    EXPECT_EQ(dix.parties[2], 6u);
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

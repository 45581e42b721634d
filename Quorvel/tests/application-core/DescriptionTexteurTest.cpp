// The window identifier a text source's description gives: the "Id" piece's
// leading digits between its quotes. A value too short for its quotes, a run
// of digits too long for 64 bits and a damaged description name no window.

#include <string>

#include <gtest/gtest.h>

#include "Quorvel/application-core/InterfacesTexteur.h"

namespace {

struct CasDescription {
    char const *nom;
    std::u16string description;
    uint64_t fenetre;
};

class DescriptionTexteur : public ::testing::TestWithParam<CasDescription> {};

TEST_P(DescriptionTexteur, IdentifiantDeFenetre)
{
    CasDescription const &cas = GetParam();
    InterfaceTexteur const texteur{UniChaine(cas.description)};
    EXPECT_EQ(texteur.DonneFenetreHote(), cas.fenetre);
    EXPECT_EQ(texteur.DonneIdentification(), UniChaine(cas.description));
}

INSTANTIATE_TEST_SUITE_P(
    Lignes, DescriptionTexteur,
    ::testing::Values(
        CasDescription{"Simple", u"Application=\"Quorvel\";Classe=\"FenDicoPersoQt\";Id=\"1234\";", 1234},
        CasDescription{"SansId", u"Application=\"Quorvel\";TexteFenetre=\"Données\";", 0},
        CasDescription{"LeDernierGagne", u"Id=\"12\";Id=\"34\";", 34},
        CasDescription{"ValeurVide", u"Id=\"\";", 0},
        CasDescription{"UnSeulCaractere", u"Id=\"7", 0},
        CasDescription{"GuillemetManquant", u"Id=\"42;", 4},
        CasDescription{"ChiffresPuisLettres", u"Id=\"99x\";", 99},
        CasDescription{"MaximumSur64Bits", u"Id=\"18446744073709551615\";", 18446744073709551615ull},
        CasDescription{"VingtCinqChiffres", u"Id=\"1234567890123456789012345\";", 0},
        CasDescription{"UnDeTrop", u"Id=\"18446744073709551616\";", 0},
        CasDescription{"PointVirguleDansUneValeur", u"TexteFenetre=\"a\";\";Id=\"5\";", 5},
        CasDescription{"Vide", u"", 0},
        CasDescription{"SansEgal", u"Id\"5\";", 0}),
    [](::testing::TestParamInfo<CasDescription> const &info) { return std::string(info.param.nom); });

// A description of a megabyte, the identifier at its end.
TEST(DescriptionTexteurGrande, UnMegaOctet)
{
    std::u16string description(1 << 20, u'x');
    description += u";Id=\"77\";";
    InterfaceTexteur const texteur{UniChaine(description)};
    EXPECT_EQ(texteur.DonneFenetreHote(), 77u);
}

} // namespace

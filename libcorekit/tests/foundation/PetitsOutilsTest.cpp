#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "libcorekit/foundation/DVermine.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/foundation/Performance.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// Captures what is written to the standard error stream.
class CaptureErreur {
public:
    CaptureErreur() : ancien(std::cerr.rdbuf(flux.rdbuf())) {}
    ~CaptureErreur() { std::cerr.rdbuf(ancien); }
    std::string Texte() const { return flux.str(); }

private:
    std::ostringstream flux;
    std::streambuf *ancien;
};

} // namespace

TEST(Performance, StoresElapsedSecondsAndWritesLabelledLines)
{
    double secondes = -1.0;
    {
        CaptureErreur capture;
        {
            nbk::Performance p(&secondes);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_GE(secondes, 0.020);
        EXPECT_EQ(capture.Texte(), "");
    }
    CaptureErreur capture;
    double copieResultat = -1.0;
    {
        nbk::Performance p(UniChaine(std::u16string_view(u"chargement")), &copieResultat);
        nbk::Performance rien{UniChaine()};
    }
    std::string const texte = capture.Texte();
    ASSERT_EQ(texte.rfind("chargement : ", 0), 0u) << texte;
    EXPECT_EQ(texte.back(), '\n');
    EXPECT_NO_THROW((void)std::stod(texte.substr(13)));
    EXPECT_GE(copieResultat, 0.0);
}

TEST(DVermine, WritesNothingAndKeepsNoStream)
{
    std::basic_ostringstream<char16_t> flux;
    DVermine v(5, &flux);
    EXPECT_FALSE(v.EstActif());
    EXPECT_EQ(v.DonneFlux(), nullptr);
    v.Serialise(UniChaine(std::u16string_view(u"trace")));
    DVermine copie(v);
    copie = DVermine();
    EXPECT_TRUE(flux.str().empty());
}

TEST(ChampsDeBits, WorkedExamplesAndRoundTrips)
{
    EXPECT_EQ(DonneBitEtPos(0xABCDu, 4, 8, 16), 0xBC0000u);
    EXPECT_EQ(InverseOctet(0x12345678u), 0x78563412u);

    unsigned int mot = 0x78563412u; // bytes 12 34 56 78, fields 4, 12, 16
    _InverseChampDeBitBEANatif(&mot, 4, 12, 16);
    EXPECT_EQ(mot, 0x56782341u);
    _InverseChampDeBitNatifABE(&mot, 4, 12, 16);
    EXPECT_EQ(mot, 0x78563412u);

    mot = 0x02000100u; // bytes 00 01 00 02, fields 16, 16
    _InverseChampDeBitBEANatif(&mot, 16, 16);
    EXPECT_EQ(mot, 0x00020001u);

    mot = 0xDEADBEEFu;
    _InverseChampDeBitBEANatif(&mot, 32, 0);
    EXPECT_EQ(mot, 0u) << "a width of 32 has an empty mask";

    struct Cas {
        unsigned int mot;
        int n;
        unsigned int l[8];
    } const cas[] = {
        {0x9ABCDEF1u, 2, {31, 1}},
        {0x13579BDFu, 3, {1, 30, 1}},
        {0xCAFEBABEu, 4, {8, 8, 8, 8}},
        {0x0F1E2D3Cu, 5, {2, 6, 8, 10, 6}},
        {0x89ABCDEFu, 8, {4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (auto const &c : cas) {
        unsigned int m = c.mot;
        switch (c.n) {
        case 2:
            _InverseChampDeBitBEANatif(&m, c.l[0], c.l[1]);
            _InverseChampDeBitNatifABE(&m, c.l[0], c.l[1]);
            break;
        case 3:
            _InverseChampDeBitBEANatif(&m, c.l[0], c.l[1], c.l[2]);
            _InverseChampDeBitNatifABE(&m, c.l[0], c.l[1], c.l[2]);
            break;
        case 4:
            _InverseChampDeBitBEANatif(&m, c.l[0], c.l[1], c.l[2], c.l[3]);
            _InverseChampDeBitNatifABE(&m, c.l[0], c.l[1], c.l[2], c.l[3]);
            break;
        case 5:
            _InverseChampDeBitBEANatif(&m, c.l[0], c.l[1], c.l[2], c.l[3], c.l[4]);
            _InverseChampDeBitNatifABE(&m, c.l[0], c.l[1], c.l[2], c.l[3], c.l[4]);
            break;
        default:
            _InverseChampDeBitBEANatif(&m, c.l[0], c.l[1], c.l[2], c.l[3], c.l[4], c.l[5], c.l[6], c.l[7]);
            _InverseChampDeBitNatifABE(&m, c.l[0], c.l[1], c.l[2], c.l[3], c.l[4], c.l[5], c.l[6], c.l[7]);
            break;
        }
        EXPECT_EQ(m, c.mot) << c.n << " fields";
    }

    // Eight nibbles: after the byte reversal each nibble takes its mirrored place.
    mot = 0x12345678u;
    _InverseChampDeBitBEANatif(&mot, 4, 4, 4, 4, 4, 4, 4, 4);
    EXPECT_EQ(mot, 0x21436587u) << "the two nibbles of each byte swap";
}

TEST(FluxChaineC, WritesNumbersFlagsAndStrings)
{
    char tableau[64];
    std::memset(tableau, 'x', sizeof tableau);
    FluxChaineC f(tableau, sizeof tableau);
    f << 0 << -12 << "ab";
    EXPECT_STREQ(f.DonneChaine(), "0-12ab");
    EXPECT_EQ(f.DonnePos(), 6);

    f.Raz();
    f << true << false;
    EXPECT_EQ(std::string(tableau, 2), "10");
    EXPECT_STREQ(f.DonneChaine(), "10");

    f.Raz();
    f << uint64_t{18446744073709551615u};
    EXPECT_STREQ(f.DonneChaine(), "18446744073709551615");

    struct Cas {
        double x;
        char const *texte;
    } const cas[] = {
        {0.0, "0"}, {1.5, "1.5"}, {123456.0, "123456"}, {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"},
        {0.00001, "1e-05"}, {-2.25, "-2.25"}, {1.0 / 3.0, "0.333333"},
    };
    for (auto const &c : cas) {
        f.Raz();
        f << c.x;
        EXPECT_STREQ(f.DonneChaine(), c.texte);
    }
    f.Raz();
    f << short{-7} << static_cast<unsigned short>(7) << 42u << int64_t{-9000000000} << 'z' << 2.5f;
    EXPECT_STREQ(f.DonneChaine(), "-7742-9000000000z2.5");
    EXPECT_EQ(f.DonnePtrCourant(), tableau + f.DonnePos());

    f.Raz();
    f << "abc";
    f.IncrementePos(-1);
    f << 'Z';
    EXPECT_STREQ(f.DonneChaine(), "abZ");
    EXPECT_FALSE(f.Deborde());
}

TEST(FluxChaineC, StaysInsideItsCapacity)
{
    char tableau[16];
    std::memset(tableau, '#', sizeof tableau);
    FluxChaineC f(tableau, 8); // 7 characters and the zero
    f << "abcd" << 123456;
    EXPECT_TRUE(f.Deborde());
    EXPECT_STREQ(f.DonneChaine(), "abcd123");
    EXPECT_EQ(f.DonnePos(), 7);
    f << 'q' << true << uint64_t{99} << 1.5;
    EXPECT_STREQ(f.DonneChaine(), "abcd123");
    f.IncrementePos(100);
    EXPECT_EQ(f.DonnePos(), 7);
    f.IncrementePos(-100);
    EXPECT_EQ(f.DonnePos(), 0);
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(tableau[i], '#') << "byte " << i << " is past the capacity";

    FluxChaineC vide(nullptr, 10);
    vide << "texte" << 5;
    EXPECT_EQ(vide.DonneChaine(), nullptr);
    EXPECT_TRUE(vide.Deborde());

    char defaut[4];
    FluxChaineC::PrendsTamponDefaut(defaut, sizeof defaut);
    FluxChaineC d;
    d << "longer";
    EXPECT_STREQ(d.DonneChaine(), "lon");
    FluxChaineC::PrendsTamponDefaut(nullptr, 0);
}

TEST(GenerateurNombresAleatoires, OnePerThreadAndNeverNegative)
{
    auto *ici = GenerateurNombresAleatoires::DonneInstance();
    EXPECT_EQ(ici, GenerateurNombresAleatoires::DonneInstance());
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE(ici->DonneNombreAleatoire(), 0);
    GenerateurNombresAleatoires *ailleurs = nullptr;
    std::thread([&] {
        ailleurs = GenerateurNombresAleatoires::DonneInstance();
        (void)ailleurs->DonneNombreAleatoire();
    }).join();
    EXPECT_NE(ailleurs, ici);
}

// Code pages, converters, 8-bit construction, streams, text output and the
// conversions with UniChaine of nbk::ChaineN.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"

using nbk::ChaineN;
using nbk::ConvertisseurPourCodage;
using Octets = std::vector<unsigned char>;

namespace {

// Reads the storage kind and capacity of a plain ChaineN. C++ lets a derived class take the
// address of a protected base member only through its own name, hence the Sonde prefix; the
// pointer obtained applies to the base type, so no cast to Sonde is needed.
struct Sonde : ChaineN {
    static TypeStockage TypeDe(ChaineN const &c) { return (c.*(&Sonde::DonneTypeStockage))(); }
    static std::size_t CapaciteDe(ChaineN const &c) { return (c.*(&Sonde::Capacite))(); }
};

// A stream over bytes in memory, for reading and writing.
class FluxMemoire : public nbk::FluxEntree, public nbk::FluxSortie {
public:
    FluxMemoire() = default;
    explicit FluxMemoire(Octets octets) : octets(std::move(octets)) {}
    explicit FluxMemoire(std::string const &s) : octets(s.begin(), s.end()) {}

    bool EstALaFin() override { return position >= octets.size(); }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { position = 0; }
    void Positionne(uint64_t p) override { position = p; }
    void PositionneALaFin() override { position = octets.size(); }

    uint64_t Donne(uint64_t nb, unsigned char *destination) override
    {
        uint64_t n = 0;
        while (n < nb && position < octets.size())
            destination[n++] = octets[position++];
        return n;
    }
    // Gives 0 at the end without moving, just like a real zero byte; a reader must ask EstALaFin
    // to tell them apart.
    unsigned char Donne() override { return position < octets.size() ? octets[position++] : 0; }
    uint64_t Taille() const override { return octets.size(); }
    // Points into the vector, so a later Mets that appends may move the storage and leave the
    // address dangling.
    unsigned char const *DonneAdresse() const override { return octets.data() + position; }
    void Avance(uint64_t nb) override { position += nb; }

    uint64_t Mets(unsigned char const *source, uint64_t nb) override
    {
        for (uint64_t i = 0; i < nb; ++i)
            Mets(source[i]);
        return nb;
    }
    // Overwrites inside the data and appends at its end. Reading and writing share one position,
    // which now stands behind the byte written, so reading back needs a Positionne first.
    void Mets(unsigned char octet) override
    {
        if (position < octets.size())
            octets[position] = octet;
        else
            octets.push_back(octet);
        ++position;
    }

    Octets octets;
    uint64_t position = 0;
};

std::u16string Texte(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

Octets EnOctets(ChaineN const &c, ChaineN::Codage codage)
{
    // A size of 0 with a null buffer asks for an allocated one, which tampon owns until the bytes
    // are copied. The size reported excludes the terminator: the letter a gives one byte.
    std::size_t taille = 0;
    auto tampon = c.PreteCString(codage, 0, nullptr, &taille);
    return Octets(tampon.get(), tampon.get() + taille);
}

ChaineN DepuisOctets(Octets const &o, ChaineN::Codage codage)
{
    return ChaineN(reinterpret_cast<char const *>(o.data()), codage, o.size());
}

} // namespace

// --- UTF-8 ------------------------------------------------------------------

TEST(ChaineNUTF8, EncodesCodePointsAndPairs)
{
    struct Cas {
        std::u16string texte;
        Octets octets;
    };
    // U+00E9 is 11 101001 in binary: the upper two bits go into C3 and the lower six into A9. A
    // lone surrogate is not replaced but encoded in three bytes like its neighbours in the range,
    // D83D as ED A0 BD.
    std::vector<Cas> const cas = {
        {u"a", {0x61}},
        {u"\u00E9", {0xC3, 0xA9}},
        {u"\u20AC", {0xE2, 0x82, 0xAC}},
        {u"\U0001F600", {0xF0, 0x9F, 0x98, 0x80}},
        {u"\U0010FFFF", {0xF4, 0x8F, 0xBF, 0xBF}},
        {std::u16string(1, 0xD83D), {0xED, 0xA0, 0xBD}},
        {std::u16string(1, 0xDC00), {0xED, 0xB0, 0x80}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(EnOctets(ChaineN(c.texte), ChaineN::kCodageUTF8), c.octets);
}

// A surrogate that does not open a pair is written alone; the unit after it
// keeps its own bytes.
TEST(ChaineNUTF8, UnpairedSurrogateNeverSwallowsTheNextUnit)
{
    struct Cas {
        std::u16string texte;
        Octets octets;
    };
    // In the second case the first D83D meets another D83D, so it stands alone and the next one
    // pairs with DE00, giving 3 + 4 bytes. Each text must begin with an unpaired surrogate,
    // because the check on nbLus below looks at the first character.
    std::vector<Cas> const cas = {
        {{0xD83D, u'a'}, {0xED, 0xA0, 0xBD, 0x61}},
        {{0xD83D, 0xD83D, 0xDE00}, {0xED, 0xA0, 0xBD, 0xF0, 0x9F, 0x98, 0x80}},
        {{0xDE00, 0xD83D}, {0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD}},
        {{0xDC00, u'b', u'c'}, {0xED, 0xB0, 0x80, 0x62, 0x63}},
        {{0xD800, 0x00E9}, {0xED, 0xA0, 0x80, 0xC3, 0xA9}},
    };
    auto const &utf8 = ConvertisseurPourCodage(ChaineN::kCodageUTF8);
    for (Cas const &c : cas) {
        ChaineN s(c.texte);
        EXPECT_EQ(EnOctets(s, ChaineN::kCodageUTF8), c.octets);
        EXPECT_EQ(utf8.TailleChaineConvertie(s), c.octets.size());
        std::size_t nbLus = 0;
        // nbLus tells the caller how many units to step over; a 2 here would make it skip the unit
        // after the surrogate.
        utf8.TailleCarConverti(s.PreteUniCString(), s.Longueur(), &nbLus);
        EXPECT_EQ(nbLus, 1u) << "a lone surrogate takes one unit";
    }
}

TEST(ChaineNUTF8, DecodingGivesOneReplacementPerMaximalIllFormedPart)
{
    struct Cas {
        Octets octets;
        std::u16string texte;
    };
    std::u16string const R(1, 0xFFFD);
    // One replacement covers the bytes that could still begin a valid sequence. E2 82 can, so both
    // give one mark and 41 remains as A. E0 admits only A0 to BF next, so E0 9F 80 gives three. ED
    // A0 80 would be a surrogate, so it gives three as well: what the encoder writes for a lone
    // surrogate does not read back as one.
    std::vector<Cas> const cas = {
        {{0xC3, 0x28}, R + u"("},
        {{0xE2, 0x82}, R},
        {{0xE2, 0x82, 0x41}, R + u"A"},
        {{0xC0, 0x80}, R + R},
        {{0xED, 0xA0, 0x80}, R + R + R},
        {{0xF0, 0x9F, 0x98, 0x80}, u"\U0001F600"},
        {{0xF0, 0x9F, 0x98}, R},
        {{0xF4, 0x90, 0x80, 0x80}, R + R + R + R},
        {{0xF5}, R},
        {{0xFF, 0x61}, R + u"a"},
        {{0x80, 0xBF}, R + R},
        {{0xE0, 0x9F, 0x80}, R + R + R},
        {{0x61, 0xC3, 0xA9, 0x62}, u"a\u00E9b"},
        {{0x61, 0x00, 0x62}, std::u16string(u"a\0b", 3)},
    };
    auto const &utf8 = ConvertisseurPourCodage(ChaineN::kCodageUTF8);
    for (Cas const &c : cas) {
        ChaineN s = DepuisOctets(c.octets, ChaineN::kCodageUTF8);
        EXPECT_EQ(Texte(s), c.texte);
        // Counting without decoding must follow the same rule, or a buffer sized from the count
        // would not fit the text.
        EXPECT_EQ(utf8.NbUniCarsDeConv(c.octets.data(), c.octets.size()), c.texte.size());
        EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0);
    }
}

// Every byte cut of a valid text, and random damage, decode without reading
// past the input (the sanitizers watch) and agree with the count.
TEST(ChaineNUTF8, TruncatedAndDamagedInputStaysInBounds)
{
    std::string const source = "l\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 fin";
    auto const &utf8 = ConvertisseurPourCodage(ChaineN::kCodageUTF8);
    for (std::size_t n = 0; n <= source.size(); ++n) {
        // A copy of exactly n bytes puts the end of the data at the cut, so that the address
        // sanitizer can see a read beyond it; inside source such a read would meet the following
        // bytes unnoticed.
        std::vector<char> copie(source.begin(), source.begin() + static_cast<long>(n));
        ChaineN s(copie.data(), ChaineN::kCodageUTF8, n);
        EXPECT_EQ(s.Longueur(), utf8.NbUniCarsDeConv(reinterpret_cast<unsigned char const *>(copie.data()), n));
    }
    uint32_t graine = 12345;
    for (int essai = 0; essai < 2000; ++essai) {
        std::string abime = source;
        for (int k = 0; k < 3; ++k) {
            // A linear congruential step, wrapping at 32 bits from a fixed seed, so each run does
            // the same damage. The low bits repeat quickly, so the place comes from bit 8 up and
            // the new byte from bits 16 to 23.
            graine = graine * 1103515245 + 12345;
            abime[(graine >> 8) % abime.size()] = static_cast<char>(graine >> 16);
        }
        std::vector<char> copie(abime.begin(), abime.end());
        ChaineN s(copie.data(), ChaineN::kCodageUTF8, copie.size());
        // Re-encoding then decoding the result is stable (no unit lost or made up).
        std::string const reencode = nbk::to_string(s);
        // Bad bytes became FFFD in s, and FFFD encodes as well-formed UTF-8, so from here on the
        // text must not change.
        ChaineN t(reencode, ChaineN::kCodageUTF8);
        EXPECT_EQ(Texte(t), Texte(s));
    }
}

TEST(ChaineNUTF8, AgreesWithQtOnWellFormedText)
{
    std::u16string tout;
    // Takes each code point below 3000 hex except zero, then one in 97 to keep the text short.
    for (char32_t cp = 1; cp < 0x110000; cp += (cp < 0x3000 ? 1 : 97)) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        if (cp < 0x10000) {
            tout += static_cast<char16_t>(cp);
        } else {
            // In hex, D7C0 is D800 less 40, which takes off the 10000 offset after the shift. For
            // 1F600 the shift gives 7D and the high unit D83D; the low ten bits, 200, give DE00.
            tout += static_cast<char16_t>(0xD7C0 + (cp >> 10));
            tout += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        }
    }
    ChaineN s(tout);
    QString const q = QString::fromUtf16(tout.data(), static_cast<qsizetype>(tout.size()));
    QByteArray const attendu = q.toUtf8();
    std::string const obtenu = nbk::to_string(s);
    ASSERT_EQ(obtenu, std::string(attendu.constData(), static_cast<std::size_t>(attendu.size())));
    ChaineN retour(obtenu, ChaineN::kCodageUTF8);
    EXPECT_EQ(Texte(retour), tout);
    EXPECT_EQ(Texte(ChaineN(q)), tout);
}

// --- UTF-16 and one-byte code pages -----------------------------------------

TEST(ChaineNCodages, UTF16BothOrdersWithTheirTerminator)
{
    ChaineN const abc(u"abc");
    auto le = abc.PreteCString(ChaineN::kCodageUTF16LE);
    auto be = abc.PreteCString(ChaineN::kCodageUTF16BE);
    // The terminator is a whole unit, two zero bytes, so eight bytes are compared for three
    // letters.
    unsigned char const attenduLE[] = {0x61, 0, 0x62, 0, 0x63, 0, 0, 0};
    unsigned char const attenduBE[] = {0, 0x61, 0, 0x62, 0, 0x63, 0, 0};
    EXPECT_EQ(std::memcmp(le.get(), attenduLE, 8), 0);
    EXPECT_EQ(std::memcmp(be.get(), attenduBE, 8), 0);

    ChaineN const euro(u"\u20AC");
    EXPECT_EQ(EnOctets(euro, ChaineN::kCodageUTF16BE), (Octets{0x20, 0xAC}));
    EXPECT_EQ(Texte(DepuisOctets({0x20, 0xAC, 0x00}, ChaineN::kCodageUTF16BE)), u"\u20AC") << "odd byte dropped";
    EXPECT_EQ(Texte(DepuisOctets({0xAC, 0x20}, ChaineN::kCodageUTF16LE)), u"\u20AC");
}

TEST(ChaineNCodages, OneByteTables)
{
    // The two directions have separate lists because the tables are not symmetric. In the Windows
    // page byte 81 decodes to a question mark, which encodes as 3F, not 81. In Latin9 the euro
    // holds A4, so U+00A4 has no byte and becomes 3F.
    struct Cas {
        ChaineN::Codage codage;
        char16_t unite;
        unsigned char octet;
    };
    // Encoding direction.
    for (Cas c : {Cas{ChaineN::kCodageWinLatin1, 0x20AC, 0x80}, Cas{ChaineN::kCodageWinLatin1, u'?', 0x3F},
                  Cas{ChaineN::kCodageWinLatin1, 0x0081, 0x3F}, Cas{ChaineN::kCodageWinLatin1, 0x00E9, 0xE9},
                  Cas{ChaineN::kCodageMacRoman, 0x20AC, 0xDB}, Cas{ChaineN::kCodageMacRoman, 0x00E9, 0x8E},
                  Cas{ChaineN::kCodageLatin9, 0x20AC, 0xA4}, Cas{ChaineN::kCodageLatin9, 0x00A4, 0x3F},
                  Cas{ChaineN::kCodageDOS, 0x00E9, 0x82}, Cas{ChaineN::kCodageDOS, 0x4E2D, 0x3F}}) {
        EXPECT_EQ(EnOctets(ChaineN(c.unite), c.codage), Octets{c.octet})
            << "code page " << c.codage << " unit " << int(c.unite);
    }
    // Decoding direction.
    for (Cas c : {Cas{ChaineN::kCodageWinLatin1, u'?', 0x81}, Cas{ChaineN::kCodageWinLatin1, 0x20AC, 0x80},
                  Cas{ChaineN::kCodageMacRoman, 0xF8FF, 0xF0}, Cas{ChaineN::kCodageMacRoman, 0x03A9, 0xBD},
                  Cas{ChaineN::kCodageMacRoman, 0x2206, 0xC6}, Cas{ChaineN::kCodageLatin9, 0x0080, 0x80},
                  Cas{ChaineN::kCodageDOS, 0x00E9, 0x82}}) {
        EXPECT_EQ(Texte(DepuisOctets({c.octet}, c.codage)), std::u16string(1, c.unite))
            << "code page " << c.codage << " byte " << int(c.octet);
    }
    EXPECT_EQ(ChaineN::DonneCarMacRomanPourUniCar(0x20AC), static_cast<char>(0xDB));
    EXPECT_EQ(ChaineN::DonneCarMacRomanPourUniCar(0x4E2D), '?');
    EXPECT_EQ(ChaineN::DonneUniCarPourCarMacRoman(static_cast<char>(0xF0)), 0xF8FF);
}

TEST(ChaineNCodages, EveryByteOfTheInjectiveTablesRoundTrips)
{
    // The Windows page is left out because its byte 81 does not survive the trip.
    for (ChaineN::Codage codage : {ChaineN::kCodageMacRoman, ChaineN::kCodageLatin9, ChaineN::kCodageDOS}) {
        Octets tous;
        for (int b = 1; b < 256; ++b)
            tous.push_back(static_cast<unsigned char>(b));
        ChaineN s = DepuisOctets(tous, codage);
        ASSERT_EQ(s.Longueur(), 255u);
        EXPECT_EQ(EnOctets(s, codage), tous) << "code page " << codage;
    }
}

TEST(ChaineNCodages, ConvertersOfTheProcessAndEnumMapping)
{
    // Addresses are compared: a converter is shared between calls, not made for each, so a caller
    // must not delete the one it gets. The number 7 is served by the Mac Roman converter.
    EXPECT_EQ(&ConvertisseurPourCodage(static_cast<ChaineN::Codage>(7)),
              &ConvertisseurPourCodage(ChaineN::kCodageMacRoman));
    EXPECT_EQ(&ConvertisseurPourCodage(ChaineN::kCodageUTF8), &ConvertisseurPourCodage(ChaineN::kCodageUTF8));
    EXPECT_NE(dynamic_cast<nbk::ConvertisseurChaineNWinLatin1 *>(&ConvertisseurPourCodage(ChaineN::kCodageWinLatin1)),
              nullptr);
    EXPECT_NE(dynamic_cast<nbk::ConvertisseurChaineNUTF16BE *>(&ConvertisseurPourCodage(ChaineN::kCodageUTF16BE)),
              nullptr);

    struct Cas {
        int uni;
        int n;
    };
    // The two enums swap 3 and 4, so a plain cast between them would pick the wrong code page. The
    // mapping is not reversible either: 5 on the ChaineN side becomes 3, and 3 comes back as 4.
    for (Cas c : {Cas{0, 0}, Cas{1, 1}, Cas{2, 2}, Cas{3, 4}, Cas{4, 3}, Cas{9, 4}})
        EXPECT_EQ(T(static_cast<UniChaine::Codage>(c.uni)), c.n) << c.uni;
    for (Cas c : {Cas{0, 0}, Cas{1, 1}, Cas{2, 2}, Cas{4, 3}, Cas{3, 4}, Cas{3, 5}, Cas{3, 6}, Cas{3, 9}})
        EXPECT_EQ(T(static_cast<ChaineN::Codage>(c.n)), c.uni) << c.n;
    EXPECT_EQ(ChaineN::kCodageDefautPlateforme, ChaineN::kCodageWinLatin1);
}

// --- Lending converted copies -----------------------------------------------

TEST(ChaineNPrete, CallersBufferReceivesWholeCharactersOnly)
{
    ChaineN const s(u"a\u00E9\u20AC");
    struct Cas {
        std::size_t taille;
        Octets ecrits;
        std::size_t convertis;
    };
    // The text needs 1 + 2 + 3 bytes and a terminator. With a size of 3, two bytes are left for
    // text; the a takes one and the é needs two, so it is left out whole and the count is 1. With
    // 7 everything fits.
    for (Cas c : {Cas{4, {0x61, 0xC3, 0xA9, 0}, 3}, Cas{3, {0x61, 0}, 1}, Cas{1, {0}, 0}, Cas{2, {0x61, 0}, 1},
                  Cas{7, {0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0}, 6}}) {
        // The buffer is longer than the size announced, so a write just past that size lands on an
        // X and shows.
        std::vector<char> tampon(c.taille + 2, 'X');
        std::size_t convertis = 99;
        auto rendu = s.PreteUTF8(c.taille, tampon.data(), &convertis);
        EXPECT_EQ(rendu, nullptr);
        EXPECT_EQ(convertis, c.convertis) << c.taille;
        EXPECT_EQ(Octets(tampon.begin(), tampon.begin() + static_cast<long>(c.ecrits.size())), c.ecrits);
        EXPECT_EQ(tampon[c.taille], 'X') << "nothing past the buffer";
    }
    char ascii[5] = {'X', 'X', 'X', 'X', 'X'};
    std::size_t nbAscii = 0;
    ChaineN(u"abcdefé").PreteUTF8(4, ascii, &nbAscii);
    EXPECT_EQ(std::string(ascii, 5), std::string("abc\0X", 5));
    EXPECT_EQ(nbAscii, 3u);

    char zero[1] = {'X'};
    std::size_t convertis = 99;
    // With an address given, size 0 means a buffer without room; together with a null address it
    // asks for an allocated one.
    EXPECT_EQ(s.PreteUTF8(0, zero, &convertis), nullptr);
    EXPECT_EQ(zero[0], 'X') << "a buffer of size 0 receives nothing";

    char petit[1] = {'X'};
    ChaineN(u"ab").PreteCString(ChaineN::kCodageUTF16LE, 1, petit, &convertis);
    EXPECT_EQ(petit[0], 0) << "too small even for the terminator: one zero byte";
    EXPECT_EQ(convertis, 0u);
}

TEST(ChaineNPrete, OwnBufferAndSizes)
{
    ChaineN const s(u"a\u00E9\u20AC");
    std::size_t convertis = 0;
    auto utf8 = s.PreteUTF8(0, nullptr, &convertis);
    EXPECT_EQ(convertis, 6u);
    EXPECT_STREQ(utf8.get(), "a\xC3\xA9\xE2\x82\xAC");
    auto macRoman = s.PreteMacRoman(0, nullptr, &convertis);
    EXPECT_EQ(convertis, 3u);
    EXPECT_STREQ(macRoman.get(), "a\x8E\xDB");
    // An empty string still gets a buffer, holding just the terminator.
    auto vide = ChaineN().PreteUTF8(0, nullptr, &convertis);
    EXPECT_EQ(convertis, 0u);
    EXPECT_EQ(vide[0], 0);

    // The widest character of this string counts, not the limit of the encoding: 3 for the euro, 4
    // for a surrogate pair, 0 when there is no character.
    EXPECT_EQ(s.NbOctetsMaxParCar(ChaineN::kCodageUTF8), 3u);
    EXPECT_EQ(ChaineN().NbOctetsMaxParCar(ChaineN::kCodageUTF8), 0u);
    EXPECT_EQ(ChaineN(u"\U0001F600").NbOctetsMaxParCar(ChaineN::kCodageUTF8), 4u);
    EXPECT_EQ(s.NbOctetsMaxParCar(ChaineN::kCodageUTF16LE), 2u);
    EXPECT_EQ(s.NbOctetsMaxParCar(ChaineN::kCodageDOS), 1u);

    // Conv with an address: the earlier buffer is released and the new one stored.
    auto const &conv = ConvertisseurPourCodage(ChaineN::kCodageUTF8);
    // The array must come from new[], since Conv releases it and puts its own in adresse. The
    // pointer returned is that same one, so the caller deletes it once.
    char *adresse = new char[3];
    char *rendu = conv.Conv(s, &adresse, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(rendu, adresse);
    EXPECT_STREQ(adresse, "a\xC3\xA9\xE2\x82\xAC");
    delete[] adresse;
}

// --- Code points and characters ---------------------------------------------

TEST(ChaineNCaracteres, CodePointsAndCharacterEnds)
{
    // Values above FFFF make a pair, and 110000 is past the last code point, so it gives an empty
    // string. Zero is a character like others: the result has length 1.
    EXPECT_EQ(Texte(ChaineN::DepuisCodePointUTF16(0x1F600)), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_TRUE(ChaineN::DepuisCodePointUTF16(0x110000).empty());
    EXPECT_EQ(Texte(ChaineN::DepuisCodePointUTF16(0x41)), u"A");
    EXPECT_EQ(Texte(ChaineN::DepuisCodePointUTF16(0xD800)), std::u16string(1, 0xD800));
    EXPECT_EQ(Texte(ChaineN::DepuisCodePointUTF16(0)), std::u16string(1, 0));

    struct Cas {
        std::u16string texte;
        std::size_t position;
        std::size_t fin;
    };
    // The end is the index after the whole character, variation selector or skin tone included:
    // the thumb and its tone are two pairs, hence 4. A tone joins even a plain letter, 1 + 2 = 3.
    // At the end of the text the position comes back unchanged.
    std::vector<Cas> const cas = {
        {u"a\uFE0F", 0, 2},
        {u"\U0001F44D\U0001F3FD", 0, 4},
        {u"\U0001F44D\U0001F3FDx", 0, 4},
        {u"ab", 2, 2},
        {u"ab", 0, 1},
        {{0xD83D}, 0, 1},
        {{0xD83D, u'a'}, 0, 1},
        {u"a\U0001F3FD", 0, 3},
        {u"\U0001F600\uFE0F", 0, 3},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(ChaineN(c.texte).DonneFinDuCaractere(c.position), c.fin);
}

// --- 8-bit construction -----------------------------------------------------

TEST(ChaineNOctets, ConstructionPreparesStorageFromTheByteCount)
{
    // The number of bytes decides the storage, not the number of units decoded: 12 bytes get an
    // allocated block, 11 stay local.
    ChaineN douze("abcdefghijkl", ChaineN::kCodageUTF8, 12);
    EXPECT_EQ(Sonde::TypeDe(douze), ChaineN::kStockageDynamique);
    EXPECT_EQ(Sonde::CapaciteDe(douze), 14u);
    EXPECT_EQ(Texte(douze), u"abcdefghijkl");
    ChaineN onze("abcdefghijk", ChaineN::kCodageUTF8, 11);
    EXPECT_EQ(Sonde::TypeDe(onze), ChaineN::kStockageLocal);
    ChaineN accents("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", ChaineN::kCodageUTF8, 12);
    EXPECT_EQ(Texte(accents), u"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9");

    ChaineN nul(static_cast<char const *>(nullptr), ChaineN::kCodageUTF8);
    EXPECT_TRUE(nul.empty());
    EXPECT_EQ(Texte(ChaineN("caf\xE9", ChaineN::kCodageWinLatin1)), u"caf\u00E9");
    EXPECT_EQ(Texte(ChaineN(std::string("x\0y", 3), ChaineN::kCodageUTF8)), std::u16string(u"x\0y", 3));

    // Without a length the read stops at the zero unit, both bytes zero, so z stays out; the
    // single zero bytes inside h and i do not end it.
    char const utf16[] = {'h', 0, 'i', 0, 0, 0, 'z', 0};
    EXPECT_EQ(Texte(ChaineN(utf16, ChaineN::kCodageUTF16LE)), u"hi");
    EXPECT_EQ(Texte(ChaineN(utf16, ChaineN::kCodageUTF16LE, 3)), u"h") << "n / 2 units, rounded down";

    EXPECT_EQ(Texte(ChaineN(QString::fromUtf8("\xC3\xA9t\xC3\xA9"))), u"\u00E9t\u00E9");
    EXPECT_EQ(Sonde::TypeDe(ChaineN(QString())), ChaineN::kStockageNul);

    // Mets replaces the content. A null pointer empties the string without reading the 4 bytes
    // announced, and the string can be filled again afterwards.
    ChaineN m(u"ancien texte assez long");
    m.Mets("neuf", ChaineN::kCodageUTF8);
    EXPECT_EQ(Texte(m), u"neuf");
    m.Mets("\x82t\x82", ChaineN::kCodageDOS, 3);
    EXPECT_EQ(Texte(m), u"\u00E9t\u00E9");
    m.Mets(static_cast<char const *>(nullptr), ChaineN::kCodageUTF8, 4);
    EXPECT_EQ(Sonde::TypeDe(m), ChaineN::kStockageNul);
    m.Mets(utf16, ChaineN::kCodageUTF16LE);
    EXPECT_EQ(Texte(m), u"hi");
}

// --- Streams ----------------------------------------------------------------

TEST(ChaineNFlux, ReadsUpToTheZeroCharacter)
{
    FluxMemoire flux(std::string("abc\0suite", 9));
    ChaineN s(u"remplacé par la lecture");
    s.Lis(flux);
    EXPECT_EQ(Texte(s), u"abc");
    EXPECT_EQ(flux.position, 4u) << "the stream stands after the zero byte";

    // A stream with nothing in it is no error: the old text goes and no exception comes.
    FluxMemoire vide;
    s.Lis(vide);
    EXPECT_TRUE(s.empty());

    FluxMemoire deux(std::string("un\0deux\0", 8));
    ChaineN a, b;
    a.Lis(deux);
    b.Lis(deux);
    EXPECT_EQ(Texte(a), u"un");
    EXPECT_EQ(Texte(b), u"deux");
}

TEST(ChaineNFlux, UnterminatedOrDamagedStreams)
{
    struct Cas {
        std::string octets;
        ChaineN::Codage codage;
        bool erreur;
        std::u16string texte; // what the string holds afterwards
    };
    std::u16string const R(1, 0xFFFD);
    // Without a terminator the read throws and the last character is not kept: ab leaves a, and a
    // single four-byte character leaves nothing. Damage before a terminator does not throw but
    // turns into replacements. After a and C3, the zero ends the text instead of being taken as
    // the second byte of C3.
    std::vector<Cas> const cas = {
        {"ab", ChaineN::kCodageUTF8, true, u"a"},
        {"a\xE2\x82", ChaineN::kCodageUTF8, true, u"a"},
        {"a\xE2", ChaineN::kCodageUTF8, true, u"a"},
        {std::string("a\xC3\0", 3), ChaineN::kCodageUTF8, false, u"a" + R},
        {std::string("\xE2\x82(\0", 4), ChaineN::kCodageUTF8, false, R + u"("},
        {std::string("\xFF\xF0\x9F\x98\x80\0", 6), ChaineN::kCodageUTF8, false, R + u"\U0001F600"},
        {std::string("\xF0\x9F\x98\x80", 4), ChaineN::kCodageUTF8, true, u""},
        {std::string("a\0b\0\0\0", 6), ChaineN::kCodageUTF16LE, false, u"ab"},
        {std::string("a\0b", 3), ChaineN::kCodageUTF16LE, true, u"a"},
        {std::string("\0a\0b\0\0", 6), ChaineN::kCodageUTF16BE, false, u"ab"},
        {std::string("caf\xE9", 4), ChaineN::kCodageWinLatin1, true, u"caf"},
        {std::string("caf\xE9\0", 5), ChaineN::kCodageWinLatin1, false, u"caf\u00E9"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.octets);
        FluxMemoire flux(c.octets);
        ChaineN s;
        if (c.erreur)
            EXPECT_THROW(s.Lis(flux, c.codage), nbk::exceptions::OperationInvalide);
        else
            EXPECT_NO_THROW(s.Lis(flux, c.codage));
        EXPECT_EQ(Texte(s), c.texte);
        EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0) << "terminated even after an error";
    }
}

TEST(ChaineNFlux, WritesAndReadsBackInEveryCodePage)
{
    for (ChaineN::Codage codage : {ChaineN::kCodageUTF8, ChaineN::kCodageUTF16LE, ChaineN::kCodageUTF16BE,
                                   ChaineN::kCodageWinLatin1, ChaineN::kCodageLatin9, ChaineN::kCodageMacRoman,
                                   ChaineN::kCodageDOS}) {
        SCOPED_TRACE(codage);
        // Relies on the Unicode code pages being numbered from kCodageUTF8 up. The one-byte pages
        // get a text whose characters they all hold, since others would come back as question
        // marks.
        bool const unicode = codage >= ChaineN::kCodageUTF8;
        ChaineN const texte(unicode ? u"été \u20AC \U0001F600 et plus long que onze" : u"été, déjà vu");
        FluxMemoire flux;
        flux.Mets(static_cast<unsigned char>('#'));
        std::size_t const debut = texte.Ecris(flux, codage);
        std::size_t const suivant = ChaineN(u"deuxième").Ecris(flux, codage);
        EXPECT_EQ(debut, 1u);
        EXPECT_GT(suivant, debut);
        // Writing left the position at the end. The first Lis consumes its terminator, so the
        // second starts right on the next text, and then nothing must be left over.
        flux.Positionne(debut);
        ChaineN lu, lu2;
        lu.Lis(flux, codage);
        lu2.Lis(flux, codage);
        EXPECT_EQ(Texte(lu), Texte(texte));
        EXPECT_EQ(Texte(lu2), u"deuxième");
        EXPECT_TRUE(flux.EstALaFin());
    }
    FluxMemoire flux;
    ChaineN(u"\u00E9").Ecris(flux);
    EXPECT_EQ(flux.octets, (Octets{0xC3, 0xA9, 0x00}));
}

// UTF-8 is written in runs through a buffer: the bytes must be those of one
// character at a time, at every length around the buffer's edge, with lone
// surrogates and pairs cut by it.
TEST(ChaineNFlux, Utf8RunsMatchCharacterByCharacter)
{
    std::u16string const motifs[] = {u"a", u"\u00E9", u"\u20AC", u"\U0001F600", std::u16string(1, u'\xD800'),
                                     std::u16string(1, u'\xDC00')};
    for (std::size_t longueur : {0u, 1u, 127u, 128u, 129u, 170u, 171u, 254u, 255u, 256u, 257u, 508u, 509u, 510u,
                                 511u, 512u, 513u, 1030u, 5000u})
        for (std::size_t m = 0; m < std::size(motifs); ++m) {
            // Since i grows by 3, the index (i + m) % 6 alternates between two patterns for a
            // given m: 0 and 3 for m = 0, 2 and 5 for m = 1, 4 and 1 for m = 2.
            std::u16string texte(longueur, u'x');
            // The pattern at every third place from m, so that several-byte
            // characters fall on each side of the edge.
            for (std::size_t i = m; i < longueur; i += 3)
                texte.replace(i, 1, motifs[(i + m) % std::size(motifs)].substr(0, std::min<std::size_t>(2, longueur - i)));
            // A pair put in place of one x adds a unit, so the text is cut back to its length. A
            // pair is halved when it falls on the last place, as at place 255 for length 256 and m
            // = 0, where substr lets one unit through.
            texte.resize(longueur);
            SCOPED_TRACE(testing::Message() << "length " << longueur << ", pattern " << m);
            FluxMemoire attendu;
            auto const &conv = ConvertisseurPourCodage(ChaineN::kCodageUTF8);
            for (std::size_t i = 0; i < texte.size();) {
                std::size_t k = 0;
                // Writes one character and reports in k the units it took; the loop ends only
                // because k is at least 1.
                conv.ConvCarVersFlux(texte.data() + i, texte.size() - i, &k, attendu);
                i += k;
            }
            // Ecris ends the text with a zero byte, which the calls for single characters do not
            // add.
            attendu.Mets(static_cast<unsigned char>(0));
            FluxMemoire flux;
            ChaineN(texte.data(), texte.size()).Ecris(flux, ChaineN::kCodageUTF8);
            ASSERT_EQ(flux.octets, attendu.octets);
        }
}

// --- Text output ------------------------------------------------------------

TEST(ChaineNSortie, StreamsToStringAndPrintTo)
{
    char16_t const avecZero[] = {u'a', 0, u'b'};
    ChaineN const z(avecZero, 3);
    std::ostringstream o;
    // The stream operator stops at the zero unit, so the b is missing, while to_string gives all
    // three bytes.
    o << z << '|' << ChaineN(u"\u00E9t\u00E9");
    EXPECT_EQ(o.str(), "a|\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(nbk::to_string(z), std::string("a\0b", 3));

    std::ostringstream p;
    // Quotes, line feeds and carriage returns are escaped, but a backslash is copied as it is: the
    // one at the end stands single before the closing quote.
    nbk::PrintTo(ChaineN(u"dit \"oui\"\nfin\r\\"), &p);
    EXPECT_EQ(p.str(), "\"dit \\\"oui\\\"\\nfin\\r\\\"");
    EXPECT_EQ(::testing::PrintToString(ChaineN(u"x")), "\"x\"");
}

// --- Conversions with UniChaine ---------------------------------------------

TEST(ChaineNUniChaine, UnitsAreCopiedBothWays)
{
    UniChaine const vide;
    // Even an empty UniChaine gives an allocated block, of capacity 2, and not the null storage
    // that a null QString gives.
    ChaineN const n = T(vide);
    EXPECT_EQ(n.Longueur(), 0u);
    EXPECT_EQ(Sonde::TypeDe(n), ChaineN::kStockageDynamique);
    EXPECT_EQ(Sonde::CapaciteDe(n), 2u);

    // The zero and the unpaired surrogate show that units are copied without being decoded and
    // without stopping early.
    char16_t const unites[] = {u'a', 0, 0xD83D, u'z'};
    UniChaine const u(unites, 4);
    ChaineN const c = T(u);
    EXPECT_EQ(Sonde::TypeDe(c), ChaineN::kStockageDynamique) << "a block even for a short text";
    EXPECT_EQ(Texte(c), std::u16string(unites, 4));
    UniChaine const retour = T(c);
    EXPECT_EQ(retour.Longueur(), 4);
    EXPECT_EQ(retour, u);
    EXPECT_EQ(T(ChaineN()).Longueur(), 0);
}

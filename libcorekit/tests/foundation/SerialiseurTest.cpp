/*
 * Pins down the exact bytes that the Serialiseur family stores and how its readers treat whole,
 * cut and damaged streams. Table-driven writer tests go through Ecriture, whose stream starts with
 * three filler bytes, so the returned position must be 3 and only the bytes after them are
 * compared with a Hex text. Many reader tests start from hand-made bytes instead of written ones,
 * so that matching errors on both sides cannot cancel out. Failure tests preset the destination
 * and check that it keeps its value when ErreurDeserialisation is thrown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/foundation/FluxDeTest.h"

using namespace nbk;
using nbk::exceptions::ErreurDeserialisation;
using Octets = std::vector<unsigned char>;

namespace {

// "83 C3 87 61" -> the four bytes.
Octets Hex(std::string const &texte)
{
    Octets octets;
    std::istringstream in(texte);
    // Extracted as a number on purpose: reading into an unsigned char would take one character at
    // a time, so "83" would yield '8' and then '3'.
    unsigned valeur;
    while (in >> std::hex >> valeur)
        octets.push_back(static_cast<unsigned char>(valeur));
    return octets;
}

UniChaine U(char const *utf8)
{
    // With -1 as the length the text is taken up to its NUL, so the literals need no count.
    return UniChaine(utf8, UniChaine::kCodageUTF8, -1);
}

std::string U8(UniChaine const &s)
{
    // The copy owns its bytes, so the result stays valid after a temporary argument, such as the
    // value returned by LisDepuis, is gone.
    return std::string(s.PreteUTF8());
}

// The stream's bytes after a prefix of three bytes, so that every writer is seen
// to write at the position and to return it.
struct Ecriture {
    FluxDeTest flux{0xEE, 0xEE, 0xEE};
    // Writers start at the current position; without this move they would not start after the
    // filler bytes, and Ecrites would skip part of their output.
    Ecriture() { flux.PositionneALaFin(); }
    Octets Ecrites() const { return Octets(flux.octets.begin() + 3, flux.octets.end()); }
};

// Reads one T and expects the stream to be used up, so a reader that takes too few bytes is caught
// too. A caller passes initial when the expected value equals a fresh T, as false does for bool;
// otherwise a reader that stored nothing would go unnoticed. EXPECT is needed here because ASSERT
// only works in functions returning void.
template <typename T>
T LisDepuis(Octets const &octets, T initial = T())
{
    FluxDeTest flux(octets);
    T valeur = initial;
    Serialiseur<T>::Lis(flux, &valeur);
    EXPECT_TRUE(flux.EstALaFin());
    return valeur;
}

} // namespace

TEST(Serialiseur, FixedWidthValuesAreLittleEndianAndWrittenAtThePosition)
{
    struct Cas {
        char const *nom;
        // Hides the differing value types behind one signature, so a single loop can run all the
        // rows.
        std::function<uint64_t(FluxSortie &)> ecris;
        char const *attendu;
    } cas[] = {
        {"unsigned int 258", [](FluxSortie &f) { return Serialiseur<unsigned int>::Ecris(f, 258u); }, "02 01 00 00"},
        {"int -2", [](FluxSortie &f) { return Serialiseur<int>::Ecris(f, -2); }, "FE FF FF FF"},
        {"bool true", [](FluxSortie &f) { return Serialiseur<bool>::Ecris(f, true); }, "01"},
        {"bool false", [](FluxSortie &f) { return Serialiseur<bool>::Ecris(f, false); }, "00"},
        {"double 1.0", [](FluxSortie &f) { return Serialiseur<double>::Ecris(f, 1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"float -2.5", [](FluxSortie &f) { return Serialiseur<float>::Ecris(f, -2.5f); }, "00 00 20 C0"},
        {"char", [](FluxSortie &f) { return Serialiseur<char>::Ecris(f, 'a'); }, "61"},
        {"unsigned char", [](FluxSortie &f) { return Serialiseur<unsigned char>::Ecris(f, 0xFE); }, "FE"},
        {"short -2", [](FluxSortie &f) { return Serialiseur<short>::Ecris(f, -2); }, "FE FF"},
        {"unsigned short", [](FluxSortie &f) { return Serialiseur<unsigned short>::Ecris(f, 0x1234); }, "34 12"},
        {"char16_t", [](FluxSortie &f) { return Serialiseur<char16_t>::Ecris(f, u'\u20AC'); }, "AC 20"},
        {"int64_t -2", [](FluxSortie &f) { return Serialiseur<int64_t>::Ecris(f, -2); }, "FE FF FF FF FF FF FF FF"},
        {"uint64_t", [](FluxSortie &f) { return Serialiseur<uint64_t>::Ecris(f, 0x0102030405060708ull); },
         "08 07 06 05 04 03 02 01"},
    };
    // The low byte comes first: 258 is 0x0102 and gives 02 01 00 00. Floating-point values store
    // their IEEE 754 bits the same way: -2.5f is 0xC0200000, hence 00 00 20 C0.
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ecriture e;
        EXPECT_EQ(c.ecris(e.flux), 3u);
        EXPECT_EQ(e.Ecrites(), Hex(c.attendu));
        // The writer must leave the position after its last byte, since a following value is
        // written from there.
        EXPECT_EQ(e.flux.DonnePosition(), e.flux.Taille());
    }
}

TEST(Serialiseur, FixedWidthValuesReadFromHandMadeBytes)
{
    EXPECT_EQ(LisDepuis<unsigned int>(Hex("02 01 00 00")), 258u);
    EXPECT_EQ(LisDepuis<int>(Hex("FE FF FF FF")), -2);
    // A nonzero byte other than 1 still reads as true, although the writer stores true as 01.
    EXPECT_EQ(LisDepuis<bool>(Hex("02")), true);
    EXPECT_EQ(LisDepuis<bool>(Hex("00"), true), false);
    EXPECT_EQ(LisDepuis<double>(Hex("00 00 00 00 00 00 F0 3F")), 1.0);
    EXPECT_EQ(LisDepuis<float>(Hex("00 00 20 C0")), -2.5f);
    EXPECT_EQ(LisDepuis<char>(Hex("61")), 'a');
    EXPECT_EQ(LisDepuis<short>(Hex("FE FF")), -2);
    EXPECT_EQ(LisDepuis<unsigned short>(Hex("34 12")), 0x1234);
    EXPECT_EQ(LisDepuis<char16_t>(Hex("AC 20")), u'\u20AC');
    EXPECT_EQ(LisDepuis<int64_t>(Hex("FE FF FF FF FF FF FF FF")), -2);
    EXPECT_EQ(LisDepuis<uint64_t>(Hex("08 07 06 05 04 03 02 01")), 0x0102030405060708ull);
}

namespace {

// Every stream shorter than the value's width throws and leaves the destination.
template <typename T>
void VerifieTronque(char const *nom, T sentinelle)
{
    // Stops one byte short of the full width, so one-byte types are tried with the empty stream
    // only. The filler 0x41 differs from the numeric and character sentinels, which makes a partly
    // stored value visible: three bytes of an int would leave 0x41 in its low byte instead of 7.
    for (size_t n = 0; n < sizeof(T); ++n) {
        SCOPED_TRACE(testing::Message() << nom << " with " << n << " bytes");
        FluxDeTest flux(Octets(n, 0x41));
        T v = sentinelle;
        EXPECT_THROW(Serialiseur<T>::Lis(flux, &v), ErreurDeserialisation);
        EXPECT_EQ(v, sentinelle);
    }
}

} // namespace

TEST(Serialiseur, FixedWidthReadersRejectATruncatedStreamAndKeepTheDestination)
{
    VerifieTronque<char>("char", 'z');
    VerifieTronque<unsigned char>("unsigned char", 7);
    VerifieTronque<bool>("bool", true);
    VerifieTronque<short>("short", 7);
    VerifieTronque<unsigned short>("unsigned short", 7);
    VerifieTronque<char16_t>("char16_t", u'z');
    VerifieTronque<int>("int", 7);
    VerifieTronque<unsigned int>("unsigned int", 7);
    VerifieTronque<float>("float", 7.5f);
    VerifieTronque<int64_t>("int64_t", 7);
    VerifieTronque<uint64_t>("uint64_t", 7);
    VerifieTronque<double>("double", 7.5);
}

TEST(Serialiseur, SuccessiveWritesReturnTheOffsetOfEachValue)
{
    // The offsets add up from the widths: 4 bytes for the int, 2 for 300 in VarElias form, 1 + 3
    // for "abc", then 3, so the values start at 0, 4, 6 and 10 and the stream ends at 13.
    FluxDeTest flux;
    EXPECT_EQ(Serialiseur<int>::Ecris(flux, 1), 0u);
    EXPECT_EQ(SerialiseurVarElias::Ecris(flux, 300), 4u);
    EXPECT_EQ(Serialiseur<std::string>::Ecris(flux, "abc"), 6u);
    EXPECT_EQ(SerialiseurTroisOctets::Ecris(flux, 5u), 10u);
    EXPECT_EQ(flux.Taille(), 13u);

    flux.PositionneAuDebut();
    int i = 0;
    uint64_t v = 0;
    std::string s;
    unsigned int t = 0;
    // The stream carries no type marks, so the reads must repeat the order and the serialisers of
    // the writes.
    Serialiseur<int>::Lis(flux, &i);
    SerialiseurVarElias::Lis(flux, &v);
    Serialiseur<std::string>::Lis(flux, &s);
    SerialiseurTroisOctets::Lis(flux, &t);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(v, 300u);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(t, 5u);
    EXPECT_TRUE(flux.EstALaFin());
}

TEST(SerialiseurChaines, StoredFormsOfTheStringKinds)
{
    // The explicit length keeps the NUL inside the string; built from the literal alone, it would
    // end after 'a'.
    std::string const avecNul("a\0b", 3);
    char const *texte = avecNul.c_str();
    // The cast only serves to select Serialiseur<char *>; the text must not be changed through
    // this pointer.
    char *texteModifiable = const_cast<char *>(texte);
    // Stored as 80, the same byte as an empty string, so the stored form cannot tell null from
    // empty and the char readers return an empty text for it.
    char const *nul = nullptr;
    struct Cas {
        char const *nom;
        std::function<uint64_t(FluxSortie &)> ecris;
        char const *attendu;
    } cas[] = {
        {"std::string keeps its NUL", [&](FluxSortie &f) { return Serialiseur<std::string>::Ecris(f, avecNul); },
         "83 61 00 62"},
        {"char const * stops at the NUL", [&](FluxSortie &f) { return Serialiseur<char const *>::Ecris(f, texte); },
         "81 61"},
        {"char *", [&](FluxSortie &f) { return Serialiseur<char *>::Ecris(f, texteModifiable); }, "81 61"},
        {"null char const *", [&](FluxSortie &f) { return Serialiseur<char const *>::Ecris(f, nul); }, "80"},
        {"UniChaine in UTF-8", [](FluxSortie &f) { return Serialiseur<UniChaine>::Ecris(f, U("Ça")); },
         "83 C3 87 61"},
        {"UniChaine keeps its zero unit",
         [](FluxSortie &f) { return Serialiseur<UniChaine>::Ecris(f, UniChaine(std::u16string_view(u"a\0b", 3))); },
         "83 61 00 62"},
        {"empty UniChaine", [](FluxSortie &f) { return Serialiseur<UniChaine>::Ecris(f, UniChaine()); }, "80"},
        {"empty std::string", [](FluxSortie &f) { return Serialiseur<std::string>::Ecris(f, std::string()); }, "80"},
    };
    // A string is its length in VarElias form, then its bytes: 83 is 0x80 + 3. For a UniChaine the
    // length counts UTF-8 bytes, not characters, so the two letters of "Ça" are stored with length
    // 3.
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ecriture e;
        EXPECT_EQ(c.ecris(e.flux), 3u);
        EXPECT_EQ(e.Ecrites(), Hex(c.attendu));
    }
}

TEST(SerialiseurChaines, ReadersDecodeHandMadeBytes)
{
    EXPECT_EQ(LisDepuis<std::string>(Hex("83 61 00 62"), "old"), std::string("a\0b", 3));
    EXPECT_EQ(LisDepuis<std::string>(Hex("80"), "old"), "");
    EXPECT_EQ(U8(LisDepuis<UniChaine>(Hex("83 C3 87 61"), U("old"))), "Ça");
    EXPECT_TRUE(LisDepuis<UniChaine>(Hex("80"), U("old")).EstVide());

    // The 8-bit readers hand over a NUL-terminated array the caller frees.
    FluxDeTest flux(Hex("82 68 69 80"));
    char const *texte = nullptr;
    Serialiseur<char const *>::Lis(flux, &texte);
    // Takes ownership at once, so the array is released even if a later check fails. The array
    // form of unique_ptr matters, as it frees with delete[].
    std::unique_ptr<char const[]> garde(texte);
    EXPECT_STREQ(texte, "hi");
    char *vide = nullptr;
    Serialiseur<char *>::Lis(flux, &vide);
    std::unique_ptr<char[]> garde2(vide);
    EXPECT_STREQ(vide, "");
    EXPECT_TRUE(flux.EstALaFin());
}

TEST(SerialiseurChaines, LongStringsRoundTripWithAMultiByteLength)
{
    std::string long_(20000, 'x');
    // A different last character shows that the end of the long text is really stored and read,
    // not just its size.
    long_[19999] = 'y';
    FluxDeTest flux;
    Serialiseur<std::string>::Ecris(flux, long_);
    // The three-byte form begins at 16512, so 20000 is stored as the difference 3488, or 0x0DA0:
    // bytes 20 0D A0.
    EXPECT_EQ(flux.octets[0], 0x20); // 20000 needs a 3-byte length
    EXPECT_EQ(flux.Taille(), 3u + 20000u);
    flux.PositionneAuDebut();
    std::string relu;
    Serialiseur<std::string>::Lis(flux, &relu);
    EXPECT_EQ(relu, long_);
}

TEST(SerialiseurChaines, DamagedOrTruncatedInputThrowsInsteadOfAllocating)
{
    // The largest VarElias length: reading it must not try to allocate 72 PB.
    char const *enorme = "01 FF FF FF FF FF FF FF 61";
    struct Cas {
        char const *nom;
        char const *octets;
    } cas[] = {
        {"length beyond the data", "83 61 62"},
        {"largest storable length", enorme},
        {"length cut short", "40"},
        {"length starting with a zero byte", "00 61"},
        {"empty stream", ""},
    };
    // Each reader gets a fresh stream, because a failed read may already have moved the position.
    // In the row "40" the first byte announces a second one that is absent; in "00 61" the first
    // byte has no bit set, so it announces no length at all.
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        {
            FluxDeTest flux(Hex(c.octets));
            std::string s = "kept";
            EXPECT_THROW(Serialiseur<std::string>::Lis(flux, &s), ErreurDeserialisation);
            EXPECT_EQ(s, "kept");
        }
        {
            FluxDeTest flux(Hex(c.octets));
            UniChaine u = U("kept");
            EXPECT_THROW(Serialiseur<UniChaine>::Lis(flux, &u), ErreurDeserialisation);
            EXPECT_EQ(U8(u), "kept");
        }
        {
            FluxDeTest flux(Hex(c.octets));
            char const *texte = nullptr;
            EXPECT_THROW(Serialiseur<char const *>::Lis(flux, &texte), ErreurDeserialisation);
            // The pointer stays null after the failure, so the caller has nothing to free.
            EXPECT_EQ(texte, nullptr);
        }
        {
            FluxDeTest flux(Hex(c.octets));
            char *texte = nullptr;
            EXPECT_THROW(Serialiseur<char *>::Lis(flux, &texte), ErreurDeserialisation);
            EXPECT_EQ(texte, nullptr);
        }
    }
}

TEST(SerialiseurChaines, TheExplanationSaysWhatWasWrong)
{
    FluxDeTest flux(Hex("85 61 62"));
    std::string s;
    try {
        Serialiseur<std::string>::Lis(flux, &s);
        // FAIL leaves the test at once, so the explanation is checked only in the handler. An
        // exception of another type is not caught here and fails the test as well.
        FAIL() << "no exception";
    } catch (ErreurDeserialisation const &e) {
        EXPECT_EQ(U8(e.Message()), "Erreur de désérialisation");
        // The reason carries the numbers from the stream: 85 announces 5 bytes, and only 61 and 62
        // follow.
        EXPECT_EQ(U8(e.Explication()), "Longueur stockée 5 au-delà des 2 octets restants");
    }
    FluxDeTest court(Hex("01 02"));
    unsigned int v = 0;
    try {
        Serialiseur<unsigned int>::Lis(court, &v);
        FAIL() << "no exception";
    } catch (ErreurDeserialisation const &e) {
        EXPECT_EQ(U8(e.Explication()), "Flux tronqué : 2 octets lus sur 4");
    }
}

TEST(SerialiseNombreSurNbOctets, WritesTheLowBytesOfTheChosenWidth)
{
    struct Cas {
        uint64_t valeur;
        unsigned char largeur;
        char const *attendu;
    } cas[] = {
        {66000, 2, "D0 01"},
        {66000, 3, "D0 01 01"},
        {0x0102030405060708ull, 10, "08 07 06 05 04 03 02 01 00 00"},
        {0xFF, 0, ""},
    };
    // 66000 is 0x0101D0, so two bytes keep D0 01 and lose the top one, while three bytes keep it
    // all. A width above 8 is filled up with zero bytes, and a width of 0 writes nothing but still
    // returns the position.
    for (auto const &c : cas) {
        SCOPED_TRACE(c.attendu);
        Ecriture e;
        EXPECT_EQ(SerialiseNombreSurNbOctets::Ecris(e.flux, c.valeur, c.largeur), 3u);
        EXPECT_EQ(e.Ecrites(), Hex(c.attendu));
    }
}

TEST(SerialiseNombreSurNbOctets, ReadsIntoEachDestinationType)
{
    {
        FluxDeTest flux(Hex("D0 01"));
        // All bits are set beforehand, so the result 464, which is 66000 - 65536, also proves that
        // the two bytes not read are cleared.
        unsigned int v = 0xFFFFFFFF;
        SerialiseNombreSurNbOctets::Lis(flux, &v, 2);
        EXPECT_EQ(v, 464u);
    }
    {
        FluxDeTest flux(Hex("08 07 06 05 04 03 02 01 00 00"));
        uint64_t v = 0;
        SerialiseNombreSurNbOctets::Lis(flux, &v, 10);
        EXPECT_EQ(v, 0x0102030405060708ull);
        EXPECT_TRUE(flux.EstALaFin());
    }
    {
        // Wider than the destination: the extra bytes are consumed, the low ones kept.
        FluxDeTest flux(Hex("34 12 AA BB 99"));
        char16_t c = 0;
        SerialiseNombreSurNbOctets::Lis(flux, &c, 4);
        EXPECT_EQ(c, 0x1234);
        // Reading 99 here proves that the width of 4 moved the stream past AA and BB, although the
        // char16_t kept only 34 12.
        unsigned char o = 0;
        SerialiseNombreSurNbOctets::Lis(flux, &o, 1);
        EXPECT_EQ(o, 0x99);
    }
    {
        FluxDeTest flux;
        uint64_t v = 5;
        // A width of 0 takes no byte, yet it sets the destination to 0 instead of leaving the 5.
        SerialiseNombreSurNbOctets::Lis(flux, &v, 0);
        EXPECT_EQ(v, 0u);
    }
}

TEST(SerialiseNombreSurNbOctets, TruncatedInputThrows)
{
    FluxDeTest flux(Hex("D0 01"));
    unsigned int v = 9;
    EXPECT_THROW(SerialiseNombreSurNbOctets::Lis(flux, &v, 3), ErreurDeserialisation);
    EXPECT_EQ(v, 9u);
}

TEST(SerialiseurTroisEtCinqOctets, KeepTheLowBytesAndClearTheHighOnesOnReading)
{
    struct Cas {
        uint64_t valeur;
        bool cinq;
        char const *octets;
        uint64_t relu;
    } cas[] = {
        {70000, false, "70 11 01", 70000},
        {16777215, false, "FF FF FF", 16777215},
        {16777217, false, "01 00 00", 1},
        {(1ull << 40) + 5, true, "05 00 00 00 00", 5},
        {1099511627775ull, true, "FF FF FF FF FF", 1099511627775ull},
    };
    // Three bytes hold values up to 2^24 - 1 = 16777215, and five up to 2^40 - 1. Anything above
    // is dropped without an exception: 16777217 is 2^24 + 1 and comes back as 1.
    for (auto const &c : cas) {
        SCOPED_TRACE(c.octets);
        Ecriture e;
        if (c.cinq) {
            EXPECT_EQ(SerialiseurCinqOctets::Ecris(e.flux, c.valeur), 3u);
        } else {
            // The non-cinq values fit in 32 bits, so this cast loses nothing and the cut to 24
            // bits is the writer's own.
            unsigned int const v = static_cast<unsigned int>(c.valeur);
            EXPECT_EQ(SerialiseurTroisOctets::Ecris(e.flux, v), 3u);
        }
        EXPECT_EQ(e.Ecrites(), Hex(c.octets));

        FluxDeTest flux(Hex(c.octets));
        if (c.cinq) {
            // Starting with all bits set exposes a reader that fills five bytes but forgets to
            // clear the upper three.
            uint64_t relu = ~0ull;
            SerialiseurCinqOctets::Lis(flux, &relu);
            EXPECT_EQ(relu, c.relu);
        } else {
            unsigned int relu = ~0u;
            SerialiseurTroisOctets::Lis(flux, &relu);
            EXPECT_EQ(relu, c.relu);
        }
    }
}

TEST(SerialiseurTroisEtCinqOctets, TruncatedInputThrows)
{
    FluxDeTest trois(Hex("70 11"));
    unsigned int t = 3;
    EXPECT_THROW(SerialiseurTroisOctets::Lis(trois, &t), ErreurDeserialisation);
    EXPECT_EQ(t, 3u);
    FluxDeTest cinq(Hex("05 00 00 00"));
    uint64_t c = 5;
    EXPECT_THROW(SerialiseurCinqOctets::Lis(cinq, &c), ErreurDeserialisation);
    EXPECT_EQ(c, 5u);
}

namespace {

struct CasVarElias {
    uint64_t valeur;
    // The zero bits before the first set bit of the first byte count the bytes that follow, and
    // the remaining bits hold the value minus the smallest one of that length. So 300 takes the
    // two-byte form, which starts at 128: 300 - 128 = 172 = 0xAC, giving 40 AC. Thanks to this
    // subtraction no value has two forms, and each length starts right after the last value of the
    // shorter one.
    char const *octets;
};

// The boundaries of every length, and a few values inside.
CasVarElias const kVarElias[] = {
    {0, "80"},
    {1, "81"},
    {127, "FF"},
    {128, "40 00"},
    {300, "40 AC"},
    {16511, "7F FF"},
    {16512, "20 00 00"},
    {70000, "20 D0 F0"},
    {1000000, "2F 01 C0"},
    {2113663, "3F FF FF"},
    {2113664, "10 00 00 00"},
    {270549119, "1F FF FF FF"},
    {270549120, "08 00 00 00 00"},
    {34630287488ull, "04 00 00 00 00 00"},
    {4432676798592ull, "02 00 00 00 00 00 00"},
    {567382630219903ull, "03 FF FF FF FF FF FF"},
    {567382630219904ull, "01 00 00 00 00 00 00 00"},
    {72624976668147839ull, "01 FF FF FF FF FF FF FF"},
};

} // namespace

TEST(SerialiseurVarElias, WritesAndReadsTheFormOfEachLength)
{
    for (auto const &c : kVarElias) {
        SCOPED_TRACE(c.octets);
        Octets const attendu = Hex(c.octets);
        Ecriture e;
        EXPECT_EQ(SerialiseurVarElias::Ecris(e.flux, c.valeur), 3u);
        EXPECT_EQ(e.Ecrites(), attendu);
        EXPECT_EQ(e.flux.blocsEcrits, 1); // one block write
        // The result is a number of bytes, whatever the name suggests: 300 gives 2.
        EXPECT_EQ(SerialiseurVarElias::NbBitsRequis(c.valeur), attendu.size());

        FluxDeTest flux(attendu);
        uint64_t relu = 0;
        SerialiseurVarElias::Lis(flux, &relu);
        EXPECT_EQ(relu, c.valeur);
        EXPECT_TRUE(flux.EstALaFin());
    }
}

// Decoding in place reads the same forms, takes their length, and refuses a form
// cut short at every length and one that starts with a zero byte.
TEST(SerialiseurVarElias, DecodesInPlaceAndRefusesCutForms)
{
    for (auto const &c : kVarElias) {
        SCOPED_TRACE(c.octets);
        Octets octets = Hex(c.octets);
        uint64_t valeur = 0;
        // Returns the number of bytes used; 0 signals a refused form, which is unambiguous because
        // a valid form takes at least one byte.
        EXPECT_EQ(SerialiseurVarElias::DecodeEnPlace(octets.data(), octets.size(), &valeur), octets.size());
        EXPECT_EQ(valeur, c.valeur);
        octets.push_back(0xAB); // what follows is not read
        valeur = 0;
        EXPECT_EQ(SerialiseurVarElias::DecodeEnPlace(octets.data(), octets.size(), &valeur), octets.size() - 1);
        EXPECT_EQ(valeur, c.valeur);
        // octets now has one extra byte at its end, so n + 1 stops the loop at the form's length
        // minus one; going further would decode a complete form and return a nonzero length.
        for (std::size_t n = 0; n + 1 < octets.size(); ++n) {
            valeur = 7;
            EXPECT_EQ(SerialiseurVarElias::DecodeEnPlace(octets.data(), n, &valeur), 0u) << n;
            EXPECT_EQ(valeur, 7u);
        }
    }
    // The valid 81 after the zero byte must not be reached: a zero first byte is refused, not
    // skipped.
    Octets const zero = Hex("00 81");
    uint64_t valeur = 7;
    EXPECT_EQ(SerialiseurVarElias::DecodeEnPlace(zero.data(), zero.size(), &valeur), 0u);
    EXPECT_EQ(valeur, 7u);
}

TEST(SerialiseurVarElias, NarrowDestinationsKeepTheLowBits)
{
    FluxDeTest flux(Hex("20 D0 F0 20 D0 F0 01 FF FF FF FF FF FF FF"));
    unsigned short court = 0;
    unsigned int moyen = 0;
    unsigned int tronque = 0;
    // The stream advances by the whole stored form whatever the destination can hold; otherwise
    // the next read would start in the middle of a number.
    SerialiseurVarElias::Lis(flux, &court);
    SerialiseurVarElias::Lis(flux, &moyen);
    SerialiseurVarElias::Lis(flux, &tronque);
    EXPECT_EQ(court, 4464); // 70000 mod 65536
    EXPECT_EQ(moyen, 70000u);
    // The cast keeps the same low 32 bits as the reader should, which is 270549119 here.
    EXPECT_EQ(tronque, static_cast<unsigned int>(72624976668147839ull));
}

TEST(SerialiseurVarElias, AValueBeyondTheLargestThrowsAndWritesNothing)
{
    for (uint64_t v : {72624976668147840ull, ~0ull}) {
        FluxDeTest flux;
        try {
            SerialiseurVarElias::Ecris(flux, v);
            // ADD_FAILURE lets the loop go on to the second value, where FAIL would end the test.
            ADD_FAILURE() << "no exception for " << v;
        } catch (ErreurDeserialisation const &e) {
            EXPECT_EQ(U8(e.Explication()), "VarElias : valeur 0");
        }
        // The stream is still empty, so the value is refused before a first byte goes out and no
        // half-written number remains.
        EXPECT_EQ(flux.Taille(), 0u);
        // 9 is one more than the longest form that can be written, so this result marks a value
        // that Ecris refuses.
        EXPECT_EQ(SerialiseurVarElias::NbBitsRequis(v), 9u);
    }
}

TEST(SerialiseurVarElias, DamagedAndTruncatedInputThrows)
{
    {
        FluxDeTest flux(Hex("00 81"));
        uint64_t v = 42;
        try {
            SerialiseurVarElias::Lis(flux, &v);
            FAIL() << "no exception";
        } catch (ErreurDeserialisation const &e) {
            EXPECT_EQ(U8(e.Explication()), "VarElias : valeur 0");
        }
        EXPECT_EQ(v, 42u);
    }
    // Every multi-byte form, cut one byte short, and the empty stream.
    for (auto const &c : kVarElias) {
        Octets octets = Hex(c.octets);
        octets.pop_back();
        SCOPED_TRACE(c.octets);
        FluxDeTest flux(octets);
        uint64_t v = 42;
        EXPECT_THROW(SerialiseurVarElias::Lis(flux, &v), ErreurDeserialisation);
        // 42 does not occur in the table, so a value stored before the failure could not be
        // mistaken for the preset one.
        EXPECT_EQ(v, 42u);
    }
}

/*
 * Checks an index that stores numbered forms as runs of alphabet indices, from decoding to the
 * rejection of bad bytes. A hand-written byte array is the reference: one test reads it as it
 * stands, and later ones change single bytes or cut it short first. Cree opens an index from a
 * buffer and a start offset, then DonneForme reads forms by number; the buffer is declared first
 * in each test, so it outlives the index. The damaged headers throw at Cree, the damaged entries
 * only at DonneForme. The writer is checked by reading back what it wrote.
 */
#include "libparlance/text/IndexFormePourNoForme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace {

// Written by hand, after two bytes that are not the index's: index width 1, entry
// width 2, reserved 0x2A, 8 length bits, 8 bytes of characters, alphabet "abc",
// three forms: 0x0305 (5 characters from offset 3), 0x0000 (empty), 0x0002 ("ab").
std::vector<unsigned char> const kIndex = {
    0xEE, 0xEE,                                     // not the index
    0x01, 0x02, 0x2A, 0x08,                         // header
    0x88,                                           // character area: 8 bytes
    0x03, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00,       // alphabet
    0x83,                                           // 3 forms
    0x05, 0x03, 0x00, 0x00, 0x02, 0x00,             // entries
    0x00, 0x01, 0x02, 0x02, 0x01, 0x00, 0x01, 0x02, // characters
};

// A buffer lending an exact-size heap copy, so that a read past the end is caught.
struct Octets {
    // Empty input still allocates one byte, but the buffer is told size 0. The comma expression
    // fills the copy before the buffer receives its pointer.
    explicit Octets(std::vector<unsigned char> const &v)
        : tas(std::make_unique<unsigned char[]>(v.empty() ? 1 : v.size())),
          tampon((std::copy(v.begin(), v.end(), tas.get()), reinterpret_cast<char *>(tas.get())), v.size(), false)
    {
    }
    // Must stay declared before tampon: members are initialised in declaration order, and tampon's
    // initialiser uses this pointer.
    std::unique_ptr<unsigned char[]> tas;
    nbk::TamponMemoire tampon;
};

std::u16string Texte(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

TEST(IndexFormePourNoForme, HandMadeIndex)
{
    Octets o(kIndex);
    std::unique_ptr<IndexFormePourNoForme> index(IndexFormePourNoForme::Cree(&o.tampon, 2));
    auto const *impl = dynamic_cast<IndexFormePourNoFormeImpl const *>(index.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->NbFormes(), 3u);
    // 29 bytes less the 2 in front: the total counts from the index's own start, giving 27.
    EXPECT_EQ(impl->TailleTotale(), kIndex.size() - 2);
    EXPECT_EQ(impl->Entete()[2], 0x2A);

    struct Cas {
        char const *nom;
        uint64_t n;
        std::u16string attendu;
    } const kCas[] = {
        {"fiveFromOffsetThree", 0, u"cbabc"}, {"lengthZero", 1, u""},    {"twoFromStart", 2, u"ab"},
        {"equalToCount", 3, u""},             {"aboveCount", 1000, u""}, {"hugeNumber", ~uint64_t(0), u""},
    };
    // Numbers from 3 up give an empty text rather than an exception, the same result as the stored
    // empty form 1.
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(index->DonneForme(c.n)), c.attendu);
    }
    // Look-ups leave the stream where creation left it.
    uint64_t const position = o.tampon.DonnePosition();
    index->DonneForme(0);
    EXPECT_EQ(o.tampon.DonnePosition(), position);
}

TEST(IndexFormePourNoForme, WriterRoundTrips)
{
    struct Cas {
        char const *nom;
        std::vector<std::u16string> formes;
    } const kCas[] = {
        {"none", {}},
        {"oneEmpty", {u""}},
        {"shared", {u"chat", u"chien", u"chat", u"", u"éléphant"}},
        {"wideAlphabet", {}},
    };
    // Taken by copy because the table is const and the wideAlphabet forms are filled in here.
    for (auto c : kCas) {
        SCOPED_TRACE(c.nom);
        // The steps of 3 give 256 distinct characters, one more than 255. Each form repeats one
        // character 1 to 7 times: 0x100 is 256, 256 % 7 is 4, so 5 times.
        if (std::string(c.nom) == "wideAlphabet") // more than 255 characters: 2-byte indices
            for (char16_t x = 0x100; x < 0x400; x += 3)
                c.formes.push_back(std::u16string(1 + x % 7, x));
        nbk::TamponMemoire t;
        // A byte ahead of the index makes its start differ from 0, so offsets wrongly taken from
        // the buffer's start would show.
        t.Mets(static_cast<unsigned char>(7));
        uint64_t const debut = EcrivainIndexFormePourNoForme::Ecris(t, c.formes);
        std::unique_ptr<IndexFormePourNoForme> index(IndexFormePourNoForme::Cree(&t, debut));
        for (std::size_t i = 0; i < c.formes.size(); ++i)
            EXPECT_EQ(Texte(index->DonneForme(i)), c.formes[i]) << i;
        // For the "none" case this is the only look-up: number 0 in an index without forms.
        EXPECT_EQ(Texte(index->DonneForme(c.formes.size())), u"");
        EXPECT_EQ(static_cast<IndexFormePourNoFormeImpl *>(index.get())->TailleTotale(), t.Taille() - debut);
    }
}

TEST(IndexFormePourNoForme, DamagedHeadersAreRefused)
{
    struct Cas {
        char const *nom;
        // Position in kIndex, counting the two leading bytes. For example, 0xFF at 7 announces 255
        // two-byte characters, 510 bytes, where 21 remain.
        std::size_t octet;
        unsigned char valeur;
    } const kCas[] = {
        {"indexWidthZero", 2, 0x00},        {"indexWidthNine", 2, 0x09},
        {"entryWidthZero", 3, 0x00},        {"lengthBitsAboveEntry", 5, 0x11},
        {"hugeCharacterArea", 6, 0xFF},     {"alphabetPastEnd", 7, 0xFF},
        {"formCountPastEnd", 14, 0xFF},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<unsigned char> octets = kIndex;
        octets[c.octet] = c.valeur;
        Octets o(octets);
        // The unique_ptr frees the index if Cree returns one instead of throwing.
        EXPECT_THROW(std::unique_ptr<IndexFormePourNoForme>(IndexFormePourNoForme::Cree(&o.tampon, 2)),
                     nbk::exceptions::TableNonValide);
    }
    Octets o(kIndex);
    EXPECT_THROW(std::unique_ptr<IndexFormePourNoForme>(IndexFormePourNoForme::Cree(&o.tampon, 500)),
                 nbk::exceptions::TableNonValide);
}

TEST(IndexFormePourNoForme, DamagedEntriesThrowOnLookUp)
{
    struct Cas {
        char const *nom;
        std::size_t octet;
        unsigned char valeur;
        // Selects the expected exception: IndexHorsBorne for a character index outside the
        // alphabet, TableNonValide for a range outside the character area.
        bool horsBorne;
    } const kCas[] = {
        {"offsetPastArea", 16, 0x09, false},  // 5 characters from offset 9 of 8
        {"lengthPastArea", 15, 0x06, false},  // 6 characters from offset 3 of 8
        {"indexOutsideAlphabet", 24, 0x03, true},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<unsigned char> octets = kIndex;
        octets[c.octet] = c.valeur;
        Octets o(octets);
        std::unique_ptr<IndexFormePourNoForme> index(IndexFormePourNoForme::Cree(&o.tampon, 2));
        if (c.horsBorne)
            EXPECT_THROW(index->DonneForme(0), nbk::exceptions::IndexHorsBorne);
        else
            EXPECT_THROW(index->DonneForme(0), nbk::exceptions::TableNonValide);
        // Form 2 uses bytes 19 to 22, which no case alters, so it must still read correctly after
        // the failed look-up.
        EXPECT_EQ(Texte(index->DonneForme(2)), u"ab");
    }
}

TEST(IndexFormePourNoForme, TruncatedAndDamagedDataNeverReadPast)
{
    // Either outcome is accepted, a result or a library exception; an exception of another type
    // escapes and fails the test.
    auto essaie = [](std::vector<unsigned char> const &octets) {
        Octets o(octets);
        try {
            std::unique_ptr<IndexFormePourNoForme> index(IndexFormePourNoForme::Cree(&o.tampon, 2));
            for (uint64_t n = 0; n < 4; ++n)
                index->DonneForme(n);
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    // Lengths 0 to 28, including those too short to reach the start offset 2.
    for (std::size_t n = 0; n < kIndex.size(); ++n)
        essaie(std::vector<unsigned char>(kIndex.begin(), kIndex.begin() + static_cast<std::ptrdiff_t>(n)));
    for (std::size_t i = 2; i < kIndex.size(); ++i)
        for (unsigned char v : {0x00, 0x01, 0x08, 0x3F, 0x40, 0x7F, 0x80, 0xFF}) {
            std::vector<unsigned char> octets = kIndex;
            octets[i] = v;
            essaie(octets);
        }
}

} // namespace

/*
 * Checks an encoder that packs strings and raw bytes into blocks of a fixed plain size, stored or
 * compressed with zlib, and the decoder that finds them again. The stream opens with the block
 * size and a type byte; each block follows behind its length. Encoding an item returns a position,
 * made of the block's place in the stream and the offset in the plain block, which is what the
 * decoder needs later. TermineEncodage has to come before the output is read. The last tests feed
 * the decoder damaged and shortened streams and expect exceptions.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"

using nbk::ChaineN;
using nbk::DecodageParBlocCompresse;
using nbk::EncodageParBlocCompresse;
using nbk::TamponMemoire;
using Position = nbk::_typPositionEncodageBloc;
using Octets = std::vector<unsigned char>;

namespace {

Octets OctetsDe(TamponMemoire const &t)
{
    unsigned char const *p = t.PreteDonneesBrutes();
    return p ? Octets(p, p + t.Taille()) : Octets();
}

TamponMemoire Flux(Octets &o)
{
    return TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

// compressBound gives room for the worst case; compress then sets c to the length really used, and
// the vector is cut to it. Encoder blocks are compared with this byte for byte, so they depend on
// zlib's default level.
Octets Compresse(Octets const &o)
{
    uLongf c = compressBound(static_cast<uLong>(o.size()));
    Octets r(c);
    EXPECT_EQ(compress(r.data(), &c, o.data(), static_cast<uLong>(o.size())), Z_OK);
    r.resize(c);
    return r;
}

std::u16string Chaine(DecodageParBlocCompresse const &d, Position p, ChaineN::Codage codage = ChaineN::kCodageUTF8)
{
    // The old content exposes a decoder that appends to the string or leaves it alone.
    ChaineN s(u"ancien");
    d.DecodeChaine(p, s, codage);
    return std::u16string(s.Prete());
}

// Three items over two blocks of 8 bytes: "ab" (3 bytes with its zero), five
// raw bytes that fill the block exactly, then "c", which opens a new block.
struct TroisElements {
    TamponMemoire sortie{16};
    Position ab, cinq, c;

    explicit TroisElements(nbk::eTypeCompression type)
    {
        EncodageParBlocCompresse e(sortie, 8, type);
        unsigned char const cinqOctets[] = {1, 2, 3, 4, 5};
        ab = e.EncodeChaine(ChaineN(u"ab"), ChaineN::kCodageUTF8);
        cinq = e.EncodeOctets(cinqOctets, sizeof cinqOctets);
        c = e.EncodeChaine(ChaineN(u"c"), ChaineN::kCodageUTF8);
        // The last block, here with 2 of its 8 bytes filled, goes out with this call; without it
        // sortie would lack "c".
        e.TermineEncodage();
    }
};

} // namespace

TEST(EncodageParBlocCompresse, StoredBlocksByteByByte)
{
    TroisElements t(nbk::kCompressionAucune);
    EXPECT_EQ(OctetsDe(t.sortie), (Octets{0x88, 0x00,                            // block size 8, type 0
                                          0x88, 'a', 'b', 0, 1, 2, 3, 4, 5,       // full block
                                          0x82, 'c', 0}));                         // last block
    // The header takes two bytes, so the first block is at 2; its length byte and eight bytes put
    // the next one at 2 + 1 + 8 = 11. Offsets count in the plain block: the five raw bytes sit at
    // 3, behind "ab" and its zero.
    EXPECT_EQ(t.ab, (Position{2, 0}));
    EXPECT_EQ(t.cinq, (Position{2, 3}));
    EXPECT_EQ(t.c, (Position{11, 0}));
    std::ostringstream o;
    o << t.cinq;
    EXPECT_EQ(o.str(), "(2,3)");
}

TEST(EncodageParBlocCompresse, CompressedBlocksAreZlibsCompressOfThePlainBlocks)
{
    TroisElements t(nbk::kCompressionZlib);
    Octets attendu = {0x88, 0x01};
    Octets const premier = Compresse({'a', 'b', 0, 1, 2, 3, 4, 5});
    ASSERT_LT(premier.size(), 128u);
    attendu.push_back(static_cast<unsigned char>(0x80 | premier.size()));
    attendu.insert(attendu.end(), premier.begin(), premier.end());
    // At this point attendu ends with the first block, so its size is where the block of "c"
    // starts: positionBloc counts compressed bytes.
    EXPECT_EQ(t.c.positionBloc, attendu.size());
    Octets const second = Compresse({'c', 0});
    attendu.push_back(static_cast<unsigned char>(0x80 | second.size()));
    attendu.insert(attendu.end(), second.begin(), second.end());
    EXPECT_EQ(OctetsDe(t.sortie), attendu);

    Octets octets = OctetsDe(t.sortie);
    TamponMemoire flux = Flux(octets);
    DecodageParBlocCompresse d(flux, 0);
    EXPECT_EQ(d.DonneTailleBloc(), 8u);
    EXPECT_EQ(Chaine(d, t.ab), u"ab");
    EXPECT_EQ(Chaine(d, t.c), u"c");
    unsigned char cinq[5] = {};
    d.DecodeOctets(t.cinq, 5, cinq);
    EXPECT_EQ(Octets(cinq, cinq + 5), (Octets{1, 2, 3, 4, 5}));
}

TEST(EncodageParBlocCompresse, AnEncoderWithNoItemWritesOneEmptyBlock)
{
    for (auto type : {nbk::kCompressionAucune, nbk::kCompressionZlib}) {
        TamponMemoire sortie(16);
        EncodageParBlocCompresse e(sortie, 16, type);
        e.TermineEncodage();
        Octets attendu = {0x90, type};
        if (type == nbk::kCompressionAucune) {
            attendu.push_back(0x80);
        } else {
            // Zlib's form of no data still takes bytes, so the stored length is not 0 as it is for
            // type 0.
            Octets const vide = Compresse({});
            attendu.push_back(static_cast<unsigned char>(0x80 | vide.size()));
            attendu.insert(attendu.end(), vide.begin(), vide.end());
        }
        EXPECT_EQ(OctetsDe(sortie), attendu);
    }
}

TEST(EncodageParBlocCompresse, AnItemLargerThanTheBlockIsRefusedAndNothingChanges)
{
    TamponMemoire sortie(16);
    EncodageParBlocCompresse e(sortie, 4, nbk::kCompressionAucune);
    unsigned char const un[] = {9};
    e.EncodeOctets(un, 1);
    unsigned char const cinq[5] = {};
    EXPECT_THROW(e.EncodeOctets(cinq, 5), nbk::exceptions::Exception);
    // "abcd" and its zero take 5 bytes.
    EXPECT_THROW(e.EncodeChaine(ChaineN(u"abcd"), ChaineN::kCodageUTF8), nbk::exceptions::Exception);
    // Offset 1 shows that the refused items left nothing in the block. "ab" and its zero then fill
    // it exactly, 1 + 3 = 4.
    EXPECT_EQ(e.EncodeChaine(ChaineN(u"ab"), ChaineN::kCodageUTF8), (Position{2, 1}));
    e.TermineEncodage();
    EXPECT_EQ(OctetsDe(sortie), (Octets{0x84, 0, 0x84, 9, 'a', 'b', 0}));
}

TEST(EncodageParBlocCompresse, RoundTripOfManyItemsInSeveralCodePagesAtABaseOffset)
{
    struct Element {
        std::u16string texte;
        ChaineN::Codage codage;
    };
    std::vector<Element> elements;
    ChaineN::Codage const codages[] = {ChaineN::kCodageUTF8, ChaineN::kCodageLatin9, ChaineN::kCodageUTF16LE,
                                       ChaineN::kCodageWinLatin1};
    for (int k = 0; k < 400; ++k) {
        // These 11 characters and up to 12 letters take at most 23 × 2 + 2 = 48 bytes in UTF-16,
        // so each item fits a block of 100. The accented letter and the degree sign exist in the
        // four encodings.
        std::u16string texte = u"élément n° ";
        for (int i = 0; i < k % 13; ++i)
            texte += char16_t(u'a' + (k + i) % 26);
        elements.push_back({texte, codages[k % 4]});
    }
    for (auto type : {nbk::kCompressionAucune, nbk::kCompressionZlib}) {
        SCOPED_TRACE(int(type));
        TamponMemoire sortie(64);
        unsigned char const avant[] = {0xDE, 0xAD, 0xBE};
        sortie.Mets(avant, 3);
        std::vector<Position> positions;
        {
            EncodageParBlocCompresse e(sortie, 100, type);
            for (Element const &el : elements)
                positions.push_back(e.EncodeChaine(ChaineN(std::u16string_view(el.texte)), el.codage));
            e.TermineEncodage();
        }
        // Within a block the offsets rise with the order of encoding, and an item that does not
        // fit opens the next block at 0 rather than being split.
        for (std::size_t k = 1; k < positions.size(); ++k)
            if (positions[k].positionBloc == positions[k - 1].positionBloc) {
                EXPECT_GT(positions[k].offset, positions[k - 1].offset);
            } else {
                EXPECT_EQ(positions[k].offset, 0u);
            }
        Octets octets = OctetsDe(sortie);
        TamponMemoire flux = Flux(octets);
        // Positions count from where the encoder began, not from the start of the buffer. Base 3
        // over the whole buffer and base 0 over the bytes after the first three therefore reach
        // the same blocks.
        DecodageParBlocCompresse d(flux, 3);
        Octets seuls(octets.begin() + 3, octets.end());
        TamponMemoire fluxSeul = Flux(seuls);
        DecodageParBlocCompresse d0(fluxSeul, 0);
        for (std::size_t k = 0; k < elements.size(); ++k) {
            EXPECT_EQ(Chaine(d, positions[k], elements[k].codage), elements[k].texte);
            EXPECT_EQ(Chaine(d0, positions[k], elements[k].codage), elements[k].texte);
        }
    }
}

TEST(EncodageParBlocCompresse, AnUnknownCompressionTypeIsRefused)
{
    TamponMemoire sortie(16);
    // Neither the constructor nor EncodeOctets refuses the type; it matters once a block is
    // written, here in TermineEncodage.
    EncodageParBlocCompresse e(sortie, 8, static_cast<nbk::eTypeCompression>(2));
    unsigned char const un[] = {1};
    e.EncodeOctets(un, 1);
    EXPECT_THROW(e.TermineEncodage(), nbk::exceptions::ErreurDeserialisation);

    Octets octets = {0x88, 0x02, 0x82, 'x', 0};
    TamponMemoire flux = Flux(octets);
    DecodageParBlocCompresse d(flux, 0);
    ChaineN s;
    // The second pass asks for the same block again: a failed load must not count as a decoded
    // block that the next call may reuse.
    for (int k = 0; k < 2; ++k) {
        try {
            d.DecodeChaine({2, 0}, s, ChaineN::kCodageUTF8);
            FAIL() << "no exception";
        } catch (nbk::exceptions::ErreurDeserialisation const &x) {
            EXPECT_EQ(x.Explication(), UniChaine(std::u16string_view(u"Type de compression inconnu")));
        }
    }
}

TEST(EncodageParBlocCompresse, DamagedDataIsRefusedNeverReadOutside)
{
    // Begins with a complete string, "abcd" and its zero, so a decoder without the size or
    // checksum test would return it instead of throwing.
    Octets const z = Compresse({'a', 'b', 'c', 'd', 0, 'e', 0, 0, 0, 0});
    struct Cas {
        char const *nom;
        Octets octets;
        Position position;
    };
    Octets grand = {0x88, 0x01};
    grand.push_back(static_cast<unsigned char>(0x80 | z.size()));
    grand.insert(grand.end(), z.begin(), z.end()); // inflates to 10 bytes, blocks are 8
    // A block size of 16 leaves room for the 10 plain bytes, so the refusal has to come from the
    // checksum, which zlib keeps in the last four bytes.
    Octets abime = {0x90, 0x01};
    abime.push_back(static_cast<unsigned char>(0x80 | z.size()));
    abime.insert(abime.end(), z.begin(), z.end());
    abime[abime.size() - 3] ^= 0x55; // the checksum no longer matches
    Cas const cas[] = {
        {"longueur_stockee_au_dela_du_flux", {0x88, 0x00, 0x85, 'a', 0}, {2, 0}},
        {"bloc_hors_du_flux", {0x88, 0x00, 0x82, 'a', 0}, {50, 0}},
        {"longueur_illisible", {0x88, 0x00, 0x00}, {2, 0}},
        {"bloc_brut_plus_grand_que_la_taille", {0x82, 0x00, 0x83, 'a', 'b', 0}, {2, 0}},
        {"offset_hors_du_bloc", {0x88, 0x00, 0x82, 'a', 0}, {2, 2}},
        {"chaine_non_terminee", {0x88, 0x00, 0x82, 'a', 'b'}, {2, 0}},
        {"zlib_plus_grand_que_la_taille", grand, {2, 0}},
        {"zlib_abime", abime, {2, 0}},
        {"zlib_tronque", {0x90, 0x01, 0x83, 0x78, 0x9C, 0x4B}, {2, 0}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets o = c.octets;
        TamponMemoire flux = Flux(o);
        // The header is readable in each case, so the constructor passes and the damage is found
        // on decoding. In offset_hors_du_bloc, for example, offset 2 lies just past a block of 2
        // bytes.
        DecodageParBlocCompresse d(flux, 0);
        ChaineN s;
        EXPECT_THROW(d.DecodeChaine(c.position, s, ChaineN::kCodageUTF8), nbk::exceptions::TableNonValide);
    }

    Octets o = {0x88, 0x00, 0x84, 1, 2, 3, 4};
    TamponMemoire flux = Flux(o);
    DecodageParBlocCompresse d(flux, 0);
    unsigned char dest[8];
    // Offset 2 plus 3 bytes makes 5, past the 4 of the block; 2 + 2 = 4 ends exactly on it and is
    // accepted.
    EXPECT_THROW(d.DecodeOctets({2, 2}, 3, dest), nbk::exceptions::TableNonValide);
    EXPECT_NO_THROW(d.DecodeOctets({2, 2}, 2, dest));

    // Headers: truncated, block size beyond 32 bits, base past the stream.
    for (Octets entete : {Octets{}, Octets{0x88}, Octets{0x01, 0, 0, 0, 0, 0, 0, 0, 0}}) {
        TamponMemoire f = Flux(entete);
        EXPECT_THROW(DecodageParBlocCompresse(f, 0), nbk::exceptions::TableNonValide);
    }
    TamponMemoire f = Flux(o);
    EXPECT_THROW(DecodageParBlocCompresse(f, 100), nbk::exceptions::TableNonValide);
}

TEST(EncodageParBlocCompresse, EveryTruncationOfAnOutputFailsCleanly)
{
    for (auto type : {nbk::kCompressionAucune, nbk::kCompressionZlib}) {
        TroisElements t(type);
        Octets const complet = OctetsDe(t.sortie);
        for (std::size_t n = 0; n < complet.size(); ++n) {
            Octets o(complet.begin(), complet.begin() + n);
            TamponMemoire flux = Flux(o);
            try {
                DecodageParBlocCompresse d(flux, 0);
                // Success is allowed too, since a cut may spare the first block: the first 11 of
                // the 14 stored bytes still give "ab", while "c" fails. The inner catch lets the
                // second position be tried after the first has failed; an exception of another
                // type passes both catches and fails the test.
                for (Position p : {t.ab, t.c}) {
                    ChaineN s;
                    try {
                        d.DecodeChaine(p, s, ChaineN::kCodageUTF8);
                    } catch (nbk::exceptions::TableNonValide const &) {
                    }
                }
            } catch (nbk::exceptions::TableNonValide const &) {
            }
        }
    }
}

/*
 * Checks a Huffman code from both ends: exact bytes for known texts, and decoding that restores
 * them or refuses damaged input. Many tests share one small code, 'a' as 1, 'b' as 01 and the
 * escape as 00 followed by 16 raw bits, obtained by reading TableAAB or by setting the codes by
 * hand. Bits fill a byte from its high end, and a raw character goes low byte first. Codes set by
 * hand need their decoding tree built before they can decode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffman.h"

using nbk::ChaineN;
using nbk::CodeHuffmanUniChaine;
using nbk::TamponMemoire;
using Octets = std::vector<unsigned char>;
using Huffman = nbk::CodeHuffman<char16_t>;

namespace {

// The code of the sample "aab": 'a' 1, 'b' 01, escape 00.
Octets TableAAB()
{
    // The 18-byte header has the information width at offset 4 and the load factor at offset 14,
    // places that EnTetesRefusesAvecLeurMessage overwrites, so a change of layout must be carried
    // there. Slots follow the character modulo 3: 97 gives 1 and 98 gives 2, which leaves slot 0
    // empty.
    return {
        0x64, 0x00,             // version 100
        0x04, 0x00,             // width of size and count
        0x01, 0x00,             // one byte of information per slot
        0x03, 0x00, 0x00, 0x00, // three slots
        0x02, 0x00, 0x00, 0x00, // two characters
        0xCD, 0xCC, 0x4C, 0x3F, // 0.8f
        0x00,                   // empty slot
        0x01, 'a', 0x00, 0x81, 0x01, 0x80,
        0x01, 'b', 0x00, 0x81, 0x02, 0x80,
        0x80, 0x02, 0x80,       // escape: bits 0, length 2
        // tree: root, its bit-1 leaf 'a', its bit-0 node with 'b' on 1 and the escape on 0
        0x00, 0x00, 0x00, 0x01,
        'a', 0x00, 0x00, 0x00, 0x00,
        0x01,
        0x00, 0x00, 0x00, 0x01,
        'b', 0x00, 0x00, 0x00, 0x00,
        0x01,
        0x00, 0x00, 0x01, 0x00, 0x00,
    };
}

Octets OctetsDe(TamponMemoire const &t)
{
    return Octets(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}

TamponMemoire Flux(Octets &o)
{
    // The non-const reference rejects temporaries, so the bytes belong to a vector the caller
    // holds while using the stream.
    return TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

CodeHuffmanUniChaine CodeLu()
{
    Octets o = TableAAB();
    TamponMemoire t = Flux(o);
    CodeHuffmanUniChaine code;
    code.Lis(t);
    EXPECT_TRUE(t.EstALaFin());
    return code;
}

CodeHuffmanUniChaine CodeDonne()
{
    CodeHuffmanUniChaine code;
    code.DefinisCode(u'a', 1, 1);
    code.DefinisCode(u'b', 1, 2);
    code.DefinisEchappement(0, 2);
    // Comes last, since it works from the codes set above. Clashing codes are refused at this step
    // and not when they are set, as CodesEnConflitRefuses shows.
    code.ConstruisArbreDecodage();
    return code;
}

// The number of characters is needed because padding would decode too: 0xD0 is 1 1 01 for "aab",
// and its last four bits read as two escapes. The bytes come by value since Flux needs a vector it
// can modify.
std::u16string Decode(CodeHuffmanUniChaine const &code, Octets o, uint32_t n)
{
    TamponMemoire t = Flux(o);
    ChaineN s;
    code.DecodeLeFlux(t, n, s);
    return std::u16string(s.Prete());
}

// The same bytes as a stream without an address in memory (a disk file's
// kind): decoding then walks the tree bit by bit.
class FluxSansAdresse : public nbk::FluxEntree {
public:
    explicit FluxSansAdresse(Octets o) : octets(std::move(o)) {}
    // Uses >= because Positionne and Avance can put the position past the end.
    bool EstALaFin() override { return position >= octets.size(); }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { position = 0; }
    void Positionne(uint64_t p) override { position = p; }
    void PositionneALaFin() override { position = octets.size(); }
    // Returns the number of bytes copied, fewer than nb when the data runs out.
    uint64_t Donne(uint64_t nb, unsigned char *destination) override
    {
        uint64_t n = 0;
        for (; n < nb && position < octets.size(); ++n)
            destination[n] = octets[position++];
        return n;
    }
    // At the end this gives 0 without moving, so a caller has to look at the position to tell it
    // from a real zero byte.
    unsigned char Donne() override { return position < octets.size() ? octets[position++] : 0; }
    uint64_t Taille() const override { return octets.size(); }
    unsigned char const *DonneAdresse() const override { return nullptr; }
    void Avance(uint64_t nb) override { position += nb; }

private:
    Octets octets;
    uint64_t position = 0;
};

// A random prefix code: a tree grown by splitting leaves, some of its leaves
// left without a character so that the tree has dead ends, one leaf the escape.
CodeHuffmanUniChaine CodeAuHasard(std::mt19937 &hasard, unsigned nbFeuilles)
{
    // Starts from a single leaf of length 0. A split replaces a leaf by its two children, so no
    // leaf is ever a prefix of another: 0 and 1, then, splitting 1, the leaves 0, 10 and 11.
    std::vector<std::pair<uint32_t, uint8_t>> feuilles{{0, 0}};
    while (feuilles.size() < nbFeuilles) {
        std::size_t const i = hasard() % feuilles.size();
        // A copy, because feuilles[i] is overwritten just below while bits and longueur are still
        // needed for the second child.
        auto const [bits, longueur] = feuilles[i];
        // Leaves of 24 bits are not split; another one is drawn, which caps the code length.
        if (longueur >= 24)
            continue;
        feuilles[i] = {bits << 1, uint8_t(longueur + 1)};
        feuilles.push_back({(bits << 1) | 1, uint8_t(longueur + 1)});
    }
    // Entry 0 takes the 0 branch whenever it is split, so without the shuffle the escape would be
    // a run of zero bits in every code.
    std::shuffle(feuilles.begin(), feuilles.end(), hasard);
    CodeHuffmanUniChaine code;
    code.DefinisEchappement(feuilles[0].first, feuilles[0].second);
    for (std::size_t i = 1; i < feuilles.size(); ++i)
        if (hasard() % 5 != 0)
            code.DefinisCode(char16_t(u'a' + i), feuilles[i].first, feuilles[i].second);
    code.ConstruisArbreDecodage();
    return code;
}

} // namespace

// Streams held in memory are decoded through a table of each code's first
// bits; every other stream bit by bit. Both must give the same characters, the
// same state between strings, the same position and the same refusals, on
// codes short and long, trees with dead ends, any starting state and input cut
// anywhere.
TEST(CodeHuffman, DecodageEnMemoireCommeBitABit)
{
    std::mt19937 hasard(2026);
    unsigned refus = 0, longs = 0;
    for (unsigned essai = 0; essai < 1500; ++essai) {
        // One trial in four draws 2 to 1201 leaves, which allows long codes; the others draw 2 to
        // 41.
        unsigned const nbFeuilles = 2 + hasard() % (essai % 4 == 0 ? 1200 : 40);
        CodeHuffmanUniChaine const code = CodeAuHasard(hasard, nbFeuilles);
        Octets octets(hasard() % 48);
        for (unsigned char &o : octets)
            o = uint8_t(hasard());
        // The starting state is random as well: a current byte and an index from 0 to 7, as an
        // earlier string could leave them.
        uint8_t courantDepart = uint8_t(hasard());
        uint8_t indexDepart = uint8_t(hasard() % 8);
        uint32_t const nb = hasard() % 40;
        SCOPED_TRACE(testing::Message() << "essai " << essai);

        TamponMemoire memoire = Flux(octets);
        FluxSansAdresse disque(octets);
        // Entry 0 belongs to the stream in memory, entry 1 to the one without an address. The
        // state is doubled because decoding changes it.
        uint8_t courant[2] = {courantDepart, courantDepart};
        uint8_t index[2] = {indexDepart, indexDepart};
        ChaineN texte[2];
        bool refuse[2] = {false, false};
        nbk::FluxEntree *flux[2] = {&memoire, &disque};
        for (int k = 0; k < 2; ++k) {
            try {
                code.DecodeLeFluxAvecDecalage(*flux[k], nb, courant[k], index[k], texte[k]);
            } catch (nbk::exceptions::TableNonValide const &) {
                refuse[k] = true;
            }
        }
        ASSERT_EQ(refuse[0], refuse[1]);
        // Compared before refusals are set aside, so both paths must stop at the same byte even
        // when they refuse. Text and state are compared for accepted input only.
        ASSERT_EQ(memoire.DonnePosition(), disque.DonnePosition());
        if (refuse[0]) {
            ++refus;
            continue;
        }
        ASSERT_EQ(std::u16string(texte[0].Prete()), std::u16string(texte[1].Prete()));
        ASSERT_EQ(index[0], index[1]);
        ASSERT_EQ(courant[0], courant[1]);
        longs += nbFeuilles > 600;
    }
    // Both kinds of case were met.
    EXPECT_GT(refus, 50u);
    EXPECT_GT(longs, 50u);
}

TEST(CodeHuffman, CodageOctetParOctet)
{
    struct Cas {
        std::u16string texte;
        Octets attendu;
    };
    // "ab" is 1 01, padded with zeros to 10100000 = 0xA0. Eight 'a' fill one byte and no padding
    // byte follows; the 'b' after them opens a new one, 01000000 = 0x40.
    std::vector<Cas> cas = {
        {u"ab", {0xA0}},
        {u"aab", {0xD0}},
        {u"aaaaaaaa", {0xFF}},
        {u"aaaaaaaab", {0xFF, 0x40}},
        // escape 00, then 0x78 and 0x00: 00011110 00000000 00
        {u"x", {0x1E, 0x00, 0x00}},
        {u"a\u20AC", {0x95, 0x84, 0x00}}, // 1 00 10101100 00100000
        {u"", {}},
    };
    // The code read from bytes and the one set by hand must behave alike, in encoding and in
    // decoding.
    for (CodeHuffmanUniChaine code : {CodeLu(), CodeDonne()}) {
        for (Cas const &c : cas) {
            TamponMemoire sortie;
            code.EncodeTouteLaChaine(ChaineN(c.texte), sortie);
            EXPECT_EQ(OctetsDe(sortie), c.attendu) << std::string(c.texte.begin(), c.texte.end());
            EXPECT_EQ(Decode(code, c.attendu, uint32_t(c.texte.size())), c.texte);
        }
    }
}

TEST(CodeHuffman, DecoupageEnMorceaux)
{
    struct Cas {
        uint32_t bits;
        uint8_t longueur;
        std::vector<std::pair<uint32_t, uint8_t>> morceaux;
    };
    // Pieces are cut from the high end, eight bits at a time, until one is shorter than 8. 0x2AB
    // on 10 bits is 10101010 11, hence 0xAA and 3. A length that is a multiple of 8 ends with an
    // empty piece, so the count is length / 8 + 1, or 5 for 32 bits.
    std::vector<Cas> cas = {
        {0, 0, {{0, 0}}},
        {5, 3, {{5, 3}}},
        {0xAB, 8, {{0xAB, 8}, {0, 0}}},
        {0x2AB, 10, {{0xAA, 8}, {3, 2}}},
        {0xFFFFFFFF, 32, {{0xFF, 8}, {0xFF, 8}, {0xFF, 8}, {0xFF, 8}, {0, 0}}},
    };
    for (Cas const &c : cas) {
        Huffman::Code code;
        code.bits = c.bits;
        code.longueur = c.longueur;
        code.Decoupe();
        ASSERT_EQ(code.morceaux.size(), c.morceaux.size()) << int(c.longueur);
        for (std::size_t i = 0; i < c.morceaux.size(); ++i) {
            EXPECT_EQ(code.morceaux[i].bits, c.morceaux[i].first);
            EXPECT_EQ(code.morceaux[i].longueur, c.morceaux[i].second);
        }
    }
}

TEST(CodeHuffman, EchappementAToutAlignement)
{
    CodeHuffmanUniChaine code = CodeLu();
    for (int decalage = 0; decalage < 8; ++decalage) {
        // An 'a' takes one bit, so the escape begins at bit 0 to 7 of a byte. The length is
        // written in whole bytes before the text and does not shift it.
        std::u16string texte(decalage, u'a');
        texte += u"\u0153b\uFFFFa";
        TamponMemoire sortie;
        code.EncodeTouteLaChaineAvecLongueur(ChaineN(texte), sortie);
        sortie.Positionne(0);
        // The old content must disappear: decoding into a UniChaine replaces it, whereas decoding
        // into a ChaineN appends, as the next test shows.
        UniChaine lu(std::u16string_view(u"à remplacer"));
        code.DecodeLeFluxAvecLongueur(sortie, lu);
        EXPECT_EQ(lu.Texte(), texte) << decalage;
        EXPECT_TRUE(sortie.EstALaFin());
    }
}

TEST(CodeHuffman, ChainesAvecLongueurLesUnesApresLesAutres)
{
    CodeHuffmanUniChaine code = CodeLu();
    TamponMemoire sortie;
    sortie.Mets(static_cast<unsigned char>(0x11));
    EXPECT_EQ(code.EncodeTouteLaChaineAvecLongueur(ChaineN(u""), sortie), 1u);
    // The returned value is the position where the string begins, length included. "ba" is 01 1,
    // padded to 0x60 behind the length 0x82, so the next string begins on a whole byte, at 4.
    EXPECT_EQ(code.EncodeTouteLaChaineAvecLongueur(ChaineN(u"ba"), sortie), 2u);
    EXPECT_EQ(code.EncodeTouteLaChaineAvecLongueur(UniChaine(std::u16string_view(u"abba")), sortie), 4u);
    EXPECT_EQ(OctetsDe(sortie), (Octets{0x11, 0x80, 0x82, 0x60, 0x84, 0xAC}));

    sortie.Positionne(1);
    ChaineN s(u"<");
    code.DecodeLeFluxAvecLongueur(sortie, s);
    EXPECT_EQ(sortie.DonnePosition(), 2u); // the empty string reads nothing after its length
    code.DecodeLeFluxAvecLongueur(sortie, s);
    code.DecodeLeFluxAvecLongueur(sortie, s);
    EXPECT_EQ(std::u16string(s.Prete()), u"<baabba"); // appended
}

TEST(CodeHuffman, EtatPartageEntreChaines)
{
    CodeHuffmanUniChaine code = CodeLu();
    TamponMemoire sortie;
    uint8_t octet = 0, utilises = 0;
    code.EncodeTouteLaChaineAvecLeDecalage(ChaineN(u"ab"), octet, utilises, sortie);
    code.EncodeTouteLaChaineAvecLeDecalage(UniChaine(std::u16string_view(u"b\u00E9a")), octet, utilises, sortie);
    // The caller writes the last unfinished byte itself. Both strings run on without padding
    // between them: 3 bits, then 2 + 18 + 1 = 21, which makes 24.
    if (utilises != 0)
        sortie.Mets(octet);
    sortie.Positionne(0);
    // With index at 7 the first call takes its bits from the stream and not from courant. The same
    // pair then goes into the second call, which resumes at the bit after "ab".
    uint8_t courant = 0, index = 7;
    ChaineN premier;
    UniChaine second;
    code.DecodeLeFluxAvecDecalage(sortie, 2, courant, index, premier);
    code.DecodeLeFluxAvecDecalage(sortie, 3, courant, index, second);
    EXPECT_EQ(std::u16string(premier.Prete()), u"ab");
    EXPECT_EQ(second.Texte(), u"b\u00E9a");
}

TEST(CodeHuffman, FluxDeCaracteres)
{
    CodeHuffmanUniChaine code = CodeLu();
    // 16-bit units, low byte first, the last one being U+20AC. The counts passed below are in
    // characters, so 3 stands for these 6 bytes.
    Octets texte = {'a', 0, 'b', 0, 0xAC, 0x20};
    TamponMemoire entree = Flux(texte);
    TamponMemoire code8;
    code.EncodeTousLeFluxEntree(entree, 3, code8);
    code8.Positionne(0);
    TamponMemoire decode;
    code.DecodeLeFluxEntreeEtArrete(code8, 3, decode);
    EXPECT_EQ(OctetsDe(decode), texte);
    TamponMemoire rien;
    code.EncodeTousLeFluxEntree(entree, 0, rien);
    EXPECT_EQ(rien.Taille(), 0u);
}

TEST(CodeHuffman, TableauDOctets)
{
    CodeHuffmanUniChaine code = CodeLu();
    for (uint64_t depart : {0u, 3u, 8u, 13u}) {
        unsigned char tableau[12] = {0xFF, 0xFF};
        uint64_t bit = depart;
        // The last argument adds a final null character, sent through the escape like 'é'. The
        // advance is 1 + 2 + 18 + 18 = 39 bits; from bit 13 the write ends at bit 52, inside the
        // array's 96.
        code.EncodeTouteLaChaine(ChaineN(u"ab\u00E9"), tableau, sizeof tableau, &bit, true);
        uint64_t const fin = bit;
        EXPECT_EQ(fin, depart + 1 + 2 + 18 + 18) << depart;
        // The bits before the start are kept.
        if (depart == 3) {
            EXPECT_EQ(tableau[0] & 0xE0, 0xE0);
        }
        bit = depart;
        std::u16string lu;
        for (int i = 0; i < 4; ++i) {
            char16_t c;
            code.DecodeUnCar(tableau, sizeof tableau, &bit, &c);
            lu.push_back(c);
        }
        EXPECT_EQ(lu, std::u16string(u"ab\u00E9\0", 4));
        EXPECT_EQ(bit, fin);
    }
    unsigned char petit[2] = {};
    uint64_t bit = 0;
    // 'x' and 'y' both need the escape, 36 bits for an array of 16.
    EXPECT_THROW(code.EncodeTouteLaChaine(ChaineN(u"xy"), petit, sizeof petit, &bit, false),
                 nbk::exceptions::IndexHorsBorne);
    bit = 0;
    char16_t c;
    // The byte given begins with 00, the escape, and has 6 bits left where the raw character needs
    // 16.
    EXPECT_THROW(code.DecodeUnCar(petit, 1, &bit, &c), nbk::exceptions::TableNonValide);
}

TEST(CodeHuffman, CodeSansCaractereEnvoieSeizeBits)
{
    CodeHuffmanUniChaine code;
    // An escape of length 0 makes the tree a lone leaf, reached without reading a bit. What
    // remains is the plain 16-bit units: U+0102 gives 02 01 and 'A' gives 41 00.
    code.DefinisEchappement(0, 0);
    code.ConstruisArbreDecodage();
    TamponMemoire sortie;
    code.EncodeTouteLaChaine(ChaineN(u"\u0102A"), sortie);
    EXPECT_EQ(OctetsDe(sortie), (Octets{0x02, 0x01, 0x41, 0x00}));
    EXPECT_EQ(Decode(code, OctetsDe(sortie), 2), u"\u0102A");
}

TEST(CodeHuffman, CopieEtDeplacement)
{
    CodeHuffmanUniChaine code = CodeLu();
    CodeHuffmanUniChaine copie(code);
    CodeHuffmanUniChaine deplace(std::move(code));
    // The moved-from object has no code left, while the copy made before the move must go on
    // decoding, so it cannot depend on what was taken away.
    EXPECT_FALSE(code.ACode());
    EXPECT_EQ(Decode(copie, {0xD0}, 3), u"aab");
    EXPECT_EQ(Decode(deplace, {0xD0}, 3), u"aab");
    copie = deplace;
    EXPECT_EQ(Decode(copie, {0x1E, 0x00, 0x00}, 1), u"x");
}

TEST(CodeHuffman, CodesEnConflitRefuses)
{
    CodeHuffmanUniChaine code;
    code.DefinisCode(u'a', 1, 1);
    code.DefinisCode(u'b', 3, 2); // 11 passes through 'a'
    code.DefinisEchappement(0, 1);
    EXPECT_THROW(code.ConstruisArbreDecodage(), nbk::exceptions::TableNonValide);
}

// ---- Damaged tables and texts ----

TEST(CodeHuffman, EnTetesRefusesAvecLeurMessage)
{
    struct Cas {
        std::size_t offset;
        Octets octets;
        char const *explication;
    };
    // Offsets point into the header of TableAAB: 0 is the version, 4 the information width, 14 the
    // load factor. 00 00 80 3F is 1.0, so the upper bound itself is refused.
    std::vector<Cas> cas = {
        {0, {99, 0}, "Version non gérée"},
        {0, {101, 0}, "Version non gérée"},
        {4, {2, 0}, "Le nombre d'octets pour les infos est incorrect"},
        {14, {0x00, 0x00, 0x80, 0x3F}, "Le facteur de chargement doit être entre 0 et 1"},
    };
    for (Cas const &c : cas) {
        Octets o = TableAAB();
        std::copy(c.octets.begin(), c.octets.end(), o.begin() + long(c.offset));
        TamponMemoire t = Flux(o);
        CodeHuffmanUniChaine code;
        try {
            code.Lis(t);
            FAIL() << c.explication;
        } catch (nbk::exceptions::TableNonValide const &e) {
            EXPECT_EQ(e.Explication(), UniChaine(c.explication, UniChaine::kCodageUTF8));
        }
    }
}

TEST(CodeHuffman, TableTronqueeOuAbimee)
{
    Octets o = TableAAB();
    // Tries all the proper prefixes, from no byte to all but the last.
    for (std::size_t n = 0; n < o.size(); ++n) {
        Octets t(o.begin(), o.begin() + long(n));
        TamponMemoire flux = Flux(t);
        CodeHuffmanUniChaine code;
        EXPECT_THROW(code.Lis(flux), nbk::exceptions::TableNonValide) << n;
    }
    // Every byte set to values that break sizes, flags, codes and the tree:
    // the table is refused or gives a code that decodes without reading past
    // its input.
    for (std::size_t i = 0; i < o.size(); ++i) {
        for (unsigned char v : {0x00, 0x01, 0x02, 0x7F, 0xFF}) {
            Octets a = o;
            // One byte is changed at a time in a fresh copy, so damage does not add up. Where v
            // equals the byte already there, the table is intact.
            a[i] = v;
            TamponMemoire flux = Flux(a);
            CodeHuffmanUniChaine code;
            try {
                code.Lis(flux);
            } catch (nbk::exceptions::TableNonValide const &) {
                continue;
            }
            // Length 3, then 11010011 01011010, which the intact code reads as "aab". With a
            // damaged one, a result and a TableNonValide are both accepted, while another
            // exception fails the test.
            Octets texte = {0x83, 0xD3, 0x5A};
            TamponMemoire t = Flux(texte);
            ChaineN s;
            try {
                code.DecodeLeFluxAvecLongueur(t, s);
            } catch (nbk::exceptions::TableNonValide const &) {
            }
        }
    }
}

TEST(CodeHuffman, TexteTronqueRefuse)
{
    CodeHuffmanUniChaine code = CodeLu();
    struct Cas {
        Octets octets;
    };
    // A count with no bits behind it; a huge count; an escape cut short.
    for (Octets o : {Octets{0x83}, Octets{0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xD0}, Octets{0x81, 0x1E, 0x00}}) {
        // In the third input the escape takes 2 of the 16 bits given, leaving 14 where the raw
        // character needs 16.
        TamponMemoire t = Flux(o);
        ChaineN s;
        EXPECT_THROW(code.DecodeLeFluxAvecLongueur(t, s), nbk::exceptions::TableNonValide);
    }
}

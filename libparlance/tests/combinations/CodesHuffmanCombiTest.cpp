// The value tables of the combination records, the light key code and the two
// fixed string codes of the citation sources and translations.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/combinations/CodesHuffmanCombi.h"

namespace {

// Bits written as a "0101..." text, first bit first.
std::vector<unsigned char> DepuisTexteBits(std::string const &bits)
{
    // At least eight bytes are always reserved, so a short text is followed by zero bits: "1"
    // gives the byte 0x80 and then zeros. Bit i goes to byte i / 8, from the high bit down; bit 9
    // is mask 0x40 of byte 1.
    std::vector<unsigned char> octets(bits.size() / 8 + 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            octets[i / 8] = static_cast<unsigned char>(octets[i / 8] | (0x80u >> (i % 8)));
    return octets;
}

// The inverse of DepuisTexteBits for the first n bits. The buffer has to hold at least n bits, as
// no size is checked.
std::string EnTexteBits(std::vector<unsigned char> const &octets, size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += (octets[i / 8] & (0x80u >> (i % 8))) ? '1' : '0';
    return s;
}

// 3 leaves: node 3 = (0, 1), node 4 = root = (3, 2); values 7, 8, 9.
int32_t const kTrois[] = {8, 4, 3, 3, 0, 1, 3, 2};
// In the flat form the first element is the total size, then come the root, the number of values,
// the number of leaves and one pair of children per internal node. Bit 0 takes the first child and
// bit 1 the second, so from root 4 the codes are 00 for 7, 01 for 8 and 1 for 9.
int64_t const kValeursTrois[] = {7, 8, 9};

} // namespace

TEST(TableHuffman, TwoLeavesDecodeByFirstBit)
{
    // The smallest tree that has a choice: 4 leading elements and one pair make 6. Root 2 is the
    // first number after the leaves 0 and 1.
    int32_t const plat[] = {6, 2, 2, 2, 0, 1};
    int64_t const valeurs[] = {10, 20};
    TableHuffman const table(plat, valeurs);
    auto const un = DepuisTexteBits("1");
    auto const zero = DepuisTexteBits("0");
    // Starting from -1 shows that the call really sets the next position.
    int32_t suivante = -1;
    EXPECT_EQ(table.BitsAValeur(un.data(), 0, &suivante), 20);
    EXPECT_EQ(suivante, 1);
    EXPECT_EQ(table.BitsAValeur(zero.data(), 0, &suivante), 10);
    EXPECT_EQ(table.DonneNbFrequence(), 2);
    EXPECT_EQ(table.DonneNbMaxFrequence(), 2);
}

TEST(TableHuffman, DecodesEveryCodeOfADeeperTree)
{
    TableHuffman const table(kTrois, kValeursTrois);
    struct Cas {
        char const *bits;
        int64_t valeur;
        int32_t longueur;
    } const cas[] = {{"000", 7, 2}, {"010", 8, 2}, {"100", 9, 1}};
    // The texts are longer than some codes: "100" is read as 9 after one bit, and the rest is left
    // for the next code. LongueurCode has to agree with the bits consumed, and it takes the value,
    // not the leaf index.
    for (Cas const &c : cas) {
        auto const octets = DepuisTexteBits(c.bits);
        int32_t suivante = 0;
        EXPECT_EQ(table.BitsAValeur(octets.data(), 0, &suivante), c.valeur) << c.bits;
        EXPECT_EQ(suivante, c.longueur) << c.bits;
        EXPECT_EQ(table.LongueurCode(c.valeur), c.longueur);
    }
}

TEST(TableHuffman, WithoutTreeAndBoundedReads)
{
    TableHuffman const vide;
    auto const octets = DepuisTexteBits("1111");
    int32_t suivante = 5;
    // Without a tree the index is -1 and the next position is the starting one, so nothing is
    // consumed. BitsAValeur gives 0 in that case, which by itself does not differ from a stored
    // value of 0.
    EXPECT_EQ(vide.BitsAIndex(octets.data(), 3, &suivante), -1);
    EXPECT_EQ(suivante, 3);
    EXPECT_EQ(vide.BitsAValeur(octets.data(), 3, &suivante), 0);
    // A code that would pass the limit is refused.
    TableHuffman const table(kTrois, kValeursTrois);
    // From bit 0 with a limit of 1, the code 1 of leaf 2 just fits. The zeros below need two bits
    // to reach leaf 0 and give -2, which keeps this refusal apart from the -1 of a missing tree.
    EXPECT_EQ(table.BitsAIndexBorne(octets.data(), 0, 1, &suivante), 2);
    auto const zeros = DepuisTexteBits("00");
    EXPECT_EQ(table.BitsAIndexBorne(zeros.data(), 0, 1, &suivante), -2);
}

// A flat array with a number out of range is refused as a whole. With 3 leaves the nodes are 0 to
// 4, so a child 9 or -1, a root 7 or a count of 9 values each leave the table without a tree.
TEST(TableHuffman, DamagedFlatArraysLeaveNoTree)
{
    struct Cas {
        char const *nom;
        std::vector<int32_t> plat;
    } const cas[] = {
        {"childOutsideTree", {8, 4, 3, 3, 0, 9, 3, 2}},
        {"negativeChild", {8, 4, 3, 3, 0, -1, 3, 2}},
        {"rootOutside", {8, 7, 3, 3, 0, 1, 3, 2}},
        {"valueCountAboveLeaves", {8, 4, 9, 3, 0, 1, 3, 2}},
    };
    for (Cas const &c : cas) {
        TableHuffman const table(c.plat.data(), kValeursTrois);
        EXPECT_FALSE(table.ATable()) << c.nom;
    }
    // A cycle between internal nodes stops after n - 1 steps.
    int32_t const cycle[] = {8, 4, 3, 3, 4, 4, 3, 3};
    TableHuffman const table(cycle, kValeursTrois);
    auto const octets = DepuisTexteBits("00000000");
    int32_t suivante = 0;
    EXPECT_EQ(table.BitsAIndex(octets.data(), 0, &suivante), -2);
}

TEST(TableHuffman, AddingValues)
{
    // The third element, the number of values in use, is 0 here, while the tree still has room for
    // three.
    int32_t plat[] = {8, 4, 0, 3, 0, 1, 3, 2};
    TableHuffman table(plat, nullptr);
    table.ITableHuffman();
    table.MetsTable(plat, kValeursTrois);
    // The count comes from the flat array and not from the values passed with it.
    EXPECT_EQ(table.DonneNbFrequence(), 0);
    EXPECT_TRUE(table.AjouteValeur(5));
    // A value already present is accepted again without taking a second place, so the count stays
    // at 1.
    EXPECT_TRUE(table.AjouteValeur(5));
    EXPECT_EQ(table.DonneNbFrequence(), 1);
    EXPECT_TRUE(table.AjouteValeur(6));
    // 7 also stands in kValeursTrois, but with a count of 0 it did not pass for present: adding it
    // brings the count to 3. The three leaves are then taken, and 8 is refused.
    EXPECT_TRUE(table.AjouteValeur(7));
    EXPECT_FALSE(table.AjouteValeur(8));
    EXPECT_EQ(table.DonneNbFrequence(), 3);
}

TEST(TableHuffman, WritingCodesChangesOnlyTheirBits)
{
    TableHuffman table(kTrois, kValeursTrois);
    // The buffer starts full of ones, so that the zeros of a code have to be written too and a
    // change outside the code would show.
    std::vector<unsigned char> octets(8, 0xFF);
    int32_t suivante = 3;
    // The code of 8 is 01, written at bits 3 and 4: only bit 3 changes, which gives 11101111, and
    // the next position is 5.
    table.ValeurABits(octets.data(), 3, &suivante, 8);
    EXPECT_EQ(suivante, 5);
    EXPECT_EQ(EnTexteBits(octets, 8), "11101111");
    // An absent value writes nothing.
    table.ValeurABits(octets.data(), 6, &suivante, 42);
    // For the absent value 42 the next position is set to the starting one, 6, replacing the 5 of
    // the call before.
    EXPECT_EQ(suivante, 6);
    EXPECT_EQ(EnTexteBits(octets, 8), "11101111");
    // Every leaf written, then read back.
    for (int32_t feuille = 0; feuille < 3; ++feuille) {
        std::vector<unsigned char> b(8, 0);
        int32_t fin = 10;
        // Position 10 lies inside the second byte, so the offset within a byte is tested along
        // with the code. The position after reading has to equal the one after writing.
        table.IndexABits(b.data(), 10, &fin, feuille);
        int32_t lu = 0;
        EXPECT_EQ(table.BitsAIndex(b.data(), 10, &lu), feuille);
        EXPECT_EQ(lu, fin);
    }
}

TEST(TableHuffman, FlatFormRoundTripAndWithoutValues)
{
    TableHuffman const source(kTrois, kValeursTrois);
    int32_t *plat = nullptr;
    int64_t *valeurs = nullptr;
    source.DonneTable(&plat, &valeurs);
    // DonneTable allocates both arrays and leaves them to the caller. They are taken over before
    // the assertion, which may leave the test early.
    std::unique_ptr<int32_t[]> const gardePlat(plat);
    std::unique_ptr<int64_t[]> const gardeValeurs(valeurs);
    ASSERT_NE(plat, nullptr);
    EXPECT_EQ(std::vector<int32_t>(plat, plat + 8), std::vector<int32_t>(kTrois, kTrois + 8));
    TableHuffman const copie(plat, valeurs);
    // The texts shorter than a code rely on the zero padding: "0" is read as 00 and gives 7.
    for (char const *bits : {"0", "01", "1", "00"}) {
        auto const o = DepuisTexteBits(bits);
        int32_t a = 0;
        int32_t b = 0;
        EXPECT_EQ(source.BitsAValeur(o.data(), 0, &a), copie.BitsAValeur(o.data(), 0, &b));
        EXPECT_EQ(a, b);
    }
    // With no value array the leaf index itself serves as the value: the bit 1 gives 2, where the
    // table with values gives 9.
    TableHuffman const indexes(kTrois, nullptr);
    auto const o = DepuisTexteBits("1");
    int32_t suivante = 0;
    EXPECT_EQ(indexes.BitsAValeur(o.data(), 0, &suivante), 2);
    // Without tree, the outputs stay as they were.
    TableHuffman const vide;
    int32_t *rien = nullptr;
    vide.DonneTable(&rien, nullptr);
    EXPECT_EQ(rien, nullptr);
}

TEST(TableHuffman, SourceText)
{
    TableHuffman const table(kTrois, kValeursTrois);
    std::ostringstream sortie;
    // The lines end in a carriage return alone, and the values have the suffix LL.
    table.EcrisTableau("tTable", "tValeurs", sortie, true);
    EXPECT_EQ(sortie.str(), "interne typPtrTableHuff tTable[8] = { \r8, 4, 3, 3, 0, 1, 3, 2 };\r"
                            "\rinterne typValeurTableHuff tValeurs[3] = { \r7LL, 8LL, 9LL };\r");
    std::ostringstream vide;
    TableHuffman().EcrisTableau("a", "b", vide, true);
    EXPECT_TRUE(vide.str().empty());
    // Ten leaves: 22 elements, a line end before elements 0 and 20 only.
    std::vector<int32_t> plat = {22, 10, 10, 10};
    for (int32_t i = 0; i < 9; ++i) {
        plat.push_back(i);
        // The tree is a chain: node 10 + i has leaf i and the next node, 11 + i. The last one,
        // node 18, has no node after it and takes the leaves 8 and 9.
        plat.push_back(i + 2 < 10 ? 11 + i : 9);
    }
    TableHuffman const dix(plat.data(), nullptr);
    std::ostringstream longue;
    dix.EcrisTableau("t", "v", longue, false);
    std::string const s = longue.str();
    // The two line ends before elements 0 and 20 and the one after the closing brace make three.
    // There are no values, so no second array is written.
    EXPECT_EQ(std::count(s.begin(), s.end(), '\r'), 3);
    EXPECT_NE(s.find("{ \r22, "), std::string::npos);
    EXPECT_NE(s.find(", \r8, 9 };\r"), std::string::npos) << s;
}

TEST(CodeHuff, KeysFromASerialisedTree)
{
    // Keys 0-2; node 3 = (0, 4), node 4 = (1, 2); root 3.
    int16_t const arbre[] = {3, 2, 0, 4, 1, 2};
    CodeHuff code(0, false);
    // From root 3, bit 0 gives key 0 at once and bit 1 goes on to node 4, where a second bit
    // chooses between keys 1 and 2.
    code.AjouteArbre1(arbre);
    struct Cas {
        char const *bits;
        int32_t cle;
        int32_t suivante;
    } const cas[] = {{"0", 0, 1}, {"10", 1, 2}, {"11", 2, 2}};
    for (Cas const &c : cas) {
        auto const o = DepuisTexteBits(c.bits);
        int32_t suivante = 0;
        EXPECT_EQ(code.SuiteBitsACle(o.data(), 0, &suivante), c.cle) << c.bits;
        EXPECT_EQ(suivante, c.suivante);
    }
    // The copy has to decode by itself; "11" reaches the deepest level of the tree.
    CodeHuff const copie = code;
    auto const o = DepuisTexteBits("11");
    int32_t suivante = 0;
    EXPECT_EQ(copie.SuiteBitsACle(o.data(), 0, &suivante), 2);
    // A root that is a leaf uses no bit.
    int16_t const feuille[] = {1, 3};
    CodeHuff seul;
    seul.AjouteArbre1(feuille);
    // The reading starts at 4 and ends at 4, although the bits there could be read: a single key
    // needs no code.
    EXPECT_EQ(seul.SuiteBitsACle(o.data(), 4, &suivante), 1);
    EXPECT_EQ(suivante, 4);
}

// With a base of 5 the index becomes 6 after 'a' or 'E' and 5 after the other characters listed.
// The two codes above 0x7F are negative where char is signed, and they too have to give the base.
TEST(CodeHuff, TableIndexAfterACharacter)
{
    struct Cas {
        char c;
        unsigned char attendu;
    } const cas[] = {{'a', 6}, {'E', 6}, {'b', 5}, {'.', 5}, {char(0xAF), 5}, {char(0xBF), 5}};
    for (Cas const &c : cas) {
        unsigned char index = 99;
        MAJIdxTableCaractCourante(c.c, &index, 5);
        EXPECT_EQ(index, c.attendu) << int(static_cast<unsigned char>(c.c));
    }
    // After a zero character the index is left alone, which the initial 99 makes visible.
    unsigned char index = 99;
    MAJIdxTableCaractCourante(0, &index, 5);
    EXPECT_EQ(index, 99);
}

namespace {

template <typename Code>
UniChaine AllerRetour(UniChaine const &texte, uint64_t *taille = nullptr)
{
    // The text is encoded by a local instance and decoded by the shared one, so the two have to
    // hold the same code.
    Code code;
    nbk::TamponMemoire tampon;
    code.EncodeTouteLaChaineAvecLongueur(texte, tampon);
    // The size is taken after encoding and before decoding, so it measures only what was written.
    if (taille)
        *taille = tampon.Taille();
    // Writing has moved the position to the end of the buffer; without the return to the start
    // there would be nothing to read.
    tampon.PositionneAuDebut();
    UniChaine lu;
    Code::Partagee()->DecodeLeFluxAvecLongueur(tampon, lu);
    return lu;
}

// The digits and the two cases of the Latin letters add 62 characters to those given.
UniChaine Alphabet(std::u16string const &extra)
{
    std::u16string s = extra;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        s += c;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        s += c;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        s += c;
    return UniChaine(s);
}

} // namespace

TEST(CodesFixesCombi, EveryCharacterOfEachAlphabetComesBack)
{
    UniChaine const sources = Alphabet(u" !&'()*,-./:<>?[]_\u00A0\u00C0\u00C2\u00C8\u00C9\u00CE\u00E0\u00E1\u00E2"
                                       u"\u00E7\u00E8\u00E9\u00EA\u00EB\u00EE\u00EF\u00F4\u00F6\u00F9\u00FB\u00FC"
                                       u"\u00FF\u0152\u0153\u2013\u2019");
    // The length guards the list itself: 62 common characters and 44 of this code's own make 106.
    // The translations have 50 of their own, which makes 112.
    EXPECT_EQ(sources.Longueur(), 106);
    EXPECT_EQ(AllerRetour<CodeHuffmanUniChaineCombi>(sources), sources);
    UniChaine const traductions = Alphabet(
        u"\u000F\u001B \"%&()+,-./;=[]~\u00AB\u00BB\u00C0\u00C2\u00C9\u00CE\u00E0\u00E2\u00E4\u00E6\u00E7\u00E8"
        u"\u00E9\u00EA\u00EB\u00EE\u00EF\u00F1\u00F4\u00F6\u00F7\u00F9\u00FB\u00FC\u0153\u0300\u2011\u2019\u201C"
        u"\u201D\u20AC\u25CA");
    EXPECT_EQ(traductions.Longueur(), 112);
    EXPECT_EQ(AllerRetour<CodeHuffmanUniChaineCombiTraductions>(traductions), traductions);
}

TEST(CodesFixesCombi, OutsideTheAlphabetGoesThroughTheEscape)
{
    // The second text has a character outside the alphabet between two inside it, so the decoder
    // has to go back to the ordinary codes after the escape. The empty text is a length with no
    // characters.
    for (UniChaine const &texte : {UniChaine(u"\u4E2D"), UniChaine(u"a\u00DFb"), UniChaine(u"")}) {
        EXPECT_EQ(AllerRetour<CodeHuffmanUniChaineCombi>(texte), texte);
        EXPECT_EQ(AllerRetour<CodeHuffmanUniChaineCombiTraductions>(texte), texte);
    }
}

TEST(CodesFixesCombi, TellingRowsHaveTheirLength)
{
    // A text of one character repeated eight times takes 8 × the code's length
    // bits after the length: the lengths of the fixed rows show in the sizes.
    struct Cas {
        char16_t c;
        bool traductions;
        uint64_t bits;
    } const cas[] = {{u'e', false, 3},      {u'i', false, 4},      {u' ', false, 4}, {u'/', false, 5},
                     {u'\u00E9', false, 6}, {u' ', true, 3},       {u'e', true, 3},  {u's', true, 4},
                     {u'\u00E9', true, 7},  {u'\u2019', true, 8}};
    for (Cas const &c : cas) {
        // Eight characters always fill whole bytes, so padding cannot hide the length of the code.
        // With 3 bits for 'e', 24 bits make 3 bytes, and the length byte brings the size to 4.
        UniChaine const huit(std::u16string(8, c.c));
        UniChaine const un(std::u16string(1, c.c));
        uint64_t tailleHuit = 0;
        uint64_t tailleUn = 0;
        // The code is a template argument and has to be known at compile time, so the flag of the
        // row selects between two written calls.
        if (c.traductions) {
            AllerRetour<CodeHuffmanUniChaineCombiTraductions>(huit, &tailleHuit);
            AllerRetour<CodeHuffmanUniChaineCombiTraductions>(un, &tailleUn);
        } else {
            AllerRetour<CodeHuffmanUniChaineCombi>(huit, &tailleHuit);
            AllerRetour<CodeHuffmanUniChaineCombi>(un, &tailleUn);
        }
        // One byte holds the length; the characters are padded to a byte.
        EXPECT_EQ(tailleHuit - 1, c.bits) << int(c.c);
        // A single character takes at most 8 bits here, hence one padded byte besides the length.
        // This also shows that the length takes just one byte, on which the subtraction above
        // relies.
        EXPECT_EQ(tailleUn, 2u) << int(c.c);
    }
}

TEST(CodesFixesCombi, OneSharedInstanceForEveryThread)
{
    // The vector has its final size before the threads start, and each thread writes only its own
    // slot, so no lock is needed.
    std::vector<void const *> vus(8, nullptr);
    std::vector<std::thread> fils;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&vus, i] { vus[i] = CodeHuffmanUniChaineCombiTraductions::Partagee(); });
    // All threads are joined before the slots are read; a thread object destroyed while still
    // joinable would also end the program.
    for (auto &f : fils)
        f.join();
    for (void const *v : vus)
        EXPECT_EQ(v, CodeHuffmanUniChaineCombiTraductions::Partagee());
    EXPECT_EQ(CodeHuffmanUniChaineCombi::Partagee(), CodeHuffmanUniChaineCombi::Partagee());
}

/*
 * Checks the two shared dictionary Huffman codes in both directions against bytes worked out by
 * hand. A coded string is its count of code units, then the codes packed from the top bit down,
 * then 0 bits up to the next byte. The helpers turn bit strings into bytes and run one encoding or
 * decoding over a buffer of their own. Tests of the historical code call Initialise before
 * Partagee, which gives null until then; the other code is built on first use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/readers/CodesHuffmanDicos.h"

namespace {

using Octets = std::vector<unsigned char>;

// The bytes of a bit string ("0101..."), the last byte completed with 0 bits.
Octets Bits(std::string const &bits)
{
    // Rounds up to whole bytes: 7 bits take one byte, 20 bits take three. The zero fill supplies
    // the padding, so the loop only sets the 1 bits.
    Octets octets((bits.size() + 7) / 8, 0);
    // Character 0 is the top bit of the first byte; character 9 sets 0x80 >> 1 = 0x40 in the
    // second.
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            octets[i / 8] |= uint8_t(0x80 >> (i % 8));
    return octets;
}

Octets Encode(nbk::CodeHuffmanUniChaine const &code, std::u16string const &texte)
{
    nbk::TamponMemoire tampon;
    // Encoding only reads the code; the base keeps its operation non-const.
    const_cast<nbk::CodeHuffmanUniChaine &>(code).EncodeTouteLaChaineAvecLongueur(UniChaine(texte), tampon);
    unsigned char const *p = tampon.PreteDonneesBrutes();
    return Octets(p, p + tampon.Taille());
}

// Takes the bytes by value: the buffer wants a mutable pointer, and the copy lives until the
// decoding is done.
std::u16string Decode(nbk::CodeHuffmanUniChaine const &code, Octets octets)
{
    nbk::TamponMemoire tampon(reinterpret_cast<char *>(octets.data()), octets.size(), false);
    UniChaine texte;
    code.DecodeLeFluxAvecLongueur(tampon, texte);
    return std::u16string(texte);
}

struct Ligne {
    char const *nom;
    char16_t car;
    char const *bits;
};

// One code unit: the count 1 (one Elias byte), then its code from a byte boundary.
void VerifieLignes(nbk::CodeHuffmanUniChaine const &code, std::vector<Ligne> const &lignes)
{
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        Octets attendu{0x81};
        for (unsigned char o : Bits(l.bits))
            attendu.push_back(o);
        EXPECT_EQ(Encode(code, std::u16string(1, l.car)), attendu);
        EXPECT_EQ(Decode(code, attendu), std::u16string(1, l.car));
    }
}

// The last row is the escape's sibling: its 20 bits differ from the escape only in the last one,
// so taking one for the other shows here. The same holds for the 26-bit sibling in the historical
// table.
TEST(CodeHuffmanUniChaineDiacro, TellingRows)
{
    VerifieLignes(*CodeHuffmanUniChaineDiacro::Partagee(),
                  {{"e", u'e', "001"},
                   {"espace", u' ', "1011"},
                   {"a", u'a', "1110"},
                   {"n", u'n', "1001"},
                   {"s", u's', "0110"},
                   {"e_aigu", u'é', "010011"},
                   {"apostrophe", u'\u2019', "0100100"},
                   {"inferieur", u'<', "00000000"},
                   {"superieur", u'>', "00000001"},
                   {"frere_echappement", u'\u1E6F', "00000010111100000111"}});
}

TEST(CodeHuffmanUniChaineHistorique, TellingRows)
{
    CodeHuffmanUniChaineHistorique::Initialise();
    VerifieLignes(*CodeHuffmanUniChaineHistorique::Partagee(),
                  {{"espace", u' ', "110"},
                   {"e", u'e', "100"},
                   {"a", u'a', "0111"},
                   {"n", u'n', "0101"},
                   {"s", u's', "1011"},
                   {"e_aigu", u'é', "001011"},
                   {"apostrophe", u'\u2019', "1110000"},
                   {"virgule", u',', "1111111"},
                   {"point", u'.', "0010100"},
                   {"frere_echappement", u'\u03AF', "10101000100101110011011111"}});
}

TEST(CodeHuffmanUniChaineDiacro, ThreeCodeUnitsFillTwoBytes)
{
    auto const &code = *CodeHuffmanUniChaineDiacro::Partagee();
    Octets const attendu{0x83, 0x2E, 0x40}; // 001 0111 001 and six 0 bits
    EXPECT_EQ(Encode(code, u"ete"), attendu);
    EXPECT_EQ(Decode(code, attendu), u"ete");
}

TEST(CodeHuffmanUniChaineDiacro, CharacterWithoutCodeTakesTheEscape)
{
    auto const &code = *CodeHuffmanUniChaineDiacro::Partagee();
    // After the count, the escape takes 20 bits (0x02, 0xF0 and the 6 of 0x62). The code unit
    // 0x0023 follows in 16 plain bits, low byte first: 0x23, then 0x00. That makes 36 bits, and
    // four 0 bits complete the fifth byte.
    Octets const attendu{0x81, 0x02, 0xF0, 0x62, 0x30, 0x00};
    EXPECT_EQ(Encode(code, u"#"), attendu);
    EXPECT_EQ(Decode(code, attendu), u"#");
}

TEST(CodeHuffmanUniChaineHistorique, CharacterWithoutCodeTakesTheEscape)
{
    CodeHuffmanUniChaineHistorique::Initialise();
    auto const &code = *CodeHuffmanUniChaineHistorique::Partagee();
    // 26 escape bits, then 0x5E and 0x00: 42 bits in six bytes.
    Octets const attendu = [] {
        Octets o{0x81};
        for (unsigned char b : Bits("10101000100101110011011110" "01011110" "00000000"))
            o.push_back(b);
        return o;
    }();
    EXPECT_EQ(Encode(code, u"^"), attendu);
    EXPECT_EQ(Decode(code, attendu), u"^");
}

TEST(CodeHuffmanUniChaineDiacro, EmptyStringIsItsCountAlone)
{
    // In a one-byte count the top bit is a marker and the rest the value, so 0x80 is zero, as 0x83
    // is three.
    auto const &code = *CodeHuffmanUniChaineDiacro::Partagee();
    EXPECT_EQ(Encode(code, u""), Octets{0x80});
    EXPECT_EQ(Decode(code, Octets{0x80}), u"");
}

// Every code unit, coded or not, comes back; the second string starts on the byte
// after the first one's last bit.
TEST(CodeHuffmanUniChaineDicos, EveryCodeUnitRoundTripsAndStringsStartOnBytes)
{
    CodeHuffmanUniChaineHistorique::Initialise();
    for (nbk::CodeHuffmanUniChaine const *code :
         {static_cast<nbk::CodeHuffmanUniChaine const *>(CodeHuffmanUniChaineDiacro::Partagee()),
          static_cast<nbk::CodeHuffmanUniChaine const *>(CodeHuffmanUniChaineHistorique::Partagee())}) {
        std::u16string tous;
        // The counter is wider than a code unit because a 16-bit one would wrap after 0xFFFF and
        // loop forever. Surrogates are included, since the code works on units and not on whole
        // characters.
        for (uint32_t c = 1; c <= 0xFFFF; ++c)
            tous.push_back(char16_t(c));
        Octets octets = Encode(*code, tous);
        Octets const second = Encode(*code, u"e");
        octets.insert(octets.end(), second.begin(), second.end());

        // Both strings are read from one buffer, so the second decoding depends on the first
        // stopping after its padding.
        nbk::TamponMemoire tampon(reinterpret_cast<char *>(octets.data()), octets.size(), false);
        UniChaine premier, suite;
        code->DecodeLeFluxAvecLongueur(tampon, premier);
        code->DecodeLeFluxAvecLongueur(tampon, suite);
        EXPECT_EQ(std::u16string(premier), tous);
        EXPECT_EQ(std::u16string(suite), u"e");
        EXPECT_TRUE(tampon.EstALaFin());
    }
}

// A binary tree whose inner nodes all have two children has 2n - 1 nodes for n leaves: 411 goes
// with 206 leaves and 413 with 207.
TEST(CodeHuffmanUniChaineDicos, TreesHaveTheirNodeCounts)
{
    CodeHuffmanUniChaineHistorique::Initialise();
    EXPECT_EQ(CodeHuffmanUniChaineDiacro::Partagee()->DonneNbNoeuds(), 411u);
    EXPECT_EQ(CodeHuffmanUniChaineHistorique::Partagee()->DonneNbNoeuds(), 413u);
}

// Each input must end in an engine exception and not in a shortened text: a count of three with no
// codes, an escape followed by 4 of its 16 plain bits, a first byte that starts no valid count,
// and no bytes at all.
TEST(CodeHuffmanUniChaineDicos, DamagedTextIsRefused)
{
    auto const &code = *CodeHuffmanUniChaineDiacro::Partagee();
    struct Cas {
        char const *nom;
        Octets octets;
    } const kCas[] = {
        {"compte_sans_codes", {0x83}},
        {"echappement_coupe", {0x81, 0x02, 0xF0, 0x62}},
        {"compte_zero_invalide", {0x00}},
        {"vide", {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        bool refuse = false;
        try {
            Decode(code, c.octets);
        } catch (nbk::exceptions::Exception const &) {
            refuse = true;
        }
        EXPECT_TRUE(refuse);
    }
}

TEST(CodeHuffmanUniChaineDiacro, ConcurrentFirstCallsShareOneCode)
{
    // The vector has its full size before the threads start and each thread writes its own slot,
    // so the results need no lock. They are read only after the joins.
    std::vector<CodeHuffmanUniChaineDiacro const *> vus(8, nullptr);
    std::vector<std::thread> fils;
    for (std::size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&vus, i] {
            vus[i] = CodeHuffmanUniChaineDiacro::Partagee();
            Decode(*vus[i], Octets{0x83, 0x2E, 0x40});
        });
    for (auto &f : fils)
        f.join();
    for (auto *v : vus)
        EXPECT_EQ(v, vus[0]);
    // Eight null pointers would pass the equality above, so the first is checked on its own.
    EXPECT_NE(vus[0], nullptr);
}

TEST(CodeHuffmanUniChaineHistorique, ConcurrentInitialisationsBuildOneCode)
{
    std::vector<CodeHuffmanUniChaineHistorique const *> vus(8, nullptr);
    std::vector<std::thread> fils;
    for (std::size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&vus, i] {
            CodeHuffmanUniChaineHistorique::Initialise();
            vus[i] = CodeHuffmanUniChaineHistorique::Partagee();
        });
    for (auto &f : fils)
        f.join();
    for (auto *v : vus)
        EXPECT_EQ(v, vus[0]);
    EXPECT_NE(vus[0], nullptr);
}

// A fresh process in which no historical dictionary was created has no code.
TEST(CodeHuffmanUniChaineHistoriqueDeathTest, SharedCodeIsNullBeforeInitialisation)
{
    // This style starts the test program again for the child, which runs only this test. A plain
    // fork would inherit a code already initialised by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's answer comes back as its exit code: 0 when the pointer is null, 1 otherwise.
    EXPECT_EXIT(std::exit(CodeHuffmanUniChaineHistorique::Partagee() == nullptr ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

} // namespace

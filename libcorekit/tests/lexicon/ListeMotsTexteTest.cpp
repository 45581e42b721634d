/*
 * Reads word lists from UTF-8 text, one word per line with optional numbers after a tab, and
 * checks the words, the numbers, the refusal of damaged input and the serialized form. Reading
 * comes first in each test, because the words, their data and the compiled automaton are all taken
 * from the list that Lis fills.
 */
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"

using nbk::ChaineN;
using nbk::ListeMotsTexte;

namespace {

std::vector<std::u16string> Mots(ListeMotsTexte const &l)
{
    std::vector<std::u16string> v;
    // Words come in the order of their first line in the text, not sorted.
    for (ChaineN const &c : l.DonneMots())
        v.emplace_back(c.Prete());
    return v;
}

void Lis(ListeMotsTexte &l, std::string const &texte)
{
    // The length is passed explicitly, so a NUL inside the text reaches the reader instead of
    // ending it.
    l.Lis(texte.data(), texte.size());
}

} // namespace

TEST(ListeMotsTexte, ReadsWordsLineEndsBomAndData)
{
    ListeMotsTexte l;
    // The literal is cut after the BOM because a hexadecimal escape takes every hex digit that
    // follows, and the "c" of "chat" is one. The text mixes both line ends, an empty line, a
    // repeated word and a last line without an end.
    Lis(l, "\xEF\xBB\xBF" "chat\r\nété\n\nchien\t3 14\t15\nchat\t9\n\xF0\x9F\x98\x80");
    EXPECT_EQ(Mots(l), (std::vector<std::u16string>{u"chat", u"été", u"chien", u"\U0001F600"}));
    EXPECT_TRUE(l.AvecDonnees());
    EXPECT_EQ(l.DonneesDe(ChaineN(std::u16string_view(u"chien"))), (std::vector<uint64_t>{3, 14, 15}));
    // The first line of a word holds its data.
    EXPECT_TRUE(l.DonneesDe(ChaineN(std::u16string_view(u"chat"))).empty());
    // Reading again replaces the previous content, data included, and an empty text leaves no
    // words.
    Lis(l, "a\nb\n");
    EXPECT_FALSE(l.AvecDonnees());
    Lis(l, "");
    EXPECT_TRUE(Mots(l).empty());
}

TEST(ListeMotsTexte, DamagedOrTruncatedTextIsRefusedWithItsLine)
{
    std::vector<std::string> const mauvais = {
        "ok\n\xC3",              // truncated sequence at the end
        "ok\n\xE2\x82",          // truncated three-byte sequence
        "\xC0\xAF",              // overlong
        "\xED\xA0\x80",          // surrogate
        "\xF4\x90\x80\x80",      // above U+10FFFF
        "\xFF",                  // not a lead byte
        std::string("a\0b", 3),  // NUL inside a word
        "mot\t12x",              // data that is not a number
        "mot\t-1",               //
        "mot\t99999999999999999999", // too large
        "\t12",                  // data without a word
    };
    for (std::string const &texte : mauvais) {
        // A new list for each text keeps one refused reading from influencing the next.
        ListeMotsTexte l;
        EXPECT_THROW(Lis(l, texte), nbk::exceptions::ErreurDeserialisation) << texte;
    }
    ListeMotsTexte l;
    try {
        // The lead byte 0xC3 is followed by a line end instead of a continuation byte, so the
        // error belongs to the third line, counted from 1.
        Lis(l, "a\nb\nc\xC3\n");
        FAIL();
    } catch (nbk::exceptions::ErreurDeserialisation const &e) {
        EXPECT_TRUE(QString(e.MessageComplet()).contains(QStringLiteral("ligne 3")));
    }
}

TEST(ListeMotsTexte, RecordsAreCountThenNumbersInEliasForm)
{
    ListeMotsTexte l;
    // "b" is read before "a" and keeps the first record, although it sorts after it.
    Lis(l, "b\t1 300\na\n");
    nbk::CompilateurAutomateAcycliqueMin c(l.DonneMots());
    nbk::SerialiseurListeNombres s(l);
    nbk::TamponMemoire tampon(64);
    c.FormeCompactay(tampon, &s);
    std::vector<unsigned char> const octets(tampon.PreteDonneesBrutes(), tampon.PreteDonneesBrutes() + tampon.Taille());
    // b (number 0): count 2, 1, 300 (two bytes: 0x40 | (300 - 0x80) >> 8, low byte); a: count 0.
    std::vector<unsigned char> const fin = {1, 0, 0, 0, 1, 2, 0, 0, 0, 5, 0, 0, 0, 0, 4,
                                            0x82, 0x81, 0x40, 0xAC, 0x80};
    // This must stop the test when it fails, as the next statement would otherwise form an
    // iterator before the start of octets.
    ASSERT_GE(octets.size(), fin.size());
    // Only the tail is compared, so the automaton bytes written before the records are left
    // unchecked.
    EXPECT_EQ(std::vector<unsigned char>(octets.end() - static_cast<std::ptrdiff_t>(fin.size()), octets.end()), fin);
}

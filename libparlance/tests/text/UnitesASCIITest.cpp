/*
 * Compares the vectorised masks over ASCII units with their plain forms, first by exhaustion and
 * then on fixed strings. Each test puts every unit value in turn into one lane of a buffer whose
 * other lanes hold a common neighbour, and stops at the first difference. That proves agreement
 * only, so hand-worked expectations then pin down the plain forms themselves. The buffers hold one
 * unit more than the mask has bits, because a space's bit can depend on the unit after it.
 */
#include "libparlance/text/UnitesASCII.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Every unit value in every lane, beside neighbours that pass and that do
// not: the eight-unit masks are their plain forms.
TEST(UnitesASCII, TheEightUnitMasksAreTheirPlainForms)
{
    // Five neighbours, nine lanes and 65536 values make 2,949,120 rounds, so the comparisons are
    // plain ifs that build a message only on failure.
    for (char16_t voisin : {u'a', u' ', u'.', u'\u00E9', u'\uFFFF'})
        for (unsigned lane = 0; lane < 9; ++lane)
            for (uint32_t c = 0; c <= 0xFFFF; ++c) {
                std::array<char16_t, 9> p;
                p.fill(voisin);
                p[lane] = char16_t(c);
                unsigned const mots = unites_ascii::MasqueMots8(p.data());
                unsigned const motsSimple = unites_ascii::MasqueMots8Simple(p.data());
                if (mots != motsSimple)
                    FAIL() << "MasqueMots8 unit " << c << " lane " << lane << ": " << mots << " for " << motsSimple;
                // Lane 8 is the look-ahead unit, which only MasqueMots8 has to follow; the masks
                // below give bits for lanes 0 to 7.
                if (lane == 8)
                    continue;
                unsigned const alnum = unites_ascii::MasqueAlnum8(p.data());
                if (alnum != unites_ascii::MasqueAlnum8Simple(p.data()))
                    FAIL() << "MasqueAlnum8 unit " << c << " lane " << lane;
                if (unites_ascii::MasqueLettres8(p.data()) != unites_ascii::MasqueLettres8Simple(p.data()))
                    FAIL() << "MasqueLettres8 unit " << c << " lane " << lane;
                if (unites_ascii::MasqueSansCapitale8(p.data()) != unites_ascii::MasqueSansCapitale8Simple(p.data()))
                    FAIL() << "MasqueSansCapitale8 unit " << c << " lane " << lane;
                // This mask takes a space whatever follows it, so its reference is the union of
                // two plain forms and not MasqueMots8Simple.
                unsigned const espace = unites_ascii::MasqueAlnumEspace8(p.data());
                if (espace != (unites_ascii::MasqueAlnum8Simple(p.data()) | unites_ascii::MasqueEspace8Simple(p.data())))
                    FAIL() << "MasqueAlnumEspace8 unit " << c << " lane " << lane;
            }
    // The plain forms themselves, on the edges of the ranges.
    struct Cas {
        // The last four units would pass if cut or masked to ASCII: U+0141 and U+FF41 end in 0x41
        // (A), U+0161 ends in 0x61 (a), and U+00C1 is 0x41 with the high bit set.
        char16_t c;
        bool alnum;
    } const cas[] = {{u'0', true}, {u'9', true}, {u'/', false}, {u':', false}, {u'A', true}, {u'Z', true},
                     {u'@', false}, {u'[', false}, {u'a', true}, {u'z', true}, {u'`', false}, {u'{', false},
                     {u'\u0141', false}, {u'\u0161', false}, {u'\u00C1', false}, {u'\uFF41', false}};
    for (Cas const &x : cas) {
        std::array<char16_t, 9> p;
        p.fill(x.c);
        EXPECT_EQ(unites_ascii::MasqueAlnum8Simple(p.data()), x.alnum ? 0xFFu : 0u) << unsigned(x.c);
    }
    std::array<char16_t, 9> const capitales = {u'@', u'A', u'Z', u'[', u'a', u'\u007F', u'\u0080', u'\u00C9', u' '};
    // Bit i stands for unit i: '@', '[', 'a' and U+007F set bits 0, 3, 4 and 5. The capitals A and
    // Z stay clear, and so do U+0080 and U+00C9, which are not ASCII.
    EXPECT_EQ(unites_ascii::MasqueSansCapitale8Simple(capitales.data()), 0b00111001u);
    std::array<char16_t, 9> const phrase = {u'a', u' ', u'b', u' ', u' ', u'c', u'.', u' ', u'd'};
    // The space at 3 precedes another space and stays clear, while the one at 4 precedes c and
    // counts. The space at 7 counts only because the ninth unit is d.
    EXPECT_EQ(unites_ascii::MasqueMots8Simple(phrase.data()), 0b10110111u);
}

// The sixteen-unit masks likewise, every unit value in every lane read.
TEST(UnitesASCII, TheSixteenUnitMasksAreTheirPlainForms)
{
    for (char16_t voisin : {u'a', u' ', u'.', u'-', u'\u00E9', u'\uFFFF'})
        for (unsigned lane = 0; lane < 17; ++lane)
            for (uint32_t c = 0; c <= 0xFFFF; ++c) {
                std::array<char16_t, 17> p;
                p.fill(voisin);
                p[lane] = char16_t(c);
                if (unites_ascii::MasqueMots16(p.data()) != unites_ascii::MasqueMots16Simple(p.data()))
                    FAIL() << "MasqueMots16 unit " << c << " lane " << lane;
                if (!(unites_ascii::MasquesReperes16(p.data()) == unites_ascii::MasquesReperes16Simple(p.data())))
                    FAIL() << "MasquesReperes16 unit " << c << " lane " << lane;
                if (unites_ascii::MasqueAlnumEspace16(p.data()) != unites_ascii::MasqueAlnumEspace16Simple(p.data()))
                    FAIL() << "MasqueAlnumEspace16 unit " << c << " lane " << lane;
            }
    // The plain forms on the edges of their ranges: a space is passed over
    // before a printable unit only, a dash or slash never.
    std::array<char16_t, 17> const unites = {u' ', u'!', u'~', u' ', u'\u007F', u'-', u'/', u' ', u' ',
                                             u'a', u'z', u'A', u'Z', u'`', u'{', u' ', u'-'};
    unites_ascii::Masques16 const m = unites_ascii::MasquesReperes16Simple(unites.data());
    // The space at 3 is clear because U+007F is not printable. The one at 15 is set by the dash at
    // 16, although a dash has no bit of its own (unit 5).
    EXPECT_EQ(m.simples, 0b1111111100000111u);
    EXPECT_EQ(m.minuscules, 0b0000011000000000u);
    EXPECT_EQ(m.lettres, 0b0001111000000000u);
    std::array<char16_t, 17> const mots = {u'a', u'Z', u'0', u'9', u' ', u'b', u' ', u'.', u'/',
                                           u' ', u' ', u'c', u'\u00E9', u'@', u'[', u' ', u'x'};
    // The spaces at 4, 10 and 15 precede an alphanumeric unit and count; those at 6 and 9 precede
    // '.' and a space and do not.
    EXPECT_EQ(unites_ascii::MasqueMots16Simple(mots.data()), 0b1000110000111111u);
    // Here the spaces at 6 and 9 count as well, since what follows a space has no bearing.
    EXPECT_EQ(unites_ascii::MasqueAlnumEspace16Simple(mots.data()), 0b1000111001111111u);
}

} // namespace

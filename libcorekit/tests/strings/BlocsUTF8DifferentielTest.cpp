// The block-at-a-time UTF-8 decoder and encoder shared by the two string classes,
// against the plain one-character-at-a-time reference codecs: on text dense in
// accents, typographic marks and other characters of two and three bytes, with
// the rare four-byte character, surrogate or ill-formed byte that stops a block,
// at every alignment. Called directly (what they read is whole characters,
// decoded as the reference does, and nothing is written past the room they are
// given) and through both string classes.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/locale/encoding.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/strings/BlocsUTF8.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/strings/ReferenceUTF8.h"

using nbk::ChaineN;

namespace {

using namespace referenceutf8;

constexpr char16_t kGarde = 0xABCD;
constexpr char kGardeOctet = '#';

class TexteDense {
public:
    explicit TexteDense(uint32_t graine) : g(graine) {}

    std::size_t Entre(std::size_t a, std::size_t b) { return std::uniform_int_distribution<std::size_t>(a, b)(g); }

    // Characters as French, English and other scripts give them: mostly ASCII and
    // two- and three-byte characters, the bounds of each range (U+0800 and U+D7FF
    // for the second-byte rules of E0 and ED), one in thirty a four-byte one.
    char32_t Caractere()
    {
        static constexpr char32_t kCourants[] = {0xE9, 0xE8, 0xE0, 0xE7, 0xF4, 0xFB, 0xEF, 0xC9, 0x153, 0xAB, 0xBB,
                                                 0x2019, 0x2014, 0x20AC, 0x202F, 0xA0, 0x80, 0x7FF, 0x800, 0xFFF,
                                                 0x1000, 0xCFFF, 0xD000, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x4E2D};
        std::size_t const tirage = Entre(0, 29);
        if (tirage == 0)
            return static_cast<char32_t>(Entre(0x10000, 0x10FFFF));
        if (tirage < 12)
            return kCourants[Entre(0, std::size(kCourants) - 1)];
        if (tirage < 14)
            return static_cast<char32_t>(Entre(0x80, 0xD7FF));
        return static_cast<char32_t>(Entre(0x20, 0x7E));
    }

    // UTF-8 text of about n bytes; with faults, one piece in forty is an
    // ill-formed or truncated sequence.
    std::string Octets(std::size_t n, bool fautes)
    {
        static char const *const kMauvais[] = {"\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xE0\x9F\xBF", "\xED\xA0\x80",
                                               "\xED\xBF\xBF", "\xF5\x80", "\xFF", "\x80", "\xBF\xBF", "\xC3",
                                               "\xE2\x80", "\xE2\x28\xA1", "\xC3\x28", "\xF0\x9F\x98"};
        std::string s;
        while (s.size() < n) {
            if (fautes && Entre(0, 39) == 0)
                s += kMauvais[Entre(0, std::size(kMauvais) - 1)];
            else
                s += EncodeCodePoint(Caractere());
        }
        return s;
    }

    // UTF-16 text of about n units; with faults, one unit in forty is a lone surrogate.
    std::u16string Unites(std::size_t n, bool fautes)
    {
        std::u16string u;
        while (u.size() < n) {
            if (fautes && Entre(0, 39) == 0)
                u += static_cast<char16_t>(Entre(0xD800, 0xDFFF));
            else
                Ajoute(u, Caractere());
        }
        return u;
    }

private:
    std::mt19937 g;
};

constexpr int kTirages = 3000;

// Each form of the block routines this processor can run, called directly.
struct Forme {
    char const *nom;
    std::size_t (*decode)(unsigned char const *, std::size_t, char16_t *, std::size_t *);
    std::size_t (*encode)(char16_t const *, std::size_t, unsigned char *, std::size_t *);
};

std::vector<Forme> Formes()
{
    std::vector<Forme> f;
#if defined(__SSE2__)
    f.push_back({"SSE2", nbk::detail::DecodeBlocsUTF8SSE2, nbk::detail::EncodeBlocsUTF8SSE2});
    if (nbk::detail::AvecSSSE3())
        f.push_back({"SSSE3", nbk::detail::DecodeBlocsUTF8SSSE3, nbk::detail::EncodeBlocsUTF8SSSE3});
#endif
    f.push_back({"choisie", nbk::detail::DecodeBlocsUTF8, nbk::detail::EncodeBlocsUTF8});
    return f;
}

TEST(BlocsUTF8Differentiel, DecodageDirect)
{
    for (Forme const &forme : Formes()) {
        SCOPED_TRACE(forme.nom);
        TexteDense h(55);
        for (int t = 0; t < kTirages; ++t) {
            std::string const s = h.Octets(h.Entre(0, 300), t % 2 == 1);
            SCOPED_TRACE(testing::PrintToString(std::vector<int>(s.begin(), s.end())));
            auto const *p = reinterpret_cast<unsigned char const *>(s.data());
            std::size_t i = 0;
            std::u16string decode;
            // From every start the block decoder is given: each call reads whole
            // characters, decoded as the reference does.
            while (i < s.size()) {
                std::vector<char16_t> q(s.size() - i + 8, kGarde);
                std::size_t lus = 99999;
                std::size_t const nb = forme.decode(p + i, s.size() - i, q.data(), &lus);
                ASSERT_LE(lus, s.size() - i);
                bool bienForme = false;
                std::u16string const attendu = DecodeReference(s.substr(i, lus), true, &bienForme);
                ASSERT_TRUE(bienForme);
                ASSERT_EQ(std::u16string(q.data(), nb), attendu);
                // Nothing written past the units of the bytes read.
                for (std::size_t k = lus; k < q.size(); ++k)
                    ASSERT_EQ(q[k], kGarde) << k;
                if (lus + 32 <= s.size() - i) {
                    // Stopped by something it leaves to the caller, in its next block
                    // (or the two bytes its last character may take after it).
                    bool bon = true;
                    std::u16string const suite = DecodeReference(s.substr(i + lus, 18), true, &bon);
                    bool const quatre = std::any_of(suite.begin(), suite.end(), [](char16_t u) { return Haut(u); });
                    ASSERT_TRUE(!bon || quatre) << i << " " << lus;
                }
                decode += attendu;
                // The caller goes on one character at a time.
                bool valide = false;
                char32_t cp = 0;
                std::size_t const k = i + lus < s.size() ? Sequence(s, i + lus, &valide, &cp) : 0;
                if (valide)
                    Ajoute(decode, cp);
                else if (k > 0)
                    decode += u'\xFFFD';
                i += lus + k;
            }
            ASSERT_EQ(decode, DecodeReference(s, true));
        }
    }
}

// Every character of two and three bytes, each after a few ASCII letters so that
// it falls at every position of a block: the block decoders leave none of them
// to their caller and give the reference's units for each.
TEST(BlocsUTF8Differentiel, DecodageTousLesCaracteres)
{
    std::string s;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        s.append(c % 7, 'a');
        s += EncodeCodePoint(c);
    }
    std::u16string const attendu = DecodeReference(s, true);
    for (Forme const &forme : Formes()) {
        SCOPED_TRACE(forme.nom);
        std::vector<char16_t> q(s.size() + 8, kGarde);
        std::size_t lus = 0;
        std::size_t const nb = forme.decode(reinterpret_cast<unsigned char const *>(s.data()), s.size(), q.data(), &lus);
        ASSERT_GT(lus + 32, s.size());
        std::u16string const lu = DecodeReference(s.substr(0, lus), true);
        ASSERT_EQ(nb, lu.size());
        for (std::size_t k = 0; k < nb; ++k)
            ASSERT_EQ(q[k], lu[k]) << k;
    }
    EXPECT_EQ(std::u16string(ChaineN(s, ChaineN::kCodageUTF8).Prete()), attendu);
    EXPECT_EQ(UniChaine(s, UniChaine::kCodageUTF8).Texte(), attendu);
}

// Encodes u with the block encoder from its start, then from past every unit
// where it stopped, as its caller does: each call writes the reference's bytes
// of whole characters, never past its room, and stops only at a surrogate.
void EncodeDepuisChaqueArret(Forme const &forme, std::u16string const &u)
{
    std::size_t i = 0;
    while (i < u.size()) {
        std::size_t const n = u.size() - i;
        // The room the contract asks for: three bytes a unit and one more.
        std::size_t const place = 3 * n + 1;
        std::vector<char> s(place + 8, kGardeOctet);
        std::size_t lus = 99999;
        std::size_t const nb = forme.encode(u.data() + i, n, reinterpret_cast<unsigned char *>(s.data()), &lus);
        ASSERT_LE(lus, n);
        std::u16string const lu = u.substr(i, lus);
        ASSERT_TRUE(std::none_of(lu.begin(), lu.end(), [](char16_t c) { return Haut(c) || Bas(c); }));
        ASSERT_EQ(std::string(s.data(), nb), Joint(EncodeReference(lu, false)));
        for (std::size_t k = place; k < s.size(); ++k)
            ASSERT_EQ(s[k], kGardeOctet) << k;
        if (lus + 16 <= n) {
            std::u16string const suite = u.substr(i + lus, 8);
            ASSERT_TRUE(std::any_of(suite.begin(), suite.end(), [](char16_t c) { return Haut(c) || Bas(c); }));
        }
        i += lus + 1;
    }
}

TEST(BlocsUTF8Differentiel, EncodageDirect)
{
    for (Forme const &forme : Formes()) {
        SCOPED_TRACE(forme.nom);
        TexteDense h(5555);
        for (int t = 0; t < kTirages; ++t) {
            std::u16string const u = h.Unites(h.Entre(0, 200), t % 2 == 1);
            SCOPED_TRACE(testing::PrintToString(std::vector<int>(u.begin(), u.end())));
            EncodeDepuisChaqueArret(forme, u);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

// English-like text: ASCII runs long enough for the loops that take ASCII many
// units at a time, each broken by one character that ends such a loop, at every
// alignment: the bounds of the one-, two- and three-byte ranges, units whose
// high byte alone is set (what a narrowing with saturation could take for
// ASCII), pairs and lone surrogates.
TEST(BlocsUTF8Differentiel, EncodageLonguesSuitesASCII)
{
    static constexpr char16_t kCoupures[][2] = {{0x80, 0},    {0xFF, 0},    {0x100, 0},   {0x7FF, 0},
                                                {0x800, 0},   {0x7FFF, 0},  {0x8000, 0},  {0xFF00, 0},
                                                {0xFF80, 0},  {0xFFFF, 0},  {0xE9, 0},    {0x2019, 0},
                                                {0xD83D, 0xDE00}, {0xD800, 0}, {0xDC00, 0}};
    for (Forme const &forme : Formes()) {
        SCOPED_TRACE(forme.nom);
        TexteDense h(3232);
        for (int t = 0; t < 400; ++t) {
            std::u16string u;
            std::size_t const longueur = h.Entre(0, 400);
            while (u.size() < longueur) {
                for (std::size_t k = h.Entre(0, 100); k > 0; --k)
                    u += static_cast<char16_t>(h.Entre(0, 0x7F));
                char16_t const *c = kCoupures[h.Entre(0, std::size(kCoupures) - 1)];
                u += c[0];
                if (c[1] != 0)
                    u += c[1];
            }
            SCOPED_TRACE(testing::PrintToString(std::vector<int>(u.begin(), u.end())));
            EncodeDepuisChaqueArret(forme, u);
            if (testing::Test::HasFatalFailure())
                return;
            ChaineN const c(u.data(), u.size());
            std::size_t tailleN = 0;
            auto const n = c.PreteUTF8(0, nullptr, &tailleN);
            EXPECT_EQ(std::string(n.get(), tailleN), Joint(EncodeReference(u, false)));
            unsigned int tailleU = 0;
            auto const d = UniChaine(std::u16string_view(u)).DonneCString(UniChaine::kCodageUTF8, &tailleU);
            EXPECT_EQ(std::string(d.get(), tailleU), Joint(EncodeReference(u, true)));
        }
    }
}

TEST(BlocsUTF8Differentiel, DeuxClasses)
{
    TexteDense h(20261217);
    for (int t = 0; t < 400; ++t) {
        bool const fautes = t % 2 == 1;
        std::size_t const taille = h.Entre(0, 1) == 0 ? h.Entre(0, 80) : h.Entre(80, 3000);

        std::string const s = h.Octets(taille, fautes);
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(s.begin(), s.end())));
        EXPECT_EQ(std::u16string(ChaineN(s, ChaineN::kCodageUTF8).Prete()), DecodeReference(s, true));
        // UniChaine: ill-formed text through the charset cleaning first.
        bool bienForme = false;
        std::u16string attenduUni = DecodeReference(s, false, &bienForme);
        if (!bienForme)
            attenduUni = DecodeReference(boost::locale::conv::to_utf<char>(s, "utf8", boost::locale::conv::skip), false);
        EXPECT_EQ(UniChaine(s, UniChaine::kCodageUTF8).Texte(), attenduUni);
        // Into a caller's room of fewer units than the text gives: filled, never past.
        std::u16string const tout = DecodeReference(s, true);
        std::size_t const place = h.Entre(0, tout.size());
        std::vector<char16_t> q(place + 8, kGarde);
        nbk::ConvertisseurPourCodage(ChaineN::kCodageUTF8).DeConv(q.data(), place, s.data(), s.size());
        EXPECT_EQ(std::u16string(q.data(), place), tout.substr(0, place));
        for (std::size_t k = place; k < q.size(); ++k)
            ASSERT_EQ(q[k], kGarde) << k;

        std::u16string const u = h.Unites(taille, fautes);
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(u.begin(), u.end())));
        ChaineN const c(u.data(), u.size());
        std::size_t tailleN = 0;
        auto const n = c.PreteUTF8(0, nullptr, &tailleN);
        EXPECT_EQ(std::string(n.get(), tailleN), Joint(EncodeReference(u, false)));
        unsigned int tailleU = 0;
        auto const d = UniChaine(std::u16string_view(u)).DonneCString(UniChaine::kCodageUTF8, &tailleU);
        EXPECT_EQ(std::string(d.get(), tailleU), Joint(EncodeReference(u, true)));
    }
}

} // namespace

// UTF-8 exchange of both string classes against plain, one-character-at-a-time
// reference codecs, on random byte strings and random UTF-16 arrays: ill-formed
// and truncated sequences, lone surrogates, pairs, and ASCII runs long enough to
// cross any block the converters may read at once.

#include <gtest/gtest.h>

#include <boost/locale/encoding.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ConvertisseurChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/strings/ReferenceUTF8.h"

using nbk::ChaineN;

namespace {

using namespace referenceutf8;

// --- Random inputs -----------------------------------------------------------

class Hasard {
public:
    explicit Hasard(uint32_t graine) : g(graine) {}

    std::size_t Entre(std::size_t a, std::size_t b) { return std::uniform_int_distribution<std::size_t>(a, b)(g); }

    char32_t CodePoint()
    {
        switch (Entre(0, 4)) {
        case 0:
            return static_cast<char32_t>(Entre(0x80, 0x7FF));
        case 1: {
            char32_t c;
            do
                c = static_cast<char32_t>(Entre(0x800, 0xFFFF));
            while (c >= 0xD800 && c <= 0xDFFF);
            return c;
        }
        case 2:
            return static_cast<char32_t>(Entre(0x10000, 0x10FFFF));
        case 3: {
            static constexpr char32_t kBornes[] = {0x80,   0x7FF,   0x800,   0xD7FF,   0xE000,  0xFEFF,
                                                   0xFFFD, 0xFFFF,  0x10000, 0x10FFFF, 0xE9,    0x2019};
            return kBornes[Entre(0, std::size(kBornes) - 1)];
        }
        default:
            return static_cast<char32_t>(Entre(1, 0x7F));
        }
    }

    std::string Octets()
    {
        std::string s;
        std::size_t const pieces = Entre(0, 1) == 0 ? Entre(0, 24) : Entre(25, 200);
        for (std::size_t p = 0; p < pieces; ++p) {
            switch (Entre(0, 7)) {
            case 0: // a run of ASCII
                for (std::size_t k = Entre(1, 20); k > 0; --k)
                    s += static_cast<char>(Entre(0, 0x7F));
                break;
            case 1: // any byte
                s += static_cast<char>(Entre(0, 0xFF));
                break;
            case 2: { // a truncated sequence
                std::string const c = EncodeCodePoint(CodePoint());
                s += c.substr(0, Entre(1, c.size()));
                break;
            }
            case 3: { // overlong forms, encoded surrogates, past U+10FFFF
                static char const *const kMauvais[] = {"\xC0\xAF",     "\xC1\xBF",     "\xE0\x80\xAF", "\xE0\x9F\xBF",
                                                       "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x80\x80\x80",
                                                       "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",
                                                       "\x80",         "\xBF\xBF"};
                s += kMauvais[Entre(0, std::size(kMauvais) - 1)];
                break;
            }
            case 4: // a sequence whose continuation is replaced by ASCII
            {
                std::string c = EncodeCodePoint(CodePoint());
                if (c.size() > 1)
                    c[Entre(1, c.size() - 1)] = 'x';
                s += c;
                break;
            }
            default:
                s += EncodeCodePoint(CodePoint());
            }
        }
        return s;
    }

    std::u16string Unites()
    {
        std::u16string u;
        std::size_t const pieces = Entre(0, 1) == 0 ? Entre(0, 24) : Entre(25, 200);
        for (std::size_t p = 0; p < pieces; ++p) {
            switch (Entre(0, 5)) {
            case 0:
                for (std::size_t k = Entre(1, 20); k > 0; --k)
                    u += static_cast<char16_t>(Entre(1, 0x7F));
                break;
            case 1:
                u += static_cast<char16_t>(Entre(0xD800, 0xDBFF));
                break;
            case 2:
                u += static_cast<char16_t>(Entre(0xDC00, 0xDFFF));
                break;
            case 3:
                u += static_cast<char16_t>(Entre(0, 0xFFFF));
                break;
            default:
                Ajoute(u, CodePoint());
            }
        }
        return u;
    }

private:
    std::mt19937 g;
};

constexpr int kTirages = 2000;

std::string Affiche(std::string const &s)
{
    static char const kHex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : s) {
        r += kHex[c >> 4];
        r += kHex[c & 15];
        r += ' ';
    }
    return r;
}

TEST(UTF8Differentiel, DecodageDesDeuxClasses)
{
    Hasard h(20261216);
    for (int t = 0; t < kTirages; ++t) {
        std::string const s = h.Octets();
        SCOPED_TRACE(Affiche(s));

        // ChaineN: one U+FFFD for each maximal ill-formed subpart.
        ChaineN const c(s, ChaineN::kCodageUTF8);
        EXPECT_EQ(std::u16string(c.Prete()), DecodeReference(s, true));

        // Appended to a string that shares its units with a copy: the copy keeps them.
        ChaineN suite(u"d\u00E9but ");
        ChaineN const copie = suite;
        nbk::ConvertisseurPourCodage(ChaineN::kCodageUTF8).DeConv(suite, s.data(), s.size());
        EXPECT_EQ(std::u16string(suite.Prete()), u"d\u00E9but " + DecodeReference(s, true));
        EXPECT_EQ(suite.PreteUniCString()[suite.Longueur()], u'\0');
        EXPECT_EQ(std::u16string(copie.Prete()), u"d\u00E9but ");

        // UniChaine: well-formed text as it is; otherwise the charset cleaning,
        // whose output is then decoded with ill-formed bytes dropped.
        bool bienForme = false;
        std::u16string attendu = DecodeReference(s, false, &bienForme);
        if (!bienForme)
            attendu = DecodeReference(boost::locale::conv::to_utf<char>(s, "utf8", boost::locale::conv::skip), false);
        EXPECT_EQ(UniChaine(s, UniChaine::kCodageUTF8).Texte(), attendu);
    }
}

TEST(UTF8Differentiel, EncodageDesDeuxClasses)
{
    Hasard h(4242);
    for (int t = 0; t < kTirages; ++t) {
        std::u16string const u = h.Unites();
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(u.begin(), u.end())));

        std::vector<std::string> const carsN = EncodeReference(u, false);
        std::vector<std::string> const carsU = EncodeReference(u, true);
        std::string const toutN = Joint(carsN);
        std::string const toutU = Joint(carsU);
        ChaineN const c(u.data(), u.size());
        UniChaine const uc{std::u16string_view(u)};

        std::size_t tailleN = 99;
        auto const n = c.PreteUTF8(0, nullptr, &tailleN);
        ASSERT_EQ(tailleN, toutN.size());
        EXPECT_EQ(std::string(n.get(), tailleN), toutN);
        EXPECT_EQ(n[tailleN], '\0');

        unsigned int tailleU = 99;
        auto const d = uc.DonneCString(UniChaine::kCodageUTF8, &tailleU);
        ASSERT_EQ(tailleU, toutU.size());
        EXPECT_EQ(std::string(d.get(), tailleU), toutU);
        EXPECT_EQ(d[tailleU], '\0');

        // The string's own ready buffer (whose text ends at the first zero): made
        // for the first call, kept for a second, and for a longer text after.
        std::string const attendu = toutU.substr(0, toutU.find('\0'));
        UniChaine pret{std::u16string_view(u)};
        EXPECT_EQ(std::string(pret.PreteUTF8()), attendu);
        EXPECT_EQ(std::string(pret.PreteUTF8()), attendu);
        pret += uc;
        pret += uc;
        // (joined, a surrogate left alone at one end may pair with the next)
        std::string const triple = Joint(EncodeReference(u + u + u, true));
        EXPECT_EQ(std::string(pret.PreteUTF8()), triple.substr(0, triple.find('\0')));

        // Lent into a caller's buffer of any size: cut at a character boundary,
        // with the terminator inside the buffer, nothing written past it.
        std::size_t const taille = h.Entre(1, toutN.size() + 2);
        std::vector<char> tampon(taille + 8, '#');
        std::size_t ecrits = 99;
        c.PreteUTF8(taille, tampon.data(), &ecrits);
        std::string const attenduN = Prefixe(carsN, taille - 1);
        ASSERT_EQ(ecrits, attenduN.size());
        EXPECT_EQ(std::string(tampon.data(), ecrits), attenduN);
        EXPECT_EQ(tampon[ecrits], '\0');
        for (std::size_t k = taille; k < tampon.size(); ++k)
            ASSERT_EQ(tampon[k], '#');

        // Asking for the position map changes none of the bytes.
        std::vector<char> tamponMap(taille + 8, '#');
        nbk::MapPos map;
        std::size_t ecritsMap = 99;
        c.PreteUTF8(taille, tamponMap.data(), &ecritsMap, &map);
        ASSERT_EQ(ecritsMap, ecrits);
        EXPECT_EQ(tamponMap, tampon);
        nbk::MapPos mapEntiere;
        std::size_t tailleMap = 99;
        auto const m = c.PreteUTF8(0, nullptr, &tailleMap, &mapEntiere);
        ASSERT_EQ(tailleMap, toutN.size());
        EXPECT_EQ(std::string(m.get(), tailleMap + 1), toutN + '\0');

        std::size_t const tailleTampon = h.Entre(1, toutU.size() + 2);
        std::vector<char> tamponU(tailleTampon + 8, '#');
        unsigned int gardes = 99;
        uc.PreteCString(UniChaine::kCodageUTF8, static_cast<unsigned int>(tailleTampon), tamponU.data(), &gardes,
                        false);
        std::string const attenduU = Prefixe(carsU, tailleTampon - 1);
        ASSERT_EQ(gardes, attenduU.size());
        EXPECT_EQ(std::string(tamponU.data(), gardes), attenduU);
        EXPECT_EQ(tamponU[gardes], '\0');
        for (std::size_t k = tailleTampon; k < tamponU.size(); ++k)
            ASSERT_EQ(tamponU[k], '#');
    }
}

// Three-byte characters with a pair among them, lent into buffers of every
// size: the tightest cases for a cut at a character boundary.
TEST(UTF8Differentiel, CoupureAutourDUnePaire)
{
    for (std::size_t avant = 0; avant < 40; ++avant) {
        std::u16string u(avant, u'\x20AC');
        u += u"\U0001F600\x20AC\x20AC\xD800";
        u += std::u16string(20, u'\x2019');
        SCOPED_TRACE(avant);
        std::vector<std::string> const carsN = EncodeReference(u, false);
        std::vector<std::string> const carsU = EncodeReference(u, true);
        ChaineN const c(u.data(), u.size());
        UniChaine const uc{std::u16string_view(u)};
        for (std::size_t taille = 1; taille <= Joint(carsN).size() + 2; ++taille) {
            std::vector<char> tampon(taille + 8, '#');
            std::size_t ecrits = 0;
            c.PreteUTF8(taille, tampon.data(), &ecrits);
            ASSERT_EQ(std::string(tampon.data(), ecrits), Prefixe(carsN, taille - 1)) << taille;
            ASSERT_EQ(tampon[ecrits], '\0');
            ASSERT_EQ(tampon[taille], '#');

            std::vector<char> tamponU(taille + 8, '#');
            unsigned int gardes = 0;
            uc.PreteCString(UniChaine::kCodageUTF8, static_cast<unsigned int>(taille), tamponU.data(), &gardes, false);
            ASSERT_EQ(std::string(tamponU.data(), gardes), Prefixe(carsU, taille - 1)) << taille;
            ASSERT_EQ(tamponU[gardes], '\0');
            ASSERT_EQ(tamponU[taille], '#');
        }
    }
}

} // namespace

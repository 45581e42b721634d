// Plain one-character-at-a-time UTF-8 codecs, the reference that the block-at-a-time
// converters of both string classes are checked against (by the differential test
// and by the fuzz harness): each maximal ill-formed subpart decodes to one U+FFFD,
// and a lone surrogate encodes alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace referenceutf8 {

// Length of the well-formed sequence at s[i], or the length of its maximal
// ill-formed subpart (at least 1) with *valide false.
inline std::size_t Sequence(std::string const &s, std::size_t i, bool *valide, char32_t *cp)
{
    auto const b = static_cast<unsigned char>(s[i]);
    *valide = false;
    if (b < 0x80) {
        *valide = true;
        *cp = b;
        return 1;
    }
    std::size_t len;
    unsigned char bas = 0x80, haut = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        len = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        len = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        len = 4;
    else
        return 1;
    if (b == 0xE0)
        bas = 0xA0;
    if (b == 0xED)
        haut = 0x9F;
    if (b == 0xF0)
        bas = 0x90;
    if (b == 0xF4)
        haut = 0x8F;
    char32_t c = b & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if (i + k >= s.size())
            return k;
        auto const o = static_cast<unsigned char>(s[i + k]);
        unsigned char const mn = k == 1 ? bas : 0x80, mx = k == 1 ? haut : 0xBF;
        if (o < mn || o > mx)
            return k;
        c = (c << 6) | (o & 0x3F);
    }
    *valide = true;
    *cp = c;
    return len;
}

inline void Ajoute(std::u16string &u, char32_t c)
{
    if (c < 0x10000) {
        u += static_cast<char16_t>(c);
    } else {
        u += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        u += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// Each maximal ill-formed subpart gives U+FFFD (replace) or nothing (drop).
inline std::u16string DecodeReference(std::string const &s, bool remplace, bool *bienForme = nullptr)
{
    std::u16string u;
    bool toutValide = true;
    for (std::size_t i = 0; i < s.size();) {
        bool valide;
        char32_t cp = 0;
        std::size_t const n = Sequence(s, i, &valide, &cp);
        if (valide)
            Ajoute(u, cp);
        else if (remplace)
            u += u'\xFFFD';
        else
            toutValide = false;
        if (!valide)
            toutValide = false;
        i += n;
    }
    if (bienForme)
        *bienForme = toutValide;
    return u;
}

inline std::string EncodeCodePoint(char32_t c)
{
    std::string o;
    if (c < 0x80) {
        o += static_cast<char>(c);
    } else if (c < 0x800) {
        o += static_cast<char>(0xC0 | (c >> 6));
        o += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        o += static_cast<char>(0xE0 | (c >> 12));
        o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        o += static_cast<char>(0xF0 | (c >> 18));
        o += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (c & 0x3F));
    }
    return o;
}

inline bool Haut(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool Bas(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The encoding of each character; a lone surrogate is written as U+FFFD
// (remplace) or as its own three bytes.
inline std::vector<std::string> EncodeReference(std::u16string const &u, bool remplace)
{
    std::vector<std::string> cars;
    for (std::size_t i = 0; i < u.size();) {
        if (Haut(u[i]) && i + 1 < u.size() && Bas(u[i + 1])) {
            cars.push_back(EncodeCodePoint(0x10000 + ((char32_t(u[i]) - 0xD800) << 10) + (u[i + 1] - 0xDC00)));
            i += 2;
            continue;
        }
        bool const seul = Haut(u[i]) || Bas(u[i]);
        cars.push_back(EncodeCodePoint(seul && remplace ? 0xFFFD : u[i]));
        ++i;
    }
    return cars;
}

// Whole characters that fit in n bytes.
inline std::string Prefixe(std::vector<std::string> const &cars, std::size_t n)
{
    std::string r;
    for (auto const &c : cars) {
        if (r.size() + c.size() > n)
            break;
        r += c;
    }
    return r;
}

inline std::string Joint(std::vector<std::string> const &cars)
{
    return Prefixe(cars, SIZE_MAX);
}

} // namespace referenceutf8

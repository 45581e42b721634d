#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace nbk {

// Whether two texts hold the same code units. The standard comparison of
// char16_t views walks them a unit at a time, for an order equality never
// needs: the bytes are compared at once, and a text compared with itself (the
// same buffer) not at all. Where this is called, the texts are most often
// equal and read to their end, and most are words: those of 4 to 16 units are
// compared in place, by 8-byte words from each end (overlapping when the
// length is no multiple of 8 bytes), rather than through a call of memcmp.
inline bool MemesUnites(std::u16string_view a, std::u16string_view b)
{
    std::size_t const n = a.size();
    if (n != b.size())
        return false;
    if (a.data() == b.data())
        return true;
    std::size_t const octets = n * sizeof(char16_t);
    if (octets < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    if (octets > 32)
        return std::memcmp(a.data(), b.data(), octets) == 0;
    char const *const x = reinterpret_cast<char const *>(a.data());
    char const *const y = reinterpret_cast<char const *>(b.data());
    auto const mot = [](char const *p) {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    if (mot(x) != mot(y) || mot(x + octets - 8) != mot(y + octets - 8))
        return false;
    return octets <= 16 || (mot(x + 8) == mot(y + 8) && mot(x + octets - 16) == mot(y + octets - 16));
}

} // namespace nbk

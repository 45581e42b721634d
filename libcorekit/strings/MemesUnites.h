#pragma once

#include <cstring>
#include <string_view>

namespace nbk {

// Whether two texts hold the same code units. The standard comparison of
// char16_t views walks them a unit at a time, for an order equality never
// needs: the bytes are compared at once, and a text compared with itself (the
// same buffer) not at all. Where this is called, the texts are most often
// equal and read to their end.
inline bool MemesUnites(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           (a.data() == b.data() || a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

} // namespace nbk

#pragma once

// Internal to the personal dictionaries.

#include <cstring>
#include <string_view>

namespace rdico {

// Whether two texts hold the same units. The standard comparison of UTF-16
// views orders them unit by unit in a loop; equality needs no order, and the
// bytes compared at once settle it (most texts compared so, the repeated
// inflections of an entry, are equal, and read to their end).
inline bool MemesUnites(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

} // namespace rdico

#pragma once

// The const forms of the string editing operations: the edit is made on a copy and
// the original is left as it was (a copy shares its storage until it is written).

#include <utility>

namespace nbk::detail {

template <typename Chaine, typename Edition>
Chaine CopieEditee(Chaine const &source, Edition &&edition)
{
    Chaine copie(source);
    std::forward<Edition>(edition)(copie);
    return copie;
}

} // namespace nbk::detail

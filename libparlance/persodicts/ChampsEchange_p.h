#pragma once

// Internal to the exchange formats of personal dictionaries: the cut of a line
// into its fields and the reading of a definition field, shared by the
// exchange conversion and the import driver.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class eLangue : int32_t;

namespace rdico {

// The pieces of t between the separators, empty pieces included (a text without
// a separator is one piece).
inline std::vector<std::u16string> DecoupeChampsEchange(std::u16string_view t, char16_t separateur)
{
    std::vector<std::u16string> morceaux;
    std::size_t debut = 0;
    while (true) {
        std::size_t const pos = t.find(separateur, debut);
        if (pos == std::u16string_view::npos) {
            morceaux.emplace_back(t.substr(debut));
            return morceaux;
        }
        morceaux.emplace_back(t.substr(debut, pos - debut));
        debut = pos + 1;
    }
}

// The definitions of a tab-separated definition field, in order, each handed to
// f with its language (a field without a leading unescaped "|" is one
// definition of langueParDefaut) and its unescaped text, which lives only
// during the call: a view of the field itself when nothing was unescaped.
void PourChaqueDefinitionTabulee(std::u16string_view champ, eLangue langueParDefaut,
                                 std::function<void(eLangue, std::u16string_view)> const &f);

} // namespace rdico

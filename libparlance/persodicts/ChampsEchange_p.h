#pragma once

// Internal to the exchange formats of personal dictionaries: the cut of a line
// into its fields and the reading of a definition field, shared by the
// exchange conversion and the import driver.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

// A callable taken by reference for the length of a call (no copy, no
// allocation): the import reads a definition field a line, with a callback
// holding a few references, which std::function would allocate for.
class AppelDefinitionTabulee {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, AppelDefinitionTabulee>)
    AppelDefinitionTabulee(F &&f)
        : objet(const_cast<void *>(static_cast<void const *>(std::addressof(f)))),
          appel([](void *o, eLangue langue, std::u16string_view texte) {
              (*static_cast<std::remove_reference_t<F> *>(o))(langue, texte);
          })
    {
    }
    void operator()(eLangue langue, std::u16string_view texte) const { appel(objet, langue, texte); }

private:
    void *objet;
    void (*appel)(void *, eLangue, std::u16string_view);
};

// The definitions of a tab-separated definition field, in order, each handed to
// f with its language (a field without a leading unescaped "|" is one
// definition of langueParDefaut) and its unescaped text, which lives only
// during the call: a view of the field itself when nothing was unescaped.
void PourChaqueDefinitionTabulee(std::u16string_view champ, eLangue langueParDefaut, AppelDefinitionTabulee f);

} // namespace rdico

#pragma once

// Helpers shared by the saved forms of search values and of criteria trees: texts
// to and from the UTF-8 of property trees, and numbers written and read without
// the process locale.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "libcorekit/strings/UniChaine.h"

namespace sauvegarde_requete {

// Every unit, zero units included; an unpaired surrogate becomes U+FFFD.
inline std::string EnUtf8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

// Ill-formed sequences of outside text are dropped.
inline UniChaine DepuisUtf8(std::string_view texte)
{
    std::u16string unites;
    UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(texte, unites);
    return UniChaine(std::u16string_view(unites));
}

inline std::string Decimal(int64_t n)
{
    char tampon[24];
    auto const r = std::to_chars(tampon, tampon + sizeof tampon, n);
    return std::string(tampon, r.ptr);
}

inline UniChaine DecimalUni(int64_t n)
{
    return DepuisUtf8(Decimal(n));
}

// The whole text (blanks around it allowed) as a signed 64-bit integer; nothing
// for any other text.
inline std::optional<int64_t> EntierStrict(std::string_view texte)
{
    while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t'))
        texte.remove_prefix(1);
    while (!texte.empty() && (texte.back() == ' ' || texte.back() == '\t'))
        texte.remove_suffix(1);
    if (!texte.empty() && texte.front() == '+')
        texte.remove_prefix(1);
    int64_t n = 0;
    auto const r = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    if (texte.empty() || r.ec != std::errc() || r.ptr != texte.data() + texte.size())
        return std::nullopt;
    return n;
}

// A signed 32-bit integer of a property tree: 0 when the text is not one.
inline int32_t Entier32Arbre(std::string const &texte)
{
    std::optional<int64_t> const n = EntierStrict(texte);
    return n && *n >= INT32_MIN && *n <= INT32_MAX ? static_cast<int32_t>(*n) : 0;
}

} // namespace sauvegarde_requete

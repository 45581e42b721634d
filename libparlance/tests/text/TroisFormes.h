// Runs one table of cases through the three string forms of the engine's text
// routines: nbk::ChaineN, UniChaine and a pointer with a length (or two pointers).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace trois_formes {

enum class Forme { kChaineN, kUniChaine, kPointeur };
inline constexpr Forme kFormes[] = {Forme::kChaineN, Forme::kUniChaine, Forme::kPointeur};

inline char const *Nom(Forme f)
{
    switch (f) {
    case Forme::kChaineN:
        return "ChaineN";
    case Forme::kUniChaine:
        return "UniChaine";
    default:
        return "pointeur";
    }
}

inline std::u16string Texte(nbk::ChaineN const &s)
{
    return std::u16string(s.Prete());
}

inline std::u16string Texte(UniChaine const &s)
{
    return s.Texte();
}

// A copy of the units in a buffer of exactly their size, so that a read past the
// range reaches past the allocation and the address sanitizer reports it.
struct Tampon {
    explicit Tampon(std::u16string_view v) : donnees(new char16_t[v.size() ? v.size() : 1]), taille(v.size())
    {
        std::copy(v.begin(), v.end(), donnees);
    }
    ~Tampon() { delete[] donnees; }
    Tampon(Tampon const &) = delete;
    Tampon &operator=(Tampon const &) = delete;
    char16_t *debut() { return donnees; }
    char16_t *fin() { return donnees + taille; }
    int n() const { return static_cast<int>(taille); }
    std::u16string Texte() const { return std::u16string(donnees, taille); }

    char16_t *donnees;
    std::size_t taille;
};

// Calls f(forme) for each form with a trace naming the form and the case.
template <typename F>
void PourChaqueForme(char const *cas, F f)
{
    for (Forme forme : kFormes) {
        SCOPED_TRACE(std::string(cas) + " / " + Nom(forme));
        f(forme);
    }
}

} // namespace trois_formes

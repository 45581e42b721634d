// Helpers for tests that run one table of cases through both string classes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace deux_classes {

template <typename S>
S Fait(std::u16string_view v)
{
    return S(v);
}

inline std::u16string Texte(UniChaine const &s)
{
    return s.Texte();
}

inline std::u16string Texte(nbk::ChaineN const &s)
{
    return std::u16string(s.Prete());
}

// The engine string keeps a zero unit after its text through every edit.
inline bool TermineParZero(nbk::ChaineN const &s)
{
    return s.PreteUniCString()[s.Longueur()] == 0;
}

inline bool TermineParZero(UniChaine const &)
{
    return true;
}

inline std::string Nom(UniChaine const *)
{
    return "UniChaine";
}

inline std::string Nom(nbk::ChaineN const *)
{
    return "ChaineN";
}

// Readable form of units for failure messages.
inline std::string Montre(std::u16string const &u)
{
    std::string r;
    for (char16_t c : u) {
        if (c >= 0x20 && c < 0x7F) {
            r += static_cast<char>(c);
        } else {
            char tampon[12];
            std::snprintf(tampon, sizeof tampon, "\\u%04X", static_cast<unsigned>(c));
            r += tampon;
        }
    }
    return r;
}

// One case of a table: a text, what the operation must leave, and a label.
struct Cas {
    char const *nom;
    std::u16string entree;
    std::u16string attendu;
};

// Runs operation (a generic callable taking the string by reference) on both
// classes for every case.
template <typename Operation>
void SurLesDeux(std::initializer_list<Cas> cas, Operation operation)
{
    auto une = [&](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (Cas const &c : cas) {
            S s = Fait<S>(c.entree);
            operation(s);
            EXPECT_EQ(Texte(s), c.attendu) << Nom(type) << " / " << c.nom << ": got \"" << Montre(Texte(s)) << "\"";
            EXPECT_TRUE(TermineParZero(s)) << Nom(type) << " / " << c.nom;
        }
    };
    une(static_cast<UniChaine *>(nullptr));
    une(static_cast<nbk::ChaineN *>(nullptr));
}

// The explanation that an out-of-range exception carries: "index=i min=0 max=n",
// each number shown as its low 32 bits read as a signed value (a position that
// wrapped below zero in size_t reads -1, -2, ...).
inline std::string Borne(uint64_t index, uint64_t maximum)
{
    auto const signe = [](uint64_t n) { return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(n))); };
    return "index=" + signe(index) + " min=0 max=" + signe(maximum);
}

template <typename F>
std::string ExplicationDe(F f)
{
    try {
        f();
    } catch (nbk::exceptions::IndexHorsBorne const &e) {
        return e.Explication().PreteUTF8();
    }
    return "no exception";
}

} // namespace deux_classes

// Helpers for tests that run one table of cases through both string classes,
// UniChaine and nbk::ChaineN.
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

constexpr uint32_t kLig = 1, kAcc = 2, kCas = 4, kBEP = 8, kBla = 16, kMul = 32, kTDU = 64;

inline UniChaine::Malgray OU(uint32_t o)
{
    return static_cast<UniChaine::Malgray>(o);
}

inline nbk::ChaineN::Malgray ON(uint32_t o)
{
    return static_cast<nbk::ChaineN::Malgray>(o);
}

inline UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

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

template <typename S>
constexpr bool kEstMoteur = std::is_same_v<S, nbk::ChaineN>;

template <typename S>
auto Options(uint32_t o)
{
    if constexpr (kEstMoteur<S>)
        return ON(o);
    else
        return OU(o);
}

// Readable form of units for failure messages.
inline std::string Montre(std::u16string_view u)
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

// Calls f with a null pointer of each class, so that a generic lambda can take the
// class from its argument's type.
template <typename F>
void PourLesDeux(F f)
{
    f(static_cast<UniChaine *>(nullptr));
    f(static_cast<nbk::ChaineN *>(nullptr));
}

// One case of a table: a text, what the operation must leave, and a label.
struct Cas {
    char const *nom;
    std::u16string entree;
    std::u16string attendu;
};

// Runs operation on a string of class S made from each case's text.
template <typename S, typename Operation>
void SurUne(std::initializer_list<Cas> cas, Operation operation)
{
    std::string const nom = Nom(static_cast<S *>(nullptr));
    for (Cas const &c : cas) {
        S s = Fait<S>(c.entree);
        operation(s);
        EXPECT_EQ(Texte(s), c.attendu) << nom << " / " << c.nom << ": got \"" << Montre(Texte(s)) << "\"";
        EXPECT_TRUE(TermineParZero(s)) << nom << " / " << c.nom;
    }
}

// Runs operation (a generic callable taking the string by reference) on both
// classes for every case.
template <typename Operation>
void SurLesDeux(std::initializer_list<Cas> cas, Operation operation)
{
    SurUne<UniChaine>(cas, operation);
    SurUne<nbk::ChaineN>(cas, operation);
}

// The explanation that an out-of-range exception carries: "index=i min=0 max=n",
// each number shown as its low 32 bits read as a signed value (a position that
// wrapped below zero in size_t reads -1, -2, ...).
inline std::string Borne(uint64_t index, uint64_t maximum)
{
    auto const signe = [](uint64_t n) { return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(n))); };
    return "index=" + signe(index) + " min=0 max=" + signe(maximum);
}

// The explanation of the out-of-range exception that f raises, or "no exception".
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

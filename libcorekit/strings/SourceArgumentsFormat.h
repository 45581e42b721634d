#pragma once

// The two ways the printf-like formatters receive their arguments: a typed list
// (Format) or a C argument list (vFormat with va_list), behind one interface.

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <limits>
#include <optional>

#include "libcorekit/strings/ArgumentsFormat.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk::format {

// The type a conversion reads from a C argument list.
enum class Demande { kInt, kUnsigned, kInt64, kUint64, kDouble, kUniChaine, kChaineN, kPointeur };

class SourceArguments {
public:
    virtual ~SourceArguments() = default;
    // The next argument; false when none is left.
    virtual bool Suivant(Demande demande, ArgumentFormat &argument) = 0;
};

class SourceListe final : public SourceArguments {
public:
    explicit SourceListe(ListeArgumentsFormat liste) : liste(liste) {}
    bool Suivant(Demande, ArgumentFormat &argument) override
    {
        if (liste.arguments == nullptr || suivant >= liste.nombre)
            return false;
        argument = liste.arguments[suivant++];
        return true;
    }

private:
    ListeArgumentsFormat liste;
    std::size_t suivant = 0;
};

// Reads each argument with the type its conversion names: the caller of a
// va_list form must pass exactly those types.
class SourceVaList final : public SourceArguments {
public:
    explicit SourceVaList(va_list arguments) { va_copy(liste, arguments); }
    ~SourceVaList() override { va_end(liste); }
    SourceVaList(SourceVaList const &) = delete;
    SourceVaList &operator=(SourceVaList const &) = delete;

    bool Suivant(Demande demande, ArgumentFormat &argument) override
    {
        switch (demande) {
        case Demande::kInt: argument = ArgumentFormat(va_arg(liste, int)); break;
        case Demande::kUnsigned: argument = ArgumentFormat(va_arg(liste, unsigned int)); break;
        case Demande::kInt64: argument = ArgumentFormat(va_arg(liste, int64_t)); break;
        case Demande::kUint64: argument = ArgumentFormat(va_arg(liste, uint64_t)); break;
        case Demande::kDouble: argument = ArgumentFormat(va_arg(liste, double)); break;
        case Demande::kUniChaine: argument = ArgumentFormat(va_arg(liste, UniChaine const *)); break;
        case Demande::kChaineN: argument = ArgumentFormat(va_arg(liste, ChaineN const *)); break;
        case Demande::kPointeur: argument = ArgumentFormat(va_arg(liste, void const *)); break;
        }
        return true;
    }

private:
    va_list liste;
};

// Conversions of an argument to what a conversion writes; empty when the
// argument has no such reading (a string for a number, a number for a string).
inline std::optional<int64_t> CommeEntier(ArgumentFormat const &a)
{
    switch (a.genre) {
    case ArgumentFormat::kEntier: return a.entier;
    case ArgumentFormat::kNonSigne: return static_cast<int64_t>(a.nonSigne);
    case ArgumentFormat::kReel:
        if (std::isnan(a.reel))
            return 0;
        if (a.reel <= -9223372036854775808.0)
            return std::numeric_limits<int64_t>::min();
        if (a.reel >= 9223372036854775808.0)
            return std::numeric_limits<int64_t>::max();
        return static_cast<int64_t>(a.reel);
    case ArgumentFormat::kPointeur: return static_cast<int64_t>(reinterpret_cast<uintptr_t>(a.pointeur));
    default: return std::nullopt;
    }
}

// An int argument read as unsigned keeps 32 bits, as the C conversion does.
inline std::optional<uint64_t> CommeNonSigne(ArgumentFormat const &a)
{
    if (a.genre == ArgumentFormat::kNonSigne)
        return a.nonSigne;
    if (a.genre == ArgumentFormat::kEntier && a.entier < 0 && a.entier >= std::numeric_limits<int32_t>::min())
        return static_cast<uint32_t>(a.entier);
    if (a.genre == ArgumentFormat::kReel && a.reel < 0)
        return 0;
    std::optional<int64_t> const v = CommeEntier(a);
    if (!v)
        return std::nullopt;
    return static_cast<uint64_t>(*v);
}

inline std::optional<double> CommeReel(ArgumentFormat const &a)
{
    switch (a.genre) {
    case ArgumentFormat::kReel: return a.reel;
    case ArgumentFormat::kEntier: return static_cast<double>(a.entier);
    case ArgumentFormat::kNonSigne: return static_cast<double>(a.nonSigne);
    default: return std::nullopt;
    }
}

// The address an argument names, for "%p".
inline std::optional<uint64_t> CommeAdresse(ArgumentFormat const &a)
{
    switch (a.genre) {
    case ArgumentFormat::kUniChaine: return reinterpret_cast<uintptr_t>(a.uni);
    case ArgumentFormat::kChaineN: return reinterpret_cast<uintptr_t>(a.chaineN);
    case ArgumentFormat::kPointeur: return reinterpret_cast<uintptr_t>(a.pointeur);
    case ArgumentFormat::kEntier: return static_cast<uint64_t>(a.entier);
    case ArgumentFormat::kNonSigne: return a.nonSigne;
    default: return std::nullopt;
    }
}

// Adds one decimal digit to a width without overflowing it.
template <typename N>
N AjouteChiffre(N largeur, char16_t chiffre)
{
    N const d = static_cast<N>(chiffre - u'0');
    if (largeur > (std::numeric_limits<N>::max() - d) / 10)
        return std::numeric_limits<N>::max();
    return largeur * 10 + d;
}

} // namespace nbk::format

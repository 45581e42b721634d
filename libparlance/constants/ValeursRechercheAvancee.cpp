/*
 * Defines the option identifiers of the advanced search and converts between them and their
 * numeric codes. The value list is expanded once to define the identifiers and once to build a raw
 * table, which compile-time functions then number and divide into ranges. The conversions and
 * ValeursEnumerationCritere read slices of the numbered table through Valeurs, so codes and
 * listings agree.
 */
#include "libparlance/constants/ValeursRechercheAvancee.h"

#include <array>
#include <cstddef>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OrdreChargement.h"

#define VALEUR(enumeration, nom, ident, bloc, court, long_, commentaireCourt, commentaire) \
    PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const nom(ident, -1, TagStatique{});
#include "libparlance/constants/ValeursRechercheAvancee.inc"
#undef VALEUR

namespace {

enum eEnumeration : int {
#define PARLANCE_ENUM(X, critere) kEnum##X,
    PARLANCE_ENUMERATIONS_CRITERES(PARLANCE_ENUM)
#undef PARLANCE_ENUM
        kNbEnumerations
};

// Expanded from the same list as eEnumeration, so kCriteres[e] is the criterion of enumeration e.
constexpr int32_t kCriteres[] = {
#define PARLANCE_CRITERE(X, critere) critere,
    PARLANCE_ENUMERATIONS_CRITERES(PARLANCE_CRITERE)
#undef PARLANCE_CRITERE
};

struct ValeurBrute {
    eEnumeration enumeration;
    InfoValeurEnumeration info;
};

// Every value of every enumeration, each enumeration's values together, in code order.
constexpr ValeurBrute kBrutes[] = {
#define VALEUR(enumeration, nom, ident, bloc, court, long_, commentaireCourt, commentaire)                   \
    {kEnum##enumeration,                                                                                    \
     {&nom, 0, bloc, ChaineLocalisable(court, commentaireCourt, "Ling"), ChaineLocalisable(long_, commentaire, "Ling")}},
#include "libparlance/constants/ValeursRechercheAvancee.inc"
#undef VALEUR
};
constexpr std::size_t kNbValeurs = std::size(kBrutes);

// The values with their codes, counted from 1 within each enumeration.
constexpr std::array<InfoValeurEnumeration, kNbValeurs> Numerote()
{
    std::array<InfoValeurEnumeration, kNbValeurs> r{};
    int32_t code = 0;
    for (std::size_t i = 0; i < kNbValeurs; ++i) {
        // The code restarts at 1 when the enumeration changes: rows of A, A, B, B, B get 1, 2, 1,
        // 2, 3. Rows of one enumeration have to stay together in the list, or its codes would
        // start over.
        code = (i > 0 && kBrutes[i - 1].enumeration == kBrutes[i].enumeration) ? code + 1 : 1;
        r[i] = kBrutes[i].info;
        r[i].code = code;
    }
    return r;
}
// Holds the addresses of the identifiers, so the table is complete at compile time, but an
// identifier can be read through it only once loading has built it.
constexpr std::array<InfoValeurEnumeration, kNbValeurs> kValeurs = Numerote();

// A slice of kValeurs. An enumeration without rows keeps the defaults and so gives an empty slice.
struct Plage {
    std::size_t debut = 0;
    std::size_t nombre = 0;
};

constexpr std::array<Plage, kNbEnumerations> CalculePlages()
{
    std::array<Plage, kNbEnumerations> r{};
    // Going backwards, the last write to debut is the enumeration's first row. Rows of A, A, B, B,
    // B give A start 0 and count 2, B start 2 and count 3.
    for (std::size_t i = kNbValeurs; i-- > 0;) {
        r[kBrutes[i].enumeration].debut = i;
        ++r[kBrutes[i].enumeration].nombre;
    }
    return r;
}
constexpr std::array<Plage, kNbEnumerations> kPlages = CalculePlages();

constexpr std::span<InfoValeurEnumeration const> Valeurs(eEnumeration e)
{
    return std::span<InfoValeurEnumeration const>(kValeurs).subspan(kPlages[e].debut, kPlages[e].nombre);
}

UniChaine const &IdentPourCode(eEnumeration e, unsigned int code)
{
    std::span<InfoValeurEnumeration const> const v = Valeurs(e);
    // Codes count from 1, so code n is at index n - 1; zero and codes past the last value give
    // kUniChaineNulle.
    if (code < 1 || static_cast<std::size_t>(code) > v.size())
        return kUniChaineNulle;
    return *v[static_cast<std::size_t>(code) - 1].ident;
}

unsigned int CodePourIdent(eEnumeration e, UniChaine const &ident)
{
    for (InfoValeurEnumeration const &v : Valeurs(e))
        if (*v.ident == ident)
            return static_cast<unsigned int>(v.code);
    // No value has code 0, so it can stand for an unknown identifier; IdentPourCode turns it into
    // kUniChaineNulle.
    return 0;
}

} // namespace

// Pastes X into two function names and the enumerator, so an enumeration added to the list gets
// its conversions as well.
#define PARLANCE_DEFINIS_CONVERSIONS(X, critere)                                                             \
    UniChaine const &Enum##X##AIdent##X(unsigned int code) { return IdentPourCode(kEnum##X, code); }      \
    unsigned int Ident##X##AEnum##X(UniChaine const &ident) { return CodePourIdent(kEnum##X, ident); }
PARLANCE_ENUMERATIONS_CRITERES(PARLANCE_DEFINIS_CONVERSIONS)
#undef PARLANCE_DEFINIS_CONVERSIONS

std::span<InfoValeurEnumeration const> ValeursEnumerationCritere(int32_t codeCritere)
{
    // The first enumeration tied to the criterion answers; a criterion without one gives an empty
    // span. The span refers to static data and stays valid after the call.
    for (int e = 0; e < kNbEnumerations; ++e)
        if (kCriteres[e] == codeCritere)
            return Valeurs(static_cast<eEnumeration>(e));
    return {};
}

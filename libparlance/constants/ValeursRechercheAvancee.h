#pragma once

// The values of the enumerated criteria of the advanced search (grammatical category,
// domain, encyclopedic data, regional form, language level, grammatical number,
// gender, rectified orthography, positive/negative, strong/weak, language of
// origin). A value travels as its identifier (its constant's name without the
// prefix: kGenreMasculin is "Masculin") in queries and on the result page; the data
// and the search index carry it as a code, from 1 in the order of its enumeration.
//
// The identifiers are UniChaine texts built while the library loads (group
// kOrdreClesOptions), read-only afterwards; the functions only read: any thread.
// Equal texts of different enumerations ("Neutre", "Interjection", "NomPropre") never
// meet: each conversion handles one enumeration.

#include <cstdint>
#include <span>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/ExportParlance.h"

class UniChaine;

#define VALEUR(enumeration, nom, ident, bloc, court, long_, commentaireCourt, commentaire) \
    extern LIBPARLANCE_EXPORT UniChaine const nom;
#include "libparlance/constants/ValeursRechercheAvancee.inc"
#undef VALEUR

// The enumerations with the code of their criterion.
#define PARLANCE_ENUMERATIONS_CRITERES(X)                                                                   \
    X(CategorieGrammaticale, 2)                                                                             \
    X(Domaine, 4) X(DonneesEncyclopediques, 5) X(Region, 10) X(NiveauDeLangue, 11) X(Nombre, 12) X(Genre, 13) \
        X(GraphieRectifiee, 14) X(PositifNegatif, 15) X(FortFaible, 16) X(LangueOrigine, 19)

// For each enumeration X: EnumXAIdentX (code) gives the identifier, the shared null
// string for code 0 and for a code beyond the list; IdentXAEnumX (identifier) gives
// the code, 0 for an identifier that is not in the list (exact, case-sensitive).
#define PARLANCE_DECLARE_CONVERSIONS(X, critere)                                    \
    LIBPARLANCE_EXPORT UniChaine const &Enum##X##AIdent##X(unsigned int code);     \
    LIBPARLANCE_EXPORT unsigned int Ident##X##AEnum##X(UniChaine const &ident);
PARLANCE_ENUMERATIONS_CRITERES(PARLANCE_DECLARE_CONVERSIONS)
#undef PARLANCE_DECLARE_CONVERSIONS

// One value with its labels (domain "Ling"; the comments name the value and the
// criterion) and its display block (0 except for the domains, in six blocks).
struct LIBPARLANCE_EXPORT InfoValeurEnumeration {
    UniChaine const *ident;
    int32_t code;
    uint8_t bloc;
    ChaineLocalisable etiquetteAbregee;
    ChaineLocalisable etiquette;
};

// The values of the criterion of that code in code order; empty for a criterion that
// is not enumerated.
LIBPARLANCE_EXPORT std::span<InfoValeurEnumeration const> ValeursEnumerationCritere(int32_t codeCritere);

// The feminine label of a language of origin, the adjective that agrees with
// "langue" ("latine"; context "étiquette féminine du critère Langue d’origine"), and
// its abbreviation ("lat."; context "abréviation de latine (étiquette féminine du
// critère Langue d’origine)"), domain "Ling"; empty for an identifier that is not a
// language of origin.
LIBPARLANCE_EXPORT ChaineLocalisable DonneEtiquetteFemininCritereLangueOrigine(UniChaine const &ident);
LIBPARLANCE_EXPORT ChaineLocalisable DonneEtiquetteAbregeeFemininCritereLangueOrigine(UniChaine const &ident);

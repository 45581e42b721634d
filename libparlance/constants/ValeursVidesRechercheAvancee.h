#pragma once

// The shared empty values of the advanced search, the separators with which it
// writes the definition of a word sense, and the packing of frequencies in glossary
// results.
//
// Classes that hand out references to the values they hold (a word's domains, a
// dynamic value's list, a criterion value's inflections...) hand out the shared
// empty value of the kind when they hold none: ValeurVideRechercheAvancee<T>() is one
// value-initialised T per type for the whole library, built on first use (thread-safe)
// and never changed, so that two callers get the same object.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

template <typename T>
T const &ValeurVideRechercheAvancee()
{
    static T const vide{};
    return vide;
}

// The three separator tables of a sense's definition, indexed by eLangue (0 none,
// 1 French, 2 English, 3 the next language); a language beyond 3 reads as 0.
// Between the labels and the definition: "", no-break space + ": ", ": ", "".
LIBPARLANCE_EXPORT UniChaine const &SeparateurEtiquettesDefinition(eLangue langue);
// Between two labels, except before the last: "", ", ", " ", "".
LIBPARLANCE_EXPORT UniChaine const &SeparateurEtiquettes(eLangue langue);
// Before the last label: "", " ou ", " ", "".
LIBPARLANCE_EXPORT UniChaine const &SeparateurDerniereEtiquette(eLangue langue);
// The tags around each label: "<i>" and "</i>".
extern LIBPARLANCE_EXPORT UniChaine const kDebutEtiquetteSens;
extern LIBPARLANCE_EXPORT UniChaine const kFinEtiquetteSens;

// The number of low bits that hold a frequency of 0 to 100 in a packed glossary
// result: log2(100) rounded up, 7. The form's 16-bit number lies above them.
extern LIBPARLANCE_EXPORT unsigned int const kNbBitPourMaxFrequence;
// A form's frequency (0 when negative, at most 100) and number packed that way.
LIBPARLANCE_EXPORT uint32_t PackeFrequenceEtNoForme(int32_t frequence, uint16_t noForme);

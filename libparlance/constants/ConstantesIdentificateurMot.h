#pragma once

// The texts of the universal word identifier's fragment: the language tags (its
// first two characters), the kind letters (its third character), and the three
// strings that normalise a hyphen joined to a written form. UniChaine values built
// while the library loads, read-only afterwards; compare them by value.

#include "libparlance/ExportParlance.h"

class UniChaine;

// Language tags: "FR" French (1), "EN" English (2), "**" no language (0), written
// by the fragment writer; "AM" is read as no language and never written.
extern LIBPARLANCE_EXPORT UniChaine const kEtiquetteLangueFR;
extern LIBPARLANCE_EXPORT UniChaine const kEtiquetteLangueEN;
extern LIBPARLANCE_EXPORT UniChaine const kEtiquetteSansLangue;
extern LIBPARLANCE_EXPORT UniChaine const kEtiquetteLangueAM;
// Kind letters: "U" a universal fragment, "E" an external one.
extern LIBPARLANCE_EXPORT UniChaine const kTypeFragmentUniversel;
extern LIBPARLANCE_EXPORT UniChaine const kTypeFragmentExterne;
// In order: "-" followed by U+2060 WORD JOINER; U+2060 followed by "-"; "-" alone.
// A written form that begins with the first has that beginning replaced by the
// third; otherwise one that ends with the second has that end replaced by the third.
inline constexpr int kNbTiretsJoints = 3;
extern LIBPARLANCE_EXPORT UniChaine const kTiretsJoints[kNbTiretsJoints];

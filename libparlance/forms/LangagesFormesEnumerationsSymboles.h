#pragma once

// The languages of the scanners of list markers, dimensions and sums of money,
// geographic positions, initials before a name, interpellations, hashtags and
// emoticons, as automata of the shared engine (libparlance/forms/MoteurFormes.h).
// Each is built once, on first use, and is read-only afterwards (safe to share
// between threads). Internal to libparlance; reachable by the tests and the
// benchmarks.

#include "libparlance/ExportParlance.h"
#include "libparlance/forms/MoteurFormes.h"

namespace formes {

// The kinds of acceptance of the list-marker automaton (Etiquette::genre).
enum GenreEnumeration : uint8_t {
    kEnumerationSimple = 1,   // taken as it is
    kEnumerationLettre = 2,   // one letter, one mark and spaces: refused when it looks like initials
    kEnumerationRomaine = 3,  // a Roman numeral or what must be checked as one
};

// A list marker at the start of a text: bullets, numbers with their marks, a
// letter with its mark, a Roman numeral; with the spaces that follow. A match
// that ends on a currency sign carries rejet: no marker at all.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateEnumeration();
// Feet and inches: "5'10″", "6′ 2½″", "5' – 7 3/4″".
LIBPARLANCE_TEST_EXPORT Automate const &AutomateDimensionImperiale();
// Digits, a full stop and a dash: "12.–".
LIBPARLANCE_TEST_EXPORT Automate const &AutomateMontant();
// Degrees, minutes and seconds with an optional hemisphere letter; the tag's
// sousType is the shape (14 to 20, or -1 for seconds written with a minute mark).
LIBPARLANCE_TEST_EXPORT Automate const &AutomatePositionGeo();
// Two capital initials: "J-P", "J.-P.", "J. P.".
LIBPARLANCE_TEST_EXPORT Automate const &AutomateInitialesNomPropre();
// "@" or "+" and the longest name after it, or "[~" name "]"; the tag's forme is
// 1, 2 or 3 in that order.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateInterpellation();
// "#" and a word of letters and digits with at most one run of underscores inside.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateHashtag();
// ASCII emoticons: ":-)", ";)", ">:-D", "(-:", "8-)", "=)"...
LIBPARLANCE_TEST_EXPORT Automate const &AutomateEmoticone();

} // namespace formes

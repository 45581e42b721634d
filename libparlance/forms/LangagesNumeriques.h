#pragma once

// The languages of the scanners of dates, times and telephone numbers, as automata
// of the shared engine (libparlance/forms/MoteurFormes.h). Each is built once, on
// first use, and is read-only afterwards (safe to share between threads). Internal
// to libparlance; reachable by the tests and the benchmarks.
//
// Group bounds (days 1 to 31, hours 0 to 24, minutes 00 to 59...) are written as
// sequences of digit classes, so a group out of bounds is simply not in the
// language and the longest match falls back on its own. Where a shape wants one
// separator repeated, it is written once per separator.

#include "libparlance/ExportParlance.h"
#include "libparlance/forms/MoteurFormes.h"

namespace formes {

// Dates: the tag's forme is the shape (1 to 7), sousType 11.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateDate();
// Written times: the tag's forme is the shape (1 to 13), sousType the shape's
// sub-type, genre 1 where the caller's flag is replaced by false.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateHeure();
// "H:MM" and "HH:MM".
LIBPARLANCE_TEST_EXPORT Automate const &AutomateHeureHHMM();
// Hours, minutes and seconds with their optional spaces and seconds word.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateHeureHHMMSS();
// European telephone numbers (every shape tagged 1).
LIBPARLANCE_TEST_EXPORT Automate const &AutomateTelEurope();
// North American numbers in digits.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateTelAmerique();
// North American numbers spelled with capitals.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateTelLettres();
// Three digits, "-", four or five capitals.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateTelChiffreLettre();

} // namespace formes

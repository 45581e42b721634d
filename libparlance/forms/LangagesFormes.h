#pragma once

// The languages of the special-form scanners, as automata of the shared engine
// (libparlance/forms/MoteurFormes.h). Each is built once, on first use, and is
// read-only afterwards (safe to share between threads). Internal to libparlance;
// reachable by the tests and the benchmarks.

#include "libparlance/ExportParlance.h"
#include "libparlance/forms/MoteurFormes.h"

namespace formes {

// Web and mail addresses as typed in running text; the tag's forme is the shape
// (1 host, 2 host and path, 3 words before a host, 4 scheme, 5 spaced scheme, 6 www).
LIBPARLANCE_TEST_EXPORT Automate const &AutomateURL();
// local-part "@" domain of two labels or more.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateCourriel();
// "X:\" then components separated by single backslashes; the last component up to
// its first space.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateCheminWindows();
// United States ZIP+4, Canadian and British postal codes.
LIBPARLANCE_TEST_EXPORT Automate const &AutomateCodePostal();

} // namespace formes

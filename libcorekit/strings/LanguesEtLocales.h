#pragma once

#include <cstdint>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

// A language that is certainly French or English: the one given when it is one
// of them; for 0, the application's language as stored so far; otherwise the
// system's interface language when it is French or English, else French.
eLangue DonneELangueValide(eLangue langue);
// "fr" or "en", never empty.
UniChaine DonneLangueEnFormatISO(eLangue langue);
// 2 (French) gives French, 3 (English) English, anything else no language.
eLangue eLangueSelonELangueAffichage(eLangueAffichage affichage);
// One of the three available locales: the one given when it is one of them,
// else the system's interface locale when it is one, else French (Canada).
DLocale DonneLocaleValide(DLocale locale);

// The locale of the running application, fixed once per process: by the first
// call of InitLocalePourApplicationCourante (which also makes it the collation
// locale of UniChaine) or, failing that, by the first question asked. Fixed from
// the start-up thread before other threads read it.
namespace Traductions {
void InitLocalePourApplicationCourante(DLocale locale);
DLocale DonneLocalePourApplicationCourante();
eLangue DonneLanguePourApplicationCourante();
} // namespace Traductions

// Trace categories: an index into TabTrace, whose last row has an empty title.
using typTrace = int32_t;
struct sTrace {
    char const *titre; // UTF-8, zero-terminated
    bool analyse;      // a trace of the analysis, shown when analysis traces are on
};
inline constexpr int kNbTraces = 35;
extern sTrace const TabTrace[kNbTraces];

// The title of a category (empty outside the table) and its analysis flag.
UniChaine DonneTitreTrace(typTrace trace);
bool EstTraceAnalyse(typTrace trace);

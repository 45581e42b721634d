#pragma once

// The engine's own error messages: a table of 19 localisable texts of the domain
// "Ling" (entries 8 to 18 are the verdicts of the validity checks of personal
// dictionary entries), and the alert the engine builds from two of them.

#include <cstdint>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/ExportParlance.h"

class ContexteLocalisation;
class DLocale;

inline constexpr int32_t kNbAlertesChaineLing = 19;

// The entry of the message table at index. An index outside 0 to 18 is a caller's
// error: debug builds stop on it; other builds answer entry 0 (an error of undefined
// kind) and never read outside the table.
LIBPARLANCE_EXPORT ChaineLocalisable DonneAlerteChaineLing(int32_t index);

// The critical-error alert of an engine error: the message and explanation entries
// localised in the context and locale, the three codes (-1 for none) added to the
// explanation by DAlerteInfoErreur. The dialogue type given is not used: engine
// errors are always critical (type 4).
LIBPARLANCE_EXPORT DAlerteInfo CreeDAlerteInfoLing(ContexteLocalisation const &contexte, DLocale locale,
                                                   DAlerteInfo::eTypeDialogue type, int32_t indexMessage,
                                                   int32_t indexExplication, int32_t code1, int32_t code2,
                                                   int32_t code3);

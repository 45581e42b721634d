#pragma once

// Private to libappgui: the end of a protected call that failed. Not for other
// libraries.
//
// The report R is built from the failure and the link's usage context, then:
// appended to the black box (dated, line ended; nothing when it is inactive),
// written as the string value "MessageDernierFinProtection" of
// "Installation" under the per-user product key (a key or value that cannot be
// written is skipped), and shown in an error box without parent. A DException
// of code CO_E_SERVER_EXEC_FAILURE ends silently. Nothing of the link is read
// after the box's nested loop: the caller hands everything over first.

#include <cstdint>
#include <exception>

#include "libappgui/ExportAppgui.h"
#include "libcorekit/strings/UniChaine.h"

namespace fin_protection {

// CO_E_SERVER_EXEC_FAILURE as a signed code.
inline constexpr int32_t kEchecExecutionServeur = static_cast<int32_t>(0x80080005u);
// The longest error message of the channel kept in a report.
inline constexpr int kLongueurMaxMessage = 254;

// The texts and the launch state of one kind of link.
struct TextesFinProtection {
    UniChaine (*erreur1)();
    UniChaine (*erreur2)();
    UniChaine (*erreur3)();
    UniChaine (*erreurIndefinie)();
    UniChaine (*noteFaq)();
    int (*etatLancement)();
};
LIBAPPGUI_TEST_EXPORT TextesFinProtection const &TextesAgent();
LIBAPPGUI_TEST_EXPORT TextesFinProtection const &TextesBureau();

// The report of a failure; empty for a failure that ends silently.
LIBAPPGUI_TEST_EXPORT UniChaine Rapport(std::exception_ptr echec, UniChaine const &contexte,
                                        TextesFinProtection const &textes);
// The channel's message as a report quotes it: its first 254 UTF-16 units (a
// pair of surrogates is not split), trimmed of blanks at both ends.
LIBAPPGUI_TEST_EXPORT UniChaine MessageCoupe(UniChaine const &message);
// Builds the report and records and shows it (see above).
void Traite(std::exception_ptr echec, UniChaine const &contexte, TextesFinProtection const &textes);

} // namespace fin_protection

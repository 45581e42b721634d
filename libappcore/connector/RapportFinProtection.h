#pragma once

// The report of a protected call that failed: a call to the connector agent or
// to the desktop program that ended in an exception. The graphical links and
// the configuration program build it the same way, keep the last one in the
// user's installation key and show it.
//
// A DException of code CO_E_SERVER_EXEC_FAILURE gives no report: the server
// could not start and the caller has already said so.

#include <cstdint>
#include <exception>

#include "libappcore/ExportAppcore.h"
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
LIBAPPCORE_EXPORT TextesFinProtection const &TextesAgent();
LIBAPPCORE_EXPORT TextesFinProtection const &TextesBureau();

// The report of a failure; empty for a failure that ends silently.
LIBAPPCORE_EXPORT UniChaine Rapport(std::exception_ptr echec, UniChaine const &contexte,
                                    TextesFinProtection const &textes);
// The channel's message as a report quotes it: its first 254 UTF-16 units (a
// pair of surrogates is not split), trimmed of blanks at both ends.
LIBAPPCORE_EXPORT UniChaine MessageCoupe(UniChaine const &message);
// Keeps the report as the string value "MessageDernierFinProtection" of
// "Installation" under the per-user product key, replacing the previous one;
// false when the key or the value cannot be written.
LIBAPPCORE_EXPORT bool EnregistreRapport(UniChaine const &rapport);

} // namespace fin_protection

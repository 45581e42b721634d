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

#include <exception>

#include "libappcore/connector/RapportFinProtection.h"
#include "libcorekit/strings/UniChaine.h"

namespace fin_protection {

// Builds the report and records and shows it (see above).
void Traite(std::exception_ptr echec, UniChaine const &contexte, TextesFinProtection const &textes);

} // namespace fin_protection

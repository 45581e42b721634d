#pragma once

// Private to the settings service's sources (and its tests and fuzz harness):
// the bytes of a personal-dictionary state file.

#include <optional>
#include <string>
#include <string_view>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"

namespace reglagesservice {

// The only version of the state file.
inline constexpr int32_t kVersionEtatsDicos = 1;
// The largest state file read: a state takes a few dozen bytes, so this is far
// beyond any user's dictionaries and still cheap to hold in memory.
inline constexpr uint64_t kTailleMaxFichierEtatsDicos = 16ull * 1024 * 1024;

// Whether the UTF-8 text can be a dictionary identifier, that is the name of
// its file in a dictionary folder: valid UTF-8 (no overlong form, surrogate or
// value above U+10FFFF), not empty, "." nor "..", without "/", "\" or a zero,
// and not named like the service's temporary files.
LIBQUORVEL_TEST_EXPORT bool EstIdentifiantDicoSur(std::string_view utf8);

// The bytes of a state file for the states, in list order; none when an
// identifier cannot be one (above) or appears twice.
LIBQUORVEL_TEST_EXPORT std::optional<std::string>
SerialiseEtatsDicos(ReglagesServiceLibparlance::EtatsDicosPersos const &etats);

// The states of a state file's bytes, in file order (a non-zero flag byte is
// active); none when the version is not 1, the file ends before its count of
// entries, before an identifier's zero or a flag byte, or an identifier cannot
// be one or appears twice. Bytes after the last entry are ignored.
LIBQUORVEL_TEST_EXPORT std::optional<ReglagesServiceLibparlance::EtatsDicosPersos>
LisEtatsDicos(std::string_view octets);

} // namespace reglagesservice

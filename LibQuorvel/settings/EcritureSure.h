#pragma once

// Private to the settings service's sources: writing a whole file so that a
// failure at any point leaves the previous file as it was.

#include <filesystem>
#include <string_view>

#include "LibQuorvel/ExportQuorvel.h"

namespace reglagesservice {

// Writes the bytes in place of the file at chemin: into a new temporary file in
// the same folder (named like every temporary file of the service, which
// dictionary folder listings skip), flushed to disk (fsync), then renamed over
// the target in one step, and the folder flushed too. A symbolic link is
// followed: its target is replaced and the link stays. False, with the temporary file removed and the
// previous file untouched, when any step fails (the folder is missing or
// unwritable, the target is a folder, the disk is full); no exception escapes.
LIBQUORVEL_TEST_EXPORT bool EcrisFichierSur(std::filesystem::path const &chemin, std::string_view octets);

} // namespace reglagesservice

#pragma once

// A dictionary form that gives a word of another dictionary as one of its
// translations, as a reverse translation search appends it. The four bytes after
// the form are the dictionary's own information; the engine copies them with the
// element and never reads them.

#include <array>
#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"

namespace rdico {

class InfoFormeDico;

struct LIBPARLANCE_EXPORT ResultatAyantCommeTraduction {
    std::shared_ptr<InfoFormeDico> forme;
    std::array<uint8_t, 4> info{};
};

} // namespace rdico

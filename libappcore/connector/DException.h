#pragma once

// The exception of the program links: a message (may be empty), a code (which
// may hold a COM-style result read as a signed number) and a detail. Raised by
// the component connection and the request links; the protected calls of the
// graphical programs turn it into the error report the user sees.

#include <cstdint>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

struct LIBAPPCORE_EXPORT DException {
    DException(DException const &) = default;
    DException &operator=(DException const &) = default;
    DException(int32_t code, int32_t detail);
    DException(UniChaine message, int32_t code, int32_t detail);
    virtual ~DException();

    UniChaine message;
    int32_t code = 0;
    int32_t detail = 0;
};

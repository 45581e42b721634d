#pragma once

// The base of the scoped guards that group many changes of personal data into
// one bulk operation: while a guard lives, its holder defers the writes and the
// notifications; destroying the guard, also through this base, ends the
// operation. Holders hand guards out as std::unique_ptr to this base.

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT StOperationEnBlocSurMotsAbs {
public:
    StOperationEnBlocSurMotsAbs() = default;
    StOperationEnBlocSurMotsAbs(StOperationEnBlocSurMotsAbs const &) = default;
    StOperationEnBlocSurMotsAbs &operator=(StOperationEnBlocSurMotsAbs const &) = default;
    virtual ~StOperationEnBlocSurMotsAbs();
};

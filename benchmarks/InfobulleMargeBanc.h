#pragma once

// Shared by the three parts of bench_infobulle_marge: a part that starts an
// engine or keeps other state registers here what must run once the
// benchmarks are done, before the application goes.

#include <functional>
#include <vector>

namespace bancs {

inline std::vector<std::function<void()>> &FinsInfobulleMarge()
{
    static std::vector<std::function<void()>> fins;
    return fins;
}

} // namespace bancs

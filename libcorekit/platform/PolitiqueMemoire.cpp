/*
 * Turns off glibc's fastbins through mallopt, unless GLIBC_TUNABLES already names that tunable,
 * whatever its value.
 */
#include "libcorekit/platform/PolitiqueMemoire.h"

#include <malloc.h>

#include <cstdlib>
#include <string_view>

bool TunablesFixentMxfast(char const *tunables)
{
    if (tunables == nullptr)
        return false;
    // name=value pairs separated by colons; the name must match exactly.
    std::string_view reste(tunables);
    // With "a=1:glibc.malloc.mxfast=0", the first pass drops "a=1:" and the second finds the name.
    // A piece without "=" is skipped.
    while (!reste.empty()) {
        std::size_t const fin = reste.find(':');
        std::string_view const paire = reste.substr(0, fin);
        std::size_t const egal = paire.find('=');
        if (egal != std::string_view::npos && paire.substr(0, egal) == "glibc.malloc.mxfast")
            return true;
        if (fin == std::string_view::npos)
            break;
        reste.remove_prefix(fin + 1);
    }
    return false;
}

bool AppliquePolitiqueMemoire()
{
    if (TunablesFixentMxfast(std::getenv("GLIBC_TUNABLES")))
        return false;
    return mallopt(M_MXFAST, 0) == 1;
}

#pragma once

// Where Harper (npm harper.js, the English yardstick that scripts/setup.sh takes
// into the user's cache) is found by the benchmarks that run it as a separate
// node process through tools/evaluation/harper_grammaire.mjs. Harper is run,
// never linked nor read.

#include <cstdlib>
#include <fstream>
#include <string>

namespace bancs {

// The environment the program was started with (/proc/self/environ keeps it
// whatever setenv did since): the benchmarks' own folders replace HOME and
// XDG_CACHE_HOME before main, and Harper was installed in the user's cache.
inline std::string VariableDeDepart(std::string const &nom)
{
    std::ifstream environ("/proc/self/environ", std::ios::binary);
    std::string const debut = nom + "=";
    for (std::string v; std::getline(environ, v, '\0');)
        if (v.rfind(debut, 0) == 0)
            return v.substr(debut.size());
    return {};
}

// Where scripts/setup.sh put Harper (its version kept in step with it and
// with harper_grammaire.mjs), as the user's shell names it; the
// caller's QUORVEL_HARPER_DIR first.
inline std::string DossierHarper()
{
    if (char const *d = std::getenv("QUORVEL_HARPER_DIR"))
        return d;
    std::string cache = VariableDeDepart("XDG_CACHE_HOME");
    if (cache.empty()) {
        std::string const maison = VariableDeDepart("HOME");
        if (maison.empty())
            return {};
        cache = maison + "/.cache";
    }
    return cache + "/quorvel/harper/2.10.0";
}

// Whether node runs and Harper's packages are where DossierHarper says; on
// success QUORVEL_HARPER_DIR names them for the script.
inline bool PrepareHarper()
{
    if (std::system("command -v node >/dev/null 2>&1") != 0)
        return false;
    std::string const dossier = DossierHarper();
    if (dossier.empty() || !std::ifstream(dossier + "/entree.mjs"))
        return false;
    setenv("QUORVEL_HARPER_DIR", dossier.c_str(), 1);
    return true;
}

} // namespace bancs

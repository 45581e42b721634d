#pragma once

// For readers that only open a path (mapped files): the fuzzer's bytes written to
// one file of the process's own, rewritten for each input.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "libcorekit/strings/UniChaine.h"

namespace fuzz {

// The path of the process's file (in TMPDIR, else /tmp), holding these bytes.
inline UniChaine FichierDeOctets(std::string_view octets, char const *suffixe = ".psi")
{
    struct Fichier {
        std::string chemin;
        ~Fichier() { std::remove(chemin.c_str()); }
    };
    static Fichier const fichier{[suffixe] {
        char const *dossier = std::getenv("TMPDIR");
        return std::string(dossier && *dossier ? dossier : "/tmp") + "/quorvel-fuzz-" + std::to_string(getpid()) +
               suffixe;
    }()};
    std::string const &chemin = fichier.chemin;
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (!f)
        std::abort();
    if (!octets.empty() && std::fwrite(octets.data(), 1, octets.size(), f) != octets.size())
        std::abort();
    std::fclose(f);
    return UniChaine(chemin.c_str(), UniChaine::kCodageUTF8);
}

} // namespace fuzz

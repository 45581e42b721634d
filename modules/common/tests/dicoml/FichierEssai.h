/*
 * Puts bytes built in memory into a file of the system's temporary folder, for code that reads
 * from a path; the path holds as long as the object lives.
 */
#pragma once

// A temporary file holding a buffer's bytes, removed with the object.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"

class FichierEssai {
public:
    explicit FichierEssai(nbk::TamponMemoire const &donnees)
        : FichierEssai(reinterpret_cast<char const *>(donnees.PreteDonneesBrutes()), donnees.Taille())
    {
    }
    FichierEssai(char const *octets, uint64_t taille)
    {
        // Shared by all instances; together with the process number it keeps file names apart.
        static std::atomic<int> compteur{0};
        chemin = std::filesystem::temp_directory_path() /
                 ("dicoml_" + std::to_string(::getpid()) + "_" + std::to_string(compteur++) + ".psi");
        // The unnamed stream closes at the end of this statement, so the bytes are flushed before
        // the path is used.
        std::ofstream(chemin, std::ios::binary).write(octets, static_cast<std::streamsize>(taille));
    }
    FichierEssai(FichierEssai const &) = delete;
    FichierEssai &operator=(FichierEssai const &) = delete;
    ~FichierEssai() { std::filesystem::remove(chemin); }

    UniChemin Chemin() const { return UniChemin(UniChaine(chemin.string().c_str(), UniChaine::kCodageUTF8)); }

private:
    std::filesystem::path chemin;
};

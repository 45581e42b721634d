#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Reads the whole file into octets; false when it cannot be opened or read.
inline bool LisFichierEnEntier(std::filesystem::path const &chemin, std::string &octets)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return false;
    octets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

// Writes the bytes to the path through a temporary file beside it, renamed into
// place once complete: a write that fails half-way (full disk, killed build)
// leaves the previous file whole instead of a truncated one that later runs
// would load. False, with the temporary removed, when it cannot be written.
inline bool EcritFichierEnEntier(std::filesystem::path const &chemin, void const *donnees, std::size_t taille)
{
    std::filesystem::path temporaire = chemin;
    temporaire += ".tmp";
    {
        std::ofstream fichier(temporaire, std::ios::binary | std::ios::trunc);
        fichier.write(static_cast<char const *>(donnees), std::streamsize(taille));
        fichier.close();
        if (!fichier) {
            std::error_code ignore;
            std::filesystem::remove(temporaire, ignore);
            return false;
        }
    }
    std::error_code erreur;
    std::filesystem::rename(temporaire, chemin, erreur);
    if (erreur) {
        std::filesystem::remove(temporaire, erreur);
        return false;
    }
    return true;
}

// The common body of the data writers' programs: reads the whole source file,
// hands its text to the writer and writes the bytes it returns. A source that
// cannot be read, a writer's error (its message names the line) or an output
// that cannot be written is reported on the error stream; nothing is written
// then. Returns the program's exit status.
template <typename Ecris>
int EcritDepuisSource(std::string const &source, std::string const &sortie, Ecris const &ecris)
{
    std::ifstream entree(source, std::ios::binary);
    if (!entree) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    std::ostringstream texte;
    texte << entree.rdbuf();
    try {
        std::vector<unsigned char> const octets = ecris(texte.str());
        if (!EcritFichierEnEntier(sortie, octets.data(), octets.size())) {
            std::cerr << sortie << ": cannot be written\n";
            return 1;
        }
    } catch (std::exception const &e) {
        std::cerr << source << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

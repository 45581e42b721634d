#pragma once

// What the writers of the multilingual dictionary files share: reading a text
// source of tab-separated fields, one record a line ("#" starts a comment line,
// blank lines are skipped), and writing the result through a temporary file
// renamed into place, so that a failed run leaves no half-written file.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"

namespace dicoml_outil {

// A fault of the source: "file:line: reason".
struct ErreurSource : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Ligne {
    uint64_t numero = 0;
    std::vector<std::string> champs;
};

inline std::vector<std::string> Decoupe(std::string const &ligne, char separateur)
{
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const fin = ligne.find(separateur, debut);
        champs.push_back(ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos)
            return champs;
        debut = fin + 1;
    }
}

// The records of a source; throws ErreurSource when it cannot be read.
inline std::vector<Ligne> LisSource(std::string const &chemin)
{
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        throw ErreurSource(chemin + ": cannot be read");
    std::vector<Ligne> lignes;
    std::string texte;
    uint64_t numero = 0;
    while (std::getline(flux, texte)) {
        ++numero;
        if (!texte.empty() && texte.back() == '\r')
            texte.pop_back();
        if (texte.empty() || texte[0] == '#')
            continue;
        lignes.push_back({numero, Decoupe(texte, '\t')});
    }
    return lignes;
}

[[noreturn]] inline void Faute(std::string const &chemin, Ligne const &ligne, std::string const &raison)
{
    throw ErreurSource(chemin + ":" + std::to_string(ligne.numero) + ": " + raison);
}

inline uint64_t Entier(std::string const &chemin, Ligne const &ligne, std::string const &texte, uint64_t max)
{
    uint64_t valeur = 0;
    if (!LisEntier(texte, valeur) || valeur > max)
        Faute(chemin, ligne, "not a number of 0 to " + std::to_string(max) + ": \"" + texte + "\"");
    return valeur;
}

inline double Reel(std::string const &chemin, Ligne const &ligne, std::string const &texte)
{
    double valeur = 0;
    auto const [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (ec != std::errc() || fin != texte.data() + texte.size())
        Faute(chemin, ligne, "not a real number: \"" + texte + "\"");
    return valeur;
}

// A list of numbers separated by ","; empty text is the empty list.
inline std::vector<uint64_t> Liste(std::string const &chemin, Ligne const &ligne, std::string const &texte,
                                   uint64_t max)
{
    std::vector<uint64_t> valeurs;
    if (texte.empty())
        return valeurs;
    for (std::string const &morceau : Decoupe(texte, ','))
        valeurs.push_back(Entier(chemin, ligne, morceau, max));
    return valeurs;
}

// Writes the buffer to the path through a temporary file and a rename.
inline void EcrisFichier(std::string const &chemin, nbk::TamponMemoire const &donnees)
{
    if (!EcritFichierEnEntier(chemin, donnees.PreteDonneesBrutes(), donnees.Taille()))
        throw ErreurSource(chemin + ": cannot be written");
}

} // namespace dicoml_outil

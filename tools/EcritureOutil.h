#pragma once

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
        std::ofstream fichier(sortie, std::ios::binary | std::ios::trunc);
        fichier.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
        if (!fichier) {
            std::cerr << sortie << ": cannot be written\n";
            return 1;
        }
    } catch (std::exception const &e) {
        std::cerr << source << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

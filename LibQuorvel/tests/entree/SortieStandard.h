#pragma once

// What the code under test writes on the standard output, caught at the file
// descriptor (printf, std::cout and direct writes alike).

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace soutienquorvel {

class SortieStandardCapturee {
public:
    SortieStandardCapturee()
    {
        std::cout.flush();
        std::fflush(stdout);
        fichier = std::tmpfile();
        if (fichier != nullptr) {
            sauvegarde = ::dup(STDOUT_FILENO);
            ::dup2(::fileno(fichier), STDOUT_FILENO);
        }
    }
    SortieStandardCapturee(SortieStandardCapturee const &) = delete;
    SortieStandardCapturee &operator=(SortieStandardCapturee const &) = delete;
    ~SortieStandardCapturee()
    {
        Retablis();
        if (fichier != nullptr)
            std::fclose(fichier);
    }

    bool Active() const { return fichier != nullptr && sauvegarde >= 0; }

    // Gives the standard output back and returns what was written meanwhile.
    std::string Texte()
    {
        Retablis();
        std::string texte;
        if (fichier == nullptr)
            return texte;
        std::rewind(fichier);
        char tampon[4096];
        for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, fichier)) > 0;)
            texte.append(tampon, n);
        return texte;
    }

private:
    void Retablis()
    {
        if (sauvegarde < 0)
            return;
        std::cout.flush();
        std::fflush(stdout);
        ::dup2(sauvegarde, STDOUT_FILENO);
        ::close(sauvegarde);
        sauvegarde = -1;
    }

    std::FILE *fichier = nullptr;
    int sauvegarde = -1;
};

} // namespace soutienquorvel

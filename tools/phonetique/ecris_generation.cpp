// ecris_generation --modele <TSV> --sortie <Merlace.11-1…>
//
// Writes the generation data of the pronunciation guesser (libparlance's
// layout, one generator) from the rows entraine_generation made. A damaged row
// stops the writer with its line; nothing is written then.

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "libparlance/phonetics/GenerationPhonetique.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/phonetique/EntrainementGeneration.h"

int main(int argc, char **argv)
{
    std::string source, sortie;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "modele"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
    }
    if (argc != 5 || source.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage: ecris_generation --modele <TSV> --sortie <file>\n");
        return 2;
    }
    try {
        std::ifstream entree(source, std::ios::binary);
        if (!entree) {
            std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
            return 1;
        }
        std::ostringstream texte;
        texte << entree.rdbuf();
        phonetique_outils::Modele const modele = phonetique_outils::LisModele(texte.str(), source);
        rdicophon::EcrivainGenerationPhonetique ecrivain;
        for (auto const &[taille, longueurs] : modele.regroupements)
            ecrivain.AjouteRegroupement(taille, longueurs);
        for (phonetique_outils::LigneModele const &l : modele.lignes)
            ecrivain.Ajoute(l.unite, l.graphique, l.phonetique, l.son, l.frequence);
        std::vector<unsigned char> const octets =
            rdicophon::EcrivainGenerationPhonetique::EcrisDonnees({ecrivain.EcrisBloc()});
        if (!EcritFichierEnEntier(sortie, octets.data(), octets.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", sortie.c_str());
            return 1;
        }
        std::printf("ecris_generation: %zu groupings, %zu rows, %zu bytes\n", modele.regroupements.size(),
                    modele.lignes.size(), octets.size());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "ecris_generation: %s\n", e.what());
        return 1;
    }
    return 0;
}

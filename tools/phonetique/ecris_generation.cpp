// ecris_generation --source <rows TSV> --sortie <Merlace.11-1…>
//
// Writes the generation data of the pronunciation guesser (libparlance's
// layout, one generator) from the rows entraine_generation made. A damaged row
// stops the writer with its line; nothing is written then.

#include <cstdio>
#include <string>
#include <vector>

#include "libparlance/phonetics/GenerationPhonetique.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/phonetique/EntrainementGeneration.h"

int main(int argc, char **argv)
{
    std::string source, sortie;
    if (!LisSourceEtSortie(argc, argv, "ecris_generation", source, sortie))
        return 2;
    return EcritDepuisSource(source, sortie, [&](std::string const &texte) {
        phonetique_outils::Modele const modele = phonetique_outils::LisModele(texte, source);
        rdicophon::EcrivainGenerationPhonetique ecrivain;
        for (auto const &[taille, longueurs] : modele.regroupements)
            ecrivain.AjouteRegroupement(taille, longueurs);
        for (phonetique_outils::LigneModele const &l : modele.lignes)
            ecrivain.Ajoute(l.unite, l.graphique, l.phonetique, l.son, l.frequence);
        std::vector<unsigned char> octets = rdicophon::EcrivainGenerationPhonetique::EcrisDonnees({ecrivain.EcrisBloc()});
        std::printf("ecris_generation: %zu groupings, %zu rows, %zu bytes\n", modele.regroupements.size(),
                    modele.lignes.size(), octets.size());
        return octets;
    });
}

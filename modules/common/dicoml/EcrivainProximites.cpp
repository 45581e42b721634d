/*
 * Pairs gather in nested sorted maps as plain doubles until Ecris writes them, using the one
 * serialiser for both the header values and the records so that the two agree.
 */
#include "modules/common/dicoml/EcrivainProximites.h"

#include <algorithm>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/IndexParCle.h"

EcrivainProximites::EcrivainProximites(double min, double max, int32_t niveaux) : serialiseur(min, max, niveaux) {}

void EcrivainProximites::Ajoute(uint32_t a, uint32_t b, double score)
{
    // Ajoute(9, 4, 0.5) then Ajoute(4, 9, 0.7) both reach paires[4][9], which ends at 0.7.
    paires[std::min(a, b)][std::max(a, b)] = score;
}

uint64_t EcrivainProximites::NbPaires() const
{
    uint64_t n = 0;
    for (auto const &[mot, autres] : paires)
        n += autres.size();
    return n;
}

uint64_t EcrivainProximites::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    nbk::Serialiseur<double>::Ecris(sortie, serialiseur.Min());
    nbk::Serialiseur<double>::Ecris(sortie, serialiseur.Max());
    nbk::Serialiseur<int>::Ecris(sortie, serialiseur.Niveaux());
    EcrivainIndexParCle index;
    for (auto const &[mot, autres] : paires) {
        // A word that is only ever the larger of its pairs gets no record of its own.
        StructureProximite structure;
        structure.paires.assign(autres.begin(), autres.end());
        nbk::TamponMemoire liste;
        serialiseur.Ecris(liste, structure);
        index.Ajoute(mot, liste);
    }
    index.Ecris(sortie);
    return sortie.DonnePosition() - debut;
}

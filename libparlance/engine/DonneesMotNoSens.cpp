/*
 * Looks up the senses of a word in a mapped keyed index and writes such an index. DonneIDSens goes
 * through DonneMotNoSens, then scans the decoded list for the first matching sense.
 */
#include "libparlance/engine/DonneesMotNoSens.h"

#include "libcorekit/foundation/FichierMMap.h"

DonneesMotNoSens::DonneesMotNoSens(UniChaine const &chemin)
    : fichier(std::make_unique<nbk::FichierMMap>(chemin, 2))
{
    index.LisEntete(*fichier, 0);
}

DonneesMotNoSens::~DonneesMotNoSens() = default;

void DonneesMotNoSens::DonneMotNoSens(uint64_t noMot, StructureMotNoSens &sortie) const
{
    // Held while the record is decoded too. DonneIDSens must not take it itself, since a
    // std::mutex cannot be locked twice by one thread.
    std::lock_guard verrou(mutex);
    nbk::TamponMemoire flux;
    if (index.Cherche(noMot, flux))
        sortie.Lis(flux);
}

uint32_t DonneesMotNoSens::DonneIDSens(uint64_t noMot, uint8_t noSens) const
{
    StructureMotNoSens structure;
    DonneMotNoSens(noMot, structure);
    for (auto const &p : structure.sens)
        if (p.noSens == noSens)
            return p.idSens;
    return 0;
}

void EcrivainDonneesMotNoSens::Ajoute(uint32_t noMot, StructureMotNoSens const &structure)
{
    nbk::TamponMemoire enregistrement;
    structure.Ecris(enregistrement);
    index.Ajoute(noMot, enregistrement);
}

void EcrivainDonneesMotNoSens::Ecris(nbk::FluxSortie &sortie) const
{
    index.Ecris(sortie);
}

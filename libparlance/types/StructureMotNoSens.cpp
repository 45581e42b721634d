/*
 * Reads and writes the senses record of a word as two counted lists, senses then variants. Nothing
 * in the stream labels the values, so Lis and Ecris must keep the same order and widths. Each
 * count passes through LisCompte before its loop starts.
 */
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace {

// With 12 bytes left and tailleMin 5, 12 / 5 = 2, so a count of 3 throws. Dividing the remainder,
// instead of multiplying n, cannot overflow on a huge count. tailleMin must not be 0.
uint64_t LisCompte(nbk::FluxEntree &flux, uint64_t tailleMin)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    if (n > flux.DonneNbOctetsRestants() / tailleMin)
        throw nbk::exceptions::TableNonValide(
            UniChaine("StructureMotNoSens : compte plus grand que les données", UniChaine::kCodageUTF8));
    return n;
}

} // namespace

uint64_t NoMotVarSyn::Ecris(nbk::FluxSortie &sortie) const
{
    return nbk::SerialiseurVarElias::Ecris(sortie, uint64_t(noMot));
}

void NoMotVarSyn::Lis(nbk::FluxEntree &entree)
{
    unsigned int valeur = 0;
    nbk::SerialiseurVarElias::Lis(entree, &valeur);
    noMot = valeur;
}

void StructureMotNoSens::Lis(nbk::FluxEntree &entree)
{
    nbk::ListeT<PaireSens> lusSens;
    // One byte of noSens plus four of idSens.
    uint64_t n = LisCompte(entree, 5);
    for (uint64_t i = 0; i < n; ++i) {
        PaireSens p;
        nbk::Serialiseur<unsigned char>::Lis(entree, &p.noSens);
        unsigned int id = 0;
        nbk::Serialiseur<unsigned int>::Lis(entree, &id);
        p.idSens = id;
        lusSens.Ajoute(p);
    }
    nbk::ListeT<NoMotVarSyn> lusVarSyn;
    n = LisCompte(entree, 1);
    for (uint64_t i = 0; i < n; ++i) {
        NoMotVarSyn v;
        v.Lis(entree);
        lusVarSyn.Ajoute(v);
    }
    // Reached only when both lists were read in full, which is what protects the former ones from
    // an exception.
    sens = std::move(lusSens);
    varSyn = std::move(lusVarSyn);
}

uint64_t StructureMotNoSens::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(sortie, sens.Taille());
    for (PaireSens const &p : sens) {
        nbk::Serialiseur<unsigned char>::Ecris(sortie, p.noSens);
        nbk::Serialiseur<unsigned int>::Ecris(sortie, p.idSens);
    }
    nbk::SerialiseurVarElias::Ecris(sortie, varSyn.Taille());
    for (NoMotVarSyn const &v : varSyn)
        v.Ecris(sortie);
    return debut;
}

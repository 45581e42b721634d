/*
 * Finds the homophones of a word or of a phonetic number through two keyed indexes in one mapped
 * file, and writes that file. A word's record lists phonetic numbers by inflection, and each such
 * number can then be looked up in the phonetic index for the words that share it. Both list
 * methods decode into a local list and touch the caller's only once the whole record has been
 * read. The writer builds each record in a buffer with the field order the reader expects.
 */
#include "libparlance/engine/DonneesHomophones.h"

#include "libcorekit/foundation/FichierMMap.h"
#include "libparlance/engine/LectureDonnees_p.h"

using lecturedonnees::Lis;
using lecturedonnees::LisCompte;

DonneesHomophones::DonneesHomophones(UniChaine const &chemin)
    : fichier(std::make_unique<nbk::FichierMMap>(chemin, 2))
{
    indexPhonetique.LisEntete(*fichier, 0);
    // The second index begins where the first ends, and Fin() is only meaningful once the first
    // header has been read, so these two calls cannot be swapped.
    indexMots.LisEntete(*fichier, indexPhonetique.Fin());
}

DonneesHomophones::~DonneesHomophones() = default;

bool DonneesHomophones::PossedeHomophonesPourNoMot(uint32_t noMot) const
{
    // Receives the record only because the search needs somewhere to put it. Nothing is decoded,
    // so a damaged record still answers true.
    nbk::TamponMemoire enregistrement;
    return indexMots.Cherche(noMot, enregistrement);
}

void DonneesHomophones::DonneListeHomophonesParFlexPourNoMot(uint32_t noMot, HomophonesParFlexion &sortie) const
{
    nbk::TamponMemoire flux;
    if (!indexMots.Cherche(noMot, flux))
        return;
    HomophonesParFlexion lues;
    // 3 is the least an inflection can take: its two bytes and at least one byte for the count of
    // phonetic numbers. The count below uses 1 for the same reason, a VarElias number taking at
    // least one byte.
    uint64_t const nbFlexions = LisCompte(flux, 3, "Homophones : flexions tronquées");
    for (uint64_t i = 0; i < nbFlexions; ++i) {
        nbk::Paire<Flexion, nbk::ListeC<uint64_t>> flexion;
        flexion.first.first = Lis<unsigned char>(flux);
        flexion.first.second = Lis<unsigned char>(flux);
        uint64_t const nb = LisCompte(flux, 1, "Homophones : phonétiques tronquées");
        for (uint64_t j = 0; j < nb; ++j) {
            uint64_t noPhonetique = 0;
            nbk::SerialiseurVarElias::Lis(flux, &noPhonetique);
            flexion.second.Ajoute(noPhonetique);
        }
        lues.Ajoute(std::move(flexion));
    }
    // Reached only when every value was read: an exception part way leaves the caller's list as it
    // was.
    sortie = std::move(lues);
}

void DonneesHomophones::DonneListeHomophonesPourNoPhonetique(uint64_t noPhonetique,
                                                            nbk::ListeT<Homophone> &sortie) const
{
    nbk::TamponMemoire flux;
    if (!indexPhonetique.Cherche(noPhonetique, flux))
        return;
    nbk::ListeT<Homophone> lus;
    // 8 bytes per homophone: 4 for the word number, 3 single bytes and 1 for the bool.
    uint64_t const nb = LisCompte(flux, 8, "Homophones : homophones tronqués");
    for (uint64_t i = 0; i < nb; ++i) {
        Homophone h;
        h.noMot = Lis<int>(flux);
        h.octet1 = Lis<unsigned char>(flux);
        h.position = Lis<unsigned char>(flux);
        h.octet3 = Lis<unsigned char>(flux);
        h.drapeau = Lis<bool>(flux);
        lus.Ajoute(h);
    }
    // Emptied only after the whole record was decoded, so a truncated one does not cost the caller
    // the previous content.
    sortie.Vide();
    for (Homophone const &h : lus)
        sortie.Ajoute(h);
}

void EcrivainDonneesHomophones::AjoutePhonetique(uint64_t noPhonetique,
                                                 nbk::ListeT<DonneesHomophones::Homophone> const &homophones)
{
    nbk::TamponMemoire enregistrement;
    nbk::SerialiseurVarElias::Ecris(enregistrement, homophones.Taille());
    for (auto const &h : homophones) {
        nbk::Serialiseur<int>::Ecris(enregistrement, h.noMot);
        nbk::Serialiseur<unsigned char>::Ecris(enregistrement, h.octet1);
        nbk::Serialiseur<unsigned char>::Ecris(enregistrement, h.position);
        nbk::Serialiseur<unsigned char>::Ecris(enregistrement, h.octet3);
        nbk::Serialiseur<bool>::Ecris(enregistrement, h.drapeau);
    }
    phonetique.Ajoute(noPhonetique, enregistrement);
}

void EcrivainDonneesHomophones::AjouteMot(uint32_t noMot, DonneesHomophones::HomophonesParFlexion const &flexions)
{
    nbk::TamponMemoire enregistrement;
    nbk::SerialiseurVarElias::Ecris(enregistrement, flexions.Taille());
    for (auto const &f : flexions) {
        nbk::Serialiseur<unsigned char>::Ecris(enregistrement, f.first.first);
        nbk::Serialiseur<unsigned char>::Ecris(enregistrement, f.first.second);
        nbk::SerialiseurVarElias::Ecris(enregistrement, f.second.Taille());
        for (uint64_t p : f.second)
            nbk::SerialiseurVarElias::Ecris(enregistrement, p);
    }
    mots.Ajoute(noMot, enregistrement);
}

void EcrivainDonneesHomophones::Ecris(nbk::FluxSortie &sortie) const
{
    // The phonetic index goes first because the reader opens it at position 0 and derives the
    // start of the word index from its end.
    phonetique.Ecris(sortie);
    mots.Ecris(sortie);
}

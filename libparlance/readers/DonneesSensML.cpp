/*
 * Writes and reads sense records and opens the file that holds them. Ecris and Lis go through the
 * same fields in the same order with nothing to identify them, so a change to one must be made in
 * the other. The Huffman code and the look-up by number are virtual, and StructureMotNoSens::Sens
 * uses that look-up to turn a word's sense numbers into records.
 */
#include "libparlance/readers/DonneesSensML.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/engine/LectureListes_p.h"
#include "libparlance/types/ValeursDictionnaire.h"

StructureSensML::~StructureSensML() = default;

uint64_t StructureSensML::Ecris(nbk::FluxSortie &sortie) const
{
    nbk::CodeHuffmanUniChaine &code = DonneCode();
    uint64_t const debut = sortie.DonnePosition();
    for (nbk::ChaineN const &texte : textes)
        code.EncodeTouteLaChaineAvecLongueur(texte, sortie);
    lecturelistes::EcrisListe(sortie, marques);
    lecturelistes::EcrisListe(sortie, traductions);
    lecturelistes::EcrisListe(sortie, nombres);
    nbk::Serialiseur<unsigned char>::Ecris(sortie, indicateur);
    return debut;
}

void StructureSensML::Lis(nbk::FluxEntree &entree)
{
    nbk::CodeHuffmanUniChaine const &code = DonneCode();
    for (nbk::ChaineN &texte : textes)
        lecturelistes::LisChaineCodee(code, entree, texte);
    lecturelistes::LisListe(entree, marques);
    lecturelistes::LisListe(entree, traductions);
    lecturelistes::LisListe(entree, nombres);
    nbk::Serialiseur<unsigned char>::Lis(entree, &indicateur);
}

DonneesSensML::DonneesSensML() = default;

DonneesSensML::DonneesSensML(UniChemin const &chemin) : fichier(std::make_unique<nbk::FichierMMap>(chemin, 2))
{
    index.LisEntete(*fichier, 0);
}

// Members go in reverse order of declaration, so the index is destroyed before the mapping it was
// read from.
DonneesSensML::~DonneesSensML() = default;

std::vector<std::shared_ptr<StructureSensML>> StructureMotNoSens::Sens(DonneesSensML const &donnees) const
{
    std::vector<std::shared_ptr<StructureSensML>> resultat;
    resultat.reserve(sens.Taille());
    // Numbers without a record are skipped: three senses with the second missing give two results,
    // so positions need not match those in sens.
    for (PaireSens const &p : sens)
        if (auto s = donnees.DonneSens(p.idSens))
            resultat.push_back(std::move(s));
    return resultat;
}

/*
 * Loads the word-family tables from a mapped file into memory and answers look-ups by bisection,
 * and writes the same layout back. The constructor reads four counted tables in a fixed order,
 * then hands the position where it stopped to the keyed index. A look-up first finds a range of
 * positions in a sorted table, and the list and count methods walk or measure that range, going
 * from a word to its families and from a family to its words. Bisection relies on the file's
 * order, since nothing here sorts the tables or tests their order.
 */
#include "libparlance/engine/DonneesFamilles.h"

#include <algorithm>

#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/engine/LectureDonnees_p.h"

using lecturedonnees::Lis;
using lecturedonnees::LisCompte;

SerialiseurEtiquetteFamilleML::~SerialiseurEtiquetteFamilleML() = default;

uint64_t SerialiseurEtiquetteFamilleML::Ecris(nbk::FluxSortie &sortie, UniChaine const &etiquette) const
{
    return DonneCodeHuffman().EncodeTouteLaChaineAvecLongueur(etiquette, sortie);
}

void SerialiseurEtiquetteFamilleML::Lis(nbk::FluxEntree &entree, UniChaine *etiquette) const
{
    // The string is written through the pointer with no test, so it must not be null. Writing and
    // reading go through the same code from DonneCodeHuffman, which is what makes a label readable
    // again.
    DonneCodeHuffman().DecodeLeFluxAvecLongueur(entree, *etiquette);
}

DonneesFamilles::DonneesFamilles(UniChaine const &chemin)
{
    // Leaves every table empty, so the range look-ups give {0, 0} and the lists come back empty
    // instead of failing.
    if (chemin.EstVide() || !nbk::Fichier::FichierExiste(chemin))
        return;
    // Kept as a member because the index reads its header from this mapping. It is declared before
    // index, so it is destroyed after it.
    fichier = std::make_unique<nbk::FichierMMap>(chemin, 2);
    nbk::TamponMemoire flux = fichier->NouveauTamponEnPretantDonnees();

    // 7 is the size of one record: 2 bytes of family, 4 of word and 1 more. Checking the count
    // against the remaining bytes first keeps a damaged count from asking reserve for a huge
    // block.
    uint64_t n = LisCompte(flux, 7, "Familles : contenus tronqués");
    contenus.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        ContenuFamille c;
        c.noFamille = Lis<unsigned short>(flux);
        c.noMot = Lis<unsigned int>(flux);
        c.octet = Lis<unsigned char>(flux);
        contenus.push_back(c);
    }
    n = LisCompte(flux, 6, "Familles : doublets tronqués");
    doublets.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        DoubletFamilles d;
        // The word comes first here and the family second, the reverse of the records above. The
        // reads must follow the file's order, one statement per field.
        d.noMot = Lis<unsigned int>(flux);
        d.noFamille = Lis<unsigned short>(flux);
        doublets.push_back(d);
    }
    n = LisCompte(flux, 4, "Familles : familles à un membre tronquées");
    for (uint64_t i = 0; i < n; ++i)
        mono.Ajoute(Lis<unsigned int>(flux));
    // 10 bytes per record: 4 for the word, 2 for the family, 4 for the suppletive word.
    n = LisCompte(flux, 10, "Familles : suppléments tronqués");
    suppletifs.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        Suppletif s;
        s.noMot = Lis<unsigned int>(flux);
        s.noFamille = Lis<unsigned short>(flux);
        s.noMotSuppletif = Lis<unsigned int>(flux);
        suppletifs.push_back(s);
    }
    // The index has no offset of its own in the file: it starts at the first byte after the
    // suppletive forms, so the four tables must have been read to their end before this call.
    index.LisEntete(*fichier, flux.DonnePosition());
}

// Defined here, where FichierMMap is a complete type, as the unique_ptr needs to destroy it.
DonneesFamilles::~DonneesFamilles() = default;

DonneesFamilles::ContenuFamille const &DonneesFamilles::Contenu(uint64_t i) const
{
    if (i >= contenus.size())
        nbk::exceptions::LanceIndexHorsBorne(i, 0, contenus.size() - 1);
    return contenus[i];
}

DonneesFamilles::DoubletFamilles const &DonneesFamilles::Doublet(uint64_t i) const
{
    if (i >= doublets.size())
        nbk::exceptions::LanceIndexHorsBorne(i, 0, doublets.size() - 1);
    return doublets[i];
}

DonneesFamilles::Plage DonneesFamilles::DonneNosFamillePourNoMot(uint32_t noMot) const
{
    // equal_range calls the comparison both ways round, record against number and number against
    // record, so the lambda looks at the type of its first argument to know which side holds the
    // record. With pairs (5,1), (5,3), (9,2), word 5 gives {0, 2}, and word 7 gives the empty
    // range {2, 2}.
    auto const [debut, fin] = std::equal_range(
        doublets.begin(), doublets.end(), noMot,
        [](auto const &a, auto const &b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, DoubletFamilles>)
                return a.noMot < b;
            else
                return a < b.noMot;
        });
    return {static_cast<uint64_t>(debut - doublets.begin()), static_cast<uint64_t>(fin - doublets.begin())};
}

DonneesFamilles::Plage DonneesFamilles::DonneNosMotsPourNoFamille(uint16_t noFamille) const
{
    // Works like the word look-up, but on the contents table, which must therefore be in ascending
    // family order and not merely grouped.
    auto const [debut, fin] = std::equal_range(
        contenus.begin(), contenus.end(), noFamille,
        [](auto const &a, auto const &b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, ContenuFamille>)
                return a.noFamille < b;
            else
                return a < b.noFamille;
        });
    return {static_cast<uint64_t>(debut - contenus.begin()), static_cast<uint64_t>(fin - contenus.begin())};
}

nbk::ListeT<uint16_t> DonneesFamilles::DonneListesNosFamillesPourNoMot(uint32_t noMot) const
{
    nbk::ListeT<uint16_t> liste;
    auto const [debut, fin] = DonneNosFamillePourNoMot(noMot);
    for (uint64_t i = debut; i < fin; ++i)
        liste.Ajoute(Doublet(i).noFamille);
    return liste;
}

nbk::ListeT<uint32_t> DonneesFamilles::DonneListesNosMotsPourNoFamille(uint16_t noFamille) const
{
    nbk::ListeT<uint32_t> liste;
    auto const [debut, fin] = DonneNosMotsPourNoFamille(noFamille);
    for (uint64_t i = debut; i < fin; ++i)
        liste.Ajoute(Contenu(i).noMot);
    return liste;
}

void DonneesFamilles::DonneListeNoMotsPourNoMot(uint32_t noMot, nbk::ListeT<uint32_t> &liste) const
{
    // Emptied before the search, so an unknown word leaves an empty list and not the caller's old
    // content.
    liste.Vide();
    auto const [debut, fin] = DonneNosFamillePourNoMot(noMot);
    for (uint64_t i = debut; i < fin; ++i) {
        // Each family of the word is bisected in turn. A word in two families of 2 and 3 members
        // yields 5 entries, and a word that belongs to both families appears twice.
        auto const [premier, dernier] = DonneNosMotsPourNoFamille(Doublet(i).noFamille);
        for (uint64_t j = premier; j < dernier; ++j)
            liste.Ajoute(Contenu(j).noMot);
    }
}

uint64_t DonneesFamilles::DonneNbNoMotsPourNoMot(uint32_t noMot) const
{
    uint64_t nb = 0;
    auto const [debut, fin] = DonneNosFamillePourNoMot(noMot);
    for (uint64_t i = debut; i < fin; ++i) {
        auto const [premier, dernier] = DonneNosMotsPourNoFamille(Doublet(i).noFamille);
        // Adds the widths of the ranges without reading the members, which gives the size of the
        // list DonneListeNoMotsPourNoMot would build, repeats included.
        nb += dernier - premier;
    }
    return nb;
}

nbk::ListeT<uint32_t> DonneesFamilles::DonneListeSuppletifNosMotFamille(uint32_t noMot, uint16_t noFamille) const
{
    // Pairs compare by word first, then by family, which is the order the table must have for both
    // searches below.
    auto const cle = [](Suppletif const &s) { return std::make_pair(s.noMot, s.noFamille); };
    auto const cherchee = std::make_pair(noMot, noFamille);
    auto const debut = std::lower_bound(suppletifs.begin(), suppletifs.end(), cherchee,
                                        [&](Suppletif const &s, auto const &c) { return cle(s) < c; });
    // Starts from debut because everything before it is smaller than the key. When the key is
    // absent both bounds meet and the list stays empty.
    auto const fin = std::upper_bound(debut, suppletifs.end(), cherchee,
                                      [&](auto const &c, Suppletif const &s) { return c < cle(s); });
    nbk::ListeT<uint32_t> liste;
    for (auto it = debut; it != fin; ++it)
        liste.Ajoute(it->noMotSuppletif);
    return liste;
}

uint64_t DonneesFamilles::DonneNbFamilles() const
{
    uint64_t nb = 0;
    // Starting from 0 means that leading records of family 0 are not counted: families 0, 0, 1, 1,
    // 2 give 2.
    uint16_t precedent = 0;
    for (ContenuFamille const &c : contenus) {
        if (c.noFamille != precedent)
            ++nb;
        precedent = c.noFamille;
    }
    return nb;
}

uint64_t DonneesFamilles::DonneNbMotsDifferents() const
{
    uint64_t nb = 0;
    uint32_t precedent = 0;
    for (DoubletFamilles const &d : doublets) {
        if (d.noMot != precedent)
            ++nb;
        precedent = d.noMot;
    }
    return nb;
}

// Mirrors the constructor of DonneesFamilles: same table order, field order and widths. A change
// on one side must be made on the other, or every later table is read from the wrong place.
void EcrivainDonneesFamilles::Ecris(nbk::FluxSortie &sortie) const
{
    nbk::SerialiseurVarElias::Ecris(sortie, contenus.size());
    for (auto const &c : contenus) {
        nbk::Serialiseur<unsigned short>::Ecris(sortie, c.noFamille);
        nbk::Serialiseur<unsigned int>::Ecris(sortie, c.noMot);
        nbk::Serialiseur<unsigned char>::Ecris(sortie, c.octet);
    }
    nbk::SerialiseurVarElias::Ecris(sortie, doublets.size());
    for (auto const &d : doublets) {
        nbk::Serialiseur<unsigned int>::Ecris(sortie, d.noMot);
        nbk::Serialiseur<unsigned short>::Ecris(sortie, d.noFamille);
    }
    nbk::SerialiseurVarElias::Ecris(sortie, mono.size());
    for (uint32_t m : mono)
        nbk::Serialiseur<unsigned int>::Ecris(sortie, m);
    nbk::SerialiseurVarElias::Ecris(sortie, suppletifs.size());
    for (auto const &s : suppletifs) {
        nbk::Serialiseur<unsigned int>::Ecris(sortie, s.noMot);
        nbk::Serialiseur<unsigned short>::Ecris(sortie, s.noFamille);
        nbk::Serialiseur<unsigned int>::Ecris(sortie, s.noMotSuppletif);
    }
    // Must come last, since the reader looks for the index header right where the suppletive forms
    // end.
    index.Ecris(sortie);
}

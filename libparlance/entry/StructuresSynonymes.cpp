/*
 * Writes and reads the synonym records, and manages the mapped file behind the synonym look-up.
 * Each Lis must take its fields in exactly the order the matching Ecris put them. DonneesSynonymes
 * sends construction, copy and assignment through Ouvre, which maps the file named by chemin and
 * sets the readers at the given positions.
 */
#include "libparlance/entry/StructuresSynonymes.h"

#include <utility>

#include "libcorekit/foundation/FichierMMap.h"
#include "libparlance/entry/LectureDonnees_p.h"

CodageChainesSyn::~CodageChainesSyn() = default;
StructureSynsMarques::~StructureSynsMarques() = default;
StructureSynsMot::~StructureSynsMot() = default;

// The parts are joined without a separator: "re" and "faire" give "refaire". formeAffichee and
// contexte take no part.
nbk::ChaineN StructureSyn::DonneFormeComplete() const
{
    nbk::ChaineN forme(prefixe);
    forme += mot;
    forme += suffixe;
    return forme;
}

bool StructureSyn::ContientPrefOuSuffOuContexte() const
{
    return !prefixe.EstVide() || !suffixe.EstVide() || !contexte.EstVide();
}

// Records with the same complete form are equivalent here even if their contexts or numbers
// differ, so an ordered set would keep just one of them.
bool StructureSyn::operator<(StructureSyn const &autre) const
{
    return DonneFormeComplete() < autre.DonneFormeComplete();
}

uint64_t StructureSyn::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    for (nbk::ChaineN const *chaine : {&prefixe, &mot, &formeAffichee, &suffixe, &contexte})
        EcrisChaine(sortie, *chaine);
    for (int32_t entier : {noMot, entier2, entier3, entier4})
        nbk::Serialiseur<int>::Ecris(sortie, entier);
    // The size comes from the stream positions, so the counts returned by EcrisChaine are not
    // needed.
    return sortie.DonnePosition() - debut;
}

// Fields are read straight into the record, so a throw part way leaves the earlier ones already
// replaced.
void StructureSyn::Lis(nbk::FluxEntree &entree)
{
    for (nbk::ChaineN *chaine : {&prefixe, &mot, &formeAffichee, &suffixe, &contexte})
        LisChaine(entree, *chaine);
    for (int32_t *entier : {&noMot, &entier2, &entier3, &entier4})
        nbk::Serialiseur<int>::Lis(entree, entier);
}

uint64_t StructureSynSens::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(sortie, chaines.Taille());
    for (nbk::ChaineN const &chaine : chaines)
        EcrisChaine(sortie, chaine);
    nbk::Serialiseur<int>::Ecris(sortie, entier);
    return sortie.DonnePosition() - debut;
}

void StructureSynSens::Lis(nbk::FluxEntree &entree)
{
    // The strings gather in a local list, so chaines keeps its former content if any read throws.
    nbk::ListeC<nbk::ChaineN> lues;
    uint64_t const n = lecturedonnees::LisCompte(entree, 1, "StructureSynSens : compte plus grand que les données");
    for (uint64_t i = 0; i < n; ++i) {
        nbk::ChaineN chaine;
        LisChaine(entree, chaine);
        lues.Ajoute(std::move(chaine));
    }
    nbk::Serialiseur<int>::Lis(entree, &entier);
    chaines = std::move(lues);
}

DonneesSynonymes::DonneesSynonymes(UniChaine const &chemin) : chemin(chemin)
{
    // The empty braces give four zeros: every reader starts at the beginning.
    Ouvre({});
}

DonneesSynonymes::DonneesSynonymes(DonneesSynonymes const &autre) : chemin(autre.chemin)
{
    std::array<uint64_t, kNbLecteurs> positions{};
    for (int i = 0; i < kNbLecteurs; ++i)
        positions[size_t(i)] = autre.lecteurs[size_t(i)]->DonnePosition();
    Ouvre(positions);
}

DonneesSynonymes &DonneesSynonymes::operator=(DonneesSynonymes const &autre)
{
    if (this != &autre) {
        std::array<uint64_t, kNbLecteurs> positions{};
        for (int i = 0; i < kNbLecteurs; ++i)
            positions[size_t(i)] = autre.lecteurs[size_t(i)]->DonnePosition();
        // Ouvre maps whatever chemin names, so the path has to change first and be put back if the
        // mapping fails.
        UniChaine const ancien = std::exchange(chemin, autre.chemin);
        try {
            Ouvre(positions); // keeps the former state when the file cannot be mapped
        } catch (...) {
            chemin = ancien;
            throw;
        }
    }
    return *this;
}

DonneesSynonymes::~DonneesSynonymes() = default;

// Everything that can fail happens on local objects; the members change only once the new mapping
// and all its readers exist.
void DonneesSynonymes::Ouvre(std::array<uint64_t, kNbLecteurs> const &positions)
{
    auto nouveau = std::make_unique<nbk::FichierMMap>(chemin, 2);
    std::array<std::unique_ptr<nbk::TamponMemoire>, kNbLecteurs> nouveaux;
    for (int i = 0; i < kNbLecteurs; ++i) {
        nouveaux[size_t(i)] = std::make_unique<nbk::TamponMemoire>(nouveau->NouveauTamponEnPretantDonnees());
        // The file may have become shorter since the position was saved: 500 in a file of 300
        // bytes is ignored and the new reader stays where it begins, while 300 itself is accepted.
        if (positions[size_t(i)] <= nouveaux[size_t(i)]->Taille())
            nouveaux[size_t(i)]->Positionne(positions[size_t(i)]);
    }
    // The readers lend the mapping: release them before it.
    for (auto &lecteur : lecteurs)
        lecteur.reset();
    fichier = std::move(nouveau);
    lecteurs = std::move(nouveaux);
}

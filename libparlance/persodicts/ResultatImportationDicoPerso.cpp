/*
 * Keeps the tally of an import into a personal dictionary. Each recording method counts one
 * processed line and one outcome: ignored, added, or an error of a given type. For errors, nbErr
 * and lignesErr are indexed by the same type, so counts and texts advance together. The queries
 * compute their answers from these fields, dividing the error types into the recoverable one,
 * ErrMotModifie, and the unknown lines.
 */
#include "libparlance/persodicts/ResultatImportationDicoPerso.h"

ResultatImportationDicoPerso::ResultatImportationDicoPerso()
{
    Vide();
}

ResultatImportationDicoPerso::ResultatImportationDicoPerso(ResultatImportationDicoPerso const &) = default;
ResultatImportationDicoPerso &ResultatImportationDicoPerso::operator=(ResultatImportationDicoPerso const &) = default;
ResultatImportationDicoPerso::~ResultatImportationDicoPerso() = default;

ResultatImportationDicoPerso::ResultatImportationDicoPerso(ResultatImportationDicoPerso &&autre) noexcept
{
    *this = std::move(autre);
}

// The source keeps its counters but its line lists are emptied; calling Vide on it brings the two
// back in step.
ResultatImportationDicoPerso &ResultatImportationDicoPerso::operator=(ResultatImportationDicoPerso &&autre) noexcept
{
    // Without this test, moving an object onto itself would empty its own lists.
    if (this != &autre) {
        nbLignesTraitees = autre.nbLignesTraitees;
        nbLignesIgnorees = autre.nbLignesIgnorees;
        nbMotsAjoutes = autre.nbMotsAjoutes;
        nbErr = autre.nbErr;
        commentaireContientInfoLangue = autre.commentaireContientInfoLangue;
        for (int i = 0; i < kNbTypesErr; ++i) {
            lignesErr[i] = std::move(autre.lignesErr[i]);
            autre.lignesErr[i].Vide();
        }
    }
    return *this;
}

void ResultatImportationDicoPerso::Vide()
{
    nbLignesTraitees = nbLignesIgnorees = nbMotsAjoutes = 0;
    nbErr.fill(0);
    commentaireContientInfoLangue = false;
    for (auto &lignes : lignesErr)
        lignes.Vide();
}

void ResultatImportationDicoPerso::AjoutLigneIgnoree()
{
    ++nbLignesIgnorees;
    ++nbLignesTraitees;
}

void ResultatImportationDicoPerso::AjoutLigneMotAjoutay()
{
    ++nbMotsAjoutes;
    ++nbLignesTraitees;
}

// Takes the type through at(), the checked access, since it comes from the caller; the loops below
// index directly within kNbTypesErr.
void ResultatImportationDicoPerso::AjoutLigneMotErr(eTypeErrImportationDicoPerso type, nbk::ChaineN const &ligne)
{
    ++nbLignesTraitees;
    ++nbErr.at(type);
    lignesErr.at(type).Ajoute(ligne);
}

int ResultatImportationDicoPerso::DonneNbDeLignesErr(eTypeErrImportationDicoPerso type) const
{
    return nbErr.at(type);
}

bool ResultatImportationDicoPerso::ADesErreurs() const
{
    for (int n : nbErr)
        if (n > 0)
            return true;
    return false;
}

// A modified word still entered the dictionary, so it counts as added: 5 plain additions and 2
// ErrMotModifie lines give 7.
int ResultatImportationDicoPerso::DonneNbDeMotsAjoutes() const
{
    return nbMotsAjoutes + DonneNbTotalDeLignesErrRecuperay();
}

int ResultatImportationDicoPerso::DonneNbTotalDeLignesErrRecuperay() const
{
    int total = 0;
    for (int i = 0; i < kNbTypesErr; ++i)
        if (EstUneErrRecuperable(eTypeErrImportationDicoPerso(i)))
            total += nbErr[i];
    return total;
}

int ResultatImportationDicoPerso::DonneNbTotalDeLignesInconnues() const
{
    int total = 0;
    for (int i = 0; i < kNbTypesErr; ++i)
        if (EstUneErrLigneInconnue(eTypeErrImportationDicoPerso(i)))
            total += nbErr[i];
    return total;
}

bool ResultatImportationDicoPerso::EstUneErrRecuperable(eTypeErrImportationDicoPerso type)
{
    return type == ErrMotModifie;
}

// The complement of EstUneErrRecuperable among valid types; the bounds keep a value outside the
// enumeration from passing for an unknown line.
bool ResultatImportationDicoPerso::EstUneErrLigneInconnue(eTypeErrImportationDicoPerso type)
{
    return type >= 0 && type < kNbTypesErr && type != ErrMotModifie;
}

// Ends every line with a newline, the last included, so that DonneLignesInconnues can append one
// type's block to another.
nbk::ChaineN ResultatImportationDicoPerso::DonneLignesErr(eTypeErrImportationDicoPerso type) const
{
    nbk::ChaineN lignes;
    for (nbk::ChaineN const &ligne : lignesErr.at(type)) {
        lignes += ligne;
        lignes += nbk::ChaineN(u"\n");
    }
    return lignes;
}

// Lines come out grouped by error type, in the order of the enumeration, not in the order they
// were read.
nbk::ChaineN ResultatImportationDicoPerso::DonneLignesInconnues() const
{
    nbk::ChaineN lignes;
    for (int i = 0; i < kNbTypesErr; ++i)
        if (EstUneErrLigneInconnue(eTypeErrImportationDicoPerso(i)))
            lignes += DonneLignesErr(eTypeErrImportationDicoPerso(i));
    return lignes;
}

// Covers the recoverable type too, and keeps each line paired with its type, which the joined
// texts lose.
std::vector<std::pair<eTypeErrImportationDicoPerso, nbk::ChaineN>>
ResultatImportationDicoPerso::DonneLignesErrAPlat() const
{
    std::vector<std::pair<eTypeErrImportationDicoPerso, nbk::ChaineN>> lignes;
    for (int i = 0; i < kNbTypesErr; ++i)
        for (nbk::ChaineN const &ligne : lignesErr[i])
            lignes.emplace_back(eTypeErrImportationDicoPerso(i), ligne);
    return lignes;
}

/*
 * Each test reads a single property from both entries, so a change in one property does not make
 * the others count as changed.
 */
#include "Quorvel/personal-documents/ComparaisonMots.h"

#include "Quorvel/personal-documents/MotModifiable.h"

bool EstCategorieDifferente(MotModifiable const &affiche, MotModifiable const &copie)
{
    return affiche.DonneCategorieMotReference() != copie.DonneCategorieMotReference();
}

bool EstFormeDifferente(MotModifiable const &affiche, MotModifiable const &copie)
{
    nbk::ChaineN const premiere = affiche.DonneForme();
    nbk::ChaineN const seconde = copie.DonneForme();
    return premiere != seconde;
}

bool EstLangueDifferente(MotModifiable const &affiche, MotModifiable const &copie)
{
    // Masks are compared whole: 3 against 1 is a difference.
    return affiche.DonneLangues() != copie.DonneLangues();
}

/*
 * Numbers strings through a hash table and a counter that change together under one mutex, so a
 * string found in the table gets its first number back and a new one moves the counter by one.
 */
#include "libparlance/engine/FormesPresumees.h"

#include <limits>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/HacheChaineN.h"

struct FormesPresumees::Table {
    nbk::TableHache<nbk::ChaineN, int32_t> formes{kTailleInitiale, kChargeMaximale};
};

FormesPresumees::FormesPresumees() : mutex(nbk::DMutex::eMutexSimple), table(std::make_unique<Table>()) {}

FormesPresumees::~FormesPresumees() = default;

FormesPresumees *FormesPresumees::Instance()
{
    static nbk::VariableParesseuse<FormesPresumees *> instance;
    return instance.Donne();
}

int32_t FormesPresumees::DonneIdentPourChaine(nbk::ChaineN const &chaine)
{
    nbk::StVerrouilleDMutex const verrou(&mutex);
    if (int32_t const *ident = table->formes.DonneValeur(chaine))
        return *ident;
    // Tested before the addition below, which would overflow a signed integer.
    if (dernierIdent == std::numeric_limits<int32_t>::max())
        throw nbk::exceptions::OperationInvalide();
    int32_t const ident = dernierIdent + 1;
    // The counter moves only after the insertion: if that throws, no number is used up.
    table->formes.Insere(chaine, ident);
    dernierIdent = ident;
    return ident;
}

void FormesPresumees::Vide()
{
    nbk::StVerrouilleDMutex const verrou(&mutex);
    // Allocated before the counter is reset, so a failed allocation leaves both as they were.
    table = std::make_unique<Table>();
    dernierIdent = kDernierIdentInitial;
}

uint64_t FormesPresumees::Nombre()
{
    nbk::StVerrouilleDMutex const verrou(&mutex);
    return table->formes.Taille();
}

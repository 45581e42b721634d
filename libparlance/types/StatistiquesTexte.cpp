/*
 * Adds and subtracts sets of text counters field by field, through one template that pairs the
 * same counter of both sets.
 */
#include "libparlance/types/StatistiquesTexte.h"

namespace {

// Ajoute and Retire touch only the counters listed here, so a new field has to be added to this
// list as well.
template <typename F> void PourChaqueCompteur(CompteursTexte &a, CompteursTexte const &b, F &&f)
{
    f(a.nbPhrases, b.nbPhrases);
    f(a.nbMots, b.nbMots);
    f(a.nbMotsFR, b.nbMotsFR);
    f(a.nbMotsEN, b.nbMotsEN);
    f(a.nbCaracteres, b.nbCaracteres);
    f(a.nbCaracteresSansBlancs, b.nbCaracteresSansBlancs);
    f(a.nbAlphanumeriquesFR, b.nbAlphanumeriquesFR);
    f(a.nbAlphanumeriquesEN, b.nbAlphanumeriquesEN);
    f(a.nbAlphanumeriquesAutres, b.nbAlphanumeriquesAutres);
    f(a.nbMotsCategPrincipale, b.nbMotsCategPrincipale);
    f(a.nbMotsVerbe, b.nbMotsVerbe);
}

} // namespace

void CompteursTexte::Ajoute(CompteursTexte const &autre)
{
    PourChaqueCompteur(*this, autre, [](uint32_t &a, uint32_t b) { a += b; });
}

void CompteursTexte::Retire(CompteursTexte const &autre)
{
    PourChaqueCompteur(*this, autre, [](uint32_t &a, uint32_t b) { a = a > b ? a - b : 0; });
}

uint32_t CompteursTexte::DonneNbMotsAutres() const
{
    // Summed in 64 bits: two language counts of 3 billion would wrap in 32 bits and leave a false
    // remainder.
    uint64_t const parLangue = uint64_t(nbMotsFR) + nbMotsEN;
    return nbMots > parLangue ? static_cast<uint32_t>(nbMots - parLangue) : 0;
}

/*
 * Times a scope with the monotonic clock, from the end of construction to destruction.
 */
#include "libcorekit/foundation/Performance.h"

#include <chrono>
#include <iostream>

namespace nbk {

namespace {

// Nanoseconds with an arbitrary origin: only differences mean anything, and clock adjustments do
// not disturb them.
int64_t Maintenant()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Secondes(int64_t debut)
{
    return static_cast<double>(Maintenant() - debut) / 1000000000.0;
}

} // namespace

Performance::Performance(UniChaine const &nom) : monDebut(0), monNom(nom), monResultat(nullptr)
{
    // Read in the body, once the label has been copied, so that the copy is not timed.
    monDebut = Maintenant();
}

Performance::Performance(UniChaine const &nom, double *resultat) : monDebut(0), monNom(nom), monResultat(resultat)
{
    monDebut = Maintenant();
}

Performance::Performance(double *resultat) : monDebut(0), monResultat(resultat)
{
    monDebut = Maintenant();
}

Performance::~Performance()
{
    if (monResultat != nullptr)
        *monResultat = Secondes(monDebut);
    // The clock is read again here, so the printed figure can slightly exceed the stored one.
    if (!monNom.EstVide())
        std::cerr << monNom << " : " << Secondes(monDebut) << std::endl;
}

} // namespace nbk

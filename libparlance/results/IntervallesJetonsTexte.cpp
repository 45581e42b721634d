/*
 * Orders text tokens for the interval sets by sorting them into three zones first, so that a
 * sentence is compared only when both tokens have one, and instantiates the set type.
 */
#include "libparlance/results/IntervallesJetonsTexte.h"

namespace correcteur::incremental {

namespace {

// 0: a token of a null text; 1: a token of a sentence; 2: past the end.
int Zone(IterateurJetonsTexte const &jeton)
{
    IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
    // Tested first because EstValide is also false for a null container, which would put the token
    // in zone 2.
    if (phrase.DonneConteneurTexte() == nullptr)
        return 0;
    return phrase.EstValide() ? 1 : 2;
}

} // namespace

bool OrdreTexte<IterateurJetonsTexte>::operator()(IterateurJetonsTexte const &a, IterateurJetonsTexte const &b) const
{
    int const zoneA = Zone(a);
    int const zoneB = Zone(b);
    if (zoneA != zoneB)
        return zoneA < zoneB;
    // No sentence to read here; numbers decide, so (null, 0) precedes (null, 1).
    if (zoneA != 1)
        return a.DonneNoJeton() < b.DonneNoJeton();
    return a < b;
}

} // namespace correcteur::incremental

template class boost::icl::interval_set<correcteur::incremental::IterateurJetonsTexte,
                                        correcteur::incremental::OrdreTexte,
                                        correcteur::incremental::IntervalleJetons>;

/*
 * Moves a record's interval with each text edit, decides whether the record stays valid, and ranks
 * the waiting requests. It reaches the interval and the valid flag through the virtual accessors
 * of each kind of record.
 */
#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"

#include <algorithm>
#include <cstdlib>

#include "Quorvel/rephrasing/ElementReformulation.h"

bool IntervalleQuiSeMetsAJour::EstTouchePar(IntervallePos modification) const
{
    IntervallePos const &i = DonneIntervalle();
    return i.debut <= modification.fin && modification.debut <= i.fin;
}

void IntervalleQuiSeMetsAJour::DeplaceBornes(int decalage, IntervallePos modification)
{
    IntervallePos &i = DonneIntervalle();
    // Strict for the start, inclusive for the end, so an insertion at either edge widens the
    // interval: with [10, 20], three characters typed at 10 or at 20 both give [10, 23].
    if (i.debut > modification.debut)
        i.debut += decalage;
    if (i.fin >= modification.fin)
        i.fin += decalage;
}

bool IntervalleQuiSeMetsAJour::MetsAJour(int decalage, IntervallePos modification, bool sansInvalider)
{
    // Tested before the ends move, since modification is in positions from before the edit.
    if (!sansInvalider && EstTouchePar(modification))
        Invalide();
    DeplaceBornes(decalage, modification);
    IntervallePos const &i = DonneIntervalle();
    if (i.fin <= i.debut)
        Invalide();
    return EstValide();
}

bool ComparePrioriteElements::operator()(std::shared_ptr<ElementReformulation> const &a,
                                         std::shared_ptr<ElementReformulation> const &b) const
{
    if (selectionDabord && a->DonneOrigine() != b->DonneOrigine()) {
        if (a->DonneOrigine() == 3)
            return true;
        if (b->DonneOrigine() == 3)
            return false;
    }
    if (a->DonneFiltre() != b->DonneFiltre()) {
        if (a->DonneFiltre() == prismeCourant)
            return true;
        if (b->DonneFiltre() == prismeCourant)
            return false;
    }
    IntervallePos const &ia = a->DonneIntervalle();
    IntervallePos const &ib = b->DonneIntervalle();
    bool const ta = IntervallesSeChevauchent(ia, plageVisible);
    bool const tb = IntervallesSeChevauchent(ib, plageVisible);
    if (ta != tb)
        return ta;
    if (ta)
        return ia.debut < ib.debut;
    // Widened so that positions far apart cannot overflow the distance.
    auto const distance = [this](IntervallePos const &i) {
        // With [100, 200] visible, [210, 240] is at min(40, 110) = 40 and [60, 90] at min(110, 40)
        // = 40: a tie, so neither goes first.
        long long const f = std::llabs(static_cast<long long>(i.fin) - plageVisible.fin);
        long long const d = std::llabs(static_cast<long long>(i.debut) - plageVisible.debut);
        return std::min(f, d);
    };
    return distance(ia) < distance(ib);
}

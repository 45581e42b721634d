/*
 * Keeps a set of integer intervals in one of two forms: a lone interval in seul, or a Boost
 * interval tree in arbre once one right-open interval cannot hold the set. At most one of the two
 * is non-empty between calls, and the methods test arbre.empty() to learn which form is in use.
 * Changes the lone form cannot take go through Deborde, then the tree operation, then Resserre, in
 * that order.
 */
#include "libparlance/types/IntervallesSegments.h"

#include <algorithm>

template class boost::icl::interval_set<int32_t>;
template class boost::icl::interval_map<int32_t, uint32_t, boost::icl::partial_absorber>;
template class boost::icl::interval_map<int32_t, std::set<Segment *>>;

// Only right-open intervals are kept alone: their joins and cuts are worked
// out here as the tree would make them. Any other bound goes to the tree.
IntervallesJetonsEnLigne &IntervallesJetonsEnLigne::add(interval_type const &i)
{
    if (boost::icl::is_empty(i))
        return *this;
    if (arbre.empty() && OuvertADroite(i)) {
        if (boost::icl::is_empty(seul)) {
            seul = i;
            return *this;
        }
        // Touching or overlapping: one interval still.
        if (i.lower() <= seul.upper() && seul.lower() <= i.upper()) {
            // [1,3) and [3,5) touch at 3, so they become [1,5).
            seul = interval_type::right_open(std::min(seul.lower(), i.lower()), std::max(seul.upper(), i.upper()));
            return *this;
        }
    }
    Deborde();
    arbre.add(i);
    Resserre();
    return *this;
}

IntervallesJetonsEnLigne &IntervallesJetonsEnLigne::subtract(interval_type const &i)
{
    if (boost::icl::is_empty(i) || empty())
        return *this;
    if (arbre.empty() && OuvertADroite(i)) {
        int32_t const a = seul.lower();
        int32_t const b = seul.upper();
        int32_t const c = i.lower();
        int32_t const d = i.upper();
        if (d <= a || c >= b)
            return *this;
        bool const gauche = a < c;
        bool const droite = d < b;
        // A cut strictly inside leaves two pieces, which only the tree can hold: [2,9) minus [4,6)
        // gives [2,4) and [6,9). seul is emptied so that the middle does not survive there.
        if (gauche && droite) {
            seul = interval_type();
            arbre.add(interval_type::right_open(a, c));
            arbre.add(interval_type::right_open(d, b));
        } else if (gauche) {
            seul = interval_type::right_open(a, c);
        } else if (droite) {
            seul = interval_type::right_open(d, b);
        } else {
            seul = interval_type();
        }
        return *this;
    }
    Deborde();
    arbre.subtract(i);
    Resserre();
    return *this;
}

IntervallesJetonsEnLigne &IntervallesJetonsEnLigne::operator+=(IntervallesJetonsEnLigne const &autre)
{
    // A set joined to itself is itself; walking it while it grows is not safe.
    if (&autre == this)
        return *this;
    for (interval_type const &i : autre)
        add(i);
    return *this;
}

IntervallesJetonsEnLigne::const_iterator IntervallesJetonsEnLigne::find(int32_t jeton) const
{
    // In the lone form the iterator is built on the address of seul, so it depends on this object.
    if (arbre.empty())
        return SeulContient(jeton) ? const_iterator(&seul) : end();
    return const_iterator(arbre.find(jeton));
}

void IntervallesJetonsEnLigne::AjouteA(Arbre &cible) const
{
    if (arbre.empty()) {
        if (!boost::icl::is_empty(seul))
            cible.add(seul);
    } else {
        cible += arbre;
    }
}

IntervallesJetonsEnLigne::Arbre IntervallesJetonsEnLigne::EnArbre() const
{
    Arbre r;
    AjouteA(r);
    return r;
}

void IntervallesJetonsEnLigne::Deborde()
{
    // Without emptying seul, a later subtraction from the tree would leave the old interval
    // behind.
    if (!boost::icl::is_empty(seul)) {
        arbre.add(seul);
        seul = interval_type();
    }
}

void IntervallesJetonsEnLigne::Resserre()
{
    // Adding [3,5) to [1,3) and [5,7) joins all into [1,7), which returns to seul. A single
    // interval with other bounds stays in the tree.
    if (arbre.iterative_size() == 1 && OuvertADroite(*arbre.begin())) {
        seul = *arbre.begin();
        arbre.clear();
    }
}

#pragma once

// The attribute segments of the attributed strings, as boost ICL containers.
// Include this only where segments are walked or built; the string's own
// header names these types without defining them.

#include <functional>
#include <type_traits>
#include <utility>

#include <boost/icl/discrete_interval.hpp>
#include <boost/icl/interval_map.hpp>
#include <boost/icl/interval_set.hpp>

#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"

namespace nbk {

template <typename P>
using IntervalleAttributs = boost::icl::discrete_interval<P, std::less>;

// Touching segments with the same set merge, a set of 0 is never stored, and
// adding a set to a segment ORs the bits.
template <typename P>
using CarteAttributsICL =
    boost::icl::interval_map<P, unsigned int, boost::icl::partial_absorber, std::less, boost::icl::inplace_bit_add,
                             boost::icl::inter_section, IntervalleAttributs<P>>;

// ICL picks its free operators (+=, -=, &…) by traits of its own class
// templates, so code that combines maps does it through Icl().
template <typename P>
class MapAttributsChaine : public CarteAttributsICL<P> {
public:
    using Carte = CarteAttributsICL<P>;

    MapAttributsChaine() = default;
    MapAttributsChaine(Carte const &carte) : Carte(carte) {}
    MapAttributsChaine(Carte &&carte) noexcept : Carte(std::move(carte)) {}

    Carte &Icl() { return *this; }
    Carte const &Icl() const { return *this; }
};

template <typename P>
class SetIntervallesChaine : public boost::icl::interval_set<P> {
public:
    using Ensemble = boost::icl::interval_set<P>;

    SetIntervallesChaine() = default;
    SetIntervallesChaine(Ensemble const &ensemble) : Ensemble(ensemble) {}
    SetIntervallesChaine(Ensemble &&ensemble) noexcept : Ensemble(std::move(ensemble)) {}

    Ensemble &Icl() { return *this; }
    Ensemble const &Icl() const { return *this; }
};

// The half-open range [debut, fin), with P named: IntervalleDe<P>(0, n).
template <typename P>
IntervalleAttributs<P> IntervalleDe(std::type_identity_t<P> debut, std::type_identity_t<P> fin)
{
    return IntervalleAttributs<P>::right_open(debut, fin);
}

} // namespace nbk

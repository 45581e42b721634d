#pragma once

// Closed intervals of text tokens in Boost.ICL interval sets: the groupings keep
// their runs of tokens as a joining interval_set over IterateurJetonsTexte.
//
// Tokens are a discrete domain: ICL steps them with ++ and -- (text order, across
// sentences) to tell touching intervals apart and to cut them. The order used by
// the sets is the text order, extended so that it never reads a sentence that is
// not there: a token past the end of the text (end, n) comes after every token,
// and the tokens of a null text (the default values ICL builds its empty interval
// from) come before every token, by number. ICL only steps back from a token when
// an interval starts strictly before it, so the first token of the text is never
// decremented.
//
// The set type is instantiated once, in IntervallesJetonsTexte.cpp; include this
// header only where the set itself is used (it pulls Boost.ICL in).

#include <cstddef>
#include <cstdint>

#include <boost/icl/closed_interval.hpp>
#include <boost/icl/interval_set.hpp>

#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"

namespace correcteur::incremental {

// ICL takes its order as a template of the domain type.
template <class Domaine>
struct OrdreTexte;

template <>
struct LIBPARLANCE_EXPORT OrdreTexte<IterateurJetonsTexte> {
    bool operator()(IterateurJetonsTexte const &a, IterateurJetonsTexte const &b) const;
};

using IntervalleJetons = boost::icl::closed_interval<IterateurJetonsTexte, OrdreTexte>;
using EnsembleIntervallesJetons = boost::icl::interval_set<IterateurJetonsTexte, OrdreTexte, IntervalleJetons>;

} // namespace correcteur::incremental

namespace boost::icl {

template <>
struct is_discrete<correcteur::incremental::IterateurJetonsTexte> {
    typedef is_discrete type;
    static constexpr bool value = true;
};

// The empty interval ICL builds by default is [(null, 1), (null, 0)].
template <>
inline correcteur::incremental::IterateurJetonsTexte
identity_element<correcteur::incremental::IterateurJetonsTexte>::value()
{
    return correcteur::incremental::IterateurJetonsTexte();
}
template <>
inline correcteur::incremental::IterateurJetonsTexte
unit_element<correcteur::incremental::IterateurJetonsTexte>::value()
{
    return correcteur::incremental::IterateurJetonsTexte(correcteur::incremental::IterateurPhrases(), 1);
}

template <>
struct difference_type_of<correcteur::incremental::IterateurJetonsTexte> {
    typedef std::ptrdiff_t type;
};
template <>
struct size_type_of<correcteur::incremental::IterateurJetonsTexte> {
    typedef std::size_t type;
};

} // namespace boost::icl

extern template class LIBPARLANCE_EXPORT
    boost::icl::interval_set<correcteur::incremental::IterateurJetonsTexte, correcteur::incremental::OrdreTexte,
                             correcteur::incremental::IntervalleJetons>;

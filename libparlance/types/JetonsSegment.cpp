#include "libparlance/types/JetonsSegment.h"

bool JetonsSegment::JetonAMoi(int32_t jeton) const
{
    if (EstInactif())
        return false;
    // Most segments hold one run of tokens, kept in the segment itself.
    if (intervalles.EnLigne())
        return intervalles.contains(jeton);
    // Past the inline form the tree holds at least one interval. Its ends
    // turn away a token wholly before or after the segment without a search.
    auto const premier = intervalles.begin();
    if (jeton < boost::icl::first(*premier))
        return false;
    // A lone interval that is not right-open: within its ends is within it.
    if (intervalles.iterative_size() == 1)
        return jeton <= boost::icl::last(*premier);
    if (jeton > boost::icl::last(*intervalles.rbegin()))
        return false;
    return intervalles.contains(jeton);
}

bool JetonsSegment::DonneIntervalleDeJetonsALaPos(int32_t jeton, int32_t &premier, int32_t &dernier) const
{
    auto const it = intervalles.find(jeton);
    if (it == intervalles.end())
        return false;
    premier = boost::icl::first(*it);
    dernier = boost::icl::last(*it) + 1;
    return true;
}

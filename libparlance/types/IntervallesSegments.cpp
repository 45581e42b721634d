#include "libparlance/types/IntervallesSegments.h"

template class boost::icl::interval_set<int32_t>;
template class boost::icl::interval_map<int32_t, uint32_t, boost::icl::partial_absorber>;
template class boost::icl::interval_map<int32_t, std::set<Segment *>>;

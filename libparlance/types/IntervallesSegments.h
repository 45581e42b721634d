#pragma once

// The token interval sets and maps of the segments and of the segmentation,
// instantiated once in the engine (IntervallesSegments.cpp) instead of in every
// file that includes the segments: Boost.ICL containers are heavy to compile.

#include <cstdint>
#include <set>

#include <boost/icl/interval_map.hpp>
#include <boost/icl/interval_set.hpp>

#include "libparlance/ExportParlance.h"

class Segment;

// Token numbers of a segment, right-open intervals.
using IntervallesJetons = boost::icl::interval_set<int32_t>;
// Ranges (of positions or tokens) carrying a value: attribute or language bits.
using PlagesValeurs = boost::icl::interval_map<int32_t, uint32_t, boost::icl::partial_absorber>;
// The segments registered over each token range, while a sentence is cut.
using SegmentsParPosition = boost::icl::interval_map<int32_t, std::set<Segment *>>;

extern template class LIBPARLANCE_EXPORT boost::icl::interval_set<int32_t>;
extern template class LIBPARLANCE_EXPORT boost::icl::interval_map<int32_t, uint32_t, boost::icl::partial_absorber>;
extern template class LIBPARLANCE_EXPORT boost::icl::interval_map<int32_t, std::set<Segment *>>;

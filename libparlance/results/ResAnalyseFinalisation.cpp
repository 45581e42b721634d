#include "libparlance/results/ResAnalyseSegment.h"

void ResAnalyseImpl::Finalise(bool) {}

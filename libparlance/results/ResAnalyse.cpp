#include "libparlance/results/ResAnalyse.h"

ResAnalyse::~ResAnalyse() = default;
ResAnalyseSegment::~ResAnalyseSegment() = default;

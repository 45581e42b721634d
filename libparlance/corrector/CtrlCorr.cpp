#include "libparlance/corrector/CtrlCorr.h"

CtrlCorr::~CtrlCorr() = default;

#include "libparlance/corrector/Correction.h"
#include "libparlance/corrector/CorrectionImpl.h"

Correction::~Correction() = default;
CorrectionImpl::~CorrectionImpl() = default;

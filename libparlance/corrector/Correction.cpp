/*
 * Defines the destructor out of line; the header only declares it.
 */
#include "libparlance/corrector/Correction.h"

Correction::~Correction() = default;

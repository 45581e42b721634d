/*
 * Defines the interface's virtual destructor out of line, in the library.
 */
#include "libparlance/results/Correction.h"

Correction::~Correction() = default;

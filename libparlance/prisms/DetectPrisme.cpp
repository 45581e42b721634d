/*
 * Defines the interface's destructor, its only virtual function not left pure.
 */
#include "libparlance/prisms/DetectPrisme.h"

DetectPrisme::~DetectPrisme() = default;

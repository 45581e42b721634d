/*
 * Defines the virtual destructor of the abstract merge result out of line.
 */
#include "libparlance/types/ResultatFusionFormes.h"

ResultatFusionFormes::~ResultatFusionFormes() = default;

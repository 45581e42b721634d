/*
 * Defines the destructor out of line, with the default behaviour.
 */
#include "libparlance/persodicts/ResultatFusionFormes.h"

ResultatFusionFormes::~ResultatFusionFormes() = default;

// The correction zone's documents list, sort and filter, synonyms and rephrasing relays.

#include "Quorvel/correction-zone/ZoneCorrection.h"

void ZoneCorrection::ConnecteDocumentsTriSynonymes() {}

void ZoneCorrection::LibereDocumentsTriSynonymes() {}

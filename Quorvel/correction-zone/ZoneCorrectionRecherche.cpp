// The correction zone's search and the clipboard.

#include "Quorvel/correction-zone/ZoneCorrection.h"

void ZoneCorrection::ConnecteRechercheEtPressePapiers() {}

void ZoneCorrection::LibereRechercheEtPressePapiers() {}

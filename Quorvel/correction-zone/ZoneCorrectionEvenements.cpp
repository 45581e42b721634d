// The correction zone's events, shortcuts, zoom, background operations and printing.

#include "Quorvel/correction-zone/ZoneCorrection.h"

void ZoneCorrection::ConnecteEvenements() {}

void ZoneCorrection::LibereEvenements() {}

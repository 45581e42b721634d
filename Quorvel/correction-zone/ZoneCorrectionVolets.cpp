// The correction zone's prism panes and the detections list.

#include "Quorvel/correction-zone/ZoneCorrection.h"

void ZoneCorrection::ConnecteVoletsEtListe() {}

void ZoneCorrection::LibereVoletsEtListe() {}

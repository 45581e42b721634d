#pragma once

// The results of a sentence's simple analysis as the "resultats" of its
// "analyseLocale" message: the corrections the client may apply and the
// detections it shows, each list in its source order.

#include "LibQuorvel/protocol/Evenements.h"
#include "Quorvel/simple-corrector/EncodagesJSON.h"

namespace correcteur::simple::json {

Valeur DonneJsonResultatsPhrase(correcteur::analyse::simple::Resultats const &resultats, Allocateur &allocateur);
Valeur DonneJsonCorrection(correcteur::analyse::simple::Correction const &correction, Allocateur &allocateur);
Valeur DonneJsonDetection(correcteur::analyse::simple::Detection const &detection, Allocateur &allocateur);

} // namespace correcteur::simple::json

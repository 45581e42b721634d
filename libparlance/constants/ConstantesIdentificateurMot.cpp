/*
 * Defines the fragment texts without a PARLANCE_CHARGE group, so C++ leaves their construction
 * order unspecified relative to other units' load-time objects.
 */
#include "libparlance/constants/ConstantesIdentificateurMot.h"

#include "libcorekit/strings/UniChaine.h"

UniChaine const kEtiquetteLangueFR(u"FR");
UniChaine const kEtiquetteLangueEN(u"EN");
UniChaine const kEtiquetteSansLangue(u"**");
UniChaine const kEtiquetteLangueAM(u"AM");
UniChaine const kTypeFragmentUniversel(u"U");
UniChaine const kTypeFragmentExterne(u"E");
UniChaine const kTiretsJoints[kNbTiretsJoints] = {UniChaine(u"-\u2060"), UniChaine(u"\u2060-"), UniChaine(u"-")};

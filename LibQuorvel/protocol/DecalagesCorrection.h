#pragma once

// How applying a correction moves the positions around it. A correction replaces
// texteOriginal by texte; the white space at either end of the two texts is
// counted apart, so that an interval that starts or ends at the correction moves
// with the text it covers and not with the blanks the correction adds or removes.

#include <cstdint>

#include "LibQuorvel/ExportQuorvel.h"
#include "libparlance/types/Intervalle.h"

namespace nbk {
class ChaineN;
}

namespace correcteur::async {

// The shifts of one correction: the difference in leading white space, in trailing
// white space and in length between the new and the replaced text. Three zeros
// mean that nothing moves.
struct LIBQUORVEL_EXPORT DecalagesCorrection {
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t longueur = 0;

    bool EstNul() const { return debut == 0 && fin == 0 && longueur == 0; }
    bool operator==(DecalagesCorrection const &) const = default;
};

// The shifts of replacing texteOriginal by texte (white space as
// UniCaractere::EstEspace tells; a text all of white space counts wholly at both
// ends). Held in the 32-bit range.
LIBQUORVEL_EXPORT DecalagesCorrection DonneDecalagesCorrection(nbk::ChaineN const &texte,
                                                               nbk::ChaineN const &texteOriginal);

// Maps the interval [debut, fin) through a correction of the interval c: a start at
// or after c's start moves by the leading shift; the end moves by the length shift,
// less the trailing shift when c ends at or after it. Positions are held in the
// 32-bit range, and an end that would come before the start stays at the start.
LIBQUORVEL_EXPORT void AjusteIntervallePourCorrection(int32_t &debut, int32_t &fin,
                                                      correcteur::analyse::Intervalle<char> const &c,
                                                      DecalagesCorrection const &s);
LIBQUORVEL_EXPORT void AjusteIntervallePourCorrection(correcteur::analyse::Intervalle<char> &x,
                                                      correcteur::analyse::Intervalle<char> const &c,
                                                      DecalagesCorrection const &s);

// a + b held in the 32-bit range.
LIBQUORVEL_EXPORT int32_t AjouteBorne(int32_t a, int64_t b);

} // namespace correcteur::async

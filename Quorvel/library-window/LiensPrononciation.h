#pragma once

// What a pronunciation link of a dictionaries page (action 28,
// "LireFichiersAudios") may have played. The names come from the page, so
// they are filtered before any reaches the player: a service is asked only
// for plain file names of its folders, never a path that leaves them, and the
// local voice only for a short form without control characters in one of the
// program's languages. Pure functions over Qt Core; reentrant.

#include <QString>
#include <QStringList>

#include "libcorekit/settings/ParametresLien.h"

namespace LiensPrononciation {

// The longest form the local voice is given (UTF-16 units).
inline constexpr int kLongueurMaxForme = 500;

// A name a page may ask of the service: "<region>/<file>" or "<file>", each
// part of letters, digits, "_", "." and "-", never "..", with an audio
// extension (ogg, oga, mp3, wav, opus).
bool EstNomAudioAdmis(QString const &nom);

// What the link gives the player (each one a path after the service's base
// address): with a service, the admitted names of "fichiersAudios" (comma
// separated; the others dropped); with the local voice, "<language>/<form>"
// of the link's "langue" (fr or en, any case) and "mot", the form's control
// and format characters made blanks, its blanks reduced, cut to
// kLongueurMaxForme. Empty when there is nothing to play.
QStringList ALire(ParametresLien const &parametres, bool voixLocale);

} // namespace LiensPrononciation

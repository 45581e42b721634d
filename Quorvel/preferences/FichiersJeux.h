#pragma once

// The files of the settings sets, apart from the registry of sets: reading a
// set with the size cap, writing one with a logged reason on failure, the
// checks of set names and of received content, and what a read set must hold
// to be registered. No global state; any thread.

#include <optional>

#include <QByteArray>

#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/strings/UniChaine.h"

namespace fichiers_jeux {

inline constexpr int64_t kTailleMaxJeu = int64_t(16) << 20;
inline constexpr int kLongueurMaxNomJeu = 75;
inline constexpr int kProfondeurMaxJeu = 512;

// Reads the set from its storage; false for a file that is missing, over
// 16 MiB or unreadable (PrefsJson::Lis false).
bool LisJeu(PrefsJson &jeu);
// Writes the set (its folder made first); false, logged under "Preferences"
// with the file and the reason, when the write fails.
bool EcrisJeu(PrefsJson &jeu);
// Why a name cannot become a set's name (and its file's name), or that it can.
enum eRefusNomJeu : int {
    kNomJeuAccepte = 0,
    kNomJeuVide,            // empty or blanks only
    kNomJeuTropLong,        // over 75 characters
    kNomJeuBarreOblique,    // holds "/"
    kNomJeuCaractereControle, // holds NUL or another control character
    kNomJeuPoint,           // begins with "." (so "." and ".." too)
};
eRefusNomJeu RefusNomJeu(UniChaine const &nom);
// Not blank, no "/" or control character (NUL included), not beginning with
// "." (so neither "." nor ".."), at most 75 characters.
bool NomJeuValide(UniChaine const &nom);
// At most 16 MiB and 512 levels, one JSON object whose "prefs" and
// "attributs" are objects, attribute values strings or booleans.
bool ContenuRecuValide(QByteArray const &contenu);
// The identifier under which a read set is registered: its "Identifiant"
// when it is a non-empty text; none otherwise.
std::optional<UniChaine> IdentifiantInscriptible(PrefsJson const &jeu);

} // namespace fichiers_jeux

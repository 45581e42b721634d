#pragma once

// The calls the HTML work view makes into its page script. Their arguments
// come from page and link data (a synonym's "id", the expanders' state), so
// each is written as a single-quoted script string by the viewer's escaping:
// an apostrophe, a backslash or a line break in the data cannot end the
// string. Reentrant.

#include <array>
#include <optional>

#include <QString>

#include "libcorekit/settings/ParametresLien.h"

namespace ScriptsOuvrage {

// "selectionne_id('<id>')": selects the synonym entry of that id.
QString SelectionneId(QString const &id);
// "mets_positions_fleches('<state>')": gives the expanders back their state.
QString MetsPositionsFleches(QString const &parametres);

// What the pages' links give back, read as the works read them. Link
// parameters come from the page, that is from outside.

// A whole number parameter in [0, nombre), else -1 (absent, not a number,
// negative, too large).
int LisIndexLien(ParametresLien const &parametres, char const *nom, int nombre);
// The place of a page's "+" button ("coordonnayX", "coordonnayY", "largeur",
// "hauteur"), each a whole number in [0, limite]; none when one is missing or
// is not.
std::optional<std::array<int, 4>> LisPlaceBoutonPlus(ParametresLien const &parametres, int limite);

} // namespace ScriptsOuvrage

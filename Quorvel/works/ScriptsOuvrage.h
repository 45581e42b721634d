#pragma once

// The calls the HTML work view makes into its page script. Their arguments
// come from page and link data (a synonym's "id", the expanders' state), so
// each is written as a single-quoted script string by the viewer's escaping:
// an apostrophe, a backslash or a line break in the data cannot end the
// string. Reentrant.

#include <QString>

namespace ScriptsOuvrage {

// "selectionne_id('<id>')": selects the synonym entry of that id.
QString SelectionneId(QString const &id);
// "mets_positions_fleches('<state>')": gives the expanders back their state.
QString MetsPositionsFleches(QString const &parametres);

} // namespace ScriptsOuvrage

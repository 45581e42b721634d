#pragma once

// Opening what a dictionaries page links to ("file" links and the pages'
// resources). A local file follows the file-link rule: a harmless file of the
// program's resource folders opens at once, any other harmless file once the
// user agreed to its name, and an executable, a script or a desktop entry never.
// An http or https address with a host goes to the browser; any other address
// is refused. GUI thread only.

#include <QUrl>

class QWidget;

namespace OuvertureLiensOuvrage {

// True when the file or address was handed to the system opener.
bool OuvreFichier(QWidget *parent, QUrl const &url);

} // namespace OuvertureLiensOuvrage

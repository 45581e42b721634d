#pragma once

// Opening the local file a dictionaries page links to ("file" links and the
// pages' resources), after the file-link rule: a harmless file of the
// program's resource folders opens at once, any other harmless file once the
// user agreed to its name, and an executable, a script or a desktop entry never.
// GUI thread only.

#include <QUrl>

class QWidget;

namespace OuvertureLiensOuvrage {

// True when the file was handed to the system opener.
bool OuvreFichier(QWidget *parent, QUrl const &url);

} // namespace OuvertureLiensOuvrage

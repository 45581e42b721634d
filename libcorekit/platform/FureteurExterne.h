#pragma once

#include <QString>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContexteLocalisation;
class QUrl;

// Opening a link in the user's browser, after the administrator's rules. The
// text is read as a URL: its scheme decides. Links to other machines are
// refused, with the administrator's message, when the network deployment ini
// forbids external links (a local file is still opened); only local files
// (opened by their path) and the schemes of kSchemasOuvrables (Lancement.h) are
// opened. Without a browser the default program opens it; with one, the
// browser is started with the URL as its one argument. A failure is reported to
// the user through the alert delegate. Called from the GUI thread.
namespace RoutinesGeneralesQt {

bool LanceFureteurExterne(ContexteLocalisation const &contexte, DLocale locale, QString const &url,
                          QString const &fureteur);
// The URL's fully encoded form, its percent escapes decoded when asked.
void LanceFureteurExterne(ContexteLocalisation const &contexte, DLocale locale, QUrl const &url,
                          bool decodePourcent);

} // namespace RoutinesGeneralesQt

void LanceUnURL(ContexteLocalisation const &contexte, DLocale locale, UniChaine const &url);

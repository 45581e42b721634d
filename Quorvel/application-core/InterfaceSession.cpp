/*
 * Forwards the session calls to Qt's session manager, or refuses interaction where Qt is built
 * without session management.
 */
#include "Quorvel/application-core/InterfaceSession.h"

#include <QSessionManager>

#ifndef QT_NO_SESSIONMANAGER
bool SessionQt::PermetInteraction() { return monGestionnaire.allowsInteraction(); }
void SessionQt::Annule() { monGestionnaire.cancel(); }
void SessionQt::Libere() { monGestionnaire.release(); }
#else
bool SessionQt::PermetInteraction() { return false; }
void SessionQt::Annule() {}
void SessionQt::Libere() {}
#endif

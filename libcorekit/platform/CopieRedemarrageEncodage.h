#pragma once

#include <QList>
#include <QString>

#include "libcorekit/strings/RoutinesEncodage.h"

class QSettings;

// Copies every setting of a group of one store into a group of another. Group
// paths are cut at "/" (empty pieces kept: an empty path is the whole store);
// the keys of the group and of all its subgroups are written under the
// destination group with the same relative paths and the same values. Existing
// destination keys are overwritten, others are left alone. A null store does
// nothing. Both stores are left in the group they were in.
void CopieRegistresRecursivement(QSettings *source, QSettings *destination, QString const &groupeSource,
                                 QString const &groupeDestination);

namespace RoutinesGeneralesQt {

// Starts the running program again, detached, with the given arguments, and
// asks the event loop to quit once the new instance has started. When it could
// not be started the running instance goes on (quitting would leave the user
// with no program at all).
void RedemarrerApplicationCourante(QList<QString> arguments);
// The same with the program given: whether it started (and the loop was asked
// to quit).
bool RedemarrerApplication(QString const &programme, QList<QString> const &arguments);

// The display name of an encoding ("UTF-8", "UTF-16LE-BOM", ...), "Inconnu" for
// a value without one.
QString TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage const &type);

} // namespace RoutinesGeneralesQt

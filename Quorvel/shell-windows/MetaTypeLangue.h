#pragma once

// eLangue as a Qt meta-type (item data, queued signals), declared once for
// every header that carries it: a second declaration, or a signal that uses
// the type before the declaration is seen, breaks the build.

#include <QMetaType>

#include "libcorekit/settings/DLocale.h"

Q_DECLARE_METATYPE(eLangue)

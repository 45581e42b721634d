#pragma once

// The journal category of the preferences: failed writes of the registry and
// of the settings-set files, refused outside content, accepted overrides.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

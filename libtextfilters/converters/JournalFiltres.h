#pragma once

// The logging category of the format filters ("quorvel.textfilters"), warnings
// on by default. Messages give positions and counts, never the text being
// converted.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTextfilters)

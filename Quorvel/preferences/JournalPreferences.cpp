#include "Quorvel/preferences/JournalPreferences.h"

Q_LOGGING_CATEGORY(lcPreferences, "Preferences")

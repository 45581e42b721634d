/*
 * Defines the logging category of the format filters, with warnings as threshold.
 */
#include "libtextfilters/converters/JournalFiltres.h"

Q_LOGGING_CATEGORY(lcTextfilters, "quorvel.textfilters", QtWarningMsg)

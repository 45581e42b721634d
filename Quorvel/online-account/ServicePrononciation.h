#pragma once

// The base address of the pronunciation service. By default the words are
// spoken on the user's machine: the local scheme "quorvel-voix:", followed by
// "<language>/<word>". A service replaces it: the one given to
// MetsUrlServicePrononciation, else the https value of "ServicePrononciation"
// in the server-selection file, else the build's address when it names one.

#include "libcorekit/strings/UniChaine.h"

inline constexpr char16_t kSchemeVoixLocale[] = u"quorvel-voix:";

UniChaine DonneUrlServicePrononciation();
// Replaces the base address for the rest of the process; empty: back to the
// local voice.
void MetsUrlServicePrononciation(UniChaine const &url);

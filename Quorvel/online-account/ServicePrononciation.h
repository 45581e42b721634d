#pragma once

// The base address of the pronunciation service. By default the words are
// spoken on the user's machine: the local scheme "quorvel-voix:", followed by
// "<language>/<word>". A configured service (an https address, from the server
// selection) replaces it; MetsUrlServicePrononciation is how it is given.

#include "libcorekit/strings/UniChaine.h"

inline constexpr char16_t kSchemeVoixLocale[] = u"quorvel-voix:";

UniChaine DonneUrlServicePrononciation();
// Replaces the base address for the rest of the process; empty: back to the
// local voice.
void MetsUrlServicePrononciation(UniChaine const &url);

#pragma once

// A sentence that the caller cut itself, handed to the corrector controller
// with PrendsPhrasesDecoupees instead of a text to cut.

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

struct LIBPARLANCE_EXPORT PhraseDecoupee {
    // The sentence's text in the text processor, its trailing blanks included.
    nbk::ChaineN texte;
    // The line breaks that follow it.
    int32_t nbRC = 0;
    // The caller's identifier, kept unchanged in the sentence (DonneIDPhrase).
    uint64_t id = 0;
    // Its start in the text processor.
    int32_t debutTexteur = 0;
};

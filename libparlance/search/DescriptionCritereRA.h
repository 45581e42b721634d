#pragma once

// The sentence that describes one criterion of a query on the result page, in the
// page's small markup: plain text, "<su>" around the emphasised parts, and a
// "<fragment_mot>" link around a word of the main dictionaries. The texts come
// from the query (a saved or linked query can carry anything), so each is escaped
// before the markup is added: only the markup written here is live.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

// The three texts of a criterion's long form, each with its emphasis.
struct LIBPARLANCE_EXPORT FormeLongueCritereRA {
    UniChaine textes[3];
    bool emphases[3] = {false, false, false};
};

// The word link of the value: the keys of the word and of its inflected form and
// its encoded fragment.
struct LIBPARLANCE_EXPORT LienFragmentMotRA {
    UniChaine idMot;
    UniChaine idMotFlexion;
    UniChaine fragment;
};

// The sentence for criterion number `critere` (19, the language of origin, turns
// "grec" into "grecque"); `lien` (possibly null) wraps the value.
LIBPARLANCE_EXPORT UniChaine ComposeDescriptionCritereRA(FormeLongueCritereRA const &forme, unsigned int critere,
                                                         LienFragmentMotRA const *lien);

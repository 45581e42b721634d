#pragma once

// One item of a lexical field: a word close in meaning, with its strength. The
// lexical field builds its items; only what their ordering reads is declared so
// far.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT ChLex {
public:
    ChLex() = default;
    ChLex(ChLex const &) = default;
    ChLex &operator=(ChLex const &) = default;
    virtual ~ChLex();

    // The entry's text.
    virtual UniChaine DonneTexte() const = 0;
    // The entry's strength relative to the field.
    virtual float DonneScore() const = 0;
};

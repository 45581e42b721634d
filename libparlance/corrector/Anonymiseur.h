#pragma once

// The anonymiser of the corrector: replaces names, places, addresses, dates, numbers
// and unknown words of a sentence by made-up substitutes, recording them in the
// sentence's Anonymisation. The corrector controller declares its operations and
// implements it; it holds no data of its own.

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT Anonymiseur {
public:
    Anonymiseur() = default;
    Anonymiseur(Anonymiseur const &) = default;
    virtual ~Anonymiseur();
};

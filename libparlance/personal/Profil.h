#pragma once

// The user's profile (silenced words). Only the operation the engine's start
// calls is declared so far.

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT Profil {
public:
    Profil() = default;
    Profil(Profil const &) = default;
    Profil &operator=(Profil const &) = default;
    virtual ~Profil();

    // (Re)initialises the profile.
    virtual void Initialise() = 0;
};

#include "libparlance/personal/ContextePerso.h"

#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/Profil.h"

ContextePerso::~ContextePerso() = default;
PrefsLingPub::~PrefsLingPub() = default;
Profil::~Profil() = default;

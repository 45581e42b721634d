#pragma once

// What the article pages share on the desktop platforms: their adjustments, the
// scripts of a page shown in the program's own view and, on the Mac, the user's
// dictionaries font.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/OptionsXSL.h"

class ContextePerso;

// Sets ajustements, scripts and regles for "mac", "windows" and "linux" and
// answers true; for any other platform changes nothing and answers false. The
// font comes from the context's private preferences, when there is a context.
bool AjusteOptionsBureau(UniChaine const &plateforme, ContextePerso const *contexte, unsigned &ajustements,
                         unsigned &scripts, OptionsXSL::ListeReglesCSS &regles);

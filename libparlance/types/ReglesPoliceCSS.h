#pragma once

// The two style rules that give a page the user's dictionaries font (its
// family and its size in pixels), as the desktop sheets read them.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/OptionsXSL.h"

inline void AjouteReglesPoliceCSS(OptionsXSL::ListeReglesCSS &regles, UniChaine const &famille, int taillePixels)
{
    regles.Ajoute({UniChaine(u"font-family"), famille});
    regles.Ajoute({UniChaine(u"font-size"), UniChaine().Format(u"%dpx", taillePixels)});
}

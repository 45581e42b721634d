#pragma once

// What the article pages share of their style-sheet options: the choices a
// page's generator makes, the options they become, and on the desktop
// platforms their adjustments, the scripts of a page shown in the program's own
// view and, on the Mac, the user's dictionaries font.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/OptionsXSL.h"

class ContextePerso;
class XMLGenerateurOuvrageImpl;

// What a page's generator chooses of its options; the defaults are a large
// page under a fixed header, in the main presentation, with no flags.
struct ChoixOptionsPage {
    OptionsXSL::eFormatAffichage format = OptionsXSL::kFormatLarge;
    OptionsXSL::eEtatEntetePrincipal entete = OptionsXSL::kEnteteFixe;
    OptionsXSL::eOptionPresentation presentation = OptionsXSL::kPresentationDefautPrincipal;
    unsigned ajustements = 0;
    unsigned scripts = 0;
    unsigned supplementaires = 0;
    unsigned degrades = 0;
    OptionsXSL::ListeClassesCSS classes;
    OptionsXSL::ListeReglesCSS regles;
};

// The options of the choices in that font style and mode.
OptionsXSL OptionsDeChoix(ChoixOptionsPage choix, OptionsXSL::eStylePolice police, OptionsXSL::eModeAffichage mode);

// The page's options: the choices, in the Avenir font when the preferences of
// the generator's context ask for it, and in the generator's light or dark mode.
OptionsXSL OptionsDePage(XMLGenerateurOuvrageImpl const &generateur, ChoixOptionsPage choix);

// Sets ajustements, scripts and regles for "mac", "windows" and "linux" and
// answers true; for any other platform changes nothing and answers false. The
// font comes from the context's private preferences, when there is a context.
bool AjusteOptionsBureau(UniChaine const &plateforme, ContextePerso const *contexte, unsigned &ajustements,
                         unsigned &scripts, OptionsXSL::ListeReglesCSS &regles);

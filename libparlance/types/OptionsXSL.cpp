#include "libparlance/types/OptionsXSL.h"

#include <utility>

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript)
    : stylePolice(police), formatAffichage(format), modeAffichage(mode), etatEntetePrincipal(entete),
      optionPresentation(presentation), ajustements(ajustements), javaScript(javaScript)
{
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript)
{
    this->supplementaires = supplementaires;
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       ListeClassesCSS const &classes)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires)
{
    classesCSS = classes;
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       OptionsXSLDegrades degrades)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires)
{
    this->degrades = degrades;
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       OptionsXSLDegrades degrades, ListeClassesCSS const &classes)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires, degrades)
{
    classesCSS = classes;
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       OptionsXSLDegrades degrades, ListeClassesCSS const &classes, ListeReglesCSS regles)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires, degrades, classes)
{
    reglesCSS = regles;
}

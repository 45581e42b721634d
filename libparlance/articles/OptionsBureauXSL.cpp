/*
 * Turns a page's choices into the OptionsXSL object. AjusteOptionsBureau works on plain flag words
 * and a rule list, so its results must be in the choices before OptionsDePage, which derives font
 * style and mode from the generator, hands them to OptionsDeChoix for wrapping.
 */
#include "libparlance/articles/OptionsBureauXSL.h"

#include <utility>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/ReglesPoliceCSS.h"

OptionsXSL OptionsDeChoix(ChoixOptionsPage choix, OptionsXSL::eStylePolice police, OptionsXSL::eModeAffichage mode)
{
    return OptionsXSL(police, choix.format, mode, choix.entete, choix.presentation,
                      OptionsXSLAjustements(choix.ajustements), OptionsXSLJavaScript(choix.scripts),
                      OptionsXSLSupplementaires(choix.supplementaires), OptionsXSLDegrades(choix.degrades),
                      choix.classes, std::move(choix.regles));
}

OptionsXSL OptionsDePage(XMLGenerateurOuvrageImpl const &generateur, ChoixOptionsPage choix)
{
    ContextePerso const *contexte = generateur.DonneContextePerso();
    // Preference value 2 selects Avenir; any other value, or a null context, gives the regular
    // font.
    bool const avenir = contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAffichagePolice()) == 2;
    // The mode is dark exactly when the generator's dark-mode XML is not empty.
    return OptionsDeChoix(std::move(choix), avenir ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere,
                          generateur.DonneXMLModeSombre().EstVide() ? OptionsXSL::kModeClair : OptionsXSL::kModeSombre);
}

bool AjusteOptionsBureau(UniChaine const &plateforme, ContextePerso const *contexte, unsigned &ajustements,
                         unsigned &scripts, OptionsXSL::ListeReglesCSS &regles)
{
    unsigned const scriptsBureau =
        OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
    if (plateforme == UniChaine(u"mac")) {
        // Assigned, not combined: flags the caller had already set are lost, here as in scripts
        // below. A null context skips only the font rules.
        ajustements = OptionsXSLAjustements::kAjustementsMac;
        if (contexte) {
            typPoliceAffichage const police = contexte->DonnePrefsPrivees().DonnePoliceDictionnaires();
            AjouteReglesPoliceCSS(regles, police.nom, police.taille);
        }
    } else if (plateforme == UniChaine(u"windows")) {
        ajustements = OptionsXSLAjustements::kAjustementsWindows;
    } else if (plateforme == UniChaine(u"linux")) {
        ajustements = OptionsXSLAjustements::kAjustementsLinux;
    } else {
        return false;
    }
    // Set after the branches, so an unknown platform has already returned with scripts untouched.
    scripts = scriptsBureau;
    return true;
}

#include "libparlance/articles/OptionsBureauXSL.h"

#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/ReglesPoliceCSS.h"

bool AjusteOptionsBureau(UniChaine const &plateforme, ContextePerso const *contexte, unsigned &ajustements,
                         unsigned &scripts, OptionsXSL::ListeReglesCSS &regles)
{
    unsigned const scriptsBureau =
        OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
    if (plateforme == UniChaine(u"mac")) {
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
    scripts = scriptsBureau;
    return true;
}

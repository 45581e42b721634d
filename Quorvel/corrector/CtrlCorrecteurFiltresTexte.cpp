// The text filters of the zone's lists.

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"

bool CtrlCorrecteur::MetsTexteFiltreDetections(UniChaine const &texte)
{
    // The rows test the free-search text (ElementLDD::EstVisibleSelonRecherche):
    // the field's text is that text, so the list narrows to what was typed.
    if (texte == texteFiltreDetections && texte == texteRecherche)
        return false;
    texteFiltreDetections = texte;
    texteRecherche = texte;
    // Every level sorts and filters again.
    if (noeudCourant != nullptr)
        noeudCourant->InvalideTout();
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
    return true;
}

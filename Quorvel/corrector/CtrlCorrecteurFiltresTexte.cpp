// The text filters of the zone's lists.

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"

bool CtrlCorrecteur::MetsTexteFiltreDetections(UniChaine const &texte)
{
    if (texte == texteFiltreDetections)
        return false;
    texteFiltreDetections = texte;
    // Every level sorts and filters again.
    if (noeudCourant != nullptr)
        noeudCourant->InvalideTout();
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
    return true;
}

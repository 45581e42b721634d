/*
 * Builds the three edit panels of a dictionary window, leaves them hidden in the widget tree and
 * returns each one under two members of the result.
 */
#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"

PanneauxEditionQt CreePanneauxEditionQt(QWidget *parent, FenDicoPersoAbs &fenetre)
{
    PanneauxEditionQt panneaux;
    auto *mot = new PanneauEditionDicoPersoQt(&fenetre);
    auto *regle = new PanneauEditionDicoAlerteQt(&fenetre);
    auto *vide = new PanneauEditionVide(fenetre.DonneContextePerso(), &fenetre);
    // The window gives its own parent (its scroll area's content); the
    // panels keep the window as their host.
    if (parent != nullptr && parent != &fenetre) {
        mot->setParent(parent);
        regle->setParent(parent);
        vide->setParent(parent);
    }
    // An explicit hide keeps each panel hidden when its parent is shown later; otherwise Qt would
    // show it along with the parent.
    mot->hide();
    regle->hide();
    vide->hide();
    panneaux.widgetMot = mot;
    panneaux.mot = mot;
    panneaux.widgetRegle = regle;
    panneaux.regle = regle;
    panneaux.widgetVide = vide;
    panneaux.vide = vide;
    return panneaux;
}

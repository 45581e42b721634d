#pragma once

// The seam between the personal dictionaries window and its entry editors:
// the editors register how their concrete panels are made, the window asks
// for them when it builds its edit section. Either side is built and tested
// without the other; a window made before any registration shows an empty
// section.

#include <functional>

class FenDicoPersoAbs;
class PanneauEditionAbs;
class QWidget;

// The three panels of the edit section. Each widget is the same object as its
// panel, made with the given parent, which owns it.
struct PanneauxEditionQt {
    QWidget *widgetMot = nullptr;  // a personal word
    PanneauEditionAbs *mot = nullptr;
    QWidget *widgetRegle = nullptr;  // an alert rule
    PanneauEditionAbs *regle = nullptr;
    QWidget *widgetVide = nullptr;  // no entry selected
    PanneauEditionAbs *vide = nullptr;
};

using FabriquePanneauxEditionQt = std::function<PanneauxEditionQt(QWidget *parent, FenDicoPersoAbs &fenetre)>;

// Called by the program's start-up (and by tests) on the GUI thread.
void InscrisFabriquePanneauxEditionQt(FabriquePanneauxEditionQt fabrique);
// Empty until a registration.
FabriquePanneauxEditionQt const &DonneFabriquePanneauxEditionQt();

// The entry editors' own maker: the word panel, the rule panel and the empty
// panel, children of the parent, on the window's controller.
PanneauxEditionQt CreePanneauxEditionQt(QWidget *parent, FenDicoPersoAbs &fenetre);

#pragma once

// The corrector controller's operations that the corrected-text view and the
// detections list call. The correction zone implements it over the controller;
// the views know the controller only through it.
//
// GUI thread only.

#include <cstdint>

#include "Quorvel/corrector/CommandesCorrecteur.h"
#include "libcorekit/strings/UniChaine.h"

class ElementLDD;

class IControleurVuesTexte {
public:
    IControleurVuesTexte() = default;
    IControleurVuesTexte(IControleurVuesTexte const &) = delete;
    IControleurVuesTexte &operator=(IControleurVuesTexte const &) = delete;
    virtual ~IControleurVuesTexte();

    // The caret or the selection of the view moved.
    virtual void TraiteChangementSelection() = 0;
    // A click of the count (1 to 3) at the position; true when the controller
    // handled it. It may ask for the press to be replayed later (differer).
    virtual bool CliqueDansTexte(int position, int nombreClics, bool alt, bool controle, bool majuscule, bool meta,
                                 bool boutonDroit, bool &differer) = 0;
    // Whether the user may replace [debut, fin) by the text.
    virtual bool AccepteModificationFenetre(int debut, int fin, UniChaine const &texte) = 0;
    // The user replaced [debut, fin) by the text.
    virtual void NoteModificationFenetre(int debut, int fin, UniChaine const &texte) = 0;
    // Writes a pending typed edit back to the document.
    virtual void ReporteModificationEnAttente() = 0;
    virtual void FermeInfobulle() = 0;
    // The pointer left the rephrasing highlight of the element.
    virtual void QuitteElementReformulation(ElementLDD *element, int position) = 0;
    // Refreshes after corrections were undone or redone.
    virtual void TermineAnnulationCorrections() = 0;
    // Refreshes the display state of every text block (around printing).
    virtual void RafraichisBlocs() = 0;
    // The commands to show in a menu of the kind; the enabled ones in actives.
    virtual eCommandesCorrecteur DonneCommandesPermisesPourMenu(int genre, eCommandesCorrecteur &actives) = 0;
    // The visible range of the text (rephrasing follows the scrolling).
    virtual void NotePlageVisible(int debut, int fin) = 0;

    // ---- State ----
    virtual bool EstEnPrismeReformulation() const = 0;
    virtual bool EstMultiDocument() const = 0;
    // The controller keeps the selection as it is (a click on a marked word
    // inside the selection then edits it).
    virtual bool GardeSelection() const = 0;
};

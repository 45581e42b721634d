#pragma once

// The corrector controller's operations that the corrected-text view and the
// detections list call. The correction zone implements it over the controller;
// the views know the controller only through it.
//
// GUI thread only.

#include <cstdint>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"

class ElementLDD;
class Tooltip;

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

    // ---- The correction bubble ----
    // A click (1) or double click (2) on a spelling row; avecClic when it hit
    // the spelling itself rather than its buttons.
    virtual void TraiteEvenementInfobulle(Tooltip *bulle, bool avecClic, int variante, int nbClics) = 0;
    // A link of the bubble's page, by its action kind.
    virtual void TraiteUrlInfobulle(int genre, ParametresLien const &parametres) = 0;
    // A click on the count: the detections it stands for are selected.
    virtual void SelectionneDetectionDeInfobulle(Tooltip const *bulle) = 0;
    // The dictionaries on the word selected in the bubble's page.
    virtual void OuvreDictionnairesSurMotInfobulle() = 0;
    // The text the rephrasing menu's "Copier" puts on the clipboard (the
    // difference in the rephrasing prisms, else the proposition); empty: none.
    virtual UniChaine DonneTexteReformulationACopier(Tooltip const *bulle) = 0;
    // The settings panel of the sentence-break rule.
    virtual void AfficheReglagesRupture() = 0;

    // ---- State ----
    virtual bool EstEnPrismeReformulation() const = 0;
    virtual bool EstMultiDocument() const = 0;
    // The controller keeps the selection as it is (a click on a marked word
    // inside the selection then edits it).
    virtual bool GardeSelection() const = 0;
    // The window's text is being shown again after a re-analysis and holds
    // only part of the document for now.
    virtual bool TexteEnReconstruction() const { return false; }
};

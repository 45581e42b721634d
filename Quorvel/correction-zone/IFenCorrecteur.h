#pragma once

// The corrector window as its controller sees it: everything the controller
// wants shown, read or changed in its tab goes through this interface, and the
// same object is its undo manager. The correction zone implements it.
//
// Declared ahead with the operations the controller calls so far; each part of
// the controller adds the operations it calls. Positions are character
// positions in the window's text; -1 as an end means the end of the text.
//
// GUI thread only.

#include "Quorvel/corrector/CommandesCorrecteur.h"
#include "Quorvel/correction-zone/IGestionnaireUndo.h"
#include "libcorekit/strings/UniChaine.h"

class CtrlCorrecteur;

class IFenCorrecteur : public IGestionnaireUndo {
public:
    IFenCorrecteur() = default;
    ~IFenCorrecteur() override;

    // ---- Text ----
    // Replaces the range by the text; as a user edit when the flag is set.
    virtual void RemplaceIntervalle(int debut, int fin, UniChaine const &texte, bool commeEditionUtilisateur) = 0;
    virtual void SupprimeTexte(int debut, int fin) = 0;
    virtual UniChaine DonneTexte(int debut, int fin) const = 0;
    virtual UniChaine DonneToutLeTexte() const = 0;
    virtual int DonneLongueurTexte() const = 0;
    virtual UniChaine DonneTexteSelectionne() const = 0;
    virtual void DonneSelection(int &position, int &ancre) const = 0;
    virtual void DeselectionneTexte() = 0;
    virtual void MetsLectureSeule(bool lectureSeule) = 0;
    // Text updates are held while suspended (nothing by default).
    virtual void SuspendsMisesAJourTexte() {}
    virtual void ReprendsMisesAJourTexte() {}
    virtual void DonneFocusTexte() = 0;

    // ---- Window ----
    virtual void MetsTitre(UniChaine const &titre) = 0;
    virtual bool EstVisible() const = 0;
    virtual void DesactiveImpression() = 0;
    // The allowed commands: the window enables its buttons and entries by them.
    virtual void AjusteBoutonsEtMenus(eCommandesCorrecteur commandes) = 0;
    // The detections list is rebuilt.
    virtual void ActualiseListeDetections() = 0;
    // Ends a grouped update when the controller groups its updates.
    virtual void TermineMiseAJourGroupee() = 0;
    // A text agent was attached (nothing by default).
    virtual void TexteurAttache() {}
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const = 0;
};

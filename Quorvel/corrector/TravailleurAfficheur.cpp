/*
 * Posts the controller's display step to the event loop and runs it when the call arrives. Lance
 * posts only if its own Arme raised the flag, Relance posts whatever Arme answers, and Desarme
 * lowers the flag so that Lance can post again.
 */
#include "Quorvel/corrector/TravailleurAfficheur.h"

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

TravailleurAfficheur::TravailleurAfficheur(CtrlCorrecteur *ctrl) : ctrlCorrecteur(ctrl) {}

TravailleurAfficheur::~TravailleurAfficheur() { InterrompsExecution(); }

bool TravailleurAfficheur::Arme()
{
    nbk::StVerrouilleDMutex garde(&verrou);
    if (arme)
        return false;
    arme = true;
    return true;
}

void TravailleurAfficheur::Lance()
{
    if (Arme())
        LanceExecution();
}

void TravailleurAfficheur::Relance(bool apresDelai)
{
    Arme();
    LanceExecutionApresDelai(apresDelai ? kDelaiRelance : 0.0);
}

void TravailleurAfficheur::ReprendSiEnAttente()
{
    if (!enAttente)
        return;
    enAttente = false;
    Arme();
    LanceExecutionApresDelai(0.0);
}

void TravailleurAfficheur::Desarme()
{
    nbk::StVerrouilleDMutex garde(&verrou);
    arme = false;
    enAttente = false;
}

bool TravailleurAfficheur::EstArme() const
{
    nbk::StVerrouilleDMutex garde(&verrou);
    return arme;
}

void TravailleurAfficheur::ExecuteSurFilCourant()
{
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    // A call posted earlier can arrive after the controller has gone, so the manager is asked
    // before the pointer is dereferenced.
    if (gestionnaire->ContientCtrlCorrecteur(ctrlCorrecteur))
        ctrlCorrecteur->ExecuteTravailAfficheur();
}

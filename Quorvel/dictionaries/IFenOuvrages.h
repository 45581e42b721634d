#pragma once

// What a work controller reaches of the window that hosts the works (the
// dictionaries window), through the works set that owns it, and the listener
// told when the current work changes.

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/ParametresPage.h"

class ContextePerso;
class CtrlDictionnaires;
class ObjetMonoplateforme;
struct EtatAbstrait;

class IFenOuvrages {
public:
    IFenOuvrages() = default;
    IFenOuvrages(IFenOuvrages const &) = delete;
    IFenOuvrages &operator=(IFenOuvrages const &) = delete;

    // The personal context of the works; null for a window that has none (a
    // work then has no lexical interface and shows nothing).
    virtual ContextePerso const *DonneContextePerso() const { return nullptr; }
    virtual ContextePerso *DonneContextePerso() { return nullptr; }
    // The work is about to take a new word.
    virtual void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) { static_cast<void>(ctrl); }
    virtual void RafraichisListeOuvrages() {}
    // Kept for the works windows that use it; the dictionaries window does
    // nothing here.
    virtual void OperationReservee(int, int, void *) {}
    // Shows the work's page (its content is ready).
    virtual void AfficheOuvrage(CtrlDictionnaires *ctrl) { static_cast<void>(ctrl); }
    // Shows a navigation state in the work's page.
    virtual void RetablisEtat(CtrlDictionnaires *ctrl, EtatAbstrait const *etat)
    {
        static_cast<void>(ctrl);
        static_cast<void>(etat);
    }
    // The work's page adds its own data (scroll position…) to a state made now.
    virtual void MemoriseEtat(CtrlDictionnaires *ctrl, EtatAbstrait *etat)
    {
        static_cast<void>(ctrl);
        static_cast<void>(etat);
    }
    // Runs a script in the work's page.
    virtual void ExecuteJavaScript(CtrlDictionnaires *ctrl, UniChaine const &script)
    {
        static_cast<void>(ctrl);
        static_cast<void>(script);
    }
    // An internal link of a page of the controller's work; source is the
    // wrapper of the viewer it came from (not owned here). True when the
    // window handled it.
    virtual bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                                   ObjetMonoplateforme *source) = 0;
    virtual ~IFenOuvrages();
};

// Told when the current work of a works set changes (0: back to the work the
// set remembered).
class IOuvrageActuelListener {
public:
    IOuvrageActuelListener() = default;
    IOuvrageActuelListener(IOuvrageActuelListener const &) = delete;
    IOuvrageActuelListener &operator=(IOuvrageActuelListener const &) = delete;
    virtual void OuvrageActuelChange(int typeOuvrage) = 0;
    virtual ~IOuvrageActuelListener();
};

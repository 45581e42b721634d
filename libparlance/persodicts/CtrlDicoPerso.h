#pragma once

// The personal-dictionary controller of a personal context. Only the operations
// the engine's start calls are declared so far; the personal-dictionary
// subsystem adds the rest and the implementation.

#include "libparlance/ExportParlance.h"

class ContextePerso;
class InterfaceRovavo;
class UniChaine;
class UniChemin;

class LIBPARLANCE_EXPORT CtrlDicoPerso {
public:
    // The controller lends its lexical interface and never gives it up.
    explicit CtrlDicoPerso(InterfaceRovavo *interfaceRovavo = nullptr) : interfaceRovavo(interfaceRovavo) {}
    CtrlDicoPerso(CtrlDicoPerso const &) = default;
    CtrlDicoPerso &operator=(CtrlDicoPerso const &) = default;
    virtual ~CtrlDicoPerso();

    // Rebuilds the list of the personal dictionaries to open.
    virtual void InitialiseListeDocumentsACharger() = 0;
    // Opens the listed dictionaries; a problem is described in message.
    virtual bool OuvreDictionnairesPersonnels(UniChaine &message) = 0;
    // Marks the dictionaries as having no pending change.
    virtual void OublieModifications() = 0;
    // Documents are then opened read only.
    virtual void MetsOuvertureEnLectureSeule(bool lectureSeule) = 0;

    InterfaceRovavo *PreteInterfaceRovavo() const { return interfaceRovavo; }

    // The name attribute read from the header of the personal dictionary file
    // at chemin; empty when no file exists there or its header cannot be read.
    // Answered by the installed engine services (libparlance/entry/
    // ServicesExternes.h) until the dictionary storage reads it itself.
    static UniChaine DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin);

protected:
    InterfaceRovavo *interfaceRovavo;
};

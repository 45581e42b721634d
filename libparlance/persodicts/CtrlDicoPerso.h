#pragma once

// The personal-dictionary controller of a personal context. Only the operations
// the engine's start calls are declared so far; the personal-dictionary
// subsystem adds the rest and the implementation.

#include "libparlance/ExportParlance.h"

class InterfaceRovavo;
class UniChaine;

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

protected:
    InterfaceRovavo *interfaceRovavo;
};

#pragma once

// The undo side of a corrector window. The controller hands each finished
// undoable operation to it; the window wraps the operation into a command of
// its undo stack, whose undo and redo run the operation again. Corrections made
// together are grouped between DebuteMacroUndo and TermineMacroUndo.
//
// GUI thread only.

#include <functional>

#include "libcorekit/strings/UniChaine.h"

class OperationUndo;

class IGestionnaireUndo {
public:
    IGestionnaireUndo() = default;
    IGestionnaireUndo(IGestionnaireUndo const &) = delete;
    IGestionnaireUndo &operator=(IGestionnaireUndo const &) = delete;
    virtual ~IGestionnaireUndo();

    // Opens a macro named by the text; returns the text.
    virtual UniChaine DebuteMacroUndo(UniChaine const &texte) = 0;
    // Takes the operation, which has already run, and owns it from then on.
    virtual void AjouteOperationUndo(OperationUndo *operation) = 0;
    virtual void TermineMacroUndo() = 0;
    // The next user edits do not merge with the earlier ones.
    virtual void IncrementeCompteurUndo() = 0;
    // True when there is nothing to undo.
    virtual bool RienAAnnuler() const = 0;
    virtual bool PeutRetablir() const = 0;
    virtual void VideUndo() = 0;
    // The operations the test picks can no longer run (what they act on is
    // gone): the history ends at them, while the commands recorded after the
    // newest of them can still be undone. Without that bookkeeping the whole
    // history goes.
    virtual void PerimeOperationsUndo(std::function<bool(OperationUndo const &)> const &perimee)
    {
        (void)perimee;
        VideUndo();
    }
};

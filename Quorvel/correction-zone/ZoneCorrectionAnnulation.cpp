// The zone's side of undo and redo: the text view asks the controller
// whether the window's text is whole before it edits it back.

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

bool ControleurVuesZone::TexteEnReconstruction() const
{
    CtrlCorrecteur const *c = Ctrl();
    return c != nullptr && c->TexteFenetreEnReconstruction();
}

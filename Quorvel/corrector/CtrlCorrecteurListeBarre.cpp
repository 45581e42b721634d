// The refresh that follows each slice of the display work: the control bar's
// counts and the detections list show what the displays taken up hold.

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

void CtrlCorrecteur::ActualiseCompteursEtListeApresTranche()
{
    if (fenetre == nullptr || nbTranches == trancheActualisee)
        return;
    trancheActualisee = nbTranches;
    // The statistics texts go to the control bar, and the list is rebuilt
    // unless a caller holds its refresh back.
    ActualiseApresChangementStats();
}

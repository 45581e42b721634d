// The undoable replacement of a sentence (or of one of its differences) by
// its rephrasing, and its taking back.

#include <new>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"

// An element that is no rephrasing row leaves both fields untouched. A row for the whole sentence
// sets the record alone, and the unset rank is what later makes RemplaceReformulation act on the
// sentence rather than on one difference.
void OperationUndoCorrecteur::NoteReformulation(ElementLDD *element)
{
    auto const [phrase, difference] = ConvertisEnElementReformulation(element);
    if (phrase == nullptr)
        return;
    recordReformulation = phrase->DonneReformulation();
    if (difference != nullptr)
        differenceReformulation = difference->DonneRang();
}

bool OperationUndoCorrecteur::RemplaceReformulation(std::vector<DAlerteInfo> *erreurs)
{
    if (ctrl == nullptr || !reformulation || recordReformulation == nullptr || ctrl->reformulation == nullptr)
        return false;
    // Any kind but cmdRetablir applies the rephrasing, so undo and redo share this path once the
    // kind has been flipped.
    bool const appliquer = genre != cmdRetablir;
    bool ok = false;
    try {
        ok = ctrl->reformulation->AppliqueReformulation(recordReformulation, differenceReformulation, appliquer);
    } catch (std::bad_alloc const &) {
        // Running out of memory goes up to the caller; any other exception counts as a plain
        // failure and ends in the alert below.
        throw;
    } catch (...) {
        ok = false;
    }
    if (ok) {
        InterfaceReformulation *liste = ctrl->reformulation->DonneInterface();
        // The row is looked up from the record at each run, since rows are rebuilt. Without a row,
        // or without a marked interval, the replacement still succeeds and the view is simply not
        // moved.
        ElementLDD *ligne = liste != nullptr ? liste->DonneElement(recordReformulation) : nullptr;
        int debut = 0;
        int fin = 0;
        bool const avecIntervalle = ligne != nullptr && ligne->DonneIntervalleMarque(debut, fin);
        if (ctrl->EstPrismeReformulation()) {
            if (avecIntervalle)
                ctrl->VaAIntervalle(0, CtrlCorrecteur::IntervalleNavigation{debut, fin}, ligne, true, true, true);
        } else {
            if (liste != nullptr)
                liste->DemandeRafraichissement();
            ctrl->RemplisInfobulleReformulation(nullptr, ligne, nullptr, false);
            // Both bounds are fin: the selection is empty and stands at the end of the marked
            // interval.
            if (avecIntervalle)
                ctrl->SelectionneIntervalle(fin, fin, false, true, true, false, nullptr, nullptr);
        }
        return true;
    }
    DAlerteInfo const alerte(
        DAlerteInfo::kErreur,
        UniChaine(TraduisTexteQuorvel(
            "Quorvel ne peut effectuer le remplacement, car un décalage de caractères en résulterait.")),
        UniChaine(TraduisTexteQuorvel("Veuillez effectuer le remplacement manuellement.")), ctrl->titre);
    // A caller that collects errors shows them itself; without a list the alert is shown here, so
    // the failure is reported either way.
    if (erreurs != nullptr)
        erreurs->push_back(alerte);
    else
        ctrl->MontreAlerte(alerte);
    return false;
}

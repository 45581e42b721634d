#pragma once

// The detailed-analysis window of a correction zone, as its controller sees
// it: the lines of the current sentence's analysis, the counter of the
// current word's analyses with its arrows, the marked row, the text at the
// bottom and the pages kept for printing. Declared ahead with the operations
// the controller calls; the window itself (its widgets, zoom and printing)
// completes this class. Every operation does nothing by default.
//
// GUI thread only.

#include <vector>

#include "libcorekit/strings/UniChaine.h"

class FenAnaDet {
public:
    FenAnaDet() = default;
    FenAnaDet(FenAnaDet const &) = delete;
    FenAnaDet &operator=(FenAnaDet const &) = delete;
    virtual ~FenAnaDet() = default;

    // The counter of the current word's analyses: the one shown (from 1; 0
    // with none) among n.
    virtual void MetsNbAnalyses(int /*courante*/, int /*nombre*/) {}
    // The row of the analysis lines marked as the current word's first one;
    // no row marked.
    virtual void SelectionneLigne(int /*ligne*/) {}
    virtual void DeselectionneLigne() {}
    // The lines of the current sentence's analysis (rich text), and the text
    // under them.
    virtual void AfficheLignes(std::vector<UniChaine> const & /*lignes*/) {}
    virtual void MetsTexteBas(UniChaine const & /*texte*/) {}
    // Printing is offered while an analysis is shown.
    virtual void ActiveImpression() {}
    virtual void DesactiveImpression() {}
    // The lines shown now join the pages to print.
    virtual void AjouteAnalyseImpression() {}
    // The header over the lines: the sentence's words and detections.
    virtual void MetsEntete(UniChaine const & /*entete*/, bool /*drapeau*/) {}
    // The window takes input only while there is an analysed sentence to
    // show; brought up on the user's request.
    virtual void MetsActive(bool /*oui*/) {}
    virtual void Montre() {}
};

#pragma once

// The sentence analyser of a language module. The engine holds one per analysis
// thread and language (created through LibparlanceAbs::CreeAnalyseur), hands it
// each segment of that language in turn and resets it after each segment. The
// module derives its own result class from ResAnalyseImpl and builds it in the
// result's arena; corrections go through the engine's ConstruisCorrection.

#include <cstdint>

#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/Segment.h"

class ContextePerso;
class CtrlCorrImpl;
class ResAnalyseImpl;

class LIBPARLANCE_EXPORT AnalyseurAbs {
public:
    AnalyseurAbs() = default;
    AnalyseurAbs(AnalyseurAbs const &) = delete;
    AnalyseurAbs &operator=(AnalyseurAbs const &) = delete;
    virtual ~AnalyseurAbs();

    // Analyses the segment and returns a new result that the caller owns.
    virtual ResAnalyseImpl *Analyse(Segment &segment, CtrlCorrImpl &controleur) = 0;
    // Whether the segment is analysed on its own or by its mother.
    virtual eIndependance Independance(Segment const &segment) = 0;
    // Takes the personal context the next segments are analysed under; the
    // context outlives the analyser's use of it.
    virtual void MetsContextePerso(ContextePerso const &contexte) = 0;
    // Forgets what the last segment left behind.
    virtual void Raz() = 0;
};

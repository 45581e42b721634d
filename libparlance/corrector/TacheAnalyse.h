#pragma once

// One step of a sentence's analysis as a worker thread takes it: which
// controller runs it, on which sentence, and of which kind (preparation or
// complete analysis). A task without controller is no task: that is what a
// scheduler hands out when nothing is ready.

#include <cstdint>

class CtrlCorr;
class PhraseImpl;
enum eTacheAnalyse : int32_t;

struct TacheAnalyse {
    CtrlCorr *ctrl = nullptr;
    PhraseImpl *phrase = nullptr;
    eTacheAnalyse type{};
    // Set by the run when the analysis stopped before the sentence's result
    // was whole: the task is then given back rather than ended.
    bool interrompue = false;
    // Set by the run once the sentence's result went to the client: the task
    // then ends even when the analysis was stopped meanwhile.
    bool resultatRapporte = false;
    // Set by the pool on a task one of its workers runs: the worker's record
    // names the task until the hold that records its end, so the run may mark
    // its sentence done before that hold (CtrlTachesAnalyse::MarqueAvantLaFin).
    bool tenueParUnFil = false;
    // Set once the run marked the sentence done: the end does not mark it again.
    bool marquee = false;
    // Where the scheduler listed the sentence, and which filling of its lists
    // that was: its end marks the entry there, without reading the sentence.
    uint64_t indice = 0;
    uint64_t remplissage = 0;

    bool EstVide() const { return ctrl == nullptr; }
};

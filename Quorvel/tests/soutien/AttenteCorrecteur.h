#pragma once

// Runs the event loop until the controller's display work has reached the end
// of an analysis that has ended; false when the delay ran out first.

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace soutien_quorvel {

inline bool AttendsFinAffichage(CtrlCorrecteur &ctrl, int delaiMs = 60000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < delaiMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (ctrl.analyseTerminee && ctrl.ctrlCorr->AnalyseEstTerminee() && !ctrl.ResteAffichagesATraiter())
            return true;
    }
    // Which of the three conditions held back the end, for the failure's message.
    qWarning("display wait ran out: analyseTerminee %d, engine finished %d, displays left %d",
             int(ctrl.analyseTerminee), int(ctrl.ctrlCorr->AnalyseEstTerminee()), int(ctrl.ResteAffichagesATraiter()));
    return false;
}

} // namespace soutien_quorvel

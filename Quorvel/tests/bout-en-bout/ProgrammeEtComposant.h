#pragma once

// What the end-to-end tests that run the staged program beside the fake
// component share: the silent installation that keeps every modal box from
// waiting for a user, a wait on a condition, and the end of both processes.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>

#include <QFileInfo>
#include <QProcess>
#include <QVariant>

#include "Quorvel/application/CAppWin.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace essais_bout_en_bout {

// The staged program exists and will show no modal box.
inline bool PrepareProgrammeSilencieux()
{
    if (!QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).isExecutable())
        return false;
    PrefsGeneralesQt silence(UniChaine(QStringLiteral("HKEY_CURRENT_USER/") +
                                       QString(CAppWin::DonneCleInstallationSilencieuse())),
                             eModeDirect, eAccesLectureEcriture);
    return silence.Mets(UniChaine(u"SilForcay"), QVariant(1));
}

// True once the condition holds, polled every 50 ms for at most `secondes`.
inline bool AttendsQue(std::function<bool()> const &condition, int secondes)
{
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    while (std::chrono::steady_clock::now() < limite) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// Kills the processes still running and waits for their end.
inline void TueProcessus(std::initializer_list<QProcess *> processus)
{
    for (QProcess *p : processus)
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
}

} // namespace essais_bout_en_bout

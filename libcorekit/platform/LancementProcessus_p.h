#pragma once

// Private to libcorekit's launch routines: not for other libraries.

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QString>
#include <QStringList>

// The end of a program started by DemarreProcessusSurveille: set by the thread
// that reaps it, so that its starter may stop waiting at any time and leave it
// running without leaving a zombie behind.
struct FinProcessus {
    std::mutex verrou;
    std::condition_variable signal;
    bool fini = false;
    int code = 0; // the exit code, or 128 + the signal that ended it
};

// Starts the program (looked up in PATH when it has no "/") with the arguments,
// in the folder when not empty. Detached: in a session of its own and holding
// none of this process's descriptors beyond the standard three. Null when it
// could not be started.
std::shared_ptr<FinProcessus> DemarreProcessusSurveille(QString const &programme, QStringList const &arguments,
                                                        QString const &dossier, bool detache);

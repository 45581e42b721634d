#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Starts a helper program of the tests as a real process, with exactly the
// environment given (nothing inherited), waits for it and says how it ended.
namespace processus_essai {

struct FinProcessus {
    long pid = -1;
    bool signale = false; // ended by a signal
    int code = -1;        // the exit code, or the signal's number
    QByteArray sortie;    // standard output
    QByteArray erreurs;   // standard error
};

// Waits at most delaiMs, then kills the process (the result says signal 9).
FinProcessus Lance(QString const &programme, QStringList const &arguments, QMap<QString, QString> const &environnement,
                   int delaiMs = 60000);

} // namespace processus_essai

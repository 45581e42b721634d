#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP, read outside their handler: the handler only
// writes the signal's number into a self-pipe (one write, async-signal-safe);
// a QSocketNotifier on the thread that built this object reads the pipe and
// emits SignalTerminaisonDemandee there, where any work may be done.
//
// One object at a time holds the three signals: a second one built while the
// first lives installs nothing (EstInstalle false). The destructor gives the
// signals back the actions they had before and closes the pipe.
class SignauxTerminaison : public QObject {
    Q_OBJECT

public:
    explicit SignauxTerminaison(QObject *parent = nullptr);
    ~SignauxTerminaison() override;

    bool EstInstalle() const { return monNotificateur != nullptr; }

signals:
    // Once per signal number read in one batch from the pipe (two SIGTERM
    // delivered before the loop ran give one emission).
    void SignalTerminaisonDemandee(int numeroSignal);

private:
    void PriseLecture();

    QSocketNotifier *monNotificateur = nullptr;
    int monTubeLecture = -1;
};

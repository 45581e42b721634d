#pragma once

#include <QObject>

#include <mutex>

namespace nbk {

class DMessagerSurFilCourant;

// The messenger's QObject: it lives in the thread that built the messenger and
// turns each emission of its signal into one later call on that thread.
class PasserelleQt : public QObject {
    Q_OBJECT

public:
    explicit PasserelleQt(DMessagerSurFilCourant *messager);
    // Called by the messenger's destructor: later deliveries do nothing.
    void Detache();
    // Starts a single-shot timer in this object's thread that delivers once.
    void DelivreApres(int millisecondes);
    // True while the messenger's work runs, on the bridge's thread.
    bool EnLivraison() const { return enLivraison; }

signals:
    void SignalExecuteSurFilCourant();

public slots:
    void PriseExecuteSurFilCourant();

private:
    // Recursive: the work may destroy its own messenger.
    std::recursive_mutex verrou;
    DMessagerSurFilCourant *messager;
    bool enLivraison = false;
};

// Makes a call come back later, asynchronously, on the thread that created the
// messenger, through that thread's Qt event loop. Without an event loop on that
// thread the calls never come. Executions not yet delivered when the messenger is
// destroyed are discarded.
class DMessagerSurFilCourant {
public:
    DMessagerSurFilCourant();
    // A copy shares nothing with its source: it gets a bridge of its own, in the
    // calling thread.
    DMessagerSurFilCourant(DMessagerSurFilCourant const &autre);
    DMessagerSurFilCourant &operator=(DMessagerSurFilCourant const &) = delete;
    virtual ~DMessagerSurFilCourant();

    // The work to run on the creating thread.
    virtual void ExecuteSurFilCourant() = 0;

    // One later call of ExecuteSurFilCourant on the creating thread; no waiting.
    void LanceExecution();
    // The same, once delai seconds have passed (zero or less: as LanceExecution).
    void LanceExecutionApresDelai(double delai);
    // Has no effect: an execution already requested still takes place.
    void InterrompsExecution() {}

private:
    PasserelleQt *passerelle;
};

} // namespace nbk

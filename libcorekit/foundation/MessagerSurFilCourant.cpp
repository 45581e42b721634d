/*
 * Carries a request from whichever thread asks to the bridge's thread, where the messenger's
 * virtual method runs. Immediate requests travel as a queued signal and delayed ones as a timer,
 * and both end in PriseExecuteSurFilCourant. Its lock keeps the messenger pointer valid for the
 * whole call.
 */
#include "libcorekit/foundation/MessagerSurFilCourant.h"

#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>

namespace nbk {

PasserelleQt::PasserelleQt(DMessagerSurFilCourant *m) : QObject(nullptr), messager(m)
{
    // Queued even for an emission on the bridge's own thread, so LanceExecution returns before the
    // work starts.
    connect(this, &PasserelleQt::SignalExecuteSurFilCourant, this, &PasserelleQt::PriseExecuteSurFilCourant,
            Qt::QueuedConnection);
}

void PasserelleQt::Detache()
{
    // Waits for a delivery running on the bridge's thread to return.
    std::lock_guard l(verrou);
    messager = nullptr;
}

void PasserelleQt::PriseExecuteSurFilCourant()
{
    std::lock_guard l(verrou);
    if (messager == nullptr)
        return;
    // Tells the destructor, when the work destroys its messenger, that this bridge is still in use
    // further up the stack; deleteLater then keeps it alive for the lines below.
    enLivraison = true;
    messager->ExecuteSurFilCourant();
    enLivraison = false;
}

void PasserelleQt::DelivreApres(int millisecondes)
{
    // The timer must belong to a thread whose event loop runs: this object's.
    auto demarre = [this, millisecondes] {
        QTimer::singleShot(millisecondes, this, &PasserelleQt::PriseExecuteSurFilCourant);
    };
    if (QThread::currentThread() == thread())
        demarre();
    else
        QMetaObject::invokeMethod(this, demarre, Qt::QueuedConnection);
}

DMessagerSurFilCourant::DMessagerSurFilCourant() : passerelle(new PasserelleQt(this)) {}

DMessagerSurFilCourant::DMessagerSurFilCourant(DMessagerSurFilCourant const &) : passerelle(new PasserelleQt(this)) {}

DMessagerSurFilCourant::~DMessagerSurFilCourant()
{
    passerelle->Detache();
    if (QThread::currentThread() == passerelle->thread() && !passerelle->EnLivraison())
        delete passerelle;
    else
        passerelle->deleteLater();
}

void DMessagerSurFilCourant::LanceExecution()
{
    emit passerelle->SignalExecuteSurFilCourant();
}

void DMessagerSurFilCourant::LanceExecutionApresDelai(double delai)
{
    double const ms = std::floor(delai * 1000.0);
    // Written negated so that NaN also goes out at once; 0.0004 s gives 0 ms and does too.
    if (!(ms >= 1.0)) {
        LanceExecution();
        return;
    }
    // Clamped first, because converting an out-of-range double to int is undefined.
    int const n = ms >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                              : static_cast<int>(ms);
    passerelle->DelivreApres(n);
}

} // namespace nbk

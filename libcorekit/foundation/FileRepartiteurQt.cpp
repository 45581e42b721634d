/*
 * Work asked for on one thread is carried to the thread that must do it through Qt's event queue.
 * A delayed block waits in a map keyed by its timer, and when the timer fires it joins the
 * ordinary asynchronous launches. Main-thread blocks are announced by a queued signal, whose slot
 * empties the list on the application's thread. One lock guards the delayed blocks, another the
 * pointers to the single main dispatcher.
 */
#include "libcorekit/foundation/FileRepartiteurQt.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <utility>
#include <vector>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/foundation/PassagesFils.h"

namespace {

nbk::OperationUnique gGardePrincipal;
std::mutex gVerrouPrincipal;
// The weak pointer can hand out shared ownership without prolonging the dispatcher's life; the raw
// one serves lookups that take no ownership. Both are used under gVerrouPrincipal.
std::weak_ptr<DFileRepartiteurQt> gPrincipal;
DFileRepartiteurQt *gPrincipalBrut = nullptr;

} // namespace

DFileRepartiteurQt::DFileRepartiteurQt(int mode, UniChaine const &nom) : QObject(nullptr), DFileRepartiteurStd(mode, nom)
{
    QCoreApplication *app = QCoreApplication::instance();
    QThread *ici = QThread::currentThread();
    // Qt lets an object be pushed only from the thread it lives in, which holds here since it has
    // just been built on this one.
    if (app != nullptr && ici != app->thread() && ici->eventDispatcher() == nullptr)
        moveToThread(app->thread());
}

DFileRepartiteurQt::~DFileRepartiteurQt()
{
    {
        std::lock_guard l(gVerrouPrincipal);
        // Other dispatchers come through here too and must leave the main one registered.
        if (gPrincipalBrut == this)
            gPrincipalBrut = nullptr;
    }
    // Swapped out so that the blocks are destroyed without the lock held: freeing their captures
    // may run arbitrary code.
    std::map<QTimer *, Bloc> restes;
    {
        std::lock_guard l(verrouDelais);
        restes.swap(delais);
    }
    for (auto &[minuterie, bloc] : restes) {
        QObject::disconnect(minuterie, nullptr, this, nullptr);
        // A timer may be deleted directly only in its own thread; elsewhere the deletion is posted
        // to that thread's loop.
        if (minuterie->thread() == QThread::currentThread())
            delete minuterie;
        else
            minuterie->deleteLater();
    }
}

std::shared_ptr<DFileRepartiteurQt> DFileRepartiteurQt::CreeRepartiteurPrincipal()
{
    std::shared_ptr<DFileRepartiteurQt> cree;
    // Later calls skip this body, so cree stays empty and the weak pointer answers instead, giving
    // null once the dispatcher is gone.
    gGardePrincipal([&cree] {
        cree = std::make_shared<DFileRepartiteurQt>(1, UniChaine());
        cree->MetsFilPrincipal();
        QCoreApplication *app = QCoreApplication::instance();
        if (app != nullptr && cree->thread() != app->thread())
            cree->moveToThread(app->thread());
        // Queued even when the emitter is already on the application's thread, so adding a block
        // never runs it inside the caller.
        connect(cree.get(), &DFileRepartiteurQt::SignalTraitement, cree.get(),
                &DFileRepartiteurQt::TraiteFilPrincipal,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        std::lock_guard l(gVerrouPrincipal);
        gPrincipal = cree;
        gPrincipalBrut = cree.get();
    });
    if (cree)
        return cree;
    std::lock_guard l(gVerrouPrincipal);
    return gPrincipal.lock();
}

DFileRepartiteurQt *DFileRepartiteurQt::DonneRepartiteurPrincipal()
{
    std::lock_guard l(gVerrouPrincipal);
    return gPrincipalBrut;
}

void DFileRepartiteurQt::NotifieBlocPrincipal()
{
    emit SignalTraitement();
}

void DFileRepartiteurQt::TraiteFilPrincipal()
{
    // One pass can serve several signals: with three blocks added before the loop turns, the first
    // call runs all three and the other two stop here.
    if (NbBlocsPrincipaux() == 0)
        return;
    for (;;) {
        Bloc bloc;
        std::size_t reste = 0;
        if (!PrendsBlocPrincipal(bloc, reste))
            return;
        if (bloc)
            bloc();
        bloc = nullptr;
        // The figure dates from the moment the block was taken. A block added while the last one
        // ran is not in it, but its own signal brings this slot back.
        if (reste == 0)
            return;
    }
}

void DFileRepartiteurQt::ExecuteApresDelai(Bloc bloc, int millisecondes)
{
    if (Arrete() || !bloc)
        return;
    if (QThread::currentThread() == thread()) {
        DemarreMinuterie(std::move(bloc), millisecondes);
        return;
    }
    // The timer is made in this object's thread, where its event loop runs; the
    // call is dropped by Qt if the dispatcher is destroyed first.
    // The functor is made, and may be destroyed last, on this side of Qt's
    // queue, whose own counts ThreadSanitizer does not see.
    nbk::fils::Remets(this);
    nbk::fils::SansSuivi const sansSuivi;
    // The delay starts counting only when the loop reaches this call, so a busy thread lengthens
    // it.
    QMetaObject::invokeMethod(
        this,
        [this, b = std::move(bloc), millisecondes]() mutable {
            nbk::fils::Recois(this);
            DemarreMinuterie(std::move(b), millisecondes);
        },
        Qt::QueuedConnection);
}

void DFileRepartiteurQt::DemarreMinuterie(Bloc bloc, int millisecondes)
{
    auto *minuterie = new QTimer();
    minuterie->setSingleShot(true);
    minuterie->setInterval(millisecondes < 0 ? 0 : millisecondes);
    connect(minuterie, &QTimer::timeout, this, &DFileRepartiteurQt::PriseAjouteBlocSurFilApresDelais,
            static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
    {
        // Recorded before the timer starts, so that the slot finds the block when it fires.
        std::lock_guard l(verrouDelais);
        delais[minuterie] = std::move(bloc);
    }
    minuterie->start();
}

void DFileRepartiteurQt::PriseAjouteBlocSurFilApresDelais()
{
    // Only a call made by a timer's signal has a sender; a direct call does nothing.
    auto *minuterie = qobject_cast<QTimer *>(sender());
    if (minuterie == nullptr)
        return;
    Bloc bloc;
    {
        std::lock_guard l(verrouDelais);
        auto it = delais.find(minuterie);
        if (it != delais.end()) {
            bloc = std::move(it->second);
            delais.erase(it);
        }
    }
    // Launched with the lock released. The delay covers only the entry into the queue: the block
    // then waits its turn like any other.
    ExecuteAsynchrone(std::move(bloc));
    // The timer is still emitting: it is deleted once control is back in the loop.
    minuterie->deleteLater();
}

// Requests from other threads whose queued call has not been handled yet are not counted.
std::size_t DFileRepartiteurQt::NbBlocsEnAttenteDeDelai()
{
    std::lock_guard l(verrouDelais);
    return delais.size();
}

#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <mutex>

#include "libcorekit/platform/FileRepartiteurStd.h"

class QTimer;

// The Qt dispatcher of the operation queues. It adds delayed launches, on
// single-shot Qt timers, and the main-thread dispatcher, whose blocks run on the
// thread of the Qt application: each add emits SignalTraitement, queued to the
// slot TraiteFilPrincipal, which drains the list there.
//
// The timers of delayed launches are created, started and deleted in the
// dispatcher's own thread, whichever thread asks. A dispatcher built on a thread
// without a Qt event loop moves itself to the application's thread (when there is
// one), so that its delayed launches fire.
class DFileRepartiteurQt : public QObject, public DFileRepartiteurStd {
    Q_OBJECT

public:
    DFileRepartiteurQt(int mode, UniChaine const &nom);
    // Blocks still waiting for their timer are destroyed without running.
    ~DFileRepartiteurQt() override;

    void ExecuteApresDelai(Bloc bloc, int millisecondes) override;
    void NotifieBlocPrincipal() override;

    // The single main-thread dispatcher, created on the first call under a run-once
    // guard and owned by the caller that received it first (the main queue); null
    // once it has been released. The Qt application object should exist first.
    static std::shared_ptr<DFileRepartiteurQt> CreeRepartiteurPrincipal();
    // The main-thread dispatcher if it exists, without creating it.
    static DFileRepartiteurQt *DonneRepartiteurPrincipal();

    // Blocks waiting for their timer (for diagnostics and tests).
    std::size_t NbBlocsEnAttenteDeDelai();

signals:
    void SignalTraitement();

public slots:
    void PriseAjouteBlocSurFilApresDelais();
    void TraiteFilPrincipal();

private:
    void DemarreMinuterie(Bloc bloc, int millisecondes);

    std::mutex verrouDelais;
    std::map<QTimer *, Bloc> delais;
};

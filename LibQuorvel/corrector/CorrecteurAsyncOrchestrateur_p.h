#pragma once

// Private to LibQuorvel: the orchestrator's state, with Asio. Only the
// library's own sources include it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur.h"

namespace correcteur::async {

struct CorrecteurAsyncOrchestrateur::Impl {
    using Fil = boost::asio::strand<boost::asio::thread_pool::executor_type>;

    Impl(boost::asio::thread_pool &bassin, DonneTacheParallele donneTache, DonneAnalyseur donne, RendsAnalyseur rends,
         RecepteurEchecs echecs, Horloge h);

    boost::asio::thread_pool &bassinFils;
    Fil filSequentiel;
    Fil filCalculsIncrementaux;
    std::deque<Operation> operations;
    std::atomic<ModeExecution> mode{ModeExecution::Inactif};
    mutable std::mutex verrou;
    std::condition_variable condition;
    std::atomic<uint32_t> nbAnalysesParallelesEnCours{0};
    std::atomic<uint32_t> nbTachesIndependantesEnCours{0};
    std::atomic<uint32_t> numeroOperation{0};
    // A turn of the strand is posted or running (under verrou): the stop waits
    // for it.
    bool tourEnCours = false;
    DonneTacheParallele donneProchaineTache;
    DonneAnalyseur donneAnalyseur;
    RendsAnalyseur rendsAnalyseur;
    RecepteurEchecs recepteurEchecs;
    Horloge horloge;

    void PosteTour();
    void DiffereTour();
    void ExecuteProchaineTacheSequentielle();
    // With verrou held: starts the analyses (and releases the lock) when the
    // mode allows it; true when it did.
    bool DemarreAnalysesParalleles(std::unique_lock<std::mutex> &l);
    Attente ExecuteAnalyseParallele(uint32_t numeroDepart, std::unique_ptr<AnalyseurML> analyseur);
    void ArreteUneAnalyseParallele(std::unique_ptr<AnalyseurML> analyseur);
    Attente ExecuteTacheIndependante(TacheIndependante tache);
    void ArreteUneTacheIndependante();
    TacheParallele DonneProchaineTacheParallele();
    // With verrou held: the stop takes effect when nothing runs any more.
    void TermineArretSiPossible();
    void DeclencheArretDefinitif();
    void Rapporte(std::exception_ptr e) noexcept;
};

} // namespace correcteur::async

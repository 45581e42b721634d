#pragma once

// A corrector controller for the tests of the task scheduler and the worker
// pool: the fixture's fake controller with a real scheduler, a sentence list,
// an atomic running flag, and the task-running operations of the engine's
// controller (next task while running, ending a task, starting, waiting,
// single steps). What a task does is the test's `travail`; by default nothing.
// It is also its sentences' controller, so that a sentence waiting for another
// stops waiting when the analysis stops.
//
// The scheduler is its last member: destroyed first, it waits for the workers
// still running one of its tasks while the rest is intact.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlTachesAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/TacheAnalyse.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"

namespace fixture {

// The scheduler with its choice of the next kind open to the tests.
class TachesVisibles : public CtrlTachesAnalyse {
public:
    using CtrlTachesAnalyse::CtrlTachesAnalyse;
    using CtrlTachesAnalyse::ProchaineTache;
};

class CtrlCorrTachesFactice : public FauxCtrlCorr, public ControleurPhrase {
public:
    using Travail = std::function<void(TacheAnalyse &, AnalyseurML *)>;

    CtrlCorrTachesFactice(ContextePerso const &contexte, CtrlFilsAnalyse *pool, ClientCorr *client = nullptr)
        : FauxCtrlCorr(contexte, client), taches(*this, pool)
    {
    }

    // The sentences, then the scheduler filled with them.
    void PrendsPhrases(std::vector<std::shared_ptr<PhraseImpl>> const &nouvelles)
    {
        phrases.Vide();
        for (std::shared_ptr<PhraseImpl> const &p : nouvelles) {
            p->MetsCtrlCorr(this);
            phrases.Ajoute(p);
        }
        ReinitialiseTaches();
    }

    // ---- Running flag ----
    bool AnalyseEnCours() const override { return enMarche.load(); }
    bool ArreteAnalyse() override { return enMarche.exchange(false); }
    bool MarqueAnalyseEnCours() override { return enMarche.exchange(true); }
    ContextePerso const &DonneContextePerso() const override { return FauxCtrlCorr::DonneContextePerso(); }

    // ---- Tasks ----
    TacheAnalyse DonneProchaineTache() override
    {
        return AnalyseEnCours() ? taches.DonneProchaineTache() : TacheAnalyse();
    }
    void EffectueTache(TacheAnalyse &tache, AnalyseurML *analyseurs) override
    {
        ++nbTaches;
        if (travail)
            travail(tache, analyseurs);
        // As the engine's controller: a preparation always ends, so its run
        // marks the sentence before the hold that records the end.
        if (tache.type == eTacheDetectionLangue)
            CtrlTachesAnalyse::MarqueAvantLaFin(tache);
    }
    bool FinTache(TacheAnalyse const &tache) override
    {
        // A stopped analysis only wakes those waiting for the sentence, and
        // gives the task back.
        if (tache.type == eTacheAnalyseComplete && (tache.interrompue || !AnalyseEnCours())) {
            tache.phrase->ReveillePhrasesEnAttente();
            taches.RendsTache(tache);
            return false;
        }
        taches.FinTache(tache);
        return taches.AnalyseEstTerminee_();
    }
    void ReinitialiseTaches() override { taches.InitAvecPhrases(phrases, masque); }
    void DemarreLAnalyse() override
    {
        MarqueAnalyseEnCours();
        taches.DemarreLAnalyse();
    }
    void AnalyseEtAttendsFin(uint64_t) override
    {
        DemarreLAnalyse();
        taches.AttendsFinAnalyse();
    }
    bool EffectueUneTache(AnalyseurML *analyseurs) override
    {
        MarqueAnalyseEnCours();
        return taches.EffectueUneTache(analyseurs) && AnalyseEnCours();
    }
    void InterrompsLAnalyse() override
    {
        ArreteAnalyse();
        taches.AttendsQueTousLesFilsTerminent();
    }
    void AjusteNbDeFilsSelonRetard(int32_t position) override
    {
        taches.AjusteNbDeFilsSelonRetard(static_cast<int32_t>(taches.RenduA()) - position);
    }
    bool AnalyseEstTerminee() const override { return taches.AnalyseEstTerminee(); }

    // ---- As the sentences' controller ----
    eLangue DonneLangueForceeZone(int32_t) const override { return eLangue::Invalide; }
    bool TrouveOuvertureIntron(int32_t, PhraseImpl const *, int32_t, PhraseImpl *&, int32_t &) const override
    {
        return false;
    }
    eLangue IdentifieLangueSegment(Segment &segment, bool &indetermine) const override
    {
        return identification ? identification(segment, indetermine)
                              : ControleurPhrase::IdentifieLangueSegment(segment, indetermine);
    }

    uint32_t masque = CtrlTachesAnalyse::kMasqueComplet;
    Travail travail;
    std::function<eLangue(Segment &, bool &)> identification;
    std::atomic<int> nbTaches{0};
    std::atomic<bool> enMarche{true};
    nbk::ListeT<std::shared_ptr<PhraseImpl>> phrases;
    TachesVisibles taches;
};

// A client that counts its end-of-tasks notices and runs the test's reaction
// to each on the notifying thread.
class ClientFinTaches : public ClientCorr {
public:
    void FinTachesAnalyse() override
    {
        std::function<void()> r;
        {
            std::lock_guard<std::mutex> verrou(mutex);
            r = reaction;
        }
        if (r)
            r();
        ++nbFins;
    }

    std::mutex mutex;
    std::function<void()> reaction;
    std::atomic<int> nbFins{0};
};

} // namespace fixture

#pragma once

// The analysis task scheduler of one corrector controller: it decides which
// step of which sentence comes next. A sentence is first prepared (kind 1:
// tokenised, segmented, its languages identified), then completely analysed
// (kind 4), which it may only be once prepared. Each kind keeps its sentences
// in text order with three cursors, so that handing out, readiness and
// completion all move in text order:
//   completed <= handed <= ready <= count,
// completed ending the prefix whose task is done, handed the next sentence to
// give, ready the prefix whose prerequisites are done.
//
// The controller owns its scheduler; the process's worker pool (CtrlFilsAnalyse)
// draws the tasks through the controller (CtrlCorr::DonneProchaineTache), runs
// them through it (EffectueTache) and ends them through it (FinTache).
//
// Locking: the pool's mutex guards every scheduler of the process. Operations
// whose name ends in "_", and DonneProchaineTache, FinTache,
// NouveauTravailAFaire and Init, expect their caller to hold it (or no worker
// to serve the controller); MarqueAvantLaFin runs without it; the others take
// it. The sentences' own mutexes are taken after it, never before.
//
// Destruction waits for the workers that still hold a task of the controller:
// declare the scheduler after every member of the controller that a task uses,
// so that it goes first, and never destroy a controller from one of its own
// callbacks (they run on the workers).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/TacheAnalyse.h"

class AnalyseurML;
class CtrlCorr;
class CtrlFilsAnalyse;
class PhraseImpl;

class LIBPARLANCE_EXPORT CtrlTachesAnalyse {
public:
    // The sentences of one kind of task, and what its walks read of them.
    // Only a filling writes these; the cursors, which every end and every
    // hand-out write, are kept apart (Curseurs).
    struct Tache {
        Tache(eTacheAnalyse type, int32_t masquePrerequis);

        eTacheAnalyse type;
        // Kinds (as bits 1 << kind) a sentence must have completed first.
        int32_t masquePrerequis;
        nbk::ListeT<PhraseImpl *> phrases;
        // One byte per sentence of the list, set by the end of its task: the
        // completed cursor walks over these, which only the pool's mutex
        // holders write, rather than over the sentences' own flags, which
        // lie on lines other workers are writing.
        std::vector<uint8_t> finies;
        // Of the analyses: one byte per sentence of the list, set once it is
        // prepared.
        std::vector<uint8_t> pretes;
        // Of the preparations: where each sentence stands in the analyses'
        // list (kPasListee when it is not there), so that the end of its
        // preparation marks it ready there.
        std::vector<uint32_t> indicesAnalyse;
        // Of the preparations: one byte per sentence of the list, set when
        // its rank, read at the filling, puts it at the head of the text
        // (below kRangPreparationPrioritaire). Every hand-out asks it of the
        // next sentence to prepare, under the pool's mutex: read here, the
        // answer costs no wait on that sentence's record, which the hold
        // would otherwise fetch while every other worker waits for it. Ranks
        // change only at a take that cuts the text anew, and that take fills
        // the lists again.
        std::vector<uint8_t> prioritaires;
    };

    // The cursors of one kind's list. A text has fewer than 2^32 sentences
    // (their ranks are 32 bits), so 32-bit cursors hold any list, and both
    // lists' cursors fit one cache line with the scheduler's own flags: the
    // pool's mutex passes from worker to worker, and each line its holder
    // writes has to come over from the previous holder's core.
    struct Curseurs {
        uint32_t pret = 0;
        uint32_t donne = 0;
        uint32_t complete = 0;
        // Where handing out stood when a task was given back: below it the
        // sentences already completed, or still held by a worker, are skipped.
        uint32_t reprise = 0;
        // The completed cursor (the ready one) stands at the first sentence
        // that had not completed this kind (its prerequisites) when it last
        // moved, and no refill came since. A sentence completes a kind only
        // through the end of its own task, so from then on only the end of
        // the task of the sentence at the cursor can move it: the ends of
        // the others leave it without reading sentences that other workers
        // are writing, under the pool's mutex.
        bool completeAJour = false;
        bool pretAJour = false;
        // A sentence whose byte in finies is clear has not completed this
        // kind: true from a filling that read every sentence's flags under
        // the mutex, until a task handed out before it ends (its byte is
        // elsewhere or nowhere). While false, a clear byte sends the walk to
        // the sentence.
        bool finiesSures = false;
        // The same for the ready cursor of the analyses: whether a clear byte
        // in pretes is known to mean unprepared.
        bool pretesSures = false;
    };

    static constexpr uint32_t kPasListee = UINT32_MAX;

    // Task masks a controller chooses: preparation only, or both kinds.
    static constexpr uint32_t kMasquePreparation = 2;
    static constexpr uint32_t kMasqueComplet = 18;
    // Sentences below this rank are prepared before any complete analysis, so
    // that the start of a long text is shown analysed early.
    static constexpr uint32_t kRangPreparationPrioritaire = 1000;

    // pool: the worker pool to use; null for the process's one.
    explicit CtrlTachesAnalyse(CtrlCorr &ctrl, CtrlFilsAnalyse *pool = nullptr);
    CtrlTachesAnalyse(CtrlTachesAnalyse const &) = delete;
    CtrlTachesAnalyse &operator=(CtrlTachesAnalyse const &) = delete;
    // Takes the controller out of the pool's queue and waits until no worker
    // holds one of its tasks.
    ~CtrlTachesAnalyse();

    // Refills the lists for a new analysis of the sentences: each goes into the
    // list of every kind of the mask that it has not completed yet.
    void InitAvecPhrases(nbk::ListeT<std::shared_ptr<PhraseImpl>> const &phrases, uint32_t masque);
    // The same from the sentences of each kind of the mask that have not
    // completed it, already gathered in text order.
    void InitAvecListes(std::vector<PhraseImpl *> const &aPreparer, std::vector<PhraseImpl *> const &aAnalyser,
                        uint32_t masque);
    // Empties the lists, keeping the mask (the text was cut after a sentence).
    void Init();
    // Makes sure the pool's workers exist and queues the controller; unless its
    // analysis type is 6, it becomes the one served first. True when every task
    // was already complete: no worker will end one, so none tells the client.
    bool DemarreLAnalyse();

    // The next task (an empty one when nothing is ready).
    TacheAnalyse DonneProchaineTache();
    // Records the end of a task handed out here.
    void FinTache(TacheAnalyse const &tache);
    // Without the pool's mutex, on the worker that runs the task, once its run
    // is over and the task is to end rather than be given back: marks the
    // sentence done and wakes those waiting for it, so that the hold recording
    // the end, which every other worker waits for, does not pay for the
    // sentence's lock and wake-up. Until that hold the walks of the lists do
    // not take the sentence's task for ended (the worker's record still names
    // it), so that no other end can see the analysis finished first. Nothing
    // on a task no worker holds (a single step on the caller's thread): its
    // end marks it.
    static void MarqueAvantLaFin(TacheAnalyse &tache);
    // A task handed out here ended without its result (the analysis stopped
    // during it): its sentence is handed out again once the analysis runs
    // again, even when nothing refills the lists meanwhile.
    void RendsTache(TacheAnalyse const &tache);
    // One step in the caller's thread with its analysers: takes the next task,
    // runs it and ends it through the controller, then, once the pool's mutex
    // is released, tells the client when it was the last one. True while some
    // task remains to hand out.
    bool EffectueUneTache(AnalyseurML *analyseurs);

    bool AnalyseEstTerminee() const;
    bool AnalyseEstTerminee_() const;
    // Some task remains to hand out.
    bool TravailAFaire_() const;
    // The last request found nothing, and there is now something to hand out.
    bool NouveauTravailAFaire();
    // The rank of the last sentence whose complete analysis is done in text
    // order; 0 when none.
    uint32_t RenduA() const;
    // How far the analysis runs ahead of the user, in sentences: far ahead,
    // one processor is left free; while language-model data are put in cache,
    // one worker runs.
    void AjusteNbDeFilsSelonRetard(int32_t retard);
    // Until every task is done, the controller's analysis stops or the pool's
    // workers stop (or there are none), then until no worker holds one of its
    // tasks.
    void AttendsFinAnalyse();
    void AttendsQueTousLesFilsTerminent();
    // Out of the pool's queue: a stopped analysis is served again only by the
    // next start, not by whoever marks it running (a caller stepping through
    // its tasks, a take that finds it finished).
    void QuitteLaFile();

    CtrlCorr &DonneCtrlCorr() const { return ctrl; }
    Tache const &DonneTache(eTacheAnalyse type) const;
    Curseurs const &DonneCurseurs(eTacheAnalyse type) const;
    uint32_t DonneMasque() const { return etat.masqueTaches; }
    bool TacheDonnee() const { return etat.tacheDonnee; }

protected:
    // The kind whose task comes next: preparation of the head of the text, then
    // a ready complete analysis, then further preparation; 0 for none.
    eTacheAnalyse ProchaineTache() const;
    void AjoutePhrasePourTache(PhraseImpl &phrase, Tache &tache);
    // c: the list's cursors. finie, prete: the sentence whose task just
    // ended, the only one that can move a cursor that is up to date; null to
    // walk from the cursor anyway.
    void AvanceCurseurTacheCompletee(Tache const &tache, Curseurs &c, PhraseImpl const *finie = nullptr);
    void AvanceCurseurTachePasPrete(Tache const &tache, Curseurs &c, PhraseImpl const *prete = nullptr);
    void SauteTachesFaitesOuTenues_(Tache const &tache, Curseurs &c);
    // Whether the sentence's task of that kind ended, for the walks that read
    // the sentences: its flag is set and no worker holds the task any more,
    // but for finie, the task whose end is being recorded.
    bool TacheFinie_(PhraseImpl const &phrase, eTacheAnalyse type, PhraseImpl const *finie) const;
    // The walks' steps past the first entry whose byte is clear while the
    // bytes are not known to be whole: they read the sentences, out of line,
    // so that the walks over the bytes alone pay nothing for them. From the
    // entry given; the first entry they stop at.
    [[gnu::noinline]] uint32_t AvanceSurPhrasesPretes_(Tache const &tache, uint32_t pret, PhraseImpl const *prete) const;
    [[gnu::noinline]] uint32_t AvanceSurPhrasesFinies_(Tache const &tache, uint32_t complete,
                                                       PhraseImpl const *finie) const;

private:
    friend class CtrlFilsAnalyse;

    // What every hold of the pool's mutex that serves the controller reads
    // and writes, on one line.
    struct alignas(64) Etat {
        std::array<Curseurs, 2> curseurs;
        // Counts the fillings of the lists: a task handed out under an
        // earlier one no longer knows where its sentence is listed.
        uint64_t remplissage = 0;
        uint32_t masqueTaches = 0;
        bool tacheDonnee = false;
        // Set by the destructor: the pool no longer queues the controller.
        bool enDestruction = false;
    };
    static_assert(sizeof(Etat) == 64, "the scheduler's cursors no longer fit one cache line");

    CtrlCorr &ctrl;
    CtrlFilsAnalyse &pool;
    Etat etat;
    std::array<Tache, 2> listes;
};

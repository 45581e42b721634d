#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

// The priority of a background block. Any other value is queued as normal.
enum ePriorite : int32_t {
    ePrioriteHaute = 0,
    ePrioriteNormale = 1,
    ePrioriteBasse = 2,
};

// The process-wide pool of worker threads. Blocks are posted with a name and a
// priority; five permanent workers are kept, temporary workers are added while no
// worker is idle, up to a cap, and are destroyed after two to four seconds of
// idleness. High blocks go first, but after five of them in a row a waiting normal
// (or low) block gets a turn, and after five normal blocks a waiting low block does.
//
// A block must not let an exception escape; one that does is caught and reported
// through Qt's warning channel, and the worker carries on.
class DGestionnaireFils {
public:
    using Bloc = std::function<void()>;

    static constexpr int32_t kNbFilsPermanents = 5;
    static constexpr int32_t kMaxFilsTemporairesDefaut = 256;

    struct InfosBloc {
        ePriorite priorite = ePrioriteNormale;
        Bloc bloc;
        UniChaine nom;
    };

    struct FilDetails;

    // The fairness rule between the three queues, kept apart so that it can be
    // checked on its own: Choisis answers the queue (0 high, 1 normal, 2 low) to
    // take the next block from, given which queues hold blocks.
    struct Equite {
        int32_t hautesDeSuite = 0;
        int32_t normalesDeSuite = 0;
        int Choisis(bool hauteVide, bool normaleVide, bool basseVide);
    };

    // The single pool, created and started on the first call. Thread creation
    // failing at start-up raises std::system_error (EAGAIN).
    static DGestionnaireFils *Instance();
    // Shuts the pool down: running blocks are awaited, queued blocks are destroyed
    // without running and later posts are dropped; then the pool is deleted and a
    // later Instance creates a new one. Not from a worker thread or a block.
    static void LibereInstance();
    // Posts to the current pool (creating it when needed). Unlike Instance()->post,
    // safe against a shut-down running on another thread at the same time.
    static void PosteSurInstance(Bloc bloc, UniChaine const &nom, ePriorite priorite);

    // Queues a block; returns at once. Dropped once shut-down has begun.
    void post(Bloc bloc, UniChaine const &nom, ePriorite priorite);

    // The cap on temporary workers; read whenever a worker is needed. At least 1.
    static void MetsMaxFilsTemporaires(int32_t n);
    static int32_t DonneMaxFilsTemporaires();

    // Observations, for diagnostics and tests.
    int32_t DonneNbFils() const;
    int32_t DonneNbFilsPermanentsInactifs() const;
    int32_t DonneNbFilsTemporairesInactifs() const;
    bool ArretDemande() const;

    DGestionnaireFils(DGestionnaireFils const &) = delete;
    DGestionnaireFils &operator=(DGestionnaireFils const &) = delete;

private:
    using Details = std::shared_ptr<FilDetails>;

    struct Semaphore {
        int32_t compte = 0;
        std::mutex mutex;
        std::condition_variable cond;
        void Ajoute(int32_t n);
        void Prends();
    };

    DGestionnaireFils();
    ~DGestionnaireFils();

    void Initialise();
    void Arrete();
    Details AjouteFil(bool permanent);
    void TraiteFiles();
    InfosBloc DonneProchainBloc();
    Details PreteFilDisponible();
    Details PreteFilDansVecteur(std::mutex &verrou, std::vector<Details> &liste);
    void TravailleFil(std::shared_ptr<std::mutex> verrouDepart, Details details);
    void LanceAttenteMenage();
    void TraitementAttenteMenage();
    void TraiteFilsAttenteReutilisation();
    void DetruireFils();
    void SignaleDisponible();
    static void MetsNomFil(UniChaine const &nom);
    static void MetsNomFil(char const *nomUtf8);
    bool FilesVides();

    mutable std::mutex verrouArret;
    bool arretDemande = false;
    std::atomic<bool> enMarche{true};
    std::atomic<bool> enDestruction{false};

    std::mutex verrouFiles;
    Equite equite;
    std::deque<InfosBloc> hautes, normales, basses;

    mutable std::mutex verrouCompte;
    int32_t nbFils = 0;
    int32_t nbTemporaires = 0;

    std::mutex verrouADetruire;
    std::deque<Details> aDetruire;
    mutable std::mutex verrouRecents;
    std::vector<Details> recents;
    mutable std::mutex verrouAnciens;
    std::vector<Details> anciens;
    mutable std::mutex verrouPermanents;
    std::vector<Details> permanents;
    std::mutex verrouRegistre;
    std::map<std::thread::id, Details> registre;
    std::mutex verrouPrets;
    std::deque<InfosBloc> prets;

    std::thread filMenage, filTraitement, filDestruction;
    Semaphore semDestruction, semBlocs;

    // Shut-down of the clean-up thread (the clean-up waits two seconds on it).
    std::mutex verrouFinMenage;
    std::condition_variable condFinMenage;
    bool finMenage = false;
    // Clean-up request.
    std::mutex verrouDemandeMenage;
    std::condition_variable condDemandeMenage;
    bool demandeMenage = false;
    // A worker went idle, a worker was destroyed, or the pool stops.
    std::mutex verrouDisponible;
    std::condition_variable condDisponible;
};

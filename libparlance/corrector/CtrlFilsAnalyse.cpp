#include "libparlance/corrector/CtrlFilsAnalyse.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/RoutinesTerminalServer.h"
#include "libcorekit/platform/UtilitairesBureau.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/models/ModeleDeLangueJ1DonneesDisque.h"
#include "libparlance/corrector/CtrlTachesAnalyse.h"
#include "libparlance/corrector/TacheAnalyse.h"
#include "libparlance/personal/PrefsLing.h"

// One worker: takes tasks from its pool until the pool stops, each with the
// sentence analysers it keeps for its life. Its current task is written under
// the pool's mutex, by the worker alone, so that others may read it there.
class FilTravailleurAnalyse : public nbk::DFil {
public:
    FilTravailleurAnalyse(CtrlFilsAnalyse &pool, int32_t index, ePriorite priorite)
        : nbk::DFil(CtrlFilsAnalyse::kIdentFil), pool(pool), index(index), priorite(priorite)
    {
    }
    ~FilTravailleurAnalyse() override { AttendsLaFin(); }

    void Execute() override;

    CtrlFilsAnalyse &pool;
    int32_t const index;
    ePriorite const priorite;
    TacheAnalyse tache;
    // The scheduler that handed out the task.
    CtrlTachesAnalyse *taches = nullptr;
};

namespace {

thread_local bool tFilTravailleur = false;

} // namespace

bool CtrlFilsAnalyse::EstFilTravailleur()
{
    return tFilTravailleur;
}

void FilTravailleurAnalyse::Execute()
{
    RoutinesGeneralesWin::MetsNomAuFil(u"FilTravailleurAnalyse");
    tFilTravailleur = true;
    AnalyseurML analyseurs;
    // The task just run is ended in the same hold of the pool's mutex that
    // takes the next one: one lock per task, not two.
    TacheAnalyse enCours;
    CtrlTachesAnalyse *tachesEnCours = nullptr;
    for (;;) {
        CtrlCorr *aNotifier = nullptr;
        bool const prise = pool.PrendsTache(*this, tachesEnCours, enCours, aNotifier);
        tachesEnCours = nullptr;
        if (aNotifier != nullptr) {
            // The worker's record still holds the task ended, so that its
            // controller outlives the notice; the next call lets it go.
            CtrlFilsAnalyse::NotifieFinTaches(*aNotifier);
            continue;
        }
        if (!prise)
            break;
        // The worker's own record stays as handed out, for those who look for
        // the workers holding a controller's tasks; the controller works on a
        // copy.
        enCours = tache;
        tachesEnCours = taches;
        try {
            enCours.ctrl->EffectueTache(enCours, &analyseurs);
        } catch (...) {
            // One sentence whose analysis fails must not take the process
            // down nor leave the analysis waiting for it: it is ended unanalysed.
        }
    }
}

namespace {

// The process's pool. At unload it is freed only when no worker is left:
// threads still running then may be waiting on its mutex.
struct PoolCommun {
    PoolCommun() = default;
    PoolCommun(PoolCommun const &) = delete;
    PoolCommun &operator=(PoolCommun const &) = delete;
    ~PoolCommun()
    {
        if (pool != nullptr && pool->NbFils() == 0)
            delete pool;
    }

    nbk::OperationUnique garde;
    CtrlFilsAnalyse *pool = nullptr;
};

PoolCommun gCommun;

} // namespace

CtrlFilsAnalyse::CtrlFilsAnalyse() : mutex(nbk::DMutex::eMutexSimple), fils(kCapaciteFils) {}

CtrlFilsAnalyse::~CtrlFilsAnalyse()
{
    ArreteFils();
}

CtrlFilsAnalyse *CtrlFilsAnalyse::Commun()
{
    gCommun.garde([] { gCommun.pool = new CtrlFilsAnalyse; });
    return gCommun.pool;
}

// ---- Sizing ----

bool CtrlFilsAnalyse::EstTerminalServer() const
{
    return sondes.estTerminalServer ? sondes.estTerminalServer() : RoutinesTerminalServer::EstUnTerminalServer();
}

bool CtrlFilsAnalyse::MetEnCacheModeles() const
{
    return sondes.metEnCacheModeles ? sondes.metEnCacheModeles() : ModeleDeLangueJ1DonneesDisque::EnTrainDeMettreEnCache();
}

void CtrlFilsAnalyse::MetsSondes(Sondes s)
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    sondes = std::move(s);
}

int32_t CtrlFilsAnalyse::CalculeNbFils() const
{
    if (nbAnalyseursFixe >= 1)
        return nbAnalyseursFixe;
    ContournementWin *contournement = ContournementWin::Singleton();
    int nb = 0;
    bool const lu = contournement->LisEnt4Multiple(u"MultiFil", u"NbFil", nb);
    contournement->FinisLectureXyzMultiple();
    if (lu)
        return std::max(nb, 1);
    if (EstTerminalServer())
        return 1;
    // Without any worker a queued analysis would never be served.
    return std::max(nbk::DFil::NbProcesseurs(), 1);
}

void CtrlFilsAnalyse::CreeFils(CtrlCorr const &ctrl)
{
    if (!fils.EstVide())
        return;
    int32_t const n = CalculeNbFils();
    nbFils.store(n);
    nbFilsAutorises.store(n);
    nbFilsTravaillant = n;
    for (int32_t i = 0; i < n; ++i) {
        bool basse = false;
        bool normale = false;
        nbk::DFil::ePriorite priorite = nbk::DFil::eSousNormale;
        if (Contournement::LisBool(u"MultiFil", u"PrioriteBasse", basse) && basse)
            priorite = nbk::DFil::eLaPlusBasse;
        else if (Contournement::LisBool(u"MultiFil", u"PrioriteNormale", normale) && normale)
            priorite = nbk::DFil::eInchangee;
        auto *fil = new FilTravailleurAnalyse(*this, i, priorite);
        try {
            fil->Debute(priorite);
        } catch (...) {
            // A thread the system refuses is not counted.
            delete fil;
            nbFils.store(static_cast<int32_t>(fils.Taille()));
            nbFilsAutorises.store(nbFils.load());
            nbFilsTravaillant = nbFils.load();
            throw;
        }
        fils.Ajoute(fil);
    }
    if (ctrl.DonnePrefs().AnalyseurMonofil())
        monofil = true;
}

void CtrlFilsAnalyse::MetsNbFilsActifs(int32_t nb)
{
    int32_t const avant = nbFilsAutorises.load();
    if (nb == avant)
        return;
    nbFilsAutorises.store(nb);
    if (nb > avant)
        condTravail.ReveilTous();
}

void CtrlFilsAnalyse::MetsNbAnalyseursFixe(int32_t nb)
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    nbAnalyseursFixe = nb;
}

void CtrlFilsAnalyse::MetsAnalyseurMonofil(bool b)
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    monofil = b;
    if (!fils.EstVide())
        MetsNbFilsActifs(1);
}

// ---- Queue ----

void CtrlFilsAnalyse::AjouteCtrlCorr(CtrlTachesAnalyse &taches)
{
    if (taches.etat.enDestruction)
        return;
    if (file.EstVide())
        file.Ajoute(&taches);
    else if (&taches != prioritaire) {
        // Served after those already waiting, in the order they came.
        if (!file.Contient(&taches))
            file.InsereDebut(&taches);
    } else if (file.Dernier() != &taches) {
        file.EnleveElement(&taches);
        file.Ajoute(&taches);
    }
    condTravail.ReveilTous();
}

bool CtrlFilsAnalyse::FilTientTacheDe_(CtrlCorr const &ctrl) const
{
    for (FilTravailleurAnalyse const *fil : fils)
        if (fil->tache.ctrl == &ctrl)
            return true;
    return false;
}

bool CtrlFilsAnalyse::FilTientTache_(PhraseImpl const &phrase, eTacheAnalyse type) const
{
    for (FilTravailleurAnalyse const *fil : fils)
        if (fil->tache.phrase == &phrase && fil->tache.type == type)
            return true;
    return false;
}

// ---- Workers ----

bool CtrlFilsAnalyse::PrendsTache(FilTravailleurAnalyse &fil, CtrlTachesAnalyse *taches, TacheAnalyse &finie,
                                  CtrlCorr *&aNotifier)
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    if (taches != nullptr && TermineTache_(*taches, finie)) {
        aNotifier = finie.ctrl;
        // The record keeps the controller through the notice, but the task's
        // end is recorded: its sentence is no longer held, or a client taking
        // the same text again from its notice would see it as not done.
        fil.tache.phrase = nullptr;
        return true;
    }
    --nbFilsTravaillant;
    CtrlCorr const *precedent = fil.tache.ctrl;
    fil.tache = TacheAnalyse();
    fil.taches = nullptr;
    while (!arret) {
        while (nbFilsTravaillant < nbFilsAutorises.load() && !file.EstVide()) {
            CtrlTachesAnalyse *taches = file.Dernier();
            TacheAnalyse tache = taches->DonneCtrlCorr().DonneProchaineTache();
            if (tache.ctrl != nullptr) {
                tache.tenueParUnFil = true;
                fil.tache = tache;
                fil.taches = taches;
                if (precedent != nullptr && precedent != tache.ctrl)
                    condFilLibere.ReveilTous();
                ++nbFilsTravaillant;
                return true;
            }
            file.EnleveDernier();
            // A controller that gives nothing more may have stopped its
            // analysis: let those waiting for its end look again.
            condFinAnalyse.ReveilTous();
        }
        condFilLibere.ReveilTous();
        condTravail.Attends(mutex);
    }
    condFilLibere.ReveilTous();
    return false;
}

bool CtrlFilsAnalyse::TermineTache_(CtrlTachesAnalyse &taches, TacheAnalyse &tache, bool enFile)
{
    bool const fin = tache.ctrl->FinTache(tache);
    if (taches.AnalyseEstTerminee_() || !tache.ctrl->AnalyseEnCours())
        condFinAnalyse.ReveilTous();
    else if (enFile && taches.NouveauTravailAFaire())
        AjouteCtrlCorr(taches);
    return fin;
}

void CtrlFilsAnalyse::NotifieFinTaches(CtrlCorr &ctrl)
{
    if (ClientCorr *client = ctrl.DonneClientCorr())
        client->FinTachesAnalyse();
}

void CtrlFilsAnalyse::ArreteFils()
{
    std::lock_guard<std::mutex> unSeulArret(mutexArret);
    {
        nbk::StVerrouilleDMutex verrou(&mutex);
        if (fils.EstVide())
            return;
        MetsNbFilsActifs(nbFils.load());
        arret = true;
        ++nbArrets;
        condTravail.ReveilTous();
        condFinAnalyse.ReveilTous();
    }
    // Only a stop changes a list that has workers, and stops come one at a
    // time: the list may be walked here without the mutex, which the workers
    // need to leave.
    for (FilTravailleurAnalyse *fil : fils)
        fil->AttendsLaFin();
    nbk::StVerrouilleDMutex verrou(&mutex);
    for (FilTravailleurAnalyse *fil : fils)
        delete fil;
    fils.Vide(kCapaciteFils);
    nbFils.store(0);
    nbFilsAutorises.store(0);
    arret = false;
    condFilLibere.ReveilTous();
}

// ---- State ----

int32_t CtrlFilsAnalyse::NbFils() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return nbFils.load();
}

uint64_t CtrlFilsAnalyse::CapaciteFils() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return fils.Capacite();
}

int32_t CtrlFilsAnalyse::NbFilsAutorises() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return nbFilsAutorises.load();
}

int32_t CtrlFilsAnalyse::NbFilsTravaillant() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return nbFilsTravaillant;
}

int32_t CtrlFilsAnalyse::NbAnalyseursFixe() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return nbAnalyseursFixe;
}

int32_t CtrlFilsAnalyse::NbFilsPrevus(bool monofilDemande) const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    if (!fils.EstVide())
        return std::max(nbFilsAutorises.load(), 1);
    return monofil || monofilDemande ? 1 : CalculeNbFils();
}

void CtrlFilsAnalyse::PartageTravail(std::size_t n, std::size_t nbFils,
                                     std::function<void(std::size_t i, std::size_t fil)> const &f)
{
    nbFils = std::max<std::size_t>(std::min(nbFils, n), 1);
    std::atomic<std::size_t> suivant{0};
    std::vector<std::exception_ptr> erreurs(n);
    std::function<void(std::size_t)> const travaille = [&](std::size_t fil) {
        for (std::size_t i = suivant.fetch_add(1, std::memory_order_relaxed); i < n;
             i = suivant.fetch_add(1, std::memory_order_relaxed)) {
            try {
                f(i, fil);
            } catch (...) {
                erreurs[i] = std::current_exception();
            }
        }
    };
    if (nbFils < 2 || GroupeAidesPartage::DansUnPartage()) {
        // Nested, the helpers are already taken by the outer call.
        travaille(0);
    } else if (!GroupeAidesPartage::Commun().Partage(nbFils, travaille)) {
        // Another controller's job holds the kept helpers.
        std::vector<std::thread> fils;
        fils.reserve(nbFils - 1);
        try {
            for (std::size_t fil = 1; fil < nbFils; ++fil)
                fils.emplace_back(travaille, fil);
        } catch (std::system_error const &) {
            // A thread the system refuses leaves its share to the others.
        }
        travaille(0);
        for (std::thread &fil : fils)
            fil.join();
    }
    for (std::exception_ptr const &e : erreurs)
        if (e)
            std::rethrow_exception(e);
}

// ---- Kept helpers ----

namespace {
thread_local bool tDansUnPartage = false;

// Marks the thread as running a share for as long as it lives.
class StDansUnPartage {
public:
    StDansUnPartage() { tDansUnPartage = true; }
    ~StDansUnPartage() { tDansUnPartage = false; }
    StDansUnPartage(StDansUnPartage const &) = delete;
    StDansUnPartage &operator=(StDansUnPartage const &) = delete;
};
} // namespace

GroupeAidesPartage::GroupeAidesPartage(std::size_t capacite) : capacite(capacite) {}

GroupeAidesPartage::~GroupeAidesPartage()
{
    {
        std::unique_lock<std::mutex> verrou(mutex);
        // A job still running keeps its helpers until its caller is done.
        condFini.wait(verrou, [&] { return !occupe; });
        arret = true;
    }
    condTravail.notify_all();
    for (std::thread &aide : aides)
        aide.join();
}

GroupeAidesPartage &GroupeAidesPartage::Commun()
{
    // Never destroyed: a controller that another static object releases at
    // exit still shares out the release of its results, after a group
    // destroyed in its turn would be gone. The parked helpers end with the
    // process.
    static GroupeAidesPartage *const groupe = new GroupeAidesPartage(std::size_t(CtrlFilsAnalyse::kCapaciteFils) - 1);
    return *groupe;
}

bool GroupeAidesPartage::DansUnPartage()
{
    return tDansUnPartage;
}

std::size_t GroupeAidesPartage::NbAides() const
{
    std::lock_guard<std::mutex> verrou(mutex);
    return aides.size();
}

bool GroupeAidesPartage::Partage(std::size_t nbFils, std::function<void(std::size_t fil)> const &travaille)
{
    if (tDansUnPartage)
        return false;
    std::size_t voulus = std::min(nbFils > 0 ? nbFils - 1 : 0, capacite);
    {
        std::lock_guard<std::mutex> verrou(mutex);
        if (occupe || arret)
            return false;
        occupe = true;
        try {
            while (aides.size() < voulus)
                aides.emplace_back([this, numero = aides.size() + 1] { Boucle(numero); });
        } catch (std::exception const &) {
            // A thread the system refuses leaves its share to the others.
        }
        voulus = std::min(voulus, aides.size());
        travail = &travaille;
        nbAidesVoulus = voulus;
        erreurAide = nullptr;
        ouvert = true;
        ++numeroTravail;
    }
    if (voulus > 0)
        condTravail.notify_all();

    std::exception_ptr erreurAppelant;
    {
        StDansUnPartage const dans;
        try {
            travaille(0);
        } catch (...) {
            erreurAppelant = std::current_exception();
        }
    }

    std::exception_ptr erreur;
    {
        std::unique_lock<std::mutex> verrou(mutex);
        // The helpers not yet awake stay parked: the shares are all taken.
        ouvert = false;
        condFini.wait(verrou, [&] { return actifs == 0; });
        travail = nullptr;
        erreur = std::exchange(erreurAide, nullptr);
        occupe = false;
        // A destructor may be waiting for the job to end; told under the
        // lock, it cannot free the group before this call has let go of it.
        condFini.notify_all();
    }
    if (erreurAppelant)
        std::rethrow_exception(erreurAppelant);
    if (erreur)
        std::rethrow_exception(erreur);
    return true;
}

void GroupeAidesPartage::Boucle(std::size_t numeroAide)
{
    uint64_t vu = 0;
    std::unique_lock<std::mutex> verrou(mutex);
    for (;;) {
        condTravail.wait(verrou, [&] {
            return arret || (ouvert && numeroTravail != vu && numeroAide <= nbAidesVoulus);
        });
        if (arret)
            return;
        vu = numeroTravail;
        ++actifs;
        std::function<void(std::size_t)> const *const f = travail;
        verrou.unlock();
        std::exception_ptr erreur;
        {
            StDansUnPartage const dans;
            try {
                (*f)(numeroAide);
            } catch (...) {
                erreur = std::current_exception();
            }
        }
        verrou.lock();
        if (erreur && !erreurAide)
            erreurAide = erreur;
        if (--actifs == 0)
            condFini.notify_all();
    }
}

bool CtrlFilsAnalyse::EstMonofil() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return monofil;
}

std::vector<nbk::DFil::ePriorite> CtrlFilsAnalyse::DonnePriorites() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    std::vector<nbk::DFil::ePriorite> priorites;
    for (FilTravailleurAnalyse const *fil : fils)
        priorites.push_back(fil->priorite);
    return priorites;
}

std::vector<CtrlCorr *> CtrlFilsAnalyse::DonneFileCtrl() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    std::vector<CtrlCorr *> ctrls;
    for (CtrlTachesAnalyse const *taches : file)
        ctrls.push_back(&taches->DonneCtrlCorr());
    return ctrls;
}

CtrlCorr *CtrlFilsAnalyse::DonneCtrlPrioritaire() const
{
    nbk::StVerrouilleDMutex verrou(&mutex);
    return prioritaire != nullptr ? &prioritaire->DonneCtrlCorr() : nullptr;
}

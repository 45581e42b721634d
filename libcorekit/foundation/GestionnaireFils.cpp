#include "libcorekit/foundation/GestionnaireFils.h"

#include <QtGlobal>

#include <chrono>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include <pthread.h>

struct DGestionnaireFils::FilDetails {
    std::unique_ptr<std::thread> fil;
    std::atomic<bool> arret{false};
    bool permanent = false;
    std::atomic<bool> enDestruction{false};
    bool reveil = false;
    std::mutex mutex;
    std::condition_variable cond;
};

namespace {

// The instance lock is held for the whole of start-up and shut-down; the pointer
// lock only while the shared pointer is read or written, so that posts never wait
// for a shut-down.
std::mutex gVerrouInstance;
std::mutex gVerrouPointeur;
std::shared_ptr<DGestionnaireFils> gInstance;
std::atomic<int32_t> gMaxTemporaires{DGestionnaireFils::kMaxFilsTemporairesDefaut};

std::shared_ptr<DGestionnaireFils> InstanceCourante()
{
    std::lock_guard l(gVerrouPointeur);
    return gInstance;
}

void Reveille(DGestionnaireFils::FilDetails &d)
{
    {
        std::lock_guard l(d.mutex);
        d.reveil = true;
    }
    d.cond.notify_all();
}

} // namespace

void DGestionnaireFils::Semaphore::Ajoute(int32_t n)
{
    {
        std::lock_guard l(mutex);
        compte += n;
    }
    cond.notify_one();
}

void DGestionnaireFils::Semaphore::Prends()
{
    std::unique_lock l(mutex);
    cond.wait(l, [this] { return compte >= 1; });
    --compte;
}

int DGestionnaireFils::Equite::Choisis(bool hauteVide, bool normaleVide, bool basseVide)
{
    if (!hauteVide && hautesDeSuite < 5) {
        ++hautesDeSuite;
        return 0;
    }
    if (!normaleVide && (normalesDeSuite < 5 || basseVide)) {
        hautesDeSuite = 0;
        ++normalesDeSuite;
        return 1;
    }
    if (!basseVide) {
        hautesDeSuite = 0;
        normalesDeSuite = 0;
        return 2;
    }
    ++hautesDeSuite;
    return 0;
}

DGestionnaireFils::DGestionnaireFils() = default;

DGestionnaireFils::~DGestionnaireFils()
{
    // A pool still running when it is deleted (the process ends without releasing
    // it) must stop its threads first: they wait on the members about to go.
    if (!enDestruction.load())
        Arrete();
}

DGestionnaireFils *DGestionnaireFils::Instance()
{
    std::lock_guard l(gVerrouInstance);
    if (auto p = InstanceCourante())
        return p.get();
    std::shared_ptr<DGestionnaireFils> p(new DGestionnaireFils, [](DGestionnaireFils *g) { delete g; });
    try {
        p->Initialise();
    } catch (...) {
        p->Arrete();
        throw;
    }
    std::lock_guard lp(gVerrouPointeur);
    gInstance = p;
    return p.get();
}

void DGestionnaireFils::LibereInstance()
{
    std::lock_guard l(gVerrouInstance);
    auto p = InstanceCourante();
    if (!p)
        return;
    p->Arrete();
    std::lock_guard lp(gVerrouPointeur);
    gInstance.reset();
    // The pool is deleted here, or by the last post still holding it.
}

void DGestionnaireFils::PosteSurInstance(Bloc bloc, UniChaine const &nom, ePriorite priorite)
{
    auto p = InstanceCourante();
    if (!p) {
        Instance();
        p = InstanceCourante();
    }
    if (p)
        p->post(std::move(bloc), nom, priorite);
}

void DGestionnaireFils::MetsMaxFilsTemporaires(int32_t n)
{
    gMaxTemporaires.store(n < 1 ? 1 : n);
    if (auto p = InstanceCourante())
        p->SignaleDisponible();
}

int32_t DGestionnaireFils::DonneMaxFilsTemporaires()
{
    return gMaxTemporaires.load();
}

int32_t DGestionnaireFils::DonneNbFils() const
{
    std::lock_guard l(verrouCompte);
    return nbFils;
}

int32_t DGestionnaireFils::DonneNbFilsPermanentsInactifs() const
{
    std::lock_guard l(verrouPermanents);
    return static_cast<int32_t>(permanents.size());
}

int32_t DGestionnaireFils::DonneNbFilsTemporairesInactifs() const
{
    std::lock_guard l1(verrouRecents);
    std::lock_guard l2(verrouAnciens);
    return static_cast<int32_t>(recents.size() + anciens.size());
}

bool DGestionnaireFils::ArretDemande() const
{
    std::lock_guard l(verrouArret);
    return arretDemande;
}

void DGestionnaireFils::Initialise()
{
    for (int i = 0; i < kNbFilsPermanents; ++i) {
        Details d = AjouteFil(true);
        std::lock_guard l(verrouPermanents);
        permanents.push_back(std::move(d));
    }
    filMenage = std::thread([this] { TraitementAttenteMenage(); });
    filTraitement = std::thread([this] { TraiteFiles(); });
    filDestruction = std::thread([this] { DetruireFils(); });
}

DGestionnaireFils::Details DGestionnaireFils::AjouteFil(bool permanent)
{
    {
        std::lock_guard l(verrouCompte);
        ++nbFils;
        if (!permanent)
            ++nbTemporaires;
    }
    auto d = std::make_shared<FilDetails>();
    d->permanent = permanent;
    auto depart = std::make_shared<std::mutex>();
    std::unique_lock verrouDepart(*depart);
    try {
        d->fil = std::make_unique<std::thread>([this, depart, d] { TravailleFil(depart, d); });
    } catch (...) {
        std::lock_guard l(verrouCompte);
        --nbFils;
        if (!permanent)
            --nbTemporaires;
        throw std::system_error(EAGAIN, std::generic_category(), "DGestionnaireFils: thread creation");
    }
    {
        std::lock_guard l(verrouRegistre);
        registre.emplace(d->fil->get_id(), d);
    }
    return d;
}

void DGestionnaireFils::post(Bloc bloc, UniChaine const &nom, ePriorite priorite)
{
    {
        std::lock_guard l(verrouArret);
        if (arretDemande)
            return; // the block is destroyed with the argument, outside every lock
    }
    InfosBloc infos{priorite, std::move(bloc), nom};
    {
        std::lock_guard l(verrouFiles);
        if (priorite == ePrioriteHaute)
            hautes.push_back(std::move(infos));
        else if (priorite == ePrioriteBasse)
            basses.push_back(std::move(infos));
        else
            normales.push_back(std::move(infos));
    }
    semBlocs.Ajoute(1);
}

void DGestionnaireFils::TraiteFiles()
{
    MetsNomFil("Traitement");
    while (enMarche.load()) {
        semBlocs.Prends();
        if (!enMarche.load())
            break;
        InfosBloc infos = DonneProchainBloc();
        {
            std::lock_guard l(verrouPrets);
            prets.push_back(std::move(infos));
        }
        Details d = PreteFilDisponible();
        if (!d)
            break; // shut-down: the ready block is destroyed with the pool
        Reveille(*d);
    }
}

DGestionnaireFils::InfosBloc DGestionnaireFils::DonneProchainBloc()
{
    std::lock_guard l(verrouFiles);
    int const file = equite.Choisis(hautes.empty(), normales.empty(), basses.empty());
    auto &choisie = file == 0 ? hautes : (file == 1 ? normales : basses);
    InfosBloc infos;
    if (!choisie.empty()) {
        infos = std::move(choisie.front());
        choisie.pop_front();
    }
    return infos;
}

DGestionnaireFils::Details DGestionnaireFils::PreteFilDansVecteur(std::mutex &verrou, std::vector<Details> &liste)
{
    std::lock_guard l(verrou);
    if (liste.empty())
        return nullptr;
    Details d = std::move(liste.back());
    liste.pop_back();
    return d;
}

DGestionnaireFils::Details DGestionnaireFils::PreteFilDisponible()
{
    // Workers signal under verrouDisponible after going idle, so that no idle
    // worker is missed between the look at the lists and the wait.
    std::unique_lock l(verrouDisponible);
    for (;;) {
        // Once shut-down has begun, nothing more is handed out.
        if (ArretDemande())
            return nullptr;
        if (Details d = PreteFilDansVecteur(verrouPermanents, permanents))
            return d;
        if (Details d = PreteFilDansVecteur(verrouRecents, recents))
            return d;
        if (Details d = PreteFilDansVecteur(verrouAnciens, anciens))
            return d;
        bool sousLePlafond;
        {
            std::lock_guard lc(verrouCompte);
            sousLePlafond = nbTemporaires < gMaxTemporaires.load();
        }
        if (sousLePlafond) {
            // Created without the lock: workers take it while holding their start
            // lock, so holding it here while taking a new start lock would order
            // the two both ways.
            l.unlock();
            try {
                return AjouteFil(false);
            } catch (std::system_error const &e) {
                // No thread now: the block waits for a worker to become idle.
                qWarning("DGestionnaireFils: %s", e.what());
            }
            l.lock();
            continue;
        }
        condDisponible.wait(l);
    }
}

void DGestionnaireFils::SignaleDisponible()
{
    {
        std::lock_guard l(verrouDisponible);
    }
    condDisponible.notify_all();
}

void DGestionnaireFils::TravailleFil(std::shared_ptr<std::mutex> verrouDepart, Details d)
{
    std::lock_guard depart(*verrouDepart);
    MetsNomFil("Travaille");
    for (;;) {
        {
            std::unique_lock l(d->mutex);
            d->cond.wait(l, [&] { return d->reveil; });
            d->reveil = false;
        }
        if (d->arret.load())
            break;
        InfosBloc infos;
        {
            std::lock_guard l(verrouPrets);
            if (!prets.empty()) {
                infos = std::move(prets.front());
                prets.pop_front();
            }
        }
        if (infos.bloc) {
            if (!infos.nom.EstVide())
                MetsNomFil(infos.nom);
            try {
                infos.bloc();
            } catch (std::exception const &e) {
                qWarning("DGestionnaireFils: a block let an exception escape: %s", e.what());
            } catch (...) {
                qWarning("DGestionnaireFils: a block let an exception escape");
            }
            MetsNomFil("Travaille");
        }
        // Destroyed before the worker is lent again: what the block holds is let go
        // once it has run.
        infos = InfosBloc();
        if (d->permanent) {
            std::lock_guard l(verrouPermanents);
            permanents.push_back(d);
        } else {
            {
                std::lock_guard l(verrouRecents);
                recents.push_back(d);
            }
            LanceAttenteMenage();
        }
        SignaleDisponible();
    }
    if (!d->enDestruction.load()) {
        {
            std::lock_guard l(verrouADetruire);
            aDetruire.push_back(d);
        }
        semDestruction.Ajoute(1);
    }
}

void DGestionnaireFils::LanceAttenteMenage()
{
    {
        std::lock_guard l(verrouDemandeMenage);
        demandeMenage = true;
    }
    condDemandeMenage.notify_one();
}

void DGestionnaireFils::TraitementAttenteMenage()
{
    MetsNomFil("AttNettoyer");
    for (;;) {
        {
            std::unique_lock l(verrouDemandeMenage);
            // The running flag, not the stop lock: that lock is taken before this one.
            condDemandeMenage.wait(l, [this] { return demandeMenage || !enMarche.load(); });
            demandeMenage = false;
        }
        if (!enMarche.load())
            return;
        {
            std::unique_lock l(verrouFinMenage);
            if (condFinMenage.wait_for(l, std::chrono::seconds(2), [this] { return finMenage; }))
                return;
        }
        TraiteFilsAttenteReutilisation();
    }
}

void DGestionnaireFils::TraiteFilsAttenteReutilisation()
{
    std::lock_guard lArret(verrouArret);
    if (arretDemande)
        return;
    std::lock_guard lRecents(verrouRecents);
    std::lock_guard lAnciens(verrouAnciens);
    auto const nbDetruits = static_cast<int32_t>(anciens.size());
    {
        std::lock_guard l(verrouADetruire);
        for (auto &d : anciens)
            aDetruire.push_back(std::move(d));
    }
    bool const relance = !recents.empty();
    anciens = std::move(recents);
    recents.clear();
    if (nbDetruits > 0)
        semDestruction.Ajoute(nbDetruits);
    if (relance)
        LanceAttenteMenage();
}

void DGestionnaireFils::DetruireFils()
{
    MetsNomFil("Destruction");
    for (;;) {
        {
            bool vide;
            {
                std::lock_guard l(verrouADetruire);
                vide = aDetruire.empty();
            }
            if (enDestruction.load() && vide && DonneNbFils() <= 0)
                return;
        }
        semDestruction.Prends();
        Details d;
        {
            std::lock_guard l(verrouADetruire);
            if (aDetruire.empty())
                continue;
            d = std::move(aDetruire.front());
            aDetruire.pop_front();
        }
        // A worker can be queued twice (by the clean-up, then by itself when the
        // shut-down stops it): only the first entry joins and counts it.
        if (!d->fil)
            continue;
        {
            std::lock_guard l(verrouRegistre);
            registre.erase(d->fil->get_id());
        }
        d->enDestruction.store(true);
        if (d->fil->joinable()) {
            d->arret.store(true);
            Reveille(*d);
            d->fil->join();
        }
        d->fil.reset();
        {
            std::lock_guard l(verrouCompte);
            --nbFils;
            if (!d->permanent)
                --nbTemporaires;
        }
        SignaleDisponible();
    }
}

void DGestionnaireFils::Arrete()
{
    if (enDestruction.load())
        return;
    {
        std::lock_guard l(verrouArret);
        arretDemande = true;
    }
    enMarche.store(false);
    if (filTraitement.joinable()) {
        semBlocs.Ajoute(1);
        SignaleDisponible();
        filTraitement.join();
    }
    {
        std::lock_guard l(verrouFinMenage);
        finMenage = true;
    }
    condFinMenage.notify_all();
    LanceAttenteMenage();
    if (filMenage.joinable())
        filMenage.join();
    enDestruction.store(true);
    {
        std::lock_guard l(verrouRegistre);
        for (auto &[id, d] : registre) {
            d->arret.store(true);
            Reveille(*d);
        }
    }
    semDestruction.Ajoute(1);
    if (filDestruction.joinable())
        filDestruction.join();
    else
        DetruireFils();
    // Blocks never run are destroyed here, with no lock held.
    std::deque<InfosBloc> restes[4];
    {
        std::lock_guard l(verrouFiles);
        restes[0].swap(hautes);
        restes[1].swap(normales);
        restes[2].swap(basses);
    }
    {
        std::lock_guard l(verrouPrets);
        restes[3].swap(prets);
    }
}

void DGestionnaireFils::MetsNomFil(UniChaine const &nom)
{
    // Lending writes into the string: work on a copy of our own.
    UniChaine const copie(nom);
    MetsNomFil(copie.PreteUTF8());
}

void DGestionnaireFils::MetsNomFil(char const *nomUtf8)
{
    // Linux keeps 15 bytes of a thread name: the pool's prefix is left out so that
    // the telling part ("Travaille", the queue's name) stays visible.
    std::string nom(nomUtf8 != nullptr ? nomUtf8 : "");
    if (nom.size() > 15) {
        nom.resize(15);
        while (!nom.empty() && (static_cast<unsigned char>(nom.back()) & 0xC0) == 0x80)
            nom.pop_back();
        if (!nom.empty() && static_cast<unsigned char>(nom.back()) >= 0xC0)
            nom.pop_back();
    }
    pthread_setname_np(pthread_self(), nom.c_str());
}

bool DGestionnaireFils::FilesVides()
{
    std::lock_guard l(verrouFiles);
    return hautes.empty() && normales.empty() && basses.empty();
}

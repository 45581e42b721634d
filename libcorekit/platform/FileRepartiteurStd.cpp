#include "libcorekit/platform/FileRepartiteurStd.h"

#include <memory>
#include <utility>

namespace {

// Raised when the last copy of a block is destroyed, whether the block ran or was
// dropped: waiting for it never outlives the block.
struct Achevement {
    std::mutex mutex;
    std::condition_variable cond;
    bool fait = false;

    void Attends()
    {
        std::unique_lock l(mutex);
        cond.wait(l, [this] { return fait; });
    }
};

struct JetonFin {
    std::shared_ptr<Achevement> achevement;

    explicit JetonFin(std::shared_ptr<Achevement> a) : achevement(std::move(a)) {}
    JetonFin(JetonFin const &) = delete;
    JetonFin &operator=(JetonFin const &) = delete;
    ~JetonFin()
    {
        {
            std::lock_guard l(achevement->mutex);
            achevement->fait = true;
        }
        achevement->cond.notify_all();
    }
};

struct CompteurIterations {
    std::mutex mutex;
    std::condition_variable cond;
    int fini = 0;
};

struct JetonIteration {
    std::shared_ptr<CompteurIterations> compteur;
    int total;

    JetonIteration(std::shared_ptr<CompteurIterations> c, int n) : compteur(std::move(c)), total(n) {}
    JetonIteration(JetonIteration const &) = delete;
    JetonIteration &operator=(JetonIteration const &) = delete;
    ~JetonIteration()
    {
        std::lock_guard l(compteur->mutex);
        if (++compteur->fini == total)
            compteur->cond.notify_all();
    }
};

} // namespace

DFileRepartiteurStd::DFileRepartiteurStd(int m, UniChaine const &n) : mode(m), nom(n)
{
    if (mode == 0) {
        filPropre = true;
        filSerial = std::thread([this] { TraitementFilSerial(); });
    }
}

DFileRepartiteurStd::~DFileRepartiteurStd()
{
    arret.store(true);
    if (filPropre) {
        {
            std::lock_guard ls(verrouSerial);
            {
                std::lock_guard l(mutex);
                ++attente;
            }
            cond.notify_all();
        }
        if (filSerial.joinable()) {
            if (filSerial.get_id() == std::this_thread::get_id())
                filSerial.detach();
            else
                filSerial.join();
        }
    }
}

void DFileRepartiteurStd::Poste(Bloc bloc)
{
    DGestionnaireFils::PosteSurInstance(std::move(bloc), nom, priorite);
}

void DFileRepartiteurStd::AjouteBlocPrincipal(Bloc bloc)
{
    {
        std::lock_guard l(verrouPrincipale);
        principale.push_back(std::move(bloc));
    }
    NotifieBlocPrincipal();
}

bool DFileRepartiteurStd::PrendsBlocPrincipal(Bloc &bloc, std::size_t &reste)
{
    std::lock_guard l(verrouPrincipale);
    if (principale.empty()) {
        reste = 0;
        return false;
    }
    bloc = std::move(principale.front());
    principale.pop_front();
    reste = principale.size();
    return true;
}

std::size_t DFileRepartiteurStd::NbBlocsPrincipaux()
{
    std::lock_guard l(verrouPrincipale);
    return principale.size();
}

void DFileRepartiteurStd::ExecuteAsynchrone(Bloc bloc)
{
    if (arret.load() || !bloc)
        return;
    if (filPrincipal.load()) {
        AjouteBlocPrincipal(std::move(bloc));
    } else if (mode != 0) {
        Poste(std::move(bloc));
    } else {
        {
            std::lock_guard ls(verrouSerial);
            serial.push_back(std::move(bloc));
        }
        {
            std::lock_guard l(mutex);
            ++attente;
        }
        cond.notify_one();
    }
}

void DFileRepartiteurStd::ExecuteSynchrone(Bloc bloc)
{
    if (arret.load() || !bloc)
        return;
    auto achevement = std::make_shared<Achevement>();
    {
        auto jeton = std::make_shared<JetonFin>(achevement);
        Bloc enveloppe = [b = std::move(bloc), jeton] { b(); };
        jeton.reset();
        if (filPrincipal.load())
            AjouteBlocPrincipal(std::move(enveloppe));
        else
            Poste(std::move(enveloppe));
    }
    achevement->Attends();
}

void DFileRepartiteurStd::ExecuteApresDelai(Bloc, int) {}

void DFileRepartiteurStd::NotifieBlocPrincipal() {}

void DFileRepartiteurStd::ExecuteIteration(std::function<void(uint64_t)> const &f, int n)
{
    if (n <= 0)
        return;
    auto compteur = std::make_shared<CompteurIterations>();
    auto fonction = std::make_shared<std::function<void(uint64_t)> const>(f);
    for (int i = 0; i < n; ++i) {
        auto jeton = std::make_shared<JetonIteration>(compteur, n);
        ExecuteAsynchrone([fonction, i, jeton] { (*fonction)(static_cast<uint64_t>(i)); });
    }
    std::unique_lock l(compteur->mutex);
    compteur->cond.wait(l, [&] { return compteur->fini == n; });
}

void DFileRepartiteurStd::TraitementFilSerial()
{
    for (;;) {
        {
            std::unique_lock l(mutex);
            cond.wait(l, [this] { return attente >= 1; });
            --attente;
        }
        Bloc bloc;
        {
            std::lock_guard ls(verrouSerial);
            if (serial.empty()) {
                if (arret.load())
                    return;
                continue;
            }
            bloc = std::move(serial.front());
            serial.pop_front();
        }
        auto achevement = std::make_shared<Achevement>();
        {
            auto jeton = std::make_shared<JetonFin>(achevement);
            Bloc enveloppe = [b = std::move(bloc), jeton] { b(); };
            jeton.reset();
            Poste(std::move(enveloppe));
        }
        achevement->Attends();
    }
}

#include "Quorvel/application-core/SignauxTerminaison.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>

#include <QPointer>
#include <QSocketNotifier>

namespace {

constexpr int kSignauxTerminaison[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, read by the handler: -1 while no object holds the
// signals. Lock-free, so the handler may read it.
std::atomic<int> gTubeEcritureSignauxTerminaison{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// The actions the signals had before, given back by the destructor.
struct sigaction gActionsAvantSignauxTerminaison[std::size(kSignauxTerminaison)];

extern "C" void GestionnaireSignalTerminaison(int numero)
{
    int const erreurAvant = errno;
    int const fd = gTubeEcritureSignauxTerminaison.load(std::memory_order_relaxed);
    if (fd >= 0) {
        unsigned char const octet = static_cast<unsigned char>(numero);
        // A full pipe already holds a request: the byte may be dropped.
        ssize_t const ecrit = ::write(fd, &octet, 1);
        (void)ecrit;
    }
    errno = erreurAvant;
}

} // namespace

SignauxTerminaison::SignauxTerminaison(QObject *parent) : QObject(parent)
{
    if (gTubeEcritureSignauxTerminaison.load() >= 0)
        return; // another object holds the signals
    int tube[2] = {-1, -1};
    if (::pipe2(tube, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    monTubeLecture = tube[0];
    gTubeEcritureSignauxTerminaison.store(tube[1]);
    for (size_t i = 0; i < std::size(kSignauxTerminaison); ++i) {
        struct sigaction action {};
        action.sa_handler = &GestionnaireSignalTerminaison;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignauxTerminaison[i], &action, &gActionsAvantSignauxTerminaison[i]);
    }
    monNotificateur = new QSocketNotifier(monTubeLecture, QSocketNotifier::Read, this);
    connect(monNotificateur, &QSocketNotifier::activated, this, &SignauxTerminaison::PriseLecture);
}

SignauxTerminaison::~SignauxTerminaison()
{
    if (monNotificateur == nullptr)
        return;
    for (size_t i = 0; i < std::size(kSignauxTerminaison); ++i)
        ::sigaction(kSignauxTerminaison[i], &gActionsAvantSignauxTerminaison[i], nullptr);
    delete monNotificateur;
    monNotificateur = nullptr;
    int const ecriture = gTubeEcritureSignauxTerminaison.exchange(-1);
    ::close(ecriture);
    ::close(monTubeLecture);
}

void SignauxTerminaison::PriseLecture()
{
    // Every byte waiting, then one emission per signal number.
    uint32_t vus = 0;
    unsigned char octets[64];
    for (;;) {
        ssize_t const lus = ::read(monTubeLecture, octets, sizeof octets);
        if (lus > 0) {
            for (ssize_t i = 0; i < lus; ++i)
                if (octets[i] < 32)
                    vus |= 1u << octets[i];
            continue;
        }
        if (lus < 0 && errno == EINTR)
            continue;
        break;
    }
    // A receiver may delete this object.
    QPointer<SignauxTerminaison> const garde(this);
    for (int numero : kSignauxTerminaison)
        if (garde && (vus & (1u << numero)) != 0)
            emit SignalTerminaisonDemandee(numero);
}

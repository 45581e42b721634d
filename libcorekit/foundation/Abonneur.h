#pragma once

#include "libcorekit/foundation/ListeT.h"

// A subscriber: receives the notices of the publishers it subscribed to. The
// code and the datum are a convention between a publisher and its subscribers.
class Abonnay {
public:
    Abonnay() = default;
    Abonnay(Abonnay const &) = default;
    Abonnay &operator=(Abonnay const &) = default;
    virtual ~Abonnay();

    virtual void TraiteAvis(unsigned int code, void *donnee) = 0;
};

// A publisher: notifies its subscribers in subscription order. It does not own
// them. A subscriber may subscribe or unsubscribe anyone, itself included,
// while being notified: every subscriber still subscribed when its turn comes
// is notified exactly once, and one removed before its turn is not notified.
class Abonneur {
public:
    Abonneur() = default;
    // Copies the subscribers, never a notification in progress.
    Abonneur(Abonneur const &autre) : abonnes(autre.abonnes) {}
    Abonneur &operator=(Abonneur const &autre);
    virtual ~Abonneur();

    // The same subscriber added twice is notified twice.
    void Abonne(Abonnay *abonne);
    // Removes every occurrence of the subscriber.
    void Desabonne(Abonnay *abonne);

    uint64_t NombreAbonnes() const { return abonnes.Taille(); }

protected:
    void PreviensAbonnes(unsigned int code, void *donnee);

private:
    // One notification walk in progress; walks nest when a subscriber makes the
    // publisher notify again.
    struct Parcours {
        uint64_t suivant;
        Parcours *englobant;
        uint64_t avantRetrait = 0;
    };

    nbk::ListeT<Abonnay *> abonnes;
    Parcours *parcours = nullptr;
};

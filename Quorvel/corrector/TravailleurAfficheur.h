#pragma once

// The controller's display worker: carries the taking up of analysed sentences
// over to the GUI thread's event loop, one posted call per time slice. Two flags
// keep at most one call requested at a time: while the worker is armed, further
// sentence deliveries post nothing; a call that comes while the controller is
// busy (a batch, an edit waiting to be written back) leaves it postponed.
//
// Lance may be called from the engine's worker threads; everything else runs on
// the GUI thread that built the worker.

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/MessagerSurFilCourant.h"

class CtrlCorrecteur;

class TravailleurAfficheur : public nbk::DMessagerSurFilCourant {
public:
    // The delay of Relance(true): the controller waits for what it needs (the
    // text's main language, the end of a write) without spinning.
    static constexpr double kDelaiRelance = 0.3;

    explicit TravailleurAfficheur(CtrlCorrecteur *ctrlCorrecteur);
    TravailleurAfficheur(TravailleurAfficheur const &) = delete;
    TravailleurAfficheur &operator=(TravailleurAfficheur const &) = delete;
    ~TravailleurAfficheur() override;

    // Arms the worker; true when it was not armed already.
    bool Arme();
    // Posts one call unless the worker is armed already. Any thread.
    void Lance();
    // Asks for the next call whatever the state: 0.3 s later with apresDelai,
    // else behind the events already queued.
    void Relance(bool apresDelai);
    // A call came while the controller was busy: nothing is posted until
    // ReprendSiEnAttente.
    void MarqueEnAttente() { enAttente = true; }
    void ReprendSiEnAttente();
    // Back to idle: the next delivery posts a call.
    void Desarme();

    bool EstArme() const;
    bool EstEnAttente() const { return enAttente; }

    // Runs the controller's step when one of the open corrector windows still
    // holds the controller; a call for a closed window does nothing.
    void ExecuteSurFilCourant() override;

private:
    mutable nbk::DMutex verrou;
    CtrlCorrecteur *ctrlCorrecteur;
    bool arme = false;
    bool enAttente = false;
};

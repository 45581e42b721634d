#pragma once

// The interval side shared by the rephrasing controller's records that are
// tied to a stretch of the corrector's text: the requests (ElementReformulation)
// and the received proposals (Reformulation). Each kind derives from it
// virtually. A record keeps a reference text and the sentence display it was
// taken with, and a valid flag that nothing sets back once cleared.
//
// This is what the proposals' builder needs of it; following the edits of the
// text (MetsAJour) comes with the controller's handling of typed edits.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/PositionsPhrase.h"

class Affichage;
class Filtre;

class IntervalleQuiSeMetsAJour {
public:
    virtual ~IntervalleQuiSeMetsAJour() = default;

    // The reference text recorded for the interval.
    virtual UniChaine DonneTexte() const = 0;
    // The rephrasing prism the record exists for; null when none.
    virtual Filtre const *DonneFiltre() const = 0;
    virtual IntervallePos const &DonneIntervalle() const = 0;
    // The sentence display recorded with the reference text; null when none.
    virtual Affichage *DonneAffichage() const = 0;
    // Whether the record is to be shown and counted.
    virtual bool EstAffichable() const = 0;
    // False once the text under the interval changed, or after Invalide.
    virtual bool EstValide() const = 0;
    virtual void MetsIntervalle(IntervallePos intervalle) = 0;
    virtual void Invalide() = 0;
    virtual void MetsTexte(UniChaine texte) = 0;
    virtual void MetsAffichage(Affichage *affichage) = 0;
    virtual IntervallePos &DonneIntervalle() = 0;
};

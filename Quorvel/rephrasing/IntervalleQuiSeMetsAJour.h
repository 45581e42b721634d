#pragma once

// The interval side shared by the rephrasing controller's records that are
// tied to a stretch of the corrector's text: the requests
// (ElementReformulation), the stretches not to ask again
// (IntervalleANePasReformuler) and the received proposals (Reformulation).
// Each kind derives from it virtually. A record keeps a reference text and the
// sentence display it was taken with, and a valid flag that nothing sets back
// once cleared.
//
// While the user types, every edit is handed to MetsAJour: the record moves
// with the text, shrinks or grows with it, and stops being trusted when the
// edit touches it.
//
// GUI thread only, except the valid flag, which the answer handling reads on a
// service thread (each kind keeps it atomic).

#include <memory>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/PositionsPhrase.h"

class Affichage;
class ElementReformulation;
class Filtre;

// A position in the corrector's text.
using typPos = int32_t;

class IntervalleQuiSeMetsAJour {
public:
    virtual ~IntervalleQuiSeMetsAJour() = default;

    // Follows one edit: modification is the edited stretch in the positions
    // before the edit, decalage its new length minus its old one (an
    // insertion at p is [p, p]). An edit that touches the interval, ends
    // included, invalidates it unless sansInvalider; an interval left empty
    // is invalidated too. The interval moves even once invalid. Answers
    // EstValide afterwards.
    virtual bool MetsAJour(int decalage, IntervallePos modification, bool sansInvalider);
    // The reference text recorded for the interval.
    virtual UniChaine DonneTexte() const = 0;
    // The rephrasing prism the record exists for; null when none.
    virtual Filtre const *DonneFiltre() const = 0;
    virtual IntervallePos const &DonneIntervalle() const = 0;
    // The sentence display recorded with the reference text; null when none.
    virtual Affichage *DonneAffichage() const = 0;
    // Whether the record is to be shown and counted.
    virtual bool EstAffichable() const = 0;
    // False once an edit touched or emptied the interval, or after Invalide.
    virtual bool EstValide() const = 0;
    virtual void MetsIntervalle(IntervallePos intervalle) = 0;
    virtual void Invalide() = 0;
    virtual void MetsTexte(UniChaine texte) = 0;
    virtual void MetsAffichage(Affichage *affichage) = 0;
    virtual IntervallePos &DonneIntervalle() = 0;

protected:
    // Steps 2 and 3 of the rule: the ends past the edit move by decalage.
    void DeplaceBornes(int decalage, IntervallePos modification);
    // The edit touches the interval, ends included.
    bool EstTouchePar(IntervallePos modification) const;
};

// Whether a and b overlap, ends included: intervals that only touch overlap.
inline bool IntervallesSeChevauchent(IntervallePos const &a, IntervallePos const &b)
{
    return a.debut <= b.fin && b.debut <= a.fin;
}

// The order in which waiting requests are sent: the user's selection first
// (when asked), then the current prism's, then those that overlap the visible
// range by their start, then the others by their distance to it. Strict: equal
// requests compare false both ways.
struct ComparePrioriteElements {
    IntervallePos plageVisible;
    Filtre const *prismeCourant = nullptr;
    bool selectionDabord = false;

    bool operator()(std::shared_ptr<ElementReformulation> const &a,
                    std::shared_ptr<ElementReformulation> const &b) const;
};

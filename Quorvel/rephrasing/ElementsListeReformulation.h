#pragma once

// The rows of the rephrasing list, in the corrector's detections list: one
// row per sentence as written (ElementReformulationPhraseOriginale), holding
// the sentence's rephrasing record, and under it one row per difference of
// the record's current proposal (ElementReformulationDifference). The list
// (InterfaceReformulation) creates, orders and deletes them.
//
// What the corrector asks of the rows: their record, their interval in the
// window's text, whether they are rephrasing rows. GUI thread only.

#include <cstdint>
#include <memory>
#include <utility>

#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/rephrasing/Reformulation.h"

class InterfaceReformulation;

class ElementReformulationPhraseOriginale : public ElementLDDParent {
public:
    // The row of the record in the list (not owned); numero orders the
    // sentences in their creation order.
    ElementReformulationPhraseOriginale(InterfaceReformulation *liste, std::shared_ptr<Reformulation> reformulation,
                                        uint64_t numero);

    std::shared_ptr<Reformulation> const &DonneReformulation() const { return reformulation; }
    void MetsReformulation(std::shared_ptr<Reformulation> nouvelle) { reformulation = std::move(nouvelle); }
    InterfaceReformulation *DonneListe() const { return liste; }
    uint64_t DonneNumero() const { return numero; }

    // The record's interval in the window's text.
    virtual IntervallePos DonneIntervalle() const;

    bool EstAvant(ElementLDD const &autre) const override;
    bool EstElementReformulation() const override { return true; }
    int DonneNbTextes() const override { return 2; }
    Filtre const *DonneFiltre() const override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    ElementLDD *DonneRepresentant() const override;
    // The document holds the record's current proposal.
    bool EstCorrigee() const override;

private:
    InterfaceReformulation *liste;
    std::shared_ptr<Reformulation> reformulation;
    uint64_t numero;
};

class ElementReformulationDifference : public ElementLDD {
public:
    // The row of the difference of rank index in its sentence's current
    // proposal.
    explicit ElementReformulationDifference(uint64_t index);

    uint64_t DonneRang() const { return index; }
    // The sentence row it belongs to; null when it has no parent.
    ElementReformulationPhraseOriginale *DonnePhrase() const;
    // Its difference in the current proposal; null out of range or without
    // proposal.
    DifferenceReformulation const *DonneDifference() const;
    // [position, position + length of the current text) of its difference;
    // (-1, -1) without one.
    virtual IntervallePos DonneIntervalle() const;

    bool EstAvant(ElementLDD const &autre) const override;
    bool EstElementReformulation() const override { return true; }
    int DonneNbTextes() const override { return 2; }
    Filtre const *DonneFiltre() const override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    bool DonneIntervalleMarque(int &debut, int &fin) const override;
    void DonneBornesDansPhrase(int &debut, int &fin) const override;
    ElementLDD *DonneRepresentant() const override;
    bool EstCorrigee() const override;

private:
    uint64_t index;
};

// A list row read as a rephrasing row: a difference gives its sentence and
// itself, a sentence gives itself and null, any other row (null, null).
std::pair<ElementReformulationPhraseOriginale *, ElementReformulationDifference *>
ConvertisEnElementReformulation(ElementLDD *element);

#pragma once

// The controller of the word family work (type 6): the family of the current
// word as groups of words, the suppletive forms of a group after its other
// words. GUI thread only.

#include "Quorvel/dictionaries/CtrlDictionnaires.h"

class CtrlFamille : public CtrlDictionnaires {
public:
    // A word of the family: a description read aloud with it, and whether it
    // is a suppletive form (a form of another stem that the family takes in).
    struct MotResultat : CtrlDictionnaires::MotResultat {
        UniChaine description;
        bool suppletif = false;
    };

    explicit CtrlFamille(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlFamille() override;

    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
};

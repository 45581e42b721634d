#pragma once

// Small rows and displays for the tests of the detections list's base classes:
// a leaf with fixed bounds, state and text (a row kind of another subsystem
// would add no more to the base), and a sentence display that only knows its
// controller and its document.

#include <utility>

#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"

namespace essais_ldd {

class AffichageEssai : public Affichage {
public:
    explicit AffichageEssai(CtrlCorrecteur *c = nullptr, int d = 0) : ctrl(c), document(d) {}
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    int DonneNoDocument() const override { return document; }

    CtrlCorrecteur *ctrl;
    int document;
};

class LigneEssai : public ElementLDD {
public:
    LigneEssai(int d, int f, UniChaine t = {}, Affichage *a = nullptr) : debut(d), fin(f), texte(std::move(t)), affichage(a)
    {
    }

    int DonneNbTextes() const override { return 1; }
    void ComposeTexte(UniChaineFormatee &sortie, std::list<UniChaineFormatee> &, int &) const override
    {
        sortie = UniChaineFormatee(texte, UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                   UniChaineFormatee::kTailleNormale);
    }
    void DonneBornesDansPhrase(int &d, int &f) const override
    {
        d = debut;
        f = fin;
    }
    bool DonneIntervalleMarque(int &d, int &f) const override
    {
        d = debut;
        f = fin;
        return true;
    }
    int DonneEtat() override { return etat; }
    bool EstVisible() const override { return visible; }
    Affichage *DonneAffichage() const override { return affichage; }

    int debut;
    int fin;
    UniChaine texte;
    Affichage *affichage;
    int etat = 0;
    bool visible = true;
};

// A parent that only the base classes make (as a group row of another kind).
class ParentEssai : public ElementLDDParent {};

} // namespace essais_ldd

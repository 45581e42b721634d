#pragma once

// Small rows and displays for the tests of the detections list's base classes:
// a leaf with fixed bounds, state and text (a row kind of another subsystem
// would add no more to the base), and a sentence display that only knows its
// controller and its document.

#include <set>
#include <string>
#include <utility>

#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"

namespace essais_ldd {

// Token t of the sentence spans the window positions [debut + 10 t, debut + 10 t + 5).
class AffichageEssai : public Affichage {
public:
    explicit AffichageEssai(CtrlCorrecteur *c = nullptr, int d = 0, int debut = 0)
        : ctrl(c), document(d), debutPhrase(debut)
    {
    }
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    int DonneNoDocument() const override { return document; }
    int DonneDebutDansTexte() const override { return debutPhrase; }
    void DonneBornesJetons(int premier, int dernier, int &debut, int &fin) const override
    {
        debut = debutPhrase + 10 * premier;
        fin = debutPhrase + 10 * dernier + 5;
    }
    eLangue DonneLangueSegment(int) const override { return langue; }
    eLangue DonneLanguePhrase() const override { return langue; }
    UniChaine DonneTexteJetons(int premier, int dernier) const override
    {
        return UniChaine(u"mots " + std::u16string(1, char16_t(u'0' + premier % 10)) + u"-" +
                         std::u16string(1, char16_t(u'0' + dernier % 10)));
    }
    bool EstDansDetectionsIgnorees(Detection const &detection) const override
    {
        return ignorees.count(&detection) != 0;
    }
    void AjouteDetectionIgnoree(Detection const &detection) override { ignorees.insert(&detection); }
    void RetireDetectionIgnoree(Detection const &detection) override { ignorees.erase(&detection); }
    int DonneDebutJetDsTexteur(int jeton) const override { return 1000 + debutPhrase + 10 * jeton; }
    int DonneDebutPhDsTexteur() const override { return 1000 + debutPhrase; }
    int DonneLgOrig(int premier, int dernier) const override { return 10 * (dernier - premier) + 5; }

    CtrlCorrecteur *ctrl;
    int document;
    int debutPhrase;
    eLangue langue = eLangue::Francais;
    std::set<Detection const *> ignorees;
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

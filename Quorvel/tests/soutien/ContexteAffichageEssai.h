#pragma once

// The display context of the settings-panel tests: it records every
// SignaleReglageModifie (its argument, in order), answers
// ReglageDoitEtreAffiche from a table of hidden nodes (every other node is
// shown), keeps an editable copy of the application's settings made on first
// request, and lets a test set the opening copy, the outside-change flag and
// the validation's answer. Applying is the real one.

#include <set>
#include <vector>

#include "Quorvel/preferences/ContexteDAffichage.h"

class ContexteAffichageEssai : public ContexteDAffichage {
public:
    ContexteAffichageEssai();
    ~ContexteAffichageEssai() override;

    bool EstModifieHorsReglages() override { return modifieHorsReglages; }
    ReglagesQuorvel *DonneReglagesModifiables() override;
    void ConnectePanneau(VuePanneauReglage *panneau) override;
    void AfficheReglage(Reglage *r) override { MetsReglage(r); }
    void SignaleReglageModifie(bool selecteurLangue) override { signalements.push_back(selecteurLangue); }
    bool ValideReglage() override { return valide; }
    bool ReglageDoitEtreAffiche(Reglage *r) override { return caches.count(r) == 0; }

    // The panel root handed to the views (DonnePanneauRacine): set by the test,
    // else the base's answer.
    Reglage *DonnePanneauRacine() override;
    void MetsPanneauRacine(Reglage *racine) { panneauRacine = racine; }

    void Cache(Reglage *r) { caches.insert(r); }
    void Montre(Reglage *r) { caches.erase(r); }
    void MetsModifieHorsReglages(bool modifie) { modifieHorsReglages = modifie; }
    void MetsValide(bool v) { valide = v; }
    // A copy of the application's settings as the opening copy (owned here).
    void PrendsCopieOuverture();
    ReglagesQuorvel *DonneCopieOuverture() const { return reglagesOuverture; }

    std::vector<bool> const &Signalements() const { return signalements; }
    void VideSignalements() { signalements.clear(); }
    std::vector<VuePanneauReglage *> const &PanneauxConnectes() const { return panneaux; }

private:
    std::set<Reglage *> caches;
    std::vector<bool> signalements;
    std::vector<VuePanneauReglage *> panneaux;
    Reglage *panneauRacine = nullptr;
    bool modifieHorsReglages = false;
    bool valide = true;
};

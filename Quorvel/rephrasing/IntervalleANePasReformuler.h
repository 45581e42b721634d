#pragma once

// A stretch of the text that must not be asked of the service again: the
// service answered it without proposal, or its request failed (apresErreur).
// Made by make_shared and kept in the controller's list while it follows the
// edits like the other records.

#include <atomic>

#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libcorekit/strings/UniChaine.h"

class IntervalleANePasReformuler : public virtual IntervalleQuiSeMetsAJour {
public:
    IntervalleANePasReformuler(IntervallePos intervalle, Filtre const *prisme, bool apresErreur)
        : apresErreur(apresErreur), prisme(prisme), intervalle(intervalle)
    {
    }

    UniChaine DonneTexte() const override { return texte; }
    Filtre const *DonneFiltre() const override { return prisme; }
    IntervallePos const &DonneIntervalle() const override { return intervalle; }
    IntervallePos &DonneIntervalle() override { return intervalle; }
    Affichage *DonneAffichage() const override { return affichage; }
    bool EstAffichable() const override { return affichable; }
    virtual void MetsAffichable(bool oui) { affichable = oui; }
    bool EstValide() const override { return valide.load(std::memory_order_acquire); }
    void MetsIntervalle(IntervallePos nouveau) override { intervalle = nouveau; }
    void Invalide() override { valide.store(false, std::memory_order_release); }
    void MetsTexte(UniChaine nouveau) override { texte = std::move(nouveau); }
    void MetsAffichage(Affichage *nouvel) override { affichage = nouvel; }

    // Recorded after a request error rather than an answer without proposal.
    bool const apresErreur;

private:
    Affichage *affichage = nullptr;
    UniChaine texte;
    bool affichable = true;
    std::atomic<bool> valide{true};
    Filtre const *prisme;
    IntervallePos intervalle;
};

#pragma once

// One rephrasing request of the rephrasing controller: the stretch of the
// window's text sent to the service, with the prism, the kind and the origin
// of the request, which every proposal made from its answer copies. Always
// made by make_shared and held by shared pointers.
//
// What the proposals' builder reads of it; the request's run (its callback,
// its sending count, its message and record of results) comes with the
// controller's requests.

#include <cstdint>
#include <memory>
#include <optional>

#include "Quorvel/rephrasing/IntervalleQuiSeMetsAJour.h"
#include "libcorekit/strings/UniChaine.h"

enum eTypeReformulation : int32_t;

class ElementReformulation : public std::enable_shared_from_this<ElementReformulation>,
                             public virtual IntervalleQuiSeMetsAJour {
public:
    // origine 3 marks a request made for the user's selection.
    ElementReformulation(IntervallePos intervalle, UniChaine texte, Filtre const *prisme, eTypeReformulation type,
                         int origine);

    UniChaine DonneTexte() const override { return texte; }
    Filtre const *DonneFiltre() const override { return prisme; }
    IntervallePos const &DonneIntervalle() const override { return intervalle; }
    IntervallePos &DonneIntervalle() override { return intervalle; }
    Affichage *DonneAffichage() const override { return affichage; }
    // A request is always shown.
    bool EstAffichable() const override { return true; }
    bool EstValide() const override { return valide; }
    void MetsIntervalle(IntervallePos nouveau) override { intervalle = nouveau; }
    void Invalide() override { valide = false; }
    void MetsTexte(UniChaine nouveau) override { texte = std::move(nouveau); }
    void MetsAffichage(Affichage *nouvel) override { affichage = nouvel; }

    eTypeReformulation DonneType() const { return type; }
    int DonneOrigine() const { return origine; }

    // Set while a request for it runs.
    bool requeteEnCours = false;
    // A short notice of the service about the answer ("no rephrasing for
    // this selection"), shown as plain text; none for most answers.
    std::optional<UniChaine> message;

private:
    bool valide = true;
    Affichage *affichage = nullptr;
    IntervallePos intervalle;
    UniChaine texte;
    Filtre const *prisme;
    eTypeReformulation type;
    int origine;
};

#pragma once

// The navigation state of the combinations work: the combination to select,
// the filter (text, strength and polarity masks, the search mode), the word
// crossed with the headword, the sort of the window's tree and which groups
// the user unfolded. Registered under work type 5.
//
// GUI thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "Quorvel/dictionaries/EtatAbstrait.h"

struct EtatCombinatoire : EtatAbstrait {
    // Unfolded (true) or folded, by group number; shared until written.
    using EtatsDeDevoilement = std::map<int32_t, bool>;

    EtatCombinatoire() = default;
    // The copy starts without unfold states.
    EtatCombinatoire(EtatCombinatoire const &autre);
    EtatCombinatoire &operator=(EtatCombinatoire const &autre);
    ~EtatCombinatoire() override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    // Missing keys read 0 or empty (the sort included); an unfold entry whose
    // name or value does not convert is dropped, the others kept.
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    EtatsDeDevoilement const &DonneEtatsDeDevoilement() const;
    // Copies the map first when another state shares it.
    EtatsDeDevoilement &ModifieEtatsDeDevoilement();

    int32_t NoCombi = 0;
    UniChaine ChaineRecherche;
    int32_t DegreRecherche = 0;
    int32_t ValeurRecherche = 0;
    int32_t ModeRecherche = 0;
    UniChaine FragmentEncodayMotCroisement;
    int32_t ColonneDeTri = 1;
    int32_t OrdreDeTri = 1;

private:
    std::shared_ptr<EtatsDeDevoilement> devoilement;
};

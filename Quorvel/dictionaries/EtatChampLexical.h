#pragma once

// The navigation state of the lexical-field work (type 14): the cloud's size,
// sense and category, the tree's filter, sort, unfolded groups and list state,
// and the place of the page in the cloud history it belongs to. A state made
// by a click in the cloud keeps the headword whose cloud was clicked.
//
// GUI thread only, as every state.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/EtatAbstrait.h"

class InterfaceRovavo_MotResultat;

struct EtatChampLexical : EtatAbstrait {
    EtatChampLexical();
    // The copy leaves the unfold states and the list state behind: a page
    // shown again from a copy starts with its groups as the window makes them.
    EtatChampLexical(EtatChampLexical const &autre);
    EtatChampLexical &operator=(EtatChampLexical const &) = delete;
    ~EtatChampLexical() override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    // Missing keys read 0, false or empty (the sort too). An unfold entry or a
    // list value that does not read as a number is left out, the others kept;
    // a sort column or order outside Qt's values takes the new state's 1.
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    // The centre word is copied (null: none).
    void MetsMotCentre(InterfaceRovavo_MotResultat const *mot);
    InterfaceRovavo_MotResultat const *DonneMotCentre() const { return motCentre.get(); }

    using EtatsDevoilement = std::map<int32_t, bool>;
    using ListeEtat = std::vector<int32_t>;
    // Shared until written (copy on write).
    EtatsDevoilement const &DonneEtatsDevoilement() const;
    EtatsDevoilement &ModifieEtatsDevoilement();
    ListeEtat const &DonneEtatListe() const;
    ListeEtat &ModifieEtatListe();

    bool NuageMaximisay = false;
    int32_t IndexSelectionSens = 0;
    UniChaine ChaineRecherche;
    int32_t ValeurRecherche = 0;
    int32_t DegreRecherche = 0;
    uint32_t IdentificateurHistoriqueNavigationNuage = 0;
    int32_t IndexHistoriqueNavigationNuage = 0;
    uint32_t IndexFiltreCategorie = 0;
    int32_t ColonneDeTri = 1;
    int32_t OrdreDeTri = 1;

private:
    std::unique_ptr<InterfaceRovavo_MotResultat> motCentre;
    std::shared_ptr<EtatsDevoilement> devoilement;
    std::shared_ptr<ListeEtat> etatListe;
};

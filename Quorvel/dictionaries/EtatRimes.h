#pragma once

// The navigation state of the rhymes work: the search field, the selected
// rhyme, the pronunciation variant and the lexical-field words (as encoded
// fragments), with what the rhymes window adds when it memorises a state: its
// sort column and order, its search mode and which groups were unfolded. The
// filter and the sort options travel with the state in memory but are not
// written: a history read back from disk shows the rhymes with the filter the
// controller holds.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/types/ValeursDictionnaire.h"

struct EtatRimes : EtatAbstrait {
    using EtatsDevoilement = std::map<int32_t, int32_t>;

    EtatRimes();
    EtatRimes(EtatRimes const &) = default;
    EtatRimes &operator=(EtatRimes const &) = default;
    ~EtatRimes() override;

    // Every field but the unfold states, which a clone does not have.
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    // Missing or unreadable keys read as empty strings and 0; unfold entries
    // whose name or value is no 32-bit integer are dropped, the others kept.
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    UniChaine ChaineRecherche;
    UniChaine idRime;
    OptionsFiltreRimes filtre;
    OptionsTriRimes optionsTri;
    UniChaine numPhonetique;
    int32_t modeRecherche = 0;
    std::vector<UniChaine> maListeFragmentEncodayPourChampLex;
    int32_t colonneTri = 1;
    int32_t ordreTri = 1;
    // Shared between a state and the copies the history makes of it; copied
    // before a change (copy on write).
    std::shared_ptr<EtatsDevoilement const> etatsDevoilement;
    // Set once the window has written its own fields (MemoriseEtat), so that a
    // state it never filled keeps the window's own sort.
    bool memorisayParFenetre = false;
};

// The factory registered under the rhymes work's type.
UsineEtat const &DonneUsineEtatRimes();

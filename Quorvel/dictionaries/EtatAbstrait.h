#pragma once

// The navigation states of the dictionaries' history, as far as the works'
// views write and read them. One step of a history: what a work shows, so
// that the page can be shown again. The works that show an HTML page keep the
// page's own details in an EtatOuvrageHTML.

#include <array>
#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

struct EtatAbstrait {
    EtatAbstrait() = default;
    EtatAbstrait(EtatAbstrait const &) = default;
    EtatAbstrait &operator=(EtatAbstrait const &) = default;
    virtual ~EtatAbstrait();

    // Scroll position of the page.
    int32_t Defilement = 0;
};

struct EtatOuvrageHTML : EtatAbstrait {
    ~EtatOuvrageHTML() override;

    bool TriangleGlobal = false;
    // The page's selection, as its script gives it back.
    UniChaine DOMSelection;
    // The expanders' state, as the page's script gives it.
    UniChaine PositionsFleches;
    // Work-specific texts (the secondary pane's link, a word and its text).
    std::array<UniChaine, 3> Chaines;
    // An anchor to scroll to first, when not empty.
    UniChaine AncreSelection;
};

// The state of the definitions and locutions work.
struct EtatDefinitionsLocutions : EtatOuvrageHTML {
    ~EtatDefinitionsLocutions() override;
};

// The navigation state of a list work: its sort, the selected word and the
// filter (TriColonne 0 or 1; TriOrdre 1 ascending, 2 descending).
struct EtatOuvrageListe : EtatAbstrait {
    ~EtatOuvrageListe() override;
    int32_t TriColonne = 0;
    int32_t TriOrdre = 1;
    int32_t IndexSelection = 0;
    int32_t NoMotSelection = -1;
    int32_t IndexSousArraySelection = 0;
    UniChaine ChaineRecherche;
};

// The state of the word-family work.
struct EtatFamille : EtatOuvrageListe {
    ~EtatFamille() override;
};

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

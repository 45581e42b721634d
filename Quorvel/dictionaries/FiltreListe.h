#pragma once

// The filter records of the works shown as lists of words (lexical field,
// combinations): a text and two masks, passed and copied by value. The window
// of a work evaluates its record on every row with the work's own test and
// writes the outcome into the rows' roles, which the filter proxies read.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

struct FiltreListe {
    FiltreListe() = default;
    FiltreListe(FiltreListe const &) = default;
    FiltreListe &operator=(FiltreListe const &) = default;
    virtual ~FiltreListe() = default;

    // True when the record filters nothing out.
    virtual bool EstVide() const = 0;

    UniChaine ChaineRecherche;
    // Strength mask (4 weak, 8 strong; 0: any).
    int32_t DegreRecherche = 0;
    // Polarity mask (1 negative, 2 positive; 0: any).
    int32_t ValeurRecherche = 0;
};

// The lexical field's record: empty when the text is and both masks are 0.
struct FiltreChamp : FiltreListe {
    bool EstVide() const override { return ChaineRecherche.EstVide() && DegreRecherche == 0 && ValeurRecherche == 0; }
};

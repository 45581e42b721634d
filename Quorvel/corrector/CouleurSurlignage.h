#pragma once

// The colour of a highlight as the corrector hands it to its window: three
// bytes, one of the two markers that stand for the preferences' highlight
// colours (the window reads them when it draws), or none (nothing is drawn).

#include <cstdint>

struct CouleurSurlignage {
    enum eGenre : uint8_t {
        kAucune = 0,
        kRVB = 1,
        // The preferences' secondary highlight colour.
        kMarqueurSecondaire = 2,
        // The preferences' highlight colour.
        kMarqueurPrincipal = 3,
    };

    eGenre genre = kAucune;
    uint8_t rouge = 0;
    uint8_t vert = 0;
    uint8_t bleu = 0;

    static constexpr CouleurSurlignage RVB(uint8_t r, uint8_t v, uint8_t b) { return {kRVB, r, v, b}; }
    static constexpr CouleurSurlignage Marqueur(eGenre marqueur) { return {marqueur, 0, 0, 0}; }
    constexpr bool EstMarqueur() const { return genre == kMarqueurSecondaire || genre == kMarqueurPrincipal; }
    constexpr bool operator==(CouleurSurlignage const &) const = default;
};

// What a highlight carries beside its colour: a selection colour of its own
// (drawn when the highlight is selected) when present.
struct OptionsSurlignage {
    uint8_t rouge = 0;
    uint8_t vert = 0;
    uint8_t bleu = 0;
    bool present = false;
    constexpr bool operator==(OptionsSurlignage const &) const = default;
};

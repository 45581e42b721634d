#pragma once

// The underline of a token of a sentence display. Declared ahead so that the
// rows of the detections list can read the flags of the underline that shows
// them; the token records of the sentence display complete this class (its
// owner, kind, tokens and drawing).

#include <cstdint>

class Souligne {
public:
    Souligne() = default;
    Souligne(Souligne const &) = delete;
    Souligne &operator=(Souligne const &) = delete;
    virtual ~Souligne();

    // Bits 0-3: the state code (0 none to 7 correction applicable); bits 4-5:
    // the treatment of the token's detections; higher bits: view flags.
    uint16_t DonneDrapeaux() const { return drapeaux; }
    unsigned int DonneCodeEtat() const { return drapeaux & 0xFu; }
    unsigned int DonneTraitement() const { return (drapeaux >> 4) & 0x3u; }
    // The tokens it spans, both inclusive.
    int DonnePremierJeton() const { return premierJeton; }
    int DonneDernierJeton() const { return dernierJeton; }

protected:
    uint16_t drapeaux = 0;
    int premierJeton = 0;
    int dernierJeton = 0;
};

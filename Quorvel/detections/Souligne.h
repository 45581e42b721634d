#pragma once

// The underline of a token of a sentence display, the underline made without a
// window, and the separator line drawn before a sentence. The correction zone
// derives its drawn kinds from Souligne and Separateur; the token record owns
// its underlines, the display its separator.

#include <cstdint>

class AffichageJeton;
class ElementLDD;

class Souligne {
public:
    // Bits of the flag word.
    static constexpr uint16_t kMasqueEtat = 0x000F;
    static constexpr uint16_t kMasqueTraitement = 0x0030;
    // The current prism is neither a correction nor a grouping view.
    static constexpr uint16_t kHorsModeCorrection = 0x0040;
    // Not shown in the current view, or its sentence was edited.
    static constexpr uint16_t kMasque = 0x0080;
    // One of the errors is a personal alert.
    static constexpr uint16_t kPerso = 0x0100;
    // Retained for the current prism or grouping.
    static constexpr uint16_t kRetenu = 0x0200;

    Souligne() = default;
    // An underline of the record over the tokens premier to dernier.
    Souligne(AffichageJeton *jeton, int premier, int dernier, uint16_t drapeaux);
    Souligne(Souligne const &) = delete;
    Souligne &operator=(Souligne const &) = delete;
    virtual ~Souligne();

    // Bits 0-3: the state code (0 none to 7 correction applicable); bits 4-5:
    // the treatment of the token's detections; higher bits: view flags.
    uint16_t DonneDrapeaux() const { return drapeaux; }
    unsigned int DonneCodeEtat() const { return drapeaux & kMasqueEtat; }
    unsigned int DonneTraitement() const { return (drapeaux >> 4) & 0x3u; }
    // The tokens it spans, both inclusive.
    int DonnePremierJeton() const { return premierJeton; }
    int DonneDernierJeton() const { return dernierJeton; }

    void MetsCodeEtat(unsigned int etat) { drapeaux = static_cast<uint16_t>((drapeaux & ~kMasqueEtat) | (etat & 0xFu)); }
    void MetsTraitement(unsigned int traitement)
    {
        drapeaux = static_cast<uint16_t>((drapeaux & ~kMasqueTraitement) | ((traitement & 0x3u) << 4));
    }
    void MetsDrapeau(uint16_t bit, bool oui)
    {
        drapeaux = static_cast<uint16_t>(oui ? (drapeaux | bit) : (drapeaux & ~bit));
    }
    bool ADrapeau(uint16_t bit) const { return (drapeaux & bit) != 0; }
    void MetsJetons(int premier, int dernier)
    {
        premierJeton = premier;
        dernierJeton = dernier;
    }

    // The record that owns it; null once the record forgot it.
    AffichageJeton *DonneJeton() const { return jeton; }
    void OublieJeton() { jeton = nullptr; }
    // 1 language, 2 typography.
    int DonneGenre() const { return genre; }
    void MetsGenre(int g) { genre = g; }
    // The record's slot that holds it (1 language, 2 typography, 3 break).
    int DonneNoSlot() const { return noSlot; }
    void MetsNoSlot(int n) { noSlot = n; }
    // The detection it shows, for the underline of a detection.
    ElementLDD *DonneElement() const { return element; }
    void MetsElement(ElementLDD *e) { element = e; }

protected:
    uint16_t drapeaux = 0;
    int premierJeton = 0;
    int dernierJeton = 0;
    AffichageJeton *jeton = nullptr;
    int genre = 0;
    int noSlot = 0;
    ElementLDD *element = nullptr;

private:
    // Runs when any kind of underline goes, whatever its own destructor does:
    // the record forgets it and the controller is told, so that nothing (the
    // bubble first) keeps a pointer to it.
    struct Ancrage {
        Souligne *soi;
        ~Ancrage();
    };
    Ancrage ancrage{this};
};

// An underline made without a window (a display without controller, the
// benchmarks): hidden and retained until the display states it.
class SouligneLib : public Souligne {
public:
    static constexpr uint16_t kDrapeauxInitiaux = kMasque | kRetenu;
    SouligneLib(AffichageJeton *jeton, int premier, int dernier) : Souligne(jeton, premier, dernier, kDrapeauxInitiaux)
    {
    }
};

// The separator line drawn before a sentence; the window makes it.
class Separateur {
public:
    Separateur() = default;
    Separateur(Separateur const &) = delete;
    Separateur &operator=(Separateur const &) = delete;
    virtual ~Separateur();
    // Takes the separator out of the window.
    virtual void Retire() = 0;
    // A position was given.
    virtual bool EstPlace() const = 0;
};

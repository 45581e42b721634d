#pragma once

// The flag sets that the article generators take as options: one unsigned word
// each, empty by default, copied as a value. The enumerators are bit masks;
// Contient is true when any bit of its argument is set.

#include <cstdint>

#include "libparlance/ExportParlance.h"

// The history (etymology) article's options.
class LIBPARLANCE_EXPORT PreferencesHistorique {
public:
    enum eTypeInfoPrefHistorique : uint32_t {};

    constexpr PreferencesHistorique() = default;
    constexpr explicit PreferencesHistorique(unsigned int valeur) : valeur(valeur) {}

    constexpr void Ajoute(eTypeInfoPrefHistorique e) { valeur |= e; }
    constexpr void Enleve(eTypeInfoPrefHistorique e) { valeur &= ~static_cast<uint32_t>(e); }
    constexpr bool Contient(eTypeInfoPrefHistorique e) const { return (valeur & e) != 0; }
    constexpr void Vide() { valeur = 0; }
    constexpr uint32_t DonneValeur() const { return valeur; }

private:
    uint32_t valeur = 0;
};

// The definitions article's options.
class LIBPARLANCE_EXPORT PreferencesDefinition {
public:
    enum eTypeInfoPrefDefinition : uint32_t {
        kPatrimoinesMondiaux = 0x10,
        kRechercheRapideMobile = 0x80,
    };

    constexpr PreferencesDefinition() = default;
    constexpr explicit PreferencesDefinition(unsigned int valeur) : valeur(valeur) {}

    constexpr void Ajoute(eTypeInfoPrefDefinition e) { valeur |= e; }
    constexpr void Enleve(eTypeInfoPrefDefinition e) { valeur &= ~static_cast<uint32_t>(e); }
    constexpr bool Contient(eTypeInfoPrefDefinition e) const { return (valeur & e) != 0; }
    constexpr void Vide() { valeur = 0; }
    constexpr uint32_t DonneValeur() const { return valeur; }

private:
    uint32_t valeur = 0;
};

// The dictionaries' (works') options: 8 bits, so an enumerator's higher bits
// never match.
class LIBPARLANCE_EXPORT PreferencesOuvrage {
public:
    enum eTypeInfoPrefOuvrage : uint32_t {
        kContenuFiltre = 0x01,
        kHomographesAutreLangue = 0x10,
    };

    constexpr PreferencesOuvrage() = default;

    constexpr void Ajoute(eTypeInfoPrefOuvrage e) { valeur = static_cast<uint8_t>(valeur | e); }
    constexpr bool Contient(eTypeInfoPrefOuvrage e) const { return (valeur & static_cast<uint8_t>(e)) != 0; }
    constexpr void Vide() { valeur = 0; }
    constexpr uint8_t DonneValeur() const { return valeur; }

private:
    uint8_t valeur = 0;
};

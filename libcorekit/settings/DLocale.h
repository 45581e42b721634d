#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/UniChaine.h"

// The language of a text, of a dictionary or of the interface. Values outside the
// list may be stored (they come from settings and files) and are handled as
// "no language" by every operation below.
enum class eLangue : int32_t { Invalide = 0, Francais = 1, Anglais = 2, Autre = 3 };

// Writes the language's number in decimal (a stored value outside the list as
// it is).
std::ostream &operator<<(std::ostream &flux, eLangue langue);

// The display language the user chose for the interface.
enum class eLangueAffichage : int32_t { Aucune = 0, SelonSysteme = 1, Francais = 2, Anglais = 3 };

// One interface locale: a language, a country and the number of the available
// locale it stands for. A plain value of three 32-bit integers.
class DLocale {
public:
    enum ePays : int32_t { kPaysAucun = 0, kCanada = 1, kEtatsUnis = 2, kPaysAutre = 3 };
    enum eLocalesDisponibles : int32_t { kAucune = 0, kFrancaisCanada = 1, kAnglaisCanada = 2, kAnglaisEtatsUnis = 3 };
    // The user's interface-language preference, as stored in the settings.
    enum eLocalePreferences : int32_t {
        kPrefAucune = 0,
        kPrefSelonSysteme = 1,
        kPrefFrancaisCanada = 2,
        kPrefAnglaisCanada = 3,
        kPrefAnglaisEtatsUnis = 4,
    };

    constexpr DLocale() = default;
    // 1, 2 and 3 give the three available locales; any other value n gives (0, 0, n).
    constexpr DLocale(eLocalesDisponibles e)
    {
        switch (e) {
        case kFrancaisCanada: langue = eLangue::Francais; pays = kCanada; break;
        case kAnglaisCanada: langue = eLangue::Anglais; pays = kCanada; break;
        case kAnglaisEtatsUnis: langue = eLangue::Anglais; pays = kEtatsUnis; break;
        default: break;
        }
        locale = e;
    }
    // 1 follows the system's interface language; 2, 3, 4 give the three locales.
    explicit DLocale(eLocalePreferences p);
    // A name such as "fr_CA": the language is case-insensitive, the country exact.
    explicit DLocale(UniChaine const &nom);

    constexpr DLocale(DLocale const &) = default;
    constexpr DLocale(DLocale &&) = default;
    constexpr DLocale &operator=(DLocale const &) & = default;
    constexpr DLocale &operator=(DLocale &&) & = default;

    constexpr eLangue Langue() const { return langue; }
    constexpr ePays Pays() const { return pays; }
    constexpr eLocalesDisponibles DonneEnumLocale() const { return locale; }
    constexpr bool EstValide() const { return langue != eLangue::Invalide && pays != kPaysAucun; }

    // "fr_CA", "en_CA", "en_US" (country 3 is written "?"); empty when not valid.
    UniChaine DonneChaineFormatISO() const;
    // The language tag of XML documents: "fr", "en_CA" or "en".
    UniChaine DonneChaineFormatISOPourXML() const;

    static constexpr int32_t DonneNbLocaleDisponibles() { return 5; }
    static eLangueAffichage LangueAffichageSelonDLocaleAffichage(eLocalePreferences p);
    // The interface locale that the system's interface language suggests.
    static DLocale LocaleInterfaceSelonLocaleSysteme();
    // The same decision from a given system locale name ("en-US", "fr_CA.UTF-8", ...).
    static DLocale LocaleInterfaceSelonNom(UniChaine const &nomSysteme);
    // The preference to store for a user of that language, from the system's country.
    static eLocalePreferences LocalePreferencesSelonPaysSysteme(eLangue langue);
    static eLocalePreferences LocalePreferencesSelonPays(eLangue langue, UniChaine const &codePays);

    // The system's interface locale name with "_" between language and country
    // ("fr_CA"), from the message locale of the environment; empty when the
    // environment names none (or only the C locale).
    static UniChaine NomLocaleInterfaceSysteme();
    // The country code of that name ("CA", "US"), empty when it has none.
    static UniChaine CodePaysSysteme();

    constexpr bool operator==(DLocale const &) const = default;
    constexpr std::strong_ordering operator<=>(DLocale const &autre) const
    {
        if (auto r = static_cast<int32_t>(langue) <=> static_cast<int32_t>(autre.langue); r != 0)
            return r;
        if (auto r = static_cast<int32_t>(pays) <=> static_cast<int32_t>(autre.pays); r != 0)
            return r;
        return static_cast<int32_t>(locale) <=> static_cast<int32_t>(autre.locale);
    }

private:
    eLangue langue = eLangue::Invalide;
    ePays pays = kPaysAucun;
    eLocalesDisponibles locale = kAucune;
};

static_assert(sizeof(DLocale) == 12);

// Codes and names of the languages.
class NomLangue {
public:
    NomLangue() = delete;

    // "fr", "en", "?" or the empty string, by reference to constants of the library.
    static UniChaine const &CodeISO(eLangue langue);
    static UniChaine const &CodeISOMaj(eLangue langue);
    // Localisable names in the domain "Noyau": "français", "Français", "FRANÇAIS"...
    static ChaineLocalisable ChaineLongue(eLangue langue);
    static ChaineLocalisable ChaineLongueMaj(eLangue langue);
    static ChaineLocalisable ChaineLongueToutMaj(eLangue langue);
    // "eLangue::Francais" and so on, for debugging output.
    static UniChaine NomEnum(eLangue langue);
    // "fr" in any case gives French, "en" English, "?" other; anything else none.
    static eLangue LanguePourCodeISO(UniChaine const &code);
};

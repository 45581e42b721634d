#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

// The language-plus-country locale passed to the localisation operations.
class DLocale {
public:
    enum eLocale : int32_t { kAucune = 0, kFrancaisCanada = 1, kAnglaisCanada = 2, kAnglaisEtatsUnis = 3 };

    constexpr DLocale(eLocale l = kAucune) : locale(l) {}
    constexpr eLocale DonneEnumLocale() const { return locale; }
    constexpr bool operator==(DLocale const &) const = default;

private:
    eLocale locale;
};

// Looks translated texts up. Without catalogues loaded, every text is its own
// translation (the identifier, or for plurals the form the count selects).
class ContexteLocalisation {
public:
    ContexteLocalisation() = default;
    virtual ~ContexteLocalisation() = default;

    // The translation as UTF-8 (the identifier when there is none).
    virtual std::string DonneChaine(std::string_view identifiant, std::string_view contexte,
                                    std::string_view domaine, DLocale locale) const;
    virtual std::string DonneChaine(std::string_view singulier, std::string_view pluriel, std::string_view contexte,
                                    std::string_view domaine, uint64_t nombre, DLocale locale) const;
};

// A localisable text paired with its context and locale; the look-up happens
// when it is converted.
class LocalisateurContextuel {
public:
    LocalisateurContextuel(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale);
    LocalisateurContextuel(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                           ContexteLocalisation const &contexte, DLocale locale);

    operator std::string() const;
    operator UniChaine() const;
    operator nbk::ChaineN() const;
    operator QString() const;

private:
    std::string Texte() const;

    ChaineLocalisable singulier;
    ChaineLocalisablePluriel pluriel;
    bool estPluriel = false;
    uint64_t nombre = 0;
    ContexteLocalisation const &contexte;
    DLocale locale;
};

LocalisateurContextuel Localiser(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale);
LocalisateurContextuel Localiser(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                                 ContexteLocalisation const &contexte, DLocale locale);

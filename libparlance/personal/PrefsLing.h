#pragma once

// The linguistic preferences of a personal context: PrefsLingPub is the face the
// analysis and the programs read, PrefsLing the engine's own (the same object).
// Only the operations the engine's start calls are declared so far; the
// preferences' subsystem adds the rest and the implementation.

#include <cstdint>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

// The platform a host declares: 1 iPad, 2 iPhone, 4 Windows, 5 Linux; the
// desktop program declares 4, the asynchronous-correction library 5.
enum typPlateforme : int32_t {
    typPlateformeIPad = 1,
    typPlateformeIPhone = 2,
    typPlateformeWindows = 4,
    typPlateformeLinux = 5,
};

// The content-filtering level: 1 filters the words, translations and citations
// that can be censored; any other level filters nothing.
enum typNiveauFiltrage : int32_t {};
// The phonetic alphabet of the pages: 2 selects a phonetic converter's second
// conversion, any other value its fifth.
enum typAlphabetPhonetique : int32_t {};

class LIBPARLANCE_EXPORT PrefsLingPub {
public:
    PrefsLingPub() = default;
    PrefsLingPub(PrefsLingPub const &) = default;
    PrefsLingPub &operator=(PrefsLingPub const &) = default;
    virtual ~PrefsLingPub();

    virtual bool LangueEstActive(eLangue langue) const = 0;
    // Applies the preferences recommended for the platform.
    virtual void MetsPrefsConseillees(typPlateforme plateforme) = 0;
    virtual void MetsPlateforme(typPlateforme plateforme) = 0;
    // The two outside terminology search engines.
    virtual void MetsMoteurGDT(bool actif) = 0;
    virtual void MetsMoteurTermium(bool actif) = 0;
    virtual typNiveauFiltrage DonneNiveauFiltrage() const = 0;
    virtual typAlphabetPhonetique DonneAlphabetPhonetique() const = 0;
};

class LIBPARLANCE_EXPORT PrefsLing : public PrefsLingPub {
public:
    // Adds the languages of the mask (bit 1 << language) to the active ones.
    virtual void AjouteLanguesActives(uint32_t masque) = 0;
};

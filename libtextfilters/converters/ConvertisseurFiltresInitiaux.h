#pragma once

// The base of the initial filters (user tag pairs, excluded strings, e-mail
// quotations): the converters every text goes through whatever its format. It only
// offers its subclasses two reporting helpers; it converts nothing itself.

#include <cstdint>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurFiltresInitiaux : public ConvertisseurFiltre {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    // Whether a reported block stays open to the corrector's replacements.
    enum eRemplacable : int32_t {
        Remplacable = 0,
        NonRemplacable = 1,
    };

    ConvertisseurFiltresInitiaux() = default;
    ConvertisseurFiltresInitiaux(ConvertisseurFiltresInitiaux const &) = default;
    ConvertisseurFiltresInitiaux &operator=(ConvertisseurFiltresInitiaux const &) = default;
    ~ConvertisseurFiltresInitiaux() override;

protected:
    // Reports [debut, fin) as texte, remplacable exactly for Remplacable. The
    // caller gives a valid interval: nothing is checked.
    static void RemplaceIntervalle(uint64_t debut, uint64_t fin, nbk::ChaineN const &texte, eRemplacable remplacable,
                                   CallbackRemplacement const &rappel);
    // RemplaceIntervalle with the empty text.
    static void MasqueIntervalle(uint64_t debut, uint64_t fin, eRemplacable remplacable,
                                 CallbackRemplacement const &rappel);
};

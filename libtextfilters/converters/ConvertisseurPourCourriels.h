#pragma once

// Masks the quotation marks of the quoted lines of an e-mail (lines that start with
// ">" or "|"), or those lines whole without their line break.

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/ConvertisseurFiltresInitiaux.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurPourCourriels : public ConvertisseurFiltresInitiaux {
public:
    explicit ConvertisseurPourCourriels(bool exclusTexteRepris);
    ConvertisseurPourCourriels(ConvertisseurPourCourriels const &) = default;
    ConvertisseurPourCourriels &operator=(ConvertisseurPourCourriels const &) = default;
    ~ConvertisseurPourCourriels() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

private:
    // Quoted lines are masked whole, not only their quotation marks.
    bool exclusTexteRepris;
};

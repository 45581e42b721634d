#pragma once

// The first converter of a LaTeX chain: removes the comments, from a "%" that
// no backslash precedes up to, not including, the end of its line (or to the end
// of the text), so that the LaTeX converter never sees them. Corrections go back
// unchanged.
//
// Failures: an allocation failure propagates. Any other exception ends the scan
// at that point, keeping what was reported; it is logged (position only) and
// ConversionComplete() then answers false until the next conversion.

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurCommentairesLaTeX : public ConvertisseurFiltre {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    ConvertisseurCommentairesLaTeX() = default;
    ConvertisseurCommentairesLaTeX(ConvertisseurCommentairesLaTeX const &) = default;
    ConvertisseurCommentairesLaTeX(ConvertisseurCommentairesLaTeX &&) = default;
    ConvertisseurCommentairesLaTeX &operator=(ConvertisseurCommentairesLaTeX const &) = default;
    ConvertisseurCommentairesLaTeX &operator=(ConvertisseurCommentairesLaTeX &&) = default;
    ~ConvertisseurCommentairesLaTeX() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &source, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

    // Whether the last scan ran to the end of its text.
    bool ConversionComplete() const { return conversionComplete; }

private:
    bool conversionComplete = true;
};

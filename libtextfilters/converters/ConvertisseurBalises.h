#pragma once

// Masks the text between the user's tag pairs, the tags included: a pair is masked
// from its opening tag through the first closing tag after it. The k-th closing
// tag closes the k-th opening tag; extra tags of the longer list are unused.

#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/ConvertisseurFiltresInitiaux.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurBalises : public ConvertisseurFiltresInitiaux {
public:
    // The lists are copied: the caller may drop or change them while the
    // converter lives (the corrector keeps its chains beyond its settings).
    ConvertisseurBalises(nbk::ListeC<nbk::ChaineN> const &balisesOuvrantes,
                         nbk::ListeC<nbk::ChaineN> const &balisesFermantes);
    ConvertisseurBalises(ConvertisseurBalises const &) = default;
    ConvertisseurBalises &operator=(ConvertisseurBalises const &) = default;
    ~ConvertisseurBalises() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

private:
    // The usable pairs, in list order: a pair with an empty tag would match
    // everywhere and is left out.
    std::vector<nbk::ChaineN> balisesOuvrantes;
    std::vector<nbk::ChaineN> balisesFermantes;
};

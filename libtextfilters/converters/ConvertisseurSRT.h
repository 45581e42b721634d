#pragma once

// The SubRip subtitle converter: hides from the corrector the number and time-code
// lines of every block, the blank lines between blocks beyond one line break, and
// the tags inside subtitle texts; bold and italic tags give their text a style.
// Blocks are recognised by their line structure only: numbers and time codes are
// not parsed. Every replacement is a mask; corrections go back unchanged.

#include <cstdint>
#include <vector>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurSRT : public ConvertisseurFiltre {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    // An opening and a closing text with the style bits of what lies between.
    struct PaireBalises {
        nbk::ChaineN ouvrante;
        nbk::ChaineN fermante;
        uint32_t style;
    };

    ConvertisseurSRT() = default;
    ConvertisseurSRT(ConvertisseurSRT const &) = default;
    ConvertisseurSRT &operator=(ConvertisseurSRT const &) = default;
    ~ConvertisseurSRT() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

    // The tag delimiters ("<" ">", "{" "}") and the style tags, built at load.
    static std::vector<PaireBalises> const &DelimiteursBalisesSRT();
    static std::vector<PaireBalises> const &BalisesStyleSRT();

protected:
    // Masks the tags of the subtitle text [debut, fin) of chaine and reports the
    // styles of the style tags.
    static void MasqueBalises(nbk::ChaineN const &chaine, uint64_t debut, uint64_t fin,
                              CallbackRemplacement const &remplacement, CallbackStyle const &style);
    // Reports [debut, fin) as a mask when it is not empty.
    static void MasqueIntervalle(uint64_t debut, uint64_t fin, CallbackRemplacement const &remplacement);
};

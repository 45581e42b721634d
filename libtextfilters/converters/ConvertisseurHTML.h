#pragma once

// The HTML converter: turns an HTML document into the attributed plain text the
// corrector reads, and corrected text back into HTML.
//
// Forward: tags, comments, the document type declaration and slash-star comments
// disappear; paragraph, division and heading tags become line feeds, list-item and
// table-row openings the separator U+000E, table-cell openings tabs; script, style
// and svg elements disappear and a code element becomes the masked placeholder
// "[HTML]"; inline elements give their content a style; character references
// become their characters (those that name nothing the masked placeholder); white
// space collapses; a space stands where a tag stood between two words. Elements
// whose end tag is left out are closed by HTML's optional-end rules. Any text is
// accepted: no report runs backwards or past the text.
//
// Reverse: "&", "<" and ">" are always escaped, and every character from U+0080 on
// too when the last document read wrote more references than plain non-ASCII
// characters.

#include <cstdint>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurHTML : public ConvertisseurFiltre {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    ConvertisseurHTML();
    ConvertisseurHTML(ConvertisseurHTML const &) = default;
    ConvertisseurHTML(ConvertisseurHTML &&) = default;
    ConvertisseurHTML &operator=(ConvertisseurHTML const &) = default;
    ConvertisseurHTML &operator=(ConvertisseurHTML &&) = default;
    ~ConvertisseurHTML() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &source, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;
    // A piece of internal text (a correction) written as HTML; the style callback
    // is not used.
    void ConvertisInterneAExterne(nbk::ChaineNAvecAttributs const &interne, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

    // Whether the text is taken for HTML: a document type declaration at its
    // start, or enough well-known tags among its first 10,000 characters.
    static bool DetecteBalisesHTML(nbk::ChaineN const &texte);

    // The reverse conversion writes characters from U+0080 on as references.
    bool EntitesPourNonAscii() const { return entitesPourNonAscii; }

    // The masked placeholder of unknown references and code elements.
    static nbk::ChaineN const kRemplacantHTML;

private:
    static bool DoitConvertir(char16_t c);
    static bool NEstPasASCII(char16_t c);

    bool entitesPourNonAscii = true;
};

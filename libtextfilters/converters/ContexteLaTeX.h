#pragma once

// The state of the analysis of one segment of a LaTeX text. A top context covers
// the whole text; a child context covers the content of a braced argument that
// stays as text or of a mathematical span, and lives only while that content is
// analysed (on the stack of the analysis). A context reports through the two
// callbacks of the string map; its helpers never report an interval that runs
// backwards or past the text.

#include <cstdint>
#include <memory>
#include <string_view>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

class GlossaireLaTeX;

struct LIBTEXTFILTERS_EXPORT ContexteLaTeX {
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    // The top context over the whole of texte; the text and the callbacks are
    // borrowed for the life of the context.
    ContexteLaTeX(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                  CallbackStyle const &style);
    // A child context over [debut, fin) of the parent's text.
    ContexteLaTeX(ContexteLaTeX &parent, uint64_t debut, uint64_t fin);
    ContexteLaTeX(ContexteLaTeX const &) = delete;
    ContexteLaTeX &operator=(ContexteLaTeX const &) = delete;
    ~ContexteLaTeX();

    // Reports [d, f) as remplacant; an interval that would run backwards or past
    // the text, or an empty removal, is not reported.
    void Remplace(uint64_t d, uint64_t f, nbk::ChaineN const &remplacant, nbk::MapPos::Attributs attributs) const;
    // Reports the style bits on [d, f) when the interval is inside the text and
    // not empty.
    void MetsStyle(uint64_t d, uint64_t f, uint32_t attribut) const;

    nbk::ChaineNAvecAttributs const &texte;
    std::u16string_view vue; // the characters of texte
    CallbackRemplacement const &remplacement;
    CallbackStyle const &style;
    ContexteLaTeX *parent = nullptr;
    uint32_t nbNonAscii = 0; // plain characters from U+0080 on
    uint32_t nbAccents = 0;  // accent commands converted
    uint32_t nbTexte = 0;    // plain characters and accent commands
    uint64_t debut = 0;
    uint64_t fin = 0;
    // An unlisted command was met in this very segment (not in a child's).
    bool commandeInconnue = false;
    // Created at the first glossary command of this context.
    std::unique_ptr<GlossaireLaTeX> glossaire;
    // How many contexts enclose this one.
    uint32_t profondeur = 0;
    // Where the analysis stands, shared by the top context and its children, so
    // that a failure can say where it happened.
    uint64_t *positionAnalyse = nullptr;

private:
    uint64_t positionRacine = 0;
};

#pragma once

// The base of the text analysers that converters build for one conversion (the
// Markdown converter's): a copy of the external text, the range to analyse and the
// converter's two callbacks, with reports that check their bounds. A converter
// makes the analyser inside its ConvertisExterneAInterne, with the callbacks it
// received, and calls Analyse; the callbacks must outlive the analyser.

#include <cstdint>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

class LIBTEXTFILTERS_EXPORT AnalyseurGenerique {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    // A pattern and the text that replaces each of its unescaped occurrences.
    struct PaireRemplacement {
        nbk::ChaineN motif;
        nbk::ChaineN remplacement;
    };

    AnalyseurGenerique(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                       CallbackStyle const &style);
    AnalyseurGenerique(AnalyseurGenerique const &) = delete;
    AnalyseurGenerique &operator=(AnalyseurGenerique const &) = delete;
    virtual ~AnalyseurGenerique();

    // Analyses [debut, fin) and reports.
    virtual void Analyse() = 0;
    // RemplaceIntervalle with the empty text, so that an override of it sees the
    // masks too.
    virtual void MasqueIntervalle(uint64_t debutMasque, uint64_t finMasque);
    // Reports [debutR, finR) as texteR, markup, when the interval is not empty
    // and ends inside the text; otherwise nothing.
    virtual void RemplaceIntervalle(uint64_t debutR, uint64_t finR, nbk::ChaineN const &texteR);

    // Reports the style bits on [debutS, finS) under the same bound test.
    void AppliqueStyle(uint64_t debutS, uint64_t finS, uint32_t style);
    // Replaces every occurrence of the pattern that no backslash precedes, up to
    // fin, through the virtual RemplaceIntervalle.
    void RemplaceOccurrences(PaireRemplacement const &paire);
    // The marker starts at position and is not escaped (position 0, or no
    // backslash before it); plage then receives {position, length of the marker}.
    bool MarqueNonEchappeeALaPos(nbk::ChaineN const &marque, nbk::ChaineN::Plage &plage, uint64_t position) const;
    // The first unescaped occurrence of the marker at or after depuis that ends
    // at fin at the latest.
    bool ChercheMarqueNonEchappee(nbk::ChaineN const &marque, nbk::ChaineN::Plage &plage, uint64_t depuis) const;

protected:
    nbk::ChaineNAvecAttributs texte;
    CallbackRemplacement const &rappelRemplacement;
    CallbackStyle const &rappelStyle;
    uint64_t debut = 0;
    uint64_t fin = 0;
};

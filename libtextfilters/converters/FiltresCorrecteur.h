#pragma once

// The chain of format filters that turns the external text a caller wants
// corrected (LaTeX, Markdown, SubRip subtitles, HTML, an e-mail, plain text) into
// the attributed internal text the corrector analyses, and keeps the position maps
// through which positions, detections and corrections travel between the two.
//
// The chain owns its converters and deletes them, in the order they were added,
// before its mapper. CreeFiltres appends the standard converters for a format and
// the user's exclusions: the format's converters, the excluded strings, the tag
// pairs, and for an e-mail its quotations. Callers convert and map through
// Mappeur(). A chain is used by one thread at a time; DetecteFormat reads only the
// text and constant tables and may run on any thread.
//
// Failures: an allocation failure propagates. A converter that stops before the
// end of its text (the LaTeX converters do so on an unexpected error, which they
// log) makes DerniereConversionComplete() false until the next conversion, so that
// a caller can fall back to the unconverted text as it does when building the
// chain throws. The map's exceptions (a correction that does not map one for one)
// reach the caller.

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/Convertisseur.h"

// The format of a text. Any other value means no format converter, as 0 and 3.
enum eFormatTexte : int32_t {
    FormatAucun = 0,
    FormatLaTeX = 1,
    FormatMarkdown = 2,
    FormatTexte = 3,
    FormatSRT = 4,
    FormatHTML = 5,
};

class LIBTEXTFILTERS_EXPORT FiltresCorrecteur {
public:
    using Mode = MapFiltres::Mode;

    // What CreeFiltres builds the chain from. The converters copy the lists.
    struct Params {
        // Strings that are never corrected.
        nbk::ListeT<UniChaine> chainesExclues;
        // Further excluded strings that apply to e-mails only.
        nbk::ListeT<UniChaine> chainesExcluesVigimel;
        // The user's tag pairs: the k-th closing tag closes the k-th opening tag.
        nbk::ListeC<nbk::ChaineN> balisesOuvrantes;
        nbk::ListeC<nbk::ChaineN> balisesFermantes;
        eFormatTexte format = FormatAucun;
        bool estCourriel = false;
        // In an e-mail, quoted lines are excluded whole, not only their marks.
        bool exclusTexteReprisCourriel = false;
        // The excluded strings may be searched on worker threads in very long
        // texts; callers that already run on workers set it to false.
        bool calculParallele = true;
    };

    // Among the first kLongueurDetection characters a LaTeX signature command
    // must start for DetecteFormat to answer LaTeX.
    static constexpr uint64_t kLongueurDetection = 10000;

    // An empty chain whose conversions use the mode.
    explicit FiltresCorrecteur(Mode mode);
    FiltresCorrecteur(FiltresCorrecteur const &) = delete;
    FiltresCorrecteur &operator=(FiltresCorrecteur const &) = delete;
    ~FiltresCorrecteur();

    // Appends the standard converters for the parameters to what the chain holds.
    void CreeFiltres(Params &params);

    // The format guessed from the text: HTML, then LaTeX, then Markdown, else
    // plain text (never FormatAucun nor FormatSRT).
    static eFormatTexte DetecteFormat(nbk::ChaineN const &texte);

    // The mapper chain, through which callers convert and map.
    SuiteMapFiltres &Mappeur() { return mappeur; }
    SuiteMapFiltres const &Mappeur() const { return mappeur; }

    // The converters, in the order of the chain.
    std::vector<ConvertisseurFiltre *> const &Convertisseurs() const { return convertisseurs; }

    // Whether every converter ran to the end of its text in the last conversion.
    bool DerniereConversionComplete() const;

protected:
    // Adds the converter at the end of the chain; the chain owns it from now on
    // (it is deleted even when the addition fails).
    void AjouteConvertisseur(ConvertisseurFiltre *convertisseur);

private:
    SuiteMapFiltres mappeur;
    std::vector<ConvertisseurFiltre *> convertisseurs;
};

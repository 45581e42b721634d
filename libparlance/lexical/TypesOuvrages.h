#pragma once

// The kinds the titles and labels of the dictionary works are chosen by: the
// works themselves, the kinds of favourite search results and the kinds of
// result pages for what is no dictionary word. Their values travel between the
// program's controllers and the engine, so they are fixed.

#include <cstdint>

// The dictionary works. Any other value names no work (empty titles).
enum eTypOuvrage : int32_t {
    kOuvrageAucun = 0,
    kOuvrageDefinitions = 1,
    kOuvrageLocutions = 2,
    kOuvrageSynonymes = 3,
    kOuvrageAntonymes = 4,
    kOuvrageConjugaison = 5,
    kOuvrageCooccurrences = 6,
    kOuvrageChampLexical = 7,
    kOuvrageFamille = 8,
    kOuvrageHistorique = 9,
    kOuvrageCitations = 10,
    kOuvrageResultats = 11,
    kOuvrageIllustrations = 12,
    kOuvrageEncyclopedie = 13,
    kOuvrageRimes = 14,
};

// The kinds of favourite search results.
enum eTypResultat : int32_t {
    kResultatVariables = 0, // a wildcard search
    kResultatMultimot = 1,  // a multi-word search
    kResultatCriteres = 2,  // an advanced search
};

// The kinds of result pages for what is no dictionary word.
enum eChaineTitreMotInconnu : int32_t {
    kTitrePressePapier = 0,
    kTitrePressePapierAvecNombre = 1,
    kTitreMultimotsAvecNombre = 2,
    kTitreMotInconnu = 3,
};

#pragma once

// Builds the tokenizer that suits a model architecture: SentencePiece for
// "camembert" and "deberta-v2", WordPiece for "distilbert" and "electra" (and
// unknown names), byte-level BPE for "roberta"; none for "bert" and any value
// outside 0 to 5. Every call builds a new tokenizer; a data file that cannot be
// read makes the tokenizer's constructor throw (see each tokenizer), and the
// exception reaches the caller.

#include <memory>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/Jetoniseur.h"
#include "libparlance/types/JetonNeuronal.h"

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT UsineJetoniseur {
public:
    // premier: the SentencePiece model, the WordPiece vocabulary or the BPE
    // vocabulary; deuxieme and troisieme: the BPE byte table and merges (unused
    // by the others).
    static std::shared_ptr<Jetoniseur> CreeJetoniseurPartage(ArchitectureModele architecture, UniChemin const &premier,
                                                             bool minuscules, UniChemin const &deuxieme,
                                                             UniChemin const &troisieme);
};

} // namespace AnalyseNeuronale

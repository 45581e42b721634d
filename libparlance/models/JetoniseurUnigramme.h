#pragma once

// The tokenizer over a SentencePiece model (the "camembert" and "deberta-v2"
// models). The sentencepiece library cuts the text; this class normalises it,
// adjusts its case (a text all in capitals is lowered, its first letter raised),
// hands it to the library as UTF-8 and maps the library's pieces back to the
// caller's text through the UTF-8 byte map and the normalisation's map.
//
// The library is an implementation detail: nothing of it shows here.

#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/Jetoniseur.h"

namespace sentencepiece {
class SentencePieceProcessor;
} // namespace sentencepiece

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT JetoniseurSentencePiece : public Jetoniseur {
public:
    // Loads the model. A model that cannot be loaded (missing, damaged, not a
    // SentencePiece model) throws nbk::exceptions::OuvertureEchouee with the path
    // and the library's message.
    explicit JetoniseurSentencePiece(UniChemin const &modele);
    JetoniseurSentencePiece(JetoniseurSentencePiece const &) = delete;
    JetoniseurSentencePiece &operator=(JetoniseurSentencePiece const &) = delete;
    ~JetoniseurSentencePiece() override;

    int IdJetonInconnu() const override;
    int IdJetonCLS() const override;
    int IdJetonSEP() const override;
    int IdJetonPAD() const override;
    int IdJetonVirgule() const override;
    // "▁..." as its identifier, "…" as its text.
    Jeton JetonPointsDeSuspension() const override;
    void Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const override;

    // The text as the library receives it: normalised, its case adjusted.
    static nbk::ChaineN TexteAjuste(nbk::ChaineN const &normalise);

private:
    std::unique_ptr<sentencepiece::SentencePieceProcessor> Processeur;
};

} // namespace AnalyseNeuronale

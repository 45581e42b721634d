#pragma once

// The engine's simple corrector: one engine corrector controller in simple-
// correction mode, of which this object is the client. Each operation hands the
// text over as one zone, attaches a collecting record to every sentence, has
// the controller analyse the text to its end while the caller waits, hands the
// collected words over in text order and resets the controller.
//
// One caller at a time; operations do not nest. The callbacks run on the
// analysis worker threads, each writing only the record of its own sentence.

#include <atomic>
#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/CtrlCorrSimple.h"

class LIBPARLANCE_TEST_EXPORT CtrlCorrSimpleImpl : public CtrlCorrSimple, public ClientCorr {
public:
    // Like the engine controller it creates, throws when no language module can
    // correct.
    CtrlCorrSimpleImpl(ContextePerso const &contexte, eLangue langue);
    ~CtrlCorrSimpleImpl() override;

    // A new simple corrector; null when no language module can correct.
    static std::unique_ptr<CtrlCorrSimple> Cree(ContextePerso const &contexte, eLangue langue);

    // ---- CtrlCorrSimple ----
    std::unique_ptr<InterfaceRovavo_MotResultat> IdentifieMot(UniChaine const &texte, int &debut, int &fin) override;
    void AnalyseEtCollecteMots(UniChaine const &texte,
                               std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &mots) override;
    void DonneMotsAnalyseLexicale(UniChaine const &texte, std::vector<std::unique_ptr<MotAnalyse>> &mots) override;
    void DonneMotsAnalyses(UniChaine const &texte, std::vector<std::unique_ptr<MotAnalyse>> &mots) override;

    // ---- ClientCorr (analysis worker threads) ----
    bool PhraseAAnalyser(Phrase *phrase) override;
    void FinAnalyseSegment(Phrase *phrase, ResAnalyseImpl *resultat) override;
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override;

private:
    enum class eOperation {
        Aucune,
        CollecteMots,
        MotsAnalyseLexicale,
        MotsAnalyses,
        IdentifieMot,
    };
    struct Enregistrement;

    CtrlCorrSimpleImpl(ContextePerso const &contexte, eLangue langue, CtrlCorr::TableErreurs *erreurs);
    // The frame of every operation; remise hands over the record of each
    // sentence, in text order. Nothing is handed over without a sentence.
    template <typename Remise>
    void Opere(UniChaine const &texte, eOperation operation, Remise &&remise);
    void CollecteMotsAnalyses(UniChaine const &texte, eOperation operation,
                              std::vector<std::unique_ptr<MotAnalyse>> &mots);

    std::unique_ptr<CtrlCorr> ctrl;
    std::atomic<eOperation> operation{eOperation::Aucune};
    // The position asked of IdentifieMot, with the end the caller gave.
    int debutDemande = 0;
    int finDemande = 0;
};

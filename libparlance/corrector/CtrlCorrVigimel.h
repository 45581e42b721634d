#pragma once

// The e-mail check before sending: one synchronous look at a message for
// language and typography errors, a mention of an attachment, passages in a
// language the user has not activated, and a vexing tone. It owns an engine
// corrector controller, is that controller's client, and stops the analysis as
// soon as everything the caller waits for has been found.
//
// One object serves one check at a time: create it on the stack, call
// DonneDetectionsVigimel, destroy it. The sentence callbacks run on the
// analysis worker threads and take the object's mutex.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/CtrlCorr.h"

class AnalyseurML;
class ContextePerso;
class Phrase;
class PrefsLingPub;
class ResAnalyse;

// What the check found. Detections and LanguesInactives are masks: a kind of
// check (eAnalyseVigimel) is the bit number of the first, a language (eLangue)
// of the second.
struct LIBPARLANCE_EXPORT ResultatsVigimel {
    ResultatsVigimel();
    ResultatsVigimel(ResultatsVigimel const &);
    ResultatsVigimel(ResultatsVigimel &&) noexcept;
    ResultatsVigimel &operator=(ResultatsVigimel const &);
    ResultatsVigimel &operator=(ResultatsVigimel &&) noexcept;
    ~ResultatsVigimel();

    int32_t Detections = 0;
    // The wording of the first attachment mention found.
    UniChaine TextePieceJointe;
    // The first words of the passage in the inactive language.
    UniChaine ExtraitLangueInactive;
    int32_t LanguesInactives = 0;
};

class LIBPARLANCE_EXPORT CtrlCorrVigimel : public ClientCorr {
public:
    using TexteAttribue = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;

    // The bits of the kinds of check.
    static constexpr uint32_t kLangue = 1u << eAnalyseVigimelLangue;
    static constexpr uint32_t kTypo = 1u << eAnalyseVigimelTypo;
    static constexpr uint32_t kPiecesJointes = 1u << eAnalyseVigimelPiecesJointes;
    static constexpr uint32_t kLangueInactive = 1u << eAnalyseVigimelLangueInactive;
    static constexpr uint32_t kTonVexant = 1u << eAnalyseVigimelTonVexant;

    // Creates the engine controller; like it, throws when no language module
    // can correct.
    explicit CtrlCorrVigimel(ContextePerso &contexte);
    CtrlCorrVigimel(CtrlCorrVigimel const &) = delete;
    CtrlCorrVigimel &operator=(CtrlCorrVigimel const &) = delete;
    ~CtrlCorrVigimel() override;

    // ---- ClientCorr (analysis worker threads) ----
    bool AnalyseVigimelAFaire(eAnalyseVigimel type) override;
    bool AnalyseRapidePourPieceJointe() override;
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override;

    ContextePerso const &DonneContextePerso() const { return contexte; }
    ContextePerso &DonneContextePerso() { return contexte; }

    // Checks the message for the kinds of demandees that the settings allow and
    // returns what was found. A form feed separates a leading part of the
    // message (which may quote an earlier one) from the rest. The analysis ends
    // early once every kind of attendues is found (0: every requested kind).
    ResultatsVigimel DonneDetectionsVigimel(TexteAttribue const &texte, uint32_t demandees, uint32_t attendues);

protected:
    void AnalyseTexte(TexteAttribue const &texte);
    // The message as the controller's text, cut into sentences.
    void PrendsTexteACorriger(TexteAttribue const &texte, CtrlCorr::Phrases &phrases);
    // Runs the analysis to its end (or its early stop), in the calling thread
    // with the given analysers, else on the controller's worker threads.
    void TravailAnalyse(AnalyseurML *analyseurs);
    // Whether the active languages make up enough of the text for the full pass.
    bool ContientLangueTraitee() const;
    void DetecteLangueInactive();

    // Measured after the first pass; the tests set them to try the thresholds.
    int32_t languePrincipale = 0;
    std::vector<double> partsLangues;
    std::vector<UniChaine> echantillonsLangues;
    ResultatsVigimel resultats;

private:
    // The requested kinds that the settings allow.
    uint32_t DemandeesPermises(uint32_t demandees) const;

    std::unique_ptr<CtrlCorr> ctrl;
    nbk::DMutex mutex;
    ContextePerso &contexte;
    PrefsLingPub const &prefs;
    uint32_t demandees = 0;
    uint32_t attendues = 0;
};

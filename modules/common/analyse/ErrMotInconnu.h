#pragma once

// The error the language modules report on a word that no dictionary of the
// context knows: a language error, certain, that the engine classes among the
// unknown words (it is offered for the personal dictionary, with the command of
// the near words). Its suggestion is the best near word; the others, best
// first, a handful at most, are kept with it for the propositions and the
// tests.
//
// Like every error record it lives in an arena: the texts are arena copies
// (UTF-8, NUL-terminated) and Clone copies them, so that the final arena of a
// result holds all of it.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/common/analyse/ErrModule.h"

namespace analyseur {

class ErrMotInconnu : public ErrModule {
public:
    // The code of the error among the module's.
    static constexpr uint16_t kCode = 1;

    // suggestions: the near words, best first (may be empty).
    // explication: the explanation in the user's language (empty: the
    // language's own).
    ErrMotInconnu(Tas *tas, eLangue langue, std::vector<nbk::ChaineN> const &suggestions,
                  nbk::ChaineN const &explication = {});
    ErrMotInconnu(ErrMotInconnu const &source, Tas *tas);

    // The near words, best first.
    std::vector<nbk::ChaineN> DonneSuggestions() const;
    // They are its propositions, in their order.
    std::vector<nbk::ChaineN> DonnePropositions() const override { return DonneSuggestions(); }

    // ---- ErrInfo ----
    nbk::ChaineN DonneCodeDetection() const override;
    uint32_t DonneMasqueCategories() const override;
    bool EstDansMotsInconnus() const override { return true; }
    bool EstAjoutableAuDico() const override { return true; }
    bool EstTypoConventions() const override { return false; }
    bool EstTypoEspaces() const override { return false; }
    bool EstErreurDEspacement() const override { return false; }
    bool EstErreurTypeEspace() const override { return false; }
    bool EstMotInconnu() const override { return true; }
    // The user may stop the word being reported.
    bool PeutEtreTue() const override { return true; }
    bool OffreMotsProches() const override { return true; }
    // The same unknown word, whatever its capitals, is one case wherever it
    // is written.
    int32_t TypeCorrectionMultiple() const override;

    // ---- ErrInfoImpl ----
    ErrInfoImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    bool AccepteCorrectionTypo() const override { return false; }

private:
    // The near words joined by U+000A, in the arena; null when there is none.
    char const *suggestions = nullptr;
};

} // namespace analyseur

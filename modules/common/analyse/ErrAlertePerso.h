#pragma once

// The alert one of the user's own rules raises on the words that trigger it:
// an alert of the personal kind (the engine shows it as the user's, with the
// rule's title, its explanation as plain text and the link back to the rule
// by its identifier and its list's), proposing the rule's correction when it
// has one.
//
// The rule itself is not kept: the record lives in an arena, and the rule may
// change or go while a result is shown; what the display needs of it (title,
// identifiers) is copied into the arena with the texts.

#include <cstdint>
#include <memory>
#include <vector>

#include "modules/common/analyse/ErrModule.h"

class AlertePerso;

namespace analyseur {

class ErrAlertePerso : public ErrModule {
public:
    // The code of the personal alerts among the module's errors.
    static constexpr uint16_t kCode = 2;
    // The certainty of an alert: shown as an alert, not as an error.
    static constexpr typCertitude kCertitudeAlerte = 1;

    // correction: the text proposed in place of the trigger (empty: none).
    ErrAlertePerso(Tas *tas, eLangue langue, AlertePerso const &regle, std::shared_ptr<AlertePerso> const &partagee,
                   nbk::ChaineN const &explication, nbk::ChaineN const &correction);
    ErrAlertePerso(ErrAlertePerso const &source, Tas *tas);

    // The rule's correction, when it has one.
    std::vector<nbk::ChaineN> DonnePropositions() const override;

    // ---- ErrInfo ----
    nbk::ChaineN DonneCodeDetection() const override;
    uint32_t DonneMasqueCategories() const override { return kMasqueCategorieLangue; }
    bool EstDansMotsInconnus() const override { return false; }
    bool EstAjoutableAuDico() const override { return false; }
    bool EstTypoConventions() const override { return false; }
    bool EstTypoEspaces() const override { return false; }
    bool EstErreurDEspacement() const override { return false; }
    bool EstErreurTypeEspace() const override { return false; }
    bool EstMotInconnu() const override { return false; }
    bool PeutEtreTue() const override { return false; }
    bool OffreMotsProches() const override { return false; }
    // The alerts of one rule are one case wherever its trigger is written:
    // two rules never share their cases.
    uint32_t NumeroErreur() const override { return idRegle; }
    int32_t TypeCorrectionMultiple() const override;

    // ---- ErrInfoImpl ----
    ErrInfoImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    bool AccepteCorrectionTypo() const override { return false; }

private:
    // The integer identifier of the rule (AlertePerso::DonneIdEntier).
    uint32_t idRegle = 0;
};

} // namespace analyseur

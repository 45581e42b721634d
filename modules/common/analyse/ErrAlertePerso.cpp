/*
 * Builds the alert record of a user's rule and copies it between arenas, keeping for itself only
 * the rule's integer identifier and leaving the rest to ErrModule. The correction goes in as a
 * suggestion and comes back through DonnePropositions as a list of at most one text.
 */
#include "modules/common/analyse/ErrAlertePerso.h"

#include "libparlance/personal/AlertePerso.h"
#include "libparlance/types/CleDM.h"

namespace analyseur {

namespace {

TypeSuggestion Suggestion(nbk::ChaineN const &correction)
{
    return correction.EstVide() ? TypeSuggestion() : TypeSuggestion(correction);
}

} // namespace

ErrAlertePerso::ErrAlertePerso(Tas *tas, eLangue langue_, AlertePerso const &regle,
                               std::shared_ptr<AlertePerso> const &partagee, nbk::ChaineN const &explication,
                               nbk::ChaineN const &correction)
    : ErrModule(tas, langue_, kCode, kCertitudeAlerte, explication, Suggestion(correction), partagee),
      idRegle(regle.DonneIdEntier())
{
}

// The base copies the title into tas, so tas must not be null when the source has a title.
ErrAlertePerso::ErrAlertePerso(ErrAlertePerso const &source, Tas *tas) : ErrModule(source, tas), idRegle(source.idRegle)
{
}

std::vector<nbk::ChaineN> ErrAlertePerso::DonnePropositions() const
{
    std::optional<nbk::ChaineN> const s = DonneSuggestion();
    // A missing suggestion and an empty one both give an empty list, so no blank proposal comes
    // out.
    if (!s || s->EstVide())
        return {};
    return {*s};
}

nbk::ChaineN ErrAlertePerso::DonneCodeDetection() const
{
    return nbk::ChaineN(u"AlertePerso");
}

int32_t ErrAlertePerso::TypeCorrectionMultiple() const
{
    return static_cast<int32_t>(CleDM::kTypeNumerosErreurs | CleDM::kTypeGraphieOrig | CleDM::kTypeGraphieCorr);
}

ErrInfoImpl *ErrAlertePerso::Clone(Tas *tas) const
{
    return new (tas) ErrAlertePerso(*this, tas);
}

uint64_t ErrAlertePerso::MemRequise() const
{
    // The base total counts an ErrInfoImpl: that size is swapped for this larger class's, each
    // rounded by the arena's rule, then the title that Clone also copies is added.
    return ErrInfoImpl::MemRequise() - Tas::AjusteTaille(sizeof(ErrInfoImpl)) +
           Tas::AjusteTaille(sizeof(ErrAlertePerso)) + MemRequiseTitre();
}

} // namespace analyseur

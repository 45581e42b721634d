// The per-document state, its stored form and the variant sets. Temporary bodies until this part is written.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"

bool CtrlCorrImpl::ADesDetectionsIgnorees() const
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::AEtatDocumentASauver() const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::AjouteDetectionIgnoree(DetectionIgnoree const &, nbk::ChaineN const &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::MajCheminsDocuments(std::unordered_map<int32_t, nbk::ChaineN> &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::RenommeTexteDetectionsIgnorees(nbk::ChaineN const &, nbk::ChaineN const &)
{
    throw std::logic_error("not built yet");
}

uint32_t CtrlCorrImpl::DonneLanguesForceesIntervalle(PositionTexte const &, PositionTexte const &) const
{
    throw std::logic_error("not built yet");
}

uint64_t CtrlCorrImpl::EcrisEtatDocument(nbk::FluxSortie &) const
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::EstDetectionIgnoree(DetectionIgnoree const &, nbk::ChaineN const &) const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::ForceLangueIntervalle(PositionTexte const &, PositionTexte const &, eLangue)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::ForceLangue(eLangue, std::optional<int32_t>)
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::EstLangueChoisie(eLangue, std::optional<int32_t>) const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::LisEtatDocument(nbk::FluxEntree &)
{
    throw std::logic_error("not built yet");
}

JeuDeVariantes * CtrlCorrImpl::LisJeuDeVariantes(nbk::FluxEntree &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::MetsLanguesParZone(bool)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::RetireDetectionIgnoree(DetectionIgnoree const &, nbk::ChaineN const &)
{
    throw std::logic_error("not built yet");
}

Variante * CtrlCorrImpl::AjouteVariante(Variante *)
{
    throw std::logic_error("not built yet");
}

eLangue CtrlCorrImpl::DonneLangueForceeZone(int32_t) const
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::ALanguesForcees() const
{
    throw std::logic_error("not built yet");
}

PlagesValeurs CtrlCorrImpl::DonneLanguesForceesPhrase(nbk::ChaineN const &) const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::LibereJeuxDeVariantes()
{
}

bool CompareJeuxDeVariantes::operator()(JeuDeVariantesImpl const *a, JeuDeVariantesImpl const *b) const
{
    return a < b;
}

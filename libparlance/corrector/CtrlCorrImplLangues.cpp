// Languages and language statistics. Temporary bodies until this part is written.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"

std::vector<std::pair<int32_t, int32_t>> CtrlCorrImpl::DonneStatistiquesLangues(int32_t, int32_t, int32_t, int32_t, uint32_t)
{
    throw std::logic_error("not built yet");
}

eLangue CtrlCorrImpl::DonneLanguePrincipale() const
{
    throw std::logic_error("not built yet");
}

eLangue CtrlCorrImpl::DonneLangueDominante(std::optional<int32_t>) const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::DonneLanguesParZone(std::unordered_map<int32_t, uint32_t> &) const
{
    throw std::logic_error("not built yet");
}

uint32_t CtrlCorrImpl::DonneLanguesPresentes() const
{
    throw std::logic_error("not built yet");
}

std::vector<double> CtrlCorrImpl::DonnePourcentagesLangues(std::optional<int32_t>) const
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::IntervalleRespecteCritereLangue(int32_t const *, int32_t, uint32_t)
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::MetsLanguesAAfficher(uint32_t)
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::MetsLanguesActives(uint32_t)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::AppliqueLanguesAAfficher()
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::AjouteStatistiquesPhrase_(PhraseImpl const &)
{
    throw std::logic_error("not built yet");
}

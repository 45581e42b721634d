// Sentence, interval and zone queries. Temporary bodies until this part is written.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"

void CtrlCorrImpl::DonneEmpansLangueIntervalle(eLangue, std::vector<std::pair<int32_t, int32_t>> &, int32_t, uint32_t, std::optional<int32_t>)
{
    throw std::logic_error("not built yet");
}

std::shared_ptr<Phrase> CtrlCorrImpl::DonnePhrasePourPosition(int32_t, int32_t, bool)
{
    throw std::logic_error("not built yet");
}

std::set<Phrase *> CtrlCorrImpl::DonnePhrasesDansIntervalle(int32_t, int32_t, int32_t)
{
    throw std::logic_error("not built yet");
}

std::set<Phrase *> CtrlCorrImpl::DonnePhrasesToucheesParIntervalle(int32_t, int32_t, int32_t)
{
    throw std::logic_error("not built yet");
}

std::vector<UniChaine> CtrlCorrImpl::DonneTextesSegments() const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::DonneIntervallesParZone(std::vector<std::vector<std::pair<int32_t, int32_t>>> &) const
{
    throw std::logic_error("not built yet");
}

nbk::ChaineN CtrlCorrImpl::DonneTexteIntervalle(uint32_t, int32_t, int32_t) const
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::IntervalleHorsExclusions(int32_t, int32_t, int32_t) const
{
    throw std::logic_error("not built yet");
}

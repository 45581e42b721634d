// Words prism, unknown words and dictionary identifiers. Temporary bodies until this part is written.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"

void CtrlCorrImpl::MemoriseMotInconnu(int32_t, nbk::ChaineN const &)
{
    throw std::logic_error("not built yet");
}

std::vector<std::pair<Phrase const *, std::unique_ptr<DetectPrisme>>> CtrlCorrImpl::CalculeRepetitionsGlobalement()
{
    throw std::logic_error("not built yet");
}

BornePrisme * CtrlCorrImpl::CreeBornePrismePourMot(MotPourPrismeMots const &)
{
    throw std::logic_error("not built yet");
}

wchar_t const * CtrlCorrImpl::DonneIdentDicoPersistant(nbk::ChaineN const &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::RazAccumulationPrismeMots()
{
}

void LibereAccumulationPrismeMots::operator()(AccumulationPrismeMots *) const
{
}

// Anonymisation of a text. Temporary bodies until this part is written.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"

void CtrlCorrImpl::AnonymiseTexte(ContextePerso &, CtrlCorr::TexteAttribue const &, CtrlCorr::TexteAttribue &, std::vector<std::pair<int32_t, int32_t>> &, std::vector<std::pair<int32_t, int32_t>> &)
{
    throw std::logic_error("not built yet");
}

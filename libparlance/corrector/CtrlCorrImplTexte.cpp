// Taking the text and cutting it into sentences. Temporary bodies until this part is written.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"

void CtrlCorrImpl::TronqueApresPhrase(Phrase const *)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::RepriseToutesLesPhrases()
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::DecoupeTexteACorriger(TexteACorriger const &, CtrlCorr::Phrases &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::PrendsPhrasesDecoupees(std::vector<PhraseDecoupee> const &, CtrlCorr::Phrases &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::PrendsTexteACorrigerAvecChangements(TexteACorriger const &, CtrlCorr::Phrases &, std::set<Phrase *> const &, ChangementsTexte)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::PrendsTexteACorriger(TexteACorriger const &, CtrlCorr::Phrases &)
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::Raz()
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::TrouveOuvertureIntron(int32_t, PhraseImpl const *, int32_t, PhraseImpl *&, int32_t &) const
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::DonneIntronsZone(int32_t, std::vector<sIntron> const *&, std::vector<sEmpanCitation> const *&) const
{
    throw std::logic_error("not built yet");
}

int32_t CtrlCorrImpl::FrequenceNomProprePotentiel(nbk::ChaineN const &) const
{
    throw std::logic_error("not built yet");
}

void CtrlCorrImpl::DecalePhrasesSuivantes(PhraseImpl *, int32_t)
{
    throw std::logic_error("not built yet");
}

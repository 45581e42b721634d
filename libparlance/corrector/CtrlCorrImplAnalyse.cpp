// Running the analysis: the task masks, the tasks the workers draw, stopping
// and restarting, and the reports to the client.

#include <stdexcept>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"

bool CtrlCorrImpl::AnalyseEnCours() const
{
    return d->analyseEnCours.load();
}

bool CtrlCorrImpl::ArreteAnalyse()
{
    return d->analyseEnCours.exchange(false);
}

bool CtrlCorrImpl::MarqueAnalyseEnCours()
{
    return d->analyseEnCours.exchange(true);
}

bool CtrlCorrImpl::RazStatistiquesLanguesPretes()
{
    return d->statistiquesPretes.exchange(false);
}

bool CtrlCorrImpl::AnalyseEstTerminee() const
{
    return d->taches.AnalyseEstTerminee();
}

void CtrlCorrImpl::AjusteNbDeFilsSelonRetard(int32_t position)
{
    d->taches.AjusteNbDeFilsSelonRetard(static_cast<int32_t>(d->taches.RenduA()) - position);
}

void CtrlCorrImpl::ArreteEtAttendsLesFils()
{
    ArreteAnalyse();
    d->taches.AttendsQueTousLesFilsTerminent();
}

void CtrlCorrImpl::DemarreLAnalyse()
{
    MarqueAnalyseEnCours();
    d->taches.DemarreLAnalyse();
}

void CtrlCorrImpl::AnalyseEtAttendsFin(uint64_t)
{
    DemarreLAnalyse();
    d->taches.AttendsFinAnalyse();
}

void CtrlCorrImpl::ReinitialiseTaches()
{
    {
        nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
        d->statistiques = StatistiquesLangues{};
        // Statistics per zone are kept only when the client asked for them.
        correcteur::incremental::OptionsCalculsIncrementaux const optionsClient =
            client != nullptr ? client->DonneOptionsCalculsIncrementaux() : 0;
        if ((optionsClient & 0x01) != 0 && (optionsClient & 0x40) == 0)
            for (auto &[zone, statistiques] : d->statistiquesParZone)
                statistiques = StatistiquesLangues{};
        for (std::shared_ptr<PhraseImpl> const &phrase : d->phrases)
            if (phrase->TacheEstCompletee(eTacheDetectionLangue))
                AjouteStatistiquesPhrase_(*phrase);
    }
    d->taches.InitAvecPhrases(d->phrases, EstAnalyseVigimelSeulement() ? CtrlTachesAnalyse::kMasquePreparation
                                                                        : CtrlTachesAnalyse::kMasqueComplet);
}

void CtrlCorrImpl::InterrompsLAnalyse()
{
    throw std::logic_error("not built yet");
}

TacheAnalyse CtrlCorrImpl::DonneProchaineTache()
{
    if (!AnalyseEnCours())
        return TacheAnalyse{};
    return d->taches.DonneProchaineTache();
}

void CtrlCorrImpl::EffectueTache(TacheAnalyse &, AnalyseurML *)
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::FinTache(TacheAnalyse const &)
{
    throw std::logic_error("not built yet");
}

bool CtrlCorrImpl::EffectueUneTache(AnalyseurML *)
{
    throw std::logic_error("not built yet");
}

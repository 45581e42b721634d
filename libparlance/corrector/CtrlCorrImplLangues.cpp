// Languages and language statistics of the text under correction: how much of
// it is in each language (whole text and per zone), its main and dominant
// languages, the runs of sentences that fit a language criterion, and the
// active and displayed languages, whose changes send the sentences concerned
// back to correction. The computations themselves are in LanguesTexte.cpp.

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/LanguesTexte.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

languestexte::Phrases Liste(nbk::ListeT<std::shared_ptr<PhraseImpl>> const &phrases)
{
    return {phrases.Donnees(), static_cast<std::size_t>(phrases.size())};
}

} // namespace

// ---- Statistics ----

bool CtrlCorrImpl::StatistiquesParZoneDemandees() const
{
    correcteur::incremental::OptionsCalculsIncrementaux const options =
        client != nullptr ? client->DonneOptionsCalculsIncrementaux() : 0;
    return (options & correcteur::incremental::kCalculsIncrementauxActifs) != 0 &&
           (options & correcteur::incremental::kSansZones) == 0;
}

void CtrlCorrImpl::RemplacePartComptee_(PhraseImpl &phrase, PartLanguesComptee const &part)
{
    PartLanguesComptee const &avant = phrase.DonnePartComptee();
    if (avant == part)
        return;
    auto const applique = [this](PartLanguesComptee const &p, int64_t signe) {
        if (!p.comptee)
            return;
        auto const ajoute = [&p, signe](StatistiquesLangues &stats, bool moitie) {
            for (std::size_t n = 0; n < p.part.size(); ++n) {
                stats.Totaux[n] += signe * p.part[n];
                if (moitie)
                    stats.PremiereMoitie[n] += signe * p.part[n];
            }
        };
        ajoute(d->statistiques, p.moitieTexte);
        if (p.zone >= 0)
            ajoute(d->statistiquesParZone[p.zone], p.moitieZone);
    };
    applique(avant, -1);
    applique(part, 1);
    phrase.MetsPartComptee(part);
}

void CtrlCorrImpl::AjouteStatistiquesPhrase_(PhraseImpl &phrase, PartLanguesComptee const &part, bool parZone)
{
    // A share counted without zones while the statistics follow the zones
    // (or the other way round) no longer matches what a take would compare.
    if (parZone != d->statistiquesSuiviesParZone)
        d->statistiquesSuivies = false;
    RemplacePartComptee_(phrase, part);
}

StatistiquesLangues CtrlCorrImpl::CopieStatistiques(std::optional<int32_t> zone) const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
    // A zone asked for has its (empty) statistics from then on.
    return zone ? d->statistiquesParZone[*zone] : d->statistiques;
}

eLangue CtrlCorrImpl::DonneLanguePrincipale() const
{
    return languestexte::LanguePrincipale(CopieStatistiques(std::nullopt));
}

eLangue CtrlCorrImpl::DonneLangueDominante(std::optional<int32_t> zone) const
{
    // Nothing measured since the last reset.
    if (!d->statistiquesPretes.load())
        return eLangue::Invalide;
    eLangue const langue = languestexte::LangueDominante(CopieStatistiques(zone), contexte.DonnePrefs().LanguesActives(),
                                                         eLangue::Invalide);
    return langue != eLangue::Invalide ? langue : libparlance::DonneLangueActivePreferee(contexte);
}

std::vector<double> CtrlCorrImpl::DonnePourcentagesLangues(std::optional<int32_t> zone) const
{
    return languestexte::Pourcentages(CopieStatistiques(zone));
}

uint32_t CtrlCorrImpl::DonneLanguesPresentes() const
{
    return languestexte::LanguesPresentes(CopieStatistiques(std::nullopt));
}

void CtrlCorrImpl::DonneLanguesParZone(std::unordered_map<int32_t, uint32_t> &parZone) const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
    for (auto const &[zone, stats] : d->statistiquesParZone)
        parZone[zone] = languestexte::LanguesPresentes(stats);
}

// ---- The language criterion ----

uint32_t CtrlCorrImpl::LanguesMesurees() const
{
    return contexte.DonnePrefs().LanguesActives() & d->languesActives;
}

bool CtrlCorrImpl::IntervalleRespecteCritereLangue(int32_t const *intervalle, int32_t critere, uint32_t langues)
{
    return languestexte::IntervalleRespecteCritere(Liste(d->phrases), intervalle[0], intervalle[1], critere, langues,
                                                   LanguesMesurees());
}

std::vector<std::pair<int32_t, int32_t>> CtrlCorrImpl::DonneStatistiquesLangues(int32_t critere, int32_t debut,
                                                                                int32_t fin, int32_t nbPhrasesMax,
                                                                                uint32_t langues)
{
    return languestexte::IntervallesRespectantCritere(Liste(d->phrases), critere, debut, fin, nbPhrasesMax, langues,
                                                      LanguesMesurees());
}

// ---- Active and displayed languages ----

bool CtrlCorrImpl::RenvoieEnCorrection(uint32_t langues)
{
    bool renvoyee = false;
    for (std::shared_ptr<PhraseImpl> const &phrase : d->phrases)
        if (phrase->ContientUneLangueParmi(langues)) {
            phrase->ForceRecorrection();
            renvoyee = true;
        }
    return renvoyee;
}

bool CtrlCorrImpl::MetsLanguesActives(uint32_t masque)
{
    uint32_t const changees = d->languesActives ^ masque;
    if (changees == 0)
        return false;
    d->languesActives = masque;
    return RenvoieEnCorrection(changees);
}

bool CtrlCorrImpl::MetsLanguesAAfficher(uint32_t masque)
{
    uint32_t const changees = d->languesAAfficherEnAttente ^ masque;
    if (changees == 0)
        return false;
    d->languesAAfficherEnAttente = masque;
    // The sentences of the third language show or hide with any change.
    return RenvoieEnCorrection(changees | (uint32_t(1) << static_cast<uint32_t>(eLangue::Autre)));
}

void CtrlCorrImpl::AppliqueLanguesAAfficher()
{
    d->languesAAfficher = d->languesAAfficherEnAttente;
}

// Languages and language statistics of the text under correction: how much of
// it is in each language (whole text and per zone), its main and dominant
// languages, the runs of sentences that fit a language criterion, and the
// active and displayed languages, whose changes send the sentences concerned
// back to correction.

#include <algorithm>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// Language codes that have a slot in the statistics (index 0 is the total).
constexpr int32_t kNbLangues = 4;

// The criterion that keeps every run, however short.
constexpr int32_t kCritereTousLesIntervalles = 9;
// Runs shorter than this are dropped (except for the criterion above).
constexpr int32_t kLgMinIntervalle = 15;
// A run never reaches further than this past its start.
constexpr int32_t kLgMaxIntervalle = 1000;
// A run stops growing once its sentence or paragraph ends this far past its start.
constexpr int32_t kPorteeProlongement = 500;

bool AuDela(int32_t position, int32_t depart, int32_t portee)
{
    return int64_t(position) > int64_t(depart) + portee;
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

void CtrlCorrImpl::AjouteStatistiquesPhrase_(PhraseImpl const &phrase)
{
    int64_t const rang = phrase.DonneRang();
    std::vector<Segment *> const segments = phrase.DonneSegments();
    auto const ajoute = [&segments](StatistiquesLangues &stats, bool premiereMoitie) {
        for (Segment const *segment : segments) {
            auto const langue = static_cast<int32_t>(segment->DonneLangue());
            if (langue <= 0 || langue >= kNbLangues)
                continue;
            int32_t const lg = segment->DonneLgExcluantFilles();
            stats.Totaux[std::size_t(langue)] += lg;
            stats.Totaux[0] += lg;
            if (premiereMoitie) {
                stats.PremiereMoitie[std::size_t(langue)] += lg;
                stats.PremiereMoitie[0] += lg;
            }
        }
    };
    ajoute(d->statistiques, rang <= d->nbPhrasesSynchro / 2);

    int32_t const zone = phrase.IndexZone();
    if (StatistiquesParZoneDemandees() && zone >= 0 && std::size_t(zone) < d->zones.size()) {
        InfoZone const &info = d->zones[std::size_t(zone)];
        ajoute(d->statistiquesParZone[zone], rang <= info.premierePhrase + (info.finPhrases - info.premierePhrase) / 2);
    }
}

StatistiquesLangues CtrlCorrImpl::CopieStatistiques(std::optional<int32_t> zone) const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
    // A zone asked for gets its (empty) statistics from then on.
    return zone ? d->statistiquesParZone[*zone] : d->statistiques;
}

eLangue CtrlCorrImpl::DonneLanguePrincipale() const
{
    StatistiquesLangues const stats = CopieStatistiques(std::nullopt);
    int32_t meilleure = 0;
    for (int32_t n = 1; n < kNbLangues; ++n)
        if (stats.Totaux[std::size_t(n)] > (meilleure == 0 ? 0 : stats.Totaux[std::size_t(meilleure)]))
            meilleure = n;
    return static_cast<eLangue>(meilleure);
}

eLangue CtrlCorrImpl::DonneLangueDominante(std::optional<int32_t> zone) const
{
    // Nothing measured since the last reset.
    if (!d->statistiquesPretes.load())
        return eLangue::Invalide;
    StatistiquesLangues const stats = CopieStatistiques(zone);
    uint32_t const actives = contexte.DonnePrefs().LanguesActives();
    double const total = stats.Totaux[0];
    int32_t premiereMoitie = 0;
    for (int32_t n = 0; n < kNbLangues; ++n) {
        if ((actives & (uint32_t(1) << n)) == 0)
            continue;
        // An empty text has no share to speak of: only the first half decides.
        if (total > 0 && stats.Totaux[std::size_t(n)] / total > 0.8)
            return static_cast<eLangue>(n);
        int32_t const compte = stats.PremiereMoitie[std::size_t(n)];
        if (compte > 0 && (premiereMoitie == 0 || compte > stats.PremiereMoitie[std::size_t(premiereMoitie)]))
            premiereMoitie = n;
    }
    if (premiereMoitie != 0)
        return static_cast<eLangue>(premiereMoitie);
    return libparlance::DonneLangueActivePreferee(contexte);
}

std::vector<double> CtrlCorrImpl::DonnePourcentagesLangues(std::optional<int32_t> zone) const
{
    StatistiquesLangues const stats = CopieStatistiques(zone);
    std::vector<double> pourcentages(kNbLangues, 0.0);
    double const total = stats.Totaux[0];
    if (total > 0)
        for (int32_t n = 1; n < kNbLangues; ++n)
            pourcentages[std::size_t(n)] = stats.Totaux[std::size_t(n)] * 100.0 / total;
    return pourcentages;
}

namespace {

uint32_t LanguesMesurees(StatistiquesLangues const &stats)
{
    uint32_t masque = 0;
    for (int32_t n = 1; n < kNbLangues; ++n)
        if (stats.Totaux[std::size_t(n)] > 0)
            masque |= uint32_t(1) << n;
    return masque;
}

} // namespace

uint32_t CtrlCorrImpl::DonneLanguesPresentes() const
{
    return LanguesMesurees(CopieStatistiques(std::nullopt));
}

void CtrlCorrImpl::DonneLanguesParZone(std::unordered_map<int32_t, uint32_t> &parZone) const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
    for (auto const &[zone, stats] : d->statistiquesParZone)
        parZone[zone] = LanguesMesurees(stats);
}

// ---- The language criterion and its runs ----

bool CtrlCorrImpl::RespecteCritereLangue(PhraseImpl const &phrase, int32_t critere, uint32_t langues) const
{
    InfoLangues const info = phrase.DonneInfoLangues(contexte.DonnePrefs().LanguesActives() & d->languesActives);
    if (langues != 6 && (phrase.DonneLangues() & langues) == 0)
        return false;
    // Too little of the sentence is in one language to say which, and too
    // short a sentence for the rest to be noise.
    if (info.ratio < 0.5 && info.lgTotale < 80)
        return false;
    return critere != 3 || info.langueDominante == 1;
}

bool CtrlCorrImpl::IntervalleRespecteCritereLangue(int32_t const *intervalle, int32_t critere, uint32_t langues)
{
    for (std::shared_ptr<PhraseImpl> const &phrase : d->phrases) {
        if (phrase->DonneFinPhDsCorrecteur(false) <= intervalle[0])
            continue;
        if (phrase->DonneDebutPhDsCorrecteur() >= intervalle[1])
            return true;
        if (!RespecteCritereLangue(*phrase, critere, langues))
            return false;
    }
    return true;
}

bool CtrlCorrImpl::PeutProlongerIntervalle(std::size_t indice, int32_t depart) const
{
    PhraseImpl const &phrase = *d->phrases[indice];
    PhraseImpl const *precedente = indice > 0 ? d->phrases[indice - 1].get() : nullptr;
    int32_t const rcPrecedente = precedente != nullptr ? precedente->NbreDeRC() : 0;
    if (precedente != nullptr && precedente->IndexZone() != phrase.IndexZone())
        return false;
    if (rcPrecedente >= 2)
        return false;
    if (AuDela(phrase.DonneFinPhDsCorrecteur(false), depart, kPorteeProlongement))
        return false;
    if (rcPrecedente == 1) {
        // The paragraph that starts here ends with the first sentence followed
        // by a line break, or with the text.
        std::size_t fin = indice;
        while (fin + 1 < d->phrases.size() && d->phrases[fin]->NbreDeRC() == 0)
            ++fin;
        if (AuDela(d->phrases[fin]->DonneFinPhDsCorrecteur(false), depart, kPorteeProlongement))
            return false;
    }
    return true;
}

std::vector<std::pair<int32_t, int32_t>> CtrlCorrImpl::DonneStatistiquesLangues(int32_t critere, int32_t debut,
                                                                                int32_t fin, int32_t nbPhrasesMax,
                                                                                uint32_t langues)
{
    std::vector<std::pair<int32_t, int32_t>> intervalles;
    bool const garderCourts = critere == kCritereTousLesIntervalles;
    auto const retireDernierSiCourt = [&] {
        if (!garderCourts && !intervalles.empty() &&
            intervalles.back().second - intervalles.back().first < kLgMinIntervalle)
            intervalles.pop_back();
    };
    bool ouvert = false;
    bool rompu = false;
    int32_t langueIntervalle = 0;
    std::size_t const nb = std::min<std::size_t>(d->phrases.size(), std::size_t(std::max(nbPhrasesMax, 0)));
    for (std::size_t i = 0; i < nb; ++i) {
        PhraseImpl const &phrase = *d->phrases[i];
        int32_t const debutPhrase = phrase.DonneDebutPhDsCorrecteur();
        int32_t const finPhrase = phrase.DonneFinPhDsCorrecteur(false);
        if (debutPhrase >= fin)
            break;
        if (finPhrase <= debut)
            continue;
        if (!RespecteCritereLangue(phrase, critere, langues)) {
            rompu = true;
            continue;
        }
        int32_t const langue =
            phrase.DonneInfoLangues(contexte.DonnePrefs().LanguesActives() & d->languesActives).langueDominante;
        if (ouvert && !rompu && langue == langueIntervalle && PeutProlongerIntervalle(i, intervalles.back().first)) {
            intervalles.back().second = finPhrase;
            continue;
        }
        retireDernierSiCourt();
        int32_t const finMax = int32_t(std::min<int64_t>(int64_t(debutPhrase) + kLgMaxIntervalle, finPhrase));
        intervalles.emplace_back(debutPhrase, finMax);
        ouvert = true;
        rompu = false;
        langueIntervalle = langue;
    }
    retireDernierSiCourt();
    return intervalles;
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

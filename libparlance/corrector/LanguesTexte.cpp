#include "libparlance/corrector/LanguesTexte.h"

#include <algorithm>
#include <array>

#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"

namespace languestexte {

namespace {

// Language codes that have a slot in the statistics (index 0 is the total).
constexpr int32_t kNbLangues = 4;
// The share above which one language is the text's.
constexpr double kPartDominante = 0.8;
// The criterion that keeps every run, however short.
constexpr int32_t kCritereTousLesIntervalles = 9;
// The criterion that keeps French sentences only.
constexpr int32_t kCritereFrancais = 3;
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

int32_t Fin(PhraseImpl const &phrase)
{
    return phrase.DonneFinPhDsCorrecteur(false);
}

// Whether a run that starts at depart may go on through sentence i.
bool PeutProlonger(Phrases phrases, std::size_t i, int32_t depart)
{
    PhraseImpl const &phrase = *phrases[i];
    PhraseImpl const *precedente = i > 0 ? phrases[i - 1].get() : nullptr;
    int32_t const rcPrecedente = precedente != nullptr ? precedente->NbreDeRC() : 0;
    if (precedente != nullptr && precedente->IndexZone() != phrase.IndexZone())
        return false;
    if (rcPrecedente >= 2)
        return false;
    if (AuDela(Fin(phrase), depart, kPorteeProlongement))
        return false;
    if (rcPrecedente == 1) {
        // The paragraph that starts here ends with the first sentence followed
        // by a line break, or with the text.
        std::size_t fin = i;
        while (fin + 1 < phrases.size() && phrases[fin]->NbreDeRC() == 0)
            ++fin;
        if (AuDela(Fin(*phrases[fin]), depart, kPorteeProlongement))
            return false;
    }
    return true;
}

} // namespace

void AjoutePhrase(StatistiquesLangues &stats, PhraseImpl const &phrase, bool premiereMoitie)
{
    // The sentence's own share, kept while its segments stay as they are: the
    // statistics are gathered again for every sentence at each take.
    std::array<int64_t, 4> const &part = phrase.DonnePartLangues();
    for (std::size_t n = 0; n < part.size(); ++n) {
        stats.Totaux[n] += part[n];
        if (premiereMoitie)
            stats.PremiereMoitie[n] += part[n];
    }
}

eLangue LanguePrincipale(StatistiquesLangues const &stats)
{
    int32_t meilleure = 0;
    for (int32_t n = 1; n < kNbLangues; ++n)
        if (stats.Totaux[std::size_t(n)] > (meilleure == 0 ? 0 : stats.Totaux[std::size_t(meilleure)]))
            meilleure = n;
    return static_cast<eLangue>(meilleure);
}

eLangue LangueDominante(StatistiquesLangues const &stats, uint32_t actives, eLangue repli)
{
    // In double: the total may be 0.
    double const total = stats.Totaux[0];
    int32_t premiereMoitie = 0;
    for (int32_t n = 0; n < kNbLangues; ++n) {
        if ((actives & (uint32_t(1) << n)) == 0)
            continue;
        if (total > 0 && stats.Totaux[std::size_t(n)] / total > kPartDominante)
            return static_cast<eLangue>(n);
        int64_t const compte = stats.PremiereMoitie[std::size_t(n)];
        if (compte > 0 && (premiereMoitie == 0 || compte > stats.PremiereMoitie[std::size_t(premiereMoitie)]))
            premiereMoitie = n;
    }
    return premiereMoitie != 0 ? static_cast<eLangue>(premiereMoitie) : repli;
}

std::vector<double> Pourcentages(StatistiquesLangues const &stats)
{
    std::vector<double> pourcentages(kNbLangues, 0.0);
    double const total = stats.Totaux[0];
    if (total > 0)
        for (int32_t n = 1; n < kNbLangues; ++n)
            pourcentages[std::size_t(n)] = stats.Totaux[std::size_t(n)] * 100.0 / total;
    return pourcentages;
}

uint32_t LanguesPresentes(StatistiquesLangues const &stats)
{
    uint32_t masque = 0;
    for (int32_t n = 1; n < kNbLangues; ++n)
        if (stats.Totaux[std::size_t(n)] > 0)
            masque |= uint32_t(1) << n;
    return masque;
}

bool RespecteCritere(PhraseImpl const &phrase, int32_t critere, uint32_t langues, uint32_t masqueMesure)
{
    if (langues != 6 && (phrase.DonneLangues() & langues) == 0)
        return false;
    InfoLangues const info = phrase.DonneInfoLangues(masqueMesure);
    // No language holds half of the sentence, and the sentence is too short
    // for the rest to be noise. (The masked languages' share together, the
    // ratio, would let a short sentence split between French and English pass
    // as either.)
    if (info.partLangueDominante < 0.5 && info.lgTotale < 80)
        return false;
    return critere != kCritereFrancais || info.langueDominante == static_cast<int32_t>(eLangue::Francais);
}

bool IntervalleRespecteCritere(Phrases phrases, int32_t debut, int32_t fin, int32_t critere, uint32_t langues,
                               uint32_t masqueMesure)
{
    for (std::shared_ptr<PhraseImpl> const &phrase : phrases) {
        if (Fin(*phrase) <= debut)
            continue;
        if (phrase->DonneDebutPhDsCorrecteur() >= fin)
            return true;
        if (!RespecteCritere(*phrase, critere, langues, masqueMesure))
            return false;
    }
    return true;
}

std::vector<std::pair<int32_t, int32_t>> IntervallesRespectantCritere(Phrases phrases, int32_t critere,
                                                                      int32_t debut, int32_t fin,
                                                                      int32_t nbPhrasesMax, uint32_t langues,
                                                                      uint32_t masqueMesure)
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
    std::size_t const nb = std::min<std::size_t>(phrases.size(), std::size_t(std::max(nbPhrasesMax, 0)));
    for (std::size_t i = 0; i < nb; ++i) {
        PhraseImpl const &phrase = *phrases[i];
        int32_t const debutPhrase = phrase.DonneDebutPhDsCorrecteur();
        int32_t const finPhrase = Fin(phrase);
        if (debutPhrase >= fin)
            break;
        if (finPhrase <= debut)
            continue;
        if (!RespecteCritere(phrase, critere, langues, masqueMesure)) {
            rompu = true;
            continue;
        }
        int32_t const langue = phrase.DonneInfoLangues(masqueMesure).langueDominante;
        if (ouvert && !rompu && langue == langueIntervalle && PeutProlonger(phrases, i, intervalles.back().first)) {
            intervalles.back().second = finPhrase;
            continue;
        }
        retireDernierSiCourt();
        intervalles.emplace_back(debutPhrase,
                                 int32_t(std::min<int64_t>(int64_t(debutPhrase) + kLgMaxIntervalle, finPhrase)));
        ouvert = true;
        rompu = false;
        langueIntervalle = langue;
    }
    retireDernierSiCourt();
    return intervalles;
}

} // namespace languestexte

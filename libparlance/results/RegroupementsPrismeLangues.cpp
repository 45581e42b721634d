/*
 * Feeds sentences that enter or leave the text to one grouping per language, and passes the
 * groupings' events on with their language added. Each grouping works through two functors that
 * share a cache: the cutting functor writes the run starts of a sentence and the membership
 * functor reads them back, so a sentence has to be cut before its pieces can be recognised. While
 * sending is off, entering sentences only collect in a waiting set, but leaving ones still reach
 * the groupings.
 */
#include "libparlance/results/RegroupementsPrismeLangues.h"

#include <optional>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/types/PositionsPhrase.h"

RegroupementsPrismeLangues::RegroupementsPrismeLangues(Rappels rappels)
    : nouveauGroupeLangue(std::move(std::get<0>(rappels))), detruireGroupeLangue(std::move(std::get<1>(rappels)))
{
    envoiActif = true;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais, eLangue::Autre})
        groupementsParLangue.emplace(langue, DonneRegroupementLangue(langue));
}

// Destruction withdraws nothing, since the groupings' own destructors call no callback; Raz is the
// call that withdraws the groups.
RegroupementsPrismeLangues::~RegroupementsPrismeLangues() = default;

std::unique_ptr<RegroupementIncremental> RegroupementsPrismeLangues::DonneRegroupementLangue(eLangue langue)
{
    // The first use creates the entry. Both functors must get this same one, since the membership
    // test reads what the cutting wrote.
    CacheDecoupage &cache = caches[langue];
    auto regroupement = std::make_unique<RegroupementIncremental>(DonneFoncteurEstLangue(langue, cache),
                                                                  DonneFoncteurDecoupeSelonLangue(langue, cache));
    regroupement->callbackNouveauGroupe = DonneCallbackNouveauGroupe(langue);
    regroupement->callbackDetruireGroupe = DonneCallbackDetruireGroupe(langue);
    return regroupement;
}

RegroupementIncremental::RappelGroupe RegroupementsPrismeLangues::DonneCallbackNouveauGroupe(eLangue langue) const
{
    return [this, langue](Intervalle const &intervalle) { nouveauGroupeLangue(langue, intervalle); };
}

RegroupementIncremental::RappelGroupe RegroupementsPrismeLangues::DonneCallbackDetruireGroupe(eLangue langue) const
{
    return [this, langue](Intervalle const &intervalle) { detruireGroupeLangue(langue, intervalle); };
}

RegroupementIncremental::FoncteurDecoupePhrase
RegroupementsPrismeLangues::DonneFoncteurDecoupeSelonLangue(eLangue langue, CacheDecoupage &cache)
{
    return [langue, &cache](Phrase phrase) {
        std::vector<Intervalle> morceaux;
        ::Phrase const *texte = phrase.DonnePhrase();
        // The loop relies on half-open spans in text order. With 10 tokens and spans [2, 5) and
        // [7, 10), the pieces are 0-1, 2-4, 5-6 and 7-9, and the recorded starts are 2 and 7.
        std::vector<EmpanLangue> const empans = texte->DonneEmpansLangue(langue);
        int32_t const nbJetons = texte->NbJetonsOpt().value_or(0);
        int32_t precedent = 0;
        if (!empans.empty()) {
            std::set<Jeton> &debuts = cache.debutsParPhrase[phrase];
            debuts.clear();
            for (EmpanLangue const &empan : empans) {
                if (precedent < empan.debut)
                    morceaux.emplace_back(Jeton(phrase, precedent), Jeton(phrase, empan.debut - 1));
                morceaux.emplace_back(Jeton(phrase, empan.debut), Jeton(phrase, empan.fin - 1));
                debuts.insert(Jeton(phrase, empan.debut));
                precedent = empan.fin;
            }
        }
        if (precedent < nbJetons)
            morceaux.emplace_back(Jeton(phrase, precedent), Jeton(phrase, nbJetons - 1));
        return morceaux;
    };
}

RegroupementIncremental::FoncteurEstDansGroupe RegroupementsPrismeLangues::DonneFoncteurEstLangue(eLangue,
                                                                                                  CacheDecoupage &cache)
{
    // The cache is the language's own: the language itself need not be read.
    return [&cache](Intervalle const &intervalle) {
        // The sentence is taken from the token itself, because NouvellePhrase may have moved a
        // piece's first token back to the start of a group in an earlier sentence.
        auto trouve = cache.debutsParPhrase.find(intervalle.first.DonneIterateurPhrases());
        return trouve != cache.debutsParPhrase.end() && trouve->second.count(intervalle.first) != 0;
    };
}

void RegroupementsPrismeLangues::AjusteIntervallesPourNouvellePhrase(Phrase const &phrase)
{
    for (auto &[langue, regroupement] : groupementsParLangue)
        regroupement->NouvellePhrase(phrase);
}

void RegroupementsPrismeLangues::AjusteIntervallesPourPhraseSupprimee(Phrase const &phrase)
{
    for (auto &[langue, regroupement] : groupementsParLangue)
        regroupement->EffacePhrase(phrase);
    // The keys are iterators on the leaving sentence, so they are dropped while it is still in the
    // text.
    for (auto &[langue, cache] : caches)
        cache.debutsParPhrase.erase(phrase);
}

void RegroupementsPrismeLangues::InserePhrase(Phrase phrase)
{
    if (envoiActif)
        AjusteIntervallesPourNouvellePhrase(phrase);
    else
        phrasesEnAttente.insert(phrase);
}

void RegroupementsPrismeLangues::LiberePhrase(Phrase phrase)
{
    // A waiting sentence was never grouped, but its leaving may still bring two
    // runs together (a sentence that separated them left while it waited), so
    // the groupings are told in every case.
    phrasesEnAttente.erase(phrase);
    AjusteIntervallesPourPhraseSupprimee(phrase);
}

void RegroupementsPrismeLangues::Raz()
{
    for (auto &[langue, regroupement] : groupementsParLangue)
        regroupement->Vider();
    // Only the inner maps are emptied: clearing caches itself would destroy the entries that the
    // functors hold by reference.
    for (auto &[langue, cache] : caches)
        cache.debutsParPhrase.clear();
    phrasesEnAttente.clear();
}

void RegroupementsPrismeLangues::ChangeActivationEnvoiDetectionsPrismesGlobales(bool actif)
{
    if (actif == envoiActif)
        return;
    envoiActif = actif;
    if (!actif)
        return;
    // These sentences already sit in the text, so each may touch groups formed around it. Two
    // waiting neighbours A and B wholly in one language give three events: A announced, A
    // withdrawn, then A to B announced.
    for (Phrase const &phrase : phrasesEnAttente)
        AjusteIntervallesPourNouvellePhrase(phrase);
    phrasesEnAttente.clear();
}

RegroupementIncremental const *RegroupementsPrismeLangues::DonneRegroupement(eLangue langue) const
{
    // A lookup with find adds no empty entry for an unknown language. The grouping stays owned by
    // this object.
    auto trouve = groupementsParLangue.find(langue);
    return trouve == groupementsParLangue.end() ? nullptr : trouve->second.get();
}

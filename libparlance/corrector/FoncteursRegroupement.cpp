/*
 * Builds the closures that cut a sentence into inclusive token spans and those that test a span by
 * its first token. The splitters ask NbJetons for the sentence's length and pair two positions
 * with Intervalle; the predicates go back from the span's first position to its sentence and read
 * the analysis there. The analysis is fetched again at each call, so a sentence must have one by
 * the time a closure that reads it runs.
 */
#include "libparlance/corrector/FoncteursRegroupement.h"

#include <optional>

#include "libparlance/types/Phrase.h"
#include "libparlance/results/ResAnalyse.h"

namespace correcteur::incremental {

namespace {

ResAnalyse const &Analyse(IterateurPhrases const &phrase)
{
    return *phrase->analyse;
}

// The sentence's token count when it has at least one token.
std::optional<int32_t> NbJetons(IterateurPhrases const &phrase)
{
    std::optional<int32_t> const n = phrase.DonnePhrase()->NbJetonsOpt();
    if (!n.has_value() || *n <= 0)
        return std::nullopt;
    return n;
}

// Both ends are included: a sentence of n tokens is the span 0 to n - 1. An empty span cannot be
// expressed, so callers leave it out instead of building one.
IntervalleJetons Intervalle(IterateurPhrases const &phrase, int32_t premier, int32_t dernier)
{
    return {IterateurJetonsTexte(phrase, premier), IterateurJetonsTexte(phrase, dernier)};
}

eLangue LanguePremierJeton(IntervalleJetons const &intervalle)
{
    IterateurJetonsTexte const &premier = intervalle.first;
    return Analyse(premier.DonneIterateurPhrases()).DonneLangueJeton(premier.DonneNoJeton());
}

} // namespace

PredicatIntervalleJetons DonneFoncteurContientDialogue()
{
    return [](IntervalleJetons const &intervalle) {
        IterateurJetonsTexte const &premier = intervalle.first;
        return Analyse(premier.DonneIterateurPhrases()).EstDansDialogue(premier.DonneNoJeton());
    };
}

PredicatIntervalleJetons DonneFoncteurEstLangue(eLangue langue)
{
    return [langue](IntervalleJetons const &intervalle) { return LanguePremierJeton(intervalle) == langue; };
}

PredicatIntervalleJetons DonneFoncteurEstLangueParZone(std::unordered_map<int, eLangue> langues)
{
    return [langues = std::move(langues)](IntervalleJetons const &intervalle) {
        // The zone is taken from the span's own sentence at each call, so one predicate serves
        // sentences of several zones.
        auto const zone = langues.find(intervalle.first.DonneIterateurPhrases().DonnePhrase()->IndexZone());
        eLangue const attendue = zone != langues.end() ? zone->second : eLangue{};
        return LanguePremierJeton(intervalle) == attendue;
    };
}

DecoupeurPhrase DonneFoncteurDecoupeSelonReformulation()
{
    return [](IterateurPhrases phrase) {
        std::vector<IntervalleJetons> intervalles;
        if (std::optional<int32_t> const n = NbJetons(phrase))
            intervalles.push_back(Intervalle(phrase, 0, *n - 1));
        return intervalles;
    };
}

DecoupeurPhrase DonneFoncteurDecoupeSelonDialogue()
{
    return [](IterateurPhrases phrase) {
        std::vector<IntervalleJetons> intervalles;
        std::optional<int32_t> const nbJetons = NbJetons(phrase);
        if (!nbJetons)
            return intervalles;
        int32_t const n = *nbJetons;
        ResAnalyse const &analyse = Analyse(phrase);
        // With 10 tokens of which only 3 and 6 are in dialogue, the spans are 0 to 2, 3 to 6 and 7
        // to 9. A dialogue that touches an end of the sentence leaves out the span on that side.
        if (analyse.ContientDialogue()) {
            int32_t debut = 0;
            while (debut < n && !analyse.EstDansDialogue(debut))
                ++debut;
            if (debut < n) {
                // The dialogue runs from its first to its last token in dialogue,
                // whatever lies between.
                int32_t fin = n - 1;
                // This stops at debut at the latest, since that token is known to be in dialogue.
                while (fin > debut && !analyse.EstDansDialogue(fin))
                    --fin;
                if (debut > 0)
                    intervalles.push_back(Intervalle(phrase, 0, debut - 1));
                intervalles.push_back(Intervalle(phrase, debut, fin));
                if (fin < n - 1)
                    intervalles.push_back(Intervalle(phrase, fin + 1, n - 1));
            }
        }
        // Also reached when the analysis announces a dialogue but none of the tokens lies in it:
        // debut has then run up to n and nothing was added.
        if (intervalles.empty())
            intervalles.push_back(Intervalle(phrase, 0, n - 1));
        return intervalles;
    };
}

DecoupeurPhrase DonneFoncteurDecoupeSelonLangue()
{
    return [](IterateurPhrases phrase) {
        std::vector<IntervalleJetons> intervalles;
        std::vector<EmpanLangue> const empans = Analyse(phrase).DonneEmpansLangue();
        if (empans.size() == 1) {
            // A single run stands for the whole sentence, blanks and
            // punctuation around it included.
            if (std::optional<int32_t> const n = NbJetons(phrase))
                intervalles.push_back(Intervalle(phrase, 0, *n - 1));
        } else {
            // The runs are half-open while spans include their last token: a run from 4 to 9
            // becomes the tokens 4 to 8. Without any run the list stays empty.
            for (EmpanLangue const &empan : empans)
                intervalles.push_back(Intervalle(phrase, empan.debut, empan.fin - 1));
        }
        return intervalles;
    };
}

} // namespace correcteur::incremental

#pragma once

// An in-memory incremental text for the groupings' tests: sentences named by a
// letter, ordered by rank, each with its tokens given as a string of marks (one
// character per token) and its language spans. The groupings only walk the
// table, the token counts, the UUIDs and the language spans, so that is all the
// fake sentence answers.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/corrector/IterateursTexte.h"
#include "libparlance/corrector/PositionsPhrase.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace essai_regroupement {

using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::DonneesPhrase;
using correcteur::incremental::IterateurJetonsTexte;
using correcteur::incremental::IterateurPhrases;
using correcteur::incremental::TablePhrases;

// A sentence: one mark per token ('.' marks a token outside every group in the
// tests that group by marks; in the language tests 'f', 'e', 'u' are French,
// English and undetermined tokens). No token count at all when sansJetons.
class PhraseMarquee : public fixture::PhraseNeutre {
public:
    PhraseMarquee(char nom, uint32_t rangOrigine, std::string marques) : nom(nom), marques(std::move(marques))
    {
        rangOrig = rangOrigine;
        uuid.data[0] = static_cast<uint8_t>(nom);
        uuid.data[15] = static_cast<uint8_t>(rangOrigine);
    }
    std::optional<int32_t> NbJetonsOpt() const override
    {
        if (sansJetons)
            return std::nullopt;
        return static_cast<int32_t>(marques.size());
    }
    // The maximal runs of the language's mark.
    std::vector<EmpanLangue> DonneEmpansLangue(eLangue langue) const override
    {
        char const marque = MarqueDe(langue);
        std::vector<EmpanLangue> empans;
        for (int32_t i = 0; i < static_cast<int32_t>(marques.size());) {
            int32_t j = i;
            while (j < static_cast<int32_t>(marques.size()) &&
                   marques[static_cast<size_t>(j)] == marques[static_cast<size_t>(i)])
                ++j;
            if (marques[static_cast<size_t>(i)] == marque)
                empans.emplace_back(i, j, langue);
            i = j;
        }
        return empans;
    }
    static char MarqueDe(eLangue langue)
    {
        switch (langue) {
        case eLangue::Francais: return 'f';
        case eLangue::Anglais: return 'e';
        case eLangue::Autre: return 'u';
        default: return '?';
        }
    }

    char nom;
    std::string marques;
    bool sansJetons = false;
};

class TexteFactice : public ConteneurTexte {
public:
    TablePhrases const &DonneTablePhrases() const override { return phrases; }
    bool EstPhraseVisible(::Phrase const &phrase) const override { return !cachees.contains(&phrase); }

    IterateurPhrases Ajoute(PhraseMarquee &phrase)
    {
        phrases[&phrase] = DonneesPhrase{};
        return DonneIterateurPhrases(&phrase);
    }
    void Retire(PhraseMarquee const &phrase) { phrases.erase(&phrase); }
    IterateurPhrases Position(PhraseMarquee const &phrase) const { return DonneIterateurPhrases(&phrase); }

    TablePhrases phrases;
    std::set<::Phrase const *> cachees;
};

// "a2": token 2 of sentence a; "fin" past the end of the text.
inline std::string NomJeton(IterateurJetonsTexte const &jeton)
{
    if (!jeton.DonneIterateurPhrases().EstValide())
        return "fin";
    auto const *phrase = static_cast<PhraseMarquee const *>(jeton.DonneIterateurPhrases().DonnePhrase());
    return std::string(1, phrase->nom) + std::to_string(jeton.DonneNoJeton());
}

// "a2-c0".
inline std::string NomIntervalle(std::pair<IterateurJetonsTexte, IterateurJetonsTexte> const &intervalle)
{
    return NomJeton(intervalle.first) + "-" + NomJeton(intervalle.second);
}

// The groups rebuilt from scratch: maximal runs of the tokens whose mark belongs,
// over the shown sentences in text order, as "a1-c0".
inline std::vector<std::string> GroupesDeReference(TexteFactice const &texte,
                                                   std::function<bool(char)> const &appartient)
{
    std::vector<std::string> groupes;
    std::optional<IterateurJetonsTexte> debut;
    std::optional<IterateurJetonsTexte> dernier;
    auto ferme = [&] {
        if (debut)
            groupes.push_back(NomIntervalle({*debut, *dernier}));
        debut.reset();
    };
    for (IterateurPhrases it = texte.DebutTexte(); it.EstValide(); ++it) {
        auto const *phrase = static_cast<PhraseMarquee const *>(it.DonnePhrase());
        for (size_t i = 0; i < phrase->marques.size(); ++i) {
            if (!appartient(phrase->marques[i])) {
                ferme();
                continue;
            }
            IterateurJetonsTexte const jeton(it, int32_t(i));
            if (!debut)
                debut = jeton;
            dernier = jeton;
        }
    }
    ferme();
    return groupes;
}

} // namespace essai_regroupement

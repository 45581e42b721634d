#pragma once

// An in-memory incremental text for the groupings' tests: sentences named by a
// letter, ordered by rank, each with its tokens given as a string of marks (one
// character per token) and its language spans. The groupings only walk the
// table, the token counts, the UUIDs and the language spans, so that is all the
// fake sentence answers.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/PositionsPhrase.h"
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

// The sentences of an in-memory text driven by operations, and the journal of a
// grouping's events. "+c:x.x" inserts sentence c (ordered by its letter) with
// one mark per token, "+c!" inserts it without a token count, "-c" removes it,
// "~c:..x" analyses it again (told to leave, changed, told to enter); the other
// operations are the grouping's own.
class BancTexteMarque {
public:
    virtual ~BancTexteMarque() = default;

    void Applique(std::string const &operation)
    {
        char const genre = operation.empty() ? ' ' : operation[0];
        if (genre != '+' && genre != '-' && genre != '~')
            return AppliqueAutre(operation);
        char const nom = operation.at(1);
        if (genre == '+') {
            PhraseMarquee &phrase = Phrase(nom, operation.size() > 3 ? operation.substr(3) : "");
            phrase.sansJetons = operation.size() > 2 && operation[2] == '!';
            Insere(texte.Ajoute(phrase));
        } else if (genre == '-') {
            Libere(texte.Position(*phrases.at(nom)));
            texte.Retire(*phrases.at(nom));
            phrases.erase(nom);
        } else {
            PhraseMarquee &phrase = *phrases.at(nom);
            Libere(texte.Position(phrase));
            phrase.marques = operation.substr(3);
            Insere(texte.Position(phrase));
        }
    }

    // Applies the operations of avant, forgets their events, then applies the
    // operations whose events a test checks.
    void Rejoue(std::vector<std::string> const &avant, std::vector<std::string> const &operations)
    {
        for (std::string const &operation : avant)
            Applique(operation);
        evenements.clear();
        for (std::string const &operation : operations)
            Applique(operation);
    }

    PhraseMarquee &Phrase(char nom, std::string const &marques)
    {
        auto &phrase = phrases[nom];
        phrase = std::make_unique<PhraseMarquee>(nom, uint32_t(nom - 'a' + 1) * 10, marques);
        return *phrase;
    }

    // signe '+' announces the group nom, '-' withdraws it; each withdrawal must
    // follow an announcement of the same group.
    void Note(char signe, std::string const &nom)
    {
        evenements.push_back(signe + nom);
        if (signe == '+')
            EXPECT_TRUE(annonces.insert(nom).second) << "announced twice: " << nom;
        else
            EXPECT_EQ(annonces.erase(nom), 1u) << "withdrawn without being announced: " << nom;
    }
    // The groups announced and not withdrawn, sorted.
    std::vector<std::string> Annonces() const { return {annonces.begin(), annonces.end()}; }

    TexteFactice texte;
    std::map<char, std::unique_ptr<PhraseMarquee>> phrases;
    std::vector<std::string> evenements;
    std::set<std::string> annonces;

protected:
    virtual void Insere(IterateurPhrases phrase) = 0;
    virtual void Libere(IterateurPhrases phrase) = 0;
    virtual void AppliqueAutre(std::string const &operation) = 0;
};

// The seed of a randomised test: the given one, unless QUORVEL_GRAINE names
// another (to try more sequences, or to replay one).
inline unsigned GraineAleatoire(unsigned parDefaut)
{
    char const *graine = std::getenv("QUORVEL_GRAINE");
    return graine != nullptr ? unsigned(std::strtoul(graine, nullptr, 10)) : parDefaut;
}

// Sorted.
inline std::vector<std::string> Trie(std::vector<std::string> noms)
{
    std::sort(noms.begin(), noms.end());
    return noms;
}

} // namespace essai_regroupement

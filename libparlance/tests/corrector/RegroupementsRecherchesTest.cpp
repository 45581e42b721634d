// Where a new heaviness occurrence joins a group: the search to its right (the
// first following occurrence in reach and compatible, overlapping ones skipped,
// the walk stopped by the first one out of reach) and to its left (the same
// backwards, skipping occurrences whose first token is in another language).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/tests/corrector/RegroupementsTexteFactice.h"

namespace {

using namespace regroupementstexte;

// One occurrence: its kind and its tokens in the sentence.
struct Occ {
    char genre;
    int32_t debut;
    int32_t fin;
};

struct PhraseOcc {
    uint32_t rang;
    std::vector<Occ> occurrences;
    eLangue langue = eLangue::Francais;
};

// Two occurrences go together when their kinds are equal; in reach when at most
// `portee` sentences lie between them (within one sentence, always).
RegroupementsLourdeurs Cree(TexteFactice &texte, std::vector<PhraseOcc> const &phrases, int portee)
{
    auto dansEmpan = [portee](IterateurJetonsTexte const &g, IterateurJetonsTexte const &d, int, Phrase const *) {
        int entre = 0;
        IterateurPhrases a = g.DonneIterateurPhrases();
        for (; a.EstValide() && a != d.DonneIterateurPhrases(); ++a)
            ++entre;
        return entre - 1 <= portee;
    };
    return RegroupementsLourdeurs(
        &texte,
        [phrases](IterateurPhrases phrase, OccurrenceLourdeur::Emission const &emets) {
            for (PhraseOcc const &p : phrases)
                if (p.rang == phrase.DonnePhrase()->DonneRangOrig())
                    for (Occ const &o : p.occurrences)
                        emets(IterateurJetonsTexte(phrase, o.debut), IterateurJetonsTexte(phrase, o.fin), 1,
                              DataOccurrenceLourdeur{IdPrisme::DepuisMot(static_cast<uint16_t>(o.genre))});
        },
        dansEmpan,
        [](OccurrenceLourdeur const &g, OccurrenceLourdeur const &d, Phrase const *) { return g.data == d.data; },
        [](OccurrenceLourdeur const &, OccurrenceLourdeur const &) { return 0; },
        [](regroupements::Groupe const &, RegroupementsLourdeurs::TableAssociationsGroupeOccurrence const &,
           std::optional<RegroupementsLourdeurs::PlageAssociations> const &) { return false; });
}

// The groups, each as its occurrences' first tokens "rang.jeton" in order.
std::vector<std::string> Groupes(RegroupementsLourdeurs const &r)
{
    std::vector<std::string> groupes;
    uint64_t courant = ~uint64_t(0);
    for (auto const &[id, occurrence] : r.DonneAssociationsGroupeOccurrence()) {
        if (id != courant) {
            groupes.emplace_back();
            courant = id;
        } else {
            groupes.back() += ",";
        }
        groupes.back() += Position(occurrence.DonneDebut());
    }
    return groupes;
}

struct Cas {
    char const *nom;
    int portee;
    // Inserted in this order, the last one being the new occurrences.
    std::vector<PhraseOcc> phrases;
    std::vector<std::string> groupes;
};

Cas const kCas[] = {
    {"a lone occurrence makes its own group", 1, {{0, {{'A', 0, 0}}}}, {"0.0"}},
    // The nearest following occurrence is of another kind: the next one in
    // reach is taken.
    {"right: the next compatible occurrence in reach", 1,
     {{1, {{'B', 0, 0}, {'A', 1, 1}}}, {0, {{'A', 0, 0}}}},
     {"1.0", "0.0,1.1"}},
    {"right: the first occurrence out of reach stops the walk", 0,
     {{2, {{'A', 0, 0}}}, {1, {}}, {0, {{'A', 0, 0}}}},
     {"2.0", "0.0"}},
    // An occurrence that starts before the new one ends is no neighbour.
    {"an overlapping occurrence is skipped", 1,
     {{0, {{'A', 1, 3}, {'A', 2, 2}}}},
     {"0.1", "0.2"}},
    {"right: the language does not matter", 0,
     {{1, {{'A', 0, 0}}, eLangue::Anglais}, {0, {{'A', 0, 0}}}},
     {"0.0,1.0"}},
    {"left: an occurrence in another language is skipped", 0,
     {{0, {{'A', 0, 0}}, eLangue::Anglais}, {1, {{'A', 0, 0}}}},
     {"0.0", "1.0"}},
    {"left: the nearest compatible occurrence in the language", 1,
     {{0, {{'A', 0, 0}}}, {1, {{'A', 0, 0}}, eLangue::Anglais}, {2, {{'A', 0, 0}}}},
     {"0.0,2.0", "1.0"}},
};

TEST(RechercheDeGroupe, AGaucheEtADroite)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TexteFactice texte;
        RegroupementsLourdeurs r = Cree(texte, c.phrases, c.portee);
        for (PhraseOcc const &p : c.phrases) {
            Script script;
            script.nbJetons = 4;
            texte.Place(p.rang, script);
            texte.phrases.at(p.rang)->langue = p.langue;
            r.InserePhrase(texte.It(p.rang));
        }
        EXPECT_EQ(Groupes(r), c.groupes);
    }
}

} // namespace

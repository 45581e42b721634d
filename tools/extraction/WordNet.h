#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvel::extraction {

// The parts of WordNet the English extraction reads: the lemmas of the four
// index files (index.noun, index.verb, index.adj, index.adv) and the irregular
// forms of the exception files (noun.exc, ...: "form lemma [lemma...]").
// Lemmas are lower case, multi-word lemmas joined by "_".
class WordNet {
public:
    enum Pos { Nom = 0, Verbe = 1, Adj = 2, Adv = 3 };

    // Reads the eight files of `dossier`; throws std::runtime_error naming the
    // file and line for a missing file or a line that is not of the format.
    explicit WordNet(std::string const &dossier);
    // Small in-memory WordNet (tests).
    WordNet() = default;
    void AjouteLemme(Pos p, std::string lemme) { lemmes[p].insert(std::move(lemme)); }
    void AjouteException(Pos p, std::string forme, std::string lemme) { exceptions[p][std::move(forme)].push_back(std::move(lemme)); }

    bool EstLemme(Pos p, std::string_view mot) const;
    // The lemmas of several words ("depository_financial_institution"), sorted.
    std::vector<std::string> LemmesComposes(Pos p) const;
    // The lemmas of an irregular form, empty if it is none.
    std::vector<std::string> const &Exceptions(Pos p, std::string_view forme) const;
    // Every lemma an irregular form of `lemme` has: the forms listed for it.
    std::vector<std::string> const &FormesIrregulieres(Pos p, std::string_view lemme) const;

private:
    std::unordered_set<std::string> lemmes[4];
    std::unordered_map<std::string, std::vector<std::string>> exceptions[4];
    mutable std::unordered_map<std::string, std::vector<std::string>> inverses[4];
    mutable bool inversesFaits[4] = {false, false, false, false};
};

// ASCII lower case (WordNet's lemmas are ASCII).
std::string Minuscules(std::string_view s);

} // namespace quorvel::extraction

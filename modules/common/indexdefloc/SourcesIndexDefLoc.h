#pragma once

// The occurrences of a language's entries gathered from the staged dictionary
// sources, for the index of definitions and locutions (IndexDefLoc.h):
//   - definitions (the text the definitions file is written from, format of
//     modules/common/multilingue/SourceDefinitions.h): every word of the
//     definition number k of entry W (its k-th "motdef") gives, to each entry
//     that word is a form of, an occurrence (W, kDefinition, k, the word's
//     rank in the text). Words that are a form of a function word (pronoun,
//     determiner, preposition, conjunction, auxiliary) are left out: they
//     occur in almost every text and no query looks for them there;
//   - multi-word entries of the lexicon (a lemma with a blank): each of its
//     words gives, to each entry it is a form of, function words included,
//     (W, kLocution, 0, the word's rank);
//   - synonyms (the text the synonyms file is written from, tools/dicoml/
//     ecris_synonymes.cpp): every member of group number g of entry W's
//     synonyms record (counted from 0 over the record's "GROUPE" lines) gives
//     (W, kind of the group, g, the member's rank among the group's words):
//     group type 1 kSynonyme, 2 kHyperonyme, 3 kHyponyme, 4 kAntonyme; every
//     group of an antonyms record kAntonyme. A member of one word is its entry
//     number; a member of several words is cut into its words as a
//     definition is. A word's record given twice keeps the last one.
// No entry gets an occurrence in its own article; a word of a text counts
// once per text (its first rank). Ranks beyond 255 are 255.
// A line that is not of the format stops with std::invalid_argument naming the
// source and the line.

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "modules/common/indexdefloc/IndexDefLoc.h"

namespace lexique {
class Lexique;
} // namespace lexique

namespace defloc {

class ConstructionIndex {
public:
    // The lexicon must outlive the object.
    explicit ConstructionIndex(lexique::Lexique const &lexique);

    void AjouteDefinitions(std::istream &source, std::string const &nom);
    void AjouteSynonymes(std::istream &source, std::string const &nom);
    void AjouteLocutions();

    // The lists by entry number, for EcrisIndexDefLoc (which sorts them).
    std::vector<std::vector<Occurrence>> PrendsListes();
    uint32_t NbEntrees() const { return nbEntrees; }
    uint64_t NbOccurrences() const { return nbOccurrences; }

    // The words of a text as the index cuts them: runs of letters and digits,
    // lower-cased.
    static std::vector<std::u16string> Mots(std::u16string_view texte);

private:
    // The entries a word is a form of (content words only unless tous).
    std::vector<uint32_t> const &Entrees(std::u16string const &mot, bool tous);
    void Ajoute(uint32_t entree, Occurrence const &o);
    // The occurrences of the words of a text at ranks from rang on, once each.
    void AjouteTexte(std::u16string_view texte, Occurrence modele, unsigned &rang);

    lexique::Lexique const &lexique;
    uint32_t nbEntrees = 0;
    uint64_t nbOccurrences = 0;
    std::vector<std::vector<Occurrence>> listes;
    std::unordered_map<std::u16string, std::vector<uint32_t>> contenus, tous;
    // Entries seen in the current text (by number), to keep the first rank.
    std::vector<uint32_t> vusDansTexte;
};

} // namespace defloc

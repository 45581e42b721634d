#pragma once

// The scored edits of a misspelled word for the probabilistic search of a
// lexicon's automaton: at each position the character kept (free), replaced,
// dropped, an extra character inserted before it, or swapped with the next one.
// The scores are negated costs in the units of the cost matrices (0 free, 4 an
// error no matrix prices), so that near words of both searches rank together,
// and follow the typing errors people make: another accent on the same letter costs
// little, a key next to the intended one on the language's keyboard (AZERTY for
// French, QWERTY for English), a doubled or undoubled letter and a swap cost
// less than any other letter. The language's lexical error transitions (rewrite
// rules such as "f" for "ph") add their own scored replacements.
//
// Built for one word, then only read: one per search, on the search's thread.

#include <string_view>
#include <vector>

#include "libcorekit/lexicon/ProbabiliteTransformation.h"

enum class eLangue : int32_t;
class ProximiteToucheClavier;
class TransitionsErreursLexicales;

namespace recherche {

class EditionsClavier : public nbk::ProbabiliteTransformation {
public:
    static constexpr double kAccent = -1.0;        // same letter, another accent (or none)
    static constexpr double kDoublement = -1.0;    // a letter doubled or undoubled
    static constexpr double kTransposition = -1.5; // two letters swapped
    static constexpr double kVoisin = -2.0;        // a neighbouring key
    static constexpr double kAutre = -4.0;         // any other substitution, insertion or deletion
    // A rewrite rule of probability p costs 4 ln p, between these bounds.
    static constexpr double kRegleMin = -3.5, kRegleMax = -1.0;

    // transitions may be null (no rewrite rules).
    EditionsClavier(std::u16string_view mot, eLangue langue, TransitionsErreursLexicales const *transitions);

    void DonneTransformations(char16_t const *mot, uint64_t position, uint64_t longueur,
                              ListeTR const *&liste) const override;

    // The letters the edits insert and substitute for the language.
    static std::u16string_view Alphabet(eLangue langue);
    // The keyboard of the language, shared and read-only.
    static ProximiteToucheClavier const &Clavier(eLangue langue);

private:
    std::vector<ListeTR> listes;
};

} // namespace recherche

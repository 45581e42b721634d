#pragma once

// The modules' order of the near words of a misspelling in the engine's lists
// (the "near words" command, the suggestions of the lexical interface), the
// analyser's own (ProposeurMots): the fewest edits first (an accent half a
// letter), then the search's edit cost (a key next to the intended one, a
// doubled letter, a swap, an accent, a sound spelt another way cost less than
// any other letter), the word's frequency class, then the engine's common
// order. Forms that
// are not both near words of the lexicon, and anagram searches, keep the
// engine's order.

#include <memory>

#include "libparlance/forms/CompareInfoFormeDico.h"

namespace recherche {

class ComparateurFormesLexique : public rdico::CompareInfoFormeDico {
public:
    // Takes the parent's searched word, options and anagram mode.
    ComparateurFormesLexique(ContextePerso const &contexte, rdico::CompareInfoFormeDico const &parent);

    std::shared_ptr<rdico::CompareInfoFormeDico> Clone() const override;
    bool operator()(Forme const &a, Forme const &b) const override;
};

} // namespace recherche

#pragma once

// The words as the grammar reads them. The segment's words keep an elided
// word with the one it leans on ("n'est", "qu'il", "l'ont" are one word for
// the spelling check); the grammar cuts them in two: the elided word ("n",
// "qu", "l", marked by its final apostrophe) and the word after. A detection
// over one of the two halves covers the whole word again once made, since a
// word's tokens are one unit of the engine's.

#include <vector>

#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles::fr {

class MotsGrammaire {
public:
    // The words of the context, elisions cut (not a word the lexicon has
    // whole, nor a word without a letter after its apostrophe).
    explicit MotsGrammaire(ContexteRegles const &contexte);

    // The context over the cut words (it refers to this object's words).
    ContexteRegles Contexte() const;

    // The detection, made over the cut words, widened to the whole words its
    // ends fall in, its correction with the rest of their text; false when
    // the positions do not hold (the detection is then dropped).
    bool Etend(Detection &detection) const;

    std::vector<analyseur::MotSegment> const &Mots() const { return mots; }

private:
    ContexteRegles const &original;
    std::vector<analyseur::MotSegment> mots;
    std::vector<bool> inconnus;
};

} // namespace regles::fr

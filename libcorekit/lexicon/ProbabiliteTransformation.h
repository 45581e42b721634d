#pragma once

// Scored transformations of a searched word: for every position of the word,
// the ways a part of it may stand for other characters of a stored form, each
// with a score. The probabilistic searches of the word lists consume them.

#include <cstdint>
#include <iosfwd>
#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class ProbabiliteTransformation {
public:
    // One transformation that may start at a position of the searched word.
    struct TR {
        uint8_t consomme = 0; // characters of the searched word it replaces
        ChaineN remplacement; // what the stored form has instead (empty: dropped)
        double score = 0.0;   // negative: an error; 0 or more: free

        TR() = default;
        TR(uint8_t consomme_, ChaineN remplacement_, double score_)
            : consomme(consomme_), remplacement(std::move(remplacement_)), score(score_)
        {
        }
        bool EstErreur() const { return score < 0.0; }
        // The better score first, so that sorted lists start with the best.
        friend bool operator<(TR const &a, TR const &b) { return a.score > b.score; }
    };

    // A transformation as applied to the searched word.
    struct TRd : TR {
        uint64_t position = 0;  // index in the searched word where it applies
        ChaineN texteRemplace;  // the characters of the searched word it consumed

        TRd() = default;
        TRd(TR const &tr, uint64_t position_, ChaineN texteRemplace_)
            : TR(tr), position(position_), texteRemplace(std::move(texteRemplace_))
        {
        }
    };

    // One block per list: a word's lists are built for each search, and a
    // node per transformation cost the search an allocation each.
    using ListeTR = ListeT<TR>;

    virtual ~ProbabiliteTransformation();
    // The transformations that may start at position of the word (longueur
    // units), in decreasing order of score; liste is left null when there is
    // none. The lists belong to the implementation and must stay valid while
    // the search runs; the searches only read them.
    virtual void DonneTransformations(char16_t const *mot, uint64_t position, uint64_t longueur,
                                      ListeTR const *&liste) const = 0;
};

// "(" consumed "," replacement "," score ")".
std::ostream &operator<<(std::ostream &os, ProbabiliteTransformation::TR const &tr);

} // namespace nbk

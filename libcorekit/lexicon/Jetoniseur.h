#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// Cuts a text into tokens, one by one or all at once. The separators are either
// a set of single characters (each one separates on its own) or, in sequence
// mode, one multi-character separator. Characters are compared exactly.
//
// The tokenizer works on its own copies of the text and the separators and is a
// value: copies carry the position along. A text that ends with a separator
// yields a last empty token, and an empty text yields exactly one empty token,
// when empty tokens are kept. An empty separator set, or an empty sequence,
// separates nothing: the rest of the text is one token.
//
// Made for ChaineN (positions of 64 bits) and UniChaine (positions of 32 bits).
template <typename Chaine, typename Position, typename Car>
class JetoniseurT {
public:
    JetoniseurT(Chaine const &texte, Chaine const &separateurs, bool sequence = false);

    // The next token; with garderVides false, empty tokens are passed over. Past
    // the last token, an empty string.
    Chaine ProchainJeton(bool garderVides);
    // Whether one more token, possibly empty, can be produced.
    bool ResteDesJetons() const;
    // The text from the position to the end; no token remains afterwards.
    Chaine ToutLeReste();
    Chaine ToutLeResteSansAvancer() const;

    static std::vector<Chaine> Jetonise(Chaine const &texte, Chaine const &separateurs, bool garderVides,
                                        bool sequence);
    static std::vector<Chaine> Jetonise(Chaine const &texte, Car separateur, bool garderVides);
    static ListeT<Chaine> JetoniseListeT(Chaine const &texte, Chaine const &separateurs, bool garderVides,
                                         bool sequence);
    static ListeT<Chaine> JetoniseListeT(Chaine const &texte, Car separateur, bool garderVides);

private:
    Position position = 0;
    Chaine texte;
    Chaine separateurs;
    bool sequence;
};

extern template class JetoniseurT<ChaineN, uint64_t, char16_t>;
extern template class JetoniseurT<UniChaine, uint32_t, char16_t>;

using JetoniseurChaineN = JetoniseurT<ChaineN, uint64_t, char16_t>;
using JetoniseurUniChaine = JetoniseurT<UniChaine, uint32_t, char16_t>;

} // namespace nbk

// Splits chaine at every separateur unit, in order. With garderVides the empty
// parts stay (an empty text gives one empty part); without, they are dropped.
// With traiterEchappements, a separator preceded by an odd run of backslashes
// belongs to its part, and in each part an escaped separator or an escaped
// backslash becomes the bare character: the parts that UniChaineJoindre joined
// with escapes come back unchanged. Empty parts are dropped only once the escapes
// are resolved, so an escaped separator at the end of a part never swallows the
// following separator.
std::vector<UniChaine> UniChaineJetonise(UniChaine const &chaine, char16_t separateur, bool garderVides,
                                         bool traiterEchappements);
// UniChaineJetonise without escapes, as a list.
std::list<UniChaine> UniChaineJetoniseEnListe(UniChaine const &chaine, char16_t separateur, bool garderVides);
// The parts with the separator between them. With echapper and a one-character
// separator, every backslash and every separator inside a part is escaped with a
// backslash first; a longer separator is never escaped.
UniChaine UniChaineJoindre(UniChaine const &separateur, std::vector<UniChaine> const &parties, bool echapper);

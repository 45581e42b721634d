#pragma once

// The interpreter of the small semantic markup that messages carry: pairs of
// tags around a piece of text ("<r>word</r>") and self-closing tags ("<br/>").
// A table says, per tag text, how the tagged text is rewritten (most often into
// rich-text HTML); tags the table does not hold stay in the text as they are.
// After rewriting, the reserved-character entities of HTML are decoded, so a
// message can carry a literal "<" as "&lt;".
//
// The string type is UniChaine (the windows' messages) or nbk::ChaineN (the
// engine's texts); both are instantiated once in libcorekit.
//
// Malformed markup (an opening tag that nothing closes, a closing tag that
// does not close the opening before it, or pairs nested more than
// kProfondeurMax deep) makes Interprete and DonneChaineFormatee throw a default
// interpreter object (empty table), after a debug line of the logging category
// "quorvel.corekit.markup" giving the offending tag's position, never the text
// (it may be the user's). A "<" that opens no complete tag is plain text and
// never an error; so is an empty tag "<>", which stays in the text as it is.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

template <typename Chaine>
class InterpreteurChaineSemantiqueT {
public:
    // A span of the text being rewritten, in UTF-16 code units.
    struct Empan {
        uint32_t debut = 0;
        uint32_t longueur = 0;
    };

    // Rewrites the text in place for one tag (or pair of tags): the opening
    // span, and the closing span (empty, just behind the tag, for a
    // self-closing tag). Returns the length, after rewriting, of the text from
    // the opening span's start to the closing span's end. The spans are read
    // again after the call, so a function may adjust them.
    using Fonction = std::function<int(Chaine *texte, Empan &ouverture, Empan &fermeture)>;
    // Keyed by the whole inner text of the opening tag ("r", "font color=x",
    // "br/"); a closing tag's key is never looked up. An entry whose function
    // is empty counts as absent (a window fills its entries later).
    using Table = std::map<Chaine, Fonction>;
    // The same keyed by the input's own string class, for the engine's texts,
    // which always arrive as UniChaine whatever the output class.
    using TableBalises = std::map<UniChaine, Fonction>;
    // (start, length) of each tag of a text, in UTF-16 code units.
    using ListeBalises = std::vector<std::pair<int32_t, int32_t>>;

    // Pairs nested deeper than this make the text malformed, so that no text
    // can exhaust the stack.
    static constexpr int kProfondeurMax = 256;

    InterpreteurChaineSemantiqueT() = default;
    explicit InterpreteurChaineSemantiqueT(Table t) : table(std::move(t)) {}

    // Windows fill their static table once: table[tag] assigned only while empty.
    Table &DonneTable() { return table; }
    Table const &DonneTable() const { return table; }

    // Replaces the opening tag by ouverture and the closing tag by fermeture
    // (nothing is put for the closing side of a self-closing tag).
    static Fonction CreeFonctionRemplacerBalisesAvecTexte(Chaine const &ouverture, Chaine const &fermeture);
    // Removes the tags and keeps the text they enclose.
    static Fonction CreeFonctionSupprimerBalises();

    // The rewritten copy of source; see the header comment for malformed markup.
    Chaine Interprete(Chaine const &source) const;

    // The tags of a text, in order: each runs from a "<" to the next ">"
    // with no other "<" between them; a "<" with no ">" after it ends the list.
    static ListeBalises TrouveBalises(UniChaine const &entree);
    // The rewritten copy of entree under a handler table (the entry of the
    // empty key, when there is one, first sees the whole text). Throws the
    // interpreter object on malformed markup, and whatever a handler throws.
    static Chaine DonneChaineFormatee(UniChaine const &entree, TableBalises const &table);
    // The same, never throwing: on any failure *echec (when given) becomes true
    // and the result is entree without its HTML tags (UniChaine::NettoieHTML).
    static Chaine DonneChaineFormateeAssert(UniChaine const &entree, TableBalises const &table, bool *echec);

private:
    Table table;
};

extern template class InterpreteurChaineSemantiqueT<UniChaine>;
extern template class InterpreteurChaineSemantiqueT<nbk::ChaineN>;

using InterpreteurChaineSemantique = InterpreteurChaineSemantiqueT<UniChaine>;
using InterpreteurChaineSemantiqueN = InterpreteurChaineSemantiqueT<nbk::ChaineN>;

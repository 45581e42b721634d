#pragma once

// Private to libparlance (the tests reach it): the extracts of a guide article
// around the occurrences that a guide search found, and the article highlighted
// with them. RechercheGuidesPropositions builds its results' contexts and its
// highlighted articles on these, which know nothing of the index: they take the
// article's UTF-8 text and byte positions in it.
//
// An article is HTML from our own archive, but its positions come from an index
// that may not match it: every position is clamped to the text, so no slice ever
// reaches outside it. Extracts are HTML fragments: their text is decoded from the
// article's entities and encoded again (&, <, >), and the only tags they keep are
// the inline pairs (i, em, s, sup, sub), so an article's "&lt;" never becomes a
// live tag.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace extraitsguides {

// An occurrence as the extracts see it: its bytes [debut, fin) and its kind (1
// text, 2 title, 3 dictionary link, 4 guide-tree title).
struct Occurrence {
    uint32_t debut = 0;
    uint32_t fin = 0;
    int32_t typeForme = 1;
};

// One piece of a context: the text before the occurrence, the occurrence, the
// text after it, each an HTML fragment; joint when the text after runs straight
// into the next piece's occurrence.
struct Morceau {
    UniChaine avant;
    UniChaine surligne;
    UniChaine apres;
    bool joint = false;

    int Longueur() const { return avant.Longueur() + surligne.Longueur() + apres.Longueur(); }
};

// The longest text before an occurrence, and the budget of a whole context.
inline constexpr int kLongueurAvant = 50;
inline constexpr int kLongueurContexte = 300;

class LIBPARLANCE_TEST_EXPORT ExtraitArticle {
public:
    // texte: the article as UTF-8; debutCorps: where its body begins; exclues: the
    // byte ranges [debut, fin) that the text before an occurrence skips.
    ExtraitArticle(std::string texte, uint32_t debutCorps, std::vector<std::pair<uint32_t, uint32_t>> exclues);

    // The text after the byte fin, at most about longueurMax characters, never at
    // or past limite. ouvertes holds the inline tags open at the occurrence (as
    // indexes into the pairs table) and is emptied: the tags still open are closed
    // at the end. atteinte receives the position the walk reached.
    UniChaine TexteApres(uint32_t fin, int longueurMax, std::optional<uint32_t> limite, std::vector<int> &ouvertes,
                         uint32_t &atteinte) const;
    // The text before the byte debut, never before limite nor the body; the inline
    // tags that are open at debut are added to ouvertes.
    UniChaine TexteAvant(uint32_t debut, int longueurMax, std::optional<uint32_t> limite,
                         std::vector<int> &ouvertes) const;
    // The bytes [debut, fin) as an HTML fragment.
    UniChaine TexteOccurrence(uint32_t debut, uint32_t fin) const;

    // The pieces of the text occurrences, in their order (the list's order, which
    // is the search's); the others give none.
    std::vector<Morceau> Morceaux(std::span<Occurrence const> occurrences) const;

    bool EstVide() const { return texte.empty(); }

private:
    struct Fragment;
    Fragment LisVersLAvant(uint32_t position, uint32_t limite) const;
    Fragment LisVersLArriere(uint32_t position, uint32_t limite) const;
    bool EstExclu(uint32_t debut, uint32_t fin) const;
    // The bytes [debut, fin) decoded from UTF-8 and from HTML entities.
    UniChaine Decode(uint32_t debut, uint32_t fin) const;
    uint32_t Borne(uint32_t position) const;

    std::string texte;
    uint32_t debutCorps;
    std::vector<std::pair<uint32_t, uint32_t>> exclues;
};

// Shortens the pieces, word by word from the outside, until their texts together
// are shorter than the context's budget or nothing more can go.
LIBPARLANCE_TEST_EXPORT void RaccourcisMorceaux(std::vector<Morceau> &morceaux);

// The context: each piece's text before, the highlighted occurrence and the text
// after, "..." between pieces that do not run into each other.
LIBPARLANCE_TEST_EXPORT UniChaine AssembleContexte(std::vector<Morceau> const &morceaux);

// The article with each text or title occurrence highlighted (in order, skipping
// those that overlap an earlier one) and the anchor of the first highlight placed
// before it, or before the link that holds it.
LIBPARLANCE_TEST_EXPORT UniChaine SurligneArticle(std::string const &texte, std::span<Occurrence const> occurrences);

// Text for an HTML text node: &, < and > as entities.
LIBPARLANCE_TEST_EXPORT UniChaine EncodeTexteHTML(UniChaine const &texte);

} // namespace extraitsguides

#pragma once

// Constants of the analysis results outside their explanation markup: the excerpts
// of guide articles shown by the guide search, the tests that keep a web address or
// an abbreviation in one segment when a sentence is cut, and the rewriting of the
// annotations (apostilles) attached to analysis results.
//
// The texts are static-storage nbk::ChaineN: fixed when the library is built,
// nothing runs at load. The annotation table is built at load and read-only
// afterwards.

#include <cstddef>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace guides {

// ---- Excerpts of guide articles ----
// The marks of an HTML comment, which the excerpt skips whole.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kDebutCommentaire; // "<!--"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFinCommentaire;   // "-->"
extern LIBPARLANCE_TEST_EXPORT std::size_t const kLongueurDebutCommentaire; // 4
extern LIBPARLANCE_TEST_EXPORT std::size_t const kLongueurFinCommentaire;   // 3
// Inline markup copied into the excerpt, as (opening, closing) pairs: i, em, s,
// sup, sub.
struct PaireBalises {
    nbk::ChaineN ouverture;
    nbk::ChaineN fermeture;
};
inline constexpr int kNbBalisesExtrait = 5;
extern LIBPARLANCE_TEST_EXPORT PaireBalises const kBalisesExtrait[kNbBalisesExtrait];
// Line breaks, written into the excerpt as one space.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kSautLigne;       // "<br>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kSautLigneVide;   // "<br/>"
// The end of a main heading, followed in the excerpt by ". —"; the ends of lower
// headings, followed by " – ".
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFinTitre1;       // "</h1>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kSuiteTitre1;     // ". —"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFinTitre2;       // "</h2>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFinTitre3;       // "</h3>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFinTitre4;       // "</h4>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kSuiteSousTitre;  // " – "
// Left out of the excerpt: the back-to-top link's text, and a text that starts
// with the rights notice ("©", no-break space, "20").
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kHautDePage;      // "[Haut de page]"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kDebutDroits;     // "©\u00A020"

// The plain excerpt of a guide article's HTML: comments skipped whole, the inline
// markup above copied (an opening expects its closing; those still open at the end
// are closed; a closing that is not expected is dropped), line breaks and heading
// ends written as above, every other tag dropped, the back-to-top text and the
// rights notice left out, blanks collapsed and trimmed. A tag cut by the end of the
// text ends the excerpt.
LIBPARLANCE_EXPORT UniChaine DonneExtraitArticle(UniChaine const &html);

// ---- Segmentation ----
// Whether the punctuation mark at position in texte may not end a segment because
// it belongs to a web address or an abbreviation: the token before it (jetonAvant)
// is a URL scheme ("ftp", "http", "https", "mailto"); the word holding it (from the
// last space before it, or the start of the text) starts with "http" or "www"; or
// "tl;dr" or "tl;pl" starts two characters before it.
LIBPARLANCE_EXPORT bool PonctuationRetenueDansSegment(UniChaine const &texte, int position,
                                                      UniChaine const &jetonAvant);
// Compared with the token on the left, and looked for at a token's position, when
// a segment is cut again.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kVirgule;         // ","
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kCrochetTilde;    // "[~"

// ---- Annotations ----
// Rewrites the elements of an annotation text: a "proposition" element becomes
// "<i>" … "</i>", a "superbref" element keeps only its content, any other element
// stays. When an element of the table has no closing tag, or a tag is not closed by
// ">", the rewriting fails: the result is the text with its markup removed
// (UniChaine::NettoieHTML) and *echec is set; otherwise *echec is cleared.
LIBPARLANCE_EXPORT UniChaine ReecritApostille(UniChaine const &texte, bool *echec);

} // namespace guides

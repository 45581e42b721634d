#pragma once

// The sentence cutter: the sentences of a text, one per call, for the corrector
// controller (which cuts every text zone) and the rephrasing difference (which
// cuts both versions of a text). It walks the text with the boundary test
// (libparlance/text/FinDePhrase.h), confirms each line break the test accepts
// (a line break may be a mere wrap inside a sentence, or end a heading, an address
// line, a list item, an e-mail header line, a line of a table of contents or of
// verse), attaches the punctuation and closing marks that follow the end, and
// reports the whitespace after the sentence. No state; any thread; the lexical
// interface given must be usable from the calling thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class InterfaceRovavo;

namespace finphrase {

// The longest sentence text the cutter copies, in code units.
inline constexpr int kLongueurMaxPhrase = 31767;

// The next sentence of texte (longueur code units) from position. interface may be
// null (the dictionary parts of the boundary rules then answer false).
// - position, in and out: where the search starts; comes back set to the start of
//   the next search, or to longueur when only punctuation, line breaks and
//   transparent characters remain.
// - phrase receives the sentence text, from its first visible character through
//   the blanks that follow it, cut to kLongueurMaxPhrase code units; debutPhrase
//   its index in texte.
// - nbRetours: the line breaks (and TAB before any line break) after the sentence.
// - retourEstFin: every line break ends a sentence (the user's setting); otherwise
//   a line break ends one only when RetourTerminePhrase confirms it.
// - decalageBlanc: the offset, from debutPhrase, of the first blank after the
//   sentence; the caller empties it before the call, and it is written only while
//   empty.
// - phraseCoupee, when given, is set to whether the copied text was cut: the
//   sentence then extends beyond phrase, and the rest of it is the caller's to
//   check (the cut is also logged). Position and debutPhrase always follow the
//   whole sentence.
// Result: the length of phrase, 0 when no sentence was found (only blanks and
// punctuation, or nothing, from position on). A text whose length is 0 or less,
// a null text or a position outside [0, longueur) finds nothing.
LIBPARLANCE_EXPORT int DecoupePhraseSuivante(InterfaceRovavo *interface, char16_t const *texte, int longueur,
                                             int &position, nbk::ChaineN &phrase, int &debutPhrase,
                                             int16_t &nbRetours, bool retourEstFin,
                                             std::optional<int> &decalageBlanc, bool *phraseCoupee = nullptr);

// Whether the line break at indexRetour, which the boundary test accepted, ends
// the sentence that began at indexDebutPhrase (its search at debutRecherche);
// false means the line is wrapped text and the sentence goes on. fin is the end of
// the text, longueur its length (fin == texte + longueur).
LIBPARLANCE_EXPORT bool RetourTerminePhrase(char16_t const *texte, int indexRetour, char16_t const *debutRecherche,
                                            char16_t const *fin, int indexDebutPhrase, int longueur);

} // namespace finphrase

namespace finphrase {

// One sentence of a cut as the cutter gave it: where its search began, where it
// starts, the length of its text, its line breaks and its first blank after it.
struct CoupeTexte {
    int recherche = 0;
    int debut = 0;
    int longueur = 0;
    int16_t nbRetours = 0;
    std::optional<int> decalageBlanc;
    bool operator==(CoupeTexte const &) const = default;
};

// A cut with what an edited version of its text needs to be cut again
// quickly: the text the cutter read (shared with the caller's string when the
// cut was given one, so that keeping it copies nothing), the position where
// the cut began, the
// positions of its line breaks and of the characters whose boundary rules read
// their whole line, and whether a long run of characters makes some reads
// unbounded.
struct CoupeMemorisee {
    nbk::ChaineN texte;
    int debut = 0;
    std::vector<CoupeTexte> coupes;
    std::vector<int> retours;
    std::vector<int> lignesEntieres;
    bool serieLongue = true;
};

// How an edited text was cut again: the changed span (from debutEdition to
// finAncienne in the old text, to finNouvelle in the new one), the cutter's
// calls, the old sentence the cut restarted at (-1: it began at the start)
// and the old sentence whose cut it rejoined (-1: it went to the end).
struct BilanRedecoupe {
    int debutEdition = 0;
    int finAncienne = 0;
    int finNouvelle = 0;
    int appels = 0;
    int reprise = -1;
    int rejointe = -1;
};

// Margins of the restart: a cut restarts before an edit, and rejoins the old
// cut after it, only where the cutter's reads stay kMargeRedecoupe code units
// clear of the changed span.
inline constexpr int kMargeRedecoupe = 64;

// The length of the longest common start of two texts, and of their longest
// common end (which may overlap the start).
LIBPARLANCE_EXPORT std::size_t LongueurDebutCommun(std::u16string_view a, std::u16string_view b);
LIBPARLANCE_EXPORT std::size_t LongueurFinCommune(std::u16string_view a, std::u16string_view b);
// The common start of two texts and their common end after it, so that the
// two never overlap: what every reader of an edit's two versions measures
// first. Measured once, they are given to each.
struct BordsCommuns {
    std::size_t debut = 0;
    std::size_t fin = 0;
};
LIBPARLANCE_EXPORT BordsCommuns MesureBordsCommuns(std::u16string_view a, std::u16string_view b);

// Cuts texte from debut to its end, as the corrector cuts a zone (texte is the
// zone up to where its cut ends).
LIBPARLANCE_EXPORT CoupeMemorisee DecoupeTexte(InterfaceRovavo *interface, std::u16string_view texte, int debut,
                                               bool retourEstFin);
// The same, keeping texte itself rather than a copy of it.
LIBPARLANCE_EXPORT CoupeMemorisee DecoupeTexte(InterfaceRovavo *interface, nbk::ChaineN const &texte, int debut,
                                               bool retourEstFin);

// The same cut of nouveau, the edited version of the text cut in ancienne (with
// the same interface and setting), cutting again only around the change: the
// sentences before and after it come from the old cut wherever every read the
// cutter makes for them stays clear of the change. communs, when given, is
// MesureBordsCommuns(ancienne.texte, nouveau), which the caller measured.
LIBPARLANCE_EXPORT CoupeMemorisee RedecoupeTexte(InterfaceRovavo *interface, CoupeMemorisee const &ancienne,
                                                 std::u16string_view nouveau, int debut, bool retourEstFin,
                                                 BilanRedecoupe *bilan = nullptr,
                                                 BordsCommuns const *communs = nullptr);
// The same, keeping nouveau itself rather than a copy of it.
LIBPARLANCE_EXPORT CoupeMemorisee RedecoupeTexte(InterfaceRovavo *interface, CoupeMemorisee const &ancienne,
                                                 nbk::ChaineN const &nouveau, int debut, bool retourEstFin,
                                                 BilanRedecoupe *bilan = nullptr,
                                                 BordsCommuns const *communs = nullptr);
// The same, built in the old cut's own storage (a book-length zone's cut is
// not copied for a one-word change); ancienne is left moved from.
LIBPARLANCE_EXPORT CoupeMemorisee RedecoupeTexte(InterfaceRovavo *interface, CoupeMemorisee &&ancienne,
                                                 nbk::ChaineN const &nouveau, int debut, bool retourEstFin,
                                                 BilanRedecoupe *bilan = nullptr,
                                                 BordsCommuns const *communs = nullptr);

} // namespace finphrase

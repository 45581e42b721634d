#pragma once

// Small linguistic questions about a string (namespace chaineling): the
// character classes it holds, where a compound word or an apostrophe splits two
// words, the numbers, geographic values or hour unit it holds, whether it can
// be a roman numeral, which words a lone accent mark may stand for, which
// gender-and-number suffix follows a word. No state; any thread. Positions and
// lengths are UTF-16 code units. The case changes after separators are in
// libparlance/text/CasseChaines.h.
//
// The classes these functions use, exactly:
// - blank: U+0020, U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F, U+3000
//   (tab and line ends are no blanks);
// - dash: U+002D, U+2011, U+2013, U+2014;
// - letter: A to Z, a to z, U+00C0 to U+00D6, U+00D9 to U+00DD, U+00E0 to
//   U+00F6, U+00F9 to U+00FD, U+00FF, U+0152, U+0153, U+0178;
// - digit: 0 to 9;
// - apostrophe: U+0027, U+00B4, U+2019;
// - accent mark: U+005E, U+0060, U+00A8, U+02C6.
// Where a rule names a UniCaractere classifier, that classifier decides. Every
// boolean answer is false for an empty text; a text that does not match leaves
// the out-arguments as they were, except where a function says otherwise.

#include <cstdint>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace chaineling {

// The degrees, minutes and seconds written in texte, in that order, each -1 when
// absent (three values, an empty text included). Read from the left: a run of
// one to three digits followed, directly or after exactly one blank, by a mark
// sets the slot of the mark, and reading goes on after the mark: U+00B0 the
// degrees; U+0027, U+0060, U+00B4, U+2018, U+2032, and U+2019 not followed by
// another U+2019, the minutes; U+0022, U+201C, U+201D, U+2033 and the pair
// U+2019 U+2019 the seconds. A later group replaces an earlier one of the same
// slot. Anywhere else reading moves on by one unit: of four digits or more
// before a mark only the last three count ("1234°" gives 234 degrees), and a
// number two blanks away from its mark sets nothing.
LIBPARLANCE_EXPORT nbk::ListeT<int64_t> DonneValeursPosGeo(nbk::ChaineN texte);

// The hour unit written in texte: from its first "H" or "h", "H", or "h"
// followed by "r", "rs", "re", "res" as far as they go ("hres"). Left as it
// was when texte has no "h".
LIBPARLANCE_EXPORT void ChaineHeureUtilisay(nbk::ChaineN const &texte, nbk::ChaineN &unite);

// A dash, then a blank, open the text.
LIBPARLANCE_EXPORT bool CommenceParTiretTduPuisBlanc(nbk::ChaineN const &texte);
// A blank somewhere.
LIBPARLANCE_EXPORT bool ContientBlanc(nbk::ChaineN const &texte);
// A character that is neither a letter nor a digit somewhere.
LIBPARLANCE_EXPORT bool ContientCaractereSpecial(nbk::ChaineN const &texte);
// Letters only.
LIBPARLANCE_EXPORT bool ContientJusteDesLettres(nbk::ChaineN const &texte);
// Digits, a period, three digits, a period and three digits somewhere
// ("1.234.567"): periods as thousands separators. Commas never count.
LIBPARLANCE_EXPORT bool ContientPlusQ1VirgOuPoint(nbk::ChaineN const &texte);

// A compound word opening texte (NUL-terminated): a letter run, one dash
// between two letters (or, with blancsPermis, a run of blanks between two
// letters), and a second letter run that no dash follows. premier and second
// receive the two parts, trimmed, and separateurBlanc (when not null) whether
// they were parted by a blank. True with blancsPermis; otherwise only when both
// parts hold three characters or more (the parts are given either way).
LIBPARLANCE_EXPORT bool DonneDeuxPartiesMotComposay(nbk::ChaineN &premier, nbk::ChaineN &second, char16_t const *texte,
                                                    bool *separateurBlanc, bool blancsPermis);

// Two words opening texte (NUL-terminated) parted by an apostrophe with blanks
// ("aujourd' hui", "abc ' def") or joined by a quotation mark U+0022 (both
// words of three letters or more), the first of three letters or more. The
// parts, trimmed; lgSecond the second's length; lgAvant the units before it.
LIBPARLANCE_EXPORT bool DonneDeuxPartiesMotSeparaysAposOuGuill(nbk::ChaineN &premier, nbk::ChaineN &second,
                                                               char16_t const *texte, uint64_t &lgAvant,
                                                               uint64_t &lgSecond);

// The numbers written in texte, stored from the index indiceSuivant on in a
// list that first holds five -1 (an index at or past its end appends), the
// index moved past each; zerosEnTete gets five false first, and true at the
// index of a number of two digits or more that starts with 0 ("05"). A number
// opening with 1 to 9 takes thousands groups: a single comma or period right
// after a digit, or a run of blanks, then exactly three digits ("1 234 567",
// "1.234,567"). With marqueDecimaleEnFin, a comma or period fourth from the
// end of a text of four units or more is the decimal mark, which parts no
// group ("1,234,567" gives 1, 234, 567). A value past 64 bits saturates.
LIBPARLANCE_EXPORT nbk::ListeT<int64_t> DonneTabNombresDansChaine(nbk::ChaineN texte, nbk::ListeT<bool> &zerosEnTete,
                                                                  uint32_t &indiceSuivant, bool marqueDecimaleEnFin);

// The positions (in characters, a surrogate pair counting one) of the runs of
// "?" and "!" right followed by an ellipsis, U+2026 or three periods ("Oh!…").
LIBPARLANCE_EXPORT void InterroExclamSuiviEllipseOu3pts(nbk::ChaineN texte, nbk::ListeT<uint64_t> &positions);

// The whole text is a roman numeral, all in capitals or all in small letters:
// M{0,4} (CM|CD|D?C{0,3}) (XC|XL|L?X{0,3}) (IX|IV|V?I{0,3}).
LIBPARLANCE_EXPORT bool PeutEtreChiffreRomain(nbk::ChaineN const &texte);

// A word opening texte (NUL-terminated) whose letters hold one accent mark typed
// alone ("pr`s"): longueurMot its length, and in candidats the word with the
// mark made each vowel it may stand for (` gives è, à, ì, ù; ^ and U+02C6 ê, â,
// î, û, ô; ¨ ë, ä, ï, ü). False, nothing changed, without a mark or when the
// text opens with one.
LIBPARLANCE_EXPORT bool TrouveAccentSansLettre(char16_t const *texte, int &longueurMot,
                                               nbk::ListeT<nbk::ChaineN> &candidats);

// "A" or "a", blanks, then a word of four letters or more opening texte
// (NUL-terminated): the phrase to its end with "À" or "à" ("A propos").
LIBPARLANCE_EXPORT bool TrouveLocutionCommenceParAMajPuisBlanc(char16_t const *texte, nbk::ChaineN &locution);

// An inclusive gender-and-number suffix opening texte: in brackets ("(e)s",
// "[-e]"), after a hyphen or a bullet ("-e-s", "-euse"), or after middle dots
// ("·e·s"). suffixe is what it adds ("es"), trouve the text it takes,
// nbMarques the marks it counts (2, or 3 with a dash inside brackets; 1 or 2
// after a hyphen or a dot). The int is not read.
LIBPARLANCE_EXPORT bool TrouveSuffixePourGenreEtNombre(nbk::ChaineN const &texte, nbk::ChaineN &suffixe,
                                                       nbk::ChaineN &trouve, int, uint64_t &nbMarques);

// The whole text is a word of two capitals A to Z or more, one blank, and a
// word of an ASCII letter then small letters a to z ("AB cd", "AB Cd").
LIBPARLANCE_EXPORT bool UnionMotToutMajAvecMotToutMin(nbk::ChaineN const &texte);

// The whole text is a word that merely holds a colon, no web address: letters,
// digits, at most one blank, a colon, letters, and optionally an apostrophe and
// letters ("Note:voir", "abc12 :def", "abc:l'avion"; not "12:30", "abc: def").
LIBPARLANCE_EXPORT bool UrlInvalide(nbk::ChaineN const &texte);

} // namespace chaineling

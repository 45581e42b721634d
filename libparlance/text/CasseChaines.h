#pragma once

// Case codes: the capitalisation of a text in one byte, read while the text is
// lowercased and applied again to another text, so that every answer of the engine
// comes back in the case the user typed. Letter case is decided by UniCaractere
// only. The functions keep no state and may be called from any thread.
//
// Codes (low three bits; 8 may be added by a caller to ask for a capital on the
// first character as well):
//   0 every word begins with a capital, nothing else is one (Jean Paul)
//   1 no capital at all, also the empty text (paris)
//   2 all capitals (PARIS, 3M)
//   3 the second word alone is not capitalised (Charles de Gaulle)
//   4 irregular (iPhone)
//   5 the third word alone is not capitalised (Saint Jean de Luz)
//   6 the first character is the only capital (Paris, A, L')
//   7 every word but the first begins with a capital (van Beethoven)
//
// Words: for nbk::ChaineN and UniChaine a word is a run of characters that are not
// word separators (UniCaractere::EstSeparateurDeMots); for the pointer forms a word
// is a run of alphanumeric characters.

#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

class UniChaine;
namespace nbk {
class ChaineN;
}

// Lowercasing with classification. Each returns the case code of its input.
LIBPARLANCE_EXPORT unsigned char MinusculiseChaine(nbk::ChaineN const &texte);
// minuscule is emptied first, then receives the lowercased text.
LIBPARLANCE_EXPORT unsigned char MinusculiseChaine(nbk::ChaineN const &texte, nbk::ChaineN &minuscule);
// Writes the n lowercased units to sortie when sortie is not null (no terminator).
// A null texte or an n of 0 or less writes a single 0 to a non-null sortie and
// returns 1.
LIBPARLANCE_EXPORT unsigned char MinusculiseChaine(char16_t const *texte, char16_t *sortie, int n);
LIBPARLANCE_EXPORT unsigned char MinusculiseUniChaine(UniChaine const &texte, UniChaine &minuscule);

// Restoring: cible becomes source with the code applied. An empty source leaves
// cible untouched. source and cible may be the same object.
LIBPARLANCE_EXPORT void DeMinusculiseChaineSelonCode(nbk::ChaineN const &source, nbk::ChaineN &cible,
                                                     unsigned char code);
LIBPARLANCE_EXPORT void DeMinusculiseUniChaineSelonCode(UniChaine const &source, UniChaine &cible,
                                                        unsigned char code);
// Gives the target buffer, in place, the capitalisation of the model: a regular
// model code is applied to the whole target, code 4 is carried word by word (a
// single model word then pairs with the last target word).
LIBPARLANCE_EXPORT void DeMinusculiseChaineSelonChaine(char16_t const *modele, int lgModele, char16_t *cible,
                                                       int lgCible);

// Word-by-word transfer of the model's case to the target. The first half of the
// model's words pairs with the first target words, the second half with the last
// ones; a single model word pairs with the first target word. A model word of
// code 4 gives its letters only to a target word equal to it ignoring case.
LIBPARLANCE_EXPORT void TransfertCasse(nbk::ChaineN const &modele, nbk::ChaineN &cible);
// The model's code applied to the whole target; code 4 falls back to TransfertCasse.
LIBPARLANCE_EXPORT void UniformiseCasse(UniChaine const &modele, UniChaine &cible);

// Whether a word of code obtenu agrees with the expected pattern attendu.
LIBPARLANCE_EXPORT bool CasseCompatible(unsigned char attendu, unsigned char obtenu);
// The codes of the two parts of a word split in two: 2 gives 2 and 2, 6 gives 6
// and 1, every other code 1 and 1.
LIBPARLANCE_EXPORT void DecontracteCasse(unsigned char code, unsigned char *premier, unsigned char *second);

// The character at index becomes its capital if it is lowercase; an index past the
// end throws nbk::exceptions::IndexHorsBorne.
LIBPARLANCE_EXPORT void MajusculiseCar(nbk::ChaineN &texte, uint64_t index);
// Every uppercase character becomes its small letter; nothing else changes.
LIBPARLANCE_EXPORT void MinusculiseChSlmtMaj(nbk::ChaineN &texte);
// Every character becomes its small letter without accent; ø, Ø and º become o.
LIBPARLANCE_EXPORT void MinusculiseOteTrematTildeAccentChaine(nbk::ChaineN &texte);
// Some character differs from its small letter.
LIBPARLANCE_EXPORT bool ChaineContientMajuscule(nbk::ChaineN const &texte);

namespace chaineling {

// At least one letter, and every letter uppercase (lowercase).
LIBPARLANCE_EXPORT bool ASlmtDesMajuscules(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool ASlmtDesMinuscules(nbk::ChaineN const &texte);
// Both an uppercase and a lowercase letter.
LIBPARLANCE_EXPORT bool AUneCasseMelangee(nbk::ChaineN const &texte);
// ONU, U.S.A., U.S, A. are acronyms; A, Onu, U..S are not.
LIBPARLANCE_EXPORT bool EstAcronyme(nbk::ChaineN const &texte);
// Lowercases the first letter of each space- or hyphen-separated part that is not
// written in capitals, and the letter after an elided article (L'Homme gives
// l'homme), keeping acronyms; every hyphen comes out as U+002D.
LIBPARLANCE_EXPORT nbk::ChaineN MinusculiseSaufAcronymes(nbk::ChaineN const &texte);
// Gives the correction the case of the text it replaces: unchanged when both are
// equal ignoring case or the replaced text does not begin with a capital; all
// capitals when the replaced text is all capitals; else a capital first letter.
LIBPARLANCE_EXPORT void AjusteCasseDansCorrection(nbk::ChaineN &correction, nbk::ChaineN const &remplace);
// In place: the first character, and the character after each separator (a
// blank, U+0027, U+002D, U+00B4, U+2011, U+2013, U+2014, U+2019), put in upper
// (lower) case; a character so changed is not itself taken for a separator
// ("a  b" gives "A  b", "saint-jean" "Saint-Jean"). They return texte.
LIBPARLANCE_EXPORT nbk::ChaineN &MajusculiseDebutEtApresSep(nbk::ChaineN &texte);
LIBPARLANCE_EXPORT nbk::ChaineN &MinusculiseDebutEtApresSep(nbk::ChaineN &texte);
// The same in place, for adjectives and names of inhabitants; they return texte.
LIBPARLANCE_EXPORT nbk::ChaineN &MajusculiseChaineAdjEtHab(nbk::ChaineN &texte);
LIBPARLANCE_EXPORT nbk::ChaineN &MinusculiseChaineAdjEtHab(nbk::ChaineN &texte);

} // namespace chaineling

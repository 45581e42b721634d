#pragma once

// Character-class tests, counters and filtered copies of strings: does a text hold
// a digit, only punctuation, an accent; is it a URL or an e-mail address; copies
// without blanks, doubled letters or parentheses; the preparation of a text for the
// neural corrector. Classes come from UniCaractere only. No state; any thread.

#include <cstdint>
#include <string_view>

#include "libparlance/ExportParlance.h"

class UniChaine;
namespace nbk {
class ChaineN;
template <typename T>
class ChaineTemplateAvecAttributs;
} // namespace nbk

namespace chaineling {

// Range tests and counters over texte[debut, debut + longueur); a longueur of -1
// stands for the rest of the string. A range outside the string throws
// nbk::exceptions::IndexHorsBorne. The "only" tests are false on an empty range.
inline constexpr uint64_t kJusquALaFin = static_cast<uint64_t>(-1);
LIBPARLANCE_EXPORT bool ContientJusteDesChiffres(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                 uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientJusteDesChiffresEtDesPoints(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                            uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientJusteDesPointsEtEspaces(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                        uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientJusteDesPointsExclamationEtInterrogation(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                                         uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientJusteDesPonctuations(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                     uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientUnChiffre(nbk::ChaineN const &texte, uint64_t debut = 0,
                                          uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientUneLettre(nbk::ChaineN const &texte, uint64_t debut = 0,
                                          uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT bool ContientUneLettreAccentuee(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                   uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT uint64_t DonneNbBlancs(nbk::ChaineN const &texte, uint64_t debut = 0,
                                          uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT uint64_t DonneNbLettres(nbk::ChaineN const &texte, uint64_t debut = 0,
                                           uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT uint64_t DonneNbLettresAccentuees(nbk::ChaineN const &texte, uint64_t debut = 0,
                                                     uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT uint64_t DonneNbMajuscules(nbk::ChaineN const &texte, uint64_t debut = 0,
                                              uint64_t longueur = kJusquALaFin);
LIBPARLANCE_EXPORT uint64_t DonneNbTDU(nbk::ChaineN const &texte, uint64_t debut = 0,
                                       uint64_t longueur = kJusquALaFin);

// A letter, or a character outside the Latin scripts, or a surrogate pair that is
// not one of the pictographs used with Latin text.
LIBPARLANCE_EXPORT bool ContientUneLettreOuCaractereNonLatin(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool ContientUnSeulPoint(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT uint64_t DonneNbOccurrencesDuCaractere(nbk::ChaineN const &texte, char16_t c);
LIBPARLANCE_EXPORT uint64_t CompteNbAlphanumeriques(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT uint64_t CompteNbAlphanumeriquesDans(std::u16string_view texte);

// Filtered copies.
LIBPARLANCE_EXPORT nbk::ChaineN SupprimeBlancs(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT nbk::ChaineN SupprimeSeparateursDeMots(nbk::ChaineN const &texte);
// Every run of one character becomes that character once (baaal gives bal).
LIBPARLANCE_EXPORT nbk::ChaineN SupprimeLettreDouble(nbk::ChaineN const &texte);
// Without "(" and ")", trimmed, runs of blanks collapsed into one space.
LIBPARLANCE_EXPORT nbk::ChaineN SupprimeParentheses(nbk::ChaineN const &texte);
// Without each "(" ... ")" (the first "(" to the first ")" after it, repeatedly),
// trimmed and collapsed.
LIBPARLANCE_EXPORT nbk::ChaineN SupprimeParenthesesEtContenu(nbk::ChaineN const &texte);
// nombre copies of c (none for 0 or less).
LIBPARLANCE_EXPORT nbk::ChaineN ChainePourBlancs(int nombre, char16_t c);
// NFC, then each soft hyphen removed and each surrogate pair replaced by U+263A,
// the attributes following the edits.
LIBPARLANCE_EXPORT void FiltrePourCorrectionNeuronale(nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> &texte);

} // namespace chaineling

// Some character differs between its small letter and its small letter without accent.
LIBPARLANCE_EXPORT bool ChaineContientAccent(nbk::ChaineN const &texte);
// Between the two positions (clipped to the length) some character is invisible
// or U+0011, and is not U+001D.
LIBPARLANCE_EXPORT bool ChaineContientCarNonEditable(nbk::ChaineN const &texte, uint64_t debut, uint64_t fin);
LIBPARLANCE_EXPORT bool ChaineContientEspaceOuTDUOuPoint(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool ContientChLgLettre(nbk::ChaineN const &texte);
// ab, a.b, a.b.
LIBPARLANCE_EXPORT bool ChaineDeDeuxLettresAvecOuSansPoints(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool ChaineTermineParUneConsonne(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool EstUneVoyelleSansAccent(char16_t c);
LIBPARLANCE_EXPORT bool EstUneVoyelleSansAccentSaufY(char16_t c);
LIBPARLANCE_EXPORT bool EstLigaturay(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool UnCarDansChaineEstDansChaine(nbk::ChaineN const &texte, nbk::ChaineN const &ensemble);
LIBPARLANCE_EXPORT bool ChaineEstUnURL(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool ChaineEstUneAdresseElectronique(nbk::ChaineN const &texte);
// The units just before position form "&" and a known HTML entity name (the search
// back looks at nine units and stops at the first "&" or ";").
LIBPARLANCE_EXPORT bool EstFinEntiteHTML(nbk::ChaineN const &texte, unsigned int position);
LIBPARLANCE_EXPORT bool EstFinEntiteHTML(UniChaine const &texte, unsigned int position);

// The six counters are cleared, then each character counts in the first class it
// belongs to: hyphens, spaces, diaeresis, cedilla, tilde, uppercase.
LIBPARLANCE_EXPORT void CompteTypesDeCaracteres(nbk::ChaineN const &texte, int &tdu, int &espaces, int &tremas,
                                                int &cedilles, int &tildes, int &majuscules);
// The last occurrence of c among the n units, or null.
LIBPARLANCE_EXPORT char16_t *ChercheCarDansChaine(char16_t *texte, char16_t c, int n);
// Removes every character that is neither alphanumeric nor a blank.
LIBPARLANCE_EXPORT void EnleveCarPasDansTri(nbk::ChaineN &texte);
// sortie receives texte with OE, oe, AE, ae joined into their ligatures.
LIBPARLANCE_EXPORT void LigatureUnMotPapier(nbk::ChaineN const &texte, nbk::ChaineN &sortie);

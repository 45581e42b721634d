/*
 * Tells whether a text opens with a mail header line: EstDebutEnteteCourriel reads the first word,
 * then requires a colon on the same line and the word in the list of header fields.
 */
#include "libparlance/text/EnteteCourriel.h"

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/ListesFinDePhrase.h"

namespace finphrase {

namespace {

// Blanks of one line: a line break ends the header test.
bool EstBlancDeLigne(char16_t c)
{
    return UniCaractere::EstBlanc(c) && !UniCaractere::EstReturn(c);
}

} // namespace

bool EstDebutEnteteCourriel(nbk::ChaineN const &texte)
{
    constexpr std::size_t kLettresMax = 5;
    std::u16string_view const t = texte.Prete();
    std::size_t i = 0;
    while (i < t.size() && EstBlancDeLigne(t[i]))
        ++i;
    std::size_t const debut = i;
    // Reading goes one letter past the limit: "Subject" stops after six letters, so n is 6 and the
    // word is refused.
    while (i < t.size() && UniCaractere::EstLettre(t[i]) && i - debut <= kLettresMax)
        ++i;
    std::size_t const n = i - debut;
    if (n == 0 || n > kLettresMax)
        return false;
    std::u16string_view const mot = t.substr(debut, n);
    while (i < t.size() && EstBlancDeLigne(t[i]))
        ++i;
    return i < t.size() && t[i] == u':' && kChampsEnTete.Contient(mot);
}

} // namespace finphrase

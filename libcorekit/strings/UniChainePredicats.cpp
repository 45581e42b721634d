// Character-class questions about a whole UniChaine or one of its positions.

#include <algorithm>

#include "libcorekit/strings/EtatAccent_p.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"

bool UniChaine::AUnRetourDeChariot(unsigned int const &position) const
{
    // The bound test comes first, so a position at or past the end answers false and the unit is
    // not read.
    return position < texte.size() && UniCaractere::EstReturn(texte[position]);
}

// A return is left to AUnSeparateurDePhrase: the character class may count it as a word separator,
// but this question answers false for it.
bool UniChaine::AUnSeparateurDeMot(unsigned int const &position) const
{
    if (position >= texte.size())
        return false;
    char16_t const c = texte[position];
    return UniCaractere::EstSeparateurDeMots(c) && !UniCaractere::EstReturn(c);
}

bool UniChaine::AUnSeparateurDePhrase(unsigned int const &position) const
{
    if (position >= texte.size())
        return false;
    char16_t const c = texte[position];
    return UniCaractere::EstReturn(c) || c == u'!' || c == u'.' || c == u'?' || c == u'\u2026';
}

// Scans from the end, so positions receives indexes in descending order: with separators at 1 and
// 3 and a maximum of 1, it stores 3 and returns true on reaching 1. With a maximum of 0 nothing is
// written and the answer is still right.
bool UniChaine::ContientUnSeparateurDeMot(int *positions, unsigned int maximum) const
{
    unsigned int ecrits = 0;
    for (std::size_t i = texte.size(); i-- > 0;) {
        char16_t const c = texte[i];
        if (!UniCaractere::EstSeparateurDeMots(c) || UniCaractere::EstReturn(c))
            continue;
        if (ecrits == maximum)
            return true;
        positions[ecrits++] = static_cast<int>(i);
    }
    return ecrits > 0;
}

bool UniChaine::ContientMajuscule() const
{
    return std::any_of(texte.begin(), texte.end(), [](char16_t c) { return UniCaractere::Minuscule(c) != c; });
}

// Tests for the lack of small letters, so an empty text, or one the case mappings leave alone, is
// both all capitals and all small letters.
bool UniChaine::EstToutEnMajuscules() const
{
    return std::all_of(texte.begin(), texte.end(), [](char16_t c) { return UniCaractere::Majuscule(c) == c; });
}

bool UniChaine::EstToutEnMinuscules() const
{
    return std::all_of(texte.begin(), texte.end(), [](char16_t c) { return UniCaractere::Minuscule(c) == c; });
}

bool UniChaine::CommenceParMajuscule() const
{
    return !texte.empty() && UniCaractere::EstMajuscule(texte.front());
}

bool UniChaine::ContientUnCaractereAccentuayNonBaseUniCode() const
{
    uint8_t const etat = nbk::detail::LisEtatAccent(etatAccentNonBase);
    // The states 0 and 1 are known answers and anything above means unknown, such as the 255
    // stored by the unit-for-unit Remplace. Code that changes texte must therefore reset or derive
    // this state, or the old answer is returned.
    if (etat <= 1)
        return etat == 1;
    bool const present = std::any_of(texte.begin(), texte.end(), UniCaractere::EstAccentuayNonBase);
    nbk::detail::MetsEtatAccent(etatAccentNonBase, present ? 1 : 0);
    return present;
}

// Slots 0 to 9 stand for the digits and 10 to 35 for the letters, whatever their case. The lowest
// free slot wins: "0a" fills slots 0 and 10, so absent becomes '1'.
bool UniChaine::PossedeCaractereAlphaNumeriqueAbsent(char &absent) const
{
    bool presents[36] = {};
    for (char16_t c : texte) {
        char16_t const m = UniCaractere::Majuscule(c);
        if (m >= u'0' && m <= u'9')
            presents[m - u'0'] = true;
        else if (m >= u'A' && m <= u'Z')
            presents[10 + (m - u'A')] = true;
    }
    for (int k = 0; k < 36; ++k) {
        if (!presents[k]) {
            absent = k < 10 ? static_cast<char>('0' + k) : static_cast<char>('A' + (k - 10));
            return true;
        }
    }
    // With all 36 present, absent still gets a value; only the false result tells this from a
    // missing Z.
    absent = 'Z';
    return false;
}

int UniChaine::LongueurPrefixeCommun(UniChaine const &autre) const
{
    std::size_t const n = std::min(texte.size(), autre.texte.size());
    std::size_t k = 0;
    while (k < n && texte[k] == autre.texte[k] && texte[k] != 0)
        ++k;
    return static_cast<int>(k);
}

// Counts back from both ends, giving 4 for "table" and "cable", and stops at a zero unit as the
// prefix count does. The two counts are independent and may overlap: "aa" and "aaa" give 2 for
// each.
int UniChaine::LongueurSuffixeCommun(UniChaine const &autre) const
{
    std::size_t const n = std::min(texte.size(), autre.texte.size());
    std::size_t k = 0;
    while (k < n) {
        char16_t const c = texte[texte.size() - 1 - k];
        if (c != autre.texte[autre.texte.size() - 1 - k] || c == 0)
            break;
        ++k;
    }
    return static_cast<int>(k);
}

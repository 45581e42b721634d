/*
 * Offers independent string helpers: an edit distance, Roman numerals and a replacement of thin
 * spaces for display. The distance and the numerals build new results, while the replacement edits
 * the caller's string in place.
 */
#include "libcorekit/foundation/RoutinesChaines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nbk {

namespace {

constexpr char16_t kEspaceFine = u'\u2009';
constexpr char16_t kEspaceInsecable = u'\u00A0';

} // namespace

// Counts the fewest insertions, deletions and substitutions of UTF-16 units, so a character
// outside the basic plane counts as two. Only two rows of the table are kept: "chat" to "chats"
// gives 1.
int DistanceL(UniChaine const &a, UniChaine const &b)
{
    std::u16string const &s = a.Texte();
    std::u16string const &t = b.Texte();
    if (s.empty())
        return static_cast<int>(t.size());
    if (t.empty())
        return static_cast<int>(s.size());
    // The rows run along the shorter string; the distance is symmetric.
    std::u16string const &longue = s.size() >= t.size() ? s : t;
    std::u16string const &courte = s.size() >= t.size() ? t : s;
    std::size_t const m = courte.size();
    std::vector<uint32_t> precedente(m + 1), courante(m + 1);
    // Row zero: reaching k characters from an empty prefix takes k insertions.
    for (std::size_t k = 0; k <= m; ++k)
        precedente[k] = static_cast<uint32_t>(k);
    for (std::size_t l = 1; l <= longue.size(); ++l) {
        courante[0] = static_cast<uint32_t>(l);
        for (std::size_t k = 1; k <= m; ++k) {
            uint32_t const substitution = precedente[k - 1] + (courte[k - 1] == longue[l - 1] ? 0u : 1u);
            courante[k] = std::min({courante[k - 1] + 1, precedente[k] + 1, substitution});
        }
        // The finished row becomes precedente, which is why the result is read there after the
        // loop.
        std::swap(precedente, courante);
    }
    return static_cast<int>(precedente[m]);
}

UniChaine ChaineChiffreRomain(int nombre)
{
    struct Chiffre {
        int valeur;
        char16_t const *symbole;
    };
    // Values must stay in descending order, with the subtractive pairs among them, for the greedy
    // loop to work: 1994 gives M, then 994 gives CM, 94 gives XC and 4 gives IV.
    static Chiffre const chiffres[] = {{1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"},
                                       {90, u"XC"},  {50, u"L"},   {40, u"XL"}, {10, u"X"},   {9, u"IX"},
                                       {5, u"V"},    {4, u"IV"},   {1, u"I"}};
    std::u16string texte;
    // Zero and negative numbers give an empty string; 4000 gives MMMM.
    if (nombre > 0) {
        for (Chiffre const &c : chiffres) {
            for (int n = nombre / c.valeur; n > 0; --n)
                texte += c.symbole;
            nombre %= c.valeur;
        }
    }
    return UniChaine(texte);
}

// One UTF-16 unit replaces another, so the length and the remaining indices do not change.
void AjusteChainePourInterface(ChaineN &chaine)
{
    for (std::size_t i = 0; i < chaine.Longueur(); ++i)
        if (chaine[i] == kEspaceFine)
            chaine.MetsCarAIndex(kEspaceInsecable, i);
}

void AjusteChainePourInterface(UniChaine &chaine)
{
    int const n = chaine.Longueur();
    for (int i = 0; i < n; ++i)
        if (chaine[i] == kEspaceFine)
            chaine.MetsCarAIndex(kEspaceInsecable, static_cast<unsigned int>(i));
}

} // namespace nbk

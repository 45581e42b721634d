/*
 * Moves the two bounds of a selection in place over a borrowed buffer and keeps nothing between
 * calls. A caret goes through AjusteCurseurAuMot, which decides whether it stands at a word start,
 * grows over the word, lets EtendSurElision settle the apostrophes, caps the length and trims. A
 * wider selection goes through RestreintSelectionPourOutils, which cuts at the first return, then
 * by length, and trims transparent characters only.
 */
#include "Quorvel/application-core/AjustementSelection.h"

#include <algorithm>

#include "libcorekit/strings/UniCaractere.h"

namespace {

// Counted in char16_t units, so a surrogate pair takes two.
constexpr int kLongueurMaxSelectionOutils = 100;

// A caret at the end of the text (index == longueur) is a legal bound but has no character to
// read: false here.
bool AjustSelEstDansTexte(int longueur, int index) { return index >= 0 && index < longueur; }

bool AjustSelEstLettreElision(char16_t c)
{
    switch (UniCaractere::Minuscule(c)) {
    case u'c': case u'd': case u'j': case u'l': case u'm': case u'n': case u's': case u't':
        return true;
    default:
        return false;
    }
}

// The hyphen counts as part of the word, so « porte-monnaie » is taken whole.
bool AjustSelEstMotOuTiret(char16_t c) { return UniCaractere::EstAlphaNumerique(c) || c == u'-'; }

// Whether [debut, fin) is an elided word: one elision letter, or a word of two
// or more letters ending in « qu » (lorsqu’, jusqu’, qu’).
bool AjustSelEstMotElide(char16_t const *texte, int debut, int fin)
{
    // An empty range gives n = 0 and false without a read. « aujourd » ends in neither form, which
    // is why it joins with what follows.
    int const n = fin - debut;
    if (n == 1)
        return AjustSelEstLettreElision(texte[debut]);
    return n >= 2 && UniCaractere::Minuscule(texte[fin - 2]) == u'q' && UniCaractere::Minuscule(texte[fin - 1]) == u'u';
}

bool AjustSelEstHauteSubstitution(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool AjustSelEstBasseSubstitution(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

bool EstCaractereSpecial(char16_t const *texte, int longueur, int index)
{
    if (texte == nullptr || !AjustSelEstDansTexte(longueur, index))
        return false;
    char16_t const c = texte[index];
    // Control and zero-width marks (a table's cell end, U+0007) are the host's,
    // not a symbol to look up.
    if (UniCaractere::EstCaractereDeControle(c) || UniCaractere::EstTransparent(c))
        return false;
    return !UniCaractere::EstPonctuationOuBlanc(c) && !UniCaractere::EstAlphaNumerique(c) &&
           !UniCaractere::EstReturn(c) && c != u'-' && c != u'\'' && !UniCaractere::EstApostrophe(c);
}

void EtendSurElision(char16_t const *texte, int longueur, int &debut, int &fin)
{
    if (texte == nullptr || fin < debut || debut < 0 || fin > longueur)
        return;
    // The elision test needs the word without its apostrophe, and fin moves before that test runs.
    int const debutMot = debut;
    int const finMot = fin;
    if (fin < longueur && UniCaractere::EstApostrophe(texte[fin])) {
        ++fin;
        if (!AjustSelEstMotElide(texte, debutMot, finMot))
            while (fin < longueur && AjustSelEstMotOuTiret(texte[fin]))
                ++fin;
    }
    // In « aujourd’hui », [8, 11) looks back over « aujourd », not elided, and debut becomes 0. In
    // « l’homme », [2, 7) finds « l », elided, and debut stays 2.
    if (debut > 0 && UniCaractere::EstApostrophe(texte[debut - 1])) {
        int const finAvant = debut - 1;
        int debutAvant = finAvant;
        while (debutAvant > 0 && AjustSelEstMotOuTiret(texte[debutAvant - 1]))
            --debutAvant;
        if (debutAvant < finAvant && !AjustSelEstMotElide(texte, debutAvant, finAvant))
            debut = debutAvant;
    }
}

void RogneExtremites(char16_t const *texte, int longueur, int &debut, int &fin, bool ponctuation)
{
    if (texte == nullptr || debut < 0 || fin > longueur || fin < debut)
        return;
    int const debutDonne = debut;
    int const finDonnee = fin;
    // The word scans accept hyphens, so a word may end with one: « mot- » comes back as « mot ».
    auto const aRogner = [ponctuation](char16_t c) {
        return ponctuation ? (UniCaractere::EstPonctuationOuBlanc(c) || c == u'-') : UniCaractere::EstTransparent(c);
    };
    while (debut < fin && aRogner(texte[debut]))
        ++debut;
    if (debut < fin)
        while (fin > debut && aRogner(texte[fin - 1]))
            --fin;
    // With ponctuation an emptied selection stays empty, and AjusteCurseurAuMot then answers
    // false.
    if (!ponctuation && debut == fin) {
        debut = debutDonne;
        fin = finDonnee;
    }
}

bool AjusteCurseurAuMot(char16_t const *texte, int longueur, int &debut, int &fin)
{
    if (texte == nullptr || longueur <= 0)
        return fin != debut;
    // Cell-end marks of a word processor's tables come before the word.
    while (AjustSelEstDansTexte(longueur, debut) && texte[debut] == 7) {
        // Both bounds move together, so a caret stays a caret.
        ++debut;
        ++fin;
    }
    // From just after « mot, » back to just after « mot ».
    if (debut > 0 && debut <= longueur && UniCaractere::EstPonctuationOuBlanc(texte[debut - 1]) &&
        (debut == longueur || !UniCaractere::FaitPartieDUnMot(texte[debut]))) {
        // In « mot, » followed by a blank, a caret at 5 steps back to 4, then 3, and stops after
        // the « t ».
        while (debut >= 1 && UniCaractere::EstPonctuationOuBlanc(texte[debut - 1])) {
            --debut;
            --fin;
        }
    }
    auto const estSpecial = [&](int i) { return EstCaractereSpecial(texte, longueur, i); };
    // At a word start only fin needs to grow; elsewhere the word is sought on both sides of the
    // caret.
    bool debutDeMot = false;
    if (AjustSelEstDansTexte(longueur, debut)) {
        if (debut == 0)
            debutDeMot = true;
        else if (UniCaractere::FaitPartieDUnMot(texte[debut])) {
            char16_t const avant = texte[debut - 1];
            debutDeMot = UniCaractere::EstReturn(avant) || UniCaractere::EstPonctuationOuBlanc(avant) ||
                         estSpecial(debut - 1) || estSpecial(debut);
        }
    }
    if (debutDeMot) {
        if (!AjustSelEstDansTexte(longueur, debut) || !AjustSelEstDansTexte(longueur, fin))
            return fin != debut;
        if (estSpecial(debut))
            fin = debut + 1;
        else {
            while (fin < longueur && AjustSelEstMotOuTiret(texte[fin]))
                ++fin;
            EtendSurElision(texte, longueur, debut, fin);
        }
    } else {
        if (debut < 1 || fin < 1 || debut > longueur || fin > longueur)
            return fin != debut;
        // Just after a symbol, debut alone steps back, which selects that one symbol.
        if (estSpecial(debut - 1))
            --debut;
        else {
            while (debut > 0 && AjustSelEstMotOuTiret(texte[debut - 1]))
                --debut;
            while (fin < longueur && AjustSelEstMotOuTiret(texte[fin]))
                ++fin;
            EtendSurElision(texte, longueur, debut, fin);
        }
    }
    // Comes after the elision step so that the joined part counts too, and before the trim because
    // the cut may leave a hyphen at the end.
    if (fin - debut > kLongueurMaxSelectionOutils)
        fin = std::min(debut + kLongueurMaxSelectionOutils, longueur);
    RogneExtremites(texte, longueur, debut, fin, true);
    return fin != debut;
}

bool RestreintSelectionPourOutils(char16_t const *texte, int longueur, int &debut, int &fin)
{
    if (texte == nullptr || debut < 0 || fin > longueur || fin < debut)
        return false;
    int const debutDonne = debut;
    int const finDonnee = fin;
    while (debut < fin && UniCaractere::EstTransparent(texte[debut]))
        ++debut;
    for (int i = debut; i < fin; ++i)
        if (UniCaractere::EstReturn(texte[i])) {
            // When the first kept character is a return, the selection becomes empty.
            fin = i;
            break;
        }
    if (fin - debut > kLongueurMaxSelectionOutils) {
        // This index is readable, since fin lies beyond it. With debut 0 and the last blank at 96,
        // i goes from 100 to 96 and the blank stays out.
        int i = debut + kLongueurMaxSelectionOutils;
        while (i > debut && UniCaractere::FaitPartieDUnMot(texte[i]))
            --i;
        // Reaching debut means one unbroken word, which is cut at the full length.
        fin = i > debut ? i : debut + kLongueurMaxSelectionOutils;
        // A cut between the halves of a surrogate pair would hand a lone half on.
        if (fin > debut + 1 && fin < longueur && AjustSelEstHauteSubstitution(texte[fin - 1]) &&
            AjustSelEstBasseSubstitution(texte[fin]))
            --fin;
    }
    RogneExtremites(texte, longueur, debut, fin, false);
    return debut != debutDonne || fin != finDonnee;
}

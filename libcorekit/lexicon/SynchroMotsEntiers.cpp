// Moves a one-run character difference onto word boundaries: an insertion or a
// deletion such as "y c" inside "ab cy cd" reads better as the whole word "cy ".

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

constexpr char16_t kEspace = u' ';

// The alignment is a list of strictly increasing first-text positions and -1s, as
// long as the second text.
bool AlignementValide(std::vector<int> const &v, int32_t n1, int32_t n2)
{
    if (static_cast<int64_t>(v.size()) != n2)
        return false;
    int precedent = -1;
    for (int i : v) {
        if (i == -1)
            continue;
        if (i <= precedent || i >= n1)
            return false;
        precedent = i;
    }
    return true;
}

} // namespace

bool Synchro::DiffContientEspaceInterieur(UniChaine const &premier, UniChaine const &second,
                                          std::vector<int> const &v, PosDiffAvecEspace &diff)
{
    int32_t const n1 = premier.Longueur();
    int32_t const n2 = second.Longueur();
    if (!AlignementValide(v, n1, n2))
        return false;

    int differences = 0;
    int precedent = -1; // last matched first-text position
    for (int32_t j = 0; j < n2; ++j) {
        int const i = v[static_cast<std::size_t>(j)];
        if (i == -1) {
            if (j == 0 || v[static_cast<std::size_t>(j - 1)] != -1) {
                ++differences;
                diff.debut = j;
                diff.dansSeconde = true;
            }
            diff.fin = j + 1;
            continue;
        }
        if (i > precedent + 1) {
            // First-text positions skipped before this match (at the start too).
            ++differences;
            diff.debut = precedent + 1;
            diff.fin = i;
            diff.dansSeconde = false;
        }
        precedent = i;
    }
    if (precedent + 1 < n1) {
        ++differences;
        diff.debut = precedent + 1;
        diff.fin = n1;
        diff.dansSeconde = false;
    }
    if (differences != 1)
        return false;

    UniChaine const &texte = diff.dansSeconde ? second : premier;
    int espaces = 0;
    for (int32_t k = diff.debut; k < diff.fin; ++k) {
        if (texte[k] == kEspace) {
            ++espaces;
            diff.espace = k;
        }
    }
    if (espaces != 1 || diff.espace == diff.debut || diff.espace == diff.fin - 1)
        return false;
    diff.apresEspace = diff.espace + 1;
    return true;
}

void Synchro::FavoriserMotsEntiers(UniChaine const &premier, UniChaine const &second, std::vector<int> &v)
{
    PosDiffAvecEspace diff;
    if (!DiffContientEspaceInterieur(premier, second, v, diff))
        return;

    UniChaine const &texte = diff.dansSeconde ? second : premier;
    int32_t const longueurTexte = texte.Longueur();
    int32_t const n1 = premier.Longueur();
    int32_t const n2 = second.Longueur();
    auto at = [&v](int32_t j) -> int & { return v[static_cast<std::size_t>(j)]; };

    // Before the run both texts coincide, so positions before the run's start are
    // the same in both; a deletion's run faces second-text position `debut`.
    int32_t debut = diff.debut;
    int32_t fin = diff.fin;

    int32_t const kDroite = diff.espace - debut;
    bool droitePossible = fin + kDroite <= longueurTexte;
    for (int32_t t = 0; droitePossible && t < kDroite; ++t)
        droitePossible = texte[debut + t] == texte[fin + t];
    if (droitePossible) {
        for (int32_t t = 0; t < kDroite; ++t) {
            if (diff.dansSeconde) {
                at(debut) = at(fin);
                at(fin) = -1;
            } else {
                at(debut) = debut == 0 ? 0 : at(debut - 1) + 1;
            }
            ++debut;
            ++fin;
        }
        // The run now starts at the space: take in the rest of the word it ends in.
        int32_t espaceSuivant = fin;
        while (espaceSuivant < longueurTexte && texte[espaceSuivant] != kEspace)
            ++espaceSuivant;
        if (espaceSuivant < longueurTexte) {
            int32_t const compte = espaceSuivant - fin;
            int32_t const depuis = diff.dansSeconde ? fin : debut;
            for (int32_t j = depuis; j < depuis + compte && j < n2; ++j)
                at(j) = -1;
        }
        return;
    }

    int32_t const kGauche = fin - (diff.espace + 1);
    bool gauchePossible = debut - kGauche >= 0;
    for (int32_t t = 0; gauchePossible && t < kGauche; ++t)
        gauchePossible = texte[fin - 1 - t] == texte[debut - 1 - t];
    if (!gauchePossible)
        return;
    for (int32_t t = 0; t < kGauche; ++t) {
        if (diff.dansSeconde) {
            at(fin - 1) = at(debut - 1);
            at(debut - 1) = -1;
        } else {
            at(debut - 1) = debut == n2 ? n1 - 1 : at(debut) - 1;
        }
        --debut;
        --fin;
    }
    // The run now ends just after the space: take in the start of the word it
    // begins in, back to the previous space.
    int32_t espacePrecedent = debut - 1;
    while (espacePrecedent >= 0 && second[espacePrecedent] != kEspace)
        --espacePrecedent;
    if (espacePrecedent >= 0) {
        for (int32_t j = espacePrecedent + 1; j < debut; ++j)
            at(j) = -1;
    }
}

/*
 * Finds where given texts occur, then rewrites the text with those stretches marked or masked. The
 * first function fills a set of positions; the second copies the text in a single pass from left
 * to right, which works because the set is ordered by start. Positions index the text's units, so
 * both steps need the same text.
 */
#include "libparlance/types/SurlignageTexte.h"

#include <algorithm>
#include <string>

#include "libparlance/constants/VocabulaireOuvrage.h"

namespace surlignage {

void TrouveIntervalleSurligneVedetteAvecListeChaine(UniChaine const &texte, ListeTextesASurligner const &textes,
                                                    std::set<PositionSurlignement> &positions, bool motsEntiers)
{
    for (auto const &[type, motif] : textes) {
        if (motif.EstVide())
            continue;
        UniChaine::Plage plage{};
        unsigned int debut = 0;
        while (motsEntiers ? texte.ContientMotEntier(motif, &plage, debut, UniChaine::kMalgrayCasse)
                           : texte.Contient(motif, &plage, debut, UniChaine::kMalgrayCasse)) {
            // An empty match would not move the search forward, and the loop could find it again
            // forever.
            if (plage.longueur == 0)
                break;
            // The set's order ignores the type: when two texts match the same stretch, the kind
            // inserted first stays.
            positions.insert({static_cast<int32_t>(plage.position), static_cast<int32_t>(plage.longueur), type});
            debut = plage.position + plage.longueur;
        }
    }
}

void SurligneVedetteAvecListePositionSurlignement(UniChaine const &texte,
                                                  std::set<PositionSurlignement> const &positions,
                                                  UniChaine &sortie, int *nbMarques, int *nbMasques)
{
    std::u16string const &t = texte.Texte();
    std::u16string ecrit;
    std::size_t lu = 0;
    for (PositionSurlignement const &p : positions) {
        // Clipped to the text: a stretch wholly outside it marks nothing.
        int64_t const taille = static_cast<int64_t>(t.size());
        auto const debut = static_cast<std::size_t>(std::clamp<int64_t>(p.debut, 0, taille));
        // Added in 64 bits, since start plus length can exceed an int32_t; a negative length
        // counts as 0.
        auto const fin = static_cast<std::size_t>(
            std::clamp<int64_t>(static_cast<int64_t>(p.debut) + std::max(p.longueur, 0), 0, taille));
        // lu is the end of the last stretch written. After (0, 5), a stretch (3, 4) is dropped
        // because 3 < 5, while (5, 2) is kept. Of two with the same start, the shorter comes first
        // and wins.
        if (debut < lu || debut >= fin)
            continue;
        ecrit.append(t, lu, debut - lu);
        if (p.type == kSurlignementMasque) {
            ecrit.append(fin - debut, u'*');
            if (nbMasques)
                ++*nbMasques;
        } else {
            ecrit += vocabulaireouvrage::kDebutSurlignay.Texte();
            ecrit.append(t, debut, fin - debut);
            ecrit += vocabulaireouvrage::kFinSurlignay.Texte();
            if (nbMarques)
                ++*nbMarques;
        }
        lu = fin;
    }
    // Copies the tail, or the whole text when no stretch was kept.
    ecrit.append(t, lu, std::u16string::npos);
    sortie = UniChaine(ecrit);
}

} // namespace surlignage

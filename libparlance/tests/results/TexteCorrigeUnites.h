#pragma once

// The corrected text of a sentence result composed the long way, to check
// ResAnalyseML::DonneTexteCorrige against: the public walk over the units,
// each unit's segment result looked up by token, each unit's full texts (its
// spelling, then its blanks after unless the next unit rewrites the blanks
// before it) put end to end.

#include <string>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"

namespace essai {

inline std::u16string TexteCorrigeParUnites(ResAnalyseML const &ml, int masque)
{
    std::u16string texte;
    std::u16string blancsApres;
    bool premiere = true;
    for (int jeton = -1; ml.DonneAfficheSuivante(jeton);) {
        ResAnalyseImpl const *r = ml.DonneResAnalyseImplPourJeton(jeton);
        if (r == nullptr)
            continue;
        ResAnalyseImpl::UniteCorrigee const u = r->DonneUniteCorrigee(jeton, masque);
        if (!premiere)
            texte += u.corrigeAvant ? u.avant.Texte() : blancsApres;
        premiere = false;
        texte += u.graphie.Texte();
        blancsApres = u.apres.Texte();
    }
    return texte + blancsApres;
}

} // namespace essai

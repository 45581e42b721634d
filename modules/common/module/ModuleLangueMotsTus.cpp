// The alerts of a word the user silenced, as its tooltip in the list of
// silenced words shows them.

#include <algorithm>
#include <cstdint>

#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

// Appends to alertes without clearing it, so texts the caller already put there stay and also
// count as duplicates.
void ModuleLangue::DonneAlertesMotTu(ContextePerso const &contexte, MotResultatImpl *mot,
                                     std::vector<nbk::ChaineN> &alertes)
{
    if (mot == nullptr || mot->EstVide())
        return;
    // The remainder keeps the shift between 0 and 31: a language numbered 2 gives 1 << 2, or 4.
    uint32_t const bitLangue = 1u << (static_cast<uint32_t>(mot->DonneLangue()) % 32);
    AlertesPerso const &perso = contexte.DonneAlertesPerso();
    auto const [debut, fin] = perso.DonneAlertesParMot().equal_range(mot->DonneIdMotRepresentant());
    for (auto it = debut; it != fin; ++it) {
        AlertePerso const &alerte = **it;
        // Skips alerts that no word triggers and those whose language mask lacks the word's bit.
        if (!alerte.EstDeclencheurMot() || (alerte.DonneLangue() & bitLangue) == 0)
            continue;
        nbk::ChaineN texte = alerte.DonneExplication();
        if (texte.EstVide())
            texte = alerte.DonneTitre();
        // Two alerts with the same text give one line, and an alert with neither explanation nor
        // title gives none.
        if (!texte.EstVide() && std::find(alertes.begin(), alertes.end(), texte) == alertes.end())
            alertes.push_back(texte);
    }
}

} // namespace modules

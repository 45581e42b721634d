/*
 * Each function builds a temporary corrector controller for the given context and language, lets
 * it analyse the text, and passes the resulting words on.
 */
#include "libparlance/text/IdentificationMots.h"

#include <limits>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/CtrlCorrSimple.h"

namespace libparlance {

InterfaceRovavo_MotResultat *IdentifieMotDansContexte(ContextePerso const &contexte, UniChaine const &texte,
                                                      int &debut, int &fin, eLangue langue,
                                                      InterfaceRovavo_MotResultat *)
{
    std::unique_ptr<CtrlCorrSimple> const ctrl = CtrlCorrSimple::CreeInstance(contexte, langue);
    if (!ctrl)
        return nullptr;
    // The result leaves its unique_ptr here, so the raw pointer outlives the controller destroyed
    // on return.
    return ctrl->IdentifieMot(texte, debut, fin).release();
}

void IdentifieMotsDansContextePourRechercheMultimot(ContextePerso const &contexte, UniChaine const &texte,
                                                    eLangue langue,
                                                    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &mots)
{
    std::unique_ptr<CtrlCorrSimple> const ctrl = CtrlCorrSimple::CreeInstance(contexte, langue);
    if (!ctrl)
        return;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> collectes;
    ctrl->AnalyseEtCollecteMots(texte, collectes);

    // The kept words are numbered on 16 bits, as their start is stored; past the
    // largest number the count stays there rather than turning negative.
    int16_t numero = 0;
    for (std::unique_ptr<InterfaceRovavo_MotResultat> &mot : collectes) {
        // Filtering comes before numbering, so refused words leave no gap: if the second of three
        // is refused, the others get 1 and 2.
        if (mot == nullptr || !mot->AcceptePourRechercheMultimot())
            continue;
        if (numero < std::numeric_limits<int16_t>::max())
            ++numero;
        // From here on the start of the result holds its rank among the kept words, no longer a
        // place in the text.
        mot->MetsDebut(numero);
        mots.push_back(std::move(mot));
    }
}

} // namespace libparlance

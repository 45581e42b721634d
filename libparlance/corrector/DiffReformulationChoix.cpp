// Rephrasings grouped by block, from the candidates of the online service: the
// rephrasing controller picks and corrects the best ones first.

#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"

namespace DiffReformulation {

std::vector<ReformulationsParBloc> DonneReformulationsParBloc(ContextePerso &perso, nbk::ChaineN const &orig,
                                                              eTypeReformulation type, Candidats const &candidats,
                                                              std::vector<std::pair<int, int>> const &paires)
{
    CtrlCorrReformulation controleur(perso);
    std::vector<CtrlCorrReformulation::Candidat> aChoisir;
    aChoisir.reserve(candidats.size());
    for (auto const &candidat : candidats)
        aChoisir.emplace_back(type, candidat.first);
    // The corrected texts of the picks are the rephrasings offered.
    std::vector<nbk::ChaineN> const choisis = controleur.DonneMeilleursCandidats(orig, aChoisir, paires);
    return RegroupeParBloc(perso, orig, type, choisis);
}

} // namespace DiffReformulation

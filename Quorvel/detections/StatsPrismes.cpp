#include "Quorvel/detections/StatsPrismes.h"

#include <memory>

namespace {

void Ajoute(CompteursFiltre &cible, CompteursFiltre const &source, int32_t signe) { cible.Ajoute(source, signe); }

void Ajoute(int32_t &cible, int32_t source, int32_t signe) { cible += signe * source; }

// Takes avant's entries off every target, then adds apres's, target by target
// for each entry.
template <typename Table, typename... Cibles>
void Differencie(Table const &avant, Table const &apres, Cibles &...cibles)
{
    for (auto const &entree : avant)
        (Ajoute(cibles.TrouveOuInsere(entree.first), entree.second, -1), ...);
    for (auto const &entree : apres)
        (Ajoute(cibles.TrouveOuInsere(entree.first), entree.second, 1), ...);
}

template <typename... Cibles>
void AppliqueSur(sStats const &avant, sStats const &apres, Cibles &...cibles)
{
    ((cibles.nbParagraphes += apres.nbParagraphes - avant.nbParagraphes), ...);
    ((cibles.nbErreurs += apres.nbErreurs - avant.nbErreurs), ...);
    ((cibles.nbErreursNonIgnorees += apres.nbErreursNonIgnorees - avant.nbErreursNonIgnorees), ...);
    Differencie(avant.compteursParFiltre, apres.compteursParFiltre, cibles.compteursParFiltre...);
    Differencie(avant.detectionsParFiltre, apres.detectionsParFiltre, cibles.detectionsParFiltre...);
    Differencie(avant.motsPrismeMots, apres.motsPrismeMots, cibles.motsPrismeMots...);
    Differencie(avant.originesEtymologie[0], apres.originesEtymologie[0], cibles.originesEtymologie[0]...);
    Differencie(avant.originesEtymologie[1], apres.originesEtymologie[1], cibles.originesEtymologie[1]...);
}

// A target that is also a source would grow (and move its slots) while its
// entries are being walked: such a call works on a copy of the sources.
template <typename... Cibles>
void AppliqueProtege(sStats const &avant, sStats const &apres, Cibles &...cibles)
{
    bool const partage = ((&cibles == &avant || &cibles == &apres) || ...);
    if (!partage) {
        AppliqueSur(avant, apres, cibles...);
        return;
    }
    auto const copieAvant = std::make_unique<sStats>(avant);
    auto const copieApres = std::make_unique<sStats>(apres);
    AppliqueSur(*copieAvant, *copieApres, cibles...);
}

} // namespace

void sStats::Vide()
{
    nbParagraphes = 0;
    nbErreurs = 0;
    nbErreursNonIgnorees = 0;
    compteursParFiltre.Vide();
    VideTablesPrisme();
}

void sStats::VideTablesPrisme()
{
    detectionsParFiltre.Vide();
    motsPrismeMots.Vide();
    originesEtymologie[0].Vide();
    originesEtymologie[1].Vide();
}

void sStats::AppliqueDifference(sStats const &avant, sStats const &apres, sStats &cible)
{
    AppliqueProtege(avant, apres, cible);
}

void sStats::AppliqueDifferenceDouble(sStats const &avant, sStats const &apres, sStats &cible1, sStats &cible2)
{
    if (&cible1 == &cible2) {
        // Both targets are one record: it takes the difference twice.
        AppliqueProtege(avant, apres, cible1);
        AppliqueProtege(avant, apres, cible1);
        return;
    }
    AppliqueProtege(avant, apres, cible1, cible2);
}

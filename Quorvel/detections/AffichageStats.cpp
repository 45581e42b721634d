// What a sentence display adds to the statistics of the correction: its
// paragraph start, its token records' counts and the intervals of the current
// prism, each counted for its displayed filter and every ancestor.

#include <memory>
#include <vector>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "libparlance/corrector/Phrase.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

void Affichage::IncrementeStats(sStats &stats, bool compteParagraphe) const
{
    if (compteParagraphe && (etats & kVraiDebutDeParagraphe) != 0)
        ++stats.nbParagraphes;
    IncrementeStatsGenerales(stats);
    IncrementeStatsPrisme(stats);
}

void Affichage::IncrementeStatsGenerales(sStats &stats) const
{
    if (!EstAnalysee())
        return;
    for (std::unique_ptr<AffichageJeton> const &record : jetons)
        record->IncrementeStatsJeton(stats);
}

void Affichage::IncrementeStatsPrisme(sStats &stats) const
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (ctrl == nullptr || ctrl->prismeCourant == nullptr)
        return;
    Filtre const *principal = ctrl->prismeCourant->DonneFiltrePrincipal();
    if (principal == nullptr)
        principal = ctrl->prismeCourant;
    if (principal->ModeCorrectionOuStyle() || principal == Prisme::FiltreMots() ||
        principal == Prisme::FiltreEtymologie())
        return;
    PourChaqueIntervallePrisme(principal, [this, ctrl, &stats](int debut, int fin, Filtre const *filtre,
                                                              DetectPrisme const *, uint32_t) {
        if (phrase == nullptr || filtre == nullptr ||
            phrase->DebutJetonDansTexteAffiche(debut) >= phrase->FinJetonDansTexteAffiche(fin, false))
            return;
        Filtre const *f = ctrl->DonneFiltreAffichePourId(filtre->DonneId());
        if (f == nullptr || !f->EstValide())
            return;
        for (; f != nullptr; f = f->DonneParent())
            ++stats.detectionsParFiltre[f];
    });
}

void Affichage::PourChaqueIntervallePrisme(Filtre const *filtre, FonctionIntervalle const &f) const
{
    if (resAnalyse == nullptr || !AAnalyse() || filtre == nullptr)
        return;
    if (filtre == Prisme::FiltreRechercheLibre())
        PourChaqueMotListe(f, filtre, motsRechercheLibre);
    else if (filtre == Prisme::FiltreChampsLexicaux())
        PourChaqueMotListe(f, filtre, motsChampsLexicaux);
    else
        PourChaqueDetectionPrisme(f, filtre);
}

void Affichage::PourChaqueMotListe(FonctionIntervalle const &f, Filtre const *filtre,
                                   std::vector<std::pair<int32_t, int32_t>> const &liste) const
{
    for (auto const &[premier, dernier] : liste)
        f(premier, dernier, filtre, nullptr, 0);
}

void Affichage::PourChaqueDetectionPrisme(FonctionIntervalle const &f, Filtre const *filtre) const
{
    if (resAnalyse == nullptr || filtre == nullptr)
        return;
    std::vector<DetectPrisme const *> gardees;
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    resAnalyse->DetectionsPrisme(gardees, cedees, filtre->DonneId());
    for (DetectPrisme const *d : gardees) {
        if (d == nullptr || (d->DonneFiltre() != nullptr && d->DonneFiltre()->ProvientCalculIncremental()))
            continue;
        // An engine detection that ends before it starts has no interval.
        if (d->DonneFin() <= d->DonneDebut())
            continue;
        f(d->DonneDebut(), d->DonneFin() - 1, d->DonneFiltre(), d, static_cast<uint32_t>(d->Options()));
    }
    for (std::unique_ptr<DetectPrisme> const &d : cedees)
        if (d != nullptr && d->DonneFin() > d->DonneDebut())
            f(d->DonneDebut(), d->DonneFin() - 1, d->DonneFiltre(), nullptr, static_cast<uint32_t>(d->Options()));
}

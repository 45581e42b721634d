// What a sentence display adds to the statistics of the correction: its
// paragraph start, its token records' counts and the intervals of the current
// prism, each counted for its displayed filter and every ancestor.

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "libparlance/corrector/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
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
    Filtre const *principal = DonneFiltrePrincipalCourant();
    if (principal == nullptr)
        return;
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

void Affichage::CalculeMotsRecherche()
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    Filtre const *principal = DonneFiltrePrincipalCourant();
    if (principal == nullptr)
        return;
    if (principal == Prisme::FiltreChampsLexicaux()) {
        // The lexical fields list the words of their identifiers, which the
        // controller does not hold yet: nothing matches.
        motsChampsLexicaux.clear();
        return;
    }
    if (principal != Prisme::FiltreRechercheLibre())
        return;
    motsRechercheLibre.clear();
    if (ctrl->texteRecherche.EstVide())
        return;
    // A searched text that is not a dictionary word keeps its text matches
    // once the sentence is analysed, so that it does not vanish from the
    // results as the analysis advances.
    std::set<std::pair<int32_t, int32_t>> trouves;
    ChercheMotsEntiers(ctrl->texteRecherche, trouves);
    motsRechercheLibre.assign(trouves.begin(), trouves.end());
}

void Affichage::ChercheMotsEntiers(UniChaine const &texte, std::set<std::pair<int32_t, int32_t>> &resultat) const
{
    PhraseImpl const *impl = dynamic_cast<PhraseImpl const *>(phrase.get());
    if (texte.EstVide() || impl == nullptr || impl->NbJetons() == 0)
        return;
    UniChaine const t = DonneTexteAffiche();
    unsigned int depuis = 0;
    UniChaine::Plage plage{0, 0};
    while (depuis < static_cast<unsigned int>(t.Longueur()) &&
           t.ContientMotEntier(texte, &plage, depuis, static_cast<UniChaine::Malgray>(4))) {
        int const p = static_cast<int>(plage.position);
        int const n = static_cast<int>(plage.longueur);
        depuis = plage.position + std::max(plage.longueur, 1u);
        int const b = impl->NoJetonPourPosDansTexteAffiche(p);
        int i = impl->NoJetonPourPosDansTexteAffiche(p + n);
        if (b < i && impl->DebutJetonDansTexteAffiche(i) == p + n)
            --i;
        if (i < b || b < 0)
            continue;
        resultat.emplace(b, i);
    }
}

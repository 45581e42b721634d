// What a sentence display adds to the statistics of the correction: its
// paragraph start, its token records' counts and the intervals of the current
// prism, each counted for its displayed filter and every ancestor.

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/ReglagesPrismes.h"
#include "libparlance/results/ResAnalyse.h"

void Affichage::IncrementeStats(sStats &stats, bool compteParagraphe) const
{
    // A display taken back for a new analysis keeps its paragraph mark but
    // has no tokens: it counts nothing until the analysis is in, as no total
    // holds it meanwhile (else its first count after a restart would take a
    // paragraph away from the totals).
    if (compteParagraphe && nbJetons != 0 && (etats & kVraiDebutDeParagraphe) != 0)
        ++stats.nbParagraphes;
    IncrementeStatsGenerales(stats);
    IncrementeStatsPrisme(stats);
}

void Affichage::IncrementeStatsGenerales(sStats &stats) const
{
    // Counting mode changes nothing of the display: the token records add
    // their counts, the groupings theirs.
    const_cast<Affichage *>(this)->MarqueIntervallesRegroupement(kModeCompte, nullptr, &stats);
}

void Affichage::IncrementeStatsPrisme(sStats &stats) const
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    Filtre const *principal = DonneFiltrePrincipalCourant();
    if (principal == nullptr)
        return;
    if (principal->ModeCorrectionOuStyle())
        return;
    if (principal == Prisme::FiltreMots()) {
        IncrementeStatsPrismeMots(stats);
        return;
    }
    if (principal == Prisme::FiltreEtymologie()) {
        IncrementeStatsEtymologie(stats);
        return;
    }
    // The lexical fields count their words as the words prism does, besides
    // their ranges below.
    if (principal == Prisme::FiltreChampsLexicaux())
        IncrementeStatsPrismeMots(stats);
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
    if (ctrl == nullptr || principal == nullptr)
        return;
    bool const recherche = principal == Prisme::FiltreRechercheLibre();
    if (!recherche && principal != Prisme::FiltreChampsLexicaux())
        return;
    std::vector<std::pair<int32_t, int32_t>> &liste = recherche ? motsRechercheLibre : motsChampsLexicaux;
    std::set<IdMot> const &identifiants = recherche ? ctrl->idMotsRecherche : ctrl->idMotsChampsLexicaux;
    liste.clear();
    if (recherche && ctrl->texteRecherche.EstVide())
        return;
    std::set<std::pair<int32_t, int32_t>> trouves;
    if (recherche && ctrl->idMotRecherche.EstVide())
        ChercheMotsEntiers(ctrl->texteRecherche, trouves);
    // A searched text that is not a dictionary word keeps its text matches
    // once the sentence is analysed (no identifier to look words up by), so
    // that it does not vanish from the results as the analysis advances.
    if (AAnalyse() && !identifiants.empty()) {
        InterfaceReglage const *reglage = ctrl->contextePerso != nullptr
                                              ? ctrl->contextePerso->DonneReglagesPrismes().Donne(kReglagePrismeFlexions)
                                              : nullptr;
        bool const flexions = reglage == nullptr || reglage->DonneValeur() != 0;
        PourChaqueMot([&](InfoMot const &mot, bool sansCorrection, int premier, int dernier, int) {
            IdMot id;
            mot.DonneIdentDicoEtNoMot(id, sansCorrection);
            if (identifiants.count(id) == 0)
                return;
            if (recherche && id == ctrl->idMotRecherche && !flexions &&
                !DonneTexteJetons(premier, dernier).Egal(ctrl->texteRecherche, static_cast<UniChaine::Malgray>(4)))
                return;
            trouves.emplace(premier, dernier);
        });
    }
    liste.assign(trouves.begin(), trouves.end());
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

#include <climits>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Tooltip.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

bool CtrlCorrecteur::EstAffichageDeLaVue(Affichage const *affichage) const
{
    return affichage != nullptr && (!estMultiDocument || affichage->DonneNoDocument() == documentCourant);
}

void CtrlCorrecteur::DonneZoneVisible(int &debut, int &fin) const
{
    if (fenetre != nullptr) {
        fenetre->DonneZoneVisible(debut, fin);
        return;
    }
    debut = 0;
    fin = INT_MAX;
}

void CtrlCorrecteur::OublieAffichage(Affichage *affichage)
{
    FermeInfobulleSur(affichage, -1);
    // The display takes its tokens, underlines and rows with it: the bubble
    // must not keep pointing at them.
    if (infobulle != nullptr && infobulle->DonneAffichage() == affichage)
        infobulle->MetsCible(0, 0, nullptr, nullptr, nullptr, -1, false);
    affichagesEnMiseAJour.erase(affichage);
    affichagesRepetitionsModifiees.erase(affichage);
    // Its passages go; in their view the others are found again, since the
    // marks left may now pair otherwise.
    if (APassageDans(affichage)) {
        OubliePassagesDe(affichage);
        passagesARefaire = true;
    } else if (VueAPassages() && affichage->AAnalyse()) {
        passagesARefaire = true;
    }
    // Its corrected rows go to the display of the same text that replaces
    // it, whose analysis carries them while its text still holds them.
    // Recorded operations point to the display. When its sentence was only
    // analysed anew (same text, same place), they follow the new display;
    // those that cannot, and all of them when there is no such display, may
    // not run any more. The history ends at them; the edits recorded after
    // them (the typing that joined this sentence to another, say) can still
    // be undone.
    // Until the new display's own analysis is taken up, it shows this one's
    // rows and states.
    bool const corrigee = affichage->AUneDetectionCorrigee();
    bool const touchay = affichagesTouchays.erase(affichage) != 0;
    auto const *impl = dynamic_cast<PhraseImpl const *>(affichage->DonnePhrase());
    bool const reanalysee = affichage->AAnalyse() && impl != nullptr && impl->DoitEtreRecorrigee();
    Affichage *const remplacant = touchay || corrigee || reanalysee ? DonneRemplacant(affichage) : nullptr;
    if (remplacant != nullptr)
        affichage->PreteAnalyse(*remplacant);
    if (remplacant != nullptr && corrigee)
        affichage->TransmetsCorrectionsFaites(*remplacant);
    if (touchay) {
        if (remplacant == nullptr) {
            PerimeHistoriqueUndo([affichage](OperationUndoCorrecteur const &op) { return op.PorteSur(affichage); });
        } else {
            auto const perdues = RepointeOperations(affichage, remplacant);
            affichagesTouchays.insert(remplacant);
            if (!perdues.empty())
                PerimeHistoriqueUndo(
                    [&perdues](OperationUndoCorrecteur const &op) { return perdues.contains(&op); });
        }
    }
}

void CtrlCorrecteur::FermeInfobulleSur(Affichage const *affichage, int jeton)
{
    if (surFermeInfobulle)
        surFermeInfobulle(affichage, jeton);
    if (infobulle == nullptr)
        return;
    // A rephrasing bubble covers whole sentences: it closes when the display
    // lies inside its range, whichever display it was opened on.
    bool const reformulationSurAffichage =
        affichage != nullptr && infobulle->DonneEtat() == Tooltip::kReformulation &&
        infobulle->DonneDebut() <= affichage->DonneDebutDansTexte() &&
        infobulle->DonneFin() >= affichage->DonneFinDernierJeton();
    if (!reformulationSurAffichage && ((affichage != nullptr && infobulle->DonneAffichage() != affichage) ||
                                       (jeton >= 0 && infobulle->DonneNoJeton() != jeton)))
        return;
    if (infobulle->DonneEtat() != Tooltip::kFermee) {
        infobulle->MetsEtat(Tooltip::kFermee);
        ActualiseVisibiliteInfobulle(true);
    }
}

void CtrlCorrecteur::SouligneDetruit(Souligne const *souligne)
{
    // Whatever its kind: the bubble must not keep an underline that is gone.
    if (infobulle != nullptr)
        infobulle->OublieSouligne(souligne);
    if (surSouligneDetruit)
        surSouligneDetruit(souligne);
}

Filtre const *CtrlCorrecteur::DonneFiltreAffichePourId(IdPrisme id)
{
    Filtre const *filtre = FiltrePourId(id);
    if (filtre != nullptr && MontreFiltre(filtre))
        return filtre->DonneFiltreAffiche() != nullptr ? filtre->DonneFiltreAffiche() : filtre;
    return FiltrePourId(IdPrisme());
}

void CtrlCorrecteur::SurligneIntervalle(int debut, int fin, CouleurSurlignage couleur,
                                        OptionsSurlignage const &options, Detection *detection)
{
    if (fenetre == nullptr)
        return;
    if (prismeCourant != nullptr && prismeCourant->DescendantDeOuEgal(Prisme::FiltreReformulation()))
        return;
    StDrapeauSauve garde(selectionEnCours, true);
    if (couleur == kSansCouleurAutre) {
        fenetre->SurligneIntervalle(debut, fin, false);
        if (prismeCourant != nullptr &&
            (prismeCourant == Prisme::FiltreStyleResRepetitions() || prismeCourant->EstFiltreDAccord()))
            couleur = CouleurSurlignage::RVB(253, 221, 167);
    }
    fenetre->AjouteSurlignement(debut, fin, couleur, options, detection);
    // Recorded for the clicks and the steps that look highlights up.
    intervallesSurlignes.emplace_back(debut, fin);
    if (estMultiDocument)
        intervallesSurlignesParDocument[documentCourant].emplace_back(debut, fin);
}

void CtrlCorrecteur::SelectionneDansFenetre(int debut, int fin, bool defiler, bool centrer, bool b, bool avecBloc,
                                            int debutBloc, int finBloc, bool d)
{
    debutIntervalle = debut;
    finIntervalle = fin;
    if (fenetre == nullptr)
        return;
    StDrapeauSauve garde(selectionEnCours, true);
    fenetre->SelectionneIntervalle(debut, fin, defiler, centrer, b, avecBloc, debutBloc, finBloc, d);
}

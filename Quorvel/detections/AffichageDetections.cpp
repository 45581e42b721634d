// The detections a sentence display owns for the detections list: the style
// and e-mail check detections made when its analysis is taken up, and those of
// the current prism made again when the prism changes.

#include <algorithm>
#include <iterator>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/FournisseursAffichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/preferences/Prefs.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

void Affichage::CreeDetectionsPrisme(Filtre const *prisme, ListeDetections &liste)
{
    if (ctrlCorrecteur == nullptr || resAnalyse == nullptr || !AAnalyse() || prisme == nullptr)
        return;
    // The words and etymology prisms list words, not intervals.
    if (prisme == Prisme::FiltreMots()) {
        CreeDetectionsPrismeMots(liste);
        return;
    }
    if (prisme == Prisme::FiltreEtymologie()) {
        CreeDetectionsEtymologie(liste);
        return;
    }
    PourChaqueIntervallePrisme(prisme, [this, &liste](int premier, int dernier, Filtre const *filtre,
                                                     DetectPrisme const *detection, uint32_t) {
        if (filtre == nullptr || premier < 0 || dernier < premier || premier >= nbJetons)
            return;
        dernier = std::min(dernier, nbJetons - 1);
        Filtre const *affiche = filtre->DonneFiltreAffiche() != nullptr ? filtre->DonneFiltreAffiche() : filtre;
        Detection *nouvelle = nullptr;
        if (filtre == Prisme::FiltreRechercheLibre())
            nouvelle = new DetectionIntervalleAvecContexte(this, premier, dernier, filtre);
        else if (affiche->AfficheNbMots())
            nouvelle = new DetectionIntervalleAvecCardinalitay(
                this, premier, dernier, filtre, detection,
                detection != nullptr ? static_cast<int>(detection->DonneNbMots()) : dernier - premier + 1);
        else
            nouvelle = new DetectionIntervalle(this, premier, dernier, filtre, detection);
        liste.push_front(nouvelle);
    });
}

void Affichage::RecreeDetectionsStyleEtVigimel()
{
    DetruisDetectionsStyle(false);
    CreeDetectionsPrisme(Prisme::FiltreStyle(), detectionsStyle);
    DetruisDetectionsVigimel();
    CreeDetectionsPrisme(Prisme::FiltreVigimel(), detectionsVigimel);
}

void Affichage::RecreeDetectionsPrismeCourant()
{
    DetruisDetectionsPrisme();
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (ctrl == nullptr || ctrl->prismeCourant == nullptr)
        return;
    Filtre const *courant = ctrl->prismeCourant;
    if (EstEnModeCorrection())
        return;
    if (courant != Prisme::FiltreVigimel() && !courant->EstFiltreDeStyle() && !courant->EstSeulementConteneur())
        CreeDetectionsPrisme(courant, detectionsPrisme);
}

void Affichage::ActualiseDetectionsPrismeCourant()
{
    RecreeDetectionsPrismeCourant();
    Filtre const *courant = ctrlCorrecteur != nullptr ? ctrlCorrecteur->prismeCourant : nullptr;
    if (courant == nullptr)
        return;
    if (courant->EstFiltreDeStyle())
        MetsAJourDetections(detectionsStyle);
    else if (courant->DescendantDeOuEgal(Prisme::FiltreVigimel()))
        MetsAJourDetections(detectionsVigimel);
    else
        MetsAJourDetections(detectionsPrisme);
}

void Affichage::MetsAJourDetections(ListeDetections &liste)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (ctrl == nullptr || resAnalyse == nullptr)
        return;
    bool const montre = ctrl->AffichagePasseFiltres(this);
    for (Detection *detection : liste) {
        Filtre const *filtre = detection->DonneFiltre();
        Filtre const *filtreDetection = detection->DonneFiltreDetection();
        detection->MetsActive(montre);
        int debut = 0, fin = 0;
        detection->DonneBornesDansPhraseDetection(debut, fin);
        bool const affiche = filtre == filtreDetection || (filtreDetection != nullptr && ctrl->MontreFiltre(filtreDetection));
        if (affiche && debut < fin) {
            if (detection->DonneParent() == nullptr) {
                // Identical cases of a prism that groups them share one row:
                // the key the engine fills from the detection's interval and
                // the text of its engine detection.
                int const position = detection->DonnePosition();
                eLangue const langue = AAnalyse() && position >= 0 && position < nbJetons
                                           ? resAnalyse->DonneLangueJeton(position)
                                           : eLangue::Invalide;
                CleDM cle;
                if (filtre != nullptr && filtre->RegroupeDetectionsDansListe(langue)) {
                    int premier = 0, dernier = 0;
                    detection->DonneBornes(premier, dernier);
                    DetectPrisme const *contexte = detection->DonneContexte();
                    UniChaine const texte =
                        contexte != nullptr ? DonneChainePourDetectPrisme(*contexte).DonneChaineNonFormatee() : UniChaine();
                    FournisseurDInfoIntervalle const fournisseur(resAnalyse.get(), premier, dernier,
                                                                 nbk::ChaineN(std::u16string_view(texte.Texte())));
                    cle.RemplisToi(filtre, fournisseur);
                }
                detection->MetsCle(cle);
                if (DetectionMultiple *groupe = detection->DonneGroupe();
                    groupe != nullptr && ctrl->DonneEtatGroupe({filtre, cle}) == 2)
                    detection->MetsEtat(2, false, false);
            }
            if (detection->DonneGroupe() == nullptr && EstDansDetectionsIgnorees(*detection))
                detection->MetsEtat(2, false, false);
        } else if (ElementLDDParent *parent = detection->DonneParent()) {
            parent->RetireEnfant(detection);
        }
    }
}

void Affichage::MetsAJourToutesDetections()
{
    MetsAJourDetections(detectionsStyle);
    MetsAJourDetections(detectionsVigimel);
    MetsAJourDetections(detectionsPrisme);
}

Detection *Affichage::AjouteDetectionIntervalle(int premier, int dernier, ElementLDDParent *parent,
                                                Filtre const *filtre)
{
    auto *detection = new DetectionIntervalle(this, premier, dernier, filtre, nullptr);
    detectionsStyle.push_front(detection);
    if (parent != nullptr)
        detection->Attache(parent);
    return detection;
}

void Affichage::OublieDetectionStyle(Detection const *detection)
{
    detectionsStyle.remove_if([detection](Detection const *d) { return d == detection; });
}

void Affichage::RemetDetectionStyleEnTete(Detection *detection)
{
    for (auto avant = detectionsStyle.before_begin(); std::next(avant) != detectionsStyle.end(); ++avant)
        if (*std::next(avant) == detection) {
            if (avant != detectionsStyle.before_begin())
                detectionsStyle.splice_after(detectionsStyle.before_begin(), detectionsStyle, avant);
            return;
        }
}

bool Affichage::PermetAjoutDicoPerso(ElementLDD *element, Detection const *detection, Souligne const *souligne,
                                     int analyse) const
{
    Prefs *prefs = Prefs::Instance();
    if (prefs == nullptr || !prefs->OnPermetAjoutDicoPers())
        return false;
    if (element != nullptr)
        if (ElementLDD const *representant = element->DonneRepresentant())
            if (Filtre const *f = representant->DonneFiltre(); f != nullptr && f->PermetAjoutAuDicoPerso())
                return true;
    AffichageJeton const *record = nullptr;
    if (souligne != nullptr && souligne->DonneCodeEtat() != 1)
        record = souligne->DonneJeton();
    else if (auto const *mot = dynamic_cast<DetectionMot const *>(detection); mot != nullptr && !mot->EstFiltreRuptures())
        record = mot->DonneJeton();
    return record != nullptr && record->PermetAjoutDicoPerso(detection, souligne, analyse);
}

bool Affichage::EstTaisable(int jeton, Detection const *detection, Souligne const *souligne, int analyse) const
{
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    if (record == nullptr)
        return false;
    // Silencing writes into the hidden-alerts document; without it, or
    // without its file, there is nothing to offer.
    GestionnaireAlertesMasquees const *gestionnaire = DonneGestionnaireAlertesMasquees();
    IProxyProfil const *document = gestionnaire != nullptr ? gestionnaire->DonneAlertesMasquees() : nullptr;
    if (document == nullptr || !document->FichierExiste())
        return false;
    std::vector<ErrInfo *> entrees;
    record->DonneErreursPour(entrees, detection, souligne, analyse);
    return resAnalyse->EstTaisable(jeton, analyse < 0 ? record->DonneNoAnalyseCourante() : analyse, entrees);
}

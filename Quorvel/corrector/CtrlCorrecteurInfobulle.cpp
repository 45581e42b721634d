// The correction bubble as the controller drives it: which sentence display,
// token, underline or detections-list row it explains, over which window
// range and in which kind, what fills it, and how it follows a change of the
// current detection.

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Where the bubble points: the display, the token and the window range.
struct CibleInfobulle {
    Affichage *affichage = nullptr;
    int jeton = -1;
    int debut = 0;
    int fin = 0;
};

// A display the bubble may still point at: not on its way out.
bool AffichageUtilisable(Affichage const *affichage)
{
    return affichage != nullptr && (affichage->DonneEtats() & Affichage::kEnDestruction) == 0;
}

// The whole sentence in the window, its trailing line breaks included: the
// range of a rephrasing bubble.
void BornesPhrase(Affichage const *affichage, int &debut, int &fin)
{
    debut = affichage->DonneDebutDansTexte();
    fin = debut + affichage->DonneLongueurTexte() + affichage->DonneNbRCFinaux();
}

} // namespace

bool CtrlCorrecteur::PermetCommandesVue(ElementLDD const *element) const
{
    ElementLDD const *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
    if (representant == nullptr || representant->DonneFiltreDetection() == nullptr || commandesVueSuspendues)
        return false;
    Filtre const *filtre = DonneFiltreAffichage();
    return filtre != nullptr && (filtre->EstFiltreDeStyle() || filtre == Prisme::FiltreVigimel());
}

void CtrlCorrecteur::ActualiseVisibiliteInfobulle(bool montrer)
{
    if (infobulle == nullptr)
        return;
    infobulle->MetsReformulationAffichee(infobulle->DonneEtat() == Tooltip::kReformulation);
    if (infobulle->EstMasquee() || fenetre == nullptr)
        return;
    infobulle->ActualiseVisibilite(montrer, nullptr);
    fenetre->ActualiseVisibiliteInfobulle(montrer);
    if (miseAJourGroupee)
        fenetre->TermineMiseAJourGroupee();
}

void CtrlCorrecteur::AfficheInfobulle(int genre, bool memeCible, Souligne *souligne, bool parCommande,
                                      ElementLDD *element, int position)
{
    if (surAfficheInfobulle)
        surAfficheInfobulle(genre, memeCible, souligne, parCommande, element, position);
    if (infobulle == nullptr)
        return;
    if (genre < Tooltip::kCorrection || genre > Tooltip::kReformulation) {
        FermeInfobulle();
        return;
    }
    // A row is explained through its representative; a row that has none
    // (a structural row) has nothing to explain.
    if (element != nullptr) {
        element = element->DonneRepresentant();
        if (element == nullptr)
            return;
    }
    bool const garde = memeCible && genre == infobulle->DonneEtat();

    CibleInfobulle cible;
    if (garde) {
        cible = {infobulle->DonneAffichage(), infobulle->DonneNoJeton(), infobulle->DonneDebut(),
                 infobulle->DonneFin()};
        souligne = infobulle->DonneSouligne();
        element = infobulle->DonneElement();
    } else if (souligne != nullptr) {
        AffichageJeton const *record = souligne->DonneJeton();
        if (record == nullptr)
            return; // The underline outlived its token record.
        cible.affichage = record->DonneAffichage();
        cible.jeton = record->DonneNoJeton();
        if (!AffichageUtilisable(cible.affichage))
            return;
        if (genre == Tooltip::kReformulation)
            BornesPhrase(cible.affichage, cible.debut, cible.fin);
        else
            cible.affichage->DonneBornesSouligne(*souligne, cible.debut, cible.fin);
    } else if (element != nullptr) {
        cible.affichage = element->DonneAffichage();
        cible.jeton = element->DonnePosition();
        ElementLDD const *parent = element->DonneParent();
        if (EstPrismeReformulation() && element->EstElementReformulation() && parent != nullptr)
            parent->DonneIntervalleMarque(cible.debut, cible.fin);
        else if (genre == Tooltip::kReformulation && AffichageUtilisable(cible.affichage))
            BornesPhrase(cible.affichage, cible.debut, cible.fin);
        else if (!element->DonneIntervalleMarque(cible.debut, cible.fin) && AffichageUtilisable(cible.affichage))
            // A row without marked interval (a word's detection in a
            // correction view) points at its item.
            cible.affichage->DonnePositionsItem(cible.jeton, cible.debut, cible.fin, false);
    } else if (position == -1) {
        if (detectionCourante) {
            cible = {DonneAffichageCourant(), indiceDetectionCourante, debutIntervalle, finIntervalle};
            if (AffichageUtilisable(cible.affichage))
                souligne = cible.affichage->DonneSouligneOuRupture(cible.jeton, ruptureCourante, false);
        }
    } else {
        Affichage *a = DonneAffichagePourPosition(position, false, nullptr);
        if (a != nullptr && !a->DebuteApres(position, false) && !a->FinitAvant(position, false)) {
            cible.affichage = a;
            cible.jeton = a->NoJetonPourPosition(position);
            if (cible.jeton >= 0 && cible.jeton < a->DonneNbJetons())
                a->DonneBornesJetons(cible.jeton, cible.jeton, cible.debut, cible.fin);
        }
    }

    if (cible.affichage != nullptr) {
        // A display on its way out, or a token it does not have, is no target.
        if (!AffichageUtilisable(cible.affichage) || cible.jeton < 0 ||
            cible.jeton >= cible.affichage->DonneNbJetons())
            return;
        int premier = cible.jeton, dernier = cible.jeton;
        cible.affichage->DonneEtendueItem(cible.jeton, premier, dernier);
        cible.jeton = premier;
    } else if (genre != Tooltip::kReformulation) {
        return;
    }

    if (!garde)
        infobulle->MetsCible(cible.debut, cible.fin, cible.affichage, souligne, element, cible.jeton, survolEnCours);
    infobulle->MetsEtat(genre);
    articlesInfobulle.clear();
    articlesGuides.clear();
    indexArticleGuides = 0;
    nbVariantesInfobulle = cible.affichage != nullptr ? cible.affichage->DonneNbAnalyses(cible.jeton) : 0;

    bool montrer = false;
    switch (genre) {
    case Tooltip::kCorrection:
        infobulle->MontreBoutonsSecondaires(false);
        montrer = cible.affichage->RemplisInfobulle(infobulle, cible.jeton, souligne, element) &&
                  cible.affichage->RemplisExplicationInfobulle(infobulle, cible.jeton, articlesInfobulle);
        // The guide links the explanation cites, which the guides key walks.
        for (IdArticle const &article : articlesInfobulle)
            if (article.EstValide())
                articlesGuides.push_back(article.Encode());
        break;
    case Tooltip::kNatureEtFonction:
        infobulle->MontreBoutonsSecondaires(false);
        montrer = cible.affichage->RemplisNatureEtFonction(infobulle, cible.jeton);
        break;
    default: {
        // The rephrasing kind shows the rephrasing row of the row or the
        // sentence; in the rephrasing prisms only a row with proposals or an
        // error, which is what they list.
        ElementReformulationPhraseOriginale const *phrase =
            ConvertisEnElementReformulation(DonneElementReformulation(element, souligne)).first;
        Reformulation const *record = phrase != nullptr ? phrase->DonneReformulation().get() : nullptr;
        montrer = record != nullptr &&
                  (!EstPrismeReformulation() || !record->propositions.empty() || record->message.has_value());
        if (montrer) {
            infobulle->MontreBoutonsSecondaires(true);
            RemplisInfobulleReformulation(cible.affichage, element, souligne, garde);
        }
        break;
    }
    }

    // The window places the bubble itself, the same whether a command or the
    // pointer asked for it.
    (void)parCommande;
    if (montrer) {
        ActualiseVisibiliteInfobulle(true);
    } else {
        bool const visible = infobulle->EstVisible();
        infobulle->MetsEtat(Tooltip::kFermee);
        if (visible)
            ActualiseVisibiliteInfobulle(true);
    }
    if (genre == Tooltip::kNatureEtFonction)
        infobulleParCommande = false;
}

void CtrlCorrecteur::RemplisInfobulleReformulation(Affichage *affichage, ElementLDD *element, Souligne *souligne,
                                                   bool reinitialise)
{
    if (infobulle == nullptr)
        return;
    ElementLDD *ligne = DonneElementReformulation(element, souligne);
    ElementReformulationPhraseOriginale *phrase = ConvertisEnElementReformulation(ligne).first;
    if (phrase == nullptr)
        return;
    // Held for the duration: the list may drop the row's record meanwhile.
    std::shared_ptr<Reformulation> const record = phrase->DonneReformulation();
    if (record == nullptr)
        return;
    if (reinitialise)
        infobulle->MetsNoProposition(0);
    if (std::optional<UniChaine> const xml = DonneTexteInfobulleReformulation(ligne))
        infobulle->AfficheXML(*xml);
    bool const erreur = record->message.has_value();
    bool const propositions = !record->propositions.empty();
    if (propositions && !erreur) {
        // The bubble counts its last index as this number minus one: with
        // "minus one" here, two proposals left the arrows on the first.
        infobulle->MetsNbPropositions(static_cast<int>(record->propositions.size()));
        infobulle->MetsNoProposition(static_cast<int>(record->indexCourant));
    }
    infobulle->DesactiveBoutons(!propositions && !erreur);
    if (EstPrismeReformulation() || affichage == nullptr) {
        MetsBoutonsInfobulleReformulation(ligne);
        infobulle->MontreNavigationPropositions(!erreur && propositions && !phrase->EstIgnoree());
    } else {
        affichage->RemplisInfobulle(infobulle, infobulle->DonneNoJeton(), souligne, element);
        infobulle->MontreNavigationPropositions(!erreur && record->propositions.size() > 1 && !phrase->EstIgnoree());
    }
    if (erreur)
        infobulle->ActualiseBoutons();
}

void CtrlCorrecteur::ActualiseApresChangementDetection(int origine, bool avecListe, bool avecSelection,
                                                       bool avecReconstruction)
{
    // When the list is to be rebuilt: an open list is refreshed; otherwise
    // the step to the next detection decides whether there is more to do.
    bool continuer = true;
    if (avecListe && avecReconstruction) {
        if (fenetre != nullptr && fenetre->LDDEstOuverte())
            fenetre->ActualiseListeDetections();
        else
            continuer = !VaADetectionSuivante();
    }

    Filtre const *filtre = DonneFiltreAffichage();
    bool const vueCorrection = filtre != nullptr && filtre->ModeCorrectionOuRegroupements();
    if (!vueCorrection && !EstPrismeReformulation()) {
        EffaceSurlignagesAffichages(nullptr, nullptr);
    } else if (vueCorrection && !continuer) {
        ActualiseApresChangementStats();
        return;
    }

    if (avecSelection && detectionCourante && fenetre != nullptr) {
        StDrapeauSauve garde(selectionEnCours, true);
        fenetre->SelectionneIntervalle(debutIntervalle, finIntervalle, true, false, true, false, 0, 0, false);
    }

    if (infobulle != nullptr && !(origine == 4 && !infobulle->EstVisible())) {
        Souligne *souligne = infobulle->DonneSouligne();
        ElementLDD *element = infobulle->DonneElement();
        if (element != nullptr || (souligne != nullptr && souligne->DonneCodeEtat() != 0)) {
            bool const ligneReformulation = element != nullptr && element->EstElementReformulation();
            int const genre = (ligneReformulation || PhrasePeutEtreReformulee(souligne, true)) &&
                                      ReformulationEstActive()
                                  ? Tooltip::kReformulation
                                  : Tooltip::kCorrection;
            AfficheInfobulle(genre, false, souligne, true, element, -1);
            if (origine == 1 || origine == 3 || origine == 4)
                infobulleParCommande = true;
        } else if (infobulle->EstVisible()) {
            FermeInfobulle();
        }
    }

    MetsAJourCommandesPermises();
    if (fenetre != nullptr) {
        fenetre->MontreSelection(false);
        if (miseAJourGroupee)
            fenetre->TermineMiseAJourGroupee();
    }
    ActualiseApresChangementStats();
}

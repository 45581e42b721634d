// What the list's selection gives the commands that open another window: the
// word of a structural row (an origin language, a words-prism word, a
// lexical field's first word) for the dictionaries, and the setting that a
// selected detection, or the current one, names for the preferences.

#include <vector>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

bool Sous(Filtre const *filtre, Filtre const *prisme)
{
    return filtre != nullptr && prisme != nullptr && filtre->DescendantDeOuEgal(prisme);
}

// The kind of a setting identifier is its low three bits: 0 names none.
bool NommeUnReglage(IdReglage const &id) { return (id.DonneMot() & 0x7u) != 0; }

} // namespace

bool CtrlCorrecteur::DonneMotNoeudSelectionne(UniChaine &mot)
{
    Filtre const *filtre = DonneFiltreAffichage();
    std::vector<ElementLDD *> const selection = DonneElementsSelectionnesVivants();
    ElementLDD *seul = selection.size() == 1 ? selection.front() : nullptr;
    if (Sous(filtre, Prisme::FiltreEtymologie())) {
        auto const *noeud = dynamic_cast<NoeudLangueEtymo const *>(seul);
        if (noeud == nullptr)
            return false;
        mot = DonneNomLangueEtymo(noeud->DonneCodeOrigine());
        return true;
    }
    if (Sous(filtre, Prisme::FiltreMots())) {
        auto const *noeud = dynamic_cast<NoeudPrismeMots const *>(seul);
        if (noeud == nullptr || noeud->DonneMotPrismeMots() == nullptr)
            return false;
        InterfaceRovavo_MotResultat const *resultat = DonneMotResultat(*noeud->DonneMotPrismeMots());
        mot = resultat != nullptr ? resultat->ChaineMot() : UniChaine();
        return true;
    }
    if (Sous(filtre, Prisme::FiltreChampsLexicaux())) {
        // Nothing chosen in the open list: the field's first listed word,
        // the one the list puts first.
        if (!selection.empty() || fenetre == nullptr || !fenetre->LDDEstOuverte() || noeudCourant == nullptr)
            return false;
        std::vector<ElementLDD *> rangees;
        noeudCourant->DonneEnfantsTries(rangees);
        for (ElementLDD *rangee : rangees) {
            ElementLDD *representant = rangee != nullptr ? rangee->DonneRepresentant() : nullptr;
            if (representant == nullptr)
                representant = rangee;
            Affichage const *affichage = representant != nullptr ? representant->DonneAffichage() : nullptr;
            if (affichage == nullptr || representant->DonnePosition() < 0)
                continue;
            mot = affichage->DonneTexteItem(representant->DonnePosition());
            return true;
        }
        return false;
    }
    // A constructions row stands for a turn of phrase, not a word, except
    // for the participial clauses.
    if (Sous(filtre, Prisme::FiltreStyleTournures()) && seul != nullptr &&
        seul->DonneFiltreDetection() != Prisme::FiltreStyleParticipiales()) {
        mot = UniChaine();
        return true;
    }
    return false;
}

Reglage const *CtrlCorrecteur::DonneReglageDetectionSelectionnee(eLangue &langueReglage)
{
    langueReglage = langue;
    if (contextePerso == nullptr)
        return nullptr;
    ContextePerso const &contexte = *contextePerso;
    Filtre const *filtre = DonneFiltreAffichage();
    bool const listeVisible =
        fenetre != nullptr && (fenetre->LDDEstOuverte() || (filtre != nullptr && filtre->ModeFiltresParSection()));
    std::vector<ElementLDD *> const selection =
        listeVisible ? DonneElementsSelectionnesVivants() : std::vector<ElementLDD *>();
    if (selection.size() == 1) {
        // The row itself, then the cases it stands for, in list order.
        std::vector<ElementLDD *> candidats{selection.front()};
        if (auto const *groupe = dynamic_cast<ElementLDDParent const *>(selection.front()))
            groupe->DonneDetectionsTriees(candidats);
        for (ElementLDD const *candidat : candidats) {
            if (candidat == nullptr)
                continue;
            IdReglage const id = candidat->DonneIdReglage();
            if (!NommeUnReglage(id))
                continue;
            if (Reglage const *reglage = DonneReglage(contexte, id)) {
                if (eLangue const l = candidat->DonneLangue(); l == eLangue::Francais || l == eLangue::Anglais)
                    langueReglage = l;
                return reglage;
            }
        }
        return nullptr;
    }
    // Prisms whose results each carry their own setting.
    if (!selection.empty() || filtre == nullptr || (filtre->DonneOptionsCommeEntier() & Filtre::kNie) == 0)
        return nullptr;
    Affichage *courant = DonneAffichageCourant();
    if (!detectionCourante || courant == nullptr || indiceDetectionCourante < 0 ||
        indiceDetectionCourante >= courant->DonneNbJetons())
        return nullptr;
    IdReglage const id = courant->DonneIdReglage(indiceDetectionCourante, DonneElementDetectionCourante(nullptr));
    if (!NommeUnReglage(id))
        return nullptr;
    Reglage const *reglage = DonneReglage(contexte, id);
    if (reglage != nullptr)
        if (eLangue const l = courant->DonneLangueJeton(indiceDetectionCourante);
            l == eLangue::Francais || l == eLangue::Anglais)
            langueReglage = l;
    return reglage;
}

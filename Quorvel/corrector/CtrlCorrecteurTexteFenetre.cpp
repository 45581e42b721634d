// The window's text after a resynchronisation: only the sentences that
// changed are removed and inserted again. Rebuilding the whole text at each
// write-back cost as much as the whole document's display, for every word
// the user typed.

#include <cstddef>
#include <optional>
#include <vector>

#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"

bool CtrlCorrecteur::MetsAJourTexteFenetre(std::vector<BlocTexteFenetre> &anciens, EtatResynchro const &etat)
{
    if (fenetre == nullptr)
        return true;
    int const longueur = fenetre->DonneLongueurTexte();
    if (longueur != etat.longueurTexte)
        return false;
    // The old blocks must tile the window's text, and each block kept must
    // still hold exactly its display's text: anything else means the window
    // and the displays disagree, and only a whole rebuild is sure.
    int attendu = 0;
    std::vector<Affichage *> gardesAvant;
    for (BlocTexteFenetre const &b : anciens) {
        if (b.debut != attendu || b.fin < b.debut)
            return false;
        attendu = b.fin;
        if (!b.garde)
            continue;
        Affichage const *a = b.affichage;
        if (b.fin - b.debut != a->DonneNbRCDevant() + a->DonneLongueurTexte() + a->DonneNbRCFinaux())
            return false;
        gardesAvant.push_back(b.affichage);
    }
    if (attendu != longueur && !anciens.empty())
        return false;
    // The kept displays come in the same order in the new shown list.
    std::size_t k = 0;
    for (Affichage *a : affichagesAffiches) {
        bool const garde = a->rang >= 0 && static_cast<std::size_t>(a->rang) < etat.statuts.size() &&
                           etat.statuts[static_cast<std::size_t>(a->rang)] == kStatutGarde;
        if (!garde)
            continue;
        if (k >= gardesAvant.size() || gardesAvant[k] != a)
            return false;
        ++k;
    }
    if (k != gardesAvant.size())
        return false;

    StDrapeauSauve interne(modificationInterne, true);
    StMisesAJourTexteSuspendues suspendues(*this);
    // From the end, so that the blocks still to remove keep their places;
    // the window lays the rest of its text out once for all of them.
    struct StSuppressionsGroupees {
        IFenCorrecteur *fenetre;
        explicit StSuppressionsGroupees(IFenCorrecteur *f) : fenetre(f) { fenetre->DebuteSuppressionsGroupees(); }
        ~StSuppressionsGroupees() { fenetre->TermineSuppressionsGroupees(); }
        StSuppressionsGroupees(StSuppressionsGroupees const &) = delete;
        StSuppressionsGroupees &operator=(StSuppressionsGroupees const &) = delete;
    };
    std::optional<StSuppressionsGroupees> groupe(std::in_place, fenetre);
    if (anciens.empty()) {
        if (longueur > 0)
            fenetre->SupprimeTexte(0, -1);
    } else {
        for (std::size_t i = anciens.size(); i > 0;) {
            --i;
            if (anciens[i].garde)
                continue;
            int const fin = anciens[i].fin;
            while (i > 0 && !anciens[i - 1].garde)
                --i;
            int const debut = anciens[i].debut;
            if (fin > debut)
                fenetre->SupprimeTexte(debut, fin);
        }
    }
    groupe.reset();
    // Every shown display placed again; the new and changed ones write
    // their text at their place.
    Affichage *precedent = nullptr;
    int position = 0;
    for (Affichage *a : affichagesAffiches) {
        bool const garde = etat.statuts[static_cast<std::size_t>(a->rang)] == kStatutGarde;
        if (!garde)
            a->CalculeRC(precedent);
        a->MetsDebutBloc(position);
        if (!garde)
            a->AfficheTexte(false);
        position = a->DonneDebutDansTexte() + a->DonneLongueurTexte() + a->DonneNbRCFinaux();
        precedent = a;
    }
    if (position != fenetre->DonneLongueurTexte()) {
        // Cannot happen when the checks above held; a window that went its
        // own way is rebuilt whole rather than left wrong.
        ReconstruisTexteFenetre();
    }
    return true;
}

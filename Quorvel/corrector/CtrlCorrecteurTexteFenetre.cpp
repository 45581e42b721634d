// The window's text after a resynchronisation: only the sentences that
// changed are removed and inserted again. Rebuilding the whole text at each
// write-back cost as much as the whole document's display, for every word
// the user typed.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"

bool CtrlCorrecteur::MetsAJourTexteFenetre(std::vector<BlocTexteFenetre> &anciens, EtatResynchro const &etat,
                                           std::function<void(int, int)> const &avantEcriture)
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

    // Every display that is not kept is placed after the one before it, as
    // the placing below would.
    {
        Affichage *precedent = nullptr;
        for (Affichage *a : affichagesAffiches) {
            if (etat.statuts[static_cast<std::size_t>(a->rang)] != kStatutGarde)
                a->CalculeRC(precedent);
            precedent = a;
        }
    }
    // The sentences an edit changed are new displays (or old ones to show
    // again) between kept ones, and the window often holds their text
    // already: the user typed it, or a replace-all made it. Where the
    // window's text between two kept displays is exactly what writing those
    // displays would write there, it stays, and only their states and
    // underlines are drawn again. Removing and writing again every changed
    // sentence made the end of a long replace-all cost as much as its edits.
    std::vector<char> texteEnPlace(etat.statuts.size(), 0);
    if (!etat.reafficheTout && TextesGardesEnPlace())
        GardeTextesEnPlace(anciens, etat, texteEnPlace);

    // The caller keeps the text as it was only when some of it is removed
    // or written again: a rephrasing or a typed edit that the window holds
    // already changes nothing here, and a copy of a long text is not free.
    bool ecrit = anciens.empty() ? longueur > 0 : false;
    for (BlocTexteFenetre const &b : anciens)
        ecrit = ecrit || (!b.garde && b.fin > b.debut);
    for (Affichage const *a : affichagesAffiches)
        ecrit = ecrit || (etat.statuts[static_cast<std::size_t>(a->rang)] != kStatutGarde &&
                          texteEnPlace[static_cast<std::size_t>(a->rang)] == 0);
    if (ecrit && avantEcriture) {
        // The removals are made on the old text and the writes in order on
        // the new one: before the first of either and after the last of
        // either, the text stays as it is. Only what lies between needs to
        // be kept for the comparison after.
        int debutInchange = longueur;
        int finRetraits = 0;
        for (BlocTexteFenetre const &b : anciens)
            if (!b.garde && b.fin > b.debut) {
                debutInchange = std::min(debutInchange, b.debut);
                finRetraits = std::max(finRetraits, b.fin);
            }
        int suiteInchangee = longueur - finRetraits;
        int p = 0;
        int finEcritures = 0;
        for (Affichage const *a : affichagesAffiches) {
            int const l = a->DonneNbRCDevant() + a->DonneLongueurTexte() + a->DonneNbRCFinaux();
            std::size_t const r = static_cast<std::size_t>(a->rang);
            if (etat.statuts[r] != kStatutGarde && texteEnPlace[r] == 0 && l > 0) {
                debutInchange = std::min(debutInchange, p);
                finEcritures = p + l;
            }
            p += l;
        }
        suiteInchangee = std::min(suiteInchangee, p - finEcritures);
        if (anciens.empty()) {
            debutInchange = 0;
            suiteInchangee = 0;
        }
        debutInchange = std::clamp(debutInchange, 0, std::min(longueur, p));
        suiteInchangee = std::clamp(suiteInchangee, 0, std::min(longueur, p) - debutInchange);
        avantEcriture(debutInchange, suiteInchangee);
    }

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
    // their text at their place, unless the window holds it there already.
    int position = 0;
    for (Affichage *a : affichagesAffiches) {
        bool const garde = etat.statuts[static_cast<std::size_t>(a->rang)] == kStatutGarde;
        a->MetsDebutBloc(position);
        if (texteEnPlace[static_cast<std::size_t>(a->rang)] != 0) {
            // What AfficheTexte does besides writing the text.
            a->AppliqueEtatsTexte();
            a->RafraichisSoulignes();
        } else if (!garde) {
            a->AfficheTexte(false);
        }
        position = a->DonneDebutDansTexte() + a->DonneLongueurTexte() + a->DonneNbRCFinaux();
    }
    if (position != fenetre->DonneLongueurTexte()) {
        // Cannot happen when the checks above held; a window that went its
        // own way is rebuilt whole rather than left wrong.
        if (avantEcriture)
            avantEcriture(0, 0);
        ReconstruisTexteFenetre();
    }
    return true;
}

void CtrlCorrecteur::GardeTextesEnPlace(std::vector<BlocTexteFenetre> &anciens, EtatResynchro const &etat,
                                        std::vector<char> &texteEnPlace) const
{
    // The stretches between kept displays, in the old blocks and in the new
    // shown list alike (the kept ones come in the same order in both).
    if (anciens.empty())
        return;
    std::size_t bloc = 0;
    auto suivant = affichagesAffiches.begin();
    auto const finListe = affichagesAffiches.end();
    int debutEcart = 0;
    for (;;) {
        // The old blocks up to the next kept one (the displays of vanished
        // sentences are gone: only their blocks' bounds are read).
        std::size_t const premierBloc = bloc;
        while (bloc < anciens.size() && !anciens[bloc].garde)
            ++bloc;
        int const finEcart = bloc < anciens.size() ? anciens[bloc].debut : anciens.back().fin;
        // The new displays up to the next kept one.
        std::vector<Affichage *> nouveaux;
        while (suivant != finListe && etat.statuts[static_cast<std::size_t>((*suivant)->rang)] != kStatutGarde)
            nouveaux.push_back(*suivant++);
        if (!nouveaux.empty()) {
            // Each display's text where the one before it ends, the last
            // ending where the stretch does.
            bool enPlace = true;
            int p = debutEcart;
            for (std::size_t i = 0; enPlace && i < nouveaux.size(); ++i) {
                int longueurEcrite = 0;
                enPlace = nouveaux[i]->TexteEnPlace(p, longueurEcrite) && p + longueurEcrite <= finEcart;
                p += longueurEcrite;
            }
            enPlace = enPlace && p == finEcart;
            if (enPlace) {
                for (std::size_t b = premierBloc; b < bloc; ++b)
                    anciens[b].garde = true;
                for (Affichage const *a : nouveaux)
                    texteEnPlace[static_cast<std::size_t>(a->rang)] = 1;
            }
        }
        if (bloc >= anciens.size())
            break;
        // Past the kept block and its display.
        debutEcart = anciens[bloc].fin;
        ++bloc;
        if (suivant != finListe)
            ++suivant;
    }
}

// The navigable intervals before and after the current position (the marked
// ranges of the displays, the ranges highlighted in the window, the rephrased
// passages in the rephrasing prism), the margin click that extends a sentence
// selection, and the look-ups of a document's displays.

#include <algorithm>
#include <utility>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libparlance/types/Phrase.h"

namespace {

std::pair<int, int> Cle(CtrlCorrecteur::IntervalleNavigation const &i) { return {i.debut, i.fin}; }

// Where a shown display ends in the window: its text and its final breaks.
int FinAffichage(Affichage const *a) { return a->DonneDebutDansTexte() + a->DonneLongueurTexte() + a->DonneNbRCFinaux(); }

// The run [debut, fin) of a list in text order whose displays belong to the
// document (the zone's displays lie together).
template <typename Liste> std::pair<int64_t, int64_t> PlageDocument(Liste const &liste, int document)
{
    int64_t const n = static_cast<int64_t>(liste.Taille());
    auto zone = [&liste](int64_t i) { return liste[static_cast<uint64_t>(i)]->DonneIndexZone(); };
    int64_t bas = 0, haut = n;
    while (bas < haut) {
        int64_t const m = bas + (haut - bas) / 2;
        if (zone(m) < document)
            bas = m + 1;
        else
            haut = m;
    }
    int64_t const debut = bas;
    haut = n;
    while (bas < haut) {
        int64_t const m = bas + (haut - bas) / 2;
        if (zone(m) <= document)
            bas = m + 1;
        else
            haut = m;
    }
    return {debut, bas};
}

} // namespace

// ---- Highlighted intervals ----

namespace {

// The highlighted interval (a rephrased passage in the rephrasing prism)
// nearest after (before) the given one, and the move to its display.
bool DonneSurlignageVoisin(CtrlCorrecteur const &ctrl, int &decalage, CtrlCorrecteur::IntervalleNavigation &intervalle,
                           bool suivant)
{
    bool const reformule = ctrl.EstPrismeReformulation() && ctrl.reformulation != nullptr;
    std::vector<std::pair<int32_t, int32_t>> const candidats =
        reformule ? ctrl.reformulation->DonneIntervalles() : ctrl.intervallesSurlignes;
    std::pair<int, int> const depart = Cle(intervalle);
    auto const retenu = [&](std::pair<int, int> const &c) {
        if (suivant)
            return depart < c;
        // A rephrased passage holds the position: it counts as before only
        // once the position has left it.
        if (reformule)
            return c.second < depart.first || (c.first == depart.first && c.second < depart.second);
        return c < depart;
    };
    std::pair<int, int> const *meilleur = nullptr;
    for (auto const &c : candidats)
        if (retenu(c) && (meilleur == nullptr || (suivant ? c < *meilleur : *meilleur < c)))
            meilleur = &c;
    if (meilleur == nullptr)
        return false;
    int index = -1;
    if (ctrl.DonneAffichagePourPosition(meilleur->first, false, &index) == nullptr)
        return false;
    intervalle = CtrlCorrecteur::IntervalleNavigation{meilleur->first, meilleur->second, nullptr, nullptr, false};
    decalage = index - ctrl.DonneNoAffichageCourant();
    return true;
}

} // namespace

bool CtrlCorrecteur::DonneSurlignageSuivant(int &decalage, IntervalleNavigation &intervalle) const
{
    return DonneSurlignageVoisin(*this, decalage, intervalle, true);
}

bool CtrlCorrecteur::DonneSurlignagePrecedent(int &decalage, IntervalleNavigation &intervalle) const
{
    return DonneSurlignageVoisin(*this, decalage, intervalle, false);
}

// ---- Navigable intervals ----

namespace {

// The walk of both searches: from the display at curseur (before the first
// or after the last without one), the displays' next (previous) interval
// after the position, each in turn, against the highlighted interval s;
// decalage follows the display walked.
bool ChercheIntervalleVoisin(CtrlCorrecteur &ctrl, Affichage *affichage, int64_t curseur, int &decalage,
                             CtrlCorrecteur::IntervalleNavigation &intervalle, bool suivant)
{
    CtrlCorrecteur::IntervalleNavigation s = intervalle;
    int decalageS = decalage;
    bool const avecS =
        suivant ? ctrl.DonneSurlignageSuivant(decalageS, s) : ctrl.DonneSurlignagePrecedent(decalageS, s);
    auto const prendsS = [&] {
        if (avecS) {
            intervalle = s;
            decalage = decalageS;
        }
        return avecS;
    };
    // In the rephrasing prism only the rephrased passages count.
    if (ctrl.EstPrismeReformulation())
        return prendsS();
    // The walk marks nothing and changes no row: the sections' ignored
    // states are read once for all the displays it passes.
    ElementLDD::StAncetresIgnoresMemorises ancetres;
    int64_t const n = static_cast<int64_t>(ctrl.affichagesAffiches.Taille());
    int const pas = suivant ? 1 : -1;
    int64_t i = affichage != nullptr ? curseur : (suivant ? -1 : n);
    int d = decalage;
    CtrlCorrecteur::IntervalleNavigation position = intervalle;
    while (true) {
        if (i >= 0 && i < n) {
            Affichage *a = ctrl.affichagesAffiches[static_cast<uint64_t>(i)];
            CtrlCorrecteur::IntervalleNavigation candidat = position;
            if (suivant ? a->DonneIntervalleSuivant(candidat) : a->DonneIntervallePrecedent(candidat)) {
                // The highlight wins in an earlier display (later, walking
                // back), or in the same one when it does not come after the
                // display's interval (before it, walking back).
                bool const sGagne = avecS && (suivant ? (decalageS < d || (decalageS == d && !(Cle(candidat) < Cle(s))))
                                                      : (decalageS > d || (decalageS == d && !(Cle(s) < Cle(candidat)))));
                if (sGagne)
                    return prendsS();
                intervalle = candidat;
                decalage = d;
                return true;
            }
        }
        i += pas;
        d += pas;
        if (i < 0 || i >= n)
            break;
        // From before the next display's start, or from the previous one's end.
        Affichage *a = ctrl.affichagesAffiches[static_cast<uint64_t>(i)];
        int const borne = suivant ? a->DonneDebutDansTexte() - 1 : FinAffichage(a);
        position = CtrlCorrecteur::IntervalleNavigation{borne, borne, nullptr, nullptr, false};
    }
    return prendsS();
}

} // namespace

bool CtrlCorrecteur::ChercheIntervalleSuivant(Affichage *affichage, int64_t curseur, int &decalage,
                                              IntervalleNavigation &intervalle)
{
    return ChercheIntervalleVoisin(*this, affichage, curseur, decalage, intervalle, true);
}

bool CtrlCorrecteur::ChercheIntervallePrecedent(Affichage *affichage, int64_t curseur, int &decalage,
                                                IntervalleNavigation &intervalle)
{
    return ChercheIntervalleVoisin(*this, affichage, curseur, decalage, intervalle, false);
}

bool CtrlCorrecteur::ChercheIntervalleSuivantDepuisDebut(int &decalage, IntervalleNavigation &intervalle)
{
    if (affichagesAffiches.EstVide())
        return false;
    decalage = -1 - DonneNoAffichageCourant();
    intervalle = IntervalleNavigation{-1, -1, nullptr, nullptr, false};
    return ChercheIntervalleSuivant(nullptr, -1, decalage, intervalle);
}

namespace {

// Whether the list stepping goes through is empty: the detections list, or
// the rephrased passages in the rephrasing prism.
bool ListeCouranteVide(CtrlCorrecteur const &ctrl)
{
    if (ctrl.EstPrismeReformulation())
        return ctrl.reformulation == nullptr || ctrl.reformulation->DonneIntervalles().empty();
    // Asked at every change of the allowed commands: whether the list holds
    // a row, not the sorted rows.
    ElementLDDParent *noeud = ctrl.noeudCourant;
    if (noeud == nullptr)
        return true;
    // A group counts its rows its own way.
    if (dynamic_cast<DetectionMultiple *>(noeud) != nullptr)
        return noeud->DonneNbEnfants() == 0;
    return !noeud->AUnEnfantVisible();
}

} // namespace

bool CtrlCorrecteur::DonneIntervalleSuivant(int &decalage, IntervalleNavigation &intervalle)
{
    if (ListeCouranteVide(*this))
        return false;
    Affichage *courant = DonneAffichageCourant();
    if (courant == nullptr)
        return ChercheIntervalleSuivantDepuisDebut(decalage, intervalle);
    decalage = 0;
    intervalle = IntervalleNavigation{debutIntervalle, finIntervalle, nullptr, nullptr, false};
    return ChercheIntervalleSuivant(courant, DonneNoAffichageCourant(), decalage, intervalle);
}

bool CtrlCorrecteur::DonneIntervallePrecedent(int &decalage, IntervalleNavigation &intervalle)
{
    if (ListeCouranteVide(*this))
        return false;
    Affichage *courant = DonneAffichageCourant();
    if (courant == nullptr)
        return false;
    decalage = 0;
    intervalle = IntervalleNavigation{debutIntervalle, finIntervalle, nullptr, nullptr, false};
    return ChercheIntervallePrecedent(courant, DonneNoAffichageCourant(), decalage, intervalle);
}

void CtrlCorrecteur::MontrePremierIntervalle()
{
    if (affichagesAffiches.EstVide() || fenetre == nullptr)
        return;
    int decalage = 0;
    IntervalleNavigation intervalle;
    if (ChercheIntervalleSuivantDepuisDebut(decalage, intervalle))
        fenetre->MontreIntervalle(intervalle.debut, intervalle.fin, 1);
}

// ---- Margin clicks that extend the selection ----

void CtrlCorrecteur::EtendSelectionALigne(int debut, int fin)
{
    Affichage *courant = DonneAffichageCourant();
    if (fenetre == nullptr || courant == nullptr) {
        SelectionnePhraseDeLigne(debut, fin);
        return;
    }
    int position = 0, ancre = 0;
    fenetre->DonneSelection(position, ancre);
    int const a = std::min(position, ancre);
    int const b = std::max(position, ancre);
    if (courant->DonneDebutDansTexte() != a && courant->DonneFinDernierJeton() != b) {
        SelectionnePhraseDeLigne(debut, fin);
        return;
    }
    int iL = -1, iA = -1, iB = -1;
    Affichage *L = DonneAffichagePourPosition(debut, false, &iL);
    Affichage *A = DonneAffichagePourPosition(a, false, &iA);
    Affichage *B = DonneAffichagePourPosition(std::max(a, b - 1), false, &iB);
    if (L == nullptr || A == nullptr || B == nullptr)
        return;
    int s = 0, e = 0;
    if (iL < iA) {
        s = L->DonneDebutDansTexte();
        e = (extensionVersLeDebut ? B : A)->DonneFinDernierJeton();
        extensionVersLeDebut = true;
    } else if (iB >= iL) {
        s = (extensionVersLeDebut ? L : A)->DonneDebutDansTexte();
        e = (extensionVersLeDebut ? B : L)->DonneFinDernierJeton();
    } else {
        s = (extensionVersLeDebut ? B : A)->DonneDebutDansTexte();
        e = L->DonneFinDernierJeton();
        extensionVersLeDebut = false;
    }
    if (fenetre != nullptr)
        fenetre->DonneFocusTexte();
    DeplaceAffichageCourant(iL - DonneNoAffichageCourant());
    SelectionneIntervalle(s, e, false, false, true, false, nullptr, nullptr);
}

// ---- A document's displays ----

Affichage *CtrlCorrecteur::DonneAffichageDocumentPourPosition(int document, int position, bool finIncluse,
                                                              int *index) const
{
    auto const [debut, fin] = PlageDocument(affichagesAffiches, document);
    if (index != nullptr)
        *index = -1;
    if (debut >= fin)
        return nullptr;
    int trouve = -1;
    Affichage *a = DonneAffichagePourPosition(position, finIncluse, &trouve);
    // Outside the document's run, its first or last display, as the
    // look-up answers for positions beyond a list.
    if (trouve < debut)
        trouve = static_cast<int>(debut);
    else if (trouve >= fin)
        trouve = static_cast<int>(fin - 1);
    a = affichagesAffiches[static_cast<uint64_t>(trouve)];
    if (index != nullptr)
        *index = trouve - static_cast<int>(debut);
    return a;
}

Affichage *CtrlCorrecteur::DonneAffichageDocumentPourPositionTexteur(int document, int positionTexteur) const
{
    auto const [debut, fin] = PlageDocument(affichages, document);
    int64_t bas = debut, haut = fin - 1;
    while (bas <= haut) {
        int64_t const m = bas + (haut - bas) / 2;
        Affichage *a = affichages[static_cast<uint64_t>(m)];
        Phrase const *phrase = a->DonnePhrase();
        if (phrase == nullptr)
            return nullptr;
        if (positionTexteur < a->DonneDebutPhDsTexteur())
            haut = m - 1;
        else if (positionTexteur >= phrase->DonneFinPhDsTexteur(false))
            bas = m + 1;
        else
            return a;
    }
    return nullptr;
}

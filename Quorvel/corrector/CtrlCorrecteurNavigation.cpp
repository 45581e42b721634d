// Finding the sentence display of a window position, and stepping the current
// detection from token to token through the shown displays.

#include <algorithm>
#include <new>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/detections/Affichage.h"
#include "libparlance/prisms/Filtre.h"

Affichage *CtrlCorrecteur::ChercheAffichage(ListeAffichages const &liste, int n, int position, bool finIncluse,
                                            int *index)
{
    n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(n, 0)), liste.Taille()));
    if (n <= 0) {
        if (index != nullptr)
            *index = -1;
        return nullptr;
    }
    // The displays lie one after the other: a bisection over their starts
    // alone finds the one that holds the position, which the full rule below
    // then only confirms (it reads each display's length, a cost per step).
    {
        int bas = 0;
        int haut = n;
        while (bas < haut) {
            int const milieu = bas + (haut - bas) / 2;
            if (liste[static_cast<uint64_t>(milieu)]->DonneDebutBloc() <= position)
                bas = milieu + 1;
            else
                haut = milieu;
        }
        int const candidat = std::max(bas - 1, 0);
        Affichage *a = liste[static_cast<uint64_t>(candidat)];
        if (!a->DebuteApres(position, finIncluse) && !a->FinitAvant(position, finIncluse)) {
            if (index != nullptr)
                *index = candidat;
            return a;
        }
    }
    int bas = 0;
    int haut = n - 1;
    while (bas <= haut) {
        int const milieu = bas + (haut - bas) / 2;
        Affichage *a = liste[static_cast<uint64_t>(milieu)];
        if (a->DebuteApres(position, finIncluse)) {
            haut = milieu - 1;
        } else if (a->FinitAvant(position, finIncluse)) {
            bas = milieu + 1;
        } else {
            if (index != nullptr)
                *index = milieu;
            return a;
        }
    }
    // Between two displays (on separators) or outside them all: the search
    // ended beside the position.
    int const i = bas >= n ? n - 1 : (bas <= 0 ? 0 : bas);
    if (index != nullptr)
        *index = i;
    return liste[static_cast<uint64_t>(i)];
}

Affichage *CtrlCorrecteur::DonneAffichagePourPosition(int position, bool finIncluse, int *index) const
{
    int const n = static_cast<int>(affichagesAffiches.Taille());
    if (n <= 0)
        return ChercheAffichage(affichagesAffiches, n, position, finIncluse, index);
    // The ranges kept in vectors: a bisection over the starts, then the
    // candidate's range, read no display at all. They are made again once a
    // display was placed or moved; a candidate whose display is no longer
    // at its index, the last display (whose end follows its own text), and
    // the bounds themselves (where the rules for the ends apply) go through
    // the displays.
    if (debutsAffiches.size() != static_cast<std::size_t>(n) || versionPlagesAffichees != versionPlacements ||
        plagesAvecEditionEnAttente != modificationEnAttente) {
        // After a move, the few lookups of one change of selection (the
        // caret following an edit, the range shown in the document) are
        // cheaper by bisection over the displays than making every range
        // again; the ranges are made once more lookups come before the next
        // move (the version is noted, and the emptied starts keep the ranges
        // out of date until then).
        if (versionPlagesAffichees != versionPlacements || plagesAvecEditionEnAttente != modificationEnAttente) {
            versionPlagesAffichees = versionPlacements;
            plagesAvecEditionEnAttente = modificationEnAttente;
            debutsAffiches.clear();
            recherchesSansPlages = 0;
        }
        if (debutsAffiches.empty() && ++recherchesSansPlages <= kRecherchesSansPlages)
            return ChercheAffichage(affichagesAffiches, n, position, finIncluse, index);
        debutsAffiches.resize(static_cast<std::size_t>(n));
        plagesAffichees.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            Affichage *a = affichagesAffiches[static_cast<uint64_t>(i)];
            int const debut = a->DonneDebutBloc();
            debutsAffiches[static_cast<std::size_t>(i)] = debut;
            plagesAffichees[static_cast<std::size_t>(i)] = {
                debut, a->DonneDebutCourant() + a->DonneLongueurTexte() + a->DonneNbRCFinaux(), a};
        }
        versionPlagesAffichees = versionPlacements;
        plagesAvecEditionEnAttente = modificationEnAttente;
    }
    auto const it = std::upper_bound(debutsAffiches.begin(), debutsAffiches.end(), position);
    int const candidat = std::max(static_cast<int>(it - debutsAffiches.begin()) - 1, 0);
    PlageAffichee const &plage = plagesAffichees[static_cast<std::size_t>(candidat)];
    Affichage *a = affichagesAffiches[static_cast<uint64_t>(candidat)];
    if (a == plage.affichage) {
        if (candidat + 1 < n && plage.debut < position && position < plage.fin) {
            if (index != nullptr)
                *index = candidat;
            return a;
        }
        if (!a->DebuteApres(position, finIncluse) && !a->FinitAvant(position, finIncluse)) {
            if (index != nullptr)
                *index = candidat;
            return a;
        }
    }
    return ChercheAffichage(affichagesAffiches, n, position, finIncluse, index);
}

void CtrlCorrecteur::DonneAffichagesPourIntervalle(int debut, int fin, Affichage *&premier, Affichage *&dernier) const
{
    if (debut == fin) {
        premier = dernier = DonneAffichagePourPosition(debut, true, nullptr);
        return;
    }
    premier = DonneAffichagePourPosition(debut, false, nullptr);
    dernier = DonneAffichagePourPosition(fin - 1, false, nullptr);
}

Affichage *CtrlCorrecteur::DeplaceAffichageCourant(int n)
{
    int64_t const taille = static_cast<int64_t>(affichagesAffiches.Taille());
    int64_t position = std::clamp<int64_t>(curseurAffichageCourant.position, 0, taille + 1);
    // One display at a time: past the last the cursor waits after it, before
    // the first it waits at 0.
    for (int i = 0; i < n && position <= taille; ++i)
        ++position;
    for (int i = 0; i > n && position > 0; --i)
        --position;
    int64_t const pas = position - std::clamp<int64_t>(curseurAffichageCourant.position, 0, taille + 1);
    curseurAffichageCourant.position = position;
    if (pas != 0 && analyseDetailleeOuverte)
        RemplisAnalyseDetaillee(false);
    if (position < 1 || position > taille)
        return nullptr;
    return affichagesAffiches[static_cast<uint64_t>(position - 1)];
}

void CtrlCorrecteur::OublieDetectionCourante()
{
    detectionCourante = false;
    detectionIntervalle = false;
    indiceDetectionCourante = -1;
    ruptureCourante = false;
}

void CtrlCorrecteur::SelectionneItem(int item, bool montrer, bool defiler, bool centrer, bool b, bool parRupture,
                                     bool suivre, bool avecInfobulle)
{
    Affichage *affichage = DonneAffichageCourant();
    if (affichage == nullptr || item < 0 || item >= affichage->DonneNbJetons())
        return;
    itemDejaSelectionne = true;
    EffaceSurlignagesLies();
    detectionCourante = true;
    detectionIntervalle = false;
    indiceDetectionCourante = item;
    ruptureCourante = parRupture;
    selectionLibre = false;
    if (montrer)
        affichage->MontreJeton(item, b, centrer, defiler, parRupture);
    SuitDetectionCourante(nullptr, nullptr);
    // The bubble follows the detection made current: it explains an
    // underlined item or a break, and closes over anything else.
    if (montrer && avecInfobulle) {
        if (!EstPrismeReformulation() && (parRupture || affichage->ASouligneVisible(item)))
            AfficheInfobulle(1, false, nullptr, true, nullptr, -1);
        else
            FermeInfobulle();
    }
    if (suivre && texteur != nullptr)
        affichage->SelectionneJetonDansDocument(texteur, item);
    MetsAJourCommandesPermises();
}

bool CtrlCorrecteur::VaAuJetonSuivantADetection(bool tous)
{
    int64_t const taille = static_cast<int64_t>(affichagesAffiches.Taille());
    bool const avecCourant = DonneAffichageCourant() != nullptr;
    int64_t const depart = avecCourant ? curseurAffichageCourant.position - 1 : 0;
    for (int64_t i = depart; i < taille; ++i) {
        Affichage *a = affichagesAffiches[static_cast<uint64_t>(i)];
        // A sentence moved by a write-back before it waits only to be taken
        // up again: its underlines are its analysis's, and they are shown.
        if (!a->AnalyseEnUsage())
            continue;
        bool const dansCourant = avecCourant && i == depart && detectionCourante;
        int jeton = dansCourant ? indiceDetectionCourante : -1;
        bool surRupture = dansCourant && ruptureCourante;
        if (a->ChercheJetonSuivantADetection(jeton, surRupture, tous)) {
            curseurAffichageCourant.position = i + 1;
            SelectionneItem(jeton, true, true, true, true, surRupture, true);
            return true;
        }
    }
    return false;
}

bool CtrlCorrecteur::VaAuJetonPrecedentADetection(bool tous)
{
    int64_t const taille = static_cast<int64_t>(affichagesAffiches.Taille());
    bool const avecCourant = DonneAffichageCourant() != nullptr;
    int64_t const depart = avecCourant ? curseurAffichageCourant.position - 1 : taille - 1;
    for (int64_t i = depart; i >= 0; --i) {
        Affichage *a = affichagesAffiches[static_cast<uint64_t>(i)];
        if (!a->AnalyseEnUsage())
            continue;
        bool const dansCourant = avecCourant && i == depart && detectionCourante;
        int jeton = dansCourant ? indiceDetectionCourante : a->DonneNbJetons();
        bool surRupture = dansCourant && ruptureCourante;
        if (a->ChercheJetonPrecedentADetection(jeton, surRupture, tous)) {
            curseurAffichageCourant.position = i + 1;
            SelectionneItem(jeton, true, true, true, true, surRupture, true);
            return true;
        }
    }
    return false;
}

void CtrlCorrecteur::SelectionneIntervalle(int debut, int fin, bool centre, bool defile, bool selectionneFenetre,
                                           bool commeIntervalle, ElementLDD *element, DetectPrisme *contexte)
{
    if (element == nullptr)
        ReporteModificationEnAttente();
    reformulationSelectionnee = false;
    Affichage *affichage = DonneAffichageCourant();
    if (affichage == nullptr)
        return;
    int const jeton = affichage->NoJetonPourPosition(debut);
    int s = -1, e = -1;
    if (jeton >= 0 && jeton < affichage->DonneNbJetons())
        affichage->DonnePositionsItem(jeton, s, e, false);
    bool const exactementItem = s == debut && e == fin;
    // Outside correction views, a range that is exactly a marked interval
    // is taken as one.
    if (!commeIntervalle && DonneFiltreAffichage() != nullptr &&
        !DonneFiltreAffichage()->ModeCorrectionOuRegroupements()) {
        IntervalleCollecte marque;
        commeIntervalle =
            affichage->TrouveIntervalleMarque(debut, fin, marque) && marque.debut == debut && marque.fin == fin;
    }
    if (element == nullptr && contexte == nullptr && exactementItem && !commeIntervalle &&
        affichage->ASouligneVisible(jeton)) {
        SelectionneItem(jeton, true, true, centre, true, false, true);
        return;
    }
    ruptureCourante = false;
    if (commeIntervalle) {
        selectionLibre = false;
        detectionCourante = true;
        detectionIntervalle = true;
        indiceDetectionCourante = jeton;
        reformulationSelectionnee = EstPrismeReformulation() && element != nullptr;
    } else {
        selectionLibre = true;
        detectionCourante = false;
        detectionIntervalle = false;
        indiceDetectionCourante = exactementItem ? jeton : -1;
    }
    if (selectionneFenetre && fenetre != nullptr) {
        StDrapeauSauve garde(selectionEnCours, true);
        fenetre->SelectionneIntervalle(debut, fin, defile, centre, true, false, 0, 0, false);
    }
    debutIntervalle = debut;
    finIntervalle = fin;
    SuitDetectionCourante(element, contexte);
    if (!commeIntervalle && !EstPrismeReformulation())
        FermeInfobulle();
    MontreSelectionDansTexteur();
    MetsAJourCommandesPermises();
}

void CtrlCorrecteur::TraiteChangementSelection()
{
    if (selectionEnCours || fenetre == nullptr)
        return;
    int position = 0, ancre = 0;
    fenetre->DonneSelection(position, ancre);
    int const s = std::min(position, ancre);
    int const e = std::max(position, ancre);
    if (s == debutIntervalle && e == finIntervalle)
        return;
    int index = -1;
    if (DonneAffichagePourPosition(s, false, &index) == nullptr)
        return;
    DeplaceAffichageCourant(index - DonneNoAffichageCourant());
    SelectionneIntervalle(s, e, false, false, false, false, nullptr, nullptr);
}

void CtrlCorrecteur::MontreSelectionDansTexteur()
{
    if (texteur == nullptr || affichagesAffiches.EstVide())
        return;
    try {
        int const a = debutIntervalle;
        int const b = finIntervalle;
        Affichage *p = nullptr;
        Affichage *q = nullptr;
        DonneAffichagesPourIntervalle(a, b, p, q);
        if (p == nullptr || q == nullptr)
            return;
        int c = b;
        if (p->DonneIndexZone() != q->DonneIndexZone()) {
            // A selection over two documents is shown in the first one, to
            // the end of its last sentence.
            int64_t i = p->rangAffiche;
            int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
            while (i + 1 < n && affichagesAffiches[static_cast<uint64_t>(i + 1)]->DonneIndexZone() == p->DonneIndexZone())
                ++i;
            q = affichagesAffiches[static_cast<uint64_t>(i)];
            c = q->DonneDebutDansTexte() + q->DonneLongueurTexte() + q->DonneNbRCFinaux();
        }
        int debutTexteur = 0, finTexteur = 0;
        if (c == a) {
            debutTexteur = finTexteur = p->ConvertisPositionVersTexteur(a, false);
        } else {
            debutTexteur = p->ConvertisPositionVersTexteur(a, true);
            finTexteur = q->ConvertisPositionVersTexteur(c, false);
        }
        int const zone = p->DonneIndexZone();
        if (zone >= 0 && static_cast<std::size_t>(zone) < zonesTexte.size() &&
            zonesTexte[static_cast<std::size_t>(zone)] != nullptr)
            zonesTexte[static_cast<std::size_t>(zone)]->SelectionneIntervalle(debutTexteur,
                                                                              std::max(debutTexteur, finTexteur));
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
    }
}

bool CtrlCorrecteur::VaAItemPrecedent()
{
    Affichage *courant = DonneAffichageCourant();
    if (!detectionCourante || courant == nullptr)
        return true;
    int item = indiceDetectionCourante;
    if (courant->DonneItemPrecedentAvecLangue(item)) {
        SelectionneItem(item, true, true, false, true, false, true);
        return true;
    }
    if (DonneNoAffichageCourant() <= 0)
        return true;
    Affichage *precedent = DeplaceAffichageCourant(-1);
    item = precedent != nullptr ? precedent->DonneNbJetons() : 0;
    if (precedent != nullptr && precedent->DonneItemPrecedent(item))
        SelectionneItem(item, true, true, true, true, false, true);
    else
        DeplaceAffichageCourant(1);
    return true;
}

bool CtrlCorrecteur::VaAItemSuivant()
{
    Affichage *courant = DonneAffichageCourant();
    if (!detectionCourante || courant == nullptr) {
        if (!affichagesAffiches.EstVide()) {
            curseurAffichageCourant.position = 1;
            SelectionneItem(0, true, true, false, true, false, true);
        }
        return true;
    }
    int item = indiceDetectionCourante;
    if (courant->DonneItemSuivantAvecLangue(item)) {
        SelectionneItem(item, true, true, false, true, false, true);
        return true;
    }
    if (static_cast<uint64_t>(curseurAffichageCourant.position) < affichagesAffiches.Taille()) {
        DeplaceAffichageCourant(1);
        SelectionneItem(0, true, true, true, true, false, true);
    }
    return true;
}

void CtrlCorrecteur::SelectionnePhraseDeLigne(int debut, int fin)
{
    int e = -1;
    if (DonneAffichagePourPosition(debut, false, &e) == nullptr)
        return;
    // Repeated clicks on one line go round the sentences it covers.
    int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
    int k = 0;
    int d = -1;
    for (int64_t i = e; i < n && affichagesAffiches[static_cast<uint64_t>(i)]->DonneDebutDansTexte() < fin; ++i, ++k)
        if (i == DonneNoAffichageCourant())
            d = k;
    k = std::max(k, 1);
    int const m = d >= 0 ? (d + 1) % k : 0;
    if (fenetre != nullptr)
        fenetre->DonneFocusTexte();
    curseurAffichageCourant.position = e + m + 1;
    Affichage *phrase = DonneAffichageCourant();
    if (phrase == nullptr)
        return;
    SelectionneIntervalle(phrase->DonneDebutDansTexte(), phrase->DonneFinDernierJeton(), false, false, true, false,
                          nullptr, nullptr);
}

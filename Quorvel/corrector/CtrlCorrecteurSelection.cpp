// Following the current detection: its row shown in the detections list, the
// rows linked to it highlighted in the text, the pointer resting on marks, the
// move to a navigable interval, and the detailed-analysis window that follows
// the current sentence and word.

#include <QStringList>

#include <algorithm>
#include <vector>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

// The plural message for the count, "{1}" replaced by the count written in
// the controller's locale.
UniChaine Pluriel(ContextePerso const *contexte, std::string_view singulier, std::string_view pluriel, int nombre)
{
    // The personal context's locale is used when there is one, otherwise the application's. The
    // same locale chooses the plural form and writes the number, so the two agree.
    DLocale const locale = contexte != nullptr ? contexte->DonneLocale() : DonneLocaleApplication();
    // A negative count is taken as 0 for the choice of the plural form, because the form is asked
    // with an unsigned number. The number written in the text is still nombre itself.
    uint64_t const n = nombre < 0 ? 0 : static_cast<uint64_t>(nombre);
    QString const modele = LocalisateurContextuel(ChaineLocalisablePluriel(singulier, pluriel, "", "Quorvel"), n,
                                                  DonneContexteLocalisationApplication(), locale);
    return UniChaine(RemplaceParametresNumerotes(modele, QStringList{UniChaine::DonneNombreFormatay(locale, nombre)}));
}

// The first token of the item that holds the token (the token itself
// without analysis).
int PremierJetonItem(Affichage const *affichage, int jeton)
{
    // Both ends start on the token, so a call that finds no item extent and leaves them untouched
    // yields the token itself.
    int premier = jeton, dernier = jeton;
    affichage->DonneEtendueItem(jeton, premier, dernier);
    return premier;
}

} // namespace

// ---- The bubble, as far as following the detection needs it ----

CtrlCorrecteur::EtatInfobulle CtrlCorrecteur::DonneEtatInfobulle() const
{
    // The query, when one is set, takes precedence over the bubble held here, even if that bubble
    // exists.
    if (surDonneEtatInfobulle)
        return surDonneEtatInfobulle();
    // With neither source a default state is returned. FermeInfobulle tests for this case on its
    // own, since the returned value does not show that the state is unknown.
    if (infobulle == nullptr)
        return {};
    return {infobulle->EstVisible(),  infobulle->DonneEtat(),  infobulle->DonneElement(), infobulle->DonneSouligne(),
            infobulle->DonneNoJeton(), infobulle->DonneDebut(), infobulle->DonneFin()};
}

void CtrlCorrecteur::FermeInfobulle()
{
    // Without a query or a bubble the bubble's state is unknown: it is asked
    // to close.
    if ((!surDonneEtatInfobulle && infobulle == nullptr) || DonneEtatInfobulle().etat != 0)
        FermeInfobulleSur(nullptr, -1);
}

// Null is returned only when there is no current prism; a prism without a main filter stands as
// its own filter. Callers below read null as the correction mode, so a null result must keep that
// meaning.
Filtre const *CtrlCorrecteur::DonneFiltreAffichage() const
{
    if (prismeCourant == nullptr)
        return nullptr;
    Filtre const *principal = prismeCourant->DonneFiltrePrincipal();
    return principal != nullptr ? principal : prismeCourant;
}

bool CtrlCorrecteur::EstPrismeReformulation() const
{
    return prismeCourant != nullptr && prismeCourant->DescendantDeOuEgal(Prisme::FiltreReformulation());
}

FenAnaDet *CtrlCorrecteur::DonneFenAnaDet() const
{
    return fenetre != nullptr ? fenetre->DonneFenAnalyseDetaillee() : nullptr;
}

// ---- The detections list ----

void CtrlCorrecteur::MontreElementDansListe(ElementLDD *element, bool deploie)
{
    // Whether a row of the chain lies beyond its truncated parent's
    // truncation point: most rows have none, and the walk up then suffices.
    auto const auDelaDeTroncature = [](ElementLDD const *e) {
        // The index is compared with the number of children kept: with 5 kept, the row of index 4
        // is still shown and the row of index 5 is beyond. A row without a displayed parent cannot
        // be beyond anything.
        ElementLDDParent const *parent = e->DonneParentAffiche();
        return parent != nullptr && parent->DonneModeTroncage() == ElementLDDParent::kTronque &&
               e->DonneIndex() >= parent->DonneNbEnfantsAvantTroncage();
    };
    // A null element ends this loop at once with tronque false, which is what keeps the next
    // condition from reading through it.
    bool tronque = false;
    for (ElementLDD const *e = element; e != nullptr && !tronque; e = e->DonneParentAffiche())
        tronque = auDelaDeTroncature(e);
    // A section title does not cause its parents to be expanded; it goes straight to the refresh
    // below.
    if (tronque && !element->EstTitreDeSection()) {
        // From the root down: a row beyond its parent's truncation point is
        // only there once the parent is expanded.
        std::vector<ElementLDD *> chaine;
        // The size limit ends the climb after 4096 rows even if the parent links do not come to an
        // end.
        for (ElementLDD *e = element; e != nullptr && chaine.size() < 4096; e = e->DonneParentAffiche())
            chaine.push_back(e);
        for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) {
            // Each row is tested again at its turn rather than from the first walk, because
            // expanding and refreshing a higher level may have changed the levels under it.
            if (!auDelaDeTroncature(*it))
                continue;
            (*it)->DonneParentAffiche()->MetsModeTroncage(ElementLDDParent::kDeploye);
            // The list is refreshed after each expansion, not once at the end, so that the next
            // row down is handled in a list that already shows its parent's children.
            if (listeAJour && fenetre != nullptr)
                fenetre->ActualiseListeDetections();
        }
    }
    if (fenetre == nullptr)
        return;
    // The flag stays raised while the window refreshes its rows, so code reached from there can
    // tell this selection from one the user makes.
    StDrapeauSauve garde(selectionListeEnCours, true);
    fenetre->RafraichisListeCorrections(element, deploie);
}

// The row comes from one of three places: the given element under the rephrasing prism, the
// current token's detections in correction or grouping mode, and otherwise the current node
// searched by interval. Null means that no row matches, and SuitDetectionCourante then leaves the
// list where it is.
ElementLDD *CtrlCorrecteur::DonneElementDetectionCourante(ElementLDD *element) const
{
    if (EstPrismeReformulation())
        return element;
    Affichage *affichage = DonneAffichageCourant();
    Filtre const *filtre = DonneFiltreAffichage();
    if (filtre == nullptr || filtre->ModeCorrectionOuRegroupements()) {
        if (affichage == nullptr || !detectionCourante || indiceDetectionCourante < 0)
            return nullptr;
        // Only a detection that has a parent can be the answer, since one without a parent is not
        // placed in the list. ruptureCourante separates a break and an underline that sit on the
        // same token.
        AffichageJeton const *record = affichage->DonneAffichageJeton(indiceDetectionCourante);
        if (record == nullptr)
            return nullptr;
        // The row of the token's underline, or of its break when the break is current.
        for (Detection *d : record->DonneDetections())
            if (d->DonneParent() != nullptr && d->EstFiltreRuptures() == ruptureCourante)
                return d;
        return nullptr;
    }
    if (noeudCourant == nullptr)
        return nullptr;
    // The document number narrows the search in a multi-document view; -1 is passed when there is
    // a single document.
    return noeudCourant->TrouveElementCouvrant(debutIntervalle, finIntervalle, estMultiDocument ? documentCourant : -1,
                                               prismeCourant);
}

// This runs after the current detection has changed. It does nothing while the list is out of
// date, because the rows it would look for may not match the displays; the linked highlights are
// then left as they are too.
void CtrlCorrecteur::SuitDetectionCourante(ElementLDD *element, DetectPrisme *contexte)
{
    if (!listeAJour)
        return;
    // The row found may stand behind another one that represents it in the list; that one is shown
    // instead.
    ElementLDD *ligne = DonneElementDetectionCourante(element);
    if (ligne != nullptr)
        if (ElementLDD *represente = ligne->DonneElementRepresente())
            ligne = represente;
    // While the list's own selection is handled, the list is not told again.
    if (ligne != nullptr && !changementListe)
        MontreElementDansListe(ligne, false);
    // The current display's own marks are made again before the linked highlights are added. In
    // the other order, the linked highlights would be laid down first and the display's marks
    // redone over them.
    Filtre const *filtre = DonneFiltreAffichage();
    if (filtre != nullptr && filtre->ModeFiltresParSection())
        if (Affichage *affichage = DonneAffichageCourant())
            affichage->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
    SurligneElementsLies(element, contexte);
    // The detailed-analysis window is brought up to date last, and only when it is open.
    if (analyseDetailleeOuverte)
        MetsAJourNavigationAnalyses();
}

// ---- Linked highlights ----

void CtrlCorrecteur::EffaceSurlignagesLies()
{
    if (affichagesLies.empty())
        return;
    StDrapeauSauve garde(surlignageLiesEnCours, true);
    uint64_t const n = affichagesAffiches.Taille();
    // The ranks are moved into a local set because erasing a display's highlights also touches its
    // record; the loop must not walk a set that changes under it.
    std::set<int32_t> const lies = std::move(affichagesLies);
    for (int32_t rang : lies) {
        // The ranks were noted when the highlights were made, and the shown list may have become
        // shorter since. A rank past its end is skipped.
        if (rang < 0 || static_cast<uint64_t>(rang) >= n)
            continue;
        Affichage *a = affichagesAffiches[static_cast<uint64_t>(rang)];
        // The display's highlights and their record go, then its own marks
        // come back without the linked ones.
        EffaceSurlignagesAffichages(a, a);
        a->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
    }
    // A moved-from set is valid but its content is unspecified, so it is emptied explicitly before
    // new ranks are inserted.
    affichagesLies.clear();
}

void CtrlCorrecteur::SurligneElementsLies(ElementLDD *element, DetectPrisme *contexte)
{
    (void)element;
    // The old highlights go before the early return below, so moving to a free selection or to no
    // detection still clears them.
    EffaceSurlignagesLies();
    Affichage *d = DonneAffichageCourant();
    if (selectionLibre || !detectionCourante || d == nullptr)
        return;
    StDrapeauSauve garde(surlignageLiesEnCours, true);
    Filtre const *filtre = DonneFiltreAffichage();
    bool const parSection = filtre != nullptr && filtre->ModeFiltresParSection();
    bool const accord = filtre != nullptr && filtre->EstFiltreDAccord();
    // Section filters other than style repetitions, and agreement filters, do not link rows of the
    // list. Only an agreement filter with a context marks something here, namely the sentence
    // extracts that context gives; the others leave with nothing highlighted.
    if ((parSection && filtre != Prisme::FiltreStyleRepetitions()) || accord) {
        if (contexte != nullptr && accord)
            if (std::optional<std::vector<ExtraitPhrase>> const extraits = contexte->ExtraitsPhrase())
                for (ExtraitPhrase const &extrait : *extraits) {
                    int debut = 0, fin = 0;
                    // An extract's end is exclusive while the bounds are asked for an inclusive
                    // last token: an extract from 3 to 6 asks for tokens 3 to 5, and one from 3 to
                    // 3 is skipped as empty.
                    if (extrait.fin <= extrait.debut ||
                        !d->DonneBornesJetons(extrait.debut, extrait.fin - 1, debut, fin, false))
                        continue;
                    // The rank must be recorded with each mark, because EffaceSurlignagesLies
                    // finds what to erase from this set alone.
                    affichagesLies.insert(d->rangAffiche);
                    d->MarqueIntervalle(Affichage::kModeMarque, debut, fin, false, nullptr, filtre, nullptr, nullptr,
                                        false);
                }
        return;
    }
    std::vector<ElementLDD *> liees;
    // The current detection's own underline, when the selection ends on its
    // token; looked for only once something may be linked (a step between
    // detections usually finds nothing to link).
    bool sCherche = false;
    // A null result is remembered as well, through sCherche, so a failed search is not repeated
    // for each linked row.
    Souligne *s = nullptr;
    auto const souligneCourant = [&]() {
        if (!sCherche) {
            sCherche = true;
            // The interval's end is exclusive, so its last character is at finIntervalle - 1: for
            // 10 to 15, position 14 must fall on the current token. A selection ending on another
            // token has no current underline.
            if (indiceDetectionCourante >= 0 && indiceDetectionCourante == d->NoJetonPourPosition(finIntervalle - 1))
                s = d->DonneSouligne(indiceDetectionCourante);
        }
        return s;
    };
    bool const correction = filtre == nullptr || filtre->ModeCorrectionOuRegroupements();
    // The linked rows come from a single source. When the list is open its selection decides
    // alone, and a selection that does not qualify links nothing rather than falling back on the
    // current node or token.
    if (fenetre != nullptr && fenetre->LDDEstOuverte()) {
        // Rows of the list's selection that went since are never read.
        std::vector<ElementLDD *> const selection = DonneElementsSelectionnesVivants();
        // One row must be selected, and it needs more than one child to have something to link.
        // Under style repetitions this count is not required.
        if (selection.size() == 1 && selection[0] != nullptr &&
            (selection[0]->DonneNbEnfants() > 1 || filtre == Prisme::FiltreStyleRepetitions()))
            selection[0]->DonneDetectionsTriees(liees);
    } else if (!correction) {
        // With the list closed and outside correction mode, the row that the list would have
        // selected is found from the current interval.
        if (noeudCourant != nullptr)
            if (ElementLDD *ligne = noeudCourant->TrouveElementCouvrant(
                    debutIntervalle, finIntervalle, estMultiDocument ? documentCourant : -1, prismeCourant))
                ligne->DonneDetectionsTriees(liees);
    } else if (AffichageJeton const *record = d->DonneAffichageJeton(indiceDetectionCourante)) {
        auto const lie = [](Detection const *detection) {
            return detection->DonneParent() != nullptr && !detection->EstFiltreRuptures();
        };
        // A detection alone has nothing linked.
        auto const &detections = record->DonneDetections();
        // The count is tested first because the underline search is the part worth avoiding: a
        // token with one eligible detection stops here.
        if (std::count_if(detections.begin(), detections.end(), lie) > 1 && souligneCourant() != nullptr)
            for (Detection *detection : detections)
                if (lie(detection))
                    liees.push_back(detection);
    }
    for (ElementLDD *lie : liees) {
        if (lie == nullptr)
            continue;
        Affichage *a = lie->DonneAffichage();
        // A display that is not in the shown list has a negative rank and no text to mark. In a
        // multi-document view, displays of other documents are passed over as well.
        if (a == nullptr || a->rangAffiche < 0 || (estMultiDocument && a->DonneNoDocument() != documentCourant))
            continue;
        if (Souligne *u = lie->DonneSouligne()) {
            // The current detection's underline is left out, as it is already the current
            // selection. When no current underline was found, this comparison excludes nothing.
            if (u == souligneCourant())
                continue;
            affichagesLies.insert(a->rangAffiche);
            a->MarqueIntervalleItem(Affichage::kModeMarque, u->DonnePremierJeton(), nullptr, nullptr, false);
            continue;
        }
        // A row without an underline is marked by its own interval; one that has no interval
        // either is dropped without its rank being recorded.
        int debut = 0, fin = 0;
        if (!lie->DonneIntervalleMarque(debut, fin))
            continue;
        affichagesLies.insert(a->rangAffiche);
        a->MarqueIntervalle(Affichage::kModeMarque, debut, fin, false, nullptr, nullptr, nullptr, nullptr, false);
    }
    if (listeAJour && fenetre != nullptr && !affichagesLies.empty())
        fenetre->ActualiseListeDetections();
}

// ---- Hover ----

bool CtrlCorrecteur::EstDetectionStyleALaPosition(int position, ElementLDD *element) const
{
    Filtre const *filtre = DonneFiltreAffichage();
    if (filtre == nullptr || !filtre->EstFiltreDeStyle() || affichagesAffiches.EstVide())
        return false;
    Affichage *a = DonneAffichagePourPosition(position, false, nullptr);
    // The display returned for a position may not contain it, for instance between two sentences,
    // so both ends are checked before a token is looked up.
    if (a == nullptr || a->DebuteApres(position, false) || a->FinitAvant(position, false))
        return false;
    int const jeton = a->NoJetonPourPosition(position);
    if (jeton < 0 || jeton >= a->DonneNbJetons())
        return false;
    // The explanation is looked up on the first token of the item, so pointing at a later token of
    // a multi-token item gives the same answer.
    return a->AExplication(PremierJetonItem(a, jeton), element);
}

void CtrlCorrecteur::SurvoleMarque(Souligne *souligne, ElementLDD *element, int position)
{
    StDrapeauSauve garde(survolEnCours, true);
    if (element != nullptr && EstPrismeReformulation())
        return; // The rephrasing rows' hover highlight is the rephrasing controller's.
    // The state is read once and every test below uses that reading, so they all judge the same
    // bubble.
    EtatInfobulle const bulle = DonneEtatInfobulle();
    if (element != nullptr && EstDetectionStyleALaPosition(position, element)) {
        // The bubble is kept while the pointer stays in its half-open range: with 10 to 15,
        // position 14 keeps it and position 15 asks for it again.
        if (bulle.visible && bulle.element == element && bulle.debut <= position && position < bulle.fin)
            return;
        AfficheInfobulle(1, false, nullptr, true, element, position);
        return;
    }
    if (souligne == nullptr)
        return;
    if (bulle.visible && bulle.souligne == souligne)
        return;
    // A bubble opened on a token, without an underline, already covers this mark if its token lies
    // inside it: for an underline on tokens 4 to 6, a bubble on token 5 stays.
    if (bulle.visible && bulle.souligne == nullptr && bulle.noJeton >= souligne->DonnePremierJeton() &&
        bulle.noJeton <= souligne->DonneDernierJeton())
        return;
    // An underline whose state code is 0 opens no bubble; DonneTexteBasAnalyseDetaillee leaves the
    // same ones out of its count.
    if (souligne->DonneCodeEtat() == 0)
        return;
    AfficheInfobulle(1, false, souligne, true, nullptr, -1);
}

void CtrlCorrecteur::QuitteElementReformulation(ElementLDD *element, int position)
{
    if (!EstPrismeReformulation() || reformulation == nullptr || element == nullptr)
        return;
    int debut = 0;
    int fin = 0;
    // The hover is kept while the position is still inside the element's interval, end excluded:
    // for 20 to 30, position 29 keeps it and 30 lets it go. An element without an interval lets it
    // go at once.
    if (element->DonneIntervalleMarque(debut, fin) && debut <= position && position < fin)
        return;
    reformulation->OublieElementSurvole();
}

void CtrlCorrecteur::AfficheReformulationSousPointeur(ElementLDD *detection, ElementLDD *ligne, int position)
{
    (void)position;
    if (!EstPrismeReformulation() || reformulation == nullptr)
        return;
    // The list row is preferred to the detection when both are given. If neither converts to a
    // rephrasing row, any earlier hover is dropped instead of being left on the wrong row.
    ElementReformulationPhraseOriginale *phrase =
        ConvertisEnElementReformulation(ligne != nullptr ? ligne : detection).first;
    if (phrase == nullptr) {
        reformulation->OublieElementSurvole();
        return;
    }
    reformulation->SurvoleElement(phrase, false);
    MontreElementDansListe(phrase, false);
    OuvreInfobulleLigneReformulation(phrase);
}

// ---- Going to an interval ----

void CtrlCorrecteur::VaAIntervalle(int decalage, IntervalleNavigation const &intervalle, ElementLDD *element,
                                   bool defile, bool centre, bool ouvreInfobulle)
{
    // A move off the shown displays leaves nothing current, never a
    // detection without its display.
    if (DeplaceAffichageCourant(decalage) == nullptr) {
        OublieDetectionCourante();
        return;
    }
    // A hidden rephrasing row is treated as no row, so neither the selection nor the bubble below
    // is tied to something the list does not show.
    if (EstPrismeReformulation() && element != nullptr && !element->EstVisible())
        element = nullptr;
    SelectionneIntervalle(intervalle.debut, intervalle.fin, centre, defile, true, true, element,
                          const_cast<DetectPrisme *>(intervalle.contexte));
    // Without a detection on the selected interval, the bubble is neither opened nor closed here.
    if (!detectionIntervalle)
        return;
    Filtre const *filtre = DonneFiltreAffichage();
    // The row is searched with the interval members, not with the values received, and so only
    // after the selection has been made.
    if (element == nullptr && filtre != nullptr && filtre->ModeFiltresParSection() && noeudCourant != nullptr)
        element = noeudCourant->TrouveElementCouvrant(debutIntervalle, finIntervalle,
                                                      estMultiDocument ? documentCourant : -1, intervalle.filtre);
    if (filtre == Prisme::FiltreRegroupements()) {
        if (ouvreInfobulle)
            AfficheInfobulle(1, false, nullptr, true, nullptr, -1);
        return;
    }
    if (element != nullptr) {
        // The rephrasing prism asks for bubble kind 3 and the others for kind 1. When no bubble is
        // wanted, an open one is left alone on this path, while the path without a row closes it.
        if (ouvreInfobulle)
            AfficheInfobulle(EstPrismeReformulation() ? 3 : 1, false, nullptr, true, element, -1);
        return;
    }
    if (ouvreInfobulle && EstDetectionStyleALaPosition(intervalle.debut, nullptr))
        AfficheInfobulle(1, false, nullptr, true, nullptr, intervalle.debut);
    else
        FermeInfobulle();
}

// ---- The detailed analysis ----

int CtrlCorrecteur::DonneJetonAnalyse() const
{
    Affichage *affichage = DonneAffichageCourant();
    if (affichage == nullptr)
        return -1;
    // A current detection gives its own token; otherwise the token at the start of the interval is
    // used.
    int const jeton = detectionCourante ? indiceDetectionCourante : affichage->NoJetonPourPosition(debutIntervalle);
    // The result is either a valid token of the current display or -1, so callers need only test
    // the sign before using it as an index.
    return jeton >= 0 && jeton < affichage->DonneNbJetons() ? jeton : -1;
}

void CtrlCorrecteur::ChoisisAnalyse(int index)
{
    Affichage *affichage = DonneAffichageCourant();
    if (affichage == nullptr || analyseDetailleeIndisponible || affichage->EstEnAttenteDAnalyse() ||
        !affichage->EstAnalysee())
        return;
    int const jeton = DonneJetonAnalyse();
    // Asking for the analysis already in use does nothing, which avoids selecting again and
    // recomputing the statistics for no change.
    if (jeton < 0 || index < 0 || index >= affichage->DonneNbAnalyses(jeton) ||
        index == affichage->DonneNoAnalyseCourante(jeton))
        return;
    // The display stays in this set just for the duration of the switch, and must be taken out
    // before the selection and refresh that follow.
    affichagesEnMiseAJour.insert(affichage);
    affichage->ChangeAnalyse(jeton, index, false);
    affichagesEnMiseAJour.erase(affichage);
    // With a current detection its item is selected again, since the new analysis may give it
    // other content; without one, only the window's counters need to follow.
    if (detectionCourante)
        SelectionneItem(indiceDetectionCourante, true, true, false, true, false, true);
    else
        MetsAJourNavigationAnalyses();
    RafraichisAffichagesModifies();
    RecalculeStatistiques();
}

void CtrlCorrecteur::MetsAJourNavigationAnalyses()
{
    // A pending edit is carried over first, because it can change the display and token that are
    // read below.
    if (EditionNonEcrite())
        ReporteModificationEnAttente();
    FenAnaDet *fen = DonneFenAnaDet();
    if (fen == nullptr)
        return;
    Affichage *affichage = DonneAffichageCourant();
    int const jeton = DonneJetonAnalyse();
    if (affichage == nullptr || analyseDetailleeIndisponible || affichage->EstEnAttenteDAnalyse() ||
        affichage->DonneResAnalyse() == nullptr || jeton < 0) {
        // The counters and the row are both reset, so the window does not keep those of the
        // previous sentence.
        fen->MetsNbAnalyses(0, 0);
        fen->DeselectionneLigne();
        return;
    }
    int i = 0, n = 0;
    affichage->DonneResAnalyse()->TrouveIndexEtNbAnalyses(jeton, i, n);
    // The index counts from 0 and the window from 1: index 0 of 3 analyses is shown as 1 of 3.
    // With no analysis the index is passed unchanged.
    fen->MetsNbAnalyses(n > 0 ? i + 1 : i, n);
    if (!detectionCourante) {
        fen->DeselectionneLigne();
        return;
    }
    // The current word's first row: the rows of the words before it.
    int ligne = 0;
    // Starting from -1 makes the first step land on the first item. With items at tokens 0, 1 and
    // 3 holding 1, 2 and 1 words, token 3 gives 1 + 2 = 3, its first row counted from 0.
    // SelectionneJetonDeLigne does the reverse and must count the same way.
    int item = -1;
    while (affichage->DonneItemSuivant(item, false) && item < indiceDetectionCourante)
        ligne += affichage->DonneNbMots(item);
    fen->SelectionneLigne(ligne);
}

UniChaine CtrlCorrecteur::DonneTexteBasAnalyseDetaillee(bool avecPhrases) const
{
    Affichage *affichage = DonneAffichageCourant();
    if (!avecPhrases || affichage == nullptr)
        return {};
    int detections = 0;
    // Only language underlines with a non-zero state count as detections; a token record without
    // such an underline adds nothing.
    for (std::unique_ptr<AffichageJeton> const &record : affichage->DonneJetons())
        if (Souligne const *s = record->DonneSouligne(AffichageJeton::kSouligneLangue); s != nullptr &&
                                                                                        s->DonneCodeEtat() != 0)
            ++detections;
    UniChaine const mots = Pluriel(contextePerso, "{1} mot", "{1} mots", affichage->DonneNbMotsPhrase());
    UniChaine const nbDetections = Pluriel(contextePerso, "{1} détection", "{1} détections", detections);
    return mots + UniChaine(u", ") + nbDetections;
}

void CtrlCorrecteur::RemplisAnalyseDetaillee(bool impression)
{
    FenAnaDet *fen = DonneFenAnaDet();
    if (fen == nullptr)
        return;
    std::vector<UniChaine> lignes;
    Affichage *affichage = DonneAffichageCourant();
    bool const avecPhrases = !affichages.EstVide() && affichage != nullptr;
    if (!avecPhrases) {
        lignes.push_back(UniChaine(TraduisTexteQuorvel("Aucune phrase analysée.<br />")));
        // This flag is set by each filling of the window and read by the other analysis methods,
        // which then refuse to choose, navigate or select on a sentence that has no usable text.
        analyseDetailleeIndisponible = true;
        fen->DesactiveImpression();
    } else {
        bool complete = affichage->AnalyseEnUsage() && affichage->DonneResAnalyse() != nullptr;
        if (complete)
            complete = affichage->DonneResAnalyse()->DonneTexteAnalyse(lignes, true);
        if (!complete) {
            // A failed call may have added some lines already; they are removed so that the
            // message stands alone.
            lignes.clear();
            lignes.push_back(UniChaine(TraduisTexteQuorvel("L’analyse de cette phrase n’a pas encore été complétée.")));
        }
        analyseDetailleeIndisponible = !complete;
        fen->ActiveImpression();
    }
    fen->AfficheLignes(lignes);
    fen->MetsTexteBas(DonneTexteBasAnalyseDetaillee(avecPhrases));
    // The printed analysis is added last, once the lines and the bottom text for this sentence are
    // in the window.
    if (impression)
        fen->AjouteAnalyseImpression();
}

void CtrlCorrecteur::SelectionneJetonDeLigne(int ligne)
{
    Affichage *affichage = DonneAffichageCourant();
    if (affichages.EstVide() || affichage == nullptr || analyseDetailleeIndisponible || !affichage->estAffichee ||
        ligne < 0)
        return;
    // The item whose rows hold the row: each item has one row per word.
    int item = -1;
    // The sum is the first row after the item just read. With items of 1, 2 and 1 words, row 2
    // fails against 1, then passes against 3, and so belongs to the second item. A row past the
    // last sum finds nothing.
    int somme = 0;
    int trouve = -1;
    while (affichage->DonneItemSuivant(item, false)) {
        somme += affichage->DonneNbMots(item);
        if (ligne < somme) {
            trouve = item;
            break;
        }
    }
    if (trouve < 0 || (detectionCourante && trouve == indiceDetectionCourante))
        return;
    SelectionneItem(trouve, true, true, false, true, false, true);
}

void CtrlCorrecteur::RassembleAnalysesImpression(bool toutes)
{
    Affichage *affichage = DonneAffichageCourant();
    // Without a usable analysis there are no variants to go through, so the window is filled and
    // added to the printing once, with its message if need be.
    if (!toutes || analyseDetailleeIndisponible || affichage == nullptr || !affichage->AnalyseEnUsage()) {
        RemplisAnalyseDetaillee(true);
        return;
    }
    int const jeton = detectionCourante && indiceDetectionCourante >= 0 ? indiceDetectionCourante : 0;
    // The analysis in use is noted before the loop changes it, so that it can be put back
    // afterwards.
    int const courante = affichage->DonneNoAnalyseCourante(jeton);
    int const n = affichage->DonneNbAnalyses(jeton);
    // The printing takes what the window shows, so each analysis must be made current and the
    // window filled before the next one: 3 analyses give three entries, for indexes 0, 1 and 2.
    for (int i = 0; i < n; ++i) {
        affichage->ChangeAnalyse(jeton, i, true);
        RemplisAnalyseDetaillee(true);
    }
    // A token with no analysis has changed nothing and needs no restoring, but the sentence is
    // still printed once.
    if (n > 0)
        affichage->ChangeAnalyse(jeton, courante, false);
    else
        RemplisAnalyseDetaillee(true);
}

// ---- Marks made again ----

void CtrlCorrecteur::RefaisMarquesAffichages(Affichage *premier, Affichage *dernier)
{
    if (EstPrismeReformulation())
        return; // The rephrasing marks are the rephrasing controller's.
    uint64_t const n = affichagesAffiches.Taille();
    if (n == 0)
        return;
    // Without a first display the whole list is done and the last one is ignored. With a first
    // display alone, the range runs to the end of the list.
    int64_t debut = 0;
    int64_t fin = static_cast<int64_t>(n) - 1;
    if (premier != nullptr) {
        debut = std::clamp<int64_t>(premier->rangAffiche, 0, fin);
        // The lower limit is debut, so the range holds at least one display: with ranks 4 and 2,
        // only rank 4 is done. A first display with rank -1 starts from 0.
        if (dernier != nullptr)
            fin = std::clamp<int64_t>(dernier->rangAffiche, debut, fin);
    }
    // The whole range is erased before any display is marked again, so no erasing can remove marks
    // just made.
    if (premier == nullptr)
        EffaceSurlignagesAffichages(nullptr, nullptr);
    else
        EffaceSurlignagesAffichages(affichagesAffiches[static_cast<uint64_t>(debut)],
                                    affichagesAffiches[static_cast<uint64_t>(fin)]);
    for (int64_t i = debut; i <= fin; ++i) {
        Affichage *a = affichagesAffiches[static_cast<uint64_t>(i)];
        a->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
        a->RafraichisSoulignes();
    }
    // The detections list is refreshed only after a full pass; a caller that redoes a range has to
    // refresh it itself if it needs to.
    if (premier == nullptr && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

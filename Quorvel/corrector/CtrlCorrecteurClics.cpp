// How the user moves through a correction with the mouse and the keyboard:
// clicks in the text, the arrow keys, the detections list's selection, and
// the look-ups of what the selection holds.

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <QChar>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The two Unicode separators count as breaks too, besides carriage return and line feed. In a CR
// LF pair each half answers true by itself, so a pointer on either one is at a line's end.
bool EstSautDeLigne(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029'; }

// A display whose tokens can be read: analysed and not on its way out.
bool AffichageLisible(Affichage const *a)
{
    // Null is accepted, so a look-up's result can be passed straight in. The tests run left to
    // right, which keeps the null pointer from being read.
    return a != nullptr && a->EstAnalysee() && (a->DonneEtats() & Affichage::kEnDestruction) == 0;
}

} // namespace

// ---- What lies under the pointer ----

CtrlCorrecteur::CibleClic CtrlCorrecteur::DonneCibleClic(int position) const
{
    // The target is filled in stages: display and index, then finDeLigne, then token, item and
    // surDetection. Each early return leaves the later fields as constructed, so a caller must
    // test affichage and jeton before using them.
    CibleClic cible;
    int index = -1;
    Affichage *a = DonneAffichagePourPosition(position, false, &index);
    if (a == nullptr)
        return cible;
    cible.affichage = a;
    cible.index = index;
    // Without a window the length is -1, which skips the end-of-text test below instead of taking
    // position 0 as past the end.
    int const longueur = fenetre != nullptr ? fenetre->DonneLongueurTexte() : -1;
    // The end of the text, or a line break under the pointer: the caret
    // goes to the end of that line.
    if (longueur >= 0 && position >= longueur) {
        cible.finDeLigne = true;
    } else if (fenetre != nullptr && position >= 0) {
        // One UTF-16 unit is read, and the length is checked before c[0] because the window may
        // give back less than was asked for.
        UniChaine const c = fenetre->DonneTexte(position, position + 1);
        cible.finDeLigne = c.Longueur() == 1 && EstSautDeLigne(c[0]);
    }
    // Separators, line breaks between sentences and displays being rebuilt
    // have no token to act on.
    if (!AffichageLisible(a) || a->DebuteApres(position, false) || a->FinitAvant(position, false) ||
        cible.finDeLigne)
        return cible;
    int const jeton = a->NoJetonPourPosition(position);
    if (jeton < 0 || jeton >= a->DonneNbJetons())
        return cible;
    // The end bound is exclusive: for a token covering 5 to 9, position 8 is on it and position 9
    // is not.
    int debut = 0, fin = 0;
    if (!a->DonneBornesJetons(jeton, jeton, debut, fin, false) || position < debut || position >= fin)
        return cible; // Between two tokens (a blank): no token.
    cible.jeton = jeton;
    // A detection may span several tokens and is known by its first one. A click on token 6 of an
    // item covering tokens 5 to 7 gives jeton 6 but item 5, and CliqueDansTexte compares that 5
    // with indiceDetectionCourante.
    int premier = jeton, dernier = jeton;
    a->DonneEtendueItem(jeton, premier, dernier);
    cible.item = premier;
    cible.surDetection = a->ASouligneVisible(premier);
    return cible;
}

ElementLDD *CtrlCorrecteur::ElementReformulationSousPosition(int position) const
{
    // The rephrasing rows are the rephrasing list's: the one the rephrasing
    // bubble explains first, else the sentence row the list holds there.
    EtatInfobulle const bulle = DonneEtatInfobulle();
    // The bubble's range is half-open: one covering 20 to 35 answers for position 34 but not for
    // 35, where the list is asked instead. The bubble need not be visible, since its state and
    // element are what count here.
    if (bulle.etat == Tooltip::kReformulation && bulle.element != nullptr && bulle.debut <= position &&
        position < bulle.fin)
        return bulle.element;
    InterfaceReformulation *liste = reformulation != nullptr ? reformulation->DonneInterface() : nullptr;
    return liste != nullptr ? liste->DonnePhraseOriginale(position, position, nullptr, false) : nullptr;
}

void CtrlCorrecteur::OuvreInfobulleLigneReformulation(ElementLDD *element)
{
    // Callers may pass a null row, or call outside the rephrasing prisms; both end here without
    // touching the bubble.
    if (element == nullptr || !EstPrismeReformulation() || infobulle == nullptr)
        return;
    // Only a row with a proposal has something to show; a sentence still
    // waiting, or one whose answer is a message, keeps the bubble closed.
    ElementReformulationPhraseOriginale *phrase = ConvertisEnElementReformulation(element).first;
    if (phrase == nullptr || phrase->DonneReformulation() == nullptr ||
        phrase->DonneReformulation()->DonnePropositionCourante() == nullptr)
        return;
    EtatInfobulle const bulle = DonneEtatInfobulle();
    // A bubble already showing this row is left alone, so selecting the same row again does not
    // open it a second time.
    if (bulle.visible && bulle.etat == Tooltip::kReformulation && bulle.element == element)
        return;
    AfficheInfobulle(Tooltip::kReformulation, false, nullptr, true, element, -1);
}

void CtrlCorrecteur::OuvreInfobulleDetectionIntervalle(ElementLDD *element, int debut)
{
    // A detection marked over a stretch (a long sentence of the Style
    // panes) has no underline to point at: its row is the user's way to its
    // explanation, and the rephrasing it may offer.
    if (element == nullptr || infobulle == nullptr || !EstDetectionStyleALaPosition(debut, element))
        return;
    EtatInfobulle const bulle = DonneEtatInfobulle();
    // Unlike the rephrasing case above, the bubble's state is not compared: any visible bubble on
    // this element is kept, whatever it shows.
    if (bulle.visible && bulle.element == element)
        return;
    AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, element, -1);
}

// Turns the current state into an empty free selection at the position. The fields are set before
// DetectionCouranteModifiee runs because that method reads selectionLibre to decide whether the
// list keeps a row; with a free selection and no current detection it passes null to the list. The
// permitted commands come last, once the bubble is closed.
void CtrlCorrecteur::PlaceCurseur(int position)
{
    OublieDetectionCourante();
    selectionLibre = true;
    elementCourant = -1;
    debutIntervalle = finIntervalle = position;
    DetectionCouranteModifiee(nullptr);
    FermeInfobulle();
    MetsAJourCommandesPermises();
}

// ---- Clicks ----

bool CtrlCorrecteur::CliqueProgrammatique(int position)
{
    // Stands for a single left click without modifiers. The end-of-line answer is dropped, as
    // there is no pointer event to adjust.
    bool finDeLigne = false;
    return CliqueDansTexte(position, 1, false, false, false, false, false, finDeLigne);
}

// Returns true when the click has been dealt with here and false when the window must still act on
// it. The steps run in order of priority and most of them return, so moving one changes which
// gesture wins. The state from before the click is saved first, because moving the current display
// and selecting an item change what later steps compare against.
bool CtrlCorrecteur::CliqueDansTexte(int position, int nbClics, bool alt, bool ctrl, bool shift, bool meta, bool droit,
                                     bool &finDeLigne)
{
    (void)meta;
    finDeLigne = false;
    if (affichagesAffiches.EstVide() || nbClics < 1)
        return false;
    StChangementPrisme garde(*this);
    // Must come before the length and the target are read: writing the pending edit back may
    // change the text and rebuild displays, which would leave earlier positions and pointers out
    // of date.
    ReporteModificationEnAttente();
    int const longueur = fenetre != nullptr ? fenetre->DonneLongueurTexte() : -1;
    position = std::max(position, 0);
    // In a text of 50 characters, position 60 becomes 50 and -3 becomes 0. Position 50 itself is
    // kept: it is the caret place after the last character.
    if (longueur >= 0)
        position = std::min(position, longueur);

    // What was current before the click decides whether it is on the current
    // detection.
    int const affichageAvant = DonneNoAffichageCourant();
    // A detection marked over an interval does not count, since the comparison in step 5 is made
    // by item index, which describes underlined detections.
    bool const detectionAvant = detectionCourante && !detectionIntervalle;
    int const itemAvant = indiceDetectionCourante;
    int const debutAvant = debutIntervalle;
    int const finAvant = finIntervalle;
    EtatInfobulle const bulleAvant = DonneEtatInfobulle();

    CibleClic const cible = DonneCibleClic(position);
    if (cible.affichage == nullptr)
        return false;
    // The move is relative: from display 4 to display 7 the step is 3. It happens before the Shift
    // and right-click test, so the current display follows the pointer even when the window
    // handles the rest.
    DeplaceAffichageCourant(cible.index - DonneNoAffichageCourant());
    Affichage *const affichage = cible.affichage;

    // A Shift click extends the selection, a right click inside it opens its
    // menu: the window's to handle, as the change of selection it makes.
    bool const dansSelection = debutAvant <= position && position < finAvant;
    // The selection's end is exclusive, so an empty selection contains no position and a right
    // click at the caret goes on to the steps below. Ctrl+Shift is let through because steps 3 and
    // 5 give it a meaning.
    if ((shift && !ctrl) || (droit && dansSelection))
        return false;

    Filtre const *filtre = DonneFiltreAffichage();
    // No filter at all is treated as plain correction, but not as style.
    bool const correction = filtre == nullptr || filtre->ModeCorrectionOuRegroupements();
    bool const style = filtre != nullptr && filtre->EstFiltreDeStyle();
    bool const doubleClic = nbClics == 2;

    // 1. The rephrasing prisms act on their rows.
    if (EstPrismeReformulation()) {
        // From three clicks on, nothing is done here, yet the click still counts as handled
        // through the return that ends this block.
        if (nbClics <= 2) {
            ElementLDD *element = ElementReformulationSousPosition(position);
            int debut = position, fin = position;
            if (droit) {
                // A right click selects the row under the pointer, so that the menu acts on it.
                // Without a row the selection stays as it was.
                if (element != nullptr && element->DonneIntervalleMarque(debut, fin))
                    SelectionneIntervalle(debut, fin, false, false, true, true, element, nullptr);
                return true;
            }
            if (element != nullptr && (doubleClic || alt || ctrl)) {
                // The combination of double click, Alt and Ctrl picks the command. When it gives
                // cmdAucune, control falls to the plain selection below, as for a simple click.
                eCommandesCorrecteur const commande =
                    DonneCommandeReformulation(element, debut, fin, doubleClic, alt, ctrl);
                if (commande != cmdAucune) {
                    // The row is selected before the command runs, so that the command finds it as
                    // the current selection.
                    SelectionneIntervalle(debut, fin, false, false, true, true, element, nullptr);
                    ExecuteCommande(commande, kOrigineClicTexte);
                    return true;
                }
            }
            if (element != nullptr && element->DonneIntervalleMarque(debut, fin))
                SelectionneIntervalle(debut, fin, false, false, true, true, element, nullptr);
            else
                PlaceCurseur(position);
        }
        return true;
    }

    // 2. Anywhere else the rephrasing proposals close, and the language
    // under the pointer becomes the pane's.
    if (reformulation != nullptr)
        reformulation->FermePropositions();
    if (cible.jeton >= 0) {
        eLangue const langueJeton = affichage->DonneLangueJeton(cible.jeton);
        // The pane follows French or English tokens alone, and just when that language is active
        // in the private preferences. The last comparison avoids refreshing the pane at each click
        // in the same language.
        if ((langueJeton == eLangue::Francais || langueJeton == eLangue::Anglais) && contextePerso != nullptr &&
            contextePerso->DonnePrefsPrivees().LangueEstActive(langueJeton) && langueJeton != languePanneau) {
            languePanneau = langueJeton;
            MetsAJourLanguePanneau();
        }
    }

    // 3. Ctrl+Shift double click: the document in its own application.
    if (doubleClic && ctrl && shift && !alt) {
        // Tested before the detections, so this gesture opens the document even when the pointer
        // is on an underlined word.
        ExecuteCommande(cmdModifierDansDocument, kOrigineClicTexte);
        return true;
    }

    // 4. A triple click selects the sentence; more clicks do nothing.
    if (nbClics >= 3) {
        // A triple click on a detection is not caught here: it goes on to step 5 like a click on
        // that item. So does one on a display that cannot be read, which ends in step 6.
        if (nbClics == 3 && !cible.surDetection && AffichageLisible(affichage)) {
            SelectionneIntervalle(affichage->DonneDebutDansTexte(), affichage->DonneFinDernierJeton(), false, false,
                                  true, false, nullptr, nullptr);
            return true;
        }
        if (nbClics > 3)
            return true;
    }

    // 5. A detection under the pointer.
    bool surCourante = false;
    bool ouvreNature = false;
    if (cible.surDetection) {
        int s = 0, e = 0;
        affichage->DonnePositionsItem(cible.item, s, e, false);
        // The bounds are compared as well as the indexes: if the selection covered just part of
        // the item, or more than it, the click selects the item again instead of acting as a
        // second click on the current detection.
        surCourante = detectionAvant && affichageAvant == cible.index && itemAvant == cible.item && debutAvant == s &&
                      finAvant == e;
        // These gestures select the item even if it is already current. The last argument is false
        // for Alt without Ctrl alone, so a right click without Alt still asks for the explanation.
        if ((alt && !ctrl) || droit || (nbClics == 1 && ctrl && shift)) {
            // An Alt click ends on the nature-and-function bubble: the
            // explanation is not opened on the way.
            SelectionneItem(cible.item, true, true, false, true, false, true, !(alt && !ctrl));
            ouvreNature = alt && !ctrl;
        } else if (surCourante) {
            // A plain click on the current detection brings its closed bubble back. Ctrl and the
            // double click are left out because step 7 turns them into commands.
            if (!bulleAvant.visible && !ctrl && !doubleClic) {
                Souligne *souligne = affichage->DonneSouligneOuRupture(cible.item, ruptureCourante, false);
                // In the style prisms the closed bubble may still name the element it explained.
                // It is reused when its range is exactly the selection's, before falling back on
                // the underline.
                if (style && bulleAvant.element != nullptr && bulleAvant.debut == debutIntervalle &&
                    bulleAvant.fin == finIntervalle)
                    AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, bulleAvant.element, -1);
                else if (souligne != nullptr && PhrasePeutEtreReformulee(souligne, true))
                    AjouteReformulation(true, nullptr, souligne);
                else
                    AfficheInfobulle(Tooltip::kCorrection, false, souligne, true, nullptr, -1);
            }
        } else {
            // With Ctrl or a double click the item is selected without asking for its explanation,
            // since a command follows in step 7.
            bool const simple = !ctrl && !doubleClic;
            SelectionneItem(cible.item, true, true, false, true, false, true, simple);
            // The bubble does not stay on another detection than the one
            // made current.
            if (!simple && bulleAvant.visible && bulleAvant.noJeton != cible.item)
                FermeInfobulle();
        }
    } else {
        // 6. The prism's own results, else the caret.
        IntervalleCollecte marque;
        // An empty stretch, with its start equal to its end, is refused and the click places the
        // caret. In the correction prisms the search is skipped altogether.
        if (!correction && AffichageLisible(affichage) &&
            affichage->TrouveIntervalleMarque(position, position, marque) && marque.debut < marque.fin) {
            SelectionneIntervalle(marque.debut, marque.fin, false, false, true, true, nullptr,
                                  const_cast<DetectPrisme *>(marque.contexte));
        } else {
            PlaceCurseur(position);
            // The out parameter can be true with this false return alone; on the other paths it
            // keeps the false set on entry.
            finDeLigne = cible.finDeLigne;
            return false;
        }
    }

    // 7. What the modifiers and the double click do with the detection.
    if (!shift && !selectionLibre && cible.surDetection && detectionCourante) {
        // The first click of an Alt double click makes the detection current, so the second finds
        // surCourante true and ignores or reactivates it. Ctrl+Alt does so from the first click.
        // Outside correction neither does.
        bool const ignore = alt && (ctrl || (doubleClic && surCourante)) && correction;
        if (ignore) {
            IgnoreOuReactiveParDefaut(kOrigineClicTexte);
        } else if (!alt && (ctrl || doubleClic)) {
            // The first permitted command wins: synonyms in style prisms, then correcting or
            // restoring, then selecting the text to edit. If none is permitted, the detection
            // simply stays selected.
            if (style && (commandesPermises & cmdSynonymes) != cmdAucune)
                ExecuteCommande(cmdSynonymes, kOrigineClicTexte);
            else if ((commandesPermises & (cmdCorriger | cmdRetablir)) != cmdAucune)
                CorrigeOuRetablisParDefaut(kOrigineClicTexte);
            else if ((commandesPermises & cmdEditerTexte) != cmdAucune)
                SelectionneTexteDetectionCourante();
        } else if (ouvreNature) {
            // Alt click works as a toggle. The bubble's state from before the click is used,
            // because SelectionneItem in step 5 may have changed it since.
            bool const natureMontree = bulleAvant.visible && bulleAvant.etat == Tooltip::kNatureEtFonction &&
                                       surCourante;
            if (natureMontree)
                FermeInfobulle();
            else
                AfficheInfobulle(Tooltip::kNatureEtFonction, false, affichage->DonneSouligne(cible.item), true,
                                 nullptr, -1);
            // Computed again because the bubble has changed since the item was selected.
            MetsAJourCommandesPermises();
        }
    }
    return true;
}

// ---- Keys ----

namespace {

// A shown bubble on an occurrence of another kind than a plain detection:
// the arrows cycle its variants.
bool InfobulleAVariantes(CtrlCorrecteur::EtatInfobulle const &bulle)
{
    // The underline is tested before its state is read: a bubble opened on a row or an interval
    // has none, and so no variants to cycle.
    return bulle.visible && bulle.souligne != nullptr && bulle.souligne->DonneCodeEtat() != 1;
}

} // namespace

// Shared by both side arrows, with the direction as the sole difference. Alt alone steps through
// detections, Alt+Ctrl+Shift through rephrasings, and a bare arrow through the bubble's variants.
// Any other combination returns false and is left to the window.
bool CtrlCorrecteur::ToucheLaterale(bool versLaFin, bool ctrl, bool alt, bool shift, bool modeInfobulle)
{
    // Done before commandesPermises is read, since writing the edit back can change which steps
    // are offered.
    ReporteModificationEnAttente();
    eCommandesCorrecteur const pas = versLaFin ? cmdSuivante : cmdPrecedente;
    eCommandesCorrecteur const pasReformulation = versLaFin ? cmdReformulationSuivante : cmdReformulationPrecedente;
    if (alt && !ctrl && !shift) {
        if (modeInfobulle && fenetre != nullptr)
            fenetre->DonneFocusTexte();
        // Past the last (or first) detection the step is not offered: the
        // key is left to the window.
        if ((commandesPermises & pas) == cmdAucune)
            return false;
        ExecuteCommande(pas, kOrigineClavier);
        return true;
    }
    if (alt && ctrl && shift) {
        if ((commandesPermises & pasReformulation) == cmdAucune)
            return false;
        ExecuteCommande(pasReformulation, kOrigineClavier);
        return true;
    }
    // The bare side arrows cycle variants in bubble mode only, the reverse of the up and down
    // arrows, which do so outside it.
    if (modeInfobulle && !alt && !ctrl && !shift && InfobulleAVariantes(DonneEtatInfobulle()))
        return ParcoursVariantesInfobulle(versLaFin ? 1 : -1);
    return false;
}

bool CtrlCorrecteur::ToucheDroite(bool ctrl, bool alt, bool shift, bool modeInfobulle)
{
    return ToucheLaterale(true, ctrl, alt, shift, modeInfobulle);
}

bool CtrlCorrecteur::ToucheGauche(bool ctrl, bool alt, bool shift, bool modeInfobulle)
{
    return ToucheLaterale(false, ctrl, alt, shift, modeInfobulle);
}

bool CtrlCorrecteur::DebuteBloc(int index) const
{
    // The first display opens a block even without a separator, and an index of zero or less
    // answers true, which stops the backward walk in DebutDuBloc.
    if (index <= 0)
        return true;
    if (static_cast<uint64_t>(index) >= affichagesAffiches.Taille())
        return false;
    // Elsewhere, a display that has a separator opens a new block.
    return affichagesAffiches[static_cast<uint64_t>(index)]->DonneSeparateur() != nullptr;
}

int CtrlCorrecteur::DebutDuBloc(int index) const
{
    // With displays 0 to 5 and a separator on display 3 alone, index 5 gives 3 and index 2 gives
    // 0. A negative index gives 0.
    while (index > 0 && !DebuteBloc(index))
        --index;
    return std::max(index, 0);
}

bool CtrlCorrecteur::PremiereDetectionDuBloc(int debutBloc, int &index, int &jeton, bool &surRupture) const
{
    int const n = static_cast<int>(affichagesAffiches.Taille());
    // The first display is exempt from the DebuteBloc test, as it opens the block itself; the next
    // one that opens a block ends the search.
    for (int j = std::max(debutBloc, 0); j < n && (j == debutBloc || !DebuteBloc(j)); ++j) {
        Affichage *a = affichagesAffiches[static_cast<uint64_t>(j)];
        // Reset for each display so that the search starts at its beginning. When the result is
        // false, index is unchanged but jeton and surRupture may have been overwritten, so callers
        // must not read them.
        jeton = -1;
        surRupture = false;
        if (AffichageLisible(a) && a->ChercheJetonSuivantADetection(jeton, surRupture, false)) {
            index = j;
            return true;
        }
    }
    return false;
}

void CtrlCorrecteur::PrepareToucheBloc(bool modeInfobulle)
{
    ReporteModificationEnAttente();
    if (modeInfobulle && fenetre != nullptr)
        fenetre->DonneFocusTexte();
}

bool CtrlCorrecteur::ToucheBas(bool ctrl, bool alt, bool shift, bool modeInfobulle)
{
    // Tried before the pending edit is written back, so cycling variants leaves that edit waiting.
    if (!alt && !ctrl && !shift && !modeInfobulle && InfobulleAVariantes(DonneEtatInfobulle()))
        return ParcoursVariantesInfobulle(1);
    if (!alt || !shift || ctrl)
        return false;
    PrepareToucheBloc(modeInfobulle);
    int const n = static_cast<int>(affichagesAffiches.Taille());
    int index = -1, jeton = -1;
    bool surRupture = false;
    // Starts after the current display, so the block the user is in is not chosen again. Blocks
    // without a detection are passed over: if blocks start at 3 and 8 and just the second has one,
    // the key goes from display 1 to the second.
    for (int i = std::max(DonneNoAffichageCourant() + 1, 0); i < n; ++i)
        if (DebuteBloc(i) && PremiereDetectionDuBloc(i, index, jeton, surRupture)) {
            DeplaceAffichageCourant(index - DonneNoAffichageCourant());
            SelectionneItem(jeton, true, true, true, true, surRupture, true);
            return true;
        }
    // No block further down: the text's last detection.
    while (VaADetectionSuivante()) {
    }
    // The key is used up even when no detection was left to reach.
    return true;
}

bool CtrlCorrecteur::ToucheHaut(bool ctrl, bool alt, bool shift, bool modeInfobulle)
{
    if (!alt && !ctrl && !shift && !modeInfobulle && InfobulleAVariantes(DonneEtatInfobulle()))
        return ParcoursVariantesInfobulle(-1);
    if (!alt || !shift || ctrl)
        return false;
    PrepareToucheBloc(modeInfobulle);
    int const courant = std::max(DonneNoAffichageCourant(), 0);
    int index = -1, jeton = -1;
    bool surRupture = false;
    // The start of the current block, or of the one before when the current
    // position is already there.
    for (int bloc = DebutDuBloc(courant);; bloc = DebutDuBloc(bloc - 1)) {
        if (PremiereDetectionDuBloc(bloc, index, jeton, surRupture)) {
            // True when the block's first detection is not before the current position. With
            // display 5 and token 2 current, a first detection at display 5, token 2 sends the
            // walk one block back; with token 4 current, it is selected. Without a current
            // detection, one in the current display is selected too.
            bool const auDebut = index > courant ||
                                 (index == courant && detectionCourante && indiceDetectionCourante <= jeton);
            // The first block has nothing before it, so its first detection is selected even when
            // already current.
            if (!auDebut || bloc == 0) {
                DeplaceAffichageCourant(index - DonneNoAffichageCourant());
                SelectionneItem(jeton, true, true, true, true, surRupture, true);
                return true;
            }
        }
        // This test also keeps bloc - 1 from going below zero in the loop's step.
        if (bloc == 0)
            return true;
    }
}

// ---- The detections list ----

void CtrlCorrecteur::SelectionListeModifiee()
{
    // While this flag is up, DetectionCouranteModifiee does not touch the list. Without it, the
    // selections made below would change the very list selection being handled.
    StDrapeauLeve marque(changementListe);
    std::vector<ElementLDD *> const elements = DonneElementsSelectionnesVivants();
    if (prismeCourant == Prisme::FiltreMots())
        MotsChoisisDansListe(elements);
    else if (prismeCourant == Prisme::FiltreEtymologie())
        LanguesChoisiesDansListe(elements);

    if (elements.size() == 1) {
        ElementLDD *element = elements.front();
        eLangue const langueElement = element->DonneLangue();
        if ((langueElement == eLangue::Francais || langueElement == eLangue::Anglais) && contextePerso != nullptr &&
            contextePerso->DonnePrefsPrivees().LangueEstActive(langueElement) && langueElement != languePanneau) {
            languePanneau = langueElement;
            MetsAJourLanguePanneau();
        }
        if (!EstPrismeReformulation() && reformulation != nullptr)
            reformulation->FermePropositions();
        Affichage *affichage = element->DonneAffichage();
        // A row of another document of the folder: that document is shown
        // first. The switch may make rows again, so the row is only used
        // when the list's selection still holds it alive.
        if (affichage != nullptr && estMultiDocument && affichage->DonneNoDocument() != documentCourant) {
            ChangeDocumentCourant(affichage->DonneNoDocument(), 1, false, false);
            std::vector<ElementLDD *> const encore = DonneElementsSelectionnesVivants();
            if (std::find(encore.begin(), encore.end(), element) == encore.end()) {
                MetsAJourCommandesPermises();
                return;
            }
            // Read again because the change of document may have given the row another display.
            affichage = element->DonneAffichage();
        }
        Souligne *souligne = element->DonneSouligne();
        int debut = 0, fin = 0;
        // The rank is checked both ways: it must be in range, and the display at that rank must be
        // this one. A row whose display is no longer shown therefore selects nothing.
        if (affichage != nullptr && affichage->rangAffiche >= 0 &&
            static_cast<uint64_t>(affichage->rangAffiche) < affichagesAffiches.Taille() &&
            affichagesAffiches[static_cast<uint64_t>(affichage->rangAffiche)] == affichage &&
            AffichageLisible(affichage)) {
            // Three kinds of rows are tried in turn: one with an underline, one with a marked
            // interval, and one that has just a token position.
            if (souligne != nullptr) {
                int const item = souligne->DonnePremierJeton();
                // Computed before the display moves, which would make the first comparison false.
                // If the detection is already current it is not selected again; its bubble alone
                // is reopened if it is not showing this underline.
                bool const change = DonneNoAffichageCourant() != affichage->rangAffiche || !detectionCourante ||
                                    indiceDetectionCourante != item || detectionIntervalle;
                DeplaceAffichageCourant(affichage->rangAffiche - DonneNoAffichageCourant());
                EtatInfobulle const bulle = DonneEtatInfobulle();
                auto const *detection = dynamic_cast<Detection const *>(element);
                bool const rupture = detection != nullptr && detection->EstFiltreRuptures();
                if (change)
                    SelectionneItem(item, true, true, true, true, rupture, true);
                else if (!(bulle.visible && bulle.souligne == souligne))
                    AfficheInfobulle(Tooltip::kCorrection, false, souligne, true, nullptr, -1);
            } else if (element->DonneIntervalleMarque(debut, fin)) {
                DeplaceAffichageCourant(affichage->rangAffiche - DonneNoAffichageCourant());
                SelectionneIntervalle(debut, fin, true, true, true, true, element, nullptr);
                if (EstPrismeReformulation()) {
                    if (reformulation != nullptr)
                        reformulation->SelectionneElement(element, false);
                    OuvreInfobulleLigneReformulation(element);
                }
                else
                    OuvreInfobulleDetectionIntervalle(element, debut);
            } else if (element->DonnePosition() >= 0) {
                DeplaceAffichageCourant(affichage->rangAffiche - DonneNoAffichageCourant());
                SelectionneItem(element->DonnePosition(), true, true, true, true, false, true);
            }
        }
    } else if (elements.empty()) {
        // An empty selection in a closed list says nothing about the user's choice, so the text's
        // selection is kept.
        if (fenetre != nullptr && fenetre->LDDEstOuverte())
            EffaceSelection();
    } else {
        // With several rows chosen, no single detection can be the current one.
        OublieDetectionCourante();
    }
    MetsAJourCommandesPermises();
}

void CtrlCorrecteur::DetectionCouranteModifiee(ElementLDD *element)
{
    // The row that represents the current detection takes its place when there is one. A free
    // selection without a detection leaves ligne null, and that null is still passed on to the
    // list.
    if (!changementListe) {
        ElementLDD *ligne = nullptr;
        if (EstPrismeReformulation()) {
            ligne = element;
        } else if (detectionCourante || !selectionLibre) {
            ligne = DonneElementDetectionCourante(element);
            if (ligne != nullptr)
                if (ElementLDD *represente = ligne->DonneElementRepresente())
                    ligne = represente;
        }
        MontreElementDansListe(ligne, false);
    }
    Filtre const *filtre = DonneFiltreAffichage();
    if (filtre != nullptr && filtre->ModeFiltresParSection())
        if (Affichage *affichage = DonneAffichageCourant())
            affichage->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
    if (analyseDetailleeOuverte)
        MetsAJourNavigationAnalyses();
}

// ---- What the selection holds ----

Affichage *CtrlCorrecteur::DonneAffichageEtDetectionCourants(int &jeton)
{
    jeton = -1;
    // A free selection has no current detection, so the token is looked up from its start. The
    // display is returned even when it cannot be read, with jeton at -1; callers must check both.
    if (selectionLibre && !affichagesAffiches.EstVide()) {
        int index = -1;
        Affichage *a = DonneAffichagePourPosition(debutIntervalle, debutIntervalle == finIntervalle, &index);
        if (a != nullptr && AffichageLisible(a)) {
            int const j = a->NoJetonPourPosition(debutIntervalle);
            jeton = j >= 0 && j < a->DonneNbJetons() ? j : -1;
        }
        return a;
    }
    Affichage *a = DonneAffichageCourant();
    if (a != nullptr && detectionCourante)
        jeton = indiceDetectionCourante;
    return a;
}

std::vector<Detection *> CtrlCorrecteur::DonneDetectionsDeSelection() const
{
    Filtre const *filtre = DonneFiltreAffichage();
    // An empty result covers the prisms whose marks are not corrections; having no filter counts
    // as correction.
    if (filtre != nullptr && !filtre->ModeCorrectionOuRegroupements())
        return {};
    return DonneDetectionsCourantes();
}

ElementLDD *CtrlCorrecteur::DonneElementSelectionne() const
{
    Filtre const *filtre = DonneFiltreAffichage();
    bool const parSection = filtre != nullptr && filtre->ModeFiltresParSection();
    // A closed list has no selected element to give, except with filters by section, where the
    // selection counts whether the list is open or not.
    if (fenetre == nullptr || (!fenetre->LDDEstOuverte() && !parSection))
        return nullptr;
    std::vector<ElementLDD *> const elements = DonneElementsSelectionnesVivants();
    if (elements.size() != 1)
        return nullptr;
    // The element a row stands for is preferred to the row itself.
    ElementLDD *represente = elements.front()->DonneElementRepresente();
    return represente != nullptr ? represente : elements.front();
}

Filtre const *CtrlCorrecteur::DonnePrismeElementSelectionne() const
{
    ElementLDD const *element = DonneElementSelectionne();
    return element != nullptr ? element->DonneFiltre() : nullptr;
}

InfoMot const *CtrlCorrecteur::DonneInfoMotSelection() const
{
    // A non-empty free selection inside one readable display gives the word that holds its first
    // token, or null if there is none. If it spans several displays, or is a mere caret, the
    // look-up below decides.
    if (selectionLibre && debutIntervalle < finIntervalle) {
        Affichage *premier = nullptr;
        Affichage *dernier = nullptr;
        DonneAffichagesPourIntervalle(debutIntervalle, finIntervalle, premier, dernier);
        if (premier != nullptr && premier == dernier && AffichageLisible(premier)) {
            int const jeton = premier->NoJetonPourPosition(debutIntervalle);
            InfoMot const *trouve = nullptr;
            premier->PourChaqueMot([&](InfoMot const &mot, bool, int debut, int fin, int) {
                // The bounds are token numbers and both are included, unlike the text ranges
                // elsewhere. The first matching word is kept.
                if (trouve == nullptr && debut <= jeton && jeton <= fin)
                    trouve = &mot;
            });
            return trouve;
        }
    }
    InfoMot const *info = nullptr;
    DonneMotSousSelection(&info);
    return info;
}

UniChaine CtrlCorrecteur::DonneMotSelectionne(InfoMot const **infoMot) const
{
    // The word the bubble explains comes first: the bubble may have been
    // opened on another word than the current detection's.
    if (UniChaine mot = DonneMotInfobulle(infoMot); !mot.EstVide())
        return mot;
    UniChaine mot = DonneMotSousSelection(infoMot);
    if (!mot.EstVide() || fenetre == nullptr || debutIntervalle != finIntervalle)
        return mot;
    // A caret alone: the word around it, read from up to 100 characters on
    // each side.
    int const longueur = fenetre->DonneLongueurTexte();
    // The upper bound is held at zero or more because std::clamp needs its low bound not to exceed
    // its high one.
    int const caret = std::clamp(debutIntervalle, 0, std::max(longueur, 0));
    int const debut = std::max(caret - 100, 0);
    // In a text of 1000 characters, a caret at 250 reads 150 to 350 and lies at offset 100 of the
    // excerpt; a caret at 30 reads 0 to 130 and lies at offset 30.
    int const fin = std::min(caret + 100, longueur);
    UniChaine const autour = fenetre->DonneTexte(debut, fin);
    std::u16string const &texte = autour.Texte();
    auto const lettre = [](char16_t c) {
        // Hyphens and both apostrophes belong to the word, so "peut-être" and "l'arbre" each come
        // out whole. Units are tested one by one, so a character outside the basic plane ends the
        // word.
        return QChar(c).isLetterOrNumber() || c == u'-' || c == u'\'' || c == u'\u2019';
    };
    std::size_t const centre = static_cast<std::size_t>(caret - debut);
    // Held to the excerpt's size in case the window returned less text than asked for, which keeps
    // both walks within the string.
    std::size_t a = std::min(centre, texte.size());
    std::size_t b = a;
    while (a > 0 && lettre(texte[a - 1]))
        --a;
    while (b < texte.size() && lettre(texte[b]))
        ++b;
    // A caret just after a word still finds it through the walk to the left. Between two blanks
    // both walks stop at once and the result is empty.
    return UniChaine(texte.substr(a, b - a));
}

// Running the corrector's commands: every menu entry, key, control-bar button
// and bubble button ends here as one command word with its origin. The
// state-changing commands collect their targets and run as one batch; the
// others open a window, move the current detection or change a setting.
//
// Targets are fetched when the command runs, after a pending edit is written
// back (which may rebuild sentence displays), and rows the window still lists
// are only taken when they are still alive.

#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_set>
#include <vector>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// True as soon as one bit is shared, not only when all are: with the set cmdRemplacer |
// cmdSupprimer, either command alone is enough.
bool Contient(eCommandesCorrecteur ensemble, eCommandesCorrecteur commande)
{
    return (static_cast<uint64_t>(ensemble) & static_cast<uint64_t>(commande)) != 0;
}

// The setting that treats identical detections together.
bool TraiteCasIdentiques()
{
    // Without settings, each case is treated on its own.
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->TraiteDetectionsMultiples();
}

// The commands that write into the document.
constexpr eCommandesCorrecteur kCommandesEcriture = cmdCorriger | cmdRetablir | cmdUniformiserGraphiesDifferentes |
                                                    cmdUniformiser | cmdRemplacer | cmdSupprimer;

// The commands whose user wants to be asked before a large batch.
constexpr eCommandesCorrecteur kCommandesAConfirmer =
    cmdCorriger | cmdIgnorer | cmdTaire | cmdRemplacer | cmdSupprimer;

// Every detection a display owns, whatever list holds it.
template <typename F> void PourChaqueDetection(Affichage const &affichage, F &&f)
{
    // Walks the four places where a display holds detections. Nothing is filtered, so a detection
    // present in two of them reaches f twice; callers that need each one once must see to it
    // themselves.
    for (auto const &record : affichage.DonneJetons())
        for (Detection *d : record->DonneDetections())
            f(d);
    for (Detection *d : affichage.DonneDetectionsPrisme())
        f(d);
    for (Detection *d : affichage.DonneDetectionsStyle())
        f(d);
    for (Detection *d : affichage.DonneDetectionsVigimel())
        f(d);
}

} // namespace

// ---- The dispatch ----

void CtrlCorrecteur::ExecuteCommande(eCommandesCorrecteur commande, int origine)
{
    ReporteModificationEnAttente();
    // The scope travels as an extra bit in the same word. It is taken out here, and only the bare
    // command is passed on.
    bool const identiques = Contient(commande, cmdCasIdentiques);
    // Set by the branches that share the ending after the chain; it stays cmdAucune for words left
    // to the switch.
    eCommandesCorrecteur choisie = cmdAucune;
    // The tests are ordered, so a word carrying several command bits runs only the first one
    // matched: cmdCorriger together with cmdIgnorer corrects.
    if (Contient(commande, cmdCorriger)) {
        choisie = cmdCorriger;
    } else if (Contient(commande, cmdRetablir)) {
        choisie = cmdRetablir;
    } else if (Contient(commande, cmdIgnorer)) {
        // From the menus, the permitted commands decide between ignoring and waking, rather than
        // the word received; other origins get exactly what they asked for.
        if (origine == kOrigineMenus)
            IgnoreOuReactiveParDefaut(kOrigineMenus);
        else
            AppliqueCommande(origine, identiques, cmdIgnorer);
        return;
    } else if (Contient(commande, cmdReactiver)) {
        if (origine == kOrigineMenus) {
            IgnoreOuReactiveParDefaut(kOrigineMenus);
            return;
        }
        choisie = cmdReactiver;
    } else if (Contient(commande, cmdRemplacer | cmdSupprimer)) {
        // Whatever the origin, the command run is the first one permitted in the default order,
        // which looks at correcting, restoring and harmonising before replacing and deleting.
        CorrigeOuRetablisParDefaut(origine);
        return;
    } else if (Contient(commande, cmdUniformiser)) {
        choisie = cmdUniformiser;
    } else if (Contient(commande, cmdUniformiserGraphiesDifferentes)) {
        AppliqueCommande(origine, identiques, cmdUniformiserGraphiesDifferentes);
        return;
    } else if (Contient(commande, cmdForcerLangueTexte | cmdForcerLangueSelection)) {
        ForceLangueCommande(commande);
        return;
    }
    if (choisie != cmdAucune) {
        // A menu entry stands for the default action on the current detection, so choisie is
        // dropped in favour of what commandesPermises allows.
        if (origine != kOrigineMenus)
            AppliqueCommande(origine, identiques, choisie);
        else
            CorrigeOuRetablisParDefaut(kOrigineMenus);
        return;
    }

    // The single-value commands carry no scope bit.
    switch (static_cast<uint64_t>(commande)) {
    case cmdEditerTexte:
        SelectionneTexteDetectionCourante();
        break;
    case cmdTaire:
        // Silencing takes no identical-cases scope, so false is passed even if the setting groups
        // cases.
        AppliqueCommande(origine, false, cmdTaire);
        break;
    case cmdPrecedente:
        VaADetectionPrecedente();
        break;
    case cmdSuivante:
        VaADetectionSuivante();
        break;
    case cmdAjouterAuxDictionnaires:
    case cmdMotAjoutable:
        AjouteMotsAuxDictionnaires();
        break;
    case cmdReglagesPrisme:
    case cmdReglageDetection:
        OuvreReglage();
        break;
    case cmdExplication:
        // Both the detection and its display are tested, as the underlined range to explain is
        // taken from the display.
        if (detectionCourante && DonneAffichageCourant() != nullptr)
            AfficheInfobulle(1, false, DonneAffichageCourant()->DonneSouligne(indiceDetectionCourante), true, nullptr,
                             -1);
        break;
    case cmdFermerExplication:
    case cmdFermerNatureEtFonction:
        FermeInfobulle();
        break;
    case cmdNatureEtFonction:
        // With only a caret in the text, the token under it is selected first. The condition is
        // then tested again, because the selection may not have produced a current detection.
        if (!detectionCourante) {
            if (Affichage *affichage = DonneAffichageCourant())
                SelectionneItem(affichage->NoJetonPourPosition(debutIntervalle), true, true, true, true, false, true);
        }
        if (detectionCourante && DonneAffichageCourant() != nullptr)
            AfficheInfobulle(2, false, DonneAffichageCourant()->DonneSouligne(indiceDetectionCourante), true, nullptr,
                             -1);
        break;
    case cmdArticleGuides:
    case cmdGuides:
        OuvreGuidesSurDetection(origine, 0);
        break;
    case cmdAjouterAuxFavoris:
        CmdAjouterMotFavori();
        break;
    case cmdDictionnaires:
        OuvreDictionnairesSurSelection(0);
        break;
    case cmdAnalyseDetaillee:
        OuvreAnalyseDetaillee();
        break;
    case cmdReformuler:
        ReformuleCible();
        break;
    case cmdReformulationPrecedente:
    case cmdReformulationSuivante:
        VaAReformulationVoisine(commande == cmdReformulationSuivante);
        break;
    case cmdModifierDansDocument:
        if (texteur != nullptr)
            if (InterfaceAgentTexteur *agent = texteur->DonneAgentTexteur())
                agent->ActiveFenetreTexteur();
        break;
    case cmdRetourCorrection:
        if (fenetre != nullptr) {
            // The prism is changed before scrolling, so the list scrolled is the one of the
            // correction prism.
            fenetre->SelectionnePrisme(prismeCorrection);
            fenetre->DefileVersSelectionListe();
        }
        break;
    case cmdToutCorrigerTypographie:
    case cmdToutRetablirTypographie:
        // As every command that writes: the document writable, the window
        // there to record the batch, the displays not being rebuilt.
        if (!documentModifiable || fenetre == nullptr || reconstructionAffichages)
            break;
        if (commande == cmdToutCorrigerTypographie)
            CorrigeToutTypographie();
        else
            RetablisToutTypographie();
        break;
    case cmdAfficherDansDictionnaires:
        AfficheMotDansDictionnairesPersonnels();
        break;
    case cmdBasculerDetectionsIgnorees:
        if (Prefs *prefs = Prefs::Instance())
            prefs->BasculeMasquerDetectionsIgnorees();
        break;
    case cmdInhiberDansDialogues:
        BasculeReglageDialogues();
        break;
    case cmdMotsProches:
        if (fenetre != nullptr)
            fenetre->AffichePropositionsLexicales();
        break;
    case cmdSynonymes:
        if (fenetre != nullptr)
            fenetre->AffichePropositionsSynonymes();
        break;
    case cmdAfficherDansRegles:
        // The permission is checked here because the method called does not look at
        // commandesPermises.
        if (Contient(commandesPermises, cmdAfficherDansRegles))
            AfficheRegleAlertePersonnelle();
        break;
    case cmdAjouterAuxRegles:
        if (Contient(commandesPermises, cmdAjouterAuxRegles))
            AjouteRegleAlertePersonnelle();
        break;
    default:
        // Revealing ambiguities has no owner in this program yet; markers
        // alone and unknown words do nothing.
        break;
    }
}

// Bubble buttons send bare command words, so the identical-cases scope is taken from the setting.
// Silencing, replacing and deleting always act on the single case of the bubble; the rest goes
// through ExecuteCommande.
void CtrlCorrecteur::ExecuteCommandeInfobulle(eCommandesCorrecteur commande)
{
    switch (static_cast<uint64_t>(commande)) {
    case cmdCorriger:
    case cmdRetablir:
    case cmdIgnorer:
    case cmdReactiver:
    case cmdUniformiser:
        AppliqueCommande(kOrigineInfobulle, TraiteCasIdentiques(), commande);
        break;
    case cmdTaire:
    case cmdRemplacer:
    case cmdSupprimer:
        AppliqueCommande(kOrigineInfobulle, false, commande);
        break;
    default:
        ExecuteCommande(commande, kOrigineInfobulle);
        break;
    }
}

// ---- The default and keyboard commands ----

bool CtrlCorrecteur::ExecuteCommandeParDefaut(bool retablir)
{
    // The only case returning false: a bare caret without a selected range has no default command,
    // and the key is left to the caller. Every other path reports the key as handled, even if
    // nothing ran.
    if (selectionLibre && debutIntervalle == finIntervalle)
        return false;
    if (retablir) {
        // Restoring that is not permitted does nothing but still uses up the key.
        if (Contient(commandesPermises, cmdRetablir))
            ExecuteCommande(cmdRetablir, kOrigineToucheEntree);
        return true;
    }
    // Tried in order, and only the first permitted one runs; opening the text for editing comes
    // last, when no proposal can be applied.
    for (eCommandesCorrecteur commande : {cmdCorriger, cmdRemplacer, cmdSupprimer})
        if (Contient(commandesPermises, commande)) {
            ExecuteCommande(commande, kOrigineToucheEntree);
            return true;
        }
    if (Contient(commandesPermises, cmdEditerTexte))
        SelectionneTexteDetectionCourante();
    return true;
}

// Always reports the key as handled. The command runs if it is permitted; otherwise the bare key,
// with or without shift, serves to move between detections.
bool CtrlCorrecteur::CommandeIgnorerOuReactiver(bool ctrl, bool alt, bool majuscule)
{
    eCommandesCorrecteur const commande = majuscule ? cmdReactiver : cmdIgnorer;
    if (Contient(commandesPermises, commande)) {
        ExecuteCommande(commande, kOrigineClavier);
        return true;
    }
    // With ctrl or alt the user meant the command, so a refused one does not turn into a move.
    if (ctrl || alt)
        return true;
    // While the list is open, the current detection is not moved from here.
    if (fenetre != nullptr && fenetre->LDDEstOuverte())
        return true;
    // A pending edit goes in before the move, so the neighbour is looked for in up-to-date
    // displays.
    ReporteModificationEnAttente();
    if (majuscule)
        VaADetectionPrecedente();
    else
        VaADetectionSuivante();
    return true;
}

bool CtrlCorrecteur::CommandeTaireOuReactiver(bool ctrl, bool alt, bool majuscule)
{
    // Ctrl with shift wakes and alt silences. When the command is not permitted, false is returned
    // so that the key can serve elsewhere.
    if (ctrl && majuscule) {
        if (!Contient(commandesPermises, cmdReactiver))
            return false;
        ExecuteCommande(cmdReactiver, kOrigineClavier);
        return true;
    }
    if (alt && Contient(commandesPermises, cmdTaire)) {
        // Goes straight to AppliqueCommande with the menus' origin, one of the two for which
        // silencing asks for confirmation.
        AppliqueCommande(kOrigineMenus, false, cmdTaire);
        return true;
    }
    return false;
}

// Runs the first permitted command and returns it, or cmdAucune if none is. Correcting, restoring
// and harmonising follow the identical-cases setting; replacing and deleting act on a single case.
eCommandesCorrecteur CtrlCorrecteur::CorrigeOuRetablisParDefaut(int origine)
{
    for (eCommandesCorrecteur commande : {cmdCorriger, cmdRetablir, cmdUniformiser})
        if (Contient(commandesPermises, commande)) {
            AppliqueCommande(origine, TraiteCasIdentiques(), commande);
            return commande;
        }
    for (eCommandesCorrecteur commande : {cmdRemplacer, cmdSupprimer})
        if (Contient(commandesPermises, commande)) {
            AppliqueCommande(origine, false, commande);
            return commande;
        }
    return cmdAucune;
}

void CtrlCorrecteur::TraiteDoubleClic(bool &afficherMenu)
{
    afficherMenu = false;
    // In the rephrasing prism a double click can only replace; elsewhere it corrects or restores.
    eCommandesCorrecteur const directes = EstPrismeReformulation() ? cmdRemplacer : (cmdCorriger | cmdRetablir);
    if (Contient(commandesPermises, directes)) {
        // When a direct command exists it is carried out and afficherMenu stays false, so a double
        // click never both acts and opens the menu.
        CorrigeOuRetablisParDefaut(kOrigineMenuContextuel);
        return;
    }
    // With no direct command, the menu is offered only if at least one command of this set is
    // permitted, otherwise the double click does nothing.
    afficherMenu = Contient(commandesPermises, static_cast<eCommandesCorrecteur>(0x6000240011efull));
}

eCommandesCorrecteur CtrlCorrecteur::IgnoreOuReactiveParDefaut(int origine)
{
    // Ignoring is tried first, so it wins if both are permitted; only one of the two runs.
    for (eCommandesCorrecteur commande : {cmdIgnorer, cmdReactiver})
        if (Contient(commandesPermises, commande)) {
            AppliqueCommande(origine, TraiteCasIdentiques(), commande);
            return commande;
        }
    return commandesPermises;
}

// ---- The targets of a state-changing command ----

std::vector<ElementLDD *> CtrlCorrecteur::DonneElementsSelectionnesVivants() const
{
    // Returns the selected rows that still exist, in the window's order. The window hands over
    // bare addresses that may be out of date, so this is the place to pass through before touching
    // any selected row.
    std::vector<ElementLDD *> gardes;
    if (fenetre == nullptr)
        return gardes;
    std::vector<IFenCorrecteur::RangeeSelectionnee> selection;
    fenetre->DonneRangeesSelectionnees(selection);
    if (selection.empty())
        return gardes;
    // A row is first looked for by its address among the rows alive now, so
    // that a row whose display went is never read; the element found there
    // must then be the one the list took, as a new one can take the freed
    // storage of the old.
    std::unordered_set<ElementLDD const *> vivants;
    // From here on, the addresses of every kind of row the list can show are gathered. A new kind
    // of row must be added too, or its selected rows will be taken for dead and commands will skip
    // them without a word.
    for (Affichage *affichage : affichages) {
        PourChaqueDetection(*affichage, [&](Detection *d) { vivants.insert(d); });
        for (OccVariante *occurrence : affichage->DonneOccurrencesVariantesActuelles())
            vivants.insert(occurrence);
    }
    // Group rows belong to the controller, not to a display, so the walk over the displays does
    // not meet them.
    for (GroupesDetections const *groupes : {&groupesDetectionsCorrection, &groupesDetectionsAutres})
        for (auto const &entree : *groupes)
            vivants.insert(entree.second);
    for (auto const &parOrigine : groupesDetectionsEtymo)
        for (auto const &entree : parOrigine.second)
            vivants.insert(entree.second);
    for (auto const &entree : jeuxDeVariantes)
        vivants.insert(entree.second);
    for (DetectionVariante *ligne : lignesVariantes)
        vivants.insert(ligne);
    // The origin and word rows live as long as the controller keeps them.
    for (auto const &entree : noeudsLanguesEtymo)
        vivants.insert(entree.second);
    for (auto const &entree : noeudsMots)
        vivants.insert(entree.second.begin(), entree.second.end());
    // The rephrasing rows live as long as the rephrasing lists hold them.
    if (InterfaceReformulation *vue = reformulation != nullptr ? reformulation->DonneInterface() : nullptr)
        for (ElementLDRParent *liste : vue->DonneListes())
            for (ElementReformulationPhraseOriginale *phrase : vue->DonnePhrasesOriginales(liste, nullptr)) {
                // Both the original sentence and the proposals under it can be selected.
                vivants.insert(phrase);
                for (int i = 0; i < phrase->DonneNbEnfants(); ++i)
                    vivants.insert(phrase->DonneEnfant(i, true));
            }
    // The address test must stay to the left: it short-circuits, so rangee.element is read only
    // once known to be alive. The creation number settles reuse: if the list took number 17 and
    // the element now at that address has 18, the row is dropped.
    for (IFenCorrecteur::RangeeSelectionnee const &rangee : selection)
        if (vivants.count(rangee.element) != 0 && rangee.element->DonneNumeroCreation() == rangee.numeroCreation)
            gardes.push_back(rangee.element);
    return gardes;
}

// Gives the targets taken from the text rather than the list: all detections inside a free
// selection, or those of the current token. The result is empty without a current display.
std::vector<Detection *> CtrlCorrecteur::DonneDetectionsCourantes() const
{
    std::vector<Detection *> detections;
    Affichage *courant = DonneAffichageCourant();
    if (courant == nullptr)
        return detections;
    if (selectionLibre && debutIntervalle < finIntervalle) {
        // Every detection lying inside the text selection, over every shown
        // display it touches.
        // A display waiting only to be taken up again after a write before
        // it shows its rows, and the command acts on them.
        for (Affichage *affichage : affichagesAffiches) {
            // A display whose analysis is not in use may hold detections that no longer fit its
            // text.
            if (!affichage->AnalyseEnUsage())
                continue;
            PourChaqueDetection(*affichage, [&](Detection *d) {
                int premier = 0;
                int dernier = 0;
                // DonneBornes gives token indices, which are turned into text positions before
                // being compared with the selection. With a selection from 10 to 20, a detection
                // at 12 to 20 is taken and one at 8 to 12 is not, as overlapping is not enough.
                d->DonneBornes(premier, dernier);
                int debut = 0;
                int fin = 0;
                if (affichage->DonneBornesJetons(premier, dernier, debut, fin, false) && debut < fin &&
                    debut >= debutIntervalle && fin <= finIntervalle)
                    detections.push_back(d);
            });
        }
        return detections;
    }
    if (!detectionCourante || indiceDetectionCourante < 0 || !courant->AnalyseEnUsage())
        return detections;
    // When the current detection spans a range, the token's own detections are not the target and
    // the display's lists are searched instead.
    if (!detectionIntervalle)
        if (AffichageJeton const *record = courant->DonneAffichageJeton(indiceDetectionCourante))
            for (Detection *d : record->DonneDetections())
                detections.push_back(d);
    // Nothing was found on the token: the prism, style and Vigimel lists are searched for
    // detections positioned on it.
    if (detections.empty()) {
        for (auto const *liste :
             {&courant->DonneDetectionsPrisme(), &courant->DonneDetectionsStyle(), &courant->DonneDetectionsVigimel()})
            for (Detection *d : *liste)
                if (d->DonnePosition() == indiceDetectionCourante)
                    detections.push_back(d);
    }
    return detections;
}

// Turns one row into the cases to act on. With toutes false, a detection in a group of three gives
// one target; with toutes true, it gives the three members. The row of the group itself gives its
// members in both cases.
void CtrlCorrecteur::AjouteDetectionsDe(ElementLDD *element, bool toutes, std::vector<Affichage::ElementCommande> &cibles)
{
    if (element == nullptr)
        return;
    // Adds an element only once, keeping the order of arrival. Two selected rows of the same group
    // would otherwise bring in its members twice, and the command would be applied twice to the
    // same case.
    auto const ajoute = [&](ElementLDD *e) {
        for (Affichage::ElementCommande const &cible : cibles)
            if (cible.element == e)
                return;
        cibles.push_back({e, false});
    };
    auto *detection = dynamic_cast<Detection *>(element);
    if (detection != nullptr) {
        DetectionMultiple *groupe = detection->DonneGroupe();
        if (!toutes || groupe == nullptr) {
            ajoute(detection);
            return;
        }
        // Carries on with the group, whose members are added below, this detection normally among
        // them.
        element = groupe;
    }
    // A row standing for several cases: its members.
    std::vector<ElementLDD *> membres;
    element->DonneDetectionsTriees(membres);
    for (ElementLDD *membre : membres)
        ajoute(membre);
}

// Picks the targets from the bubble, the text or the list, sets the scope, and hands everything to
// TraiteCommandeSurElements as a single batch. It returns silently whenever the command can't run
// or finds no target.
void CtrlCorrecteur::AppliqueCommande(int origine, bool toutesOccurrences, eCommandesCorrecteur commande)
{
    // The window is the undo manager: without it nothing can be recorded.
    if (occupay || reconstructionAffichages || fenetre == nullptr)
        return;
    // Only commands that write to the document are stopped in a read-only one; ignoring or
    // silencing remains possible.
    if (!documentModifiable && Contient(kCommandesEcriture, commande))
        return;
    // Settled before commande may be changed further down, so it follows the command the user
    // asked for. A restore that becomes a replacement in a rephrasing bubble is therefore not
    // submitted to confirmation.
    bool const confirmation =
        (origine == kOrigineMenus || origine == kOrigineClavier) && Contient(kCommandesAConfirmer, commande);
    // The write-back may rebuild displays: every target is fetched after it.
    ReporteModificationEnAttente();
    // The same guards again, because the write-back just above can itself start a rebuild or
    // occupy the controller.
    if (occupay || reconstructionAffichages)
        return;
    EtatInfobulle const bulle = DonneEtatInfobulle();
    // Here state 3 marks a bubble showing a rephrasing. Restoring from it means putting text back
    // through a replacement, hence the change of command.
    bool const bulleReformulation = bulle.visible && bulle.etat == 3;
    if (commande == cmdRetablir && bulleReformulation)
        commande = cmdRemplacer;

    std::vector<ElementLDD *> const selectionnes = DonneElementsSelectionnesVivants();
    Filtre const *filtre = DonneFiltreAffichage();
    bool const prismeStyle = filtre != nullptr && filtre->EstFiltreDeStyle();
    bool const listeOuverte = fenetre->LDDEstOuverte();
    // The text supplies the targets in three cases: the command comes from the bubble, it corrects
    // or restores in a style prism with the list closed, or no selected row is still alive.
    // Otherwise the selected rows do.
    bool const depuisTexte = origine == kOrigineInfobulle ||
                             (prismeStyle && (commande == cmdCorriger || commande == cmdRetablir) && !listeOuverte) ||
                             selectionnes.empty();

    std::vector<Affichage::ElementCommande> cibles;
    // Narrowest scope by default; it is widened only where several targets or rows are actually
    // found.
    int portee = kPorteeUnCas;
    if (depuisTexte) {
        std::vector<ElementLDD *> sources;
        if (origine == kOrigineInfobulle || bulleReformulation) {
            // A bubble tied to an element targets it alone; failing that, a bubble tied to a token
            // targets all the detections of that token. A bubble that is hidden or tied to neither
            // leaves no source, and the command ends without effect.
            if (bulle.visible && bulle.element != nullptr) {
                sources.push_back(bulle.element);
            } else if (bulle.visible && bulle.noJeton >= 0) {
                if (Affichage *courant = DonneAffichageCourant())
                    if (AffichageJeton const *record = courant->DonneAffichageJeton(bulle.noJeton))
                        for (Detection *d : record->DonneDetections())
                            sources.push_back(d);
            }
        } else {
            for (Detection *d : DonneDetectionsCourantes())
                sources.push_back(d);
        }
        for (ElementLDD *source : sources) {
            // The bubble of a rephrased sentence stands for its whole
            // proposal: one write and one undo step, not one per difference.
            if (source->EstElementReformulation())
                cibles.push_back({source, false});
            else
                AjouteDetectionsDe(source, toutesOccurrences, cibles);
        }
        // The selection takes precedence over identical cases: four targets inside a selected
        // range are "several", even if they are grouped. With a single target, the scope stays one
        // case.
        if (selectionLibre && debutIntervalle < finIntervalle && cibles.size() > 1)
            portee = kPorteePlusieurs;
        else if (toutesOccurrences && cibles.size() > 1)
            portee = kPorteeCasIdentiques;
    } else {
        // Harmonising towards one spelling only makes sense with exactly one spelling selected;
        // with several rows, this stays null and the branch below is not taken.
        auto *variante = selectionnes.size() == 1 ? dynamic_cast<DetectionVariante *>(selectionnes.front()) : nullptr;
        if (commande == cmdUniformiserGraphiesDifferentes && variante != nullptr) {
            // The other spellings of the set take this one.
            std::vector<ElementLDD *> occurrences;
            if (DetectionJeuDeVariantes *jeu = variante->DonneJeuDeVariantes())
                jeu->DonneOccurrencesAutresVariantes(variante, occurrences);
            // The occurrences come straight from the set, which the selected spelling names, so
            // they need no expansion through AjouteDetectionsDe.
            for (ElementLDD *occurrence : occurrences)
                cibles.push_back({occurrence, false});
            portee = kPorteeGraphiesIncoherentes;
        } else if (commande == cmdUniformiser) {
            for (ElementLDD *element : selectionnes) {
                auto *occurrence = dynamic_cast<OccVariante *>(element);
                DetectionJeuDeVariantes *jeu = element->DonneJeuDeVariantes();
                // A row for a spelling or a whole set is replaced by its occurrences when
                // identical cases are wanted. A row that is already one occurrence, or has no set,
                // is kept as it is.
                if (toutesOccurrences && occurrence == nullptr && jeu != nullptr) {
                    std::vector<ElementLDD *> occurrences;
                    jeu->DonneOccurrencesAutresVariantes(nullptr, occurrences);
                    for (ElementLDD *o : occurrences)
                        cibles.push_back({o, false});
                    if (jeu->DonneNbVariantes() > 1)
                        portee = kPorteeCasIdentiques;
                } else {
                    cibles.push_back({element, false});
                }
            }
        } else {
            // The batch carries a single command, so a silenced row met here changes it for the
            // whole batch, not for that row alone.
            for (ElementLDD *element : selectionnes) {
                // A rephrased sentence's row is its whole proposal, not its
                // differences one by one.
                if (element->EstElementReformulation()) {
                    cibles.push_back({element, false});
                    continue;
                }
                // Silenced rows are woken as silenced words.
                if (commande == cmdReactiver && element->DonneEtat() == ElementLDD::kTaisee)
                    commande = cmdReactiverMotsTus;
                // A group's row stands for its members; a case's row for
                // itself, with its identical cases when asked.
                AjouteDetectionsDe(element, toutesOccurrences, cibles);
            }
            // Several selected rows mean "several", however many targets they give. A single row
            // that opened into more than one target means identical cases.
            if (selectionnes.size() > 1)
                portee = kPorteePlusieurs;
            else if (cibles.size() > 1)
                portee = kPorteeCasIdentiques;
        }
    }
    if (cibles.empty())
        return;
    TraiteCommandeSurElements(origine, cibles, confirmation, commande, portee);
}

// ---- Words, rules and dictionaries ----

UniChaine CtrlCorrecteur::DonneMotSousSelection(InfoMot const **infoMot) const
{
    // Cleared first, so that the caller finds null whenever no word is matched, including when the
    // text comes from the window's selection.
    if (infoMot != nullptr)
        *infoMot = nullptr;
    Affichage *courant = DonneAffichageCourant();
    if (detectionCourante && courant != nullptr && courant->EstAnalysee() && indiceDetectionCourante >= 0 &&
        indiceDetectionCourante < courant->DonneNbJetons()) {
        int premier = 0;
        int dernier = 0;
        // An item can cover several tokens, so the text returned runs over its whole range and not
        // just the current token.
        courant->DonneEtendueItem(indiceDetectionCourante, premier, dernier);
        if (infoMot != nullptr)
            courant->PourChaqueMot([&](InfoMot const &mot, bool, int debut, int fin, int) {
                // Keeps the first word whose token range contains the current one; later matches
                // do not replace it.
                if (*infoMot == nullptr && debut <= indiceDetectionCourante && indiceDetectionCourante <= fin)
                    *infoMot = &mot;
            });
        return courant->DonneTexteJetons(premier, dernier);
    }
    // Without a usable current detection, the text selected in the window is returned, or an empty
    // string without a window.
    return fenetre != nullptr ? fenetre->DonneTexteSelectionne() : UniChaine();
}

namespace {

// Digits, quotes and punctuation do not count, so an opening quotation mark before a word does not
// stop it from opening its sentence.
bool ContientLettre(QString const &texte)
{
    return std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.isLetter(); });
}

// A word that opens its sentence takes a capital from its place, not from
// itself: unless the text writes it with its capital elsewhere too, it goes
// to the dictionary with its first letter in lower case (the entry shown lets
// the user change it).
UniChaine FormePourDictionnaire(Affichage const &affichage, int premier, UniChaine const &texte,
                                CtrlCorrecteur::ListeAffichages const &affichages)
{
    QString const mot(texte);
    // Nothing to lower: the word is empty, does not begin with a capital, or begins with one that
    // has no lower-case form.
    if (mot.isEmpty() || !mot.front().isUpper() || mot.front().toLower() == mot.front())
        return texte;
    // Letters before the word mean that it does not open the sentence, so its capital is its own
    // and is kept. In "Je vois Paris", "Paris" stays as it is.
    if (premier > 0 && ContientLettre(QString(affichage.DonneTexteJetons(0, premier - 1))))
        return texte;
    for (Affichage *autre : affichages) {
        if (autre == nullptr)
            continue;
        QString const phrase(autre->DonneTexteAffiche());
        // Restarting at p + 1 goes through every occurrence in the sentence, since the first one
        // may be inside a longer word or at the start.
        for (qsizetype p = phrase.indexOf(mot); p >= 0; p = phrase.indexOf(mot, p + 1)) {
            qsizetype const fin = p + mot.size();
            // The characters on both sides must be neither letters nor digits: "Marc" found inside
            // "Marche" proves nothing about the word "Marc".
            bool const motEntier = (p == 0 || !phrase[p - 1].isLetterOrNumber()) &&
                                   (fin >= phrase.size() || !phrase[fin].isLetterOrNumber());
            // An occurrence that itself opens a sentence is no evidence. One preceded by a letter
            // shows that the capital belongs to the word.
            if (motEntier && ContientLettre(phrase.left(p)))
                return texte;
        }
    }
    // Only the first letter changes: "Maison" opening a sentence and never capitalised elsewhere
    // gives "maison".
    return UniChaine(mot.front().toLower() + mot.mid(1));
}

} // namespace

// Proposes the words of the selected list rows, or failing that the word under the selection. The
// list is used only if it is open in a correction or grouping prism.
void CtrlCorrecteur::AjouteMotsAuxDictionnaires()
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    std::vector<rdico::MotPourAjoutDuCorrecteur> mots;
    Filtre const *filtre = DonneFiltreAffichage();
    bool const parListe = fenetre != nullptr && fenetre->LDDEstOuverte() && filtre != nullptr &&
                          filtre->ModeCorrectionOuRegroupements();
    if (parListe) {
        // The words of the selected word detections, each spelling once.
        std::vector<Affichage::ElementCommande> detections;
        // Asking for all cases opens the groups into their members; the repeated spellings this
        // brings are removed below.
        for (ElementLDD *element : DonneElementsSelectionnesVivants())
            AjouteDetectionsDe(element, true, detections);
        for (Affichage::ElementCommande const &cible : detections) {
            // Detections that are not about a word fail the cast and are passed over, as are those
            // whose display refuses the addition.
            auto *detection = dynamic_cast<DetectionMot *>(cible.element);
            Affichage *affichage = detection != nullptr ? detection->DonneAffichage() : nullptr;
            if (affichage == nullptr || !affichage->PermetAjoutDicoPerso(detection, detection, nullptr, -1))
                continue;
            int premier = 0;
            int dernier = 0;
            detection->DonneBornes(premier, dernier);
            UniChaine const texte =
                FormePourDictionnaire(*affichage, premier, affichage->DonneTexteJetons(premier, dernier), affichages);
            // Compared after the capital has been dealt with, so "Maison" opening a sentence and
            // "maison" further on give a single entry.
            bool const deja = std::any_of(mots.begin(), mots.end(),
                                          [&](rdico::MotPourAjoutDuCorrecteur const &m) { return m.Chaine() == texte; });
            if (!texte.EstVide() && !deja)
                mots.emplace_back(texte, affichage->DonneLangueJeton(premier), nullptr);
        }
    }
    // Also reached when the list was open but none of its rows gave a word that may be added.
    if (mots.empty()) {
        InfoMot const *info = nullptr;
        UniChaine mot = DonneMotSousSelection(&info);
        Affichage *courant = DonneAffichageCourant();
        // The current token serves as the word's position in its sentence, so the rule on opening
        // capitals applies here as it does for the list.
        if (courant != nullptr && detectionCourante && indiceDetectionCourante >= 0)
            mot = FormePourDictionnaire(*courant, indiceDetectionCourante, mot, affichages);
        // A language is known only through a current detection; text merely selected goes with
        // eLangue::Invalide.
        eLangue const langue = courant != nullptr && detectionCourante
                                   ? courant->DonneLangueJeton(indiceDetectionCourante)
                                   : eLangue::Invalide;
        // Without a word, the selected text alone goes to the window.
        mots.emplace_back(mot, langue, info);
    }
    appli->AjouteMotsDansDicoPerso(mots);
}

void CtrlCorrecteur::AfficheMotDansDictionnairesPersonnels()
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    // The pending edit goes in first, so the word searched for is the one the user now sees.
    ReporteModificationEnAttente();
    UniChaine const mot = DonneMotSousSelection(nullptr);
    appli->ChercheDansDicoPerso(mot);
}

void CtrlCorrecteur::AfficheRegleAlertePersonnelle()
{
    Appli *appli = Appli::Instance();
    ReporteModificationEnAttente();
    if (appli == nullptr || !detectionCourante || DonneAffichageCourant() == nullptr)
        return;
    // The first personal alert among the current detections is shown and the rest are not
    // considered. If there is none, nothing opens.
    for (Detection *d : DonneDetectionsCourantes()) {
        auto *mot = dynamic_cast<DetectionMot *>(d);
        if (mot == nullptr || !mot->EstAlertePerso())
            continue;
        int premier = 0;
        int dernier = 0;
        mot->DonneBornes(premier, dernier);
        // The displays do not name the rule's dictionary yet: the window
        // finds the rule by its word.
        appli->AfficheRegleAlertePerso(mot->DonneAffichage()->DonneTexteJetons(premier, dernier), UniChaine());
        return;
    }
}

void CtrlCorrecteur::AjouteRegleAlertePersonnelle()
{
    Appli *appli = Appli::Instance();
    // Must come before the word and its language are read, as the write-back may rebuild the
    // display both are taken from.
    ReporteModificationEnAttente();
    if (appli == nullptr)
        return;
    Affichage *courant = DonneAffichageCourant();
    eLangue const langue = courant != nullptr && detectionCourante ? courant->DonneLangueJeton(indiceDetectionCourante)
                                                                   : eLangue::Invalide;
    appli->AjouteRegleAlertePerso(DonneMotSousSelection(nullptr), langue);
}

void CtrlCorrecteur::OuvreDictionnairesSurSelection(int ouvrage)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    InfoMot const *info = nullptr;
    UniChaine mot;
    // A word carried by the selected list node takes precedence; the word under the selection is
    // the fallback.
    if (!DonneMotNoeudSelectionne(mot))
        mot = DonneMotSousSelection(&info);
    Filtre const *filtre = DonneFiltreAffichage();
    // An ouvrage of 0 leaves the choice open, and only then does the etymology prism, or one below
    // it, impose its own. A work chosen by the caller is respected.
    if (ouvrage == 0 && filtre != nullptr && filtre->DescendantDeOuEgal(Prisme::FiltreEtymologie()))
        ouvrage = 9;
    Affichage *courant = DonneAffichageCourant();
    eLangue const langue = courant != nullptr && detectionCourante ? courant->DonneLangueJeton(indiceDetectionCourante)
                                                                   : eLangue::Invalide;
    appli->OuvreDictionnaires(ouvrage, mot, const_cast<CtrlCorrecteur *>(this)->DonneEnveloppeTexteur(), UniChaine(),
                              0, UniChaine(), langue);
}

// ---- Settings ----

void CtrlCorrecteur::OuvreReglage()
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    Filtre const *filtre = DonneFiltreAffichage();
    // Starts from the controller's language. The lookup receives this variable, and its final
    // value is what goes to the preferences window.
    eLangue langueReglage = langue;
    Reglage const *reglage = DonneReglageDetectionSelectionnee(langueReglage);
    // Goes from the most precise to the most general: the setting of the selected detection, then
    // the panel of the prism, then a fixed page of the preferences.
    if (reglage == nullptr && filtre != nullptr && contextePerso != nullptr)
        reglage = filtre->PanneauReglages(*contextePerso);
    if (reglage != nullptr)
        appli->OuvrePreferencesSurReglage(reglage, static_cast<int>(langueReglage));
    else
        appli->OuvrePreferencesSurPage(1, 0);
}

void CtrlCorrecteur::OuvreReglageRupture(Reglage const *reglage)
{
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    // A break without a setting of its own opens what OuvreReglage finds for the current detection
    // or prism.
    if (reglage == nullptr) {
        OuvreReglage();
        return;
    }
    appli->OuvrePreferencesSurReglage(reglage, static_cast<int>(langue));
}

void CtrlCorrecteur::BasculeReglageDialogues()
{
    if (contextePerso == nullptr)
        return;
    Filtre const *filtre = DonneFiltreAffichage();
    ReglagesLinguistiques &reglages = contextePerso->DonneReglagesLinguistiques();
    // Style prisms have a dialogue setting separate from the language one, so the current prism
    // decides which of the two is toggled.
    Reglage *reglage = filtre != nullptr && filtre->EstFiltreDeStyle() ? reglages.ReglageFiltreDialoguesStyle()
                                                                       : reglages.ReglageFiltreDialoguesLangue();
    if (reglage == nullptr)
        return;
    // The new value is in place and saved before the correctors are notified, so what they read
    // back in response is the new value.
    reglage->MetsValeur(!reglage->ValeurBooleen());
    if (Prefs *prefs = Prefs::Instance())
        prefs->SauvegardeSection(UniChaine());
    if (Appli *appli = Appli::Instance())
        appli->NotifieCorrecteursChangementReglages(reglage->DonneImpact());
}

// ---- Forcing a language ----

eLangue CtrlCorrecteur::DonneLangueCommande(eCommandesCorrecteur commande)
{
    // Tried in order, and the first language bit found wins. eLangue::Invalide is returned both
    // for the automatic choice and when no language bit is present.
    if (Contient(commande, cmdLangueAutomatique))
        return eLangue::Invalide;
    if (Contient(commande, cmdLangueFrancais))
        return eLangue::Francais;
    if (Contient(commande, cmdLangueAnglais))
        return eLangue::Anglais;
    if (Contient(commande, cmdLangueAutre))
        return eLangue::Autre;
    return eLangue::Invalide;
}

// Forces a language on the whole text or on the selection, then has the text analysed again.
// Nothing is changed while the controller is busy or without an engine.
void CtrlCorrecteur::ForceLangueCommande(eCommandesCorrecteur commande)
{
    if (occupay || ctrlCorr == nullptr)
        return;
    eLangue const code = DonneLangueCommande(commande);
    if (Contient(commande, cmdForcerLangueTexte)) {
        // Filled only in a multi-document correction, where the language is forced on the current
        // document alone; it stays empty for a single document.
        std::optional<int32_t> zone;
        if (estMultiDocument)
            zone = documentCourant;
        ctrlCorr->ForceLangue(code, zone);
    } else {
        PositionTexte debut;
        PositionTexte fin;
        // Without a window or a selection that falls within sentences, the method leaves before
        // marking anything as modified or restarting the analysis.
        if (fenetre == nullptr || !DonneBornesSelectionDansPhrases(debut, fin))
            return;
        ctrlCorr->ForceLangueIntervalle(debut, fin, code);
    }
    // Despite its name, this flag also covers forced languages: it is what lets
    // SauveEtatCorrectionSiEcheance save them at the next interval.
    ignoreesModifiees = true;
    // The sentences come back in another language: the rephrasing records
    // are refreshed once the analysis has read them again.
    if (!estMultiDocument && reformulation != nullptr)
        reformulation->OubliePhrasesSuivies();
    // Comes after the language is set and the tracked sentences are forgotten, so the new analysis
    // starts from both.
    RelanceAnalyse(0x68);
    if (GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance())
        gestionnaire->ChoisisCorrecteurCourant();
}

// ---- Window actions ----

void CtrlCorrecteur::CopieEtFerme()
{
    // The edit still pending must be in the text before it is copied, or the copy would lack it.
    // The window is tested only afterwards, so the edit is kept even when there is none.
    ReporteModificationEnAttente();
    if (fenetre == nullptr)
        return;
    fenetre->CopieToutLeTexte();
    fenetre->Ferme();
}

// Selects the text of the current detection and moves the focus there so that it can be typed
// over. An index outside the display's tokens is refused, as positions can't be asked for it.
void CtrlCorrecteur::SelectionneTexteDetectionCourante()
{
    Affichage *courant = DonneAffichageCourant();
    if (fenetre == nullptr || courant == nullptr || !detectionCourante || indiceDetectionCourante < 0 ||
        indiceDetectionCourante >= courant->DonneNbJetons())
        return;
    int debut = 0;
    int fin = 0;
    // Converts the token index into text positions, which is what the selection works with.
    courant->DonnePositionsItem(indiceDetectionCourante, debut, fin, false);
    SelectionneIntervalle(debut, fin, false, true, true, false, nullptr, nullptr);
    fenetre->DonneFocusTexte();
}

void CtrlCorrecteur::OuvreAnalyseDetaillee()
{
    if (fenetre == nullptr || fenetre->DonneFenAnalyseDetaillee() == nullptr)
        return;
    // Set before the panel is filled, so that code run while filling it already finds the analysis
    // marked as open.
    analyseDetailleeOuverte = true;
    RemplisAnalyseDetaillee(false);
    if (detectionCourante) {
        MetsAJourNavigationAnalyses();
    } else if (Affichage *courant = DonneAffichageCourant()) {
        // Without a current detection, the token at the caret is selected, so the analysis has
        // something to show.
        SelectionneItem(courant->NoJetonPourPosition(debutIntervalle), true, true, true, true, false, true);
    }
}

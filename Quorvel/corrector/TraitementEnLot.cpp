// Commands on several detections: the targets cut into groups, one per place
// in the text, and run as one batch in time slices under one undo macro. The
// controller is busy while the batch lives, so other commands wait and a
// settings change is only remembered until the batch ends.

#include <algorithm>
#include <new>
#include <utility>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DAlerteInfo.h"

namespace {

// These two commands edit the text directly through the display, unless the target is a
// rephrasing. The same test also picks the targets that are kept, the controller's batch flag and
// the kind of analysis relaunched at the end.
bool EstRemplacement(eCommandesCorrecteur genre) { return genre == cmdRemplacer || genre == cmdSupprimer; }

// A command of this pair empties the undo history before its batch starts, and its groups go to
// UniformiseGroupe instead of becoming undo operations.
bool EstUniformisation(eCommandesCorrecteur genre)
{
    return genre == cmdUniformiser || genre == cmdUniformiserGraphiesDifferentes;
}

// The slices' lengths, in sixtieths of a second: the first is longer, so that
// a short batch never shows its progress page.
constexpr uint64_t kPremiereTranche = 2 * 60;
// One second against two for the first slice. The limit is tested only between groups, so a slow
// group can overrun it.
constexpr uint64_t kTrancheUlterieure = 1 * 60;

// The batch's own clock wins over the controller's, and the system's comes last. Whichever is set
// must count in sixtieths of a second, since the results are compared with the slice limits.
uint64_t Maintenant(CtrlCorrecteur const &ctrl)
{
    if (ctrl.horlogeLot)
        return ctrl.horlogeLot();
    if (ctrl.horloge)
        return ctrl.horloge();
    return DonneTempsAbsoluEnSoixantiemesDeSeconde();
}

} // namespace

// ---- The batch ----

UniChaine TraitementEnLot::LibelleMacro(int portee, eCommandesCorrecteur genre)
{
    // Stays null for a pair of scope and command that has no label; the macro then gets an empty
    // name.
    char const *libelle = nullptr;
    switch (portee) {
    case kPorteePlusieurs:
        switch (static_cast<uint64_t>(genre)) {
        case cmdCorriger: libelle = "Corriger plusieurs cas"; break;
        case cmdRetablir: libelle = "Rétablir plusieurs cas"; break;
        case cmdIgnorer: libelle = "Ignorer plusieurs cas"; break;
        case cmdReactiver: libelle = "Réactiver plusieurs cas"; break;
        case cmdUniformiser: libelle = "Uniformiser plusieurs cas"; break;
        default: break;
        }
        break;
    case kPorteeCasIdentiques:
        switch (static_cast<uint64_t>(genre)) {
        case cmdCorriger: libelle = "Corriger les cas identiques"; break;
        case cmdRetablir: libelle = "Rétablir les cas identiques"; break;
        case cmdIgnorer: libelle = "Ignorer les cas identiques"; break;
        case cmdReactiver: libelle = "Réactiver les cas identiques"; break;
        case cmdUniformiser: libelle = "Uniformiser les cas identiques"; break;
        default: break;
        }
        break;
    case kPorteePrisme:
        switch (static_cast<uint64_t>(genre)) {
        case cmdCorriger: libelle = "Tout corriger"; break;
        case cmdRetablir: libelle = "Tout rétablir"; break;
        default: break;
        }
        break;
    case kPorteeGraphiesIncoherentes:
        switch (static_cast<uint64_t>(genre)) {
        case cmdIgnorer: libelle = "Ignorer les graphies incohérentes"; break;
        case cmdReactiver: libelle = "Réactiver les graphies incohérentes"; break;
        case cmdUniformiserGraphiesDifferentes: libelle = "Uniformiser les graphies différentes"; break;
        default: break;
        }
        break;
    default:
        break;
    }
    return libelle != nullptr ? UniChaine(TraduisTexteQuorvel(libelle)) : UniChaine();
}

// A single error keeps its own type and texts, and only the title is the batch's. No error at all
// means a failure that left no message, so a general text is shown. Two or more are summed up in
// one alert, without their separate messages.
DAlerteInfo TraitementEnLot::AlerteFinale(std::vector<DAlerteInfo> const &erreurs, UniChaine const &titre)
{
    if (erreurs.size() == 1)
        return DAlerteInfo(erreurs.front().DonneType(), erreurs.front().DonneMessage(),
                           erreurs.front().DonneExplication(), titre);
    if (erreurs.empty())
        return DAlerteInfo(DAlerteInfo::kErreur,
                           UniChaine(TraduisTexteQuorvel("Une erreur est survenue. L’opération n’a pas pu être complétée.")),
                           UniChaine(TraduisTexteQuorvel("Veuillez relancer le correcteur.")), titre);
    return DAlerteInfo(DAlerteInfo::kErreur,
                       UniChaine(TraduisTexteQuorvel("Quorvel n’a pas pu corriger certaines détections.")),
                       UniChaine(TraduisTexteQuorvel("Veuillez effectuer les corrections manuellement.")), titre);
}

// Creating the batch takes hold of the controller, and destroying it lets go. No group is run
// here; EffectueTranche does that.
TraitementEnLot::TraitementEnLot(CtrlCorrecteur *c, int o, std::vector<Groupe> g, bool conf, eCommandesCorrecteur k,
                                 int p)
    : ctrl(c), origine(o), groupes(std::move(g)), genre(k), confirmation(conf), portee(p)
{
    // Counted from the member, because the parameter was emptied by the move.
    nbGroupes = groupes.size();
    // The first slice is timed from here, so opening the macro and notifying the text agent count
    // in its two seconds.
    debutTranche = Maintenant(*ctrl);
    ctrl->occupay = true;
    // A cancellation left over from earlier would otherwise stop this batch before its first
    // group.
    ctrl->annulationDemandee = false;
    // Only the very first target is looked at, and it decides for the whole batch.
    bool const premierReformulation = !groupes.empty() && !groupes.front().empty() &&
                                      groupes.front().front().element != nullptr &&
                                      groupes.front().front().element->EstElementReformulation();
    ctrl->remplacementEnLot = EstRemplacement(genre) && !premierReformulation;
    // A single case needs no macro, as its operation composes its own label. Making differing
    // spellings uniform opens none either.
    bool const sansMacro = portee == kPorteeUnCas ||
                           (portee == kPorteeGraphiesIncoherentes && genre == cmdUniformiserGraphiesDifferentes);
    if (!sansMacro && ctrl->fenetre != nullptr) {
        ctrl->fenetre->DebuteMacroUndo(LibelleMacro(portee, genre));
        // Remembered so that the destructor closes a macro only if this batch opened one.
        macroOuverte = true;
    }
    if (auto *agent = dynamic_cast<InterfaceAgentTexteur *>(ctrl->texteur))
        agent->DebuteCorrection();
}

// The document of the first target that still has a display, or -1 when no target has one. Two
// groups without a display therefore compare as the same document.
int TraitementEnLot::DocumentDuGroupe(Groupe const &groupe) const
{
    for (Affichage::ElementCommande const &cible : groupe)
        if (cible.element != nullptr)
            if (Affichage const *a = cible.element->DonneAffichage())
                return a->DonneNoDocument();
    return -1;
}

// Silent when everything went well. The list is emptied afterwards so that the same errors are not
// shown twice.
void TraitementEnLot::SignaleErreurs()
{
    if (!erreurs.empty() || !succes)
        ctrl->MontreAlerte(AlerteFinale(erreurs, ctrl->titre));
    erreurs.clear();
}

// Runs groups until the slice's time is used up. True asks for another call; false means the batch
// is over, whether finished, failed or cancelled, and may be destroyed. The cursor is kept between
// calls, so the next slice resumes at the following group.
bool TraitementEnLot::EffectueTranche()
{
    if (ctrl->annulationDemandee) {
        // The groups done stay done; the user still learns which failed.
        SignaleErreurs();
        return false;
    }
    CtrlCorrecteur::StDrapeauSauve groupee(ctrl->miseAJourGroupee, false);
    uint64_t const limite = trancheUlterieure ? kTrancheUlterieure : kPremiereTranche;
    bool fini = false;
    while (!fini) {
        // Also ends a batch that holds no group.
        if (curseur >= nbGroupes) {
            fini = true;
            break;
        }
        Groupe const &groupe = groupes[curseur];
        int code = 0;
        bool directGroupe = false;
        bool const reussi = ctrl->executeurGroupe
                                ? ctrl->executeurGroupe(groupe, directGroupe, &code, &erreurs)
                                : ctrl->ExecuteOperationSurGroupe(groupe, genre, portee, directGroupe, &code, &erreurs);
        // One group that edited the text directly is enough for the destructor to relaunch the
        // analysis.
        direct = direct || directGroupe;
        // Moved on before the result is examined, so a failed group is never tried again and the
        // skipping below starts at the next one.
        ++curseur;
        if (!reussi) {
            if (code == kEchecDocumentAPasser) {
                // The rest of this document is passed over; a later document
                // goes on.
                int const document = DocumentDuGroupe(groupe);
                // With groups in documents 3, 3, 3, 5 and a failure in the first, the cursor goes
                // from 1 to 3 and document 5 is handled next. Only neighbouring groups are
                // skipped, so this relies on the sorted order.
                while (curseur < nbGroupes && DocumentDuGroupe(groupes[curseur]) == document)
                    ++curseur;
                // With nothing left after the skipped document, the batch counts as failed.
                if (curseur >= nbGroupes) {
                    succes = false;
                    fini = true;
                }
            } else if (code != kEchecGroupeAPasser) {
                // A code other than the two that allow skipping stops the whole batch.
                succes = false;
                fini = true;
            }
        }
        // Tested before the clock, so a batch whose last group overran its time ends here instead
        // of asking for an empty slice.
        if (fini || curseur >= nbGroupes) {
            fini = true;
            break;
        }
        if (ctrl->annulationDemandee)
            break;
        // With a first slice begun at 1000, a group ending at 1120 lets the loop go on, since 120
        // is not above 120; one ending at 1121 ends the slice. Later slices get 60.
        if (Maintenant(*ctrl) - debutTranche > limite) {
            trancheUlterieure = true;
            debutTranche = Maintenant(*ctrl);
            return true;
        }
    }
    if (!fini) {
        // Stopped between two groups.
        SignaleErreurs();
        return false;
    }
    // Reached when the groups are used up or a failure stopped them, but not after a cancellation.
    ctrl->RafraichisRepetitionsModifiees();
    SignaleErreurs();
    debutTranche = Maintenant(*ctrl);
    return false;
}

// All the closing work is here, so each way of ending a batch goes through it. The order matters:
// flags, touched displays, text synchronisation, analysis, end of the change group, macro, then
// the waiting settings.
TraitementEnLot::~TraitementEnLot()
{
    try {
        ctrl->occupay = false;
        ctrl->annulationDemandee = false;
        ctrl->remplacementEnLot = false;
        if (abandonne)
            return;
        // The displays the corrections touched, read before the document is
        // read again: that re-read replaces the displays of the corrected
        // sentences, and the groups' elements go with them.
        std::set<Affichage *> touches;
        if (genre == cmdCorriger || genre == cmdRetablir)
            for (Groupe const &groupe : groupes)
                for (Affichage::ElementCommande const &cible : groupe)
                    if (cible.element != nullptr && cible.element->DonneAffichage() != nullptr)
                        touches.insert(cible.element->DonneAffichage());
        ctrl->VerifieSynchronisationTexte(portee);
        // After a direct edit the analysis must run again; otherwise the display worker is simply
        // resumed and started.
        if (direct) {
            ctrl->RelanceAnalyse(EstRemplacement(genre) ? 40u : 32u);
        } else {
            ctrl->travailleurAfficheur.ReprendSiEnAttente();
            ctrl->travailleurAfficheur.Lance();
        }
        // Only the touched displays that are still there (a pointer in the
        // set may be freed; it is compared, never read).
        if (!touches.empty())
            for (Affichage *a : ctrl->affichages)
                if (touches.count(a) != 0)
                    a->RecreeDetectionsStyleEtVigimel();
        // Called while the macro is still open.
        ctrl->TermineGroupeDeChangements(origine, succes, portee != kPorteeUnCas, confirmation);
        if (macroOuverte && ctrl->fenetre != nullptr)
            ctrl->fenetre->TermineMacroUndo();
        if (ctrl->changementEnAttente) {
            // The bits are copied and both fields cleared before the call, so a change noted while
            // this one is handled is not wiped out.
            uint32_t const bits = ctrl->changementsEnAttente;
            ctrl->changementEnAttente = false;
            ctrl->changementsEnAttente = 0;
            ctrl->TraiteChangementReglages(bits);
        }
    } catch (...) {
        // The end of a batch must not throw; the busy flag is down already.
        if (macroOuverte && ctrl->fenetre != nullptr)
            ctrl->fenetre->TermineMacroUndo();
    }
}

// ---- The controller's side ----

bool CtrlCorrecteur::ExecuteOperationSurGroupe(std::vector<Affichage::ElementCommande> const &groupe,
                                               eCommandesCorrecteur genre, int portee, bool &direct, int *code,
                                               std::vector<DAlerteInfo> *erreurs)
{
    direct = false;
    if (EstUniformisation(genre))
        return UniformiseGroupe(groupe, genre, direct, code, erreurs);
    if (EstRemplacement(genre) &&
        (groupe.empty() || groupe.front().element == nullptr || !groupe.front().element->EstElementReformulation())) {
        // An empty group counts as done, so the batch carries on.
        if (groupe.empty() || groupe.front().element == nullptr)
            return true;
        ElementLDD *premier = groupe.front().element;
        Affichage *affichage = premier->DonneAffichage();
        if (affichage == nullptr)
            return false;
        // Set before the attempt, so even a replacement that fails leads to a new analysis.
        direct = true;
        // Deleting is replacing the first element's range with an empty text; the group's other
        // targets are not consulted.
        if (genre == cmdSupprimer) {
            int debut = 0;
            int fin = 0;
            premier->DonneBornes(debut, fin);
            return affichage->RemplaceJetons(debut, fin, UniChaine(), code, erreurs);
        }
        return affichage->AppliqueCorrectionDetection(groupe, code, erreurs);
    }
    // Owned here until it is handed to the window. On an exception, on failure, or without a
    // window, it is deleted in this method.
    auto *operation = new OperationUndoCorrecteur(this, groupe, genre, portee);
    if (portee == kPorteeUnCas)
        operation->ComposeLibelle();
    delete operationEnCours;
    operationEnCours = operation;
    bool reussi = false;
    try {
        reussi = operation->Applique(code, erreurs);
    } catch (...) {
        // Cleared before the deletion, so the controller never points to a freed operation.
        operationEnCours = nullptr;
        delete operation;
        throw;
    }
    operationEnCours = nullptr;
    if (!reussi) {
        delete operation;
        return false;
    }
    // Only a successful operation marks its display and elements as touched.
    if (operation->DonneAffichage() != nullptr)
        affichagesTouchays.insert(operation->DonneAffichage());
    for (Affichage::ElementCommande const &cible : groupe)
        if (cible.element != nullptr)
            elementsTouchays.insert(cible.element);
    if (fenetre != nullptr) {
        operation->Enregistre();
        fenetre->AjouteOperationUndo(operation);
    } else {
        delete operation;
    }
    return true;
}

// Also serves as the progress page's callback. Resetting the batch runs its destructor, so the
// closing work is done by the time false is returned. A call without a batch does nothing.
bool CtrlCorrecteur::PoursuisTraitementEnLot()
{
    if (traitementEnLot == nullptr)
        return false;
    if (traitementEnLot->EffectueTranche())
        return true;
    traitementEnLot.reset();
    return false;
}

// Sorts the targets, groups them by place and starts the batch. The first slice runs before this
// returns.
void CtrlCorrecteur::TraiteCommandeSurElements(int origine, std::vector<Affichage::ElementCommande> const &cibles,
                                               bool confirmation, eCommandesCorrecteur genre, int portee)
{
    if (cibles.empty() || occupay)
        return;
    // A command changes states the displays' underlines are made from.
    Affichage::NoteChangementEtats();
    if (portee == kPorteePlusieurs || portee == kPorteePrisme)
        FermeInfobulle();
    // Null elements are left out here because the comparison below dereferences both sides.
    std::vector<Affichage::ElementCommande> triees;
    triees.reserve(cibles.size());
    for (Affichage::ElementCommande const &cible : cibles)
        if (cible.element != nullptr)
            triees.push_back(cible);
    // Stable, so targets at one place keep the caller's order, which decides the one leading the
    // group.
    std::stable_sort(triees.begin(), triees.end(),
                     [](Affichage::ElementCommande const &a, Affichage::ElementCommande const &b) {
                         return a.element->EstAvantDansTexte(*b.element);
                     });
    // One group per place: the detections lying at one start in one
    // sentence are corrected together; a rephrasing stands alone.
    std::vector<TraitementEnLot::Groupe> groupes;
    // The last target accepted, so a refused one in between does not split a group. Starts 4, 4, 9
    // in one sentence give two groups; a start of 9 in the next sentence opens a third.
    ElementLDD const *precedent = nullptr;
    for (Affichage::ElementCommande const &cible : triees) {
        ElementLDD *element = cible.element;
        if (!element->PermetCommande(genre))
            continue;
        bool const reformulation = element->EstElementReformulation();
        if (EstRemplacement(genre) && !reformulation) {
            auto const *detection = dynamic_cast<Detection const *>(element);
            if (detection == nullptr || detection->DonneAffichage() == nullptr)
                continue;
        }
        bool const nouveau = precedent == nullptr || reformulation || precedent->EstElementReformulation() ||
                             precedent->DonneAffichage() != element->DonneAffichage() ||
                             precedent->DonneDebutDansPhrase() != element->DonneDebutDansPhrase();
        if (nouveau)
            groupes.emplace_back();
        groupes.back().push_back(cible);
        precedent = element;
    }
    if (groupes.empty())
        return;
    // The dialog is given the first element only, even when there are several groups.
    if (genre == cmdTaire)
        AfficheDialogueCmdTaire(groupes.front().front().element);
    if (EstUniformisation(genre)) {
        InterrompsAnalyse();
        VideHistoriqueUndo();
        FermeInfobulle();
    } else if (EstRemplacement(genre)) {
        FermeInfobulle();
    }
    // A history that an earlier undo left out of step goes before it grows.
    if (historiqueUndoAVider) {
        historiqueUndoAVider = false;
        VideHistoriqueUndo();
    }
    // From here the controller is busy, and a further command returns at the top of this method.
    traitementEnLot.reset(new TraitementEnLot(this, origine, std::move(groupes), confirmation, genre, portee));
    // The progress page appears only when the first slice left work, and it then drives the
    // remaining slices.
    if (PoursuisTraitementEnLot() && fenetre != nullptr)
        fenetre->AfficheProgression([this] { return PoursuisTraitementEnLot(); });
    // A null batch means that everything ended within the first slice, so the displays can be
    // refreshed at once.
    if ((genre == cmdIgnorer || genre == cmdReactiver) && portee < kPorteeCasIdentiques && traitementEnLot == nullptr) {
        RafraichisTousLesAffichages();
        RedessineAffichages();
    }
}

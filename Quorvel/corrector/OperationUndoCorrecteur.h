#pragma once

// The corrector's undoable operations and its batches.
//
// A command that changes the state of detections (correct, restore, ignore,
// re-activate, silence) is cut into groups of targets, one group per place in
// the text. Each group becomes an OperationUndoCorrecteur that the window's
// undo stack owns once it has run: every run carries out the operation's
// current kind and turns it into the opposite one, so that undo and redo are
// the same call. Several groups run as one TraitementEnLot, in time slices,
// under one undo macro.
//
// GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"

class ElementLDD;
class Filtre;
class Reformulation;

// The batch marks of a command: one element, several selected elements,
// several cases of one set, a whole prism, a set of inconsistent spellings.
enum ePorteeCommande : int32_t {
    kPorteeUnCas = 0,
    kPorteePlusieurs = 1,
    kPorteeCasIdentiques = 2,
    kPorteePrisme = 3,
    kPorteeGraphiesIncoherentes = 4,
};

// The failure codes a display's operation leaves for its batch: the group may
// be passed over; the rest of its document must be passed over.
inline constexpr int kEchecGroupeAPasser = 2;
inline constexpr int kEchecDocumentAPasser = 3;

// Counts a display's contribution before a change and applies the difference
// to the controller's totals (and its document's) when the scope ends. A
// display already under such a guard is left to the outer one.
class StMiseAJourStatsAffichage {
public:
    StMiseAJourStatsAffichage(CtrlCorrecteur &ctrl, Affichage *affichage, bool rafraichirApres);
    ~StMiseAJourStatsAffichage();
    StMiseAJourStatsAffichage(StMiseAJourStatsAffichage const &) = delete;
    StMiseAJourStatsAffichage &operator=(StMiseAJourStatsAffichage const &) = delete;

    // The counts were rebuilt another way: nothing is applied at the end.
    void Desactive() { actif = false; }
    bool EstActif() const { return actif; }

private:
    CtrlCorrecteur &ctrl;
    bool actif = false;
    sStats avant;
    Affichage *affichage = nullptr;
    bool rafraichirApres = false;
    bool inscrit = false;
};

class OperationUndoCorrecteur : public OperationUndo {
public:
    using Cibles = std::vector<Affichage::ElementCommande>;

    // The operation on a copy of the group; the chosen target gives its
    // display and position.
    OperationUndoCorrecteur(CtrlCorrecteur *ctrl, Cibles cibles, eCommandesCorrecteur genre, int portee);
    ~OperationUndoCorrecteur() override;
    OperationUndoCorrecteur(OperationUndoCorrecteur const &) = delete;
    OperationUndoCorrecteur &operator=(OperationUndoCorrecteur const &) = delete;

    // The window's stack keeps the operation: the controller hands it the
    // displays that replace its own.
    void Enregistre();
    // The controller goes: the operation can no longer run.
    void OublieControleur() { ctrl = nullptr; }
    // The sentence of ancien was analysed again as nouveau (same text, same
    // place). False when the operation cannot run there: a correction
    // whose text it did not record.
    bool Repointe(Affichage const *ancien, Affichage *nouveau);

    // One run of the current kind, then the kind flipped. A run that fails
    // keeps its kind: the text did not change, so the next run must try the
    // same thing again.
    bool Applique(int *code, std::vector<DAlerteInfo> *erreurs);
    // Undo and redo.
    bool Execute() override;
    bool EstDansGroupe() const override { return portee != kPorteeUnCas; }
    UniChaine DonneLibelle() const override { return libelle; }
    // The kind's verb and the quoted word of the detection.
    void ComposeLibelle();

    eCommandesCorrecteur DonneGenre() const { return genre; }
    int DonnePortee() const { return portee; }
    Affichage *DonneAffichage() const { return affichage; }
    Cibles const &DonneCibles() const { return cibles; }
    // Whether the operation acts on the display, or on the row.
    bool PorteSur(Affichage const *a) const;
    bool PorteSur(ElementLDD const *e) const;

    // The kind a run turns the kind into (itself for kinds that are not
    // recorded).
    static eCommandesCorrecteur GenreOppose(eCommandesCorrecteur genre, bool reformulation);
    // The localised verb of a kind; empty for kinds that are not recorded.
    static UniChaine VerbeGenre(eCommandesCorrecteur genre);
    // A word longer than the maximum keeps its first maximum - 1 characters
    // and "…"; a surrogate pair at the cut goes whole.
    static UniChaine CoupeMot(UniChaine const &mot, int maximum);

    // The targets found again in their displays, whose detections may have
    // been made anew since the last run; a target no longer found is left out.
    void RetrouveCibles();
    // The operation's rephrasing (the whole sentence, or the one difference
    // its row stands for) is applied, or taken back for cmdRetablir, through
    // the rephrasing controller, and its row made current again. On failure
    // the text is unchanged and the shift alert is added to erreurs (shown
    // at once without them).
    bool RemplaceReformulation(std::vector<DAlerteInfo> *erreurs);

private:
    // Keeps the record and the difference's rank of a rephrasing row.
    void NoteReformulation(ElementLDD *element);

public:


private:
    // Where each target was: its display, its position there and its prism.
    struct Reperage {
        Affichage *affichage = nullptr;
        int position = 0;
        Filtre const *filtre = nullptr;
        bool groupe = false;
        // For an occurrence of a spelling variant (not a detection): its
        // variant, with position its first token.
        Variante const *variante = nullptr;
    };

    UniChaine libelle;
    CtrlCorrecteur *ctrl = nullptr;
    Cibles cibles;
    std::vector<Reperage> reperages;
    eCommandesCorrecteur genre = cmdAucune;
    int portee = kPorteeUnCas;
    Affichage *affichage = nullptr;
    int position = 0;
    bool reformulation = false;
    // The record of a rephrasing row and the rank of its difference when the
    // row is a difference: rows are rebuilt by their list, records are not.
    std::shared_ptr<Reformulation> recordReformulation;
    std::optional<uint64_t> differenceReformulation;

    // What the last correction or restore wrote into its sentence, in the
    // sentence's shown text: from debut, ecrit replaced remplace. Once the
    // sentence has been analysed anew, the analysis no longer knows the
    // first spelling, and the next run writes remplace back from this.
    struct Ecriture {
        int debut = 0;
        UniChaine ecrit;
        UniChaine remplace;
    };
    std::optional<Ecriture> ecriture;
    bool analyseRemplacee = false;
    // The prisms of the rows the correction was made on, kept when its
    // elements went with their display: the rows found there again take
    // the state each run gives.
    std::vector<Filtre const *> filtresCibles;
    bool enregistree = false;
    void NoteEcriture(UniChaine const &avant, UniChaine const &apres);
    // The run on a sentence analysed anew: remplace written back.
    bool RecrisDepuisEcriture(int *code, std::vector<DAlerteInfo> *erreurs);
};

// A command on several groups, run in time slices: 2 s for the first slice,
// 1 s for the later ones, read on the controller's clock. The controller is
// busy from construction to destruction; the destructor ends the batch.
class TraitementEnLot {
public:
    using Groupe = OperationUndoCorrecteur::Cibles;

    TraitementEnLot(CtrlCorrecteur *ctrl, int origine, std::vector<Groupe> groupes, bool confirmation,
                    eCommandesCorrecteur genre, int portee);
    ~TraitementEnLot();
    TraitementEnLot(TraitementEnLot const &) = delete;
    TraitementEnLot &operator=(TraitementEnLot const &) = delete;

    // One slice; true while work remains.
    bool EffectueTranche();

    // The macro label for a scope and kind; empty where the batch has none.
    static UniChaine LibelleMacro(int portee, eCommandesCorrecteur genre);
    // The one alert that ends a batch with errors: the error itself when
    // there is one, a general one otherwise.
    static DAlerteInfo AlerteFinale(std::vector<DAlerteInfo> const &erreurs, UniChaine const &titre);

    bool Reussi() const { return succes; }
    // The controller is going away: the batch ends without its closing work,
    // whose targets (the displays, the window) are being torn down.
    void Abandonne() { abandonne = true; }
    std::size_t GroupesFaits() const { return curseur; }
    std::size_t NombreGroupes() const { return nbGroupes; }

private:
    // Shows the collected errors (or the failure) once, then forgets them.
    void SignaleErreurs();
    // The document of a group: its first target's display's.
    int DocumentDuGroupe(Groupe const &groupe) const;

    CtrlCorrecteur *ctrl = nullptr;
    int origine = 0;
    std::vector<Groupe> groupes;
    std::size_t curseur = 0;
    std::size_t nbGroupes = 0;
    eCommandesCorrecteur genre = cmdAucune;
    uint64_t debutTranche = 0;
    bool trancheUlterieure = false;
    bool succes = true;
    bool confirmation = false;
    int portee = kPorteeUnCas;
    bool macroOuverte = false;
    bool direct = false;
    bool abandonne = false;
    std::vector<DAlerteInfo> erreurs;
};

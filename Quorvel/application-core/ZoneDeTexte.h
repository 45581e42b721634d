#pragma once

// The corrector's record of one text zone of a text agent. The engine never
// analyses the host's text as the host gives it: the record keeps the host zone,
// its text as the host gave it (external), the same text after the format
// filters (internal, the one the engine analyses), the filter chain that maps
// positions between the two, and the interval of the internal text to analyse.
// Every write-back goes through the record, which keeps both texts and the maps
// in step with the host, or raises ExceptionDecalage when it cannot.
//
// After a host change the agent wrapper makes a new record from the new text and
// Resynchronise finds in it the sentences the previous record was analysing, so
// that the analysis goes on where it was (bounded to five seconds).
//
// Positions are UTF-16 units. The record is used on the GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/TexteACorriger.h"

class AgentTexteur;
class ContextePerso;
class CtrlCorr;
class FiltresCorrecteur;
class Phrase;

class ZoneDeTexte {
public:
    using PhrasesSynchro = std::vector<std::shared_ptr<Phrase>>;
    // The program's clock in sixtieths of a second; tests substitute their own.
    using HorlogeSynchro = std::function<uint64_t()>;

    // The analysis interval's modes.
    enum ModeIntervalle : int {
        kModeNonCalcule = 0,
        // The whole text.
        kModeToutLeTexte = 1,
        // From the sentence of the insertion point to the end of the text.
        kModeDepuisPhrase = 2,
        // A bounded interval: a selection, or a mode-2 interval whose end was lowered.
        kModeBorne = 3,
        // From the start of the text to a lowered end.
        kModeJusquA = 4,
    };

    // The resynchronisation's budget, in sixtieths of a second.
    static constexpr uint64_t kBudgetSynchro = 300;

    // Both texts empty and all numbers 0 without a host zone; with one, the
    // external text and the mail-subject flag come from it. No filter chain
    // until AppliqueFiltres.
    ZoneDeTexte(AgentTexteur *proprietaire, std::shared_ptr<InterfaceQuorvelZoneDeTexte> zone, int noDocument);
    ZoneDeTexte(ZoneDeTexte const &) = delete;
    ZoneDeTexte &operator=(ZoneDeTexte const &) = delete;
    ~ZoneDeTexte();

    // Rebuilds the filter chain for the document's format and the user's
    // exclusions, converts the external text, and carries the interval over the
    // new chain. A chain that cannot be built leaves the text unfiltered.
    void AppliqueFiltres(ContextePerso const &contexte);
    // The interval to analyse from the host's selection (whole text for a mail
    // body with an insertion point or when the owner asks for the whole text).
    void CalculeIntervalleAnalyse(ContextePerso const &contexte);
    void PrendsToutLeTexte();
    // Lowers the interval's end to the position (mode 2 becomes 3, 1 becomes 4);
    // a position at or after the end changes nothing.
    void LimiteFinIntervalle(int position);

    ZoneACorriger DonneZoneACorriger() const;
    // The external text over [debut, fin), the positions first converted from
    // internal ones when `internes`; the null text unless 0 <= debut < fin <=
    // the text's length.
    nbk::ChaineN DonneSousTexte(int debut, int fin, bool internes) const;
    // Whether the corrector may replace the internal range: never over a cell or
    // field mark (U+0007, U+0011), otherwise as the filters say; false for a
    // range outside the text.
    bool VerifieIntervalleRemplacable(int debut, int fin) const;
    // Selects the internal range in the host (clamped into the text).
    void SelectionneIntervalle(int debut, int fin);
    // Writes the replacement of the internal range [debut, fin) to the host. A
    // correction (saisie false) updates both texts, the maps and the interval's
    // end; a typed edit (saisie true) only tells the host. insertion is 1 or 2
    // for where an insertion falls beside hidden text, anything else for the
    // default. Raises ExceptionDecalage when the host refuses without a message
    // or a position cannot be mapped; a refusal with a message reaches the
    // caller unchanged.
    void RemplaceIntervalle(int debut, int fin, UniChaine const &nouveau, bool plusieurs, int insertion, bool saisie);
    // As a correction, but the host receives `texteHote` (when given) in place of
    // the converted new text, and the external text takes it too.
    void RemplaceIntervalleTexteHote(int debut, int fin, UniChaine const &nouveau, UniChaine const *texteHote,
                                     bool plusieurs, int insertion);
    // Between these two, corrections written last first (each one ending
    // before the previous one starts) are told to the host at once but made in
    // both texts together, in one pass, when the group ends or the texts are
    // read: a run of many edits does not move the text after each one. Any
    // other edit makes the noted ones first, so the record answers as if each
    // had been made at once.
    void DebuteEcrituresGroupees();
    void TermineEcrituresGroupees();

    // Sets this (new) record's interval from the previous record's interval and
    // sentences, cutting windows of the new text with the controller.
    void Resynchronise(ZoneDeTexte const &precedente, PhrasesSynchro const &phrasesPrecedentes, CtrlCorr &ctrl);

    static void MetsHorlogeSynchro(HorlogeSynchro horloge);
    static void MetsHorlogeSynchroParDefaut();
    // Where AppliqueFiltres gets its empty chain (mode 0) before building it;
    // tests substitute chains whose converters fail.
    using FabriqueFiltres = std::function<std::unique_ptr<FiltresCorrecteur>()>;
    static void MetsFabriqueFiltres(FabriqueFiltres fabrique);
    static void MetsFabriqueFiltresParDefaut();

    int DonneModeIntervalle() const { return modeIntervalle; }
    int DonneDebutIntervalle() const { return debutIntervalle; }
    int DonneFinIntervalle() const { return finIntervalle; }
    void MetsIntervalle(int mode, int debut, int fin);
    TexteZone const &DonneTexteExterne() const
    {
        AcheveEcritures();
        return texteExterne;
    }
    TexteZone const &DonneTexteInterne() const
    {
        AcheveEcritures();
        return texteInterne;
    }
    std::shared_ptr<InterfaceQuorvelZoneDeTexte> const &DonneZone() const { return zone; }
    AgentTexteur *DonneProprietaire() const { return proprietaire; }
    FiltresCorrecteur const *DonneFiltres() const { return filtres.get(); }
    bool EstSujetCourriel() const { return sujetCourriel; }
    int DonneNoDocument() const { return noDocument; }

private:
    struct BlocSynchro;
    struct ListeBlocsSynchro;

    // A correction told to the host whose change to the texts waits for the
    // group's one pass.
    struct EcritureNotee {
        int debutExterne;
        int finExterne;
        nbk::ChaineN texteExterne;
        int debutInterne;
        int finInterne;
        nbk::ChaineN texteInterne;
    };

    int LongueurInterne() const
    {
        AcheveEcritures();
        return static_cast<int>(texteInterne.Longueur());
    }
    int LongueurExterne() const
    {
        AcheveEcritures();
        return static_cast<int>(texteExterne.Longueur());
    }
    // Makes the noted corrections in both texts.
    void AcheveEcritures() const
    {
        if (!ecrituresNotees.empty())
            FaisEcrituresNotees();
    }
    void FaisEcrituresNotees() const;
    // Whether the correction may be noted behind those already noted: no host
    // text, no attributes, and it ends before the first noted.
    bool PeutNoter(int fin, UniChaine const *texteHote, bool saisie) const;
    void EcrisCorrection(int debut, int fin, UniChaine const &nouveau, UniChaine const *texteHote, bool plusieurs,
                         int insertion, bool saisie);

    void DonneFenetreSynchro(int direction, int &debut, int &fin, ContextePerso const &contexte);
    bool AjouteBlocSynchro(int direction, ListeBlocsSynchro &liste, BlocSynchro *&dernier, CtrlCorr &ctrl);
    void TenteUneSynchro(PhrasesSynchro const &precedentes, BlocSynchro &bloc, bool &debutTrouve, bool &finTrouvee);
    void TrouveDebutSynchro(PhrasesSynchro const &precedentes, BlocSynchro &bloc, int premier);
    void TrouveFinSynchro(PhrasesSynchro const &precedentes, BlocSynchro &bloc, int dernier);
    static int TrouvePhraseCorrespondante(Phrase const &precedente, BlocSynchro const &bloc, bool &dedans);
    static int TrouvePhraseSemblable(Phrase const &precedente, BlocSynchro const &bloc, int depart, int pas,
                                     bool exacte);
    void AjusteIntervalleApresSynchro(ListeBlocsSynchro const &liste);

    AgentTexteur *proprietaire;
    std::shared_ptr<InterfaceQuorvelZoneDeTexte> zone;
    std::unique_ptr<FiltresCorrecteur> filtres;
    // Mutable for the noted corrections, which reads make first.
    mutable TexteZone texteExterne;
    mutable TexteZone texteInterne;
    // Last first, as written.
    mutable std::vector<EcritureNotee> ecrituresNotees;
    // What the noted corrections add to each text's length.
    mutable int ecartExterneNote = 0;
    mutable int ecartInterneNote = 0;
    bool ecrituresGroupees = false;
    int modeIntervalle = kModeNonCalcule;
    int debutIntervalle = 0;
    int finIntervalle = 0;
    int positionFenetreBasse = 0;
    int positionFenetreHaute = 0;
    bool sujetCourriel = false;
    int noDocument = 0;
};

#pragma once

// One list of the user's personal alert rules: a user document (a file with the
// extension "aprs", or a pair of streams supplied by the host) and its rules.
// The list owns its rules, shared with the alert collection's tables, and is
// each rule's parent; lists are therefore held by shared pointers and never
// copied or moved, so that no rule can point at a list that is gone.
//
// The document is one compact UTF-8 JSON object:
//   {"Version":100,"VersionQuorvel":"12.1.1397","Nom":...,"GUID":...,"Alertes":[...]}
// "Version" 4 to 299 is read; a list writes back the larger of what it read and
// 100. Root members this version does not know are kept and written back after
// the known ones. A UTF-8 byte-order mark is accepted on reading. What is read
// is capped in size, and JSON nesting is capped by the document reader.
//
// Reading never leaves half a list: a document is read into a fresh state that
// replaces the list's only when the whole document was accepted. A list whose
// last reading failed refuses every write to its own file or stream, so that an
// unreadable file is never replaced.
//
// Writes to a file go through a temporary file renamed over it when complete; a
// write succeeds only when the file was closed successfully. A write to a
// supplied stream starts at its start and leaves the stream holding exactly the
// new document.
//
// While a bulk operation is under way (MetsOperationEnBloc, set by the alert
// collection's guard), the write-through of changes and the notifications are
// held back; the guard writes and notifies once at its end.
//
// No member takes a lock; callers serialise all access to a list and its rules.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

class AlertePerso;
class AlertesPerso;
class ContextePerso;
class DocumentJSON;
class ObjetJSON;
class ResultatImportationDicoPerso;

namespace nbk {
class FluxEntree;
class FluxSortie;
class TamponMemoire;
} // namespace nbk

class LIBPARLANCE_EXPORT DicoAlertesPerso {
public:
    using ListeAlertes = std::vector<std::shared_ptr<AlertePerso>>;
    using ListeAlertesSupprimees = std::list<std::shared_ptr<AlertePerso>>;

    // The lowest format version read, the version a new list writes and the
    // highest version read.
    static constexpr int kVersionMin = 4;
    static constexpr int kVersionCourante = 100;
    static constexpr int kVersionMax = 299;
    // The program version written in "VersionQuorvel".
    static char const *const kVersionQuorvel;

    // No context; nothing is read. Counts as initialised.
    DicoAlertesPerso();
    explicit DicoAlertesPerso(ContextePerso &contexte);
    // Reads the list from entree (Initialise); EstInitialisay tells the result.
    DicoAlertesPerso(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> entree,
                     std::shared_ptr<nbk::FluxSortie> sortie, UniChaine nom, bool lisAlertes, bool nouvelIdentifiant);
    // Reads the list from the file at chemin (Initialise). A file that exists
    // but cannot be opened raises nbk::exceptions::OuvertureEchouee.
    DicoAlertesPerso(ContextePerso const &contexte, UniChemin chemin, UniChaine nom, bool lisAlertes,
                     nbk::ChaineN identifiant);
    DicoAlertesPerso(DicoAlertesPerso const &) = delete;
    DicoAlertesPerso &operator=(DicoAlertesPerso const &) = delete;
    ~DicoAlertesPerso();

    // Reads the list: gives it an identifier when it has none, then reads the
    // stream, else the file. A missing file (or no path) is a new list: the
    // answer is whether the preferences allow creating alert-rule lists. A
    // rejected content answers false and sets the message.
    bool Initialise(bool lisAlertes, bool nouvelIdentifiant);
    bool EstInitialisay() const { return !erreurInitialisation; }
    UniChaine DonneMessageErreurInitialisation() const { return messageErreurInitialisation; }

    UniChaine DonneNom() const { return nom; }
    // Sets the name, then writes the list; the write's result (false when held
    // back by a bulk operation).
    bool MetsNom(UniChaine const &nom);
    nbk::ChaineN DonneIdentifiant() const { return identifiant; }
    // Sets the identifier, then writes the list; false without writing during a
    // bulk operation. The identifier stays in memory whatever the write does.
    bool ModifierIdentifiant(nbk::ChaineN const &identifiant);
    // The same with a new identifier.
    bool ModifierIdentifiant();
    // The identifier without its hyphens: the name of a new list's file.
    nbk::ChaineN DonneNomFichierAleatoire() const;
    UniChemin DonneChemin() const { return chemin; }
    std::shared_ptr<nbk::FluxSortie> DonneFluxSortie() const { return fluxSortie; }
    ContextePerso const &DonneContextePerso() const { return *contexte; }
    // The collection that loaded the list; the context's while none did.
    AlertesPerso const &DonneAlertesPerso() const;
    ListeAlertes const &DonneAlertes() const { return alertes; }
    int DonneVersion() const { return version; }

    bool EstActif() const { return estActif; }
    // Sets the state; a change is recorded by the collection. Notifies unless a
    // bulk operation is under way.
    void MetsEstActif(AlertesPerso &alertes, bool actif);
    bool DonneEstLectureSeule() const { return estLectureSeule; }
    void MetsEstLectureSeule(bool lectureSeule) { estLectureSeule = lectureSeule; }

    // Finds the words of every rule again (AlertePerso::InitialiseMots).
    void InitialiseMots();
    // Nothing to rebuild in a list; erreur is left as it is.
    void ReconstruireDico(UniChaine &erreur);

    // Writes the list to its file or output stream; false during a bulk
    // operation, for a list whose reading failed, and when the write failed.
    bool EcrisLeDico() const;

    // Parses a buffer into the list; false when the document cannot be used
    // (the list then is as it was). Importing appends the rules with new
    // identifiers and keeps the list's name, identifier and version.
    bool LisLeDico(nbk::TamponMemoire const &tampon, ResultatImportationDicoPerso &rapport, bool importe,
                   bool lisAlertes, bool nouvelIdentifiant);
    // Whether the list holds what it read from a document (false for a new
    // list, or one whose file was missing).
    bool ALuUnDocument() const { return enveloppe != nullptr; }
    // Writes the envelope and the rules into an empty root object.
    void Serialise(ObjetJSON racine) const;

    // Imports the rules of another list file, then writes the list. A file that
    // exists but cannot be opened raises nbk::exceptions::OuvertureEchouee. A
    // rejected file adds nothing and sets the message, which names that file.
    ResultatImportationDicoPerso FaisImportationDepuisFichier(UniChemin const &chemin);
    // Imports the rules of a stream, then writes the list; a null stream: an
    // empty report, nothing written.
    ResultatImportationDicoPerso FaisImportationDepuisFlux(std::shared_ptr<nbk::FluxEntree> entree);
    // Writes the list elsewhere; erreur is emptied. The write's result.
    bool FaisExportationDansFichier(UniChemin const &chemin, UniChaine &erreur) const;
    bool FaisExportationDansFlux(std::shared_ptr<nbk::FluxSortie> sortie, UniChaine &erreur) const;

    // Three-way merge into this list (which should hold no rule): the ancestor's
    // identifier (the first side's when there is no ancestor, that is when the
    // ancestor read no document), the second side's name when the first side
    // kept the ancestor's, else the first side's; per rule identifier, the rule
    // the decision table keeps, copied into this list. Then writes the list and
    // answers the write's result (false when held back by a bulk operation). An
    // input whose reading failed would read as "every rule deleted": the merge
    // then changes nothing and answers false.
    bool Fusionne(DicoAlertesPerso const &ancetre, DicoAlertesPerso const &premier, DicoAlertesPerso const &second);

    // Reports the pending changes to the collection, then empties them.
    void NotifierDeleguay();
    // Records rules whose word state changed; notifies unless in a bulk
    // operation.
    void _AvertirDelegueChangementEtatMot(nbk::ListeC<nbk::ChaineN> const &ids);
    void _AvertirDelegueChangementEtatMot(AlertePerso const *alerte);
    void _AvertirDelegueSuppressionAlerte(std::shared_ptr<AlertePerso> alerte);

    // The bulk operation flag, set and cleared by the collection's guard.
    bool EstOperationEnBloc() const { return operationEnBloc; }
    void MetsOperationEnBloc(bool enBloc) { operationEnBloc = enBloc; }

protected:
    // The alert collection adds and removes rules through its own operations,
    // which keep its tables in step.
    friend class AlertesPerso;

    // Appends a rule and becomes its parent; no write, no notification.
    void AjouteAlerte(std::shared_ptr<AlertePerso> alerte);
    // Removes the first rule with that identifier and records it as removed;
    // null when none. The file is not written.
    std::shared_ptr<AlertePerso> SupprimeAlerte(nbk::ChaineN const &id);
    // Where a list that read nothing writes itself (the result of a merge): the
    // stream when given, else the file.
    void MetsDestination(UniChemin chemin, std::shared_ptr<nbk::FluxSortie> sortie);

    // Writes to a stream, else to the file at chemin, whatever the list's state:
    // the write-through to the list's own place goes through the public
    // EcrisLeDico, which waits for a bulk operation and refuses a list whose
    // reading failed.
    bool EcrisLeDico(UniChemin const &chemin, std::shared_ptr<nbk::FluxSortie> const &sortie) const;

private:
    struct Lecture;

    // Reads the envelope of racine into lecture; throws on a rejected document.
    void Deserialise(ObjetJSON racine, Lecture &lecture, bool importe, bool lisAlertes,
                     bool nouvelIdentifiant) const;
    // LisLeDico; a rejection's message names source.
    bool LisDepuis(nbk::TamponMemoire const &tampon, ResultatImportationDicoPerso &rapport, bool importe,
                   bool lisAlertes, bool nouvelIdentifiant, UniChemin const &source);

    UniChaine MessageNonPrisEnCharge(UniChemin const &source) const;

    ContextePerso *contexte = nullptr;
    // The collection that loaded the list, which its changes are told to; null
    // until one adds it, and again once it removes it or goes.
    AlertesPerso *collection = nullptr;
    std::vector<std::shared_ptr<DocumentJSON>> documentsLus;
    // The document whose root members this list writes back (the last one read
    // without importing); null for a list never read.
    std::shared_ptr<DocumentJSON> enveloppe;
    UniChaine nom;
    nbk::ChaineN identifiant;
    UniChemin chemin;
    std::shared_ptr<nbk::FluxEntree> fluxEntree;
    std::shared_ptr<nbk::FluxSortie> fluxSortie;
    bool estActif = true;
    ListeAlertes alertes;
    bool estLectureSeule = false;
    bool erreurInitialisation = false;
    UniChaine messageErreurInitialisation;
    bool operationEnBloc = false;
    nbk::ListeC<nbk::ChaineN> motsAAvertir;
    ListeAlertesSupprimees alertesSupprimeesAAvertir;
    int version = 0;
};

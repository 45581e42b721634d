#pragma once

// The personal alert rules of one personal context: the loaded rule lists
// (DicoAlertesPerso), two tables of their valid rules for the analysis (by trigger
// word, by trigger text), the record of what changed since the changes were last
// forgotten, and the lexical interface through which rules find their words
// again. One per personal context, which makes it, owns it and outlives it.
//
// Only rules of active lists that pass their checks (EstOK) and whose words are
// all found (DonneEtat 0) enter the tables; the others are set aside and make the
// collection report itself modified. The lists report their changes here
// (MetsEtatDicoAlerte, NotifierDeleguay), which tells the host's delegate, and
// hold back their writes during a bulk operation (DonneStOperationEnBlocSurMots).
//
// The collection also keeps the records of the lists to load (from the
// preferences and the network deployment), loads, adds, removes and writes the
// lists, and merges three versions of a list for the cloud synchronisation
// (AlertesPersoFichiers.cpp); it matches texts and words against the tables
// (AlertesPersoDeclencheurs.cpp) and proposes default explanations and titles
// (AlertesPersoTextes.cpp).
//
// Used on the thread that owns the personal context; no lock is taken. The
// const look-ups (DonneAlertesPourTexte, DonneAlertesPourMot) may run on any
// number of threads at once while nobody changes the collection.
//
// Also here: the list of the best candidates that the search over the triggers'
// string table keeps.

#include <cstdint>
#include <forward_list>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/TableChaine.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

class ContextePerso;
class DelegueDonneesInfosPersonnelles;
class DicoAlertesPerso;
class InfoMot;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class PrefsLingPub;
enum class eLangue : int32_t;
enum class eTypForme : int32_t;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT AlertesPerso : public InfoDocPersonnelModifie {
public:
    // One rule found in a text or entered under a trigger: where it matches (0, 0
    // in the trigger table) and the replacement proposed for that trigger.
    struct ResRecherche {
        ResRecherche() = default;
        ResRecherche(std::shared_ptr<AlertePerso> alerte, int32_t debut, int32_t longueur, nbk::ChaineN remplacement)
            : alerte(std::move(alerte)), debut(debut), longueur(longueur), remplacement(std::move(remplacement))
        {
        }

        std::shared_ptr<AlertePerso> alerte;
        int32_t debut = 0;
        int32_t longueur = 0;
        nbk::ChaineN remplacement;
    };
    using AlertePourDeclencheur = ResRecherche;

    // The entries of every rule under one trigger text, in insertion order. A
    // move leaves the source empty. The trigger table asks its values for an
    // equality and a stored form: two values are never equal (so that a search
    // reports every entry), and the table is never stored (nothing is read or
    // written).
    struct LIBPARLANCE_EXPORT VectAlertesPersoPourDeclencheur {
        std::vector<ResRecherche> entrees;

        bool operator==(VectAlertesPersoPourDeclencheur const &) const { return false; }
        void Lis(nbk::FluxEntree &) {}
        uint64_t Ecris(nbk::FluxSortie &) const { return 0; }
    };

    // The trigger word identity order: word number first, then dictionary. A
    // word identity looks up the rules of that word.
    struct PlusPetitParMot {
        using is_transparent = void;
        bool operator()(std::shared_ptr<AlertePerso> const &a, std::shared_ptr<AlertePerso> const &b) const;
        bool operator()(std::shared_ptr<AlertePerso> const &a, IdMot const &b) const;
        bool operator()(IdMot const &a, std::shared_ptr<AlertePerso> const &b) const;
    };
    using AlertesParMot = std::multiset<std::shared_ptr<AlertePerso>, PlusPetitParMot>;
    // Keys are the trigger texts exactly as the rules give them.
    using TableDeclencheurs = nbk::TableChaine<VectAlertesPersoPourDeclencheur>;

    // What a three-way merge of lists came to.
    enum eResultatMerge : int32_t {
        kMergeReussi = 0,
        // An input exists but could not be read: nothing was written.
        kMergeEntreeIllisible = 1,
        // The merged list could not be written: the result's place is unchanged.
        kMergeEcritureEchouee = 2,
    };
    using EnsembleAlertes = std::set<std::shared_ptr<AlertePerso>>;

    // The guard of a bulk operation on one list: while it lives the list's writes
    // and notifications are held; its destruction writes the list and reports
    // everything at once.
    class LIBPARLANCE_EXPORT StOperationEnBlocSurMots : public StOperationEnBlocSurMotsAbs {
    public:
        explicit StOperationEnBlocSurMots(std::shared_ptr<DicoAlertesPerso> dico);
        StOperationEnBlocSurMots(StOperationEnBlocSurMots const &) = delete;
        StOperationEnBlocSurMots &operator=(StOperationEnBlocSurMots const &) = delete;
        ~StOperationEnBlocSurMots() override;

    private:
        std::shared_ptr<DicoAlertesPerso> dico;
    };

    // Keeps the context (which must outlive the collection) and makes the lexical
    // interface for it. The boolean has no effect.
    explicit AlertesPerso(ContextePerso &contexte, bool inutilise = false);
    AlertesPerso(AlertesPerso const &) = delete;
    AlertesPerso &operator=(AlertesPerso const &) = delete;
    ~AlertesPerso() override;

    // ---- Loading, saving and merging the lists ----
    // Appends to the documents to load the alert-rule records of the
    // preferences, then the network lists of the deployment that the records do
    // not name already (by path). Records already there stay.
    virtual void InitialiseListeDocumentsACharger();
    std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const { return documentsACharger; }
    // Loads every document to load whose file exists, and creates the missing
    // network lists; then stores whether the user may add lists and rebuilds
    // the tables. False only when a missing network list could not be created;
    // the other failures leave their message in erreur (the last one wins).
    virtual bool LisLesDicosSurDisque(UniChaine &erreur);
    // Documents are then opened read only (and no list may be added).
    virtual void MetsOuvertureEnLectureSeule(bool lectureSeule);
    bool DonneOuvertureEnLectureSeule() const { return ouvertureEnLectureSeule; }
    // Loads the list a record names (creating its file when asked and missing),
    // with the record's active and read-only states, then adds it as below.
    std::shared_ptr<DicoAlertesPerso> AjouteDico(DicoPrefUtilisateur const &document, UniChaine &erreur,
                                                 bool recreeTables, bool creeSiAbsent);
    // Adds a loaded list: refused (empty answer, erreur set) when the list failed
    // to read, or when a list of the same identifier is loaded and its file
    // still exists (a loaded list whose file is gone gives way). The list's
    // words are found again; the tables are rebuilt when asked; the addition
    // asks for every sentence to be analysed again; a list the documents to
    // load do not name is appended to them.
    std::shared_ptr<DicoAlertesPerso> AjouteDico(std::shared_ptr<DicoAlertesPerso> dico, UniChaine &erreur,
                                                 bool recreeTables);
    // Reads a list from a stream pair supplied by the host, then adds it as
    // above and, when asked, writes it to its output stream.
    std::shared_ptr<DicoAlertesPerso> AjouteDico(std::shared_ptr<nbk::FluxEntree> entree,
                                                 std::shared_ptr<nbk::FluxSortie> sortie, UniChaine nom,
                                                 UniChaine &erreur, bool recreeTables, bool ecris,
                                                 bool nouvelIdentifiant);
    // Unloads a list (its file stays): its rules are to be examined, the tables
    // are rebuilt and the documents to load forget it. An identifier that names
    // no loaded list only drops its records from the documents to load.
    void SupprimeDico(nbk::ChaineN const &identifiant);
    void SupprimeDico(std::shared_ptr<DicoAlertesPerso> const &dico);
    // Gives a loaded list a new random identifier, written to its file, and
    // renames its record; the new identifier, or empty (the list keeps its
    // identifier) when the list is not loaded or could not be written.
    nbk::ChaineN ModifierIdentifiant(nbk::ChaineN const &ancien);
    // Writes every loaded list; true only when each one was written (a list
    // under a bulk operation or that could not be read counts as not written).
    bool EcrisLesDicosSurDisque() const;
    // A list read for its identity, name and (when asked) rules, not loaded.
    // The path of a loaded list throws the integer -1; a file that exists but
    // cannot be opened raises nbk::exceptions::OuvertureEchouee.
    std::shared_ptr<DicoAlertesPerso> DonneInfosObjDico(UniChemin const &chemin, bool lisAlertes) const;
    std::shared_ptr<DicoAlertesPerso> DonneInfosObjDico(std::shared_ptr<nbk::FluxEntree> entree,
                                                        std::shared_ptr<nbk::FluxSortie> sortie,
                                                        bool lisAlertes) const;
    // The "Nom" stored in a list file; empty when it cannot be read.
    static UniChaine DonneAttributNom(UniChemin const &chemin);
    // The language sets a list may have: 1 << language of each loaded language
    // module, in load order.
    std::vector<uint32_t> DonneLanguesPossiblesPourDicos() const;
    // Three-way merge (last synchronised version, local version, other
    // version) written to the result. A missing ancestor file or a null
    // ancestor stream is the first synchronisation; any input that exists but
    // cannot be read stops the merge before anything is written.
    eResultatMerge Merge(std::shared_ptr<nbk::FluxEntree> ancetre, std::shared_ptr<nbk::FluxEntree> premier,
                         std::shared_ptr<nbk::FluxEntree> second, std::shared_ptr<nbk::FluxSortie> resultat) const;
    eResultatMerge Merge(UniChemin const &ancetre, UniChemin const &premier, nbk::TamponMemoire second,
                         UniChemin const &resultat) const;

    // ---- Access ----
    ContextePerso &DonneContextePerso() { return contexte; }
    ContextePerso const &DonneContextePerso() const { return contexte; }
    PrefsLingPub const &DonnePrefs() const;
    std::vector<std::shared_ptr<DicoAlertesPerso>> const &DonneDicos() const { return dicos; }
    // The first loaded list with that identifier; null when none.
    std::shared_ptr<DicoAlertesPerso> DonneDico(nbk::ChaineN const &identifiant) const;
    // No rule in either table.
    bool EstVide() const { return alertesParMot.empty() && tableDeclencheurs.Taille() == 0; }
    // The lexical interface the rules use; the collection keeps owning it.
    InterfaceRovavo *PreteRovavo() const { return rovavo.get(); }
    // Replaces the lexical interface (the host or a test supplies its own); the
    // previous one is destroyed. Null leaves the rules without lexicon: their words
    // are then not found again.
    void MetsRovavo(std::unique_ptr<InterfaceRovavo> nouveau);
    // The host's delegate, not owned; null when none.
    DelegueDonneesInfosPersonnelles *Delegue() const { return delegue; }
    void MetsDelegue(DelegueDonneesInfosPersonnelles *nouveau) { delegue = nouveau; }

    // ---- Trigger tables: the valid, normal rules of the active lists ----
    AlertesParMot const &DonneAlertesParMot() const { return alertesParMot; }
    TableDeclencheurs const &DonneTableDeclencheurs() const { return tableDeclencheurs; }
    // Rebuilds both tables (at the end of a series of changes).
    void FinModifs() { RecreeTableAlertes(); }
    // Takes one rule out of the tables (before the host changes it).
    void SupprimeAlerteDansTables(std::shared_ptr<AlertePerso> const &alerte);

    // ---- Rules inside a list ----
    // Adds the rule to the list, writes the list (unless in a bulk operation,
    // whose guard writes it at its end), enters the rule and reports it. False
    // when the list could not be written (the rule is added all the same).
    bool AjouteAlerteDansDico(std::shared_ptr<AlertePerso> const &alerte, std::shared_ptr<DicoAlertesPerso> const &dico);
    // Removes a rule from a list, writes the list and takes the rule out of the
    // tables; false, changing nothing, when the list or the rule is not there.
    bool SupprimeAlerteDansDico(nbk::ChaineN const &idAlerte, nbk::ChaineN const &idDico);
    // Enters a changed rule again (the caller took it out first) and reports it.
    void TermineModifications(std::shared_ptr<AlertePerso> const &alerte);

    // ---- Matching a text and word services ----
    // Every rule of the tables triggered in the text, by increasing position:
    // a trigger matches at the start of a run of the text (not a blank) and
    // ends at the end of the text or before a word separator; case is ignored
    // unless the rule respects it, typographic variants are unified, accents
    // count. Only rules of the language, and of the type asked (2: replacement
    // by a word; 1: check or replacement by a text; other: any). Positions and
    // lengths are UTF-16 units of the text.
    std::vector<ResRecherche> DonneAlertesPourTexte(nbk::ChaineN const &texte, eLangue langue,
                                                    eTypeAlertePerso type) const;
    // The rules triggered by that word, sorted by identifier.
    std::vector<std::shared_ptr<AlertePerso>> DonneAlertesPourMot(IdMot const &mot) const;
    // Removes the blanks at both ends of a typed word.
    void CorrigeChaineMot(nbk::ChaineN &mot) const;
    // The written variants of a word (none for null).
    std::vector<nbk::ChaineN> DonneVariantesPossibles(InterfaceRovavo_MotResultat const *mot) const;
    // The written forms of each inflection of a word, limited to the chosen
    // variants unless every variant is chosen (none for null).
    AlertePerso::FlexionsPossibles DonneFlexionsPossibles(InterfaceRovavo_MotResultat const *mot,
                                                          AlertePerso::Variantes const &variantes) const;
    // The name of an inflection, from the lexical interface (empty without one).
    UniChaine DonneChaineFlexion(uint16_t flexion, uint32_t categ, eLangue langue, eTypForme typeForme) const;

    // ---- Change tracking ----
    bool EstModifie() const override;
    bool ModificationParApplicationExterne() const override { return false; }
    bool PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &mots, UniChaine const &texte) const override;
    void OublieModifications() override;
    // Records a change of a list's state: 0 its rules are to be examined, 1 every
    // sentence is to be analysed again. A loaded list's tables are rebuilt.
    void MetsEtatDicoAlerte(nbk::ChaineN identifiant, eTypeChangementEtatDicoPerso etat);
    // Records the changed and removed rules of a list and tells the delegate
    // (when something is recorded).
    void NotifierDeleguay(nbk::ChaineN const &identifiant, nbk::ListeC<nbk::ChaineN> const &ids,
                          std::list<std::shared_ptr<AlertePerso>> const &supprimees);
    // Starts a bulk operation on a loaded list; for another identifier the guard
    // does nothing.
    std::unique_ptr<StOperationEnBlocSurMotsAbs> DonneStOperationEnBlocSurMots(nbk::ChaineN const &identifiant);

    // ---- Texts ----
    // The four predefined titles ("À vérifier", "Remplacer", "Reformuler",
    // "Autre…") in French (1) or English (2); none for another language. index,
    // when given, receives the position of the last one (3), or -1 without title.
    std::vector<UniChaine> DonneTitresFixes(eLangue langue, int64_t *index) const;
    // The same for a language set: French for 2, English for 4, none otherwise.
    std::vector<UniChaine> DonneTitresFixes(uint32_t ensembleLangues) const;
    // The titles the user gave to the rules of the loaded lists (active or not)
    // whose languages meet the set, the most used first (then in text order),
    // without empty ones and the fixed titles of the set; at most 10.
    std::vector<UniChaine> DonneTitresUtilisateur(uint32_t ensembleLangues) const;
    std::vector<UniChaine> DonneTitresUtilisateur(eLangue langue) const;
    // The explanation proposed when the user leaves it empty, in the language
    // given: "Privilégier « replacement »." when there is a replacement, "Vérifiez
    // l'emploi de ce mot." for a check-only rule, else empty.
    nbk::ChaineN DonneExplicationDeDefaut(nbk::ChaineN const &remplacement, eLangue langue,
                                          eTypeAlertePerso type) const;
    // For a rule: its textual correction in its language (French for the set 2
    // only, else English), or its correction word looked up by its code.
    nbk::ChaineN DonneExplicationDeDefaut(AlertePerso const &alerte) const;
    // For a correction word (empty for null): its written form, its language.
    nbk::ChaineN DonneExplicationDeDefaut(InterfaceRovavo_MotResultat const *mot) const;
    // The rule a new rule starts from: replacement by a word.
    AlertePerso DonneAlerteDefaut() const;

protected:
    // For fakes of the collection: starts with the given lexical interface (null:
    // none) instead of making one for the context.
    AlertesPerso(ContextePerso &contexte, std::unique_ptr<InterfaceRovavo> rovavo);

    void RecreeTableAlertes();
    void AjouteAlerteDansTables(std::shared_ptr<AlertePerso> const &alerte);
    void AjouteAlertePourDeclencheur(std::shared_ptr<AlertePerso> const &alerte, nbk::ChaineN const &declencheur,
                                     nbk::ChaineN const &remplacement);
    void SupprimeAlertePourDeclencheur(std::shared_ptr<AlertePerso> const &alerte, nbk::ChaineN const &declencheur);

private:
    // The alert-rule records of a serialised preference string.
    std::vector<DicoPrefUtilisateur> DonneListeDicos(UniChaine const &chaine) const;

    ContextePerso &contexte;
    std::vector<DicoPrefUtilisateur> documentsACharger;
    std::vector<std::shared_ptr<DicoAlertesPerso>> dicos;
    AlertesParMot alertesParMot;
    TableDeclencheurs tableDeclencheurs;
    std::map<nbk::ChaineN, eTypeChangementEtatDicoPerso> etatsDicosModifies;
    EnsembleAlertes alertesModifiees;
    EnsembleAlertes alertesAVerifier;
    EnsembleAlertes alertesEcartees;
    bool ouvertureEnLectureSeule = false;
    std::unique_ptr<InterfaceRovavo> rovavo;
    DelegueDonneesInfosPersonnelles *delegue = nullptr;
};

// A form found by the trigger search, with the data the search attached to it, its
// score and the alerts of the trigger.
struct LIBPARLANCE_EXPORT CandidatAlerte {
    nbk::ChaineN forme;
    std::vector<uint64_t> donnees;
    double score = 0.0;
    AlertesPerso::VectAlertesPersoPourDeclencheur alertes;
};

// The best candidates: at most the limit given to InsereCandidat, distinct forms, in
// ascending order of score (the first has the lowest).
struct LIBPARLANCE_EXPORT ListeCandidats {
    std::forward_list<CandidatAlerte> candidats;
    uint32_t nb = 0;
};

// Keeps the candidate if it is among the limite best (limite >= 1). A form already
// listed only takes a higher score and its data; otherwise the candidate is appended
// while there is room, or replaces the lowest when it scores higher.
LIBPARLANCE_EXPORT void InsereCandidat(ListeCandidats &liste, CandidatAlerte const &candidat, uint32_t limite);

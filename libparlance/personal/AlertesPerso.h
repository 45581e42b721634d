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
// Used on the thread that owns the personal context; no lock is taken.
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
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

class AlertePerso;
class ContextePerso;
class DelegueDonneesInfosPersonnelles;
class DicoAlertesPerso;
class InfoMot;
class InterfaceRovavo;
class PrefsLingPub;
enum class eLangue : int32_t;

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
    // move leaves the source empty.
    struct LIBPARLANCE_EXPORT VectAlertesPersoPourDeclencheur {
        std::vector<ResRecherche> entrees;
    };

    // The trigger word identity order: word number first, then dictionary.
    struct PlusPetitParMot {
        bool operator()(std::shared_ptr<AlertePerso> const &a, std::shared_ptr<AlertePerso> const &b) const;
    };
    using AlertesParMot = std::multiset<std::shared_ptr<AlertePerso>, PlusPetitParMot>;
    using TableDeclencheurs = std::map<nbk::ChaineN, VectAlertesPersoPourDeclencheur>;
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

    // ---- Loading, done by the collection's loading operations ----
    // Rebuilds the list of the alert-rule documents to load.
    virtual void InitialiseListeDocumentsACharger();
    // Reads the listed documents; a problem is described in message.
    virtual bool LisLesDicosSurDisque(UniChaine &message);
    // Documents are then opened read only.
    virtual void MetsOuvertureEnLectureSeule(bool lectureSeule);
    bool DonneOuvertureEnLectureSeule() const { return ouvertureEnLectureSeule; }
    // Adds a loaded list: refused (empty answer, erreur set) when the list failed
    // to read, or when a list of the same identifier is loaded and its file
    // still exists. The list's words are found again; the tables are rebuilt when
    // asked; the addition asks for every sentence to be analysed again.
    std::shared_ptr<DicoAlertesPerso> AjouteDico(std::shared_ptr<DicoAlertesPerso> dico, UniChaine &erreur,
                                                 bool recreeTables);

    // ---- Access ----
    ContextePerso &DonneContextePerso() { return contexte; }
    ContextePerso const &DonneContextePerso() const { return contexte; }
    PrefsLingPub const &DonnePrefs() const;
    std::vector<std::shared_ptr<DicoAlertesPerso>> const &DonneDicos() const { return dicos; }
    // The first loaded list with that identifier; null when none.
    std::shared_ptr<DicoAlertesPerso> DonneDico(nbk::ChaineN const &identifiant) const;
    // No rule in either table.
    bool EstVide() const { return alertesParMot.empty() && tableDeclencheurs.empty(); }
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
    // Adds the rule to the list, writes the list (unless in a bulk operation),
    // enters the rule and reports it.
    void AjouteAlerteDansDico(std::shared_ptr<AlertePerso> const &alerte, std::shared_ptr<DicoAlertesPerso> const &dico);
    // Removes a rule from a list, writes the list and takes the rule out of the
    // tables; false, changing nothing, when the list or the rule is not there.
    bool SupprimeAlerteDansDico(nbk::ChaineN const &idAlerte, nbk::ChaineN const &idDico);
    // Enters a changed rule again (the caller took it out first) and reports it.
    void TermineModifications(std::shared_ptr<AlertePerso> const &alerte);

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
    ContextePerso &contexte;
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

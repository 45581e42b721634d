#pragma once

// The advanced-search work (work type 16): the query the user built from the
// criteria, run by the engine's advanced-search controller off the GUI thread,
// and its result page, which sorts, pages and filters itself through page
// actions answered in place. A temporary work, never listed.
//
// Threads. The GUI thread calls every operation. The queries run one at a time
// on the work's computation queue, the page updates one at a time on its page
// queue; each block is given copies of what it reads (the query and both
// option tables), so the GUI may change them meanwhile. A query's result set
// and the option tables it points into live together in one shared record,
// which the mutex swaps; the record's own lock lets one thread at a time use
// the result set. Blocks that come back to the GUI thread hold a weak token of
// the controller and do nothing once it is gone; the destructor stops both
// queries and drains both queues.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"

class CritereRechercheAvancee;
class CtrlRecherche;
class CtrlRechercheAvancee;
class ResultatsRechercheAvancee;

namespace nbk {
class FileOperations;
} // namespace nbk

// The advanced-search window's observer of the work.
class CtrlRechercheObserver {
public:
    // New results (or a new count) are shown.
    virtual void ResultatsModifiays(CtrlRecherche *ctrl) = 0;
    // A query started.
    virtual void RechercheLancay(CtrlRecherche *ctrl) = 0;
    // The query shown changed.
    virtual void CritereModifiay(CtrlRecherche *ctrl) = 0;
    virtual ~CtrlRechercheObserver();
};

class CtrlRecherche : public CtrlDictionnaires {
public:
    using TableOptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;
    using TableOptionsRequete = nbk::TableTriee<UniChaine, uint64_t>;

    explicit CtrlRecherche(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    ~CtrlRecherche() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    int DonneGenreOuvrage() const override;
    bool EstDisponible() const override;
    int DonneGenreTemporaire() const override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    UniChaine DonneDonneesEtat() override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override;
    void Interromps() override;

    // Shows that query (cloned); the window's next refresh runs it.
    void LanceRechercheAvancee(std::shared_ptr<CritereRechercheAvancee> const &critere);
    // The same query searched in that language, as a new state shown.
    void ChangeLangue(eLangue langue);
    // Runs the current query again in the background.
    void _RafraichisDonnees();
    // Replaces the observer and tells the new one at once.
    void MetsObservateur(std::unique_ptr<CtrlRechercheObserver> observateur);
    // The user stops the running query: what it found so far is shown.
    void InterromptRechercheParUtilisateur();

    // The title of the results of that query (null: the current one).
    UniChaine DonneTitreResultats(std::shared_ptr<CritereRechercheAvancee> critere = {}) const;
    // The current query on one line, between guillemets.
    UniChaine DonneCritereEntreGuillemets() const;
    // The phrase that names the query's first criterion in the interface's
    // language ("Mot contient chev"): its label, its operator, a blank and
    // the text it searches. Empty for no criterion or without a context.
    UniChaine DonneDescriptionCritere(std::shared_ptr<CritereRechercheAvancee> const &critere) const;

    // The three parts of the results label: the count, the language with
    // "obtenu(s) avec", the criteria suffix.
    static UniChaine DonneEtiquetteNbResultats(CtrlRecherche const *ctrl, bool sansNombre);
    static UniChaine DonneEtiquetteObtenusAvec(CtrlRecherche const *ctrl, bool avecLangue, bool pluriel,
                                               eLangue langue);
    static UniChaine DonneEtiquetteCriteres(int nombreCriteres);

    // A clone of the query shown (never null).
    std::shared_ptr<CritereRechercheAvancee> DonneCritere() const;
    TableOptionsAffichage const &DonneOptionsAffichage() const { return optionsAffichage; }
    TableOptionsRequete const &DonneOptionsRequete() const { return optionsRequete; }
    bool DonneMasquerApercus() const { return masquerApercus; }
    // A query is running on the computation queue.
    bool EstEnCalcul() const;
    // Blocks the GUI thread until both queues are idle (tests, the benchmark).
    void AttendsFiles();

protected:
    // Updates the page in place: the producer runs on the page queue and its
    // script goes to the page. A newer update of the same kind overtakes an
    // older one that has not run yet.
    void RafraichissementAsynchrone(std::function<UniChaine()> producteur, UniChaine const &genre = UniChaine());

private:
    struct Calcul;

    void AppliqueOptionsParDefaut();
    void Notifie(void (CtrlRechercheObserver::*quoi)(CtrlRecherche *));
    std::shared_ptr<Calcul> DonneCalcul() const;
    // The script that puts the engine's text into the page's receiver.
    static UniChaine ScriptPourPage(UniChaine const &reponse);

    std::shared_ptr<CtrlRechercheAvancee> moteur;
    std::shared_ptr<CritereRechercheAvancee> critereCourant;
    TableOptionsAffichage optionsAffichage;
    TableOptionsRequete optionsRequete;
    bool resultatsVidesEnAttente = true;
    bool masquerApercus = false;

    // Guarded by the mutex: the last results with their tables, and their page.
    mutable std::mutex mutex;
    std::shared_ptr<Calcul> calcul;
    UniChaine xmlResultats;
    // The refresh tokens: one per pending page update, with its kind.
    std::vector<std::pair<uint64_t, UniChaine>> jetons;
    uint64_t prochainJeton = 1;

    // The run the GUI waits for; an older run's answer is dropped.
    std::atomic<uint64_t> generation{0};
    std::atomic<int> calculsEnCours{0};

    std::unique_ptr<CtrlRechercheObserver> observateur;
    std::unique_ptr<nbk::FileOperations> fileCalcul;
    std::unique_ptr<nbk::FileOperations> filePage;
    std::shared_ptr<bool> vivant = std::make_shared<bool>(true);
};

#pragma once

// The controller of an advanced search, bound to a personal context. It runs a
// query over every active dictionary source of the context in parallel, hands
// the forms found to the result set, and holds the two flags that another
// thread sets to stop a running query. The result set borrows through it the
// advanced-search index of a dictionary (its rhymes, the canonical forms and
// categories of its words) from the active sources of the context's dictionary
// search manager; every index taken is given back.

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/DelegueInterruptionRecherche.h"

class ContextePerso;
class CritereRechercheAvancee;
class CritereSimpleRechercheAvancee;
class IndexRechercheAvancee;
class InterfaceRovavo;
class ResultatsRechercheAvancee;

namespace nbk {
class FileOperations;
} // namespace nbk

// The delegate the sources poll while a query runs: an abrupt stop, or a stop
// the user asked for (whose partial result is still shown).
class LIBPARLANCE_EXPORT _DelegueRechercheAvancee : public rdico::DelegueInterruptionRecherche {
public:
    bool DoitInterrompre() override
    {
        return brusque.load(std::memory_order_relaxed) || parUtilisateur.load(std::memory_order_relaxed);
    }
    bool EstInterrompuParLUtilisateur() override { return parUtilisateur.load(std::memory_order_relaxed); }

    std::atomic<bool> brusque{false};
    std::atomic<bool> parUtilisateur{false};
};

class LIBPARLANCE_EXPORT CtrlRechercheAvancee {
public:
    using TableOptionsRecherche = nbk::TableTriee<UniChaine, uint64_t>;
    using TableOptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;

    // The context is the caller's and must outlive the controller.
    explicit CtrlRechercheAvancee(ContextePerso &contexte);
    CtrlRechercheAvancee(CtrlRechercheAvancee const &) = delete;
    CtrlRechercheAvancee &operator=(CtrlRechercheAvancee const &) = delete;
    virtual ~CtrlRechercheAvancee();

    ContextePerso &DonneContextePerso() const { return *contexte; }

    bool EstEnExecutionDeRequete() const { return enExecution.load(std::memory_order_relaxed); }
    // From any thread, while a query runs; a flag set while the controller is
    // idle is forgotten by the next run.
    void InterrompreBrusquement() { delegue->brusque.store(true, std::memory_order_relaxed); }
    void InterrompreBrusquementParLUtilisateur() { delegue->parUtilisateur.store(true, std::memory_order_relaxed); }
    bool DoitInterrompreBrusquement() const { return delegue->DoitInterrompre(); }
    bool DoitInterrompreBrusquementParLUtilisateur() const { return delegue->EstInterrompuParLUtilisateur(); }

    // Runs the query (cloned; the query options are adjusted in place) over the
    // active sources of the languages of "BitsLanguesActives", one block per
    // source on the queue, and returns the result set built from what they
    // found, with its timings. A stop the user asked for gives the partial
    // result, marked interrupted by the user; any other stop gives a result
    // with no words, marked interrupted. A source that throws does not stop the
    // others: once all have ended, the first failure is raised again here.
    ResultatsRechercheAvancee ExecuteRequete(std::shared_ptr<CritereRechercheAvancee> const &requete,
                                             TableOptionsRecherche &optionsRecherche,
                                             TableOptionsAffichage &optionsAffichage, InterfaceRovavo *rovavo,
                                             nbk::FileOperations &file);
    // The same on the global default queue.
    ResultatsRechercheAvancee ExecuteRequete(std::shared_ptr<CritereRechercheAvancee> const &requete,
                                             TableOptionsRecherche &optionsRecherche,
                                             TableOptionsAffichage &optionsAffichage, InterfaceRovavo *rovavo);
    // The page of a query that was not run, on that context.
    ResultatsRechercheAvancee DonneResultatsVides(std::shared_ptr<CritereRechercheAvancee> const &requete,
                                                  TableOptionsRecherche &optionsRecherche,
                                                  TableOptionsAffichage &optionsAffichage, ContextePerso &contexte);

    // An empty active group with the default operator.
    static std::shared_ptr<CritereRechercheAvancee> RequeteDeDefaut(UniChaine const &chaine);
    // Four word criteria on the string: starts with, contains, ends with, anagram.
    std::list<std::shared_ptr<CritereSimpleRechercheAvancee>> DonneRequetesRapidesAvecChaine(
        UniChaine const &chaine) const;

    // The index of the active source of that identifier, null when there is none.
    virtual IndexRechercheAvancee *PrendsIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico);
    // Gives an index back to its source; nothing when the source is gone.
    virtual void LibereIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico, IndexRechercheAvancee *index);

    // Fits the query options and the own options of the word criteria of the
    // root group to each other before a run (the root's direct members only).
    static void AjusteOptionsRecherche(std::shared_ptr<CritereRechercheAvancee> &requete,
                                       TableOptionsRecherche &optionsRecherche);

private:
    ContextePerso *contexte;
    std::atomic<bool> enExecution{false};
    std::unique_ptr<_DelegueRechercheAvancee> delegue;
};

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
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/DelegueInterruptionRecherche.h"

class ContexteLocalisation;
class ContextePerso;
class DescriptionCritere;
class CritereRechercheAvancee;
class CritereSimpleRechercheAvancee;
class IndexRechercheAvancee;
class InterfaceRovavo;
class ResultatsRechercheAvancee;

namespace nbk {
class FileOperations;
} // namespace nbk

namespace rdico {
class InfoFormeDico;
} // namespace rdico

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

// The three parts of a simple criterion as its long form shows them, each with
// whether it is emphasised, so that a caller can lay them out itself. The
// operator text may hold "{1}" where the value goes. The extra values are the
// named values a caller needs to build a link for the criterion.
struct LIBPARLANCE_EXPORT TripletChaineCritere {
    UniChaine critere;
    bool critereEnEvidence = false;
    UniChaine operateur;
    bool operateurEnEvidence = false;
    UniChaine valeur;
    bool valeurEnEvidence = false;
    nbk::TableTriee<UniChaine, UniChaine> valeursSupplementaires;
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
    // The query a page link carries ("criteres" inside "parametresOptions"),
    // run over the sources on the global default queue or on the given one;
    // empty, and nothing is run, when the link holds no readable query.
    std::unique_ptr<ResultatsRechercheAvancee> ExecuteRequete(ParametresLien parametres,
                                                              TableOptionsRecherche &optionsRecherche,
                                                              TableOptionsAffichage &optionsAffichage,
                                                              InterfaceRovavo *rovavo);
    std::unique_ptr<ResultatsRechercheAvancee> ExecuteRequete(ParametresLien const &parametres,
                                                              TableOptionsRecherche &optionsRecherche,
                                                              TableOptionsAffichage &optionsAffichage,
                                                              InterfaceRovavo *rovavo, nbk::FileOperations &file);
    // The query of a page link, its saved options landing in the two tables;
    // null when the link holds none or it cannot be read. Never throws for
    // what the link holds.
    static std::shared_ptr<CritereRechercheAvancee> LisRequeteDeLien(ParametresLien const &parametres,
                                                                     TableOptionsRecherche &optionsRecherche,
                                                                     TableOptionsAffichage &optionsAffichage);
    // Restores the two option tables from the state text of a page
    // ("optionsRequete" and "optionsAffichage", each a nested query string):
    // the names it holds replace their entries, the others stay. What cannot
    // be read is skipped.
    static void DeserialiseEtatQueryString(UniChaine const &etat, TableOptionsRecherche &optionsRecherche,
                                           TableOptionsAffichage &optionsAffichage);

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
    // The same for the dictionary that holds the form; null, or nothing, without a form.
    IndexRechercheAvancee *PrendsIndexRechercheAvanceeSelonForme(std::shared_ptr<rdico::InfoFormeDico const> forme);
    void LibereIndexRechercheAvanceeSelonForme(std::shared_ptr<rdico::InfoFormeDico const> forme,
                                               IndexRechercheAvancee *index);

    // The short text of a query (headword field, recent requests, favourites):
    // one line per active simple criterion, the lines of a group joined by its
    // logical word. Within a simple search, the "Correspond" operator and every
    // operator can be left out; with formatage, values are wrapped in
    // "<b>…</b>" and group words in "<s>…</s>".
    static UniChaine PreteFormeAbregee(ContextePerso const &contexte, std::shared_ptr<CritereRechercheAvancee> requete,
                                       bool masqueCorrespond, bool masqueOperateurs, bool formatage);

    // The criterion, operator and value texts of a simple criterion in the
    // language of the locale.
    static TripletChaineCritere PreteTripletFormeLong(ContexteLocalisation const &localisation, DLocale locale,
                                                      std::shared_ptr<CritereSimpleRechercheAvancee> critere,
                                                      DescriptionCritere const &description);
    static TripletChaineCritere PreteTripletFormeLong(ContextePerso const &contexte,
                                                      std::shared_ptr<CritereSimpleRechercheAvancee> critere,
                                                      DescriptionCritere const &description);
    // The sentence that describes the query in full, its sentences joined by the
    // group words ("ET", "OU"); with formatage, marked as the formatted form.
    static UniChaine PreteFormeLongue(ContexteLocalisation const &localisation, DLocale locale,
                                      std::shared_ptr<CritereRechercheAvancee> requete, bool formatage);
    static UniChaine PreteFormeLongue(ContextePerso const &contexte, std::shared_ptr<CritereRechercheAvancee> requete,
                                      bool formatage);
    // The sentence of one simple criterion with its emphasised parts in "<b>…</b>".
    static UniChaine PreteFormeLongueAvecFormatage(ContexteLocalisation const &localisation, DLocale locale,
                                                   std::shared_ptr<CritereSimpleRechercheAvancee> critere);
    static UniChaine PreteFormeLongueAvecFormatage(ContextePerso const &contexte,
                                                   std::shared_ptr<CritereSimpleRechercheAvancee> critere);

    // Whether an active simple criterion of the query shows a value that allows
    // a wildcard search (the first one, in order); motJoker, when given,
    // receives that value.
    static bool EstRechercheAvecJoker(ContextePerso const &contexte, std::shared_ptr<CritereRechercheAvancee> requete,
                                      UniChaine *motJoker = nullptr);

    // Fits the query options and the own options of the word criteria of the
    // root group to each other before a run (the root's direct members only).
    static void AjusteOptionsRecherche(std::shared_ptr<CritereRechercheAvancee> &requete,
                                       TableOptionsRecherche &optionsRecherche);

private:
    ContextePerso *contexte;
    std::atomic<bool> enExecution{false};
    std::unique_ptr<_DelegueRechercheAvancee> delegue;
};

// The run of a query by the advanced-search controller: it builds the result
// set, so it lives with it, above the criteria.

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/Performance.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

namespace {

// Sets a flag back to false however the scope ends.
template <typename Drapeau>
struct RemiseAFaux {
    // Keeps a reference, so the flag must outlive the guard. Copying is deleted because a second
    // guard on the same flag could clear it while the first scope is still running.
    explicit RemiseAFaux(Drapeau &d) : drapeau(d) {}
    RemiseAFaux(RemiseAFaux const &) = delete;
    RemiseAFaux &operator=(RemiseAFaux const &) = delete;
    // Relaxed order is enough for the flag's own value, but it publishes no other data: nothing
    // may rely on this store to see results written before it.
    ~RemiseAFaux() { drapeau.store(false, std::memory_order_relaxed); }
    Drapeau &drapeau;
};

// Used by ExecuteRequete only when the options hold no entry for the active languages. An entry
// that is present, even zero, is kept.
constexpr uint64_t kFrancaisEtAnglais = 6;

// The queue the runs without one of their own go through.
nbk::FileOperations &FileGlobale()
{
    // The default queue can be gone, in which case a null pointer comes back. Throwing here stops
    // the run before a reference is made from that null pointer.
    nbk::FileOperations *file = nbk::FileOperations::GlobaleDeDefaut();
    if (file == nullptr)
        throw std::logic_error("recherche avancée : file d'opérations globale libérée");
    return *file;
}

} // namespace

ResultatsRechercheAvancee CtrlRechercheAvancee::ExecuteRequete(std::shared_ptr<CritereRechercheAvancee> const &requete,
                                                               TableOptionsRecherche &optionsRecherche,
                                                               TableOptionsAffichage &optionsAffichage,
                                                               InterfaceRovavo *rovavo)
{
    // Hands over to the overload that takes a queue, so both forms follow the same steps and
    // differ only in where the dictionary blocks run.
    return ExecuteRequete(requete, optionsRecherche, optionsAffichage, rovavo, FileGlobale());
}

ResultatsRechercheAvancee CtrlRechercheAvancee::ExecuteRequete(std::shared_ptr<CritereRechercheAvancee> const &requete,
                                                               TableOptionsRecherche &optionsRecherche,
                                                               TableOptionsAffichage &optionsAffichage,
                                                               InterfaceRovavo *rovavo, nbk::FileOperations &file)
{
    // The run works on its own clone, so the adjustment below and the result set do not use the
    // caller's object. A null query gives a null clone, which is passed on as it is.
    std::shared_ptr<CritereRechercheAvancee> clone = requete ? requete->Clone() : nullptr;
    AjusteOptionsRecherche(clone, optionsRecherche);
    // The table belongs to the caller: the default written here is still in it after the call, and
    // the result set receives the same table.
    if (!optionsRecherche.Contient(rdico::BitsLanguesActives))
        optionsRecherche[rdico::BitsLanguesActives] = kFrancaisEtAnglais;

    double tempsTotal = 0, tempsMots = 0, tempsResultats = 0;
    // The timer sits in an optional so that it can be ended by hand before tempsTotal is read. It
    // is declared after the variable it points to, so it is also destroyed first when the function
    // leaves early.
    std::optional<nbk::Performance> chronoTotal(std::in_place, &tempsTotal);
    enExecution.store(true, std::memory_order_relaxed);
    // Both stop flags are lowered before the work starts, so a stop asked during an earlier run
    // does not end this one. A stop that arrives between the raising of enExecution and these
    // stores is dropped too.
    delegue->brusque.store(false, std::memory_order_relaxed);
    delegue->parUtilisateur.store(false, std::memory_order_relaxed);
    // The guards cover every exit: the normal return, the abandoned return and an exception raised
    // by a source. The flags are cleared only when the function ends, so the tests on the delegate
    // further down still see a stop asked during the run.
    RemiseAFaux gardeExecution(enExecution);
    RemiseAFaux gardeBrusque(delegue->brusque);
    RemiseAFaux gardeUtilisateur(delegue->parUtilisateur);

    // Holds one name and one duration per source, at the same index as in the source list. It
    // stays outside the inner block because the result set receives it at the end.
    nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> temps;
    std::vector<rdico::ListeInfoFormes> trouvees;
    {
        nbk::Performance chronoMots(&tempsMots);
        nbk::ListeT<rdico::InterfaceRechercheDico *> const sources =
            contexte->DonneGestionnaireRechercheDico().RecherchesDicos(
                static_cast<uint32_t>(optionsRecherche.ValeurPour(rdico::BitsLanguesActives)), 0);
        uint64_t const n = sources.Taille();
        // Both lists get their full size before the parallel loop. Each block then writes only to
        // its own index and no list grows while other threads hold references into it. With 3
        // sources, block 2 touches only temps[2] and trouvees[2].
        trouvees.resize(n);
        for (uint64_t i = 0; i < n; ++i)
            temps.Ajoute(nbk::Paire<nbk::ChaineN, double>(nbk::ChaineN(), 0.0));

        // The forced values go into a copy read by the dictionaries alone. The caller's table,
        // which the result set is built with, keeps the user's choices.
        TableOptionsRecherche optionsDicos = optionsRecherche;
        optionsDicos[rdico::SlmtFormeCanonique] = 0;
        optionsDicos[rdico::AccepteNonAlpha] = 1;
        // Only filter level 1 gives 1 here; any other level, such as 0 or 2, gives 0.
        optionsDicos[rdico::AvecCensure] = contexte->DonnePrefsPrivees().DonneNiveauFiltrage() == 1 ? 1 : 0;

        // A source that fails must not take the others down with it, nor end
        // the program on a worker thread: its failure is kept, and the first
        // one (in source order) is raised here once every block has ended.
        std::vector<std::exception_ptr> echecs(n);
        std::shared_ptr<CritereRechercheAvancee const> const requeteDicos = clone;
        // The block captures everything by reference, so the lists, options and failures must stay
        // alive until the loop below has ended. They do, since they are all declared before it in
        // this function.
        auto const bloc = [&](uint64_t i) {
            try {
                rdico::InterfaceRechercheDico *source = sources[i];
                temps[i].first = source->DonneIdentDico();
                nbk::Performance chronoSource(&temps[i].second);
                source->DonneMotsAvecRechercheAvancee(requeteDicos, optionsDicos, trouvees[i], delegue.get());
            } catch (...) {
                echecs[i] = std::current_exception();
            }
        };
        nbk::GroupeTachesAidees::PourChaque(n, bloc, &file);
        // The loop stops at the first stored failure. If sources 1 and 3 both failed, the failure
        // of source 1 is raised and that of source 3 is dropped with the list.
        for (std::exception_ptr const &e : echecs)
            if (e)
                std::rethrow_exception(e);
    }

    // Three outcomes are told apart: no stop gives the full result, a stop by the user goes on and
    // keeps the words found so far, and any other stop ends here with an empty result.
    if (delegue->DoitInterrompre() && !delegue->EstInterrompuParLUtilisateur()) {
        // Abandoned: no words, but marked so that no page takes it for a
        // search that found nothing.
        ResultatsRechercheAvancee abandon(*contexte);
        abandon.InitResultatsVides(this, clone, &optionsRecherche, &optionsAffichage);
        if (abandon.Privee() != nullptr)
            abandon.Privee()->interrompuBrusquement = true;
        return abandon;
    }

    ResultatsRechercheAvancee resultat(*contexte);
    {
        nbk::Performance chronoResultats(&tempsResultats);
        rdico::ListeInfoFormes toutes;
        // Words are joined in source order, not in the order the threads finished, so the list
        // does not depend on timing. Nothing is merged here: a word found by two sources is added
        // twice.
        for (rdico::ListeInfoFormes const &formes : trouvees)
            for (uint64_t j = 0; j < formes.Taille(); ++j)
                toutes.Ajoute(formes[j]);
        resultat.Init(this, clone, toutes, &optionsRecherche, &optionsAffichage, delegue.get(), rovavo);
        // Tested after Init, so a stop asked by the user while the results were being built is
        // marked as well.
        if (delegue->EstInterrompuParLUtilisateur())
            resultat.InterrompreBrusquementParLUtilisateur();
    }
    // Ending the timer here fixes tempsTotal before it is read on the next line; the other two
    // durations were closed by their own blocks.
    chronoTotal.reset();
    resultat.MetsTempsExecutionTotal(tempsTotal);
    resultat.MetsTempsExecutionCalculMots(tempsMots);
    resultat.MetsTempsExecutionCalculMotsDicos(temps);
    resultat.MetsTempsExecutionCalculResultats(tempsResultats);
    return resultat;
}

// Runs no search and touches none of the execution flags. The result is tied to the context given
// as argument, and the query is passed on without being cloned.
ResultatsRechercheAvancee CtrlRechercheAvancee::DonneResultatsVides(std::shared_ptr<CritereRechercheAvancee> const &requete,
                                                                    TableOptionsRecherche &optionsRecherche,
                                                                    TableOptionsAffichage &optionsAffichage,
                                                                    ContextePerso &autre)
{
    ResultatsRechercheAvancee resultat(autre);
    resultat.InitResultatsVides(this, requete, &optionsRecherche, &optionsAffichage);
    return resultat;
}

std::unique_ptr<ResultatsRechercheAvancee> CtrlRechercheAvancee::ExecuteRequete(ParametresLien parametres,
                                                                               TableOptionsRecherche &optionsRecherche,
                                                                               TableOptionsAffichage &optionsAffichage,
                                                                               InterfaceRovavo *rovavo)
{
    return ExecuteRequete(parametres, optionsRecherche, optionsAffichage, rovavo, FileGlobale());
}

std::unique_ptr<ResultatsRechercheAvancee> CtrlRechercheAvancee::ExecuteRequete(ParametresLien const &parametres,
                                                                               TableOptionsRecherche &optionsRecherche,
                                                                               TableOptionsAffichage &optionsAffichage,
                                                                               InterfaceRovavo *rovavo,
                                                                               nbk::FileOperations &file)
{
    // The link is read first, with the same two option tables the run then receives, so whatever
    // the reading puts in them applies to the search.
    std::shared_ptr<CritereRechercheAvancee> const requete =
        LisRequeteDeLien(parametres, optionsRecherche, optionsAffichage);
    // A null pointer tells the caller that the link gave no query, which differs from a result set
    // without words.
    if (!requete)
        return nullptr;
    return std::make_unique<ResultatsRechercheAvancee>(
        ExecuteRequete(requete, optionsRecherche, optionsAffichage, rovavo, file));
}

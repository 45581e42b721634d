/*
 * Runs one correction session: requests become tasks on a serial strand, sentence analyses run
 * beside them on pool threads, and results leave as events in a locked journal that the host
 * empties. The orchestrator asks DonneProchaineTache for work; when the engine's last task ends,
 * FinTachesAnalyse posts the check that may report the end of that document version. A failing
 * task goes through TermineSessionSync, which raises the closing flag that stops new posts, events
 * and analyses. State lives in Etat, where the engine's scheduler, the journal and the statistics
 * have a lock each.
 */
#include "LibQuorvel/corrector/CorrecteurAsync.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/TacheAnalyse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/ResAnalyse.h"

namespace asio = boost::asio;

namespace correcteur::async {

namespace {

// The source location of a log line: the file name only.
std::string Emplacement(char const *fichier, int ligne)
{
    char const *nom = std::strrchr(fichier, '/');
    return std::string(nom != nullptr ? nom + 1 : fichier) + ":" + std::to_string(ligne);
}

std::string Joins(std::vector<std::string> const &causes)
{
    if (causes.size() == 1)
        return causes.front();
    std::string texte;
    for (std::string const &c : causes)
        texte += c + "\n\t";
    return texte;
}

std::string MessageEchec(std::exception_ptr echec)
{
    // Rethrowing is the way to reach the exception's type and text. echec must not be null, since
    // rethrowing a null exception_ptr is undefined. What does not derive from std::exception gives
    // only the general sentence.
    try {
        std::rethrow_exception(std::move(echec));
    } catch (std::exception const &ex) {
        return std::string("Erreur interne du correcteur : ") + ex.what() + "\n";
    } catch (...) {
        return "Erreur interne du correcteur.\n";
    }
}

} // namespace

std::string ExtraitPourJournal(nbk::ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    if (t.size() <= 40)
        return to_string(texte);
    // The limit counts UTF-16 units. If the unit at index 39 is a high surrogate, its partner
    // would fall outside, so n drops to 39 and the excerpt ends before the pair.
    std::size_t n = 40;
    // Never cut a surrogate pair.
    if (n > 0 && t[n - 1] >= 0xD800 && t[n - 1] < 0xDC00)
        --n;
    return to_string(nbk::ChaineN(t.substr(0, n))) + "…";
}

// Moves the log and rephrasing functions out of options, so later code must read them through e.
// debutSession is the origin of the initial analysis time that EnvoieFinAnalyseSync measures.
CorrecteurAsync::Etat::Etat(CorrecteurAsync &c, OptionsSessionCorrecteurAsync &options, Notification n)
    : bassinAnalyseurs(&options.bassinAnalyseurs), notification(std::move(n)),
      trace("CorrecteurAsync", options.traceParent, StTrace::kAucuneOption), contextePerso(&options.contextePerso),
      idSession(options.idSession), debutSession(libquorvel::Ticks100ns()), loggeur(std::move(options.loggeur)),
      clientCorr(c, options.optionsCalculsIncrementaux, options.journalCorrections),
      analyseSimplifiee(options.analyseSimplifiee), traiterXsl(options.traiterXsl),
      reformulation(std::move(options.reformulation))
{
}

// The four callbacks given to the base dereference e, which is still null while the base is built,
// so none may run before the body has filled it. A failure reported by the base enters through
// RapporteEchec.
CorrecteurAsync::CorrecteurAsync(OptionsSessionCorrecteurAsync options, Notification notification)
    : CorrecteurAsyncOrchestrateur(
          options.bassinFils, [this] { return DonneProchaineTache(); },
          [this] { return e->bassinAnalyseurs->Prete(); },
          [this](std::unique_ptr<AnalyseurML> a) { e->bassinAnalyseurs->Rends(std::move(a)); },
          [this](std::exception_ptr echec) { RapporteEchec(std::move(echec)); })
{
    // Both checks come before Etat is built, because building it moves the notification and the
    // log functions away. secondaire is not checked and may be empty.
    if (!notification)
        throw std::invalid_argument("CorrecteurAsync : la fonction de notification est vide.");
    if (!options.loggeur.info || !options.loggeur.erreur)
        throw std::invalid_argument("CorrecteurAsync : les fonctions du Loggeur doivent être appelables.");
    e = std::make_unique<Etat>(*this, options, std::move(notification));
    e->analyseurSequentiel = std::make_unique<AnalyseurML>();
    // No table of load errors: the creation throws when no module serves the
    // context.
    e->ctrlCorr.reset(CtrlCorr::CreeInstance(*e->contextePerso, &e->clientCorr, eLangue::Invalide, nullptr));
    if (!e->ctrlCorr)
        throw std::runtime_error("CorrecteurAsync : aucun module de langue ne peut servir le contexte personnel.");

    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    conteneur.callbackNouveauDecoupage = CorrecteurAsyncHelper::DonneCallbackNouveauDecoupage(this);
    conteneur.callbackPhraseSupprimee = CorrecteurAsyncHelper::DonneCallbackPhraseSupprimee(this);
    conteneur.callbackNouvelleAnalyse = CorrecteurAsyncHelper::DonneCallbackNouvelleAnalyse(this);
    auto const optionsCalculs = e->clientCorr.options;
    if ((optionsCalculs & 0x1) != 0 && (optionsCalculs & 0x8) == 0)
        conteneur.callbackNouveauxSignesJumelesPourDecoupage =
            CorrecteurAsyncHelper::DonneCallbackNouveauxSignesJumelesPourDecoupage(this);
    conteneur.PrendsCallbackStatistiquesTotaux(
        CorrecteurAsyncHelper::DonneCallbackMajStatistiquesTotaux(this, e->compteurNbMots));
    conteneur.PrendsCallbackStatistiquesLisibilite(CorrecteurAsyncHelper::DonneCallbackMajStatistiquesLisibilite(this));
    CorrecteurAsyncHelper::InstalleCallbacksRepetitions(this);
    CorrecteurAsyncHelper::InstalleCalculsGroupesGlobaux(this);

    // Published to the other threads.
    e->filCourant.store(DonneFilSequentiel(), std::memory_order_release);
}

CorrecteurAsync::~CorrecteurAsync()
{
    // A host that forgot to stop the session must not leave work running on
    // a destroyed object.
    InterrompreEtAttendre();
    e->filCourant.store(nullptr, std::memory_order_release);
    if (e->ctrlCorr) {
        // Detached before Raz, since these callbacks were made for this session and clearing the
        // engine could otherwise call into it while it is torn down. The new-cut callback gets an
        // empty function, so it can still be called.
        correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
        conteneur.callbackNouveauDecoupage = [](auto const &, auto const &, auto const &) {};
        conteneur.callbackNouveauxSignesJumelesPourDecoupage = nullptr;
        conteneur.callbackNouvelleAnalyse = nullptr;
        conteneur.PrendsCallbackStatistiquesTotaux({});
        conteneur.PrendsCallbackStatistiquesLisibilite({});
        CorrecteurAsyncHelper::RetireCallbacksRepetitions(this);
        e->ctrlCorr->Raz();
    }
    {
        std::lock_guard l(e->verrouJournal);
        e->journalEvenements.clear();
    }
    {
        std::lock_guard l(e->verrouResultatsLocaux);
        e->resultatsLocauxEnAttente.clear();
    }
    e->resultatsLibparlanceParPhrase.clear();
    e->detectionsComplementairesEnAttente.clear();
    // The engine was created with the address of e->clientCorr, so it is destroyed here, while
    // that object still exists, and not left to the order of Etat's members.
    e->ctrlCorr.reset();
    e->phrases.clear();
    e->analyseurSequentiel.reset();
}

// ---- The strand ----

bool CorrecteurAsync::TraiterSurFilCorrecteur(std::function<void()> tache, MemeEnFermeture memeEnFermeture,
                                              TacheAttente)
{
    // Refusal applies to new tasks only; one queued before the session closed still runs.
    // MemeEnFermeture::Oui lets work in during closing.
    if (memeEnFermeture == MemeEnFermeture::Non && e->enFermeture.load())
        return false;
    ExecuteOperationAsync([this, tache = std::move(tache)] {
        e->filCourant.load(std::memory_order_acquire);
        try {
            tache();
        } catch (...) {
            ErreurSync(MessageEchec(std::current_exception()));
        }
    });
    return true;
}

void CorrecteurAsync::Poste(std::function<void()> tache)
{
    TraiterSurFilCorrecteur(std::move(tache), MemeEnFermeture::Non, TacheAttente::Non);
}

void CorrecteurAsync::RapporteEchec(std::exception_ptr echec)
{
    std::string message = MessageEchec(std::move(echec));
    Poste([this, message = std::move(message)] { ErreurSync(message); });
}

// ---- Dispatch ----

void CorrecteurAsync::Appliquer(Action const &action)
{
    // A valueless action has index variant_npos; without this check it would reach the default
    // case and index nbActions far out of range.
    if (action.valueless_by_exception())
        throw std::bad_variant_access();
    std::size_t const index = action.index();
    // The case numbers are positions in the Action variant, so reordering its alternatives means
    // renumbering here. An alternative past 27 reaches the default, which ends the session from
    // the strand.
    switch (index) {
    case 0: AppliquerCorrection(std::get<0>(action)); return;
    case 1: AppliquerReglages(std::get<1>(action)); return;
    case 2: AppliquerReglagesPredefinis(std::get<2>(action)); return;
    case 3: ChangerAmbiguite(std::get<3>(action)); return;
    case 4: ChangerEtatInterface(std::get<4>(action)); return;
    case 5: ChangerFiltreCorrection(std::get<5>(action)); return;
    case 6: ChangerLanguesActives(std::get<6>(action)); return;
    case 7: ChangerLanguesAAfficher(std::get<7>(action)); return;
    case 8: ChangerOptionsRechercheLinguistique(std::get<8>(action)); return;
    case 9: DesynchronisationTexteur(); return;
    case 10: DonnerAnalyseDetaillee(std::get<10>(action)); return;
    case 11: DonnerAnalysesDetailleesAImprimer(std::get<11>(action)); return;
    case 12: DonnerInfobulleComplete(std::get<12>(action)); return;
    case 13: DonnerPropositionsLexicales(std::get<13>(action)); return;
    case 14: DonnerPropositionsSynonymiques(std::get<14>(action)); return;
    case 15: DonnerStylesInfobulles(std::get<15>(action)); return;
    case 16: Erreur(); return;
    case 17: ForcerLangue(std::get<17>(action)); return;
    case 18: Initialiser(std::get<18>(action)); return;
    case 19: InterrompreAnalyse(std::get<19>(action)); return;
    case 20: return; // the personal dictionaries come through MajDicoPerso with its confirmation
    case 21: MajMotsIgnores(std::get<21>(action)); return;
    case 22: PrevoirAjoutsDicoPerso(std::get<22>(action)); return;
    case 23: PrevoirAjoutsDicoPersoAlertes(std::get<23>(action)); return;
    case 24: RemplacerTexte(std::get<24>(action)); return;
    case 25: SupprimerMotsIgnores(std::get<25>(action)); return;
    case 26: Synchro(std::get<26>(action)); return;
    case 27: UnifierAvecVariante(std::get<27>(action)); return;
    default: Poste([this, index] { ActionNonPriseEnChargeSync(index); }); return;
    }
}

void CorrecteurAsync::ActionNonPriseEnChargeSync(std::size_t index)
{
    {
        // The lock ends with this block because ErreurSync goes on to take it in
        // TermineSessionSync.
        std::lock_guard l(e->verrouStatistiques);
        ++e->statistiques.nbActions[index];
        ++e->statistiques.nbActionsNonPrisesEnCharge;
    }
    ErreurSync(std::string("Action non prise en charge par ce correcteur : ") + NomAction(index) + ".\n");
}

void CorrecteurAsync::Erreur()
{
    Poste([this] { ErreurSync(); });
}

void CorrecteurAsync::DesynchronisationTexteur()
{
    Poste([this] { e->Compte(9); });
}

void CorrecteurAsync::FinTachesAnalyse()
{
    Poste([this] { EnvoieFinAnalyseSync(); });
}

// ---- Journal ----

void CorrecteurAsync::ModifierJournalEvenements(std::function<void(std::vector<Evenement> &)> const &modification)
{
    if (e->enFermeture.load())
        return;
    // The notification runs after Impl has released the journal lock, so a host that drains the
    // journal inside the callback does not deadlock.
    if (ModifierJournalEvenementsImpl(modification))
        e->notification();
}

bool CorrecteurAsync::ModifierJournalEvenementsImpl(std::function<void(std::vector<Evenement> &)> const &modification)
{
    // Does not test enFermeture, which lets TermineSessionSync append its last event after raising
    // that flag. verrouStatistiques is taken below while this lock is held, so code that holds the
    // statistics lock must not call in here.
    std::lock_guard l(e->verrouJournal);
    // Events from this index on are taken as the new ones, so modification must only append; an
    // earlier insertion or removal would make the count below wrong.
    std::size_t const avant = e->journalEvenements.size();
    modification(e->journalEvenements);
    // Every earlier event was filtered when it came in: only the new ones can
    // go, and the removed kinds are never counted.
    if (e->analyseSimplifiee)
        FiltrerEvenementsAnalyseSimplifieeSync(e->journalEvenements);
    for (std::size_t i = avant; i < e->journalEvenements.size(); ++i)
        AjusterStatistiquesEvenementsSync(e->journalEvenements[i]);
    // True on the change from empty to non-empty. With avant 0 and two events added, one of them
    // filtered out, the size is 1 and the host is told; with avant 3 it was told before and has
    // yet to drain.
    return avant == 0 && !e->journalEvenements.empty();
}

namespace {

// The position of T among the alternatives of the variant.
template <typename T, typename... Ts>
constexpr std::size_t IndexDans(std::variant<Ts...> const *)
{
    // The fold stops at the first match, having counted the types before it. For T = B among A, B,
    // C, A raises i to 1 and B ends the fold, giving 1. An absent type gives the number of
    // alternatives.
    std::size_t i = 0;
    (void)((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
    return i;
}

template <typename T>
constexpr std::size_t IndexEvenement()
{
    return IndexDans<T>(static_cast<Evenement const *>(nullptr));
}

} // namespace

bool CorrecteurAsync::EstEvenementAnalyseSimplifiee(Evenement const &evenement)
{
    // Labels are computed from the types, so reordering the variant does not break this switch.
    // Erreur must stay in the list, or a simplified session would lose the event that tells its
    // host it has ended.
    switch (evenement.index()) {
    case IndexEvenement<evenements::AnalyseLocaleSimple>():
    case IndexEvenement<evenements::Vigimel>():
    case IndexEvenement<evenements::Erreur>():
    case IndexEvenement<evenements::FinAnalyse>():
    case IndexEvenement<evenements::InfobulleComplete>():
    case IndexEvenement<evenements::NouveauDecoupage>():
    case IndexEvenement<evenements::StylesInfobulles>():
        return true;
    case std::variant_npos:
        throw std::bad_variant_access();
    default:
        return false;
    }
}

void CorrecteurAsync::FiltrerEvenementsAnalyseSimplifieeSync(std::vector<Evenement> &journal)
{
    // Stable compaction in place: libre is the next slot to fill while a second iterator walks
    // ahead. For kept, dropped, kept, libre stops at 1, the event at 2 moves into 1, and erase
    // cuts from 2.
    auto libre = journal.begin();
    while (libre != journal.end() && EstEvenementAnalyseSimplifiee(*libre))
        ++libre;
    if (libre == journal.end())
        return;
    for (auto it = std::next(libre); it != journal.end(); ++it) {
        if (EstEvenementAnalyseSimplifiee(*it))
            *libre++ = std::move(*it);
    }
    journal.erase(libre, journal.end());
}

void CorrecteurAsync::AjusterStatistiquesEvenementsSync(Evenement const &evenement)
{
    // TermineSessionSync counts errors itself in nbEvenementsErreur; counting here would record
    // them twice.
    if (std::holds_alternative<evenements::Erreur>(evenement))
        return;
    std::lock_guard l(e->verrouStatistiques);
    ++e->statistiques.nbEvenements[evenement.index()];
}

void CorrecteurAsync::AjoutEvenementJournal(Evenement evenement)
{
    ModifierJournalEvenements([&evenement](std::vector<Evenement> &j) { j.push_back(std::move(evenement)); });
}

std::vector<Evenement> CorrecteurAsync::ConsommerJournalEvenements()
{
    std::lock_guard l(e->verrouJournal);
    return std::exchange(e->journalEvenements, {});
}

void CorrecteurAsyncHelper::Journalise(CorrecteurAsync &c, Evenement evenement)
{
    c.AjoutEvenementJournal(std::move(evenement));
}

// ---- End of session ----

void CorrecteurAsync::TermineSessionSync(std::string const &cause, bool erreur, char const *fichier, int ligne,
                                         std::string const *pourJournal)
{
    {
        // Each call is counted and logged, even when the session was already closing and no event
        // is added.
        std::lock_guard l(e->verrouStatistiques);
        ++e->statistiques.nbEvenementsErreur;
    }
    // The session is closed before its host can see the event: a request
    // the host sends on reading it is refused, never run.
    bool const ouverte = !e->enFermeture.exchange(true);
    // exchange gives the old flag, so of several failures only the first to close the session adds
    // the event. ModifierJournalEvenements would refuse it now that the flag is up, hence the
    // direct call to Impl and the notification made here.
    if (ouverte && ModifierJournalEvenementsImpl([&](std::vector<Evenement> &j) {
            evenements::Erreur ev;
            ev.erreur = cause;
            ev.idSession = e->idSession;
            j.push_back(std::move(ev));
        }))
        e->notification();
    std::string const ligneJournal = Emplacement(fichier, ligne) + " [" +
                                     DonneTypeCorrecteurPourJournal(e->analyseSimplifiee) + "] " +
                                     (erreur ? "Déconnexion prématurée avec la cause suivante : "
                                             : "Fin de session avec la cause suivante : ") +
                                     (pourJournal != nullptr ? *pourJournal : cause) + "\n";
    (erreur ? e->loggeur.erreur : e->loggeur.info)(e->trace, ligneJournal.c_str());
}

void CorrecteurAsync::ErreurSync(std::string const &cause, char const *fichier, int ligne)
{
    // fichier and ligne default to the place that called ErreurSync, so the log names the failing
    // code and not this function.
    TermineSessionSync(cause, true, fichier, ligne);
}

void CorrecteurAsync::ErreurSync(std::vector<std::string> const &causes, char const *fichier, int ligne)
{
    TermineSessionSync(Joins(causes), true, fichier, ligne);
}

void CorrecteurAsync::ErreurSync()
{
    e->Compte(16);
    ErreurSync(std::string("Erreur détectée par le client."));
}

void CorrecteurAsync::FinSessionSync(std::string const &cause, char const *fichier, int ligne)
{
    // Closes the session as an error does, Erreur event and count included; only the wording of
    // the log line and its destination, info, differ.
    TermineSessionSync(cause, false, fichier, ligne);
}

char const *CorrecteurAsync::DonneTypeCorrecteurPourJournal(bool analyseSimplifiee)
{
    return analyseSimplifiee ? "CorrecteurSimple" : "Correcteur";
}

// ---- Interruption ----

void CorrecteurAsync::Interrompre()
{
    e->enFermeture.exchange(true);
}

void CorrecteurAsync::InterrompreAnalyse(actions::InterrompreAnalyse const &action)
{
    Poste([this, action] { InterrompreAnalyseSync(action); });
}

void CorrecteurAsync::InterrompreAnalyseSync(actions::InterrompreAnalyse const &action)
{
    e->Compte(19);
    Phrase const *phrase = nullptr;
    if (action.idPhrase)
        phrase = e->ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(*action.idPhrase);
    // Raised before the analysis resumes, because EnvoieFinAnalyseSync ignores a version already
    // reported. If 3 was reported, staying at 3 would send no end notice, while 4 can.
    ++e->versionDocument;
    e->ctrlCorr->TronqueApresPhrase(phrase);
    // The new version ends like any other, with its end notice: the sentences
    // kept go on being analysed, or, with nothing left to do, the end is told
    // at once. A host waiting for it would otherwise wait for ever.
    ReparsLAnalyseSync();
}

void CorrecteurAsync::InterrompreEtAttendre()
{
    // Held for the whole stop, so a second caller blocks until the first has finished and then
    // finds arrete set. Calling this from one of the session's tasks would make that task wait for
    // itself.
    std::lock_guard l(e->verrouArret);
    if (e->arrete)
        return;
    // A rephrasing service may take its time: its wait ends now.
    e->attentesReformulation->Arrete();
    DemandeArretDefinitif();
    e->enFermeture.exchange(true);
    AttendsArretDefinitif();
    e->filCourant.store(nullptr, std::memory_order_release);
    e->arrete = true;
}

bool CorrecteurAsync::AnalyseurMonofil() const
{
    return e->contextePerso->DonnePrefsPrivees().AnalyseurMonofil();
}

void CorrecteurAsync::InterrompsLAnalyseSync()
{
    if (AnalyseurMonofil())
        e->ctrlCorr->InterrompsLAnalyse();
}

void CorrecteurAsync::AjusterStatistiquesAnalyseSync()
{
    // exchange reads and clears in one step, so an analysis counted by a worker meanwhile goes to
    // the next call, neither lost nor doubled.
    uint32_t const en = e->analysesEN.exchange(0);
    uint32_t const fr = e->analysesFR.exchange(0);
    uint32_t const ml = e->analysesML.exchange(0);
    uint32_t const autres = e->analysesAutres.exchange(0);
    std::lock_guard l(e->verrouStatistiques);
    e->statistiques.nbAnalysesEN += en;
    e->statistiques.nbAnalysesFR += fr;
    e->statistiques.nbAnalysesML += ml;
    e->statistiques.nbAnalyses += en + fr + ml + autres;
}

// ---- Accessors ----

ContextePerso &CorrecteurAsync::DonneContextePerso()
{
    // The value is dropped: the acquire load pairs with the release store that ends the
    // constructor, making what was built there visible to this thread.
    e->filCourant.load(std::memory_order_acquire);
    return *e->contextePerso;
}

ContextePerso const &CorrecteurAsync::DonneContextePerso() const
{
    e->filCourant.load(std::memory_order_acquire);
    return *e->contextePerso;
}

StTrace const &CorrecteurAsync::DonneTraceParent() const
{
    e->filCourant.load(std::memory_order_acquire);
    return e->trace;
}

Loggeur &CorrecteurAsync::DonneLoggeur()
{
    e->filCourant.load(std::memory_order_acquire);
    return e->loggeur;
}

uint32_t CorrecteurAsync::DonneVersionDocument() const
{
    e->filCourant.load(std::memory_order_acquire);
    return e->versionDocument.load();
}

bool CorrecteurAsync::EstAnalyseSimplifiee() const
{
    return e->analyseSimplifiee;
}

bool CorrecteurAsync::DoitTraiterXsl() const
{
    return e->traiterXsl;
}

StatistiquesSession CorrecteurAsync::DonneStatistiques() const
{
    std::lock_guard l(e->verrouStatistiques);
    return e->statistiques;
}

// ---- Analysis tasks ----

namespace {

// Runs one engine task on a pool thread. The analysis is done without verrouMoteur, so several can
// run at once; only FinTache needs it. The coroutine frame copies the parameters, so they outlast
// the closure that started it.
Attente ExecuteTacheMoteur(CorrecteurAsync::Etat *etat, CorrecteurAsync *correcteur, TacheAnalyse tache,
                           AnalyseurML *analyseur)
{
    try {
        etat->ctrlCorr->EffectueTache(tache, analyseur);
    } catch (...) {
        // The task still ends, so that the sentences waiting for it are woken
        // and every analysis can finish; the session then ends with the
        // failure.
        std::lock_guard l(etat->verrouMoteur);
        etat->ctrlCorr->FinTache(tache);
        throw;
    }
    bool derniere = false;
    {
        std::lock_guard l(etat->verrouMoteur);
        derniere = etat->ctrlCorr->FinTache(tache);
    }
    if (derniere)
        correcteur->FinTachesAnalyse();
    co_return;
}

} // namespace

CorrecteurAsyncOrchestrateur::TacheParallele CorrecteurAsync::DonneProchaineTache()
{
    if (e->enFermeture.load())
        return {};
    // The exchange succeeds for one thread only, which takes the incremental pass; the others, and
    // everyone while a pass is running, go on to sentence analyses. A pending pass thus comes
    // before new analyses.
    int32_t attendu = kAFaire;
    if (e->etatCalculsIncrementaux.compare_exchange_strong(attendu, kEnCours))
        return CorrecteurAsyncHelper::DonneTacheCalculsIncrementaux(this);
    return ProchaineTacheAnalyse();
}

CorrecteurAsyncOrchestrateur::TacheParallele CorrecteurAsync::ProchaineTacheAnalyse()
{
    TacheAnalyse tache;
    {
        std::lock_guard l(e->verrouMoteur);
        e->ctrlCorr->MarqueAnalyseEnCours();
        tache = e->ctrlCorr->DonneProchaineTache();
    }
    if (tache.EstVide() || static_cast<int32_t>(tache.type) == 0)
        return {};
    Etat *etat = e.get();
    return [etat, this, tache](AnalyseurML *analyseur) { return ExecuteTacheMoteur(etat, this, tache, analyseur); };
}

void CorrecteurAsync::EnvoieFinAnalyseSync()
{
    if (e->enFermeture.load())
        return;
    // Read once, so that the test, the event and the mark below carry the same number. With 5 here
    // and 4 already sent the report can go; the next call finds 5 sent and returns.
    uint32_t const version = e->versionDocument.load();
    if (e->versionFinAnalyseEnvoyee.load() >= version)
        return;
    {
        // The tasks end under this lock (FinTache), not under the engine's
        // pool mutex that AnalyseEstTerminee takes: read the scheduler under
        // the same lock as its writers.
        std::lock_guard l(e->verrouMoteur);
        if (!e->ctrlCorr->AnalyseEstTerminee())
            return;
    }
    // A pass waiting or under way may still add events, and the end notice must come after them.
    if (e->etatCalculsIncrementaux.load() != kAucun)
        return;
    // The pass that integrated the last results may have read the language
    // statistics before the last sentence of the text's start was counted
    // (a worker counts it while another runs the pass): the main language is
    // then still unknown, and no later pass would come to name it. The end of
    // the analysis is reported with the languages the whole text has.
    if (static_cast<int32_t>(e->languePrincipale) == 0 && e->ctrlCorr->DonneLanguesPresentes() != 0)
        EnvoieMajLanguesSync();
    {
        std::lock_guard l(e->verrouStatistiques);
        if (e->statistiques.dureeAnalyseInitialeMs == 0) {
            int64_t const ecoule = libquorvel::Ticks100ns() - e->debutSession;
            // Ticks last 100 ns, 10,000 to the millisecond: 25,000,000 ticks give 2,500 ms. The
            // bound is 4,294,967,295 times 10,000, so the quotient fits 32 bits; a longer time, or
            // a negative one from a clock set back, is not recorded.
            if (ecoule >= 0 && ecoule < int64_t(42'949'672'950'000))
                e->statistiques.dureeAnalyseInitialeMs = static_cast<uint32_t>(ecoule / 10'000);
        }
    }
    ModifierJournalEvenements([version](std::vector<Evenement> &j) { j.push_back(evenements::FinAnalyse{version}); });
    e->versionFinAnalyseEnvoyee.exchange(version);
}

void CorrecteurAsync::ReparsLAnalyseSync()
{
    if (!AnalyseurMonofil()) {
        e->ctrlCorr->MarqueAnalyseEnCours();
        // A change that left the engine nothing to analyse (settings whose
        // change needs no new analysis) still ends its version: no task will
        // end to report it.
        EnvoieFinAnalyseSync();
        return;
    }
    // Here the strand does the work itself in slices of 1,000,000 ticks, or 100 ms, then posts
    // itself again so that waiting requests get their turn. Time is checked after each unit, so a
    // long one overruns the slice. Once the session closes, Poste refuses and the chain stops.
    int64_t const debut = libquorvel::Ticks100ns();
    do {
        // Set afresh on each turn, because a failed exchange overwrites attendu with the state it
        // found.
        int32_t attendu = kAFaire;
        if (e->etatCalculsIncrementaux.compare_exchange_strong(attendu, kEnCours)) {
            AjusterStatistiquesAnalyseSync();
            EnvoieMajLanguesSync();
            TraitementsIncrementauxSync();
        } else if (!e->ctrlCorr->EffectueUneTache(e->analyseurSequentiel.get())) {
            EnvoieFinAnalyseSync();
            return;
        }
    } while (libquorvel::Ticks100ns() - debut < 1'000'000);
    Poste([this] { ReparsLAnalyseSync(); });
}

void CorrecteurAsync::RenvoyerAnalysesLocalesSync()
{
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    // A separate list of shared references keeps the analyses alive and spares the loops from
    // walking the map while the passes they start run.
    std::vector<std::shared_ptr<ResAnalyse>> analyses;
    analyses.reserve(e->resultatsLibparlanceParPhrase.size());
    for (auto const &[id, resultats] : e->resultatsLibparlanceParPhrase)
        analyses.push_back(resultats.analyse);
    // The Avant calls all come before the first pass. For A and B the order is Avant A, Avant B,
    // pass and Apres A, pass and Apres B. Both loops apply the same test, so the calls stay
    // paired.
    for (auto const &a : analyses)
        if (a && a->DonnePhrase() != nullptr)
            conteneur.MajCalculsIncrementauxAvantMajAnalyse(a->DonnePhrase());
    for (auto const &a : analyses) {
        if (!a || a->DonnePhrase() == nullptr)
            continue;
        a->AjusteAmbig();
        correcteur::analyse::ResultatsAnalyseComplets complets = a->DonneAnalysePhrase();
        complets.libparlance.analyse = a;
        {
            std::lock_guard l(e->verrouResultatsLocaux);
            e->resultatsLocauxEnAttente.push_back(std::move(complets));
        }
        TraitementsIncrementauxSync();
        conteneur.MajCalculsIncrementauxApresMajAnalyse(a->DonnePhrase());
    }
}

} // namespace correcteur::async

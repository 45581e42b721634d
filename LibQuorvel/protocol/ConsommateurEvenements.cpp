/*
 * Drives a corrector session from one owner thread. The corrector's threads notify through
 * TransfereJournal, which moves their events into the consumer's journal, and the waits take them
 * from there in order of arrival. Reads of engine results go through AccesMoteur, which waits for
 * pending work and then holds the state marker until it goes out of scope. Corrections are built
 * under that access and posted to the corrector after it is released. The ConsommateurEvenements
 * constructors add the opening step: optional settings, then the Initialiser action.
 */
#include "LibQuorvel/protocol/ConsommateurEvenements.h"

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/ResultatsAnalyse.h"

namespace correcteur::async {

namespace {

// The correction mode of style detections, which no single correction serves.
constexpr int kModeStyle = 4;

// Positions of alternatives in the Evenement variant, compared with index(). They must follow the
// order of the variant's declaration: AttendsDecoupageEtAnalyses calls std::get on an event chosen
// by such a position, and std::get throws when the two disagree.
constexpr std::size_t kIndexErreur = 7;
constexpr std::size_t kIndexAnalyseLocale = 2;
constexpr std::size_t kIndexAnalyseLocaleSimple = 3;
constexpr std::size_t kIndexNouveauDecoupage = 17;

// Null becomes a default-constructed string, so the decoding constructor never receives a null
// pointer.
nbk::ChaineN DepuisUTF8(char const *texte)
{
    return texte == nullptr ? nbk::ChaineN() : nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8);
}

// Common starting point of the one-zone initialisations. Callers that need other options, another
// locale or an interface state overwrite those fields on the returned action before posting it.
actions::Initialiser InitialisationUneZone(nbk::ChaineN texte, bool vigimel)
{
    actions::Initialiser a;
    a.zones.push_back(std::move(texte));
    a.options.vigimel = vigimel;
    a.locale = DLocale(DLocale::kFrancaisCanada);
    return a;
}

} // namespace

// The corrector's engine objects, taken for the owner's thread: once the
// pending work ended, the state marker goes from the sequential strand to
// null (an incremental pass that still holds it is waited for) and comes back
// on destruction. A session stopped for good runs nothing any more: its
// objects are read as they stand.
class ConsommateurEvenementsBase::AccesMoteur {
public:
    // Two accesses must not be nested on one thread: the first has already set the marker to null,
    // so the second would not find filSequentiel there and would spin until the session stops for
    // good.
    explicit AccesMoteur(ConsommateurEvenementsBase &c)
        : etat(CorrecteurAsyncHelper::EtatDe(c)), filSequentiel(c.DonneFilSequentiel())
    {
        c.AttendsFinTraitements();
        for (;;) {
            // Set again on each turn, because a failed exchange overwrites attendu with the value
            // it found. Without this, the next turn could succeed against another holder's marker.
            void const *attendu = filSequentiel;
            // The weak form may fail for no reason, which the loop absorbs. The acquire half makes
            // the previous holder's writes to the engine objects visible here.
            if (etat.filCourant.compare_exchange_weak(attendu, nullptr, std::memory_order_acq_rel)) {
                pris = true;
                return;
            }
            if (c.EstEnArretDefinitif()) {
                // The value is dropped on purpose. The load is there for its acquire ordering,
                // which pairs with the last release of the marker. pris stays false, so the
                // destructor leaves the marker alone.
                etat.filCourant.load(std::memory_order_acquire);
                return;
            }
            std::this_thread::yield();
        }
    }
    AccesMoteur(AccesMoteur const &) = delete;
    AccesMoteur &operator=(AccesMoteur const &) = delete;
    ~AccesMoteur()
    {
        // Gives the marker back only if this object took it. The release ordering publishes what
        // was done under the access to the next holder.
        if (pris)
            etat.filCourant.store(filSequentiel, std::memory_order_release);
    }

    CorrecteurAsync::Etat &etat;

private:
    void const *filSequentiel;
    bool pris = false;
};

// ---- ConsommateurEvenementsBase ----

ConsommateurEvenementsBase::ConsommateurEvenementsBase(OptionsSessionCorrecteurAsync options)
    // The journal base is already built. The notification moves the events
    // without going through the virtual slot: the constructors and
    // destructors of the derived classes rewrite it while the corrector's
    // threads may notify.
    : CorrecteurAsync(std::move(options), [this] { TransfereJournal(); })
{
}

ConsommateurEvenementsBase::~ConsommateurEvenementsBase()
{
    InterrompreEtAttendre();
}

// Called from the corrector's threads and from the owner's. The lock order is verrouTransfert,
// then verrouJournal, and ViderJournalEvenements follows it too; reversing it in one place could
// deadlock.
void ConsommateurEvenementsBase::TransfereJournal()
{
    {
        // Covers both the taking and the appending. If one thread took events 1 and 2 and another
        // took 3, the second could otherwise append first and leave the journal as 3, 1, 2.
        std::lock_guard transfert(verrouTransfert);
        std::vector<Evenement> nouveaux = ConsommerJournalEvenements();
        if (!nouveaux.empty()) {
            std::lock_guard l(verrouJournal);
            for (Evenement &ev : nouveaux)
                journal.push_back(std::move(ev));
        }
    }
    // Signalled once both locks are released, so the woken waiter does not block on them at once.
    // No wake-up is lost, since waiters test the journal under the lock that guards the append.
    conditionJournal.notify_one();
}

// The corrector's notification does not pass here, so an override changes explicit calls such as
// the one in ExtraireJournalEvenements, not the background filling.
void ConsommateurEvenementsBase::TraiterJournalEvenements()
{
    TransfereJournal();
}

std::deque<Evenement> ConsommateurEvenementsBase::ExtraireJournalEvenements()
{
    // Pulls what the corrector still holds first. Events that another thread appends before the
    // lock below is taken are part of the result as well.
    TraiterJournalEvenements();
    std::lock_guard l(verrouJournal);
    // The exchange leaves a newly built empty deque, whereas a plain move would only promise a
    // valid but unspecified one.
    return std::exchange(journal, {});
}

void ConsommateurEvenementsBase::ViderJournalEvenements()
{
    // Held to the end, so a batch already taken from the corrector by another thread is either
    // appended before the clear or not yet taken. It cannot land in the journal just after it was
    // emptied.
    std::lock_guard transfert(verrouTransfert);
    ConsommerJournalEvenements();
    std::lock_guard l(verrouJournal);
    journal.clear();
}

// Relies on the notification to fill the journal and does not pull from the corrector itself. The
// lock is held throughout, except while wait_until sleeps.
std::optional<Evenement> ConsommateurEvenementsBase::AttendsEvenementDeType(std::size_t index,
                                                                          std::chrono::milliseconds delai)
{
    // Fixed once for the whole call, so discarded events and spurious wake-ups do not extend the
    // wait.
    auto const echeance = std::chrono::steady_clock::now() + delai;
    std::unique_lock l(verrouJournal);
    for (;;) {
        while (!journal.empty()) {
            Evenement ev = std::move(journal.front());
            journal.pop_front();
            if (ev.index() == index)
                return ev;
            // Tested after a discard, so the front event is examined even with a zero delay. With
            // delay 0 and a journal of X then the wanted event, X is discarded, the call returns
            // empty and the wanted event stays at the front.
            if (std::chrono::steady_clock::now() >= echeance)
                return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= echeance)
            return std::nullopt;
        conditionJournal.wait_until(l, echeance);
    }
}

// Looks at the journal before the clock, so a zero delay works as a poll: an event already there
// is returned even though the deadline has passed.
std::optional<Evenement> ConsommateurEvenementsBase::AttendsProchainEvenement(std::chrono::milliseconds delai)
{
    auto const echeance = std::chrono::steady_clock::now() + delai;
    std::unique_lock l(verrouJournal);
    for (;;) {
        if (!journal.empty()) {
            Evenement ev = std::move(journal.front());
            journal.pop_front();
            return ev;
        }
        if (std::chrono::steady_clock::now() >= echeance)
            return std::nullopt;
        conditionJournal.wait_until(l, echeance);
    }
}

bool ConsommateurEvenementsBase::AttendsDecoupageEtAnalyses()
{
    // Analyses that reached the journal ahead of the cut are discarded by this wait and do not
    // count towards the loop below.
    std::optional<Evenement> const decoupage = AttendsEvenementDeType(kIndexNouveauDecoupage, kDelaiAttente);
    if (!decoupage)
        return false;
    // A cut with 3 new sentences leads to 3 more waits, each with its own 2 seconds, so the call
    // may last about 8 seconds in the worst case. A cut without new sentences returns true at
    // once.
    std::size_t const n = std::get<evenements::NouveauDecoupage>(*decoupage).nouvellesPhrases.size();
    std::size_t const analyse = EstAnalyseSimplifiee() ? kIndexAnalyseLocaleSimple : kIndexAnalyseLocale;
    for (std::size_t i = 0; i < n; ++i)
        if (!AttendsEvenementDeType(analyse, kDelaiAttente))
            return false;
    return true;
}

bool ConsommateurEvenementsBase::AucunEvenement(Evenement const &evenement)
{
    // Done before locking: the corrector's threads need verrouJournal to append their events, so
    // waiting for them while holding it could block both sides.
    AttendsFinTraitements();
    // Only the alternative counts. The content of the event passed in is ignored, which is why
    // AucuneErreur can pass a default Erreur.
    std::size_t const index = evenement.index();
    std::lock_guard l(verrouJournal);
    for (Evenement const &ev : journal)
        if (ev.index() == index)
            return false;
    return true;
}

bool ConsommateurEvenementsBase::AucuneErreur()
{
    return AucunEvenement(evenements::Erreur{});
}

// Looks at the last event first, then at the older ones, and leaves the journal unchanged. An
// empty journal gives false.
bool ConsommateurEvenementsBase::UneErreur(std::optional<std::string> const &texte)
{
    AttendsFinTraitements();
    std::lock_guard l(verrouJournal);
    std::size_t const n = journal.size();
    if (n == 0)
        return false;
    auto const *derniere = std::get_if<evenements::Erreur>(&journal.back());
    if (derniere == nullptr)
        return false;
    if (texte && derniere->erreur.find(*texte) == std::string::npos)
        return false;
    // The event just before the last is not searched: a session's own error
    // may follow the one it reports.
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (journal[i].index() == kIndexErreur)
            return false;
    return true;
}

std::optional<correcteur::analyse::ResultatsAnalyseLibparlance>
ConsommateurEvenementsBase::DonneResultatsLibparlance(Uuid const &idPhrase)
{
    AccesMoteur acces(*this);
    auto const it = acces.etat.resultatsLibparlanceParPhrase.find(idPhrase);
    if (it == acces.etat.resultatsLibparlanceParPhrase.end())
        return std::nullopt;
    // The returned copy is made before acces is destroyed, hence while the marker is still held.
    return it->second;
}

std::optional<actions::AppliquerCorrection>
ConsommateurEvenementsBase::DonneActionCorrection(Uuid const &idPhrase, std::vector<int> const &idDetections,
                                                  bool appliquer)
{
    // The whole construction reads engine objects (the analysis, the
    // sentence), so all of it runs under the engine access.
    AccesMoteur acces(*this);
    auto const it = acces.etat.resultatsLibparlanceParPhrase.find(idPhrase);
    if (it == acces.etat.resultatsLibparlanceParPhrase.end())
        return std::nullopt;
    correcteur::analyse::ResultatsAnalyseLibparlance const &resultats = it->second;

    std::vector<ErrInfo *> erreurs;
    // A set, so several detections on the same noJeton count as one correction. Two detections
    // with noJeton 12 pass the size test below; one with 12 and one with 15 do not.
    std::set<int32_t> corrections;
    std::optional<int> mode;
    for (int id : idDetections) {
        // One id may have several entries. An unknown id gives an empty range and adds nothing,
        // without failing the call.
        auto const [debut, fin] = resultats.detections.equal_range(id);
        for (auto entree = debut; entree != fin; ++entree) {
            correcteur::analyse::DetectionLibparlance const &d = entree->second;
            if (d.erreur == nullptr)
                continue;
            erreurs.push_back(d.erreur);
            corrections.insert(d.noJeton);
            int const m = ResAnalyseImpl::DonneModeCorr(d.type);
            // The first usable detection fixes the mode, and a later one with another mode ends
            // the search, since a single change is asked from the engine for one mode.
            if (!mode)
                mode = m;
            else if (*mode != m)
                return std::nullopt;
        }
    }
    if (corrections.size() != 1 || erreurs.empty() || !mode || *mode == kModeStyle)
        return std::nullopt;
    // A shared pointer of its own keeps the analysis alive while the change and the sentence are
    // read from it.
    std::shared_ptr<ResAnalyse> const analyse = resultats.analyse;
    if (!analyse)
        return std::nullopt;
    ModifCorr const modification = analyse->DonneModifCorr(*corrections.begin(), *mode, erreurs, appliquer);
    if (!modification.valide)
        return std::nullopt;
    Phrase const *phrase = analyse->DonnePhrase();
    // The cast of a null sentence is null too, so the test below covers both a missing sentence
    // and one of another type.
    auto const *impl = dynamic_cast<PhraseImpl const *>(phrase);
    if (impl == nullptr)
        return std::nullopt;

    int32_t const d = phrase->DonneDebutPhDsTexteur();
    int32_t const s = modification.debutTexteur;
    int32_t const f = modification.finTexteur;
    std::u16string_view const texte = impl->DonneTexteTexteurInclBlancs().Prete();
    // A change the engine places outside its own sentence cannot be described
    // to the corrector: no action rather than a wrong replaced text.
    int64_t const debutRelatif = int64_t(s) - d;
    // Widened to 64 bits so the subtraction cannot overflow. With a sentence starting at 40 and a
    // change from 46 to 51, the relative range is 6 to 11 and the replaced text is 5 characters
    // from index 6. An empty range is accepted, as for a pure insertion.
    int64_t const finRelative = int64_t(f) - d;
    if (debutRelatif < 0 || finRelative < debutRelatif || finRelative > int64_t(texte.size()))
        return std::nullopt;

    actions::AppliquerCorrection a;
    a.idPhrase = idPhrase;
    a.intervalle = {static_cast<int32_t>(debutRelatif), static_cast<int32_t>(finRelative)};
    a.intervalleAbsolu = {s, f};
    a.texte = nbk::ChaineN(modification.remplacement.Texte());
    a.texteOriginal = nbk::ChaineN(texte.substr(static_cast<std::size_t>(debutRelatif),
                                                static_cast<std::size_t>(finRelative - debutRelatif)));
    // The requested ids are carried as given, including those that matched no detection.
    a.idDetections.assign(idDetections.begin(), idDetections.end());
    a.typeAction = appliquer ? ActionCorrection::Appliquer : ActionCorrection::Annuler;
    a.changerArbre = false;
    return a;
}

std::optional<actions::AppliquerCorrection>
ConsommateurEvenementsBase::AppliquerCorrection(Uuid const &idPhrase, std::vector<int> const &idDetections)
{
    AttendsFinTraitements();
    std::optional<actions::AppliquerCorrection> action = DonneActionCorrection(idPhrase, idDetections, true);
    // Posted through the base class overload, once DonneActionCorrection has returned and so
    // released its engine access.
    if (action)
        CorrecteurAsync::AppliquerCorrection(*action);
    return action;
}

std::optional<actions::AppliquerCorrection> ConsommateurEvenementsBase::AppliquerCorrection(Uuid const &idPhrase,
                                                                                           int idDetection)
{
    return AppliquerCorrection(idPhrase, std::vector<int>{idDetection});
}

std::optional<actions::AppliquerCorrection>
ConsommateurEvenementsBase::RetablirCorrection(Uuid const &idPhrase, std::vector<int> idDetections)
{
    // A correction is restored once its sentence was analysed again, and the
    // new analysis no longer knows it: what the corrector recorded when it
    // applied the correction comes first, the engine's own change otherwise.
    std::optional<actions::AppliquerCorrection> action;
    {
        // The block ends this access before DonneActionCorrection opens its own, which would
        // otherwise wait for a marker this thread already holds.
        AccesMoteur acces(*this);
        action = DonneRetablissementSync(idPhrase, idDetections);
    }
    if (!action)
        action = DonneActionCorrection(idPhrase, idDetections, false);
    if (action)
        CorrecteurAsync::AppliquerCorrection(*action);
    return action;
}

void ConsommateurEvenementsBase::IgnorerUneDetection(correcteur::analyse::Intervalle<char> const &intervalle,
                                                     std::optional<correcteur::analyse::TypeErreur> const &typeErreur,
                                                     std::optional<nbk::ChaineN> const &mot, Uuid const &idPhrase)
{
    actions::IgnorerDetection a;
    a.intervalle = intervalle;
    a.typeErreur = typeErreur;
    a.idFiltre = mot;
    a.idPhrase = idPhrase;
    a.retablir = false;
    IgnorerDetection(a);
}

// An insertion is a replacement of nothing: at position 12 the range is {12, 12} and the original
// text is empty.
void ConsommateurEvenementsBase::InsereChaine(Coord1D position, char const *texte)
{
    Diff diff;
    diff.intervalle = {position, position};
    diff.texte = DepuisUTF8(texte);
    diff.texteOriginal = nbk::ChaineN();
    RemplacerTexte(diff);
}

// The header only declares the template, so each component type needs its own specialisation,
// declared there and defined here. No ctrlCorr means no component, hence null.
template <>
AccumulateurMotsPourPrismeMots const *ConsommateurEvenementsBase::DonneComposant<AccumulateurMotsPourPrismeMots>()
{
    AccesMoteur acces(*this);
    if (!acces.etat.ctrlCorr)
        return nullptr;
    return acces.etat.ctrlCorr->DonneConteneurTexte().accumulateurMotsPourPrismeMots;
}

template <>
correcteur::incremental::LourdeursParRepetition const *ConsommateurEvenementsBase::DonneComposant<correcteur::incremental::LourdeursParRepetition>()
{
    AccesMoteur acces(*this);
    if (!acces.etat.ctrlCorr)
        return nullptr;
    return acces.etat.ctrlCorr->DonneConteneurTexte().lourdeursParRepetition;
}

// ---- ConsommateurEvenements ----

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options)
    : ConsommateurEvenementsBase(std::move(options))
{
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options,
                                               std::vector<nbk::ChaineN> const &zones)
    : ConsommateurEvenementsBase(std::move(options))
{
    // Posted from the body, once the base has built the journal and the corrector, so the
    // resulting events have somewhere to go.
    actions::Initialiser a;
    a.zones = zones;
    a.locale = DLocale(DLocale::kFrancaisCanada);
    Initialiser(a);
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte)
    : ConsommateurEvenementsBase(std::move(options))
{
    InitialiserUneZone(*this, texte);
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte,
                                               EtatInterface const &etat)
    : ConsommateurEvenementsBase(std::move(options))
{
    actions::Initialiser a = InitialisationUneZone(DepuisUTF8(texte), false);
    a.etatInterface = etat;
    Initialiser(a);
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte,
                                               Options const &optionsTexte, DLocale locale)
    : ConsommateurEvenementsBase(std::move(options))
{
    actions::Initialiser a = InitialisationUneZone(DepuisUTF8(texte), false);
    // Replaces the whole options set, including the vigimel flag the helper had set to false: the
    // caller's options decide it here.
    a.options = optionsTexte;
    a.locale = locale;
    Initialiser(a);
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte,
                                               ValeursReglages const &reglages)
    : ConsommateurEvenementsBase(std::move(options))
{
    if (!reglages.empty())
        AppliquerReglages(reglages);
    InitialiserUneZone(*this, texte);
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte,
                                               eReglagesPredefinis reglages)
    : ConsommateurEvenementsBase(std::move(options))
{
    // Unlike the list form above, which skips an empty list, this one posts its settings
    // unconditionally.
    AppliquerReglagesPredefinis(reglages);
    InitialiserUneZone(*this, texte);
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, nbk::ChaineN texte)
    : ConsommateurEvenementsBase(std::move(options))
{
    Initialiser(InitialisationUneZone(std::move(texte), false));
}

ConsommateurEvenements::ConsommateurEvenements(OptionsSessionCorrecteurAsync options, nbk::ChaineN texte,
                                               InitialiserAvecVigimel)
    : ConsommateurEvenementsBase(std::move(options))
{
    Initialiser(InitialisationUneZone(std::move(texte), true));
}

ConsommateurEvenements::~ConsommateurEvenements()
{
    // Stops the corrector while the object is still whole. The base destructor repeats the call
    // for classes that derive from it directly.
    InterrompreEtAttendre();
}

// ---- Free functions ----

void InitialiserUneZone(CorrecteurAsync &correcteur, char const *texte)
{
    correcteur.Initialiser(InitialisationUneZone(DepuisUTF8(texte), false));
}

void InitialiserUneZone(CorrecteurAsync &correcteur, char const *texte, InitialiserAvecVigimel)
{
    correcteur.Initialiser(InitialisationUneZone(DepuisUTF8(texte), true));
}

} // namespace correcteur::async

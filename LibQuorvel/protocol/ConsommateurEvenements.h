#pragma once

// Event consumers: asynchronous correctors that keep the events they publish in
// a journal of their own, so that an owner working in a straight line (a script,
// a batch tool, a test) can drive a session step by step: post an action, wait
// for the events it produces, read them or the engine's results. No message loop
// and no client thread is needed.
//
// Every wait uses an absolute steady-clock deadline and never outlives its
// budget (2 seconds per awaited event); a wait that times out is a false or an
// empty result, never an exception.
//
// Lifetime: the journal, its locks and its condition live in a base that comes
// before the corrector, so they exist before the corrector's threads can notify
// and outlive them; every consumer's destructor stops the corrector first
// (InterrompreEtAttendre, idempotent), so no notification reaches a consumer
// being destroyed.
//
// The owner's operations (waits, extraction, corrections) run on the owner's
// thread; the journal is filled from the corrector's threads.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"

class AccumulateurMotsPourPrismeMots;
namespace correcteur::incremental {
class LourdeursParRepetition;
}
namespace correcteur::analyse {
struct ResultatsAnalyseLibparlance;
}

namespace correcteur::async {

// Selects the initialisation that also asks for the e-mail check.
struct LIBQUORVEL_EXPORT InitialiserAvecVigimel {};

// The consumer's own journal. A base of its own placed before the corrector:
// built before the corrector's threads exist, destroyed after they stopped.
struct LIBQUORVEL_EXPORT JournalConsommateur {
    // Oldest first.
    std::deque<Evenement> journal;
    // Guards journal; never held while the corrector's journal is emptied.
    std::mutex verrouJournal;
    // Signalled each time events were moved in.
    std::condition_variable conditionJournal;
    // Held while one batch goes from the corrector's journal to this one, so
    // that two threads moving batches at once keep them in order.
    std::mutex verrouTransfert;
};

class LIBQUORVEL_EXPORT ConsommateurEvenementsBase : protected JournalConsommateur, public CorrecteurAsync {
public:
    // The budget of each wait for one event.
    static constexpr std::chrono::seconds kDelaiAttente{2};

    explicit ConsommateurEvenementsBase(OptionsSessionCorrecteurAsync options);
    ConsommateurEvenementsBase(ConsommateurEvenementsBase const &) = delete;
    ConsommateurEvenementsBase &operator=(ConsommateurEvenementsBase const &) = delete;
    ~ConsommateurEvenementsBase() override;

    // Moves the events waiting in the corrector to the back of the journal,
    // then wakes one waiter (even when none moved).
    virtual void TraiterJournalEvenements();
    // Every event received so far, oldest first; the journal is left empty.
    std::deque<Evenement> ExtraireJournalEvenements();
    // Discards every event, the corrector's pending ones and the journal's.
    void ViderJournalEvenements();

    // Waits for the first cut, then for one local analysis per new sentence of
    // it (AnalyseLocaleSimple in simplified mode, else AnalyseLocale), each
    // within its budget; every other event taken meanwhile is discarded. The
    // analyses are counted, not matched to the cut's sentences.
    bool AttendsDecoupageEtAnalyses();
    // Takes the journal's oldest event, waiting up to the delay for one.
    std::optional<Evenement> AttendsProchainEvenement(std::chrono::milliseconds delai = kDelaiAttente);

    // After the corrector's pending work: no event of that alternative waits in
    // the journal (nothing is taken out).
    bool AucunEvenement(Evenement const &evenement);
    bool AucuneErreur();
    // After the corrector's pending work: the journal ends with an Erreur,
    // whose message contains the text when one is given, and no earlier event
    // but the one just before it is an Erreur.
    bool UneErreur(std::optional<std::string> const &texte = std::nullopt);

    // After the corrector's pending work: a copy of the sentence's engine
    // results, or none.
    std::optional<correcteur::analyse::ResultatsAnalyseLibparlance> DonneResultatsLibparlance(Uuid const &idPhrase);
    // The action that corrects (appliquer) or restores the detections of the
    // sentence, built from the engine's results without posting it; none when
    // the detections do not lead to exactly one correction of one mode.
    std::optional<actions::AppliquerCorrection> DonneActionCorrection(Uuid const &idPhrase,
                                                                      std::vector<int> const &idDetections,
                                                                      bool appliquer);
    // Builds the correction of the detections and posts it, when there is one.
    std::optional<actions::AppliquerCorrection> AppliquerCorrection(Uuid const &idPhrase,
                                                                    std::vector<int> const &idDetections);
    std::optional<actions::AppliquerCorrection> AppliquerCorrection(Uuid const &idPhrase, int idDetection);
    using CorrecteurAsync::AppliquerCorrection;
    // Builds the restoring action of the detections and posts it, when there
    // is one.
    std::optional<actions::AppliquerCorrection> RetablirCorrection(Uuid const &idPhrase,
                                                                   std::vector<int> idDetections);
    // Posts the ignore of one detection of the sentence.
    void IgnorerUneDetection(correcteur::analyse::Intervalle<char> const &intervalle,
                             std::optional<correcteur::analyse::TypeErreur> const &typeErreur,
                             std::optional<nbk::ChaineN> const &mot, Uuid const &idPhrase);
    // Posts the insertion of the UTF-8 text (null reads as empty) at the
    // position.
    void InsereChaine(Coord1D position, char const *texte);

    // The engine's component, read under the corrector's engine access; null
    // when the engine has none.
    template <class Composant> Composant const *DonneComposant();

protected:
    // Waits for an event of the alternative, discarding the others taken.
    std::optional<Evenement> AttendsEvenementDeType(std::size_t index, std::chrono::milliseconds delai);

private:
    class AccesMoteur;
    void TransfereJournal();
};

template <>
LIBQUORVEL_EXPORT AccumulateurMotsPourPrismeMots const *
ConsommateurEvenementsBase::DonneComposant<AccumulateurMotsPourPrismeMots>();
template <>
LIBQUORVEL_EXPORT correcteur::incremental::LourdeursParRepetition const *ConsommateurEvenementsBase::DonneComposant<correcteur::incremental::LourdeursParRepetition>();

// A consumer whose constructors open the session and initialise its document
// in one step.
class LIBQUORVEL_EXPORT ConsommateurEvenements : public ConsommateurEvenementsBase {
public:
    explicit ConsommateurEvenements(OptionsSessionCorrecteurAsync options);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, std::vector<nbk::ChaineN> const &zones);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte, EtatInterface const &etat);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte, Options const &optionsTexte,
                           DLocale locale);
    // The settings first (none posted for an empty list), then the text.
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte, ValeursReglages const &reglages);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, char const *texte, eReglagesPredefinis reglages);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, nbk::ChaineN texte);
    ConsommateurEvenements(OptionsSessionCorrecteurAsync options, nbk::ChaineN texte, InitialiserAvecVigimel);
    ~ConsommateurEvenements() override;
};

// Posts the initialisation of the corrector with one zone holding the UTF-8
// text (null reads as empty), the default options and French (Canada); the
// second form also asks for the e-mail check.
LIBQUORVEL_EXPORT void InitialiserUneZone(CorrecteurAsync &correcteur, char const *texte);
LIBQUORVEL_EXPORT void InitialiserUneZone(CorrecteurAsync &correcteur, char const *texte, InitialiserAvecVigimel);

} // namespace correcteur::async

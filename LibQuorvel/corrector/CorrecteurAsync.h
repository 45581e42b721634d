#pragma once

// One session of the asynchronous correction protocol for one document. A host
// creates it with its session options and a notify callback, hands it the
// protocol's actions (Appliquer and the members named after the actions) and
// drains its events. No public member waits for the work it asks for: each
// copies its arguments into a task that runs, in the order posted, on the
// session's serial strand of the host's pool (the members ending in "Sync" do
// the work there); the analyses of the document's sentences run beside, on the
// same pool, with analysers lent by the process-wide pool.
//
// Events: appended to the journal under its lock; the notify callback is
// called once each time the journal goes from empty to non-empty (on the
// thread that appended, after the lock is released); the host then takes the
// whole journal in one move. The callback must return quickly and must not
// wait for the session.
//
// Failures are never thrown to the host: they end the session with one Erreur
// event (the cause and the session identifier), after which no other event
// enters the journal and no task is accepted. An operation, an analysis or an
// incremental pass that throws ends the session the same way.
//
// Stop: the owner calls InterrompreEtAttendre before destroying the session
// (the destructor calls it too, so a host that forgets is still safe); it
// returns once no task of the session runs or will run.
//
// The personal context, the analyser pool and the parent trace outlive the
// session. The constructor throws when no language module can serve the
// personal context, or when the notify callback or a log callback is empty.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/OptionsCalculsIncrementaux.h"

class BassinAnalyseurs;
class ContextePerso;
class InterfaceRovavo_MotResultat;
class ResAnalyse;
class JournalCorrections;
class Phrase;
class PhraseImpl;
class ModifCorr;
class Reglage;
struct TexteACorriger;
namespace correcteur::analyse {
struct ResultatsAnalyseLibparlance;
}
namespace correcteur::incremental {
class IterateurPhrases;
}

namespace correcteur::async {

// The log callbacks of a session: each takes the session's trace scope and one
// line. info gets the end-of-session lines and the text anomalies; the second
// one is never called by the session; erreur gets the session errors.
struct LIBQUORVEL_EXPORT Loggeur {
    using Fonction = std::function<void(StTrace const &, char const *)>;
    Fonction info;
    Fonction secondaire;
    Fonction erreur;
};

// Strong booleans of the strand's entry.
enum class MemeEnFermeture : bool { Non = false, Oui = true };
enum class TacheAttente : bool { Non = false, Oui = true };

// The host's rephrasing service: the JSON request ({"type":0,"texte":...})
// gives an awaitable of (rephrased sentence, score) pairs. It may be empty.
using Reformulations = std::vector<std::pair<nbk::ChaineN, double>>;
using FonctionReformulation =
    std::function<boost::asio::awaitable<Reformulations, boost::asio::any_io_executor>(std::string)>;

// The session options, given by value to the constructor.
struct LIBQUORVEL_EXPORT OptionsSessionCorrecteurAsync {
    boost::asio::thread_pool &bassinFils;
    StTrace const &traceParent;
    ContextePerso &contextePerso;
    BassinAnalyseurs &bassinAnalyseurs;
    Loggeur loggeur;
    correcteur::incremental::OptionsCalculsIncrementaux optionsCalculsIncrementaux = 0;
    std::string idSession;
    JournalCorrections *journalCorrections = nullptr;
    bool analyseSimplifiee = false;
    bool traiterXsl = false;
    FonctionReformulation reformulation = nullptr;
};

// One zone's place in the document's one-dimensional space: [debut, fin], fin -
// debut being the zone's length; zone 0 starts at 0, each next one 2 positions
// after the end of the previous one.
struct LIBQUORVEL_EXPORT BornesZone {
    uint32_t debut = 0;
    uint32_t fin = 0;
    bool operator==(BornesZone const &) const = default;
};

// The session's counters, read by the statistics journal and the tests.
struct LIBQUORVEL_EXPORT StatistiquesSession {
    uint32_t nbAnalyses = 0;
    uint32_t nbAnalysesEN = 0;
    uint32_t nbAnalysesFR = 0;
    uint32_t nbAnalysesML = 0;
    uint32_t nbEvenementsErreur = 0;
    // By the action's index in the action variant (nbActionsInitialiser is
    // nbActions[18]); the Erreur action's count is nbActions[16].
    std::array<uint32_t, std::variant_size_v<Action>> nbActions{};
    // Actions whose handling this library does not offer yet.
    uint32_t nbActionsNonPrisesEnCharge = 0;
    // The interface state requests are counted here, never in nbActions[4].
    uint32_t nbActionsEtatInterface = 0;
    // Synonym requests whose word interval differs from the one received.
    uint32_t nbActionsDonnerPropositionsSynonymiquesChangeIntervalle = 0;
    // By the event's index in the event variant; Erreur events are counted in
    // nbEvenementsErreur.
    std::array<uint32_t, std::variant_size_v<Evenement>> nbEvenements{};
    uint32_t dureeAnalyseInitialeMs = 0;
};

class CorrecteurAsyncHelper;
struct InfosDetection;
struct InfosCorrectionSimplifiee;
struct CorrectionFaite;
struct CorrectionsFaitesPhrase;

class LIBQUORVEL_EXPORT CorrecteurAsync : public CorrecteurAsyncOrchestrateur {
public:
    using Notification = std::function<void()>;
    using RappelDocumentFinal = std::function<void(std::vector<nbk::ChaineN> const &,
                                                   std::vector<IntervalleStylisay> const &, Options const &, unsigned)>;

    CorrecteurAsync(OptionsSessionCorrecteurAsync options, Notification notification);
    CorrecteurAsync(CorrecteurAsync const &) = delete;
    CorrecteurAsync &operator=(CorrecteurAsync const &) = delete;
    virtual ~CorrecteurAsync();

    // ---- Actions (each posts its work and returns) ----
    // A valueless variant throws std::bad_variant_access.
    void Appliquer(Action const &action);
    void AppliquerReglages(actions::AppliquerReglages const &action);
    void AppliquerReglages(ValeursReglages const &reglages);
    void AppliquerReglagesPredefinis(actions::AppliquerReglagesPredefinis const &action);
    void AppliquerReglagesPredefinis(eReglagesPredefinis reglages);
    void ChangerFiltreCorrection(actions::ChangerFiltreCorrection const &action);
    void ChangerFiltreCorrection(eFiltreCorrection filtre);
    void DesynchronisationTexteur();
    void Erreur();
    void Initialiser(actions::Initialiser const &action);
    void Initialiser(std::vector<nbk::ChaineN> const &zones, Options const &options, DLocale const &locale,
                     std::vector<IntervalleStylisay> const &styles, ValeursReglages const &reglages,
                     Uuid const &id, IntervalleDocument const &intervalle);
    void InterrompreAnalyse(actions::InterrompreAnalyse const &action);
    void RemplacerTexte(actions::RemplacerTexte const &action);
    void RemplacerTexte(Diff const &diff);
    void Synchro(actions::Synchro const &action);
    // The complete tooltip of a sentence, through the host's rephrasing
    // service; the tooltips' style sheets.
    void DonnerInfobulleComplete(actions::DonnerInfobulleComplete const &action);
    void DonnerStylesInfobulles(actions::DonnerStylesInfobulles const &action);
    void DonnerStylesInfobulles();
    // The words the dictionaries propose for a typed word (at most five), and
    // the synonyms that fit the word at the start of an interval of the
    // document in its sentence; answered by the events PropositionsLexicales
    // and PropositionsSynonymiques.
    void DonnerPropositionsLexicales(actions::DonnerPropositionsLexicales const &action);
    void DonnerPropositionsLexicales(eLangue langue, nbk::ChaineN const &mot);
    void DonnerPropositionsSynonymiques(actions::DonnerPropositionsSynonymiques const &action);
    void DonnerPropositionsSynonymiques(IntervalleDocument const &intervalle, bool option1, bool option2,
                                        bool option3);
    void Synchro(std::vector<uint32_t> const &longueurs, std::vector<Diff> const &diffs,
                 std::vector<IntervalleStylisay> const &styles);
    // What the client's interface shows; the shown and the active languages
    // (a mask of 0x2 and 0x4); the language forced over an interval of the
    // document, or over all of it (eLangue 0 removes it); the options of the
    // incremental linguistic search.
    void ChangerEtatInterface(actions::ChangerEtatInterface const &action);
    void ChangerEtatInterface(EtatInterface const &etat);
    void ChangerLanguesAAfficher(actions::ChangerLanguesAAfficher const &action);
    void ChangerLanguesAAfficher(MasqueLangues langues);
    void ChangerLanguesActives(actions::ChangerLanguesActives const &action);
    void ChangerLanguesActives(MasqueLangues langues);
    void ForcerLangue(actions::ForcerLangue const &action);
    void ForcerLangue(eLangue langue, std::optional<IntervalleDocument> const &intervalle);
    void ChangerOptionsRechercheLinguistique(actions::ChangerOptionsRechercheLinguistique const &action);
    void ChangerOptionsRechercheLinguistique(OptionsRechercheLinguistique const &options);
    // The engine's analysis tasks ended: the end of analysis is sent when due.
    void FinTachesAnalyse();
    // Applies (or withdraws) the correction of detections of one sentence,
    // which the client already made in its own text: its description must
    // agree to the character with the engine's, or the session ends. The
    // loose form never asks for the tree to be restored.
    void AppliquerCorrection(actions::AppliquerCorrection const &action);
    void AppliquerCorrection(Uuid const &idPhrase, correcteur::analyse::Intervalle<char> const &intervalle,
                             correcteur::analyse::Intervalle<char> const &intervalleAbsolu,
                             nbk::ChaineN const &texte, nbk::ChaineN const &texteOriginal,
                             std::vector<int> const &idDetections, ActionCorrection typeAction);
    // Chooses the reading of the sentence that an ambiguity detection
    // belongs to.
    void ChangerAmbiguite(actions::ChangerAmbiguite const &action);
    void ChangerAmbiguite(Uuid const &idPhrase, int idDetection);
    // Rewrites every occurrence of a set of spelling variants in the form of
    // the variant detection given; the rewrite is sent as ModificationDocument.
    void UnifierAvecVariante(actions::UnifierAvecVariante const &action);
    void UnifierAvecVariante(Uuid const &idVariante);
    // Ignores one detection of a sentence (or stops ignoring it); the
    // engine's later results leave it out (or bring it back).
    void IgnorerDetection(actions::IgnorerDetection const &action);
    // Silences the words under a detection (recorded under the action's
    // identifier), or the words recorded earlier under it; MajAlertes follows.
    void MajMotsIgnores(actions::MajMotsIgnores const &action);
    void MajMotsIgnores(ActionMotsIgnores action, Uuid const &idPhrase, int idDetection);
    // Takes words out of the silenced words by their encoded fragments.
    void SupprimerMotsIgnores(actions::SupprimerMotsIgnores const &action);

    // ---- Detailed analyses and personal data ----
    // The detailed analysis of the word before the position: one formatted
    // text per word of its sentence, for the analysis noAnalyse when given
    // (which then becomes the word's current analysis).
    void DonnerAnalyseDetaillee(actions::DonnerAnalyseDetaillee const &action);
    // The current analysis of the word, or every analysis of it, for printing;
    // the current analysis stays current.
    void DonnerAnalysesDetailleesAImprimer(actions::DonnerAnalysesDetailleesAImprimer const &action);
    // The user's personal data changed: charge reloads them (false ends the
    // session), then the sentences they concern are corrected again: every
    // sentence when both flags are set, else those holding one of the words
    // or written forms.
    void MajDicoPerso(actions::MajDicoPerso const &action, std::function<bool()> charge);
    // The triggers of new personal alerts for intervals of the text: one
    // proposal per word (the dictionary word when one covers the interval,
    // else the text), in one event; a bad interval ends the session with
    // every message of the request.
    void PrevoirAjoutsDicoPersoAlertes(actions::PrevoirAjoutsDicoPersoAlertes const &action);
    // The entries the engine would make of words of the text (a detection or
    // an interval each), built in a temporary personal dictionary that is
    // gone before the one event answers; a bad interval ends the session with
    // every message of the request.
    void PrevoirAjoutsDicoPerso(actions::PrevoirAjoutsDicoPerso const &action);

    // ---- Journal and stop ----
    // Writes the session's statistics line (one JSON object and a line feed)
    // to the info callback, from any thread: at once on the strand or once
    // the session stopped for good, else posted, even while the session ends.
    void JournaliseStatistiques(std::string idUtilisateur);
    // Appends an event from any thread (dropped once the session is closing).
    void AjoutEvenementJournal(Evenement evenement);
    // The session is closing: queued work still runs but adds no event.
    void Interrompre();
    // Stops the session for good and waits; idempotent.
    void InterrompreEtAttendre();

    // ---- Text ----
    // The zones' texts, read on the strand; throws std::future_error (broken
    // promise) when the session no longer runs tasks. Must not be called from a
    // task of the session.
    std::vector<nbk::ChaineN> DonneZonesBloquant();
    // Read where called: on the strand, or while no task runs.
    std::vector<nbk::ChaineN> DonneZonesSync() const;
    std::vector<BornesZone> DonneBornesZonesSync() const;
    uint32_t DonneVersionDocument() const;
    // Read on the strand: the action that restores a correction applied to
    // the sentence idPhrase holds now, before it was analysed again, built
    // from what the corrector recorded when it applied it (the new analysis
    // no longer knows it). idPhraseCorrigee, the sentence the detections were
    // numbered in, tells apart corrections of equal numbers; without it the
    // latest one is taken. None when the sentence holds no such correction or
    // was changed since.
    std::optional<actions::AppliquerCorrection>
    DonneRetablissementSync(Uuid const &idPhrase, std::vector<int32_t> const &idDetections,
                            std::optional<Uuid> const &idPhraseCorrigee = std::nullopt);
    void EnregistrerDocumentFinal(RappelDocumentFinal const &rappel) const;

    // ---- Accessors ----
    ContextePerso &DonneContextePerso();
    ContextePerso const &DonneContextePerso() const;
    StTrace const &DonneTraceParent() const;
    Loggeur &DonneLoggeur();
    bool EstAnalyseSimplifiee() const;
    bool DoitTraiterXsl() const;
    StatistiquesSession DonneStatistiques() const;
    static char const *DonneTypeCorrecteurPourJournal(bool analyseSimplifiee);
    // The seven kinds of events a simplified session hands its host; a
    // valueless event throws std::bad_variant_access.
    static bool EstEvenementAnalyseSimplifiee(Evenement const &evenement);

    // ---- Static services ----
    // Writes the pairs into the context's settings; the errors as texts (none
    // when every pair was applied). tolerant accepts the known keys of settings
    // that the context does not carry.
    static std::vector<std::string> MetsReglages(ContextePerso &contexte, ValeursReglages const &reglages,
                                                 bool tolerant);
    static ValeursReglages DonneValeursReglages(std::vector<Reglage *> const &reglages);
    // Builds the zones from their texts: the list of style errors.
    static std::vector<std::string> InitialiseTexteACorriger(TexteACorriger &texte, std::vector<BornesZone> &bornes,
                                                             uint32_t &nbCaracteres,
                                                             std::vector<nbk::ChaineN> const &zones,
                                                             std::vector<IntervalleStylisay> const &styles,
                                                             std::optional<IntervalleDocument> const &intervalle);
    // (zone index, offset in the zone) of a position; none in a gap or past the
    // end. A zone's fin belongs to it.
    static std::optional<std::pair<uint32_t, uint32_t>> DonnePositionDansZone(uint32_t position,
                                                                              std::vector<BornesZone> const &bornes);

protected:
    // Moves the whole journal out (any thread).
    std::vector<Evenement> ConsommerJournalEvenements();

public:
    // The session's state, private to the library.
    struct Etat;

private:
    friend class CorrecteurAsyncHelper;

    bool TraiterSurFilCorrecteur(std::function<void()> tache, MemeEnFermeture memeEnFermeture,
                                 TacheAttente tacheAttente);
    void Poste(std::function<void()> tache);
    void ModifierJournalEvenements(std::function<void(std::vector<Evenement> &)> const &modification);
    bool ModifierJournalEvenementsImpl(std::function<void(std::vector<Evenement> &)> const &modification);
    void AjusterStatistiquesEvenementsSync(Evenement const &evenement);
    // Keeps, in order, only the kinds a simplified session hands its host.
    void FiltrerEvenementsAnalyseSimplifieeSync(std::vector<Evenement> &journal);
    void ErreurSync(std::string const &cause, char const *fichier = __builtin_FILE(), int ligne = __builtin_LINE());
    void ErreurSync(std::vector<std::string> const &causes, char const *fichier = __builtin_FILE(),
                    int ligne = __builtin_LINE());
    void ErreurSync();
    void FinSessionSync(std::string const &cause, char const *fichier = __builtin_FILE(),
                        int ligne = __builtin_LINE());
    // pourJournal: the cause as the log line quotes it, when it differs.
    void TermineSessionSync(std::string const &cause, bool erreur, char const *fichier, int ligne,
                            std::string const *pourJournal = nullptr);
    void ActionNonPriseEnChargeSync(std::size_t index);
    void RapporteEchec(std::exception_ptr echec);
    void InterrompreAnalyseSync(actions::InterrompreAnalyse const &action);
    void InterrompsLAnalyseSync();
    void AjusterStatistiquesAnalyseSync();
    bool AnalyseurMonofil() const;

    // Analysis tasks.
    TacheParallele DonneProchaineTache();
    TacheParallele ProchaineTacheAnalyse();
    void EnvoieFinAnalyseSync();
    void ReparsLAnalyseSync();
    void RenvoyerAnalysesLocalesSync();

    // Text.
    void InitialiserSync(actions::Initialiser const &action);
    void RemplacerTexteSync(actions::RemplacerTexte const &action);
    void SynchroSync(actions::Synchro const &action);
    void ChangerFiltreCorrectionSync(eFiltreCorrection filtre);
    std::optional<std::pair<uint32_t, int32_t>> AppliquerDiffSync(Diff const &diff, std::set<Phrase *> &touchees);
    void AppliquerDecalageSync(std::size_t indexBornes, std::size_t indexZone, int32_t decalage);
    TexteACorriger AppliquerFiltreCorrectionSync(eFiltreCorrection filtre, TexteACorriger const &texte);
    void DonneTexteAuMoteurSync(std::set<Phrase *> const &touchees, bool deplacees,
                                std::optional<std::pair<unsigned, int>> edition);

    // Incremental computations.
    void TraitementsIncrementauxSync();
    void EnvoieMajLanguesSync();

    // Interface state and languages.
    void ChangerEtatInterfaceSync(actions::ChangerEtatInterface const &action);
    void ChangerLanguesAAfficherSync(actions::ChangerLanguesAAfficher const &action);
    void ChangerLanguesActivesSync(actions::ChangerLanguesActives const &action);
    void ChangerLanguesSync(MasqueLangues langues, bool aAfficher);
    void ForcerLangueSync(actions::ForcerLangue const &action);
    void ChangerOptionsRechercheLinguistiqueSync(actions::ChangerOptionsRechercheLinguistique const &action);

    // Journals.
    void JournaliseStatistiquesSync(std::string const &idUtilisateur) const;
    // Before a correction of the sentence is applied: the sentence's
    // suggestions the first time, then the applied correction.
    void JournaliseCorrectionSync(correcteur::incremental::IterateurPhrases const &phrase, int idDetection,
                                  ModifCorr modification, nbk::ChaineN remplacement);
    void JournaliseCorrectionsSuggereesSync(correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
                                            correcteur::incremental::IterateurPhrases const &phrase);
    void JournaliseCorrectionAppliqueeSync(correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
                                           correcteur::incremental::IterateurPhrases const &phrase,
                                           int idDetection, Uuid const &idPhraseJournal);

    // Simplified results.
    InfosDetection DonneInfosDetectionsSync(boost::uuids::uuid const &idPhrase, std::vector<int> identifiants);
    std::optional<InfosCorrectionSimplifiee> DonneInfosCorrectionSimplifieeSync(InfosDetection const &infos);
    nbk::ChaineN DonneApostilleInfobulleSync(InfosDetection const &infos);

    // Tooltips.
    void DonnerInfobulleCompleteSync(actions::DonnerInfobulleComplete const &action);
    void DonnerStylesInfobullesSync(actions::DonnerStylesInfobulles const &action);
    void DonnerPropositionsLexicalesSync(actions::DonnerPropositionsLexicales const &action);
    void DonnerPropositionsSynonymiquesSync(actions::DonnerPropositionsSynonymiques const &action);
    void PostProductionReformulationSync(actions::DonnerInfobulleComplete const &action,
                                         std::optional<Reformulations> const &reformulations,
                                         nbk::ChaineN const &texte, int32_t longueur);

    // Corrections and ambiguities.
    void AppliquerCorrectionSync(actions::AppliquerCorrection const &action);
    void ChangerAmbiguiteSync(actions::ChangerAmbiguite const &action);
    void UnifierAvecVarianteSync(actions::UnifierAvecVariante const &action);
    // Restores a correction recorded for the sentence (the action matched
    // one); false when none matches and the engine's own change is to be
    // checked.
    bool RetablirCorrectionFaiteSync(actions::AppliquerCorrection const &action, Phrase *phrase);
    // False when a change of the zone's filtered text over [debut, fin) would
    // overwrite markup the filters masked (or anything fails while checking).
    bool RemplacableDansLaZoneSync(int32_t indexZone, int64_t debut, int64_t fin) const;
    // The corrections recorded for the sentence, when its text is still the
    // one they were made on; the stale records are dropped.
    CorrectionsFaitesPhrase *CorrectionsFaitesValidesSync(Uuid const &idPhrase, Phrase const *phrase);
    // After the sentence of the zone that started at debutPhrase was cut
    // again: each recorded correction goes to the sentence now holding its
    // stretch, under that sentence's identifier.
    void ReporteCorrectionsFaitesSync(int32_t indexZone, int32_t debutPhrase, std::vector<CorrectionFaite> corrections);
    // Cuts the changed sentences again, analyses them again and carries the
    // recorded corrections, and the journal's name of the sentence idPhrase,
    // over to the new cut.
    void RecoupeApresCorrectionSync(std::set<Phrase *> const &touchees, Uuid const &idPhrase, int32_t indexZone,
                                    int32_t debutPhrase, int32_t positionEdition, int32_t delta,
                                    std::vector<CorrectionFaite> corrections);
    // The sentence of the zone whose text, blanks included, holds the
    // stretch [debut, fin) of the zone; none when no one sentence does.
    PhraseImpl const *PhraseTenantSync(int32_t indexZone, int64_t debut, int64_t fin) const;
    // Makes graphie the chosen graphie of the segment: the tree now chosen,
    // none on failure (the session then ended). silencieux: no event.
    std::optional<int> ChangeArbreSiNecessaireSync(ResAnalyse &analyse,
                                                   correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
                                                   Phrase *phrase, Uuid const &idPhrase, int segment, int graphie,
                                                   bool silencieux);
    // Makes noAnalyse the chosen analysis of the segment: the analysis index
    // now current, none when the segment has no analyses.
    std::optional<int> ChangeAnalyseSiNecessaireSync(ResAnalyse &analyse,
                                                     correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
                                                     Phrase *phrase, Uuid const &idPhrase, int segment, int noAnalyse,
                                                     Uuid const &idAnalyseDetaillee, bool silencieux);

    // Detailed analyses: what DonneAnalysesDetailleesSync collects.
    struct InfosAnalyseDetaillee {
        std::optional<Uuid> idPhrase;
        std::optional<int32_t> noAnalyse;
        int32_t nbAnalyses = 0;
        std::optional<int32_t> nbMots;
        std::vector<AnalyseDetailleeSimple> analyses;
        std::optional<int32_t> idArbre;
    };
    void DonnerAnalyseDetailleeSync(actions::DonnerAnalyseDetaillee const &action);
    void DonnerAnalysesDetailleesAImprimerSync(actions::DonnerAnalysesDetailleesAImprimer const &action);
    // Failures append their message; changerAnalyse is the request's noAnalyse
    // being given.
    void DonneAnalysesDetailleesSync(actions::DonnerAnalyseDetaillee const &requete, InfosAnalyseDetaillee &infos,
                                     std::vector<std::string> &messages, bool impression, bool toutes);
    void MajDicoPersoSync(actions::MajDicoPerso const &action, std::function<bool()> const &charge);
    void PrevoirAjoutsDicoPersoAlertesSync(actions::PrevoirAjoutsDicoPersoAlertes const &action);
    void PrevoirAjoutsDicoPersoSync(actions::PrevoirAjoutsDicoPerso const &action);

    // Ignored detections and silenced words.
    void IgnorerDetectionSync(actions::IgnorerDetection const &action);
    void MajMotsIgnoresSync(actions::MajMotsIgnores const &action);
    void SupprimerMotsIgnoresSync(actions::SupprimerMotsIgnores const &action);
    void EnvoieMajAlertesSync(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &mots,
                              ActionMotsIgnores action);

    // Settings.
    void AppliquerReglagesSync(actions::AppliquerReglages const &action);
    void AppliquerReglagesPredefinisSync(actions::AppliquerReglagesPredefinis const &action);
    void AppliquerChangementsReglagesSync(std::function<bool(ContextePerso &)> const &changement);

    std::unique_ptr<Etat> e;
};

} // namespace correcteur::async

#pragma once

// The private data of the corrector controller, seen only by the controller's
// own source files. Members are declared in the order they are built; they are
// destroyed in the reverse order, after the controller's destructor has
// stopped the analysis and waited for the workers.
//
// What the workers share, and what guards it:
//   - the language statistics (whole text and per zone) and each sentence's
//     record of what they hold of it: mutexStatistiques (a worker reads the
//     share it adds before taking it);
//   - the first-task check of an analysis: mutexPremiereTache, double-checked
//     with statistiquesPretes;
//   - the e-mail-check alert bits and counters: atomic, each sentence adds
//     its share without a lock (the counters are read once the analysis is
//     over, the bits at any time);
//   - the set of variant sets: mutexVariantes;
//   - the dictionary-identifier map: mutexIdentsDico;
//   - the analysis state: mutexEtat; the list indicator: mutexIndicateur;
//   - the per-document state (etatDocument) and the text language:
//     mutexEtatDocument, shared by the readers (the workers' tokenisation and
//     segmentation among them), exclusive for the owner's changes; a leaf lock,
//     under which no other lock is taken;
//   - the running and statistics-ready flags: atomic, read without lock.
// The scheduler is guarded by the worker pool's mutex, taken before any
// sentence's mutex; the controller's mutexes are taken outside the pool's.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/HacheChaineN.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlTachesAnalyse.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/lexical/Introns.h"
#include "libparlance/text/DecoupagePhrases.h"

class CtrlCorrImpl;
class InterfaceRovavoImpl;
class JeuDeVariantesImpl;
class PhraseImpl;

// One zone of the last text that changed the cut.
struct InfoZone {
    // The zone's paired signs and quotation spans (positions absolute in the
    // zone).
    std::vector<sIntron> introns;
    std::vector<sEmpanCitation> citations;
    // The part of the zone that was cut, clamped to its text.
    int32_t debut = 0;
    int32_t fin = 0;
    // The zone's sentences in the list: the first one and the one after the
    // last.
    int32_t premierePhrase = 0;
    int32_t finPhrases = 0;
    // A sentence of the zone speaks to or about its reader.
    bool interlocuteur = false;
    // Names these signs: a fresh number whenever a take pairs the zone's
    // signs, carried over while a take keeps the zone unchanged (0: signs no
    // intrusion check may rely on). A sentence's record of its last intrusion
    // check holds the number of the signs that check read.
    uint64_t epoqueSignes = 0;
};

// How many counters the controller keeps of changes to its sentences outside
// the takes, a zone's being the one at its index modulo this: zones sharing
// one only look at their sentences more often.
inline constexpr std::size_t kCompteursChangementsZones = 256;

// Those counters. The workers preparing the sentences of one zone all count
// its changes, two a sentence: on one shared counter each count would take
// the counter's cache line from the other workers. Each counter is therefore
// spread over bands, a thread counting in its own band, and read as the sum of
// its bands, which grows with every count as the one counter did. A band
// holds every counter, on cache lines that no other band shares.
class CompteursChangementsZones {
public:
    void Note(int32_t zone)
    {
        bandes[BandeDuFil()].compteurs[static_cast<uint32_t>(zone) % kCompteursChangementsZones].fetch_add(
            1, std::memory_order_relaxed);
    }
    // A band no thread has taken yet holds nothing: only the bands taken so
    // far are summed (a thread takes its band before its first count, so a
    // count made before the read is in a band the read sees as taken).
    uint64_t Lis(std::size_t c) const
    {
        std::size_t const prises = std::min(Prises().load(std::memory_order_relaxed), kBandes);
        uint64_t somme = 0;
        for (std::size_t b = 0; b < prises; ++b)
            somme += bandes[b].compteurs[c].load(std::memory_order_relaxed);
        return somme;
    }
    // A counter read as an atomic one is.
    struct Lecture {
        CompteursChangementsZones const &compteurs;
        std::size_t c;
        uint64_t load(std::memory_order) const { return compteurs.Lis(c); }
    };
    Lecture operator[](std::size_t c) const { return {*this, c}; }

private:
    // As many as the pool has workers at most.
    static constexpr std::size_t kBandes = 16;
    // Threads take the bands in turn, at their first count.
    static std::size_t BandeDuFil()
    {
        thread_local std::size_t const bande = Prises().fetch_add(1, std::memory_order_relaxed) % kBandes;
        return bande;
    }
    // How many threads have taken a band, in the whole process: one count,
    // out of line so that every caller shares it.
    LIBPARLANCE_EXPORT static std::atomic<std::size_t> &Prises();
    struct alignas(64) Bande {
        std::array<std::atomic<uint64_t>, kCompteursChangementsZones> compteurs{};
    };
    std::array<Bande, kBandes> bandes{};
};

// The lock of the per-document state. Every worker reads the state's forced
// languages twice a sentence; taking a shared lock each time would write its
// cache line from every worker in turn. Each exclusive hold, as it ends,
// gives the state a new generation, a number no state of any controller ever
// had before: a reading a thread made under a generation still holds while the
// generation is current, and needs no lock to be used again.
class LIBPARLANCE_EXPORT VerrouEtatDocument {
public:
    VerrouEtatDocument() : generation(Nouvelle()) {}
    VerrouEtatDocument(VerrouEtatDocument const &) = delete;
    VerrouEtatDocument &operator=(VerrouEtatDocument const &) = delete;

    void lock() { mutex.lock(); }
    bool try_lock() { return mutex.try_lock(); }
    // The new generation is out before the lock is: a reader that still sees
    // the old one read before the change ended, and its reading stands for
    // the state it was made under.
    void unlock()
    {
        generation.store(Nouvelle(), std::memory_order_release);
        mutex.unlock();
    }
    void lock_shared() { mutex.lock_shared(); }
    bool try_lock_shared() { return mutex.try_lock_shared(); }
    void unlock_shared() { mutex.unlock_shared(); }

    // Never 0; stable while a lock, shared or not, is held.
    uint64_t Generation() const { return generation.load(std::memory_order_acquire); }

private:
    static uint64_t Nouvelle();

    std::shared_mutex mutex;
    std::atomic<uint64_t> generation;
};

// What the last take found of a zone's sentences: whether each stood as the
// take before left it and needed nothing (no task, no rank, no share to
// record again), and what that finding depends on besides the sentences
// themselves.
struct PriseZone {
    bool rienAFaire = false;
    // The first sentence of the zone in the list that needed something or
    // was not kept in place (fin when none): those before it each stood as
    // the take before left it and needed nothing.
    int32_t premiereAFaire = 0;
    // The zone's change counter when the take began to read the zone, and
    // its counter of the followed sentences' changes.
    uint64_t changements = 0;
    uint64_t changementsSuivis = 0;
    // The zone's sentences in the list, and the list's length.
    int32_t premiere = 0;
    int32_t fin = 0;
    std::size_t nombre = 0;
    // The tasks the take listed, and whether the shares were counted by zone.
    uint32_t masqueTaches = 0;
    bool parZone = false;
};

// How many sentences ahead the kept-sentence loop of a take asks for a
// record (PhraseImpl::Precharge): far enough for the memory to answer in time.
inline constexpr std::size_t kAvancePrechargement = 8;

// How one sentence came out of the cutter: enough to build it again from its
// zone's marked text without cutting the zone again.
struct CoupePhrase {
    int32_t debut = 0;
    uint64_t nombre = 0;
    int16_t nbRetours = 0;
    std::optional<int> decalageBlanc;
    int32_t niveau = 0;
    int32_t type = 0;
    // Near an end of its zone: the interlocutor search always tests it; the
    // others only once one of those speaks to the reader.
    bool bord = false;
    // What the interlocutor test found in the text this record cuts, once the
    // take that made the record tested it (-1: not tested). The record's zone
    // is only cut again from it while the languages searched stay the same.
    int8_t interlocuteur = -1;
};

// One zone of the last text taken, as given and as cut. A zone given again
// unchanged keeps its sentences without being cut, paired or searched again.
struct ZoneDecoupee {
    ZoneACorriger donnee;
    // The zone's text with the excluded spans marked: the sentences' texts.
    ZoneACorriger::TexteAttribue marquee;
    InfoZone info;
    bool apostropheTypographique = false;
    // The text the zone's signs were paired over (the excluded spans
    // masked), and what the pairing kept to pair its next version again
    // around the change only.
    nbk::ChaineN textePaire;
    // Whether an excluded span masks textePaire: else it is the zone's text.
    bool texteMasque = true;
    sAppariementMemorise appariement;
    std::vector<CoupePhrase> coupes;
    // The cutter's own record of the cut, from which the next version of the
    // zone is cut again around its change only.
    finphrase::CoupeMemorisee coupe;
};

// A take that keeps old sentences in the new cut: for each sentence of the
// new cut, the old one it matches (or -1); for those that are old ones, the
// zone and rank of their record in the new cut (or -1) and their new start.
// The sentences of a zone given again unchanged have theirs only once
// completeZone has filled them in.
struct RepriseLocale {
    std::vector<int> correspondances;
    std::vector<std::pair<int32_t, int32_t>> origines;
    std::vector<int32_t> debuts;
    // Builds sentence n of the new cut again, given the sentence before it in
    // the cut (the take moves the cut's pointers into the list as it goes).
    std::function<std::shared_ptr<PhraseImpl>(std::size_t, PhraseImpl *)> refais;
    // No sentence text was changed in place since the last take: a sentence
    // the new cut keeps reads as that take left it.
    bool phrasesIntactes = false;
    // Where a zone cut again changed, by zone (none for the others): the
    // change replaced the old paired text from debut up to finAncienne, and
    // what followed moved by decalage.
    struct Modification {
        bool connue = false;
        int64_t debut = 0;
        int64_t finAncienne = 0;
        int64_t decalage = 0;
    };
    std::vector<Modification> modifications;
    // By zone cut again (none for the others): how many of its first
    // sentences are old ones at the same records, starts and texts.
    std::vector<std::size_t> debutsGardes;
    // The zones given again unchanged, in order, with their sentences: those
    // of the old list from debutAncien on, at debutNouveau in the new cut.
    struct ZoneReprise {
        int32_t zone = 0;
        std::size_t debutNouveau = 0;
        std::size_t nombre = 0;
        uint64_t debutAncien = 0;
    };
    std::vector<ZoneReprise> zonesReprises;
    // Every run of old sentences moved into the new cut as they stood, those
    // of the zones given again unchanged and those kept at each end of a zone
    // cut again, in the order of the cut.
    std::vector<ZoneReprise> suites;
    // Fills in the records of such a zone's sentences in the new cut, made
    // only when the zone is walked one sentence at a time.
    std::function<void(ZoneReprise const &)> completeZone;
};

// The cut of the last text taken, with what it depended on besides the
// zones. Its sentences are the controller's list, zone after zone, as long as
// it is valid: anything else that replaces the list invalidates it.
struct DecoupeGardee {
    bool valide = false;
    bool courriel = false;
    bool sauteTexteRepris = false;
    bool retourEstFin = false;
    // The languages of the interlocutor words (1 French, 2 English).
    uint32_t languesInterlocuteur = 0;
    // The controller's count of sentence texts changed in place when the
    // record was made: while it holds, every sentence of the list still reads
    // as its zone's text where the record cut it.
    uint64_t textesChangesEnPlace = 0;
    std::vector<ZoneDecoupee> zones;
};

// Lengths of text per language (index = language code, index 0 the total):
// over the whole text and over the sentences of its first half.
struct StatistiquesLangues {
    // 64-bit: a sum over a whole document may pass 2^31 units.
    std::vector<int64_t> Totaux = std::vector<int64_t>(4, 0);
    std::vector<int64_t> PremiereMoitie = std::vector<int64_t>(4, 0);
};

// The words-prism accumulation: its type and its release belong to the words
// prism's source file.
struct AccumulationPrismeMots;
struct LibereAccumulationPrismeMots {
    void operator()(AccumulationPrismeMots *accumulation) const;
};

// One kept variant set per distinct set: the order is the sets' own.
struct CompareJeuxDeVariantes {
    bool operator()(JeuDeVariantesImpl const *a, JeuDeVariantesImpl const *b) const;
};

struct CtrlCorrImplDonnees {
    CtrlCorrImplDonnees(CtrlCorrImpl &ctrl, ContextePerso const &contexte,
                        correcteur::incremental::OptionsCalculsIncrementaux optionsConteneur, eLangue langue);
    CtrlCorrImplDonnees(CtrlCorrImplDonnees const &) = delete;
    CtrlCorrImplDonnees &operator=(CtrlCorrImplDonnees const &) = delete;
    ~CtrlCorrImplDonnees();

    correcteur::incremental::ConteneurTexte conteneur;
    EtatDocumentCorrection etatDocument;
    // The sentences of the current text in document order.
    nbk::ListeT<std::shared_ptr<PhraseImpl>> phrases{16};
    std::vector<double> mesures;
    CtrlTachesAnalyse taches;
    // The number of sentences of the list as the last synchronisation left it.
    int32_t nbPhrasesSynchro = 0;
    std::vector<InfoZone> zones;
    // Takes are numbered from 1.
    uint64_t numeroPrise = 0;
    // The last number given to a zone's signs (InfoZone::epoqueSignes).
    uint64_t epoquesSignes = 0;
    // Changes to the sentences outside the takes, counted by zone
    // (NoteChangementPhrase), and what the last take found of each zone of
    // the list: a take keeps as a block a zone given again unchanged whose
    // sentences needed nothing then and saw no change since.
    mutable CompteursChangementsZones changementsZones;
    // The same, of the sentences the last take found needing nothing alone:
    // the others' changes (the analysis of an edited sentence) leave the
    // first ones of their zone to be kept as a run.
    mutable CompteursChangementsZones changementsSuivisZones;
    std::vector<PriseZone> prisesZones;
    // How many sentences the last take moved as the first run of a zone cut
    // again, without a look at each (what the tests see of that shortcut).
    std::size_t phrasesEnTeteEnBloc = 0;
    // Sentence texts changed in place (a correction written into one), counted.
    uint64_t textesChangesEnPlace = 0;
    // The sentences those changes were made in since the kept cut was made,
    // one entry a change (compared by address only: one may be gone since).
    // The others still read as that cut put them: a take walks them from
    // the records alone, and reads only these and those between.
    std::vector<PhraseImpl const *> changeesEnPlaceDepuisDecoupe;
    DecoupeGardee decoupe;
    // Words seen with a capital where none was due, with their counts.
    nbk::TableHache<nbk::ChaineN, int32_t> nomsPropresPotentiels{113, 0.8f};
    // While nomsSuivis, the words each sentence of the list counted there, so
    // that a new cut counts only the sentences that left and came; and the
    // sentences whose text changed in place since they were counted.
    std::unordered_map<PhraseImpl const *, std::vector<nbk::ChaineN>> nomsParPhrase;
    std::set<PhraseImpl const *> textesModifies;
    bool nomsSuivis = false;
    // Whether no sentence of the list began with a dash when the list
    // indicator's walk last ran (and found nothing), the list having changed
    // since only as nomsSuivis follows it.
    bool sansTiretEnTete = false;
    // The sentences the last synchronisation took out of the list and put in.
    std::vector<PhraseImpl const *> sortiesSynchro;
    std::vector<PhraseImpl const *> entreesSynchro;
    // Unknown words by number; guarded by the engine-wide unknown-words mutex.
    nbk::TableHache<int32_t, nbk::ChaineN> motsInconnus{113, 0.8f};
    std::unique_ptr<AccumulationPrismeMots, LibereAccumulationPrismeMots> accumulationPrismeMots;
    std::unique_ptr<InterfaceRovavoImpl> rovavo;
    // The intron analysis found typographic apostrophes in the text.
    bool apostropheTypographique = true;

    nbk::DMutex mutexVariantes;
    nbk::DMutex mutexStatistiques;
    nbk::DMutex mutexIdentsDico;
    nbk::DMutex mutexEtat;
    nbk::DMutex mutexIndicateur;
    nbk::DMutex mutexPremiereTache;
    // On a line of its own: the workers read its generation while the
    // members around it change.
    alignas(64) mutable VerrouEtatDocument mutexEtatDocument;

    // The owner's analysis state; 5 is idle.
    int32_t etatAnalyse = 5;
    // The text holds a list whose items begin with a dash.
    bool indicateurProtege = false;
    // Removed sentences are kept out of the container's notice.
    bool phrasesRetireesHorsNotification = false;
    // Owned.
    std::set<JeuDeVariantesImpl *, CompareJeuxDeVariantes> jeuxDeVariantes;

    eLangue langueTexte;
    uint32_t languesAAfficher = 0xE;
    uint32_t languesAAfficherEnAttente = 0xE;
    uint32_t languesActives = 6;
    StatistiquesLangues statistiques;
    std::unordered_map<int32_t, StatistiquesLangues> statistiquesParZone;
    // The statistics hold exactly the shares the list's sentences record
    // (guarded by mutexStatistiques), and whether per zone too: a take then
    // adds only the difference.
    bool statistiquesSuivies = false;
    bool statistiquesSuiviesParZone = false;
    // Long-lived dictionary identifiers: each value points into its key.
    std::map<nbk::ChaineN, char16_t const *> identsDico;

    std::atomic<bool> statistiquesPretes{false};
    std::atomic<bool> analyseEnCours{true};
    // Counts the stops, so that a task can tell whether one came during it.
    std::atomic<uint64_t> nbArretsAnalyse{0};

    // The e-mail check: alert bits (4 an attachment is mentioned, 0x10 vexing
    // tone) and counters of words, analysed segments and milder detections.
    // Every worker adds to them once a sentence: on a line of their own, away
    // from the members the workers only read.
    alignas(64) std::atomic<int32_t> alertesVigimel{0};
    std::atomic<int32_t> nbMotsVigimel{0};
    std::atomic<int32_t> nbSegmentsVigimel{0};
    std::atomic<int32_t> nbDetectionsAttenueesVigimel{0};
};

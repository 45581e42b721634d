#pragma once

// Private to LibQuorvel: the state of a correction session, shared by the
// sources of the session's parts.

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsyncMarge.h"
#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur_p.h"
#include "LibQuorvel/protocol/ContexteEntreGuillemets.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/corrector/Repetitions.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/results/RechercheLinguistiqueIncrementale.h"
#include "libparlance/results/RegroupementsPrismeLangues.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"
#include "libparlance/types/ResultatsAnalyse.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

namespace correcteur::async {

// A variant detection sent to the client: its engine group and the variant it
// stands for (the group's own record of the variant is looked up when used,
// as the group's map may move it).
struct VarianteEnvoyee {
    correcteur::incremental::GroupeIncoherences *groupe = nullptr;
    correcteur::incremental::VarianteIncoherence const *variante = nullptr;
};

// A word silenced through MajMotsIgnores with a detection: its encoded
// fragment and its primary key, recorded under the client's identifier.
struct MotIgnoreEnregistre {
    nbk::ChaineN fragment;
    nbk::ChaineN clePrimaire;
};

// A correction made in a sentence, kept so that it can still be restored once
// the sentence has been cut and analysed again (the new analysis no longer
// knows the correction): its stretch in the sentence's text, blanks included,
// the text the correction wrote there, the text it replaced, and the
// detections the client named with the sentence they belonged to (numbers of
// detections start again with each analysis).
struct CorrectionFaite {
    boost::uuids::uuid idPhraseCorrigee{};
    std::vector<int32_t> idDetections;
    int32_t debut = 0;
    int32_t fin = 0;
    nbk::ChaineN texteCorrige;
    nbk::ChaineN texteOriginal;
};

// The corrections of one sentence that can be restored, valid while the
// sentence's text (blanks included) is still the one they were recorded on.
struct CorrectionsFaitesPhrase {
    nbk::ChaineN textePhrase;
    std::vector<CorrectionFaite> corrections;
};

// The state of the incremental computations.
enum EtatCalculsIncrementaux : int32_t { kAucun = 0, kAFaire = 1, kEnCours = 2 };

// The engine's callbacks of one session.
class ClientCorrAsync : public ClientCorr {
public:
    ClientCorrAsync(CorrecteurAsync &correcteur, correcteur::incremental::OptionsCalculsIncrementaux options,
                    JournalCorrections *journal)
        : correcteur(correcteur), options(options), journalCorrections(journal)
    {
    }
    correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override
    {
        return options;
    }
    bool PhraseAAnalyser(Phrase *) override { return true; }
    void FinTachesAnalyse() override { correcteur.FinTachesAnalyse(); }
    void FinAnalyseSegment(Phrase *, ResAnalyseImpl *) override {}
    void FinPhrase(Phrase *, std::shared_ptr<ResAnalyse> const &) override {}
    bool OnMetModelesEnCache() override { return false; }

    CorrecteurAsync &correcteur;
    correcteur::incremental::OptionsCalculsIncrementaux options;
    JournalCorrections *journalCorrections;
};

// One rephrasing request waiting for the host's service: it resumes once,
// with the service's answer or when the session stops, whichever comes first.
struct AttenteReformulation {
    std::mutex verrou;
    bool arretee = false;
    bool terminee = false;
    Reformulations reformulations;
    std::exception_ptr echec;
    // Resumes the waiting request (posted to its executor); empty when nobody
    // waits yet or any more.
    std::function<void()> reprise;

    // Takes the resumption out under the lock, to be called after it.
    std::function<void()> PrendsReprise() { return std::exchange(reprise, nullptr); }
};

// The waiting requests of one session.
struct AttentesReformulation {
    std::mutex verrou;
    bool arrete = false;
    std::vector<std::weak_ptr<AttenteReformulation>> attentes;

    // false once the session stopped: the request must not wait.
    bool Ajoute(std::shared_ptr<AttenteReformulation> const &attente);
    void Arrete();
};

struct CorrecteurAsync::Etat {
    Etat(CorrecteurAsync &c, OptionsSessionCorrecteurAsync &options, Notification n);

    std::atomic<bool> enFermeture{false};
    std::atomic<uint32_t> versionDocument{0};
    std::atomic<uint32_t> versionFinAnalyseEnvoyee{0};
    std::atomic<int32_t> etatCalculsIncrementaux{kAucun};
    std::atomic<uint32_t> analysesEN{0};
    std::atomic<uint32_t> analysesFR{0};
    std::atomic<uint32_t> analysesML{0};
    std::atomic<uint32_t> analysesAutres{0};
    std::mutex verrouMoteur;
    BassinAnalyseurs *bassinAnalyseurs;
    std::atomic<void const *> filCourant{nullptr};
    Notification notification;
    StTrace trace;
    ContextePerso *contextePerso;
    std::string idSession;
    int64_t debutSession;
    Loggeur loggeur;
    ClientCorrAsync clientCorr;
    bool analyseSimplifiee;
    bool traiterXsl;
    FonctionReformulation reformulation;
    // The rephrasing requests waiting for the service, ended when the session
    // stops.
    std::shared_ptr<AttentesReformulation> attentesReformulation = std::make_shared<AttentesReformulation>();

    // The statistics block, read by the host while the session runs.
    mutable std::mutex verrouStatistiques;
    StatistiquesSession statistiques;

    std::mutex verrouResultatsLocaux;
    std::deque<correcteur::analyse::ResultatsAnalyseComplets> resultatsLocauxEnAttente;
    std::mutex verrouJournal;
    std::vector<Evenement> journalEvenements;

    // The document text.
    TexteACorriger texteACorriger;
    std::vector<BornesZone> bornesZones;
    TexteACorriger texteFiltray;
    eFiltreCorrection filtreCorrection = kFiltreAucun;
    // One format chain per zone, kept until the next filtering, and the
    // parameters they were built from (the chains read its lists).
    FiltresCorrecteur::Params parametresFiltres;
    std::vector<std::unique_ptr<FiltresCorrecteur>> chainesFiltres;
    uint32_t nbCaracteresInitiaux = 0;
    bool sessionTexteur = false;
    bool sessionPressePapier = false;
    std::string texteurDomaine;
    bool envoiDetectionsPrismes = true;
    bool prismeLogiqueAffichay = true;
    bool prismeRechercheLibreAffichay = true;

    // The incremental results.
    std::map<boost::uuids::uuid, correcteur::analyse::ResultatsAnalyseLibparlance> resultatsLibparlanceParPhrase;
    std::map<boost::uuids::uuid, correcteur::analyse::ResultatsAnalyseInterfaceComplementaires>
        detectionsComplementairesEnAttente;
    ContexteEntreGuillemets contexteEntreGuillemets;
    uint32_t nbPhrasesInitiales = 0;
    std::shared_ptr<uint64_t> compteurNbMots = std::make_shared<uint64_t>(0);
    eLangue languePrincipale{};
    std::vector<double> pourcentagesLangues;
    // The sentences whose suggestions the corrections journal received, by
    // their identifier now: the identifier the journal knows them by (a
    // sentence cut again after a correction stays the journal's sentence).
    std::map<boost::uuids::uuid, boost::uuids::uuid> phrasesJournalisees;
    // The corrections that can be restored, by the identifier the sentence
    // took when it was cut again after them.
    std::map<boost::uuids::uuid, CorrectionsFaitesPhrase> correctionsFaites;
    // The variant detections the client holds, by their identifiers.
    std::map<boost::uuids::uuid, VarianteEnvoyee> tableVariantes;
    // The words each MajMotsIgnores with a detection silenced, by the client's
    // identifier; kept for the whole session.
    std::multimap<boost::uuids::uuid, MotIgnoreEnregistre> motsIgnoresEnregistres;

    // The engine: the sequential analyser, the controller and the sentences it
    // cut (they live as long as the controller's version of the text). Each
    // take is given this list back and leaves in it the new version's
    // sentences as its last step, so the old version's stay alive until it
    // has told of those it removed, and the sentences kept are not counted
    // again.
    std::unique_ptr<AnalyseurML> analyseurSequentiel;
    std::unique_ptr<CtrlCorr> ctrlCorr;
    CtrlCorr::Phrases phrases;

    // InterrompreEtAttendre already ran.
    std::mutex verrouArret;
    bool arrete = false;

    void Compte(std::size_t indexAction)
    {
        std::lock_guard l(verrouStatistiques);
        ++statistiques.nbActions[indexAction];
    }
};

// The callbacks and tasks that a session gives the engine; each captures the
// session, which outlives the engine objects that hold them.
// Taken around a session's writes to its personal context (locale, settings),
// which the sessions of one user share.
std::mutex &VerrouContextesPartages();

// Orders token intervals (first token, last token) by their first token, then
// their last, with the iterators' own order.
struct OrdreIntervalles {
    template <typename Intervalle>
    bool operator()(Intervalle const &x, Intervalle const &y) const
    {
        if (x.first < y.first)
            return true;
        if (y.first < x.first)
            return false;
        return x.second < y.second;
    }
};

// The markers one pair of margin callbacks made, by their token interval
// (first token, last token): a marker keeps its identifier while its interval
// stays.
struct ContexteMarqueursMarge {
    std::map<IntervalleJetonsMarge, boost::uuids::uuid, OrdreIntervalles> marqueurs;
};

// What was sent of one group: its detection and its members' by key.
template <class Cle>
struct EntreeGroupe {
    boost::uuids::uuid id{};
    std::map<Cle, boost::uuids::uuid> membres;
};

// What the repetition, heaviness and repeated-sentence callbacks sent, by the
// engine's group number; a member's key is its word, its first token or its
// sentence's start.
template <class Cle>
using ContexteGroupes = std::map<uint64_t, EntreeGroupe<Cle>>;
struct ContexteGroupeRepetitions : ContexteGroupes<correcteur::incremental::IterateurInfoMotsTexte> {};
struct ContexteGroupeLourdeurs : ContexteGroupes<correcteur::incremental::IterateurJetonsTexte> {};
struct ContexteGroupeRepetitionsPhrases : ContexteGroupes<int32_t> {};

// What was sent of one incoherence group: its detection, its variants'
// detections by variant (the engine's group tells variants apart by object)
// and its occurrences' by display position.
struct ContexteGroupeIncoherences {
    boost::uuids::uuid id{};
    correcteur::incremental::GroupeIncoherences *groupe = nullptr;
    std::map<correcteur::incremental::VarianteIncoherence const *, boost::uuids::uuid> variantes;
    std::map<correcteur::incremental::IterateurAffichesTexte, boost::uuids::uuid> occurrences;
    // A unified group whose other variants lost their last occurrences was
    // withdrawn from the client, though the computation keeps it.
    bool retire = false;
};

// The words prism and the etymology prism: what was sent of each word and of
// each occurrence. The sentences own the occurrences; a word only observes its
// etymology occurrences, so that freeing a sentence frees them.
struct CacheOccurrenceMotPourGestionDetectionsGlobales;
struct CacheMotPourGestionDetectionsGlobales {
    boost::uuids::uuid id{};
    bool pourPrismeMots = false;
    bool aOrigines = false;
    std::optional<boost::uuids::uuid> idGroupe;
    std::map<correcteur::incremental::IterateurInfoMotsTexte,
             std::weak_ptr<CacheOccurrenceMotPourGestionDetectionsGlobales>>
        occurrences;
};
struct CacheOccurrenceMotPourGestionDetectionsGlobales {
    boost::uuids::uuid id{};
    correcteur::incremental::IterateurInfoMotsTexte debut;
    int32_t dernierJeton = 0;
    // Set for an etymology occurrence only.
    std::shared_ptr<CacheMotPourGestionDetectionsGlobales> mot;
};
struct ContexteMotsPourPrismeMots {
    std::map<correcteur::incremental::IterateurPhrases,
             std::vector<std::shared_ptr<CacheOccurrenceMotPourGestionDetectionsGlobales>>>
        phrases;
    std::map<sMotPourPrismeMots, std::shared_ptr<CacheMotPourGestionDetectionsGlobales>> mots;
};
// The word results lent to the accumulator, made once per word; null results
// are kept too.
struct CacheMotsResultats {
    struct LIBQUORVEL_TEST_EXPORT Supprime {
        void operator()(InterfaceRovavo_MotResultat *mot) const;
    };
    struct Hache {
        std::size_t operator()(sMotPourPrismeMots const &m) const { return static_cast<std::size_t>(m.hash()); }
    };
    std::unordered_map<sMotPourPrismeMots, std::unique_ptr<InterfaceRovavo_MotResultat, Supprime>, Hache> resultats;
};

// The language spans sent, by language then span (first and last token).
struct ContexteRegroupementsPrismeLangues {
    using Empan = RegroupementsPrismeLangues::Intervalle;
    std::map<int32_t, std::map<Empan, boost::uuids::uuid, OrdreIntervalles>> empans;
};

// The search's detections sent, by sentence, in the order they were made.
struct ContexteRechercheLinguistique {
    std::map<correcteur::incremental::IterateurPhrases, std::vector<boost::uuids::uuid>> phrases;
};

class LIBQUORVEL_TEST_EXPORT CorrecteurAsyncHelper {
public:
    // The three callbacks of each group computation; the modification is the
    // suppression then the creation, on the same context.
    using CallbackRepetitions = correcteur::incremental::RegroupementsRepetitions::Callback;
    using CallbackLourdeurs = correcteur::incremental::RegroupementsLourdeurs::Callback;
    using CallbackRepetitionPhrases = correcteur::incremental::AlgorithmeRepetitionPhraseIncremental::Callback;
    static CallbackRepetitions DonneCallbackCreationGroupeRepetitions(CorrecteurAsync *c,
                                                                      std::shared_ptr<ContexteGroupeRepetitions> x);
    static CallbackRepetitions DonneCallbackModificationGroupeRepetitions(CorrecteurAsync *c,
                                                                          std::shared_ptr<ContexteGroupeRepetitions> x);
    static CallbackRepetitions DonneCallbackSuppressionGroupeRepetitions(CorrecteurAsync *c,
                                                                         std::shared_ptr<ContexteGroupeRepetitions> x);
    static CallbackLourdeurs DonneCallbackCreationGroupeLourdeurs(CorrecteurAsync *c,
                                                                  std::shared_ptr<ContexteGroupeLourdeurs> x);
    static CallbackLourdeurs DonneCallbackModificationGroupeLourdeurs(CorrecteurAsync *c,
                                                                      std::shared_ptr<ContexteGroupeLourdeurs> x);
    static CallbackLourdeurs DonneCallbackSuppressionGroupeLourdeurs(CorrecteurAsync *c,
                                                                     std::shared_ptr<ContexteGroupeLourdeurs> x);
    static CallbackRepetitionPhrases
    DonneCallbackCreationGroupeRepetitionPhrase(CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitionsPhrases> x);
    static CallbackRepetitionPhrases DonneCallbackModificationGroupeRepetitionPhrase(
        CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitionsPhrases> x);
    static CallbackRepetitionPhrases DonneCallbackSuppressionGroupeRepetitionPhrase(
        CorrecteurAsync *c, std::shared_ptr<ContexteGroupeRepetitionsPhrases> x);
    // Gives the container's three computations their callbacks (the
    // constructor), and neutral ones (the destructor).
    static void InstalleCallbacksRepetitions(CorrecteurAsync *c);
    static void RetireCallbacksRepetitions(CorrecteurAsync *c);

    // The incoherence groups: the creation function the computation calls when
    // a group gets its second variant, and the five callbacks of one group.
    using RappelVariante = std::function<void(correcteur::incremental::TypeIncoherence const &)>;
    using RappelOccurrenceVariante = std::function<void(correcteur::incremental::TypeIncoherence const &,
                                                        correcteur::incremental::OccurrenceIncoherence const &)>;
    static correcteur::incremental::Incoherences::FabriqueRappels
    DonneCallbackCreationGroupeIncoherences(CorrecteurAsync *c);
    static RappelVariante DonneCallbackAjouterVariante(CorrecteurAsync *c,
                                                       std::shared_ptr<ContexteGroupeIncoherences> x);
    static RappelVariante DonneCallbackEnleverVariante(CorrecteurAsync *c,
                                                       std::shared_ptr<ContexteGroupeIncoherences> x);
    static RappelOccurrenceVariante DonneCallbackAjouterOccurrenceVariante(CorrecteurAsync *c,
                                                                           std::shared_ptr<ContexteGroupeIncoherences> x);
    static RappelOccurrenceVariante DonneCallbackEnleverOccurrenceVariante(CorrecteurAsync *c,
                                                                           std::shared_ptr<ContexteGroupeIncoherences> x);
    static std::function<void()> DonneCallbackDestructeurJeuVariantes(CorrecteurAsync *c,
                                                                      std::shared_ptr<ContexteGroupeIncoherences> x);
    // The words and etymology prisms: the accumulator's three callbacks on one
    // context, and its two word services.
    static AccumulateurMotsPourPrismeMots::Rappels DonneCallbacksMotsPourPrismeMots(CorrecteurAsync *c);
    static AccumulateurMotsPourPrismeMots::FctPreteMotRes DonneFctPreteMotRes(CorrecteurAsync *c,
                                                                              std::shared_ptr<CacheMotsResultats> cache);
    static AccumulateurMotsPourPrismeMots::FctDonneChampLexical DonneFctDonneChampLexical(CorrecteurAsync *c);
    // The language spans (added, removed) and the linguistic search (a
    // sentence's results, a freed sentence, the options applied).
    static RegroupementsPrismeLangues::Rappels DonneCallbacksRegroupementsPrismeLangues(CorrecteurAsync *c);
    static RechercheLinguistiqueIncrementale::Callbacks DonneCallbacksRechercheLinguistiqueIncrementale(
        CorrecteurAsync *c);
    // Installs in the container the incoherences, the word accumulator, the
    // language regroupings and the linguistic search (the constructor).
    static void InstalleCalculsGroupesGlobaux(CorrecteurAsync *c);

    static CorrecteurAsyncOrchestrateur::TacheParallele DonneTacheCalculsIncrementaux(CorrecteurAsync *c);
    static correcteur::incremental::ConteneurTexte::CallbackNouvelleAnalyse DonneCallbackNouvelleAnalyse(
        CorrecteurAsync *c);
    static correcteur::incremental::ConteneurTexte::CallbackNouveauDecoupage DonneCallbackNouveauDecoupage(
        CorrecteurAsync *c);
    static correcteur::incremental::ConteneurTexte::CallbackPhraseSupprimee DonneCallbackPhraseSupprimee(
        CorrecteurAsync *c);
    static correcteur::incremental::ConteneurTexte::CallbackNouveauxSignesJumeles
    DonneCallbackNouveauxSignesJumelesPourDecoupage(CorrecteurAsync *c);
    static std::function<void(std::vector<double> &&)> DonneCallbackMajStatistiquesLisibilite(CorrecteurAsync *c);
    static std::function<void(correcteur::analyse::StatistiquesTotaux &&)>
    DonneCallbackMajStatistiquesTotaux(CorrecteurAsync *c, std::shared_ptr<uint64_t> compteur);
    static std::function<unsigned()> DonneFctDonneNbMots(std::shared_ptr<uint64_t> compteur);
    // New marker, removed marker; both share one ContexteMarqueursMarge.
    static std::pair<CallbackMarge, CallbackMarge> DonneCallbacksMarge(CorrecteurAsync *c,
                                                                       correcteur::analyse::MasqueTypeMarqueur types);
    static std::function<correcteur::analyse::ResultatsAnalyseLibparlance const &(boost::uuids::uuid const &)>
    DonneFoncteurDonneResultatsLibparlance(CorrecteurAsync *c);

    // Whether the computations may read the sentence's neighbours: the
    // language spans read the last token of the previous sentence and the
    // first of the next one, and a worker writes a sentence's tokens and
    // languages until it marks its preparation done, which publishes them.
    static bool VoisinsPrepares(Phrase const *phrase);

    // Parts of the pass, with the journal lock held.
    static void Integre(CorrecteurAsync &c, correcteur::analyse::ResultatsAnalyseComplets &r,
                        std::vector<Evenement> &journal, evenements::NouvellesDetectionsGlobales &enAttente,
                        bool envoiDetectionsPrismes, bool prismeLogiqueAffichay);
    static void NouveauDecoupage(CorrecteurAsync &c, std::vector<Phrase *> const &supprimees,
                                 std::vector<Phrase *> const &nouvelles, std::vector<Phrase *> const &touchees);
    static void NouveauxSignesJumeles(CorrecteurAsync &c);
    static CorrecteurAsync::Etat &EtatDe(CorrecteurAsync &c) { return *c.e; }
    // The simplified results of a sentence whose engine results the session
    // holds.
    static correcteur::analyse::simple::Resultats DonneResultatsAnalyseSimplifiee(
        CorrecteurAsync &c, correcteur::analyse::ResultatsAnalyseInterface const &analyse, Phrase const *phrase);
    static void Journalise(CorrecteurAsync &c, Evenement evenement);
    // The wait for the host's rephrasing service, then the post-production
    // posted to the strand; ends at once when the session stops.
    static Attente RequeteReformulation(CorrecteurAsync *c, actions::DonnerInfobulleComplete action,
                                        nbk::ChaineN texte, int32_t longueur, FonctionReformulation service,
                                        std::shared_ptr<AttentesReformulation> attentes);
    // Runs the work on the session's strand, also once the session ended
    // (tests).
    static void SurFil(CorrecteurAsync &c, std::function<void()> tache)
    {
        c.TraiterSurFilCorrecteur(std::move(tache), MemeEnFermeture::Oui, TacheAttente::Non);
    }
    // On the strand: journals the correction of detection idDetection of the
    // sentence as the application of a correction does (false when the
    // engine holds no such sentence).
    static bool JournaliseCorrection(CorrecteurAsync &c, boost::uuids::uuid const &idPhrase, int idDetection);
    // On the strand: the analysis counters folded into the statistics.
    static void AjusteStatistiquesAnalyse(CorrecteurAsync &c) { c.AjusterStatistiquesAnalyseSync(); }
    // One modification of the journal, as an operation makes it (tests).
    static void ModifieJournal(CorrecteurAsync &c, std::function<void(std::vector<Evenement> &)> const &m)
    {
        c.ModifierJournalEvenements(m);
    }
};

// The sentence's client text without its trailing blanks, by which the engine
// keeps the ignored detections.
nbk::ChaineN TexteSansBlancs(Phrase const &phrase);
// Whether the user ignored a detection of the type over [debut, fin) of the
// sentence: only in the panes that can be ignored and through the type's prism.
bool EstIgnoreePourTypeErreur(CtrlCorr const &ctrl, int32_t debut, int32_t fin, nbk::ChaineN const &textePhrase,
                              correcteur::analyse::TypeErreur type);
// The same rule for a detection of a sentence's results, of any kind.
bool EstIgnoree(CtrlCorr const &ctrl, correcteur::analyse::Detection const &d, nbk::ChaineN const &textePhrase);
// Moves the withheld detections of a sentence as the client moves its copies
// when it applies the correction.
LIBQUORVEL_TEST_EXPORT void DecaleDetectionsEnAttente(std::vector<correcteur::analyse::Detection> &detections,
                                                      actions::AppliquerCorrection const &correction);

// A text of the user's document, cut for a log line: at most 40 characters,
// then "…".
std::string ExtraitPourJournal(nbk::ChaineN const &texte);

} // namespace correcteur::async

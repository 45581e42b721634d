#pragma once

// The rephrasing controller: the online service returns several rephrasings of a
// passage; this controller runs the engine's corrector over each of them and
// over the passage itself, counts what the corrector still finds, scores every
// rephrasing on length, linguistic quality and diversity, excludes the unfit
// ones, picks the best few and orders them. It also corrects one rephrased text
// on request, and checks trace files of the service offline.
//
// The corrections run in parallel on the default operation queue, one engine
// corrector controller per text, with this object as their client; the
// callbacks only write the record of their own sentence. One object serves one
// call at a time. A correction that fails excludes its candidate only.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/CtrlCorr.h"

class ContextePerso;
class ModifCorr;
class Phrase;
class PhraseImpl;
class ResAnalyse;
class ResAnalyseImpl;
class ResAnalyseML;
class UniChemin;

// The kind of rephrasing asked of the service. All candidates of one call share
// it; it decides how many are picked and which rules and prisms apply.
enum eTypeReformulation : int32_t {
    eTypeReformulationReecriture = 0,
    eTypeReformulationAutre1 = 1,
    eTypeReformulationRaccourcissement = 2,
    eTypeReformulationEcritureInclusive = 3,
    eTypeReformulationTournuresImpersonnelles = 4,
    eTypeReformulationTournuresPassives = 5,
    eTypeReformulationPhrasesLongues = 6,
    eTypeReformulationAutre7 = 7,
    eTypeReformulationRetouche = 8,
    eTypeReformulationModerationTon = 9,
    eTypeReformulationAutre10 = 10,
    eTypeReformulationReecriture11 = 11,
};

// A correction job that failed; the candidate is excluded and the failure logged,
// it never leaves the job.
class LIBPARLANCE_EXPORT EchecCorrectionReformulation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A trace file of the rephrasing service that is not a JSON array of passages.
class LIBPARLANCE_EXPORT TraceReformulationsIllisible : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LIBPARLANCE_EXPORT CtrlCorrReformulation : public ClientCorr {
public:
    // One rephrasing under assessment.
    struct LIBPARLANCE_EXPORT Candidat {
        Candidat() = default;
        Candidat(eTypeReformulation type, nbk::ChaineN texte);

        eTypeReformulation type = eTypeReformulationReecriture;
        uint64_t index = 0;
        nbk::ChaineN texte;
        // The text after the engine's corrections; empty until corrected.
        nbk::ChaineN texteCorrige;
        double scoreLongueur = 0.0;
        double scoreDiversite = 0.0;
        double scoreLing = 0.0;
        double scoreTotal = 0.0;
        double distanceSource = 0.0;
        double rapportLongueur = 0.0;
        bool estChoisi = false;
        bool estExclu = false;
        bool estCorrige = false;
        // Union of the language masks of its sentences (bit eLangue).
        uint32_t langues = 0;
        // Regionalisms, unknown and offensive words count only when the source
        // passage does not hold the word.
        int nbRegionalismes = 0;
        int nbMotsInconnus = 0;
        int nbErreursMajeures = 0;
        int nbErreursMineures = 0;
        int nbRuptures = 0;
        int nbMotsOffensants = 0;
        int nbDetectionsPrisme = 0;
        // For gender-neutral writing, the "personne" words added.
        int nbDoublets = 0;
        int nbDoubletsAbreges = 0;
        int nbPhrases = 0;
        int nbRepetitions = 0;
    };

    // Distance between two texts: of their word sequences, of their sets of
    // distinct words (1 minus the Dice coefficient), and the mean of the two.
    struct Distance {
        double distanceSequence = 0.0;
        double distanceMots = 0.0;
        double distance = 0.0;
    };

    // What the corrector finds in one text, for the offline trace check.
    struct TraceReformulation {
        int nbMotsInconnus = 0;
        int nbErreurs = 0;
        int nbErreursManuelles = 0;
        int nbMotsInconvenants = 0;
        int nbMotsOffensants = 0;
        int nbMotsNonNeutres = 0;
        int nbRegionalismes = 0;
        int nbRuptures = 0;
    };

    // Row i holds the distances of candidate i to candidates 0 to i - 1.
    using MatriceDistances = std::vector<std::vector<Distance>>;
    // Passages of a trace file with their rephrasings, in file order.
    using PassagesTrace = std::vector<std::pair<nbk::ChaineN, std::vector<nbk::ChaineN>>>;
    // The character intervals of one sentence already replaced.
    struct IntervallesRemplaces;

    explicit CtrlCorrReformulation(ContextePerso const &perso);
    // The copy shares the personal context.
    CtrlCorrReformulation(CtrlCorrReformulation const &) = default;
    ~CtrlCorrReformulation() override;

    // The corrected texts of the picked candidates, best first. The candidates
    // are updated in place; the int pairs are not consulted.
    std::vector<nbk::ChaineN> DonneMeilleursCandidats(nbk::ChaineN const &source, std::vector<Candidat> &candidats,
                                                      std::vector<std::pair<int, int>> const &paires);
    // The whole assessment; ordre receives the indexes of the picks, best first.
    // An empty candidate list leaves ordre as it was.
    void DonneCandidatsEtOrdre(nbk::ChaineN const &source, std::vector<Candidat> &candidats,
                               std::vector<uint64_t> &ordre);
    // Corrects one text on its own: every correction the engine makes is kept.
    nbk::ChaineN CorrigeReformulation(nbk::ChaineN const &texte);
    // Corrects the candidate against the given source passage.
    void CorrigeReformulation(Candidat &candidat, nbk::ChaineN const &source);

    // Offline check of a trace file of the rephrasing service: writes to the
    // output file the rephrasings where the corrector finds more problems than
    // in their source, or whose length is far from it. Progress goes to the
    // standard output.
    void TraceReformulationsSuspectes(UniChemin const &trace, UniChemin const &sortie);
    // Throws TraceReformulationsIllisible when the file is not a JSON array; a
    // member missing or of another type reads as empty.
    static PassagesTrace ParseFichierTrace(UniChemin const &trace);
    void ExtraisTraceReformulation(nbk::ChaineN const &texte, TraceReformulation &trace);
    void ExtraisTraceReformulation(ResAnalyseImpl const &segment, TraceReformulation &trace);

    Candidat const &DonneSource() const { return source; }
    ContextePerso const &DonneContextePerso() const { return perso; }

    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override;
    bool PermetCorrectionPourReformulation(Phrase *phrase, int32_t debut, int32_t fin) override;

protected:
    MatriceDistances CalculeDistances(std::vector<Candidat> &candidats);
    void CorrigeCandidats(std::vector<Candidat> &candidats);
    void CalculeScoresInitiaux(std::vector<Candidat> &candidats);
    double CalculeScoreLing(Candidat const &candidat) const;
    void ExclusCandidats(std::vector<Candidat> &candidats);
    void CalculeScores(std::vector<Candidat> &candidats, MatriceDistances const &distances,
                       std::vector<uint64_t> const &choisis);
    // False when no candidate is left to pick.
    bool ChoisisCandidat(std::vector<Candidat> &candidats, std::vector<uint64_t> &choisis);
    bool CandidatEstTropSimilaire(Candidat const &candidat, std::vector<Candidat> const &candidats,
                                  std::vector<uint64_t> const &choisis) const;
    void OrdonneCandidatsChoisis(std::vector<Candidat> const &candidats, std::vector<uint64_t> const &choisis,
                                 std::vector<uint64_t> &ordre) const;

    // One candidate's run against the current source.
    void CorrigeReformulation(Candidat &candidat);
    void ExtraisAlertes(Candidat &candidat, ResAnalyseML &resultat, IntervallesRemplaces &remplaces);
    void ExtraisDetectionsPrismes(Candidat &candidat, ResAnalyseML &resultat, IntervallesRemplaces &remplaces);
    void ExtraisDetectionsDoublets(Candidat &candidat, ResAnalyseML const &resultat);
    void PenalisePersonne(Candidat &candidat);
    bool AppliquePropRemplacement(std::optional<ModifCorr> proposition, PhraseImpl &phrase,
                                  IntervallesRemplaces &remplaces);

    ContextePerso const &perso;
    // The source passage, assessed as the candidates are.
    Candidat source;
};

#include "libparlance/corrector/CtrlCorrReformulation.h"

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/types/Correction.h"

namespace {
[[noreturn]] void PasEncore()
{
    throw std::logic_error("not built yet");
}
} // namespace

struct CtrlCorrReformulation::IntervallesRemplaces {};

CtrlCorrReformulation::Candidat::Candidat(eTypeReformulation type, nbk::ChaineN texte)
    : type(type), texte(std::move(texte))
{
}

CtrlCorrReformulation::CtrlCorrReformulation(ContextePerso const &perso) : perso(perso) {}

CtrlCorrReformulation::~CtrlCorrReformulation() = default;

std::vector<nbk::ChaineN> CtrlCorrReformulation::DonneMeilleursCandidats(nbk::ChaineN const &,
                                                                         std::vector<Candidat> &,
                                                                         std::vector<std::pair<int, int>> const &)
{
    PasEncore();
}

void CtrlCorrReformulation::DonneCandidatsEtOrdre(nbk::ChaineN const &, std::vector<Candidat> &,
                                                  std::vector<uint64_t> &)
{
    PasEncore();
}

nbk::ChaineN CtrlCorrReformulation::CorrigeReformulation(nbk::ChaineN const &) { PasEncore(); }
void CtrlCorrReformulation::CorrigeReformulation(Candidat &, nbk::ChaineN const &) { PasEncore(); }
void CtrlCorrReformulation::TraceReformulationsSuspectes(UniChemin const &, UniChemin const &) { PasEncore(); }
CtrlCorrReformulation::PassagesTrace CtrlCorrReformulation::ParseFichierTrace(UniChemin const &) { PasEncore(); }
void CtrlCorrReformulation::ExtraisTraceReformulation(nbk::ChaineN const &, TraceReformulation &) { PasEncore(); }
void CtrlCorrReformulation::ExtraisTraceReformulation(ResAnalyseImpl const &, TraceReformulation &) { PasEncore(); }
void CtrlCorrReformulation::FinPhrase(Phrase *, std::shared_ptr<ResAnalyse> const &) { PasEncore(); }
bool CtrlCorrReformulation::PermetCorrectionPourReformulation(Phrase *, int32_t, int32_t) { PasEncore(); }
CtrlCorrReformulation::MatriceDistances CtrlCorrReformulation::CalculeDistances(std::vector<Candidat> &) { PasEncore(); }
void CtrlCorrReformulation::CorrigeCandidats(std::vector<Candidat> &) { PasEncore(); }
void CtrlCorrReformulation::CalculeScoresInitiaux(std::vector<Candidat> &) { PasEncore(); }
double CtrlCorrReformulation::CalculeScoreLing(Candidat const &) const { PasEncore(); }
void CtrlCorrReformulation::ExclusCandidats(std::vector<Candidat> &) { PasEncore(); }
void CtrlCorrReformulation::CalculeScores(std::vector<Candidat> &, MatriceDistances const &,
                                          std::vector<uint64_t> const &)
{
    PasEncore();
}
bool CtrlCorrReformulation::ChoisisCandidat(std::vector<Candidat> &, std::vector<uint64_t> &) { PasEncore(); }
bool CtrlCorrReformulation::CandidatEstTropSimilaire(Candidat const &, std::vector<Candidat> const &,
                                                     std::vector<uint64_t> const &) const
{
    PasEncore();
}
void CtrlCorrReformulation::OrdonneCandidatsChoisis(std::vector<Candidat> const &, std::vector<uint64_t> const &,
                                                    std::vector<uint64_t> &) const
{
    PasEncore();
}
void CtrlCorrReformulation::CorrigeReformulation(Candidat &) { PasEncore(); }
void CtrlCorrReformulation::ExtraisAlertes(Candidat &, ResAnalyseML &, IntervallesRemplaces &) { PasEncore(); }
void CtrlCorrReformulation::ExtraisDetectionsPrismes(Candidat &, ResAnalyseML &, IntervallesRemplaces &) { PasEncore(); }
void CtrlCorrReformulation::ExtraisDetectionsDoublets(Candidat &, ResAnalyseML const &) { PasEncore(); }
void CtrlCorrReformulation::PenalisePersonne(Candidat &) { PasEncore(); }
bool CtrlCorrReformulation::AppliquePropRemplacement(std::optional<ModifCorr>, PhraseImpl &, IntervallesRemplaces &)
{
    PasEncore();
}

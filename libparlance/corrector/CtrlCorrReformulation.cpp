/*
 * Picks, out of a batch of candidate rephrasings of one text, the few worth offering, and orders
 * them. Word distances are measured on the raw texts, then the candidates and the source are
 * corrected, scored and filtered, and a greedy loop takes the best remaining candidate until the
 * quota for the type is met. Exclusion is a flag on the candidate, and the positions in the
 * caller's vector serve as identifiers throughout. The source text sits in a member that the
 * public entry points overwrite and the helpers read, so one object must not serve two such calls
 * at once.
 */
#include "libparlance/corrector/CtrlCorrReformulation.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/Synchro.h"
#include "libparlance/corrector/CtrlCorrReformulationInterne.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/ElisionMots.h"

Q_LOGGING_CATEGORY(lcReformulation, "quorvel.parlance.reformulation", QtWarningMsg)

namespace {

// How many rephrasings of a kind are offered at most.
std::size_t NbChoix(eTypeReformulation type)
{
    // Types not listed, such as the long sentence or passive ones, get a single choice.
    switch (type) {
    case eTypeReformulationReecriture:
    case eTypeReformulationAutre1:
    case eTypeReformulationRaccourcissement:
    case eTypeReformulationAutre7:
    case eTypeReformulationReecriture11: return 4;
    case eTypeReformulationEcritureInclusive:
    case eTypeReformulationRetouche:
    case eTypeReformulationModerationTon:
    case eTypeReformulationAutre10: return 3;
    default: return 1;
    }
}

// A shortening longer than this share of the source is no shortening.
constexpr double kRapportMaxRaccourcissement = 0.95;
// Length share at which a shortening loses no points: for a source of 200 characters the target is
// 150, while anything above 190 is excluded.
constexpr double kCibleRaccourcissement = 0.75;

// Case, ligatures, blanks and punctuation aside.
constexpr nbk::ChaineN::Malgray kComparaisonSimilaire = nbk::ChaineN::kMalgrayLigature | nbk::ChaineN::kMalgrayCasse |
                                                      nbk::ChaineN::kMalgrayBlancsEtPonct |
                                                      nbk::ChaineN::kMalgrayBlancsMultiples;

std::vector<nbk::ChaineN> Mots(nbk::ChaineN texte)
{
    // The text is taken by value because it is changed here: with one form of apostrophe, two
    // texts that differ only in that sign split into the same words.
    texte.NormaliseApostrophe(u'\'');
    return chaineling::SepareEnMots(texte, false);
}

// A set, so a repeated word counts once; order and repetition weigh only through the sequence
// distance.
std::unordered_set<std::size_t> Empreintes(std::vector<nbk::ChaineN> const &mots)
{
    std::unordered_set<std::size_t> empreintes;
    for (nbk::ChaineN const &mot : mots)
        empreintes.insert(mot.hash());
    return empreintes;
}

// Averages a sequence distance, sensitive to word order, with a Dice distance on the sets of word
// hashes. Sets of 4 and 6 hashes with 3 in common give a Dice of 6 / 10, hence a distanceMots of
// 0.4. Each set must be built from the word list passed beside it.
CtrlCorrReformulation::Distance CalculeDistance(std::vector<nbk::ChaineN> const &mots1,
                                                std::unordered_set<std::size_t> const &ensemble1,
                                                std::vector<nbk::ChaineN> const &mots2,
                                                std::unordered_set<std::size_t> const &ensemble2)
{
    CtrlCorrReformulation::Distance d;
    d.distanceSequence = Synchro::SynchroDeChaines(mots1, mots2).DonneDistanceNorm();
    // Two texts without words count as identical; the test below also avoids dividing zero by
    // zero.
    double dice = 1.0;
    if (!ensemble1.empty() || !ensemble2.empty()) {
        std::size_t communs = 0;
        for (std::size_t e : ensemble1)
            communs += ensemble2.count(e);
        dice = 2.0 * static_cast<double>(communs) / static_cast<double>(ensemble1.size() + ensemble2.size());
    }
    d.distanceMots = 1.0 - dice;
    d.distance = (d.distanceMots + d.distanceSequence) * 0.5;
    return d;
}

// Only the part of the matrix below the diagonal is stored, so the larger index selects the row.
// The two indices must differ, since no row has an entry for its own candidate.
double DistanceEntre(CtrlCorrReformulation::MatriceDistances const &distances, uint64_t i, uint64_t j)
{
    return i > j ? distances[i][j].distance : distances[j][i].distance;
}

// The length score: 0 at the target length, -20 at the ratio h, -100 at the
// ratio e where a longer candidate is excluded; a quartic that keeps falling
// on the short side.
double ScoreLongueur(double g, double e, double h)
{
    // Each of the two terms vanishes at the ratio where the other gives its set value, and the
    // factor g1 brings both to zero at g = 1. The ratios e and h must differ from each other and
    // from 1, or a denominator is zero.
    double const g1 = std::pow(g - 1.0, 4);
    return g1 * ((g - e - 100.0) * (g - h) / (std::pow(e - 1.0, 4) * (e - h)) +
                 (g - h - 20.0) * (g - e) / (std::pow(h - 1.0, 4) * (h - e)));
}

} // namespace

CtrlCorrReformulation::Candidat::Candidat(eTypeReformulation type, nbk::ChaineN texte)
    : type(type), texte(std::move(texte))
{
}

CtrlCorrReformulation::CtrlCorrReformulation(ContextePerso const &perso) : perso(perso) {}

CtrlCorrReformulation::~CtrlCorrReformulation() = default;

// Returns the corrected texts, not the raw ones, best placed first. The list may be shorter than
// the quota, or empty, and the candidates keep the flags and scores set on the way.
std::vector<nbk::ChaineN> CtrlCorrReformulation::DonneMeilleursCandidats(nbk::ChaineN const &texteSource,
                                                                         std::vector<Candidat> &candidats,
                                                                         std::vector<std::pair<int, int>> const &)
{
    std::vector<uint64_t> ordre;
    DonneCandidatsEtOrdre(texteSource, candidats, ordre);
    std::vector<nbk::ChaineN> meilleurs;
    meilleurs.reserve(ordre.size());
    for (uint64_t i : ordre)
        meilleurs.push_back(candidats[i].texteCorrige);
    return meilleurs;
}

void CtrlCorrReformulation::DonneCandidatsEtOrdre(nbk::ChaineN const &texteSource, std::vector<Candidat> &candidats,
                                                  std::vector<uint64_t> &ordre)
{
    if (candidats.empty())
        return;
    source = Candidat(candidats.front().type, texteSource);
    // These positions index the distance matrix and the list of choices, so the vector must not be
    // reordered or resized before the end of the call.
    for (std::size_t i = 0; i < candidats.size(); ++i)
        candidats[i].index = i;
    // The first candidate sets the quota for the whole batch, which is expected to be of one type.
    std::size_t const nbChoix = NbChoix(candidats.front().type);

    MatriceDistances const distances = CalculeDistances(candidats);
    // Correction has to come before scoring and exclusion, which read the counts and languages of
    // the corrected texts. The length limits are applied before ExclusCandidats so that an
    // overlong candidate cannot set the lowest error count there.
    CorrigeCandidats(candidats);
    CalculeScoresInitiaux(candidats);
    ExclusCandidats(candidats);

    std::vector<uint64_t> choisis;
    // Against an empty source no length can be judged: nothing is offered.
    if (!source.texte.EstVide())
        while (choisis.size() < nbChoix) {
            // Scores are computed again on each round because the diversity part depends on what
            // has been chosen so far.
            CalculeScores(candidats, distances, choisis);
            if (!ChoisisCandidat(candidats, choisis))
                break;
        }
    ordre.clear();
    OrdonneCandidatsChoisis(candidats, choisis, ordre);
}

nbk::ChaineN CtrlCorrReformulation::CorrigeReformulation(nbk::ChaineN const &texte)
{
    Candidat candidat(eTypeReformulationReecriture, texte);
    CorrigeReformulation(candidat, nbk::kChaineNNulle);
    return candidat.texteCorrige;
}

void CtrlCorrReformulation::CorrigeReformulation(Candidat &candidat, nbk::ChaineN const &texteSource)
{
    source = Candidat(candidat.type, texteSource);
    try {
        // Resolves to the overload that takes only a candidate, the one the batch tasks also run;
        // it reads the source set just above.
        CorrigeReformulation(candidat);
    } catch (EchecCorrectionReformulation const &) {
        // Rethrown as it is; the next handler could otherwise wrap it in a new exception that
        // keeps only its message.
        throw;
    } catch (std::exception const &e) {
        throw EchecCorrectionReformulation(e.what());
    } catch (...) {
        // A module may throw anything; the caller's handlers expect engine errors.
        throw EchecCorrectionReformulation("the correction of a rephrasing failed");
    }
}

CtrlCorrReformulation::MatriceDistances CtrlCorrReformulation::CalculeDistances(std::vector<Candidat> &candidats)
{
    std::size_t const n = candidats.size();
    std::vector<std::vector<nbk::ChaineN>> mots;
    std::vector<std::unordered_set<std::size_t>> ensembles;
    mots.reserve(n + 1);
    ensembles.reserve(n + 1);
    // The extra turn at i = n handles the source, whose words end up last in both lists.
    for (std::size_t i = 0; i <= n; ++i) {
        mots.push_back(Mots(i < n ? candidats[i].texte : source.texte));
        ensembles.push_back(Empreintes(mots.back()));
    }
    MatriceDistances distances(n);
    // Row i receives its distances to the candidates before it, so for three candidates the rows
    // hold 0, 1 and 2 entries. The last turn compares the source with every candidate and goes to
    // distanceSource instead of the matrix.
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 0; j < i; ++j) {
            Distance const d = CalculeDistance(mots[i], ensembles[i], mots[j], ensembles[j]);
            if (i < n)
                distances[i].push_back(d);
            else
                candidats[j].distanceSource = d.distance;
        }
    return distances;
}

void CtrlCorrReformulation::CorrigeCandidats(std::vector<Candidat> &candidats)
{
    std::size_t const n = candidats.size();
    // Index n stands for the source, which needs the same counts as the candidates for the
    // comparisons made later. Each index leads to a distinct object, so no two runs set the same
    // flag.
    auto const tache = [this, &candidats, n](uint64_t i) {
        Candidat &candidat = i < n ? candidats[i] : source;
        // Nothing may leave a queue worker: a failed correction only takes its
        // candidate out of the choice.
        try {
            CorrigeReformulation(candidat);
        } catch (std::exception const &e) {
            candidat.estExclu = true;
            qCWarning(lcReformulation) << "rephrasing" << i << "excluded, its correction failed:" << e.what();
        } catch (...) {
            candidat.estExclu = true;
            qCWarning(lcReformulation) << "rephrasing" << i << "excluded, its correction failed";
        }
    };
    nbk::FileOperations *file = nbk::FileOperations::GlobaleDeDefaut();
    if (file != nullptr) {
        // The task refers to the caller's vector and to this object, so all n + 1 runs must be
        // over before this method goes on. Without a global queue they run one after the other on
        // the calling thread.
        file->LanceBlocOperationNFois(n + 1, tache);
    } else {
        for (uint64_t i = 0; i <= n; ++i)
            tache(i);
    }
}

// Penalties only, with 0 as the best score: one unknown word and two doublets cost 30 + 20 = 50
// points. The counts are absolute, so a defect already present in the source costs as much as a
// new one.
double CtrlCorrReformulation::CalculeScoreLing(Candidat const &c) const
{
    double score = -20.0 * c.nbRegionalismes - 30.0 * c.nbMotsInconnus - 30.0 * c.nbErreursMajeures -
                   15.0 * c.nbErreursMineures - 15.0 * c.nbRuptures - 20.0 * c.nbMotsOffensants -
                   20.0 * c.nbDetectionsPrisme - 10.0 * c.nbDoublets - 5.0 * c.nbRepetitions;
    if (c.langues != source.langues)
        score -= 30.0;
    return score;
}

void CtrlCorrReformulation::CalculeScoresInitiaux(std::vector<Candidat> &candidats)
{
    double const l0 = static_cast<double>(source.texte.Longueur());
    // The fixed 50 characters leave room to short texts: a source of 10 characters allows 65, one
    // of 100 allows 200.
    double const lmax = 1.5 * l0 + 50.0;
    for (Candidat &c : candidats) {
        c.scoreLing = CalculeScoreLing(c);
        double const lc = static_cast<double>(c.texte.Longueur());
        c.rapportLongueur = l0 > 0.0 ? lc / l0 : 0.0;
        bool const raccourcissement = c.type == eTypeReformulationRaccourcissement;
        if ((raccourcissement && c.rapportLongueur > kRapportMaxRaccourcissement) || lc > lmax) {
            c.estExclu = true;
            // An excluded candidate no longer competes, so it needs no length score.
            continue;
        }
        if (l0 <= 0.0)
            continue;
        double const cible = raccourcissement ? kCibleRaccourcissement * l0 : l0;
        double const plusPetite = std::min(lc, cible);
        // The larger length is divided by the smaller, so g is at least 1 and a gap costs the same
        // both ways: against a target of 100, lengths of 50 and 200 both give 2. An empty
        // candidate gets 0 rather than a division by zero.
        double const g = plusPetite > 0.0 ? std::max(lc, cible) / plusPetite : 0.0;
        // The -20 point lies halfway between 1 and the exclusion ratio. With a source of 100
        // characters, e is 2 and h is 1.5, so a plain candidate of 150 characters scores -20.
        // Since lmax exceeds l0, both ratios stay above 1, as ScoreLongueur requires.
        c.scoreLongueur = ScoreLongueur(g, lmax / l0, (lmax + l0) / (2.0 * l0));
    }
}

void CtrlCorrReformulation::ExclusCandidats(std::vector<Candidat> &candidats)
{
    uint32_t const languesActives = perso.DonnePrefs().LanguesActives();
    // The language tests apply only when both texts have at least 15 characters; below that, a
    // mismatch costs points in CalculeScoreLing but does not exclude.
    bool const sourceAssezLongue = source.texte.Longueur() >= 15;
    for (Candidat &c : candidats) {
        if (c.estExclu)
            continue;
        // True when the candidate has no fewer detections than the source. That alone rules out
        // the inclusive, impersonal and passive types; a long sentence candidate can still stay by
        // having more sentences than the source.
        bool const comparePrismes = c.nbDetectionsPrisme >= source.nbDetectionsPrisme;
        c.estExclu =
            c.texteCorrige.EstVide() ||
            (sourceAssezLongue && c.texte.Longueur() >= 15 &&
             ((c.langues & source.langues) == 0 || (c.langues & languesActives) == 0)) ||
            c.nbDoubletsAbreges > source.nbDoubletsAbreges ||
            ((c.type == eTypeReformulationEcritureInclusive || c.type == eTypeReformulationTournuresImpersonnelles ||
              c.type == eTypeReformulationTournuresPassives) &&
             comparePrismes) ||
            (c.type == eTypeReformulationPhrasesLongues && comparePrismes && c.nbPhrases <= source.nbPhrases);
    }
    // Unknown words and major errors: only the candidates with the fewest stay.
    auto const e = [](Candidat const &c) { return c.nbMotsInconnus + c.nbErreursMajeures; };
    // If every candidate is already out, this value stays at the maximum and the last loop
    // excludes nothing.
    int minimum = std::numeric_limits<int>::max();
    for (Candidat const &c : candidats)
        if (!c.estExclu)
            minimum = std::min(minimum, e(c));
    for (Candidat &c : candidats)
        if (!c.estExclu && e(c) != 0 && e(c) > minimum)
            c.estExclu = true;
}

void CtrlCorrReformulation::CalculeScores(std::vector<Candidat> &candidats, MatriceDistances const &distances,
                                          std::vector<uint64_t> const &choisis)
{
    for (Candidat &c : candidats) {
        // Also keeps DistanceEntre from being asked for the distance of a candidate to itself.
        if (c.estChoisi)
            continue;
        double somme = 0.0;
        for (uint64_t j : choisis) {
            double const d = DistanceEntre(distances, c.index, j);
            // A zero distance to a chosen candidate means the same words in the same order, so
            // this one would add nothing.
            if (d == 0.0)
                c.estExclu = true;
            somme += d;
        }
        // Distance from the choices already made earns points: 0.2 and 0.4 from two of them give
        // 15 * 0.6 = 9. On the first round the sum is empty and only length and language count.
        c.scoreDiversite = 15.0 * somme;
        c.scoreTotal = c.scoreDiversite + c.scoreLongueur + c.scoreLing;
    }
}

bool CtrlCorrReformulation::ChoisisCandidat(std::vector<Candidat> &candidats, std::vector<uint64_t> &choisis)
{
    // Each turn chooses a candidate, excludes one or finds none left, so the loop ends. On equal
    // scores the earliest candidate wins, because the comparison is strict.
    for (;;) {
        Candidat *meilleur = nullptr;
        double meilleurScore = std::numeric_limits<double>::lowest();
        for (Candidat &c : candidats)
            if (!c.estChoisi && !c.estExclu && c.scoreTotal > meilleurScore) {
                meilleur = &c;
                meilleurScore = c.scoreTotal;
            }
        if (meilleur == nullptr)
            return false;
        if (CandidatEstTropSimilaire(*meilleur, candidats, choisis)) {
            meilleur->estExclu = true;
            continue;
        }
        meilleur->estChoisi = true;
        choisis.push_back(meilleur->index);
        return true;
    }
}

bool CtrlCorrReformulation::CandidatEstTropSimilaire(Candidat const &candidat, std::vector<Candidat> const &candidats,
                                                     std::vector<uint64_t> const &choisis) const
{
    // Compares with the source as it was given, so a candidate whose correction leads back to that
    // text is not offered.
    if (candidat.texteCorrige.Egal(source.texte, kComparaisonSimilaire))
        return true;
    return std::any_of(choisis.begin(), choisis.end(), [&](uint64_t j) {
        return candidat.texteCorrige.Egal(candidats[j].texteCorrige, kComparaisonSimilaire);
    });
}

void CtrlCorrReformulation::OrdonneCandidatsChoisis(std::vector<Candidat> const &candidats,
                                                    std::vector<uint64_t> const &choisis,
                                                    std::vector<uint64_t> &ordre) const
{
    std::vector<std::pair<double, uint64_t>> cles;
    cles.reserve(choisis.size());
    for (uint64_t i : choisis) {
        // Sorting is ascending, hence the minus sign: shortenings with ratios 0.6 and 0.8 get keys
        // -0.6 and -0.8, and the 0.8 one comes first.
        Candidat const &c = candidats[i];
        // A shortening that keeps the most comes first; otherwise the closest to
        // the source.
        cles.emplace_back(c.type == eTypeReformulationRaccourcissement ? -c.rapportLongueur : c.distanceSource, i);
    }
    // Equal keys fall back on the index, which keeps the order the same from one run to the next.
    std::sort(cles.begin(), cles.end());
    for (auto const &[cle, i] : cles)
        ordre.push_back(i);
}

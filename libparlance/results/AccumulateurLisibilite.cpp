/*
 * Sums sentence and segment measurements into one block for the text and, with zone tracking, one
 * for the sentence's zone. The totals are plain sums and bucket counts, so a sentence is taken out
 * by subtracting a block built from it alone. AjoutePhrase fills the length histograms and piece
 * totals, while AjouteDonnees brings in the syllable counts and word values of the segments.
 * Scores are derived on request: CalculeIndices combines a block with sentence and word counts
 * supplied by the caller, so both must describe the same text or zone.
 */
#include "libparlance/results/AccumulateurLisibilite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/JetonsPhrase.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/text/ElisionMots.h"

namespace {

// The sum is made in 64 bits and then capped at 65535, because a 16-bit counter would wrap: 65530
// plus 10 stays at 65535 instead of becoming 4.
void AjouteSature(uint16_t &compteur, uint64_t n)
{
    compteur = static_cast<uint16_t>(std::min<uint64_t>(uint64_t(compteur) + n, std::numeric_limits<uint16_t>::max()));
}

// Subtracts over the length both tables share; buckets past the shorter one are left as they are.
void RetireTable(std::vector<int32_t> &table, std::vector<int32_t> const &autre)
{
    for (std::size_t i = 0; i < table.size() && i < autre.size(); ++i)
        table[i] -= autre[i];
}

double Borne0100(double x)
{
    return std::min(100.0, std::max(0.0, x));
}

} // namespace

// A word without dictionary information or with a syllable count of 0 adds nothing at all, so the
// syllable and word counters cover the same words and their ratio stays meaningful.
void DonneesPourLisibititeParZone::CalculeDonneesIndicesClassiques(nbk::ChaineN const &mot,
                                                                   rdico::InfoFormeDico const *info, bool drapeau)
{
    if (info == nullptr)
        return;
    unsigned const syllabes = info->DonneNbSyllabes(mot, drapeau);
    if (syllabes == 0)
        return;
    uint64_t const mots = chaineling::CompteNbMots(mot);
    AjouteSature(compteurs[kSyllabes], syllabes);
    AjouteSature(compteurs[kMots], mots);
    // Both the form and DonneNbSyllabesRacine must reach three syllables: a form of 3 whose second
    // count is 2 is not complex. Expressions of several words and words passed with drapeau set
    // are never complex.
    if (syllabes >= 3 && mots == 1 && !drapeau && info->DonneNbSyllabesRacine() >= 3)
        AjouteSature(compteurs[kMotsComplexes], 1);
}

// The other block must already be part of these totals; the subtraction has no floor at 0.
void HistogrammesLisibilite::Retire(HistogrammesLisibilite const &autre)
{
    nbBornes -= autre.nbBornes;
    nbMotsBornes -= autre.nbMotsBornes;
    nbMots -= autre.nbMots;
    nbSyllabes -= autre.nbSyllabes;
    nbMotsComplexes -= autre.nbMotsComplexes;
    sommeScoresLongueur -= autre.sommeScoresLongueur;
    poidsLongueur -= autre.poidsLongueur;
    RetireTable(longueursFR, autre.longueursFR);
    nbMotsFR -= autre.nbMotsFR;
    RetireTable(longueursEN, autre.longueursEN);
    nbMotsEN -= autre.nbMotsEN;
    sommeLongueursFR -= autre.sommeLongueursFR;
    sommeLongueursEN -= autre.sommeLongueursEN;
    RetireTable(valeursMots, autre.valeursMots);
    nbValeursMots -= autre.nbValeursMots;
}

// Scores French and English words apart, then blends the two by each language's share of the
// summed lengths. A block with no counted word gets the full 100.
double HistogrammesLisibilite::ScoreLongueurMots() const
{
    if (sommeLongueursFR == 0 && sommeLongueursEN == 0)
        return 100.0;
    // A mean of 0 is caught before the logarithm. A mean of 8 gives 131.2 x ln 8 - 223.7, about
    // 49.1, hence a score near 50.9.
    auto score = [](double moyenne) {
        return moyenne == 0 ? 0.0 : 100.0 - Borne0100(131.2 * std::log(moyenne) - 223.7);
    };
    // The longest quarter of the words decides. French lengths are divided by 1.15 first, so a
    // French mean of 9.2 scores like an English mean of 8.
    double const scoreFR = score(AccumulateurLisibilite::MoyenneQuartile(longueursFR, nbMotsFR, true) / 1.15);
    double const scoreEN = score(AccumulateurLisibilite::MoyenneQuartile(longueursEN, nbMotsEN, true));
    // With lengths summing to 300 in French and 100 in English, h is 0.75. A language without
    // words scores 0, but its weight is 0 too.
    double const h = double(sommeLongueursFR) / (double(sommeLongueursFR) + double(sommeLongueursEN));
    return (1 - h) * scoreEN + h * scoreFR;
}

// Averages the piece scores weighted by their words. English pieces of 10 and 30 words score 24
// and 76, so the mean is (240 + 2280) / 40 = 63 and the result 37. Piece scores go up to 255,
// hence the clamp.
double HistogrammesLisibilite::ScoreLongueurPhrases() const
{
    double const m = poidsLongueur == 0 ? 0.0 : double(sommeScoresLongueur) / double(poidsLongueur);
    return 100.0 - Borne0100(m);
}

// Works on the lowest quarter of the word values. The exponential turns a mean of 50 into about
// 29.5 and passes 100 at a mean of about 66, where the clamp holds it.
double HistogrammesLisibilite::ScoreValeurMots() const
{
    if (nbValeursMots == 0)
        return 100.0;
    double const m = AccumulateurLisibilite::MoyenneQuartile(valeursMots, nbValeursMots, false);
    return Borne0100(0.6673 * std::exp(0.0758 * m));
}

AccumulateurLisibilite::AccumulateurLisibilite(bool parZone, ContextePerso const *contexte)
    : parZone(parZone), contexte(contexte)
{
}

int AccumulateurLisibilite::ScoreLongueurBorne(int32_t nbMots, bool francais)
{
    if (nbMots <= 0)
        return 0;
    // Subtracting ln 1.15 amounts to dividing a French word count by 1.15: 20 words score 57 in
    // English and 50 in French.
    double const d = francais ? std::log(1.15) : 0.0;
    double const c = std::trunc((std::log(double(nbMots)) - d) * 47.39 - 84.76);
    // Short pieces fall here: in English, 6 words give about 0.15 and so 0, while 7 words already
    // give 7.
    if (c < 1)
        return 0;
    if (c > 255)
        return 255;
    return static_cast<int>(c);
}

double AccumulateurLisibilite::MoyenneQuartile(std::vector<int32_t> const &histogramme, int32_t n, bool superieur)
{
    // A quarter rounded up, so a single word still forms one: n = 5 gives q = 2. With two words of
    // length 3, two of 5 and one of 9, the upper mean is (9 + 5) / 2 = 7 and the lower one 3.
    int64_t const q = (int64_t(n) + 3) / 4;
    if (q <= 0)
        return 0.0;
    int64_t manque = q;
    int64_t somme = 0;
    int64_t const taille = static_cast<int64_t>(histogramme.size());
    for (int64_t k = 0; k < taille && manque > 0; ++k) {
        int64_t const index = superieur ? taille - 1 - k : k;
        // The last bucket reached gives just the words still missing, so the quarter holds exactly
        // q words when n matches the histogram's total.
        int64_t const t = std::min<int64_t>(histogramme[static_cast<std::size_t>(index)], manque);
        if (t <= 0)
            continue;
        somme += index * t;
        manque -= t;
    }
    // The divisor is q, not the number of words found, so n must be kept in step with the buckets.
    return double(somme) / double(q);
}

void AccumulateurLisibilite::AjoutePhrase(Phrase const &phrase, JetonsPhrase const &jetons,
                                          std::vector<BornePhraseLisibilite> const &bornes, ResAnalyse const &analyse)
{
    int const zone = phrase.IndexZone();
    // The lookup creates the zone's block when needed. The pointer stays good while the map grows,
    // since unordered_map does not move its elements.
    HistogrammesLisibilite *blocZone = parZone ? &zones[zone] : nullptr;
    auto pourChaqueBloc = [&](auto &&f) {
        f(texte);
        if (blocZone != nullptr)
            f(*blocZone);
    };

    // Piece lengths.
    bool const francais = analyse.DonneLanguePhrase() == eLangue::Francais;
    for (BornePhraseLisibilite const &borne : bornes) {
        // A negative count becomes 0: the piece is still counted, but weighs nothing in the length
        // score.
        int32_t const x = std::max<int32_t>(borne.nbMots, 0);
        int64_t const c = ScoreLongueurBorne(x, francais);
        pourChaqueBloc([&](HistogrammesLisibilite &b) {
            b.nbBornes += 1;
            b.nbMotsBornes += x;
            b.poidsLongueur += x;
            b.sommeScoresLongueur += int64_t(x) * c;
        });
    }

    // Word lengths: tokens of two characters or more that start with a letter.
    nbk::ChaineN const &texteOrig = jetons.DonneTexteOrigAnalyse();
    for (int32_t t = 0; t < jetons.NbJetons(); ++t) {
        int32_t const lg = jetons.LgJetonDansTexteOrigAnalyse(t);
        if (lg <= 1)
            continue;
        uint64_t const debut = static_cast<uint64_t>(jetons.DebutJetonDansTexteOrigAnalyse(t));
        // The start is tested against the text's length before the character is read.
        if (debut >= texteOrig.Longueur() || !UniCaractere::EstLettre(texteOrig[debut]))
            continue;
        // The capped length goes into the sums as well as the histogram, so a 60-character word
        // counts as 49 in both.
        int32_t const b = std::min(lg, HistogrammesLisibilite::kNbLongueurs - 1);
        // Words are sorted by the language of their own token, whereas pieces were scored by the
        // sentence's language. A token in a third language enters no histogram.
        eLangue const langue = phrase.DonneLangueJeton(t);
        if (langue != eLangue::Francais && langue != eLangue::Anglais)
            continue;
        pourChaqueBloc([&](HistogrammesLisibilite &bloc) {
            if (langue == eLangue::Francais) {
                bloc.longueursFR[static_cast<std::size_t>(b)] += 1;
                bloc.nbMotsFR += 1;
                bloc.sommeLongueursFR += b;
            } else {
                bloc.longueursEN[static_cast<std::size_t>(b)] += 1;
                bloc.nbMotsEN += 1;
                bloc.sommeLongueursEN += b;
            }
        });
    }

    // The segment results' own data.
    analyse.IncrementeDonneesLisibilite(*this, zone);
}

void AccumulateurLisibilite::AjouteDonnees(DonneesPourLisibilite const &donnees, int zone)
{
    auto ajoute = [&](HistogrammesLisibilite &b) {
        b.nbMots += donnees.compteurs[DonneesPourLisibilite::kMots];
        b.nbSyllabes += donnees.compteurs[DonneesPourLisibilite::kSyllabes];
        b.nbMotsComplexes += donnees.compteurs[DonneesPourLisibilite::kMotsComplexes];
        for (uint8_t v : donnees.octets) {
            // The table has 101 buckets, so a larger byte would index past its end. Skipping it
            // before the count also keeps nbValeursMots equal to the sum of the buckets, as
            // MoyenneQuartile needs.
            if (v >= HistogrammesLisibilite::kNbValeurs)
                continue;
            b.valeursMots[v] += 1;
            b.nbValeursMots += 1;
        }
    };
    ajoute(texte);
    if (parZone)
        ajoute(zones[zone]);
}

void AccumulateurLisibilite::Retire(AccumulateurLisibilite const &autre)
{
    texte.Retire(autre.texte);
    if (!parZone)
        return;
    // A zone block brought back to 0 is not erased, and operator== tells it apart from an absent
    // one.
    for (auto &[zone, bloc] : zones) {
        auto const it = autre.zones.find(zone);
        if (it != autre.zones.end())
            bloc.Retire(it->second);
    }
}

void AccumulateurLisibilite::CalculeIndices(std::vector<double> &indices, CompteursTexte const &stats,
                                            HistogrammesLisibilite const &bloc)
{
    // Filled before the early return, so a text without sentences or words yields five zeros
    // instead of old values.
    indices.assign(kNbIndices, 0.0);
    double const S = stats.nbPhrases;
    double const N = stats.nbMots;
    if (stats.nbPhrases == 0 || stats.nbMots == 0)
        return;
    // Without segment words, indices 1 to 3 stay at 0 while 0 and 4 are still computed.
    if (bloc.nbMots != 0) {
        double const W = bloc.nbMots;
        double const WS = W / S;
        double const SY = double(bloc.nbSyllabes) / W;
        double const CX = double(bloc.nbMotsComplexes) / W * 100.0;
        // With 100 words, 5 sentences, 150 syllables and 10 complex words, WS is 20, SY 1.5 and CX
        // 10, giving about 59.6 here, then 9.9 and 12.
        indices[1] = 206.835 - 1.015 * WS - 84.6 * SY;
        indices[2] = 0.39 * WS + 11.8 * SY - 15.59;
        indices[3] = 0.4 * (WS + CX);
    }
    double const lettres = double(stats.nbAlphanumeriquesFR) + double(stats.nbAlphanumeriquesEN) +
                           double(stats.nbAlphanumeriquesAutres);
    // Letters and sentences are both taken per 100 words of the statistics: 450 letters and 5
    // sentences per 100 words give about 9.2.
    indices[4] = 0.0588 * (lettres / N * 100.0) - 0.296 * (S / N * 100.0) - 15.8;
    // The weights add up to 1, so the composite stays between 0 and 100 like its three parts.
    indices[0] = 0.2 * bloc.ScoreLongueurMots() + 0.5 * bloc.ScoreLongueurPhrases() + 0.3 * bloc.ScoreValeurMots();
}

void AccumulateurLisibilite::CalculeIndicesTexte(std::vector<double> &indices, StatistiquesTexte const &stats) const
{
    CalculeIndices(indices, stats, texte);
}

void AccumulateurLisibilite::CalculeIndicesZone(std::vector<double> &indices,
                                                StatistiquesTexte::TableZones const &statsParZone, int zone) const
{
    auto const stats = statsParZone.find(zone);
    auto const bloc = zones.find(zone);
    if (stats == statsParZone.end() || bloc == zones.end())
        return;
    CalculeIndices(indices, stats->second, bloc->second);
}

// Alignment of two sequences by a longest common subsequence: Myers' O(ND)
// difference algorithm in its linear-space form (middle snake, divide and
// conquer), after trimming the common prefix and suffix and, when a hash is
// given, discarding the elements that have no equal in the other sequence.

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Synchro.h"

namespace {

// Equivalence classes of the middle elements, built once at construction: equal
// elements share a class, numbered from 1 (0 meaning none).
class EquivalenceSynchro {
public:
    // The table gets about 1.3 buckets per announced element (10 elements give 13) and at least
    // one, so that the modulo in Classe never divides by zero. Buckets start at 0, which reads as
    // an empty chain.
    explicit EquivalenceSynchro(int64_t nombreElements)
        : maTaille(static_cast<std::size_t>(std::max<int64_t>(1, static_cast<int64_t>(nombreElements * 1.3)))),
          mesTetes(maTaille, 0)
    {
        // Chains end on class number 0, so slot 0 must be taken before a real class is stored.
        mesClasses.emplace_back(); // class 0: none
        mesClasses.reserve(static_cast<std::size_t>(nombreElements) + 1);
    }

    // The class of element `index` of `seq`, created when no equal element was met
    // before; the class records that it occurs in `seq`.
    int32_t Classe(Synchro::FonctionEgalite const &egal, Synchro::FonctionHachage const &hache, Synchro::sequence seq,
                   int32_t index)
    {
        // Equal elements must hash alike: a class is looked for in a single bucket, and the full
        // hash is compared before the equality function is called.
        uint64_t const h = hache(seq, index);
        std::size_t const seau = static_cast<std::size_t>(h % maTaille);
        int32_t c = mesTetes[seau];
        while (c != 0) {
            Classe_ const &classe = mesClasses[static_cast<std::size_t>(c)];
            // The representative may come from the same sequence as the element, so the equality
            // function must also accept two elements of one sequence.
            if (classe.hache == h && egal(classe.sequenceRep, classe.indexRep, seq, index))
                break;
            c = classe.suivante;
        }
        if (c == 0) {
            // The new class becomes the head of its bucket and links to the former head. Its
            // presence starts at 0 and is set just below, as for a class that already existed.
            mesClasses.push_back(Classe_{h, mesTetes[seau], index, seq, 0});
            c = static_cast<int32_t>(mesClasses.size() - 1);
            mesTetes[seau] = c;
        }
        // Bit 1 stands for the first sequence and bit 2 for the second; a class met in both ends
        // at 3, however often it occurs.
        mesClasses[static_cast<std::size_t>(c)].presence |= (seq == Synchro::kPremiere ? 1 : 2);
        return c;
    }

    // The answer is final only once the elements of both sequences have gone through Classe.
    bool DansLesDeux(int32_t c) const { return mesClasses[static_cast<std::size_t>(c)].presence == 3; }

private:
    // A link of a bucket chain. Links are positions in mesClasses rather than pointers, so they
    // survive the growth of the vector. The first element met represents the class in later
    // comparisons.
    struct Classe_ {
        uint64_t hache = 0;
        int32_t suivante = 0;
        int32_t indexRep = 0;
        Synchro::sequence sequenceRep = Synchro::kPremiere;
        uint8_t presence = 0;
    };

    std::size_t maTaille;
    std::vector<int32_t> mesTetes;
    std::vector<Classe_> mesClasses;
};

// Element comparisons of the search, on kept indexes: by class number when the
// classes are in use, else through the equality function on the middle parts.
struct ParClasses {
    // Borrowed from the class lists of the two sequences, which must stay unchanged while the
    // search runs.
    int32_t const *a;
    int32_t const *b;
    bool operator()(int32_t i, int32_t j) const { return a[i] == b[j]; }
};

// Without classes nothing is discarded, so a kept index is simply an offset into the middle part
// and adding the prefix length gives the real position.
struct ParEgalite {
    Synchro::FonctionEgalite const *egal;
    int32_t debut1;
    int32_t debut2;
    bool operator()(int32_t i, int32_t j) const
    {
        return (*egal)(Synchro::kPremiere, debut1 + i, Synchro::kSeconde, debut2 + j);
    }
};

// Values that lose against a real x when neighbouring diagonals are compared. The arithmetic done
// on them stays in range: the forward sweep adds 1 to -1, the backward one takes 1 from INT32_MAX.
constexpr int32_t kSentinelleAvant = -1;
constexpr int32_t kSentinelleArriere = INT32_MAX;

} // namespace

Synchro::Synchro(int32_t longueur1, int32_t longueur2, FonctionEgalite egalite, FonctionHachage hachage,
                 bool meilleurSerpent)
    : monEgalite(std::move(egalite)), monHachage(std::move(hachage)), monModeMeilleurSerpent(meilleurSerpent)
{
    // Negative lengths count as empty sequences.
    maPremiere.longueur = std::max(0, longueur1);
    maSeconde.longueur = std::max(0, longueur2);
    TrouvePrefixeEtSuffixe();
    // Trimming must come first, since it sets the middle lengths tested here. With one middle
    // empty there is nothing to match, so no class is built.
    mesClassesUtilisees =
        static_cast<bool>(monHachage) && maPremiere.longueurMilieu > 0 && maSeconde.longueurMilieu > 0;
    if (mesClassesUtilisees) {
        InitClassesEquivalence();
    } else {
        maPremiere.nbGardes = maPremiere.longueurMilieu;
        maSeconde.nbGardes = maSeconde.longueurMilieu;
    }
}

void Synchro::TrouvePrefixeEtSuffixe()
{
    int32_t const n1 = maPremiere.longueur;
    int32_t const n2 = maSeconde.longueur;
    int32_t const k = std::min(n1, n2);
    int32_t p = 0;
    while (p < k && monEgalite(kPremiere, p, kSeconde, p))
        ++p;
    int32_t s = 0;
    // When the prefix already covers the shorter sequence the suffix stays 0: "ab" against "abc"
    // gives a prefix of 2 and middles of 0 and 1 elements.
    if (p < k) {
        while (s < k && monEgalite(kPremiere, n1 - 1 - s, kSeconde, n2 - 1 - s))
            ++s;
    }
    // 'aba' against 'abba': the prefix "ab" and the suffix "ba" overlap; the
    // suffix gives way so that no element is counted twice.
    if (p + s > k) {
        // The shorter of the two matches is cut, the suffix on a tie. For 'aba' and 'abba', k is 3
        // and both matches are 2 long, so the suffix drops to 1 and the middles hold 0 and 1
        // elements.
        if (p < s)
            p = k - s;
        else
            s = k - p;
    }
    for (Sequence *seq : {&maPremiere, &maSeconde}) {
        seq->prefixe = p;
        seq->finMilieu = seq->longueur - s;
        seq->longueurMilieu = seq->longueur - p - s;
        seq->nbGardes = 0;
        seq->classes.clear();
        seq->positions.clear();
    }
}

// Numbers the middle elements of both sequences, then keeps those whose class occurs on both
// sides. The filter has to wait for both numbering loops, because an element of the first sequence
// may find its equal at the very end of the second.
void Synchro::InitClassesEquivalence()
{
    int64_t const m1 = maPremiere.longueurMilieu;
    int64_t const m2 = maSeconde.longueurMilieu;
    EquivalenceSynchro equivalence(m1 + m2 + 1);
    std::vector<int32_t> classes1(static_cast<std::size_t>(m1));
    std::vector<int32_t> classes2(static_cast<std::size_t>(m2));
    for (int32_t i = 0; i < m1; ++i)
        classes1[static_cast<std::size_t>(i)] =
            equivalence.Classe(monEgalite, monHachage, kPremiere, maPremiere.prefixe + i);
    for (int32_t i = 0; i < m2; ++i)
        classes2[static_cast<std::size_t>(i)] =
            equivalence.Classe(monEgalite, monHachage, kSeconde, maSeconde.prefixe + i);

    // Fills two parallel lists: the class of a kept element and its position in the whole
    // sequence. With middles "xbyd" and "bzbq", the first keeps offset 1 and the second offsets 0
    // and 2, each shifted by the prefix.
    auto garde = [&equivalence](Sequence &seq, std::vector<int32_t> const &classes) {
        for (std::size_t i = 0; i < classes.size(); ++i) {
            if (equivalence.DansLesDeux(classes[i])) {
                seq.classes.push_back(classes[i]);
                seq.positions.push_back(seq.prefixe + static_cast<int32_t>(i));
            }
        }
        seq.nbGardes = static_cast<int32_t>(seq.classes.size());
    };
    garde(maPremiere, classes1);
    garde(maSeconde, classes2);
}

// Doubles once per base-4 digit of n, which approximates its square root by a power of two. The
// floor of 4096 decides until n reaches 16777216, which has 13 such digits and gives 8192.
int32_t Synchro::CoutMaximal(int64_t n)
{
    int64_t cout = 1;
    for (int64_t reste = n; reste != 0; reste >>= 2)
        cout *= 2;
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(cout, 4096), INT32_MAX));
}

// Resets the working state shared by the searches, so it must run before each alignment or
// distance. Entries of mesCorrespondances left at -1 later read as "no partner".
void Synchro::PrepareRecherche()
{
    int32_t const n = maPremiere.nbGardes;
    int32_t const m = maSeconde.nbGardes;
    mesCorrespondances.assign(static_cast<std::size_t>(m), -1);
    // Diagonals -m - 1 to n + 1: every diagonal of the kept parts and one sentinel
    // on each side.
    mesDiagonales.assign(static_cast<std::size_t>(n) + static_cast<std::size_t>(m) + 3, {0, 0});
    monCoutMaximal = CoutMaximal(static_cast<int64_t>(n) + m + 1);
    if (mesClassesUtilisees) {
        // A copy of the classes, so that a copy of this object never reaches into
        // another one's lists.
        auto classes = std::make_shared<std::pair<std::vector<int32_t>, std::vector<int32_t>> const>(
            maPremiere.classes, maSeconde.classes);
        maComparaison = [classes](int32_t i, int32_t j) {
            return classes->first[static_cast<std::size_t>(i)] == classes->second[static_cast<std::size_t>(j)];
        };
    } else {
        maComparaison = [egal = monEgalite, p1 = maPremiere.prefixe, p2 = maSeconde.prefixe](int32_t i, int32_t j) {
            return egal(kPremiere, p1 + i, kSeconde, p2 + j);
        };
    }
}

std::vector<int> Synchro::Synchronise()
{
    PrepareRecherche();
    if (mesClassesUtilisees)
        return SynchroniseAvec(ParClasses{maPremiere.classes.data(), maSeconde.classes.data()});
    return SynchroniseAvec(ParEgalite{&monEgalite, maPremiere.prefixe, maSeconde.prefixe});
}

// Fills mesCorrespondances, indexed by kept element of the second sequence and holding the kept
// index in the first, then translates it to real positions.
template <typename Egal>
std::vector<int> Synchro::SynchroniseAvec(Egal const &egal)
{
    int32_t const n = maPremiere.nbGardes;
    int32_t const m = maSeconde.nbGardes;
    // Discarding elements can bring equal elements together at the ends again.
    int32_t debut = 0;
    // For example "xabw" against "abz" loses x, w and z, and the remaining "ab" and "ab" match
    // here entirely.
    while (debut < n && debut < m && egal(debut, debut)) {
        mesCorrespondances[static_cast<std::size_t>(debut)] = debut;
        ++debut;
    }
    int32_t fin = 0;
    // The bounds leave out what the loop above matched, so no element is paired twice.
    while (fin < n - debut && fin < m - debut && egal(n - 1 - fin, m - 1 - fin)) {
        mesCorrespondances[static_cast<std::size_t>(m - 1 - fin)] = n - 1 - fin;
        ++fin;
    }
    TrouveLCS(egal, BornesLCS{debut, n - debut - fin, debut, m - debut - fin});
    return DonneIndexReel();
}

// Splits each box around the snake TrouveSerpent returns until the pairs can be written directly.
// The boxes are disjoint, so their order does not affect the result.
template <typename Egal>
void Synchro::TrouveLCS(Egal const &egal, BornesLCS bornes)
{
    // Subproblems wait on a stack of their own rather than on the call stack: the
    // cut-off may split a long input into many uneven parts.
    std::vector<BornesLCS> pile{bornes};
    // Takes the second-sequence index first, the reverse of the order used by the comparisons.
    auto apparie = [this](int32_t j, int32_t i) { mesCorrespondances[static_cast<std::size_t>(j)] = i; };
    while (!pile.empty()) {
        BornesLCS const b = pile.back();
        pile.pop_back();
        // With one side empty, the other side's elements have no partner, and their entries keep
        // the -1 set by PrepareRecherche.
        if (b.longueur1 < 1 || b.longueur2 < 1)
            continue;
        int32_t const x0 = b.debut1;
        int32_t const y0 = b.debut2;
        int32_t const xFin = x0 + b.longueur1;
        int32_t const yFin = y0 + b.longueur2;
        BornesSerpent serpent;
        int64_t const d = TrouveSerpent(egal, b, 0, serpent);
        // As many edits as elements means that nothing matches in this box.
        if (d >= static_cast<int64_t>(b.longueur1) + b.longueur2)
            continue;
        // The snake is paired at once and the boxes before and after it go on the stack. A cut-off
        // split has an empty snake and pairs nothing here.
        if (d > 1) {
            pile.push_back(BornesLCS{serpent.xFin, xFin - serpent.xFin, serpent.yFin, yFin - serpent.yFin});
            for (int32_t t = 0; t < serpent.xFin - serpent.x; ++t)
                apparie(serpent.y + t, serpent.x + t);
            pile.push_back(BornesLCS{x0, serpent.x - x0, y0, serpent.y - y0});
        } else if (d == 1) {
            // One element more on one side: equal up to it, equal after it.
            int32_t const finAvant = serpent.y - (b.longueur2 > b.longueur1 ? 1 : 0);
            for (int32_t j = y0; j < finAvant; ++j)
                apparie(j, x0 + j - y0);
            for (int32_t j = serpent.y; j < yFin; ++j)
                apparie(j, serpent.x + j - serpent.y);
        } else {
            // Identical parts (the search met itself on the first diagonal).
            for (int32_t j = y0; j < yFin; ++j)
                apparie(j, x0 + j - y0);
        }
    }
}

// Advances one search from each corner, one edit at a time, until they overlap on a diagonal.
// Returns the number of insertions and deletions and the snake where they met, in kept indexes. A
// `limite` of 0 or less means no limit; a cut-off returns its step number instead of a distance.
template <typename Egal>
int32_t Synchro::TrouveSerpent(Egal const &egal, BornesLCS const &bornes, int32_t limite, BornesSerpent &serpent)
{
    int32_t const xDebut = bornes.debut1;
    int32_t const yDebut = bornes.debut2;
    int32_t const xFin = xDebut + bornes.longueur1;
    int32_t const yFin = yDebut + bornes.longueur2;
    int64_t const total = static_cast<int64_t>(bornes.longueur1) + bornes.longueur2;
    int64_t const limiteEffective = limite <= 0 ? total : limite;
    // Each step adds one edit to both searches, so half the limit, rounded up, is enough: a total
    // of 5 takes 3 steps, the last forward sweep answering for 2 * 3 - 1 = 5 edits.
    int64_t const pasMax = (limiteEffective + 1) / 2;

    // Diagonal d = x - y lives at index d + decalage: forward furthest x in
    // .first, backward nearest x in .second.
    std::size_t const decalage = static_cast<std::size_t>(maSeconde.nbGardes) + 1;
    // The offset makes the lowest sentinel diagonal index 0. With 3 and 2 kept elements, diagonals
    // -3 to 4 occupy indexes 0 to 7, the whole array.
    auto av = [&](int32_t d) -> int32_t & {
        return mesDiagonales[static_cast<std::size_t>(static_cast<int64_t>(d) + static_cast<int64_t>(decalage))].first;
    };
    auto ar = [&](int32_t d) -> int32_t & {
        return mesDiagonales[static_cast<std::size_t>(static_cast<int64_t>(d) + static_cast<int64_t>(decalage))]
            .second;
    };

    int32_t const dMin = xDebut - yFin;
    int32_t const dMax = xFin - yDebut;
    int32_t const dAvant = xDebut - yDebut;
    int32_t const dArriere = xFin - yFin;
    // The distance has the same parity as the difference of the lengths. An odd one can therefore
    // only be found by the forward sweep and an even one by the backward sweep.
    bool const impair = ((bornes.longueur1 - bornes.longueur2) & 1) != 0;

    // Step 0: the snakes from either corner.
    int32_t x = xDebut;
    int32_t y = yDebut;
    while (x < xFin && y < yFin && egal(x, y)) {
        ++x;
        ++y;
    }
    av(dAvant) = x;
    int32_t avMin = dAvant, avMax = dAvant;
    x = xFin;
    y = yFin;
    while (x > xDebut && y > yDebut && egal(x - 1, y - 1)) {
        --x;
        --y;
    }
    ar(dArriere) = x;
    int32_t arMin = dArriere, arMax = dArriere;
    // Both snakes lie on one diagonal and overlap or touch, so the two parts are identical.
    if (!impair && dAvant == dArriere && x <= av(dAvant)) {
        serpent = BornesSerpent{x, y, xFin, yFin};
        return 0;
    }

    for (int64_t c = 1; c <= pasMax; ++c) {
        // Forward: widen by one diagonal on each side, unless that side has left
        // the subproblem; the diagonal beyond the range holds a sentinel.
        if (avMin > dMin)
            av(--avMin - 1) = kSentinelleAvant;
        else
            ++avMin;
        if (avMax < dMax)
            av(++avMax + 1) = kSentinelleAvant;
        else
            --avMax;
        for (int32_t d = avMin; d <= avMax; d += 2) {
            int32_t const dessous = av(d - 1);
            int32_t const dessus = av(d + 1);
            // Coming from d + 1 consumes an element of the second sequence and keeps x; coming
            // from d - 1 consumes one of the first and adds 1. The larger x wins: 4 below and 4
            // above give 5. The point may fall outside the box, hence the bounds in the snake
            // loop.
            int32_t const xDepart = dessus > dessous ? dessus : dessous + 1;
            x = xDepart;
            y = x - d;
            while (x < xFin && y < yFin && egal(x, y)) {
                ++x;
                ++y;
            }
            av(d) = x;
            // The backward search has made c - 1 edits at this point and the forward one c, which
            // gives the 2c - 1 returned.
            if (impair && arMin <= d && d <= arMax && ar(d) <= x) {
                serpent = BornesSerpent{xDepart, xDepart - d, x, y};
                return static_cast<int32_t>(2 * c - 1);
            }
        }

        // Backward, the mirror image.
        if (arMin > dMin)
            ar(--arMin - 1) = kSentinelleArriere;
        else
            ++arMin;
        if (arMax < dMax)
            ar(++arMax + 1) = kSentinelleArriere;
        else
            --arMax;
        for (int32_t d = arMin; d <= arMax; d += 2) {
            int32_t const dessous = ar(d - 1);
            int32_t const dessus = ar(d + 1);
            // Here d + 1 costs one x and d - 1 none, and the smaller x wins.
            int32_t const xDepart = dessus - 1 <= dessous ? dessus - 1 : dessous;
            x = xDepart;
            y = x - d;
            while (x > xDebut && y > yDebut && egal(x - 1, y - 1)) {
                --x;
                --y;
            }
            ar(d) = x;
            if (!impair && avMin <= d && d <= avMax && x <= av(d)) {
                // This snake was walked towards the start, so its final point is the beginning and
                // xDepart the end.
                serpent = BornesSerpent{x, y, xDepart, xDepart - d};
                return static_cast<int32_t>(2 * c);
            }
        }

        // Cut-off: past the cost limit, split at the point that went furthest,
        // provided the paths are still finding matches at a fair rate.
        if (mesHeuristiquesPermises && c >= monCoutMaximal) {
            int64_t meilleurAv = -1;
            int32_t xAv = xDebut, yAv = yDebut;
            for (int32_t d = avMin; d <= avMax; d += 2) {
                // Furthest points can lie past the border; they are brought back along their own
                // diagonal so that the split falls inside the box.
                int32_t xp = std::min(av(d), xFin);
                int32_t yp = xp - d;
                if (yp > yFin) {
                    xp = yFin + d;
                    yp = yFin;
                }
                if (static_cast<int64_t>(xp) + yp > meilleurAv) {
                    meilleurAv = static_cast<int64_t>(xp) + yp;
                    xAv = xp;
                    yAv = yp;
                }
            }
            int64_t meilleurAr = INT64_MAX;
            int32_t xAr = xFin, yAr = yFin;
            for (int32_t d = arMin; d <= arMax; d += 2) {
                int32_t xp = std::max(ar(d), xDebut);
                int32_t yp = xp - d;
                if (yp < yDebut) {
                    xp = yDebut + d;
                    yp = yDebut;
                }
                if (static_cast<int64_t>(xp) + yp < meilleurAr) {
                    meilleurAr = static_cast<int64_t>(xp) + yp;
                    xAr = xp;
                    yAr = yp;
                }
            }
            int64_t const progresAv = meilleurAv - (static_cast<int64_t>(xDebut) + yDebut);
            int64_t const progresAr = (static_cast<int64_t>(xFin) + yFin) - meilleurAr;
            // A path with c edits and k matches advances x + y by c + 2k. At c = 4096 the test
            // asks for at least 4506, that is 205 matches; otherwise the search continues and
            // tries again at the next step.
            if (static_cast<double>(std::max(progresAv, progresAr)) >= 1.1 * static_cast<double>(c)) {
                int32_t const xp = progresAv > progresAr ? xAv : xAr;
                int32_t const yp = progresAv > progresAr ? yAv : yAr;
                // A corner would hand the whole subproblem back unchanged.
                bool const coin = (xp == xDebut && yp == yDebut) || (xp == xFin && yp == yFin);
                if (!coin) {
                    serpent = BornesSerpent{xp, yp, xp, yp};
                    return static_cast<int32_t>(c);
                }
            }
        }
    }
    // The searches did not meet within the steps allowed, so the limit itself is returned with an
    // empty snake. With a limit of 5, distances 5 and 6 are still found exactly, and larger ones
    // come back as 5.
    serpent = BornesSerpent{xDebut, yDebut, xDebut, yDebut};
    return static_cast<int32_t>(std::min<int64_t>(limiteEffective, INT32_MAX));
}

// Gives, for each position of the second sequence, its partner in the first or -1. Discarded
// elements are not in `positions` and so keep the initial -1.
std::vector<int> Synchro::DonneIndexReel() const
{
    int32_t const n1 = maPremiere.longueur;
    int32_t const n2 = maSeconde.longueur;
    std::vector<int> index(static_cast<std::size_t>(n2), -1);
    for (int32_t i = 0; i < maSeconde.prefixe; ++i)
        index[static_cast<std::size_t>(i)] = i;
    // The suffix is aligned from the ends: with lengths 5 and 7, position 6 maps to 4.
    for (int32_t i = maSeconde.finMilieu; i < n2; ++i)
        index[static_cast<std::size_t>(i)] = n1 + i - n2;
    if (mesClassesUtilisees) {
        for (std::size_t j = 0; j < mesCorrespondances.size(); ++j) {
            int32_t const c = mesCorrespondances[j];
            index[static_cast<std::size_t>(maSeconde.positions[j])] =
                c >= 0 ? maPremiere.positions[static_cast<std::size_t>(c)] : -1;
        }
    } else {
        for (std::size_t j = 0; j < mesCorrespondances.size(); ++j) {
            int32_t const c = mesCorrespondances[j];
            index[static_cast<std::size_t>(maSeconde.prefixe) + j] = c >= 0 ? maPremiere.prefixe + c : -1;
        }
    }
    return index;
}

// Counts insertions and deletions, so a replaced element costs 2. With a positive limit, a result
// that reaches it only says that the distance is at least that large.
int Synchro::DonneDistance(int limite)
{
    PrepareRecherche();
    if (mesClassesUtilisees)
        return DonneDistanceAvec(ParClasses{maPremiere.classes.data(), maSeconde.classes.data()}, limite);
    return DonneDistanceAvec(ParEgalite{&monEgalite, maPremiere.prefixe, maSeconde.prefixe}, limite);
}

template <typename Egal>
int Synchro::DonneDistanceAvec(Egal const &egal, int limite)
{
    // Each discarded element is one certain edit, added to whatever the search finds among the
    // kept ones.
    int64_t const ecartes = static_cast<int64_t>(maPremiere.longueurMilieu - maPremiere.nbGardes) +
                            (maSeconde.longueurMilieu - maSeconde.nbGardes);
    auto borne = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, INT_MAX)); };
    if (limite > 0 && ecartes >= limite)
        return borne(ecartes);
    int32_t const n = maPremiere.nbGardes;
    int32_t const m = maSeconde.nbGardes;
    if (n == 0 || m == 0)
        return borne(ecartes + n + m);

    // An exact count: no cut-off while measuring, whatever happens to the search.
    struct Retablis {
        // Refers to the live flag and remembers its former value, so the destructor restores it on
        // return and also when a comparison throws.
        bool &drapeau;
        bool ancien;
        ~Retablis() { drapeau = ancien; }
    } retablis{mesHeuristiquesPermises, mesHeuristiquesPermises};
    mesHeuristiquesPermises = false;
    BornesSerpent serpent;
    // The early return above guarantees a remainder of at least 1; a 0 would be taken by
    // TrouveSerpent as no limit.
    int32_t const limiteRecherche = limite > 0 ? static_cast<int32_t>(limite - ecartes) : 0;
    int32_t const d = TrouveSerpent(egal, BornesLCS{0, n, 0, m}, limiteRecherche, serpent);
    return borne(ecartes + d);
}

double Synchro::DonneDistanceNorm()
{
    int64_t const somme = static_cast<int64_t>(maPremiere.longueur) + maSeconde.longueur;
    // Two empty sequences give 1.0, the same value as two sequences with nothing in common.
    if (somme == 0)
        return 1.0;
    return static_cast<double>(DonneDistance(0)) / static_cast<double>(somme);
}

void Synchro::DonneDistanceEtDivergence(int &distance, double &divergence, double &distanceNorm)
{
    int64_t const court = std::min(maPremiere.longueur, maSeconde.longueur);
    int64_t const long_ = std::max(maPremiere.longueur, maSeconde.longueur);
    // The distance is measured only if the shorter length is more than half the longer; 3 against
    // 6 already gets the maximum values below.
    if (court > 0 && 2 * court > long_) {
        distance = DonneDistance(0);
        // Edits imposed by the length difference are not counted. "abcd" against "abxde" has
        // distance 3, of which 1 comes from the lengths: the divergence is 2 / 4 = 0.5 and the
        // norm 3 / 9.
        divergence = static_cast<double>(distance - (long_ - court)) / static_cast<double>(court);
        distanceNorm = static_cast<double>(distance) / static_cast<double>(court + long_);
        return;
    }
    distance = INT32_MAX;
    divergence = DBL_MAX;
    distanceNorm = DBL_MAX;
}

bool Synchro::PhrasesSimilaires(bool forcer)
{
    int64_t const n1 = maPremiere.longueur;
    int64_t const n2 = maSeconde.longueur;
    // Forcing skips the length ratio test below, and is honoured only when the first sequence is
    // at least as long as the second.
    if (n1 < n2)
        forcer = false;
    if (n1 == 0 || n2 == 0)
        return false;
    int64_t const a = std::min(n1, n2);
    int64_t const b = std::max(n1, n2);
    if (!forcer && static_cast<double>(a) / static_cast<double>(b) <= 0.5)
        return false;
    // The smallest whole distance that fails the final test, so the search can stop there. Lengths
    // 10 and 12 give 3 + 2 = 5: a distance of 4 passes with 0.2, and a result of 5 or 6 fails. As
    // neither length is 0, the limit is at least 1 and never means "no limit".
    double const limite = std::ceil(0.3 * static_cast<double>(a) + static_cast<double>(b - a));
    int const d = DonneDistance(static_cast<int>(std::min<double>(limite, INT_MAX)));
    return static_cast<double>(d - (b - a)) / static_cast<double>(a) < 0.3;
}

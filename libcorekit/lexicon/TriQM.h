#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"

namespace nbk {

namespace detail {

// Partition of the inclusive segment [a, b] around its middle element, which is
// first moved to b; returns the pivot's final place.
template <typename T, typename Comp>
int64_t PartitionQM(T *e, int64_t a, int64_t b, Comp const &plusPetit)
{
    using std::swap;
    swap(e[(a + b) / 2], e[b]);
    T const &pivot = e[b];
    int64_t i = a, j = b;
    for (;;) {
        while (i < j && plusPetit(e[i], pivot))
            ++i;
        do {
            --j;
            if (j <= i)
                goto fin;
        } while (plusPetit(pivot, e[j]));
        swap(e[i], e[j]);
        ++i;
        if (i >= j)
            break;
    }
fin:
    swap(e[i], e[b]);
    return i;
}

// Quick sort of [a, b], segments of at most 16 elements finished by insertion.
template <typename T, typename Comp>
void TriRapideSequentiel(T *e, int64_t a, int64_t b, Comp const &plusPetit)
{
    while (b - a > 15) {
        int64_t const i = PartitionQM(e, a, b, plusPetit);
        if (i - a >= 2)
            TriRapideSequentiel(e, a, i - 1, plusPetit);
        if (b - i <= 1)
            return;
        a = i + 1;
    }
    for (int64_t k = a + 1; k <= b; ++k) {
        T valeur = std::move(e[k]);
        int64_t m = k;
        while (m > a && plusPetit(valeur, e[m - 1])) {
            e[m] = std::move(e[m - 1]);
            --m;
        }
        e[m] = std::move(valeur);
    }
}

// The split of the parallel sort: nbCoupes cuts, each partitioning the segment
// of largest span (the earlier one on ties) between the pivots already placed.
// Returns the pivot positions, ascending.
template <typename T, typename Comp>
std::vector<int64_t> DecoupeQM(T *e, int64_t n, int nbCoupes, Comp const &plusPetit)
{
    std::vector<int64_t> pivots;
    for (int c = 0; c < nbCoupes; ++c) {
        int64_t a = 0, b = n - 1;
        if (!pivots.empty()) {
            int64_t meilleur = pivots.front();
            b = pivots.front() - 1;
            for (std::size_t k = 1; k < pivots.size(); ++k)
                if (pivots[k] - pivots[k - 1] > meilleur) {
                    meilleur = pivots[k] - pivots[k - 1];
                    a = pivots[k - 1] + 1;
                    b = pivots[k] - 1;
                }
            if (n - pivots.back() > meilleur) {
                a = pivots.back() + 1;
                b = n - 1;
            }
        }
        if (a > b)
            break; // nothing left to cut
        pivots.push_back(PartitionQM(e, a, b, plusPetit));
        std::sort(pivots.begin(), pivots.end());
    }
    return pivots;
}

} // namespace detail

// The sequential quick sort of a whole list.
template <typename T, typename Comp>
void TriQS(ListeT<T> &liste, Comp const &plusPetit)
{
    if (liste.Taille() > 1)
        detail::TriRapideSequentiel(liste.Donnees(), 0, static_cast<int64_t>(liste.Taille()) - 1, plusPetit);
}

// The parallel quick sort: up to 2 x P elements, or on one processor, it sorts on
// the calling thread; otherwise the list is cut into P segments by P - 1 pivots,
// which are then sorted at the same time on the high-priority queue (the caller
// helping). Not stable. P defaults to the number of processors.
template <typename T, typename Comp>
void TriQM(ListeT<T> &liste, Comp const &plusPetit, int nbProcesseurs = 0)
{
    int const p = nbProcesseurs > 0 ? nbProcesseurs : std::max<int32_t>(1, DFil::NbProcesseurs());
    int64_t const n = static_cast<int64_t>(liste.Taille());
    T *e = liste.Donnees();
    if (n <= 2 * static_cast<int64_t>(p) || p == 1) {
        if (n > 1)
            detail::TriRapideSequentiel(e, 0, n - 1, plusPetit);
        return;
    }
    std::vector<int64_t> const pivots = detail::DecoupeQM(e, n, p - 1, plusPetit);
    std::vector<std::pair<int64_t, int64_t>> segments;
    int64_t debut = 0;
    for (int64_t pivot : pivots) {
        if (pivot - 1 - debut >= 1)
            segments.emplace_back(debut, pivot - 1);
        debut = pivot + 1;
    }
    if (n - 1 - debut >= 1)
        segments.emplace_back(debut, n - 1);
    GroupeTachesAidees::PourChaque(segments.size(), [&](uint64_t k) {
        detail::TriRapideSequentiel(e, segments[k].first, segments[k].second, plusPetit);
    });
}

} // namespace nbk

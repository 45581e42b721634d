/*
 * Sorts during construction: _qsort2 parks the middle element at hi, _partition2 finds the place
 * where it belongs, then the left side is sorted by recursion while the loop goes on with the
 * right one. Bounds are inclusive throughout.
 */
#include "libcorekit/strings/QSortPlusPlus.h"

qsortplusplus::qsortplusplus(uint64_t n, Comparaison comparaison_, Echange echange_, void *donnee1_, void *donnee2_)
    : comparaison(comparaison_), echange(echange_), donnee1(donnee1_), donnee2(donnee2_)
{
    // With n at 0, n - 1 would wrap to the largest uint64_t.
    if (n != 0)
        _qsort2(0, n - 1);
}

qsortplusplus::~qsortplusplus() = default;

void qsortplusplus::_qsort2(uint64_t lo, uint64_t hi)
{
    while (hi - lo > 10) {
        Echange_(_findpivot2(lo, hi), hi);
        uint64_t const p = _partition2(lo, hi, hi);
        Echange_(p, hi);
        // A side of at most one element is skipped, which also keeps p - 1 from wrapping when p is
        // 0.
        if (p - lo > 1)
            _qsort2(lo, p - 1);
        if (hi - p <= 1)
            return;
        lo = p + 1;
    }
    _bubble(lo, hi);
}

uint64_t qsortplusplus::_partition2(uint64_t lo, uint64_t hi, uint64_t pivot)
{
    uint64_t i = lo, j = hi;
    if (i < j)
        while (Compare(i, pivot) < 0 && i < j)
            ++i;
    for (;;) {
        // Stepping down first keeps the pivot at hi out of the exchanges. The place returned holds
        // an element not below the pivot, so the caller can swap it to hi.
        --j;
        if (i >= j)
            return i;
        if (Compare(pivot, j) < 0)
            continue;
        Echange_(i, j);
        ++i;
        if (i >= j)
            return i;
        while (Compare(i, pivot) < 0 && i < j)
            ++i;
    }
}

void qsortplusplus::_bubble(uint64_t lo, uint64_t hi)
{
    if (hi <= lo)
        return;
    // Each pass carries the largest remaining element to fin; 11 elements take 55 comparisons.
    for (uint64_t fin = hi; fin > lo; --fin)
        for (uint64_t i = lo; i < fin; ++i)
            if (Compare(i, i + 1) > 0)
                Echange_(i, i + 1);
}

void qsortplusplus::_qsort1(uint64_t lo, uint64_t hi)
{
    if (hi - lo <= 10) {
        _bubble(lo, hi);
        return;
    }
    while (lo < hi) {
        uint64_t const p = _partition(lo, hi);
        _qsort1(lo, p);
        lo = p + 1;
    }
}

uint64_t qsortplusplus::_partition(uint64_t lo, uint64_t hi)
{
    uint64_t mid = (lo + hi) / 2;
    // i starts one before lo; unsigned wrap-around is undone by the first increment.
    uint64_t i = lo - 1, j = hi + 1;
    for (;;) {
        while (j > 0) {
            --j;
            if (Compare(j, mid) <= 0)
                break;
        }
        uint64_t const ancienI = i;
        do
            ++i;
        while (Compare(i, mid) < 0);
        // Returning hi would make _qsort1 recurse on the same range without end, hence mid - 1.
        if (i >= j)
            return mid == hi ? mid - 1 : mid;
        // The exchange moves the pivot when it stands at i or j: follow it.
        Echange_(i, j);
        if (mid == i) {
            mid = j;
            ++j;
        } else if (mid == j) {
            mid = i;
            i = ancienI;
        }
    }
}

#pragma once

#include <cstdint>

// Sorts any indexed collection through two callbacks, without knowing its
// elements: a comparison of the elements at two positions (negative, 0 or
// positive) and an exchange of two positions, each handed back the caller's two
// pointers. Constructing the object sorts positions 0 to n - 1 at once.
//
// A quicksort with the middle element as pivot, recursing on the left part and
// looping on the right one, finished by bubble passes on ranges of at most 11
// elements. Not stable; equal elements are never exchanged by the bubble passes.
// The sort never touches the elements itself.
class qsortplusplus {
public:
    using Comparaison = int (*)(uint64_t i, uint64_t j, void *donnee1, void *donnee2);
    using Echange = void (*)(uint64_t i, uint64_t j, void *donnee1, void *donnee2);

    qsortplusplus(uint64_t n, Comparaison comparaison, Echange echange, void *donnee1, void *donnee2);
    qsortplusplus(qsortplusplus const &) = default;
    qsortplusplus &operator=(qsortplusplus const &) = default;
    virtual ~qsortplusplus();

protected:
    // The main sort of the inclusive range lo to hi.
    void _qsort2(uint64_t lo, uint64_t hi);
    // Splits lo to hi - 1 around the element at pivot; returns the pivot's place.
    uint64_t _partition2(uint64_t lo, uint64_t hi, uint64_t pivot);
    void _bubble(uint64_t lo, uint64_t hi);
    static uint64_t _findpivot2(uint64_t a, uint64_t b) { return (a + b) / 2; }
    // A second sort that follows its pivot as exchanges move it; nothing calls it.
    void _qsort1(uint64_t lo, uint64_t hi);
    uint64_t _partition(uint64_t lo, uint64_t hi);

private:
    int Compare(uint64_t i, uint64_t j) { return comparaison(i, j, donnee1, donnee2); }
    void Echange_(uint64_t i, uint64_t j) { echange(i, j, donnee1, donnee2); }

    Comparaison comparaison;
    Echange echange;
    void *donnee1;
    void *donnee2;
};

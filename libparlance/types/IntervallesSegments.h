#pragma once

// The token interval sets and maps of the segments and of the segmentation,
// instantiated once in the engine (IntervallesSegments.cpp) instead of in every
// file that includes the segments: Boost.ICL containers are heavy to compile.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>

#include <boost/icl/interval_map.hpp>
#include <boost/icl/interval_set.hpp>

#include "libparlance/ExportParlance.h"

class Segment;

// Token numbers of a segment, right-open intervals.
using IntervallesJetons = boost::icl::interval_set<int32_t>;
// Ranges (of positions or tokens) carrying a value: attribute or language bits.
using PlagesValeurs = boost::icl::interval_map<int32_t, uint32_t, boost::icl::partial_absorber>;
// The segments registered over each token range, while a sentence is cut.
using SegmentsParPosition = boost::icl::interval_map<int32_t, std::set<Segment *>>;

extern template class LIBPARLANCE_EXPORT boost::icl::interval_set<int32_t>;

// A segment's own token intervals: the same set as IntervallesJetons (right-open
// intervals, touching or overlapping ones joined, the same intervals in the same
// order), that keeps a lone right-open interval in itself and only makes a tree
// beyond it. Nearly every segment owns one run of tokens; a tree node for it
// would be made on the worker that cuts the sentence, then read and freed by
// whichever thread lets the sentence go last.
class LIBPARLANCE_EXPORT IntervallesJetonsEnLigne {
public:
    using Arbre = IntervallesJetons;
    using interval_type = Arbre::interval_type;
    using element_type = int32_t;

    // Over the intervals, in order: the lone one, or the tree's.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = interval_type;
        using difference_type = std::ptrdiff_t;
        using pointer = interval_type const *;
        using reference = interval_type const &;

        const_iterator() = default;
        reference operator*() const { return seul != nullptr ? *seul : *arbre; }
        pointer operator->() const { return &**this; }
        const_iterator &operator++()
        {
            if (seul != nullptr)
                ++seul;
            else
                ++arbre;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator r = *this;
            ++*this;
            return r;
        }
        const_iterator &operator--()
        {
            if (seul != nullptr)
                --seul;
            else
                --arbre;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator r = *this;
            --*this;
            return r;
        }
        friend bool operator==(const_iterator const &a, const_iterator const &b)
        {
            return a.seul == b.seul && a.arbre == b.arbre;
        }

    private:
        friend class IntervallesJetonsEnLigne;
        explicit const_iterator(interval_type const *s) : seul(s) {}
        explicit const_iterator(Arbre::const_iterator a) : arbre(a) {}
        // Set while the intervals are the lone one (a pointer to it, or one past).
        interval_type const *seul = nullptr;
        Arbre::const_iterator arbre{};
    };
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // Over the tokens, in order.
    class element_const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = int32_t const *;
        using reference = int32_t;

        element_const_iterator() = default;
        int32_t operator*() const { return jeton; }
        element_const_iterator &operator++()
        {
            if (++jeton > boost::icl::last(*it) && ++it != fin)
                jeton = boost::icl::first(*it);
            return *this;
        }
        element_const_iterator operator++(int)
        {
            element_const_iterator r = *this;
            ++*this;
            return r;
        }
        friend bool operator==(element_const_iterator const &a, element_const_iterator const &b)
        {
            return a.it == b.it && (a.it == a.fin || a.jeton == b.jeton);
        }

    private:
        friend class IntervallesJetonsEnLigne;
        element_const_iterator(const_iterator i, const_iterator f)
            : it(i), fin(f), jeton(i != f ? boost::icl::first(*i) : 0)
        {
        }
        const_iterator it;
        const_iterator fin;
        int32_t jeton = 0;
    };

    bool empty() const { return arbre.empty() && boost::icl::is_empty(seul); }
    std::size_t iterative_size() const
    {
        return arbre.empty() ? (boost::icl::is_empty(seul) ? 0 : 1) : arbre.iterative_size();
    }
    const_iterator begin() const
    {
        if (!arbre.empty())
            return const_iterator(arbre.begin());
        return const_iterator(boost::icl::is_empty(seul) ? &seul + 1 : &seul);
    }
    const_iterator end() const { return arbre.empty() ? const_iterator(&seul + 1) : const_iterator(arbre.end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    element_const_iterator elements_begin() const { return element_const_iterator(begin(), end()); }
    element_const_iterator elements_end() const { return element_const_iterator(end(), end()); }

    void clear()
    {
        seul = interval_type();
        arbre.clear();
    }
    // As IntervallesJetons::add and subtract.
    IntervallesJetonsEnLigne &add(interval_type const &i);
    IntervallesJetonsEnLigne &subtract(interval_type const &i);
    IntervallesJetonsEnLigne &operator+=(IntervallesJetonsEnLigne const &autre);
    // The interval holding the token, else end().
    const_iterator find(int32_t jeton) const;
    bool contains(int32_t jeton) const
    {
        return arbre.empty() ? SeulContient(jeton) : boost::icl::contains(arbre, jeton);
    }
    // Whether the set is the lone run kept in the object (or empty).
    bool EnLigne() const { return arbre.empty(); }
    // Adds these intervals to a plain set.
    void AjouteA(Arbre &cible) const;
    // The same set in the plain form.
    Arbre EnArbre() const;

private:
    static bool OuvertADroite(interval_type const &i)
    {
        return i.bounds() == boost::icl::interval_bounds::right_open();
    }
    // The lone run is always right-open: its ends alone decide, without
    // reading its bounds (an empty run holds no token either way).
    bool SeulContient(int32_t jeton) const { return seul.lower() <= jeton && jeton < seul.upper(); }
    // Moves the lone interval into the tree, before the tree takes more.
    void Deborde();
    // Back to the lone form when the tree kept one right-open interval.
    void Resserre();

    // The set when the tree is empty (then empty itself when the set is);
    // empty whenever the tree is not.
    interval_type seul;
    Arbre arbre;
};
extern template class LIBPARLANCE_EXPORT boost::icl::interval_map<int32_t, uint32_t, boost::icl::partial_absorber>;
extern template class LIBPARLANCE_EXPORT boost::icl::interval_map<int32_t, std::set<Segment *>>;

/*
 * Gives two values of independent types a lexicographic order and conversions from other pairs.
 * The six comparisons rest on == and < of the members, so a member type needs no other operator.
 */
#pragma once

#include <utility>

namespace nbk {

// A pair of two values, ordered on the first, then on the second (with the
// values' own < only).
template <typename A, typename B>
struct Paire {
    // Value-initialised, so a default pair of ints is (0, 0).
    A first{};
    B second{};

    Paire() = default;
    Paire(A const &a, B const &b) : first(a), second(b) {}
    template <typename X, typename Y>
    Paire(X &&a, Y &&b) : first(std::forward<X>(a)), second(std::forward<Y>(b))
    {
    }
    template <typename X, typename Y>
    Paire(Paire<X, Y> const &autre) : first(autre.first), second(autre.second)
    {
    }

    friend bool operator==(Paire const &x, Paire const &y) { return x.first == y.first && x.second == y.second; }
    friend bool operator!=(Paire const &x, Paire const &y) { return !(x == y); }
    // (1, 7) < (2, 0) is settled by the first values; (1, 5) < (1, 7) finds neither first smaller
    // and compares 5 with 7.
    friend bool operator<(Paire const &x, Paire const &y)
    {
        if (x.first < y.first)
            return true;
        if (y.first < x.first)
            return false;
        return x.second < y.second;
    }
    friend bool operator>(Paire const &x, Paire const &y) { return y < x; }
    friend bool operator<=(Paire const &x, Paire const &y) { return !(y < x); }
    friend bool operator>=(Paire const &x, Paire const &y) { return !(x < y); }
};

// Taking the arguments by value turns a string literal into a pointer type.
template <typename A, typename B>
Paire(A, B) -> Paire<A, B>;

} // namespace nbk

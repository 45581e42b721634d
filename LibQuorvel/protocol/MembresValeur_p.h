#pragma once

// Private to LibQuorvel: not for other libraries or hosts.
//
// The out-of-line special members of a plain value type, each member by member,
// defined once in the library so that includers do not instantiate them.

#define QUORVEL_MEMBRES_VALEUR(T)                                                                                   \
    T::T() = default;                                                                                              \
    T::T(T const &) = default;                                                                                     \
    T::T(T &&) noexcept = default;                                                                                 \
    T &T::operator=(T const &) = default;                                                                          \
    T &T::operator=(T &&) noexcept = default;                                                                      \
    T::~T() = default;

// The same, for a type whose default constructor is written by hand.
#define QUORVEL_MEMBRES_VALEUR_SANS_DEFAUT(T)                                                                       \
    T::T(T const &) = default;                                                                                     \
    T::T(T &&) noexcept = default;                                                                                 \
    T &T::operator=(T const &) = default;                                                                          \
    T &T::operator=(T &&) noexcept = default;                                                                      \
    T::~T() = default;

#pragma once

// Declares, inside a plain value type, its default, copy and move constructors,
// its copy and move assignments and its destructor. The library defines them out
// of line, member by member, so that an includer does not compile them again.
#define QUORVEL_VALEUR(T)                                                                                           \
    T();                                                                                                           \
    T(T const &);                                                                                                  \
    T(T &&) noexcept;                                                                                              \
    T &operator=(T const &);                                                                                       \
    T &operator=(T &&) noexcept;                                                                                   \
    ~T()

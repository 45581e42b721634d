#pragma once

#include <variant>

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

// A protocol variant's members, instantiated once in the library:
// QUORVEL_VARIANTE_EXTERNE(alternatives) in its header, after the variant's
// definition, and QUORVEL_VARIANTE_INSTANCIEE(alternatives) in one file of the
// library. "extern template class std::variant" alone does not reach the copy
// and move members: GCC's library defines them in the bases std::variant
// derives from, which every file copying a variant then compiled again for
// each alternative (half the object code of the protocol's heaviest files).
// The bases are named only for the library release whose layout this follows;
// with any other, the includers instantiate them as before.

#if defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE == 12
#define QUORVEL_BASES_VARIANTE_(mot, ...)                                                                           \
    mot struct std::__detail::__variant::_Variant_storage<                                                         \
        std::__detail::__variant::_Traits<__VA_ARGS__>::_S_trivial_dtor, __VA_ARGS__>;                             \
    mot struct std::__detail::__variant::_Copy_ctor_base<                                                          \
        std::__detail::__variant::_Traits<__VA_ARGS__>::_S_trivial_copy_ctor, __VA_ARGS__>;                        \
    mot struct std::__detail::__variant::_Move_ctor_base<                                                          \
        std::__detail::__variant::_Traits<__VA_ARGS__>::_S_trivial_move_ctor, __VA_ARGS__>;                        \
    mot struct std::__detail::__variant::_Copy_assign_base<                                                        \
        std::__detail::__variant::_Traits<__VA_ARGS__>::_S_trivial_copy_assign, __VA_ARGS__>;                      \
    mot struct std::__detail::__variant::_Move_assign_base<                                                        \
        std::__detail::__variant::_Traits<__VA_ARGS__>::_S_trivial_move_assign, __VA_ARGS__>;                      \
    mot struct std::__detail::__variant::_Variant_base<__VA_ARGS__>;                                               \
    static_assert(std::is_base_of_v<std::__detail::__variant::_Variant_base<__VA_ARGS__>, std::variant<__VA_ARGS__>>)
#else
#define QUORVEL_BASES_VARIANTE_(mot, ...) static_assert(true)
#endif

#define QUORVEL_VARIANTE_EXTERNE(...)                                                                               \
    extern template class std::variant<__VA_ARGS__>;                                                               \
    QUORVEL_BASES_VARIANTE_(extern template, __VA_ARGS__)
#define QUORVEL_VARIANTE_INSTANCIEE(...)                                                                            \
    template class std::variant<__VA_ARGS__>;                                                                      \
    QUORVEL_BASES_VARIANTE_(template, __VA_ARGS__)

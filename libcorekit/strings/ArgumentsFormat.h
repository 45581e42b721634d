#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class UniChaine;
namespace nbk {
class ChaineN;
}

namespace nbk {

// One argument of the printf-like formatters, kept with its type so that a
// format whose placeholders do not match its arguments (a translated message, a
// caller's slip) converts or skips the value instead of reading the wrong type.
class ArgumentFormat {
public:
    enum Genre : uint8_t { kEntier, kNonSigne, kReel, kUniChaine, kChaineN, kPointeur };

    template <std::integral E>
    constexpr ArgumentFormat(E v)
    {
        if constexpr (std::is_signed_v<E>) {
            genre = kEntier;
            entier = static_cast<int64_t>(v);
        } else {
            genre = kNonSigne;
            nonSigne = static_cast<uint64_t>(v);
        }
    }
    template <std::floating_point R>
    constexpr ArgumentFormat(R v) : genre(kReel), reel(static_cast<double>(v))
    {
    }
    template <typename E>
        requires std::is_enum_v<E>
    constexpr ArgumentFormat(E v) : ArgumentFormat(static_cast<std::underlying_type_t<E>>(v))
    {
    }
    constexpr ArgumentFormat(std::nullptr_t) : genre(kPointeur), pointeur(nullptr) {}
    // A pointer to a string of either class (or of a class derived from one) is a
    // string for "%s"; any other pointer is only an address.
    template <typename P>
    ArgumentFormat(P const *p)
    {
        if constexpr (std::is_base_of_v<UniChaine, P>) {
            genre = kUniChaine;
            uni = static_cast<UniChaine const *>(p);
        } else if constexpr (std::is_base_of_v<ChaineN, P>) {
            genre = kChaineN;
            chaineN = static_cast<ChaineN const *>(p);
        } else {
            genre = kPointeur;
            pointeur = static_cast<void const *>(p);
        }
    }

    Genre genre;
    union {
        int64_t entier;
        uint64_t nonSigne;
        double reel;
        UniChaine const *uni;
        ChaineN const *chaineN;
        void const *pointeur;
    };
};

// The arguments of one formatting call, in order.
struct ListeArgumentsFormat {
    ArgumentFormat const *arguments = nullptr;
    std::size_t nombre = 0;
};

} // namespace nbk

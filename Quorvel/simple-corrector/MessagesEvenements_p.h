#pragma once

// What the writers of the event messages share between their files.

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

#include "Quorvel/simple-corrector/MessagesEvenements.h"

namespace correcteur::simple::json {

// The position of an event type among the alternatives of the event variant.
template <typename E>
constexpr std::size_t IndexEvenement()
{
    std::size_t index = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((std::is_same_v<E, std::variant_alternative_t<I, correcteur::async::Evenement>> ? (index = I, true)
                                                                                                : false) ||
               ...);
    }(std::make_index_sequence<std::variant_size_v<correcteur::async::Evenement>>());
    return index;
}

// The catalogue's "message" of the alternative at an index.
char const *NomMessageIndex(std::size_t index);

// The message of a global-detection event by its kind: 2 and 4 the prisms'
// messages, 3 and 6 the multi-sentence ones, any other the plain ones.
char const *NomMessageGlobal(int32_t type, bool suppression);

// A new message object holding its "message" member.
Valeur DebutMessage(char const *nom, Allocateur &allocateur);
template <typename E>
Valeur DebutMessage(Allocateur &allocateur)
{
    return DebutMessage(NomMessageIndex(IndexEvenement<E>()), allocateur);
}

} // namespace correcteur::simple::json

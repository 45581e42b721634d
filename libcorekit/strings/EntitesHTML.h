#pragma once

// The six characters HTML reserves and their entities, shared by the two string
// classes. Encoding replaces the ampersand first, so the entities it writes are
// not escaped again; decoding replaces it last, so "&amp;lt;" gives back "&lt;"
// (the text that was encoded) instead of being decoded twice into "<".

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace nbk::detail {

// (character, entity) pairs to encode, (entity, character) pairs to decode.
template <typename Chaine>
std::array<std::pair<Chaine, Chaine>, 6> PairesEntitesHTML(bool encode)
{
    static constexpr std::u16string_view kCars[6] = {u"&", u"<", u">", u"\"", u"'", u"/"};
    static constexpr std::u16string_view kEntites[6] = {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&#x27;", u"&#x2F;"};
    std::array<std::pair<Chaine, Chaine>, 6> paires;
    for (std::size_t i = 0; i < paires.size(); ++i) {
        if (encode) {
            paires[i] = std::make_pair(Chaine(kCars[i]), Chaine(kEntites[i]));
        } else {
            std::size_t const j = (i + 1) % paires.size();
            paires[i] = std::make_pair(Chaine(kEntites[j]), Chaine(kCars[j]));
        }
    }
    return paires;
}

} // namespace nbk::detail

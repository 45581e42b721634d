// Helpers shared by the tests of attributed strings: build a string from a text
// and a list of segments, and read its map back as a plain list.

#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"

namespace attributs {

struct Segment {
    int64_t debut;
    int64_t fin;
    unsigned int ensemble;
    bool operator==(Segment const &) const = default;
};

inline std::ostream &operator<<(std::ostream &o, Segment const &s)
{
    return o << "[" << s.debut << "," << s.fin << ")" << s.ensemble;
}

using Segments = std::vector<Segment>;

template <typename C>
Segments SegmentsDe(C const &chaine)
{
    Segments r;
    for (auto const &segment : chaine.Attributs())
        r.push_back({static_cast<int64_t>(boost::icl::first(segment.first)),
                     static_cast<int64_t>(boost::icl::last_next(segment.first)), segment.second});
    return r;
}

// The text class of an instance built from UTF-16 units.
template <typename C>
auto Texte(std::u16string_view v)
{
    using T = std::remove_cvref_t<decltype(std::declval<C>().Chaine())>;
    return T(v);
}

// An attributed string with the segments given, added one by one.
template <typename C>
C Fabrique(std::u16string_view texte, std::vector<Segment> const &segments = {})
{
    C c(Texte<C>(texte));
    for (Segment const &s : segments)
        c.MetsAttribut(static_cast<typename C::P>(s.debut), static_cast<typename C::P>(s.fin - s.debut), s.ensemble);
    return c;
}

template <typename C>
std::u16string UnitesDe(C const &c)
{
    std::u16string r;
    for (int64_t i = 0; i < static_cast<int64_t>(c.Longueur()); ++i)
        r += c[static_cast<typename C::P>(i)];
    return r;
}

// The explanation of the out-of-range exception that f raises, or "no exception".
template <typename F>
std::string ExplicationHorsBorne(F f)
{
    try {
        f();
    } catch (nbk::exceptions::IndexHorsBorne const &e) {
        return e.Explication().PreteUTF8();
    }
    return "no exception";
}

} // namespace attributs

// The natural order of document names in the personal dictionaries window on
// arbitrary names: the bytes cut into three UTF-16 strings, each comparison
// must be a strict weak order where only equal names are equivalent
// (irreflexive, antisymmetric, transitive, its sign the opposite of the
// reversed comparison), or a sort of the list would be undefined.

#include <cstdlib>
#include <string>

#include "Quorvel/personal-dictionaries-window/OrdreNaturel.h"
#include "fuzz/GraineFuzz.h"

namespace {

std::u16string EnUtf16(std::string_view octets)
{
    std::u16string s;
    for (std::size_t i = 0; i + 1 < octets.size(); i += 2)
        s += static_cast<char16_t>(static_cast<uint8_t>(octets[i]) | (static_cast<uint8_t>(octets[i + 1]) << 8));
    // A lone last byte as a character of its own, so that short inputs
    // reach the digits.
    if (octets.size() % 2 == 1)
        s += static_cast<char16_t>(static_cast<uint8_t>(octets.back()));
    return s;
}

int Signe(int v) { return (v > 0) - (v < 0); }

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {std::string("Liste 9\x01Liste 10\x01Liste 010"), std::string("x1b\x01x10\x01x2"),
            std::string("a01\x01" "a1\x01" "a001"), std::string("n99999999999999999999\x01n1\x01n")};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const tout(reinterpret_cast<char const *>(donnees), taille);
    auto const [a8, reste] = fuzz::Coupe(tout);
    auto const [b8, c8] = fuzz::Coupe(reste);
    std::u16string const a = EnUtf16(a8), b = EnUtf16(b8), c = EnUtf16(c8);
    auto cmp = [](std::u16string const &x, std::u16string const &y) {
        return Signe(CompareNaturel(std::u16string_view(x), std::u16string_view(y)));
    };
    if (cmp(a, a) != 0 || cmp(b, b) != 0 || cmp(c, c) != 0)
        std::abort();
    if (cmp(a, b) != -cmp(b, a) || cmp(b, c) != -cmp(c, b) || cmp(a, c) != -cmp(c, a))
        std::abort();
    if ((cmp(a, b) == 0) != (a == b))
        std::abort();
    if (cmp(a, b) < 0 && cmp(b, c) < 0 && cmp(a, c) >= 0)
        std::abort();
    if (cmp(a, b) > 0 && cmp(b, c) > 0 && cmp(a, c) <= 0)
        std::abort();
    return 0;
}

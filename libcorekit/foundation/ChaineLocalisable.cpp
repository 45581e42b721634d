/*
 * Orders and compares translatable texts by the bytes of their views, so both classes can serve as
 * keys in sorted containers. Each ordering operator walks the fields through CompareVues and
 * returns at the first difference, so a later field counts only when the earlier ones match.
 */
#include "libcorekit/foundation/ChaineLocalisable.h"

#include <algorithm>
#include <cstring>

namespace {

std::strong_ordering CompareVues(std::string_view a, std::string_view b)
{
    std::size_t const n = std::min(a.size(), b.size());
    // A default-constructed view has a null data pointer, which memcmp must not receive even for
    // zero bytes.
    if (n != 0) {
        // memcmp compares as unsigned characters.
        int const r = std::memcmp(a.data(), b.data(), n);
        if (r != 0)
            return r < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // The common part is equal here, so length decides: "ab" comes before "abc", and two empty
    // views are equal.
    return a.size() <=> b.size();
}

} // namespace

bool operator==(ChaineLocalisable const &a, ChaineLocalisable const &b)
{
    return a.chaine == b.chaine && a.contexte == b.contexte && a.domaine == b.domaine;
}

std::strong_ordering operator<=>(ChaineLocalisable const &a, ChaineLocalisable const &b)
{
    if (auto r = CompareVues(a.chaine, b.chaine); r != 0)
        return r;
    if (auto r = CompareVues(a.contexte, b.contexte); r != 0)
        return r;
    return CompareVues(a.domaine, b.domaine);
}

bool operator==(ChaineLocalisablePluriel const &a, ChaineLocalisablePluriel const &b)
{
    return a.singulier == b.singulier && a.pluriel == b.pluriel && a.contexte == b.contexte &&
           a.domaine == b.domaine;
}

std::strong_ordering operator<=>(ChaineLocalisablePluriel const &a, ChaineLocalisablePluriel const &b)
{
    if (auto r = CompareVues(a.singulier, b.singulier); r != 0)
        return r;
    if (auto r = CompareVues(a.pluriel, b.pluriel); r != 0)
        return r;
    if (auto r = CompareVues(a.contexte, b.contexte); r != 0)
        return r;
    return CompareVues(a.domaine, b.domaine);
}

#include "Quorvel/personal-dictionaries-window/OrdreNaturel.h"

namespace {

bool EstChiffre(char16_t c) { return c >= u'0' && c <= u'9'; }

int Signe(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// The next run of s from i: digits or not, and its end.
size_t FinSegment(std::u16string_view s, size_t i)
{
    bool const chiffres = EstChiffre(s[i]);
    size_t j = i + 1;
    while (j < s.size() && EstChiffre(s[j]) == chiffres)
        ++j;
    return j;
}

// Two runs of digits as numbers, of any length: the leading zeros go, then the
// longer number is the larger, then the digits decide. No conversion, so a run
// of a hundred digits neither overflows nor wraps.
int CompareNombres(std::u16string_view x, std::u16string_view y)
{
    size_t const zx = x.find_first_not_of(u'0'), zy = y.find_first_not_of(u'0');
    x = zx == std::u16string_view::npos ? std::u16string_view() : x.substr(zx);
    y = zy == std::u16string_view::npos ? std::u16string_view() : y.substr(zy);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return Signe(x.compare(y));
}

} // namespace

int CompareNaturel(std::u16string_view a, std::u16string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        size_t const fi = FinSegment(a, i), fj = FinSegment(b, j);
        std::u16string_view const sa = a.substr(i, fi - i), sb = b.substr(j, fj - j);
        bool const na = EstChiffre(sa.front()), nb = EstChiffre(sb.front());
        int r = 0;
        if (na && nb)
            r = CompareNombres(sa, sb);
        else if (na != nb)
            // A number against text: as its first digit against the text's
            // first character, which is no digit, so never equal. Numbers
            // thus sit together between the texts below '0' and above '9'.
            r = na ? (u'0' < sb.front() ? -1 : 1) : (sa.front() < u'0' ? -1 : 1);
        else
            r = Signe(sa.compare(sb));
        if (r != 0)
            return r;
        i = fi;
        j = fj;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal as numbers and texts ("a01", "a1"): the code units decide.
    return Signe(a.compare(b));
}

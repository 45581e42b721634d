#include "libparlance/types/EchappementChaineBrute.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "libparlance/types/EntitesHTML.h"

namespace {

bool EstChiffreDecimal(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool EstChiffreHexa(char16_t c)
{
    return EstChiffreDecimal(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether the name between "&" and ";" is a reference that the text keeps.
bool EstReference(std::u16string_view nom)
{
    if (nom.empty())
        return false;
    if (nom[0] == u'#') {
        if (nom.size() >= 2 && (nom[1] == u'x' || nom[1] == u'X')) {
            if (nom.size() < 3 || nom.size() > 6)
                return false;
            for (std::size_t i = 2; i < nom.size(); ++i)
                if (!EstChiffreHexa(nom[i]))
                    return false;
            return true;
        }
        if (nom.size() < 2 || nom.size() > 7)
            return false;
        for (std::size_t i = 1; i < nom.size(); ++i)
            if (!EstChiffreDecimal(nom[i]))
                return false;
        return true;
    }
    return EntitesHTML::instance()->EstUneEntiteValide(nom.data(), nom.size());
}

} // namespace

UniChaine EchappeChaineBruteXML(UniChaine const &texte, bool echappeChevrons, bool echappeChevrons2,
                                bool echappeGuillemets)
{
    if (texte.EstVide())
        return texte;
    std::u16string const &source = texte.Texte();
    // Most texts (words, keys, fragments) hold nothing any step below
    // changes: one test per unit, every unit that matters being below '@'.
    uint64_t const masque = (uint64_t(1) << u'&') | (uint64_t(1) << u'<') | (uint64_t(1) << u'>') |
                            (uint64_t(1) << 7) | (echappeGuillemets ? uint64_t(1) << u'"' : 0);
    if (std::none_of(source.begin(), source.end(), [masque](char16_t c) { return c < 64 && ((masque >> c) & 1); }))
        return texte;
    std::u16string etape;
    etape.reserve(source.size() + 8);
    for (std::size_t i = 0; i < source.size(); ++i) {
        char16_t const c = source[i];
        if (c == u'&') {
            bool garde = false;
            for (std::size_t j = i + 1; j < source.size() && j <= i + 10; ++j) {
                if (source[j] == u';') {
                    garde = EstReference(std::u16string_view(source).substr(i + 1, j - i - 1));
                    break;
                }
            }
            etape += garde ? u"&" : u"&amp;";
        } else if (c != u'\u0007') {
            etape.push_back(c);
        }
    }
    UniChaine resultat{std::u16string_view(etape)};
    resultat.Remplace(UniChaine(u"\\<"), UniChaine(u"&lt;"));
    resultat.Remplace(UniChaine(u"\\>"), UniChaine(u"&gt;"));
    if (echappeChevrons || echappeChevrons2 || texte.Longueur() == 1) {
        resultat.Remplace(UniChaine(u"<"), UniChaine(u"&lt;"));
        resultat.Remplace(UniChaine(u">"), UniChaine(u"&gt;"));
    }
    if (echappeGuillemets)
        resultat.Remplace(UniChaine(u"\""), UniChaine(u"&#34;"));
    return resultat;
}

#include "libcorekit/markup/TexteXMLValide.h"

std::u16string TexteXMLValide(std::u16string_view texte)
{
    std::u16string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t const c = texte[i];
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        if (c == 0xFFFE || c == 0xFFFF)
            continue;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
                sortie += c;
                sortie += texte[++i];
            } else {
                sortie += u'\uFFFD';
            }
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            sortie += u'\uFFFD';
            continue;
        }
        sortie += c;
    }
    return sortie;
}

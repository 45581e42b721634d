#include "libparlance/constants/EchappementTexteExterne.h"

#include <string>

UniChaine EchappeTexteExterneXML(UniChaine const &texte)
{
    std::u16string sortie;
    sortie.reserve(texte.Texte().size());
    for (char16_t c : texte.Texte()) {
        switch (c) {
        case u'&':
            sortie += u"&amp;";
            break;
        case u'<':
            sortie += u"&lt;";
            break;
        case u'>':
            sortie += u"&gt;";
            break;
        case u'"':
            sortie += u"&quot;";
            break;
        case u'\'':
            sortie += u"&#39;";
            break;
        default:
            sortie.push_back(c);
        }
    }
    return UniChaine(std::u16string_view(sortie));
}

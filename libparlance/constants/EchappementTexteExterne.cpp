/*
 * Escapes text in a single pass that appends to the caller's string; EchappeTexteExterneXML wraps
 * that pass and supplies a numeric reference for the apostrophe.
 */
#include "libparlance/constants/EchappementTexteExterne.h"

#include <string>

void AjouteEchappeXML(std::u16string &sortie, std::u16string_view texte, std::u16string_view apostrophe)
{
    for (char16_t c : texte) {
        switch (c) {
        case u'&': sortie += u"&amp;"; break;
        case u'<': sortie += u"&lt;"; break;
        case u'>': sortie += u"&gt;"; break;
        case u'"': sortie += u"&quot;"; break;
        case u'\'':
            // The replacement is appended as given, without escaping, so it must already be a
            // complete reference.
            if (apostrophe.empty())
                sortie += c;
            else
                sortie += apostrophe;
            break;
        default: sortie += c;
        }
    }
}

UniChaine EchappeTexteExterneXML(UniChaine const &texte)
{
    std::u16string sortie;
    // A lower bound only: the string grows further once a character is escaped.
    sortie.reserve(texte.Texte().size());
    AjouteEchappeXML(sortie, texte.Texte(), u"&#39;");
    return UniChaine(std::u16string_view(sortie));
}

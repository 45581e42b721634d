/*
 * Copies the value one UTF-16 unit at a time into a new string, so replacements are not rescanned;
 * apostrophes pass unchanged, being harmless between double quotes.
 */
#include "libparlance/constants/EchappementAttributs_p.h"

#include "libcorekit/strings/UniChaine.h"

UniChaine EchappeValeurAttribut(UniChaine const &valeur)
{
    UniChaine r;
    for (char16_t c : valeur.Texte()) {
        switch (c) {
        case u'&': r.AjouteFin(u"&amp;"); break;
        case u'<': r.AjouteFin(u"&lt;"); break;
        case u'>': r.AjouteFin(u"&gt;"); break;
        case u'"': r.AjouteFin(u"&quot;"); break;
        default: r.AjouteFin(c); break;
        }
    }
    return r;
}

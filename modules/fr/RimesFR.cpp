#include "modules/fr/RimesFR.h"

namespace modules {

LanguePhonetique::ClassesRimes const &ClassesRimesFR()
{
    static LanguePhonetique::ClassesRimes const classes = [] {
        LanguePhonetique::ClassesRimes c;
        // é/è, o/ò, ö/ë, a/à and the nasals ê/û are the pairs that French
        // verse lets rhyme imperfectly.
        c.voyelles = u"IUaeiouyÈÉàâèéêëòôöû";
        c.consonnes = u"GNSZbdfghjklmnprstvwxzÿ";
        c.imparfaites = {{u"é", u"è"}, {u"o", u"ò"}, {u"ö", u"ë"}, {u"a", u"à"}, {u"ê", u"û"}};
        c.voyellesSimilaires = {{u"i", u"y", u"I"}, {u"é", u"è", u"e", u"É", u"È"}, {u"a", u"à"},
                                {u"o", u"ò", u"u", u"U"}, {u"ö", u"ë", u"e"}, {u"ê", u"û", u"â", u"ô"}};
        c.consonnesSimilaires = {u"pb", u"td", u"kg", u"fv", u"sz", u"SZ", u"mnGN", u"lr", u"jÿw"};
        return c;
    }();
    return classes;
}

} // namespace modules

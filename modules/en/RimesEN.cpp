#include "modules/en/RimesEN.h"

namespace modules {

LanguePhonetique::ClassesRimes const &ClassesRimesEN()
{
    static LanguePhonetique::ClassesRimes const classes = [] {
        LanguePhonetique::ClassesRimes c;
        // A run of vowels is one nucleus (aɪ, oʊ); the pairs that differ
        // between the voices or by length rhyme imperfectly.
        c.voyelles = u"aeiouyæɐɑɒɔəɚɛɜɝɪʊʌ";
        c.consonnes = u"bdfhjklmnpstvwxzçðŋɡɬɹɾʃʒʔθ";
        c.signes = u"ːʲ\u0303\u0329";
        c.diphtongues = true;
        c.imparfaites = {{u"ɑː", u"ɒ"}, {u"ɔː", u"ɒ"}, {u"ɑ", u"ɔ"}, {u"iː", u"ɪ"},
                         {u"uː", u"ʊ"}, {u"oʊ", u"əʊ"}, {u"ɜː", u"ɚ"}};
        c.voyellesSimilaires = {{u"ɪ", u"i", u"iː", u"ɪə"}, {u"ɛ", u"eɪ", u"æ", u"eə", u"ɛə"},
                                {u"ʌ", u"ə", u"ɜː", u"ɚ", u"ɐ"}, {u"ɑː", u"ɒ", u"ɔː", u"ɑ", u"ɔ"},
                                {u"ʊ", u"uː", u"u", u"ʊə"}, {u"aɪ", u"ɔɪ"}, {u"aʊ", u"oʊ", u"əʊ"}};
        c.consonnesSimilaires = {u"pb", u"td", u"kɡ", u"fv", u"sz", u"ʃʒ", u"θð", u"mnŋ", u"lɹ", u"tɾd"};
        return c;
    }();
    return classes;
}

} // namespace modules

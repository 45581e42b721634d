// The English row of the phonetics in the table of factories: the data's
// notation is the international alphabet with syllable marks, shown as it is or
// as the respelling of the house alphabet ("transcription phonétique
// intuitive"); two regions, the United States and the United Kingdom.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/en/AlphabetEN.h"

namespace {

constexpr char kRegion[] = "Région de prononciation.";

modules::LanguePhonetique const &DonneLanguePhonetiqueEN()
{
    static modules::LanguePhonetique const langue = [] {
        modules::LanguePhonetique l;
        l.typeAlphabetMaison = 2;
        l.regions = {{1, u"us", {"États-Unis", kRegion, "LingEN"}, {"É.-U.", kRegion, "LingEN"}},
                     {2, u"uk", {"Royaume-Uni", kRegion, "LingEN"}, {"R.-U.", kRegion, "LingEN"}}};
        l.neutre = {0, u"default", {"toutes régions", kRegion, "LingEN"}, {"toutes régions", kRegion, "LingEN"}};
        l.autresRegions = {"autres régions", kRegion, "LingEN"};
        l.versApi = [](std::u16string_view ipa) { return std::u16string(ipa); };
        l.versMaison = [](std::u16string_view ipa) { return alphabet_en::IpaVersRespelling(ipa); };
        // The guesser's model writes ʒ "Z" (its search lets a unit holding the
        // letter "j" take only a sound holding "Z").
        l.fichierGeneration = u"Merlace.11-1.EN.psi";
        l.depuisGeneration = [](std::u16string_view modele) {
            std::u16string ipa(modele);
            for (char16_t &c : ipa)
                if (c == u'Z')
                    c = u'ʒ';
            return ipa;
        };
        l.accepteGeneration = [](std::u16string_view modele) {
            std::u16string ipa(modele);
            for (char16_t &c : ipa)
                if (c == u'Z')
                    c = u'ʒ';
            return alphabet_en::EstPrononciationPossible(ipa);
        };
        // Rhymes: a run of vowels is one nucleus (aɪ, oʊ); the pairs that
        // differ between the voices or by length rhyme imperfectly.
        l.rimes.voyelles = u"aeiouyæɐɑɒɔəɚɛɜɝɪʊʌ";
        l.rimes.consonnes = u"bdfhjklmnpstvwxzçðŋɡɬɹɾʃʒʔθ";
        l.rimes.signes = u"ːʲ\u0303\u0329";
        l.rimes.diphtongues = true;
        l.rimes.imparfaites = {{u"ɑː", u"ɒ"}, {u"ɔː", u"ɒ"}, {u"ɑ", u"ɔ"}, {u"iː", u"ɪ"}, {u"uː", u"ʊ"},
                               {u"oʊ", u"əʊ"}, {u"ɜː", u"ɚ"}};
        l.rimes.voyellesSimilaires = {{u"ɪ", u"i", u"iː", u"ɪə"}, {u"ɛ", u"eɪ", u"æ", u"eə", u"ɛə"},
                                      {u"ʌ", u"ə", u"ɜː", u"ɚ", u"ɐ"}, {u"ɑː", u"ɒ", u"ɔː", u"ɑ", u"ɔ"},
                                      {u"ʊ", u"uː", u"u", u"ʊə"}, {u"aɪ", u"ɔɪ"}, {u"aʊ", u"oʊ", u"əʊ"}};
        l.rimes.consonnesSimilaires = {u"pb", u"td", u"kɡ", u"fv", u"sz", u"ʃʒ", u"θð", u"mnŋ", u"lɹ", u"tɾd"};
        return l;
    }();
    return langue;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.phonetique = []() -> modules::LanguePhonetique const & { return DonneLanguePhonetiqueEN(); };
});

} // namespace

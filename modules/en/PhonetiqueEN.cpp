// The English row of the phonetics in the table of factories: the data's
// notation is the international alphabet with syllable marks, shown as it is or
// as the respelling of the house alphabet ("transcription phonétique
// intuitive"); two regions, the United States and the United Kingdom.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/en/AlphabetEN.h"
#include "modules/en/RimesEN.h"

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
        l.rimes = modules::ClassesRimesEN();
        // The phonemes with a word of the lexicon that holds each; a vowel
        // symbol the transcriptions only write inside a longer phoneme, and
        // the foreign sounds they never write, have no example. Regions: 1 the
        // United States, 2 the United Kingdom.
        using P = modules::LanguePhonetique::Phoneme;
        constexpr int32_t V = dicophono::InfoPhoneme::kVoyelle;
        constexpr int32_t G = dicophono::InfoPhoneme::kSemiVoyelle;
        constexpr int32_t C = dicophono::InfoPhoneme::kConsonne;
        constexpr int32_t S = dicophono::InfoPhoneme::kMarqueSyllabe;
        constexpr int32_t M = dicophono::InfoPhoneme::kAutreMarque;
        l.phonemes = {
            P{u"ɪ", V, u"sit"},       P{u"ə", V, u"about"},   P{u"a", V, u"cat", 2},  P{u"i", V, u"happy"},
            P{u"ɛ", V, u"bed"},       P{u"ʊ", V, u"put"},     P{u"e", V, u""},        P{u"ɑ", V, u"father"},
            P{u"æ", V, u"cat", 1},    P{u"ʌ", V, u"cup"},     P{u"ɚ", V, u"butter", 1}, P{u"u", V, u"influence"},
            P{u"ɔ", V, u"law"},       P{u"o", V, u"more", 1}, P{u"ɒ", V, u"lot", 2},  P{u"ɜ", V, u"bird"},
            P{u"ɝ", V, u""},          P{u"y", V, u""},        P{u"ø", V, u""},        P{u"ɘ", V, u""},
            P{u"ɵ", V, u""},
            P{u"iː", V, u"see"},      P{u"ɑː", V, u"father"}, P{u"ɔː", V, u"law"},    P{u"uː", V, u"too"},
            P{u"ɜː", V, u"bird"},     P{u"eɪ", V, u"day"},    P{u"aɪ", V, u"my"},     P{u"ɔɪ", V, u"boy"},
            P{u"oʊ", V, u"go", 1},    P{u"aʊ", V, u"now"},    P{u"əʊ", V, u"go", 2},  P{u"eə", V, u"hair", 2},
            P{u"ɪə", V, u"idiom"},    P{u"ʊə", V, u"poor", 2},
            P{u"j", G, u"yes"},       P{u"w", G, u"wet"},
            P{u"p", C, u"pen"},       P{u"b", C, u"bad"},     P{u"t", C, u"tea"},     P{u"d", C, u"dog"},
            P{u"k", C, u"cat"},       P{u"ɡ", C, u"go"},      P{u"f", C, u"fish"},    P{u"v", C, u"van"},
            P{u"θ", C, u"thin"},      P{u"ð", C, u"this"},    P{u"s", C, u"see"},     P{u"z", C, u"zoo"},
            P{u"ʃ", C, u"she"},       P{u"ʒ", C, u"vision"},  P{u"h", C, u"hat"},     P{u"m", C, u"man"},
            P{u"n", C, u"no"},        P{u"ŋ", C, u"sing"},    P{u"l", C, u"leg"},     P{u"ɹ", C, u"red"},
            P{u"ɾ", C, u"water", 1},  P{u"ʔ", C, u"button", 1}, P{u"x", C, u"loch"},  P{u"ç", C, u""},
            P{u"ɬ", C, u"llano"},     P{u"tʃ", C, u"chin"},   P{u"dʒ", C, u"jam"},
            P{u"ˈ", S, u"", 0, u"ˈ"}, P{u"ˌ", S, u"", 0, u"ˌ"}, P{u"_", S, u"", 0, u"-"}, P{u".", S, u"", 0, u"-"},
            P{u"ː", M, u"", 0, u"ː"}, P{u"(", M, u"", 0, u"("}, P{u")", M, u"", 0, u")"},
            P{u"[", M, u"", 0, u"["}, P{u"]", M, u"", 0, u"]"}, P{u"{", M, u"", 0, u"{"},
            P{u"}", M, u"", 0, u"}"}, P{u" ", M, u"", 0, u" "}, P{u"-", M, u"", 0, u"-"},
        };
        // Length, syllabic and nasal signs, and palatalisation.
        l.signesJoints = u"ːʲ\u0303\u0329";
        return l;
    }();
    return langue;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.phonetique = []() -> modules::LanguePhonetique const & { return DonneLanguePhonetiqueEN(); };
});

} // namespace

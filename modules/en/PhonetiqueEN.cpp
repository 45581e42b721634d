// The English row of the phonetics in the table of factories: the data's
// notation is the international alphabet with syllable marks, shown as it is or
// as the respelling of the house alphabet ("transcription phonétique
// intuitive"); two regions, the United States and the United Kingdom.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/en/AlphabetEN.h"

namespace {

modules::LanguePhonetique const &DonneLanguePhonetiqueEN()
{
    static modules::LanguePhonetique const langue = [] {
        modules::LanguePhonetique l;
        l.typeAlphabetMaison = 2;
        l.regions = {{1, u"us", u"United States", u"US"}, {2, u"uk", u"United Kingdom", u"UK"}};
        l.neutre = {0, u"default", u"all regions", u"all regions"};
        l.autresRegions = u"other regions";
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
        return l;
    }();
    return langue;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.phonetique = []() -> modules::LanguePhonetique const & { return DonneLanguePhonetiqueEN(); };
});

} // namespace

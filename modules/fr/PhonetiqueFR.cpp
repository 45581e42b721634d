// The French row of the phonetics in the table of factories: the data's
// notation is the house alphabet ("alphabet phonétique français"), shown as it
// is or turned into the international alphabet; one region, France.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/AlphabetFR.h"

namespace {

constexpr char kRegion[] = "Région de prononciation.";

modules::LanguePhonetique const &DonneLanguePhonetiqueFR()
{
    static modules::LanguePhonetique const langue = [] {
        modules::LanguePhonetique l;
        l.typeAlphabetMaison = 1;
        l.regions = {{1, u"fr", {"France", kRegion, "LingFR"}, {"en France", kRegion, "LingFR"}}};
        l.neutre = {0, u"defaut", {"toutes régions", kRegion, "LingFR"}, {"toutes régions", kRegion, "LingFR"}};
        l.autresRegions = {"autres régions", kRegion, "LingFR"};
        l.versApi = [](std::u16string_view maison) { return alphabet_fr::MaisonVersIpa(maison); };
        l.versMaison = [](std::u16string_view maison) { return std::u16string(maison); };
        // A guess is French when it holds a vowel and house sounds only.
        l.fichierGeneration = u"Merlace.11-1.psi";
        l.accepteGeneration = [](std::u16string_view maison) {
            bool voyelle = false;
            for (char16_t c : maison) {
                if (!alphabet_fr::EstSonMaison(c))
                    return false;
                voyelle = voyelle || alphabet_fr::EstVoyelleMaison(c);
            }
            return voyelle;
        };
        // Rhymes: é/è, o/ò, ö/ë, a/à and the nasals ê/û are the pairs that
        // French verse lets rhyme imperfectly.
        l.rimes.voyelles = u"IUaeiouyÈÉàâèéêëòôöû";
        l.rimes.consonnes = u"GNSZbdfghjklmnprstvwxzÿ";
        l.rimes.imparfaites = {{u"é", u"è"}, {u"o", u"ò"}, {u"ö", u"ë"}, {u"a", u"à"}, {u"ê", u"û"}};
        l.rimes.voyellesSimilaires = {{u"i", u"y", u"I"},      {u"é", u"è", u"e", u"É", u"È"},
                                      {u"a", u"à"},            {u"o", u"ò", u"u", u"U"},
                                      {u"ö", u"ë", u"e"},      {u"ê", u"û", u"â", u"ô"}};
        l.rimes.consonnesSimilaires = {u"pb", u"td", u"kg", u"fv", u"sz", u"SZ", u"mnGN", u"lr", u"jÿw"};
        return l;
    }();
    return langue;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.phonetique = []() -> modules::LanguePhonetique const & { return DonneLanguePhonetiqueFR(); };
});

} // namespace

// The French row of the phonetics in the table of factories: the data's
// notation is the house alphabet ("alphabet phonétique français"), shown as it
// is or turned into the international alphabet; one region, France.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/AlphabetFR.h"

namespace {

modules::LanguePhonetique const &DonneLanguePhonetiqueFR()
{
    static modules::LanguePhonetique const langue = [] {
        modules::LanguePhonetique l;
        l.typeAlphabetMaison = 1;
        l.regions = {{1, u"fr", u"France", u"en France"}};
        l.neutre = {0, u"defaut", u"toutes régions", u"toutes régions"};
        l.autresRegions = u"autres régions";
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
        return l;
    }();
    return langue;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.phonetique = []() -> modules::LanguePhonetique const & { return DonneLanguePhonetiqueFR(); };
});

} // namespace

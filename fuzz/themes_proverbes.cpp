// The proverb themes data of the language modules: opened on any bytes (its
// themes automaton, identifiers and word index), then themes and proverb words
// looked up, exactly and by their start.

#include <fstream>
#include <sstream>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/forms/DonneesThemesProverbes.h"
#include "tools/proverbes/EcrivainProverbes.h"

namespace {

std::string Lis(char const *relatif)
{
    std::ifstream f(std::string(QUORVEL_FUZZ_SOURCES "/tools/proverbes/") + relatif, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The project's own sources of both languages.
    Graines graines;
    for (char const *langue : {"fr", "en"}) {
        std::string const themes = Lis((std::string("themes_") + langue + ".txt").c_str());
        std::string const textes = Lis((std::string("proverbes_") + langue + ".txt").c_str());
        std::vector<unsigned char> const octets =
            proverbes::Compile(proverbes::LisThemes(themes, "themes"),
                               proverbes::SousMots(proverbes::LisProverbes(textes, "proverbes")));
        graines.emplace_back(octets.begin(), octets.end());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    std::unique_ptr<DonneesThemesProverbesFichier> d;
    try {
        d = std::make_unique<DonneesThemesProverbesFichier>(chemin);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    for (char16_t const *mot : {u"amour", u"Amour", u"a", u"temps", u"pierre", u"the", u"time", u"é", u""}) {
        nbk::ChaineN const m{std::u16string_view(mot)};
        try {
            d->DonneThemes(m);
            d->DonneThemesCommencant(m);
            d->DonneSousMotsProverbes(m);
            d->DonneSousMotsProverbesCommencant(m);
        } catch (nbk::exceptions::Exception const &) {
        }
    }
    return 0;
}

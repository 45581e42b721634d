// extrait_formes: writes the forms TSV of a language from Debian's Hunspell
// dictionaries (and WordNet for English).
//
//   extrait_formes fr <fr.aff> <fr.dic> <sortie.tsv>
//   extrait_formes en <en_US.aff> <en_US.dic> <en_GB.aff> <en_GB.dic> <dossier WordNet> <sortie.tsv>
//
// One line per reading of a form: forme TAB lemme TAB categorie TAB traits TAB
// region, UTF-8, sorted, without duplicates. The file is written through a
// temporary name and renamed; on any fault (a missing file, a malformed line, an
// unknown flag, a wrong encoding) the tool prints the file, line and reason and
// writes nothing.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"
#include "tools/extraction/ExtractionAnglais.h"
#include "tools/extraction/ExtractionFrancais.h"
#include "tools/extraction/Lecture.h"
#include "tools/extraction/WordNet.h"

namespace {

void Usage()
{
    std::fputs("usage : extrait_formes fr <fr.aff> <fr.dic> <sortie.tsv>\n"
               "        extrait_formes en <en_US.aff> <en_US.dic> <en_GB.aff> <en_GB.dic> <dossier WordNet> <sortie.tsv>\n",
               stderr);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace quorvel::extraction;
    std::vector<std::string> const args(argv + 1, argv + argc);
    if (args.empty() || (args[0] == "fr" && args.size() != 4) || (args[0] == "en" && args.size() != 7) ||
        (args[0] != "fr" && args[0] != "en")) {
        Usage();
        return 2;
    }
    auto const debut = std::chrono::steady_clock::now();
    try {
        std::vector<Lecture> lectures;
        std::size_t entrees = 0;
        if (args[0] == "fr") {
            nbk::affixes::DictionnaireHunspell const d(args[1], args[2]);
            entrees = d.NombreEntrees();
            lectures = LecturesFrancaises(d);
        } else {
            nbk::affixes::DictionnaireHunspell const us(args[1], args[2]);
            nbk::affixes::DictionnaireHunspell const gb(args[3], args[4]);
            WordNet const wn(args[5]);
            entrees = us.NombreEntrees() + gb.NombreEntrees();
            lectures = LecturesAnglaises(us, gb, wn);
        }
        std::vector<std::string> lignes;
        lignes.reserve(lectures.size());
        for (auto const &l : lectures)
            lignes.push_back(l.Ligne());
        lectures.clear();
        lectures.shrink_to_fit();
        std::sort(lignes.begin(), lignes.end());
        lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
        std::size_t formes = 0;
        for (std::size_t i = 0; i < lignes.size(); ++i)
            if (i == 0 || lignes[i].substr(0, lignes[i].find('\t')) != lignes[i - 1].substr(0, lignes[i - 1].find('\t')))
                ++formes;
        EcritTsv(args.back(), lignes);
        auto const ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut);
        std::printf("extrait_formes %s : %zu entrées, %zu formes, %zu lectures, %lld ms\n", args[0].c_str(), entrees,
                    formes, lignes.size(), static_cast<long long>(ms.count()));
    } catch (nbk::affixes::ErreurDictionnaire const &e) {
        std::fprintf(stderr, "extrait_formes : %s\n", e.Texte().c_str());
        return 1;
    } catch (std::exception const &e) {
        std::fprintf(stderr, "extrait_formes : %s\n", e.what());
        return 1;
    }
    return 0;
}

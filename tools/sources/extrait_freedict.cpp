// Converts the FreeDict French-English and English-French dictionaries into the
// text sources of the translations, French senses and French word-senses files
// (ConversionFreeDict.h says how).
//
//   extrait_freedict --source /usr/share/dictd --lexique-fr lexique.fr.qlx --lexique-en lexique.en.qlx
//                    --sortie <folder>
//
// Writes traductions_fr_en.txt, traductions_en_fr.txt (ecris_traductions),
// sens_fr.txt (ecris_sens) and mots_sens_fr.txt (ecris_mots_sens) in the
// folder, and prints the counts, among them the headwords the lexicons lack
// (dropped). A fault of the sources stops it with "file:line: reason" and
// nothing is written.

#include <chrono>
#include <cstdio>

#include "tools/sources/ConversionFreeDict.h"
#include "tools/sources/OutilConversion.h"

int main(int argc, char **argv)
{
    std::map<std::string, std::string> o;
    if (!sources::LisOptionsConversion(argc, argv, {"source", "lexique-fr", "lexique-en", "sortie"}, o,
                                       "usage: extrait_freedict --source <dictd folder> --lexique-fr <lexique.fr.qlx> "
                                       "--lexique-en <lexique.en.qlx> --sortie <folder>"))
        return 2;
    return sources::ExecuteConversion("extrait_freedict", [&] {
        auto const debut = std::chrono::steady_clock::now();
        auto const fr = sources::OuvreLexiqueConversion(o["lexique-fr"]);
        auto const en = sources::OuvreLexiqueConversion(o["lexique-en"]);
        sources::CorrespondanceLexique francais(*fr), anglais(*en);
        sources::ResultatFreeDict const r = sources::ConvertisFreeDict(o["source"], francais, anglais);
        std::string const d = o["sortie"] + "/";
        sources::EcrisSources({{d + "traductions_fr_en.txt", &r.traductionsFrEn},
                               {d + "traductions_en_fr.txt", &r.traductionsEnFr},
                               {d + "sens_fr.txt", &r.sensFr},
                               {d + "mots_sens_fr.txt", &r.motsSensFr}});
        auto const u = [](uint64_t n) { return static_cast<unsigned long long>(n); };
        std::printf("extrait_freedict: French-English %llu articles (%llu headwords not in the lexicon, dropped), "
                    "%llu senses, %llu translations (%llu without English entry, kept as text), %llu precompiled; "
                    "English-French %llu articles (%llu headwords not in the lexicon, dropped), %llu precompiled "
                    "(%llu translations without French entry of the category, dropped); %llu phrase patterns left out; "
                    "%.1f s\n",
                    u(r.nbArticlesFr), u(r.nbVedettesAbsentesFr), u(r.nbSensFr), u(r.nbTraductions),
                    u(r.nbTraductionsSansMot), u(r.nbPrecompileesFr), u(r.nbArticlesEn), u(r.nbVedettesAbsentesEn),
                    u(r.nbPrecompileesEn), u(r.nbTraductionsEnSansEntree), u(r.nbMotifs),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    });
}

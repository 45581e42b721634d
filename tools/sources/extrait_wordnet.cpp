// Converts WordNet (Debian's wordnet-base) into the text sources of the English
// senses, definitions, synonyms and word-senses files (ConversionWordNet.h says
// what each holds).
//
//   extrait_wordnet --source /usr/share/wordnet --lexique lexique.en.qlx --sortie <folder>
//
// Writes sens_en.txt (ecris_sens), definitions_en.txt (ecris_definitions),
// synonymes_en.txt (ecris_synonymes) and mots_sens_en.txt (ecris_mots_sens) in
// the folder, and prints the counts, among them the WordNet lemmas and related
// words the lexicon lacks (dropped). A fault of the sources stops it with
// "file:line: reason" and nothing is written.

#include <chrono>
#include <cstdio>

#include "tools/sources/ConversionWordNet.h"
#include "tools/sources/OutilConversion.h"

int main(int argc, char **argv)
{
    std::map<std::string, std::string> o;
    if (!sources::LisOptionsConversion(argc, argv, {"source", "lexique", "sortie"}, o,
                                       "usage: extrait_wordnet --source <wordnet folder> --lexique <lexique.en.qlx> "
                                       "--sortie <folder>"))
        return 2;
    return sources::ExecuteConversion("extrait_wordnet", [&] {
        auto const debut = std::chrono::steady_clock::now();
        auto const lexique = sources::OuvreLexiqueConversion(o["lexique"]);
        sources::CorrespondanceLexique correspondance(*lexique);
        sources::ResultatWordNet const r = sources::ConvertisWordNet(o["source"], correspondance);
        std::string const d = o["sortie"] + "/";
        sources::EcrisSources({{d + "sens_en.txt", &r.sens},
                               {d + "definitions_en.txt", &r.definitions},
                               {d + "synonymes_en.txt", &r.synonymes},
                               {d + "mots_sens_en.txt", &r.motsSens}});
        std::printf("extrait_wordnet: %llu synsets, %llu entries, %llu senses; %llu lemmas and %llu related words "
                    "not in the lexicon, dropped; %.1f s\n",
                    static_cast<unsigned long long>(r.nbSynsets), static_cast<unsigned long long>(r.nbEntrees),
                    static_cast<unsigned long long>(r.nbSens), static_cast<unsigned long long>(r.nbLemmesAbsents),
                    static_cast<unsigned long long>(r.nbMotsLiesAbsents),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    });
}

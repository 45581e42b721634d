// Converts a MyThes thesaurus (Debian's mythes-fr) into the text source of the
// French synonyms file (ConversionMythes.h says how).
//
//   extrait_mythes --source /usr/share/mythes/thes_fr.dat --lexique lexique.fr.qlx --sortie synonymes_fr.txt
//
// Prints the counts, among them the headwords and synonyms the lexicon lacks
// (dropped). A fault of the source stops it with "file:line: reason" and
// nothing is written.

#include <chrono>
#include <cstdio>

#include "tools/sources/ConversionMythes.h"
#include "tools/sources/OutilConversion.h"

int main(int argc, char **argv)
{
    std::map<std::string, std::string> o;
    if (!sources::LisOptionsConversion(argc, argv, {"source", "lexique", "sortie"}, o,
                                       "usage: extrait_mythes --source <thes.dat> --lexique <lexique.fr.qlx> "
                                       "--sortie <synonymes.txt>"))
        return 2;
    return sources::ExecuteConversion("extrait_mythes", [&] {
        auto const debut = std::chrono::steady_clock::now();
        auto const lexique = sources::OuvreLexiqueConversion(o["lexique"]);
        sources::CorrespondanceLexique correspondance(*lexique);
        sources::ResultatMythes const r = sources::ConvertisMythes(o["source"], correspondance);
        sources::EcrisSources({{o["sortie"], &r.synonymes}});
        std::printf("extrait_mythes: %llu headwords, %llu entries, %llu super-senses, %llu synonyms; %llu headwords "
                    "and %llu synonyms not in the lexicon, dropped; %llu meaning lines without part of speech; %.1f s\n",
                    static_cast<unsigned long long>(r.nbVedettes), static_cast<unsigned long long>(r.nbEntrees),
                    static_cast<unsigned long long>(r.nbSuperSens), static_cast<unsigned long long>(r.nbSynonymes),
                    static_cast<unsigned long long>(r.nbVedettesAbsentes),
                    static_cast<unsigned long long>(r.nbSynonymesAbsents),
                    static_cast<unsigned long long>(r.nbSansCategorie),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    });
}

// entraine_generation --langue fr|en --transcriptions <TSV> --modele <TSV> --reserve <TSV>
//
// Trains the pronunciation guesser of a language on the staged transcriptions
// (EntrainementGeneration.h) and writes its rows as text, which ecris_generation
// turns into the generation data. The held-out words' lines go to --reserve, in
// the transcriptions' layout, for the quality measure. The log gives the counts.

#include <QString>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/phonetique/EntrainementGeneration.h"
#include "tools/phonetique/LectureTranscriptions.h"

int main(int argc, char **argv)
{
    std::string langue, source, sortie, reserve;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "langue"))
            langue = argv[i + 1];
        else if (EstOption(argv[i], "transcriptions"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "modele"))
            sortie = argv[i + 1];
        else if (EstOption(argv[i], "reserve"))
            reserve = argv[i + 1];
    }
    // The program's name and four pairs make nine. The count alone would let a repeated option
    // through; the empty string of the option it displaced is what stops it.
    if (argc != 9 || (langue != "fr" && langue != "en") || source.empty() || sortie.empty() || reserve.empty()) {
        std::fprintf(stderr, "usage: entraine_generation --langue fr|en --transcriptions <TSV> --modele <TSV> "
                             "--reserve <TSV>\n");
        return 2;
    }
    using namespace phonetique_outils;
    // The check above let through "fr" and "en" alone, so anything but "fr" is English here.
    Langue const l = langue == "fr" ? Langue::Francais : Langue::Anglais;
    try {
        std::optional<Transcriptions> const lues = LisFichierTranscriptions(source);
        if (!lues)
            return 1;
        Transcriptions const &t = *lues;
        // The split goes by word number, so the forms of a word are all trained on or all held
        // out. Splitting by line would measure the guesser on words whose other forms it had
        // learnt.
        Preparation const p = PrepareExemples(l, t.lignes);
        BilanEntrainement bilan;
        // Training receives p.entrainement alone; the held-out lines must stay out of it for the
        // measure to mean anything. The call also fills bilan for the log.
        Modele const modele = Entraine(p.entrainement, bilan);

        // The transcriptions' header is kept inside the model's: "espeak-ng 1.51 fr" gives
        // "generation fr (espeak-ng 1.51 fr)".
        std::string const texteModele = TexteModele("generation " + langue + " (" + t.entete + ")", modele);
        if (!EcritFichierEnEntier(sortie, texteModele.data(), texteModele.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", sortie.c_str());
            return 1;
        }
        // t.entete has lost its "# " in reading and TexteTSV puts it back, so LisTranscriptions
        // can read the held-out lines like the full list.
        std::string const texteReserve = TexteTSV(t.entete, p.reserve);
        if (!EcritFichierEnEntier(reserve, texteReserve.data(), texteReserve.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", reserve.c_str());
            return 1;
        }
        // The counts need not add up to the lines: equal pairs of spelling and sound are trained
        // once, however many words share them.
        std::printf("entraine_generation %s (%s): %zu lines, %llu examples (%llu untrainable lines), %zu held-out "
                    "lines; alignment: %llu examples, %llu iterations; %llu not aligned on the search's cut; "
                    "%llu units, %zu rows (%llu rows of long contexts seen once dropped)\n",
                    langue.c_str(), t.entete.c_str(), t.lignes.size(), static_cast<unsigned long long>(bilan.exemples),
                    static_cast<unsigned long long>(p.ignorees), p.reserve.size(),
                    static_cast<unsigned long long>(bilan.echantillon), static_cast<unsigned long long>(bilan.iterations),
                    static_cast<unsigned long long>(bilan.sansAlignement), static_cast<unsigned long long>(bilan.unites),
                    modele.lignes.size(), static_cast<unsigned long long>(bilan.contextesRetires));
    } catch (std::exception const &e) {
        std::fprintf(stderr, "entraine_generation: %s\n", e.what());
        return 1;
    }
    return 0;
}

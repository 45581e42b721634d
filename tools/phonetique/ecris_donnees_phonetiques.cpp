// ecris_donnees_phonetiques --langue fr|en --transcriptions <TSV> --index <Merlace.11…> --homophones <Merlace.26…>
//
// Writes the dictionary's phonetic index with its form table and the homophones
// file (DonneesPhonetiques.h) from the staged transcriptions. A line beyond the
// formats' limits stops the writer with its word; nothing is written then. The
// log gives the counts.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "libcorekit/foundation/TamponMemoire.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/phonetique/DonneesPhonetiques.h"
#include "tools/phonetique/LectureTranscriptions.h"

namespace {

// Rewinds the buffer and writes its Taille() bytes in one call. False, after a message on the
// error output, when the file cannot be written; main turns that into exit code 1.
bool Ecris(std::string const &chemin, nbk::TamponMemoire &tampon)
{
    tampon.Positionne(0);
    if (!EcritFichierEnEntier(chemin, tampon.DonneAdresse(), tampon.Taille())) {
        std::fprintf(stderr, "%s: cannot be written\n", chemin.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::string langue, source, index, homophones;
    // Options come in pairs, and i + 1 < argc keeps argv[i + 1] a real argument. An unknown name
    // is passed over here and caught by the check below.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "langue"))
            langue = argv[i + 1];
        else if (EstOption(argv[i], "transcriptions"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "index"))
            index = argv[i + 1];
        else if (EstOption(argv[i], "homophones"))
            homophones = argv[i + 1];
    }
    // Nine is the program's name and four pairs. An unknown or repeated option takes the place of
    // a needed one, whose string stays empty, and so leads to the usage text.
    if (argc != 9 || (langue != "fr" && langue != "en") || source.empty() || index.empty() || homophones.empty()) {
        std::fprintf(stderr, "usage: ecris_donnees_phonetiques --langue fr|en --transcriptions <TSV> --index <file> "
                             "--homophones <file>\n");
        return 2;
    }
    try {
        std::optional<phonetique_outils::Transcriptions> const lues = phonetique_outils::LisFichierTranscriptions(source);
        // The reader has already printed its message.
        if (!lues)
            return 1;
        phonetique_outils::Transcriptions const &t = *lues;
        // Two voices that agree become one pronunciation of region 0, so the log can show fewer
        // pronunciations than lines.
        std::vector<phonetique_outils::Prononciation> const p = phonetique_outils::FusionneRegions(t.lignes);

        // Both blocks are built in memory before either file is written: an exception from the
        // second builder leaves both files as they were.
        nbk::TamponMemoire blocIndex, blocHomophones;
        phonetique_outils::BilanIndex const bi = phonetique_outils::EcrisIndexPhonetique(p, blocIndex);
        phonetique_outils::BilanHomophones const bh = phonetique_outils::EcrisHomophones(p, blocHomophones);
        // The || stops at the first failure, so the homophones are not attempted when the index
        // cannot be written.
        if (!Ecris(index, blocIndex) || !Ecris(homophones, blocHomophones)) {
            return 1;
        }
        // The language serves the check above and this log; the blocks are built from the lines
        // alone.
        std::printf("ecris_donnees_phonetiques %s (%s): %zu lines, %zu pronunciations; index: %llu keys, %llu distinct "
                    "transcriptions (limit 524288), %llu bytes; homophones: %llu shared sounds, %llu words, %llu "
                    "bytes\n",
                    langue.c_str(), t.entete.c_str(), t.lignes.size(), p.size(),
                    static_cast<unsigned long long>(bi.clefs), static_cast<unsigned long long>(bi.transcriptions),
                    static_cast<unsigned long long>(bi.octets), static_cast<unsigned long long>(bh.clesPartagees),
                    static_cast<unsigned long long>(bh.mots), static_cast<unsigned long long>(bh.octets));
    } catch (std::exception const &e) {
        std::fprintf(stderr, "ecris_donnees_phonetiques: %s\n", e.what());
        return 1;
    }
    return 0;
}

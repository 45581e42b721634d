// ecris_phonetique --langue fr|en --transcriptions <TSV> --sortie <phonetique.<langue>.qph>
//
// Writes the module's phonetic file (modules/common/phonetique/FORMAT.md) from
// the staged transcriptions: each transcription's key to the words that have
// it, and the reversed keys for the rhymes. A line beyond the data's limits
// stops the writer with its line; nothing is written then. The log gives the
// counts.

#include <QString>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "modules/common/phonetique/FichierPhonetique.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/phonetique/LectureTranscriptions.h"

int main(int argc, char **argv)
{
    std::string langue, source, sortie;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "langue"))
            langue = argv[i + 1];
        else if (EstOption(argv[i], "transcriptions"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
    }
    if (argc != 7 || (langue != "fr" && langue != "en") || source.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage: ecris_phonetique --langue fr|en --transcriptions <TSV> --sortie <file>\n");
        return 2;
    }
    try {
        std::optional<phonetique_outils::Transcriptions> const lues = phonetique_outils::LisFichierTranscriptions(source);
        if (!lues)
            return 1;
        phonetique_outils::Transcriptions const &t = *lues;
        phonetique::EcrivainFichierPhonetique ecrivain;
        for (phonetique_outils::Ligne const &l : t.lignes) {
            std::u16string const cle = phonetique::CleDeTranscription(
                QString::fromUtf8(l.transcription.data(), qsizetype(l.transcription.size())).toStdU16String());
            if (cle.empty()) {
                continue;
            }
            ecrivain.Ajoute(cle, phonetique::EntreePhonetique{l.noMot, l.region, static_cast<uint8_t>(l.indiceForme)});
        }
        std::vector<unsigned char> const octets = ecrivain.Ecris(langue == "fr" ? 1 : 2);
        if (!EcritFichierEnEntier(sortie, octets.data(), octets.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", sortie.c_str());
            return 1;
        }
        std::printf("ecris_phonetique %s (%s): %zu transcriptions, %llu distinct keys, %zu bytes\n", langue.c_str(),
                    t.entete.c_str(), t.lignes.size(), static_cast<unsigned long long>(ecrivain.NbCles()),
                    octets.size());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "ecris_phonetique: %s\n", e.what());
        return 1;
    }
    return 0;
}

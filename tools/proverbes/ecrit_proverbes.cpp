// The writer of the proverbs data file ("Merlace.25.FR.psi", "Merlace.25.EN.psi"):
//
//   ecrit_proverbes --themes <themes.txt> --proverbes <proverbes.txt> --sortie <file>
//
// The themes source holds "theme<TAB>identifier" lines, the proverbs source one
// proverb per line (see EcrivainProverbes.h). A fault of a source stops the run
// with the file, the line and the reason, and nothing is written. The file is
// written beside its final path and renamed into place, so a failed run leaves
// no partial file. Exit status 0 on success, 1 on failure, 2 on a wrong command
// line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/proverbes/EcrivainProverbes.h"

namespace fs = std::filesystem;

namespace {

int Echec(std::string const &message)
{
    std::fprintf(stderr, "ecrit_proverbes : %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    fs::path themes, proverbesSource, sortie;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        fs::path *cible = EstOption(a, "themes") ? &themes
                          : EstOption(a, "proverbes") ? &proverbesSource
                          : EstOption(a, "sortie") ? &sortie
                                                    : nullptr;
        if (cible == nullptr || i + 1 >= argc) {
            std::fprintf(stderr, "usage : ecrit_proverbes --themes <fichier> --proverbes <fichier> --sortie <fichier>\n");
            return 2;
        }
        *cible = argv[++i];
    }
    if (themes.empty() || proverbesSource.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage : ecrit_proverbes --themes <fichier> --proverbes <fichier> --sortie <fichier>\n");
        return 2;
    }

    std::vector<unsigned char> octets;
    try {
        std::string texteThemes, texteProverbes;
        if (!LisFichierEnEntier(themes, texteThemes))
            return Echec("lecture impossible : " + themes.string());
        if (!LisFichierEnEntier(proverbesSource, texteProverbes))
            return Echec("lecture impossible : " + proverbesSource.string());
        auto const listeThemes = proverbes::LisThemes(texteThemes, themes.filename().string());
        auto const listeProverbes = proverbes::LisProverbes(texteProverbes, proverbesSource.filename().string());
        octets = proverbes::Compile(listeThemes, proverbes::SousMots(listeProverbes));
    } catch (proverbes::ErreurSource const &e) {
        return Echec(e.what());
    }

    std::error_code ec;
    if (sortie.has_parent_path())
        fs::create_directories(sortie.parent_path(), ec);
    fs::path const temporaire = sortie.string() + ".tmp";
    {
        std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(octets.data()), static_cast<std::streamsize>(octets.size()));
        f.close();
        if (!f) {
            fs::remove(temporaire, ec);
            return Echec("écriture impossible : " + temporaire.string());
        }
    }
    fs::rename(temporaire, sortie, ec);
    if (ec) {
        fs::remove(temporaire, ec);
        return Echec("écriture impossible : " + sortie.string());
    }
    return 0;
}

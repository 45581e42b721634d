// Writes a proximity data file ("Merlace.01-P.FR.psi", "Merlace.01-P.EN.psi" and
// the test files) from a text source.
//
//   ecris_proximites --source <text> --sortie <file> [--min <x>] [--max <x>] [--niveaux <n>]
//
// The source holds one pair a line, three tab-separated fields: two word numbers
// (0 to 4294967295, in either order) and the score, a real number between min and
// max (0, 1 and 65535 steps unless given). "#" starts a comment line. A pair given
// twice keeps its last score. A bad line stops the tool with "file:line: reason"
// and nothing is written.

#include <cstdio>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/dicoml/EcrivainProximites.h"
#include "tools/dicoml/OutilDicoML.h"

namespace {

[[noreturn]] void Usage(char const *raison)
{
    std::fprintf(stderr, "ecris_proximites: %s\n", raison);
    std::fprintf(stderr, "usage: ecris_proximites --source <text> --sortie <file> [--min <x>] [--max <x>] "
                         "[--niveaux <n>]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace dicoml_outil;
    std::string source;
    std::string sortie;
    std::string min = "0";
    std::string max = "1";
    std::string niveaux = "65535";
    for (int i = 1; i < argc; ++i) {
        std::string_view const argument = argv[i];
        if (i + 1 >= argc)
            Usage("an option lacks its value");
        if (EstOption(argument, "source"))
            source = argv[++i];
        else if (EstOption(argument, "sortie"))
            sortie = argv[++i];
        else if (EstOption(argument, "min"))
            min = argv[++i];
        else if (EstOption(argument, "max"))
            max = argv[++i];
        else if (EstOption(argument, "niveaux"))
            niveaux = argv[++i];
        else
            Usage("unknown option");
    }
    if (source.empty() || sortie.empty())
        Usage("--source and --sortie are required");
    try {
        Ligne const options{0, {}};
        EcrivainProximites ecrivain(Reel("--min", options, min), Reel("--max", options, max),
                                    static_cast<int32_t>(Entier("--niveaux", options, niveaux, 65535)));
        for (Ligne const &ligne : LisSource(source)) {
            if (ligne.champs.size() != 3)
                Faute(source, ligne, "a pair is two word numbers and a score");
            double const score = Reel(source, ligne, ligne.champs[2]);
            if (score < ecrivain.Min() || score > ecrivain.Max())
                Faute(source, ligne, "score outside min and max: \"" + ligne.champs[2] + "\"");
            ecrivain.Ajoute(static_cast<uint32_t>(Entier(source, ligne, ligne.champs[0], UINT32_MAX)),
                            static_cast<uint32_t>(Entier(source, ligne, ligne.champs[1], UINT32_MAX)), score);
        }
        nbk::TamponMemoire donnees;
        ecrivain.Ecris(donnees);
        EcrisFichier(sortie, donnees);
    } catch (ErreurSource const &e) {
        std::fprintf(stderr, "ecris_proximites: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_proximites: %s\n", e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}

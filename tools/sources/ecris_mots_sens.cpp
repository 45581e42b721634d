// Writes a word-senses file (a word's senses, through which it reaches their
// translation records) from a text source.
//
//   ecris_mots_sens --source <text> --sortie <file>
//
// One word a line, two tab-separated fields: the word number (1 to
// 4294967295) and its senses, "rank:sense" separated by "," (rank 0 to 255,
// sense number 1 to 4294967295). "#" starts a comment line. A word given twice
// keeps its last line. A bad line stops the tool with "file:line: reason" and
// nothing is written.

#include <cstdio>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "tools/OptionsOutil.h"
#include "tools/dicoml/OutilDicoML.h"

int main(int argc, char **argv)
{
    using namespace dicoml_outil;
    std::string source;
    std::string sortie;
    if (!LisSourceEtSortie(argc, argv, "ecris_mots_sens", source, sortie))
        return 2;
    try {
        EcrivainDonneesMotNoSens ecrivain;
        for (Ligne const &ligne : LisSource(source)) {
            if (ligne.champs.size() != 2)
                Faute(source, ligne, "a word is two tab-separated fields");
            uint64_t const noMot = Entier(source, ligne, ligne.champs[0], UINT32_MAX);
            if (noMot == 0)
                Faute(source, ligne, "word number 0 names no word");
            StructureMotNoSens structure;
            if (ligne.champs[1].empty())
                Faute(source, ligne, "a word without senses");
            for (std::string const &paire : Decoupe(ligne.champs[1], ',')) {
                std::size_t const deuxPoints = paire.find(':');
                if (deuxPoints == std::string::npos)
                    Faute(source, ligne, "a sense is rank:number");
                StructureMotNoSens::PaireSens p;
                p.noSens = static_cast<uint8_t>(Entier(source, ligne, paire.substr(0, deuxPoints), 255));
                p.idSens = static_cast<uint32_t>(Entier(source, ligne, paire.substr(deuxPoints + 1), UINT32_MAX));
                if (p.idSens == 0)
                    Faute(source, ligne, "sense number 0 names no sense");
                structure.sens.Ajoute(p);
            }
            ecrivain.Ajoute(static_cast<uint32_t>(noMot), structure);
        }
        nbk::TamponMemoire donnees;
        ecrivain.Ecris(donnees);
        EcrisFichier(sortie, donnees);
    } catch (ErreurSource const &e) {
        std::fprintf(stderr, "ecris_mots_sens: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_mots_sens: %s\n", e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}

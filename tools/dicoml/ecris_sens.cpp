// Writes a senses data file of the multilingual dictionary from a text source.
//
//   ecris_sens --source <text> --sortie <file>
//
// One sense a line, nine tab-separated fields: the sense number (0 to 4294967295),
// its four texts (UTF-8, possibly empty), its marks (numbers of 0 to 65535), the
// numbers of its translation records, its second list of numbers (each list
// separated by ",", possibly empty) and its indicator (0 to 255). "#" starts a
// comment line. A number given twice keeps its last line. A bad line stops the
// tool with "file:line: reason" and nothing is written.

#include <cstdio>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/dicoml/SensML.h"
#include "tools/OptionsOutil.h"
#include "tools/dicoml/OutilDicoML.h"

namespace {

class SensSource : public StructureSensML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("not written here"); }
};

} // namespace

int main(int argc, char **argv)
{
    using namespace dicoml_outil;
    std::string source;
    std::string sortie;
    if (!LisSourceEtSortie(argc, argv, "ecris_sens", source, sortie))
        return 2;
    try {
        EcrivainSensML ecrivain;
        for (Ligne const &ligne : LisSource(source)) {
            if (ligne.champs.size() != 9)
                Faute(source, ligne, "a sense is nine tab-separated fields");
            SensSource s;
            uint32_t const numero = static_cast<uint32_t>(Entier(source, ligne, ligne.champs[0], UINT32_MAX));
            for (int t = 0; t < StructureSensML::kNbTextes; ++t)
                s.textes[size_t(t)] = nbk::ChaineN(ligne.champs[size_t(t) + 1], nbk::ChaineN::kCodageUTF8);
            for (uint64_t v : Liste(source, ligne, ligne.champs[5], UINT16_MAX))
                s.marques.Ajoute(static_cast<uint16_t>(v));
            for (uint64_t v : Liste(source, ligne, ligne.champs[6], UINT32_MAX))
                s.traductions.Ajoute(static_cast<uint32_t>(v));
            for (uint64_t v : Liste(source, ligne, ligne.champs[7], UINT32_MAX))
                s.nombres.Ajoute(static_cast<uint32_t>(v));
            s.indicateur = static_cast<uint8_t>(Entier(source, ligne, ligne.champs[8], 255));
            ecrivain.Ajoute(numero, s);
        }
        nbk::TamponMemoire donnees;
        ecrivain.Ecris(donnees);
        EcrisFichier(sortie, donnees);
    } catch (ErreurSource const &e) {
        std::fprintf(stderr, "ecris_sens: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_sens: %s\n", e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}

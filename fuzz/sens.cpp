// The word-senses file: opened on any bytes (with its code table), then the
// seeds' senses and senses it lacks read.

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/SensML.h"

namespace {

// What the writer takes: the texts, whatever their code.
class Sens : public StructureSensML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { std::abort(); }
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    EcrivainSensML e;
    Sens a;
    a.textes = {nbk::ChaineN(u"première"), nbk::ChaineN(u"€ et 𝄞"), nbk::ChaineN(), nbk::ChaineN(u"x")};
    a.marques.Ajoute(65535);
    a.marques.Ajoute(3);
    a.traductions.Ajoute(4000000000u);
    a.nombres.Ajoute(0);
    a.indicateur = 255;
    e.Ajoute(7, a);
    e.Ajoute(8, a);
    e.Ajoute(4000000000u, Sens());
    nbk::TamponMemoire t;
    e.Ecris(t);
    return {std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    try {
        DonneesSensMLFichier const d(chemin);
        for (uint32_t no : {0u, 1u, 7u, 8u, 9u, 65536u, 4000000000u, ~0u})
            try {
                d.DonneSens(no);
            } catch (nbk::exceptions::Exception const &) {
            }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}

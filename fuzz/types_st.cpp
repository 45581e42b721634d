// Lists of neural detection types (TypeST) read from any bytes with the fixed
// Huffman code. Damaged lists raise the stream's or the codec's exception; a count
// that the data cannot hold is refused before anything is allocated. A list that
// was read writes back to bytes that read to the same list.

#include <cstdlib>
#include <string>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/types/JetonNeuronal.h"

namespace {

std::string OctetsTypesST(nbk::ListeT<AnalyseNeuronale::TypeST> const &liste)
{
    nbk::TamponMemoire tampon;
    AnalyseNeuronale::TypeST::SerialiseListe(tampon, liste);
    return tampon.ConvertisEnString();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    using AnalyseNeuronale::TypeST;
    return {OctetsTypesST(nbk::ListeT<TypeST>()),
            OctetsTypesST({TypeST(nbk::ChaineN(u"MotManquant"), nbk::ChaineN(u"determinant")),
                           TypeST(nbk::ChaineN(u"Homophone"), nbk::ChaineN(u"ces_ses")),
                           TypeST(nbk::ChaineN(u"zZY"), nbk::ChaineN(u"\u00E9 0123456789"))})};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string octets(reinterpret_cast<char const *>(donnees), taille);
    nbk::ListeT<AnalyseNeuronale::TypeST> liste;
    try {
        nbk::TamponMemoire tampon(octets.data(), octets.size(), false);
        AnalyseNeuronale::TypeST::DeserialiseListe(tampon, liste);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    std::string relu = OctetsTypesST(liste);
    nbk::ListeT<AnalyseNeuronale::TypeST> encore;
    nbk::TamponMemoire tampon(relu.data(), relu.size(), false);
    AnalyseNeuronale::TypeST::DeserialiseListe(tampon, encore);
    if (encore.Taille() != liste.Taille())
        std::abort();
    for (uint64_t i = 0; i < liste.Taille(); ++i)
        if (!(encore[i] == liste[i]))
            std::abort();
    return 0;
}

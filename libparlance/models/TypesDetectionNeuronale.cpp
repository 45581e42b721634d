#include "libparlance/models/TypesDetectionNeuronale.h"

#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/types/JetonNeuronal.h"

namespace AnalyseNeuronale {

// Character 0 marks the escape leaf.
CodeHuffmanUniChaineTypeDetectionNeuronale::Feuille const
    CodeHuffmanUniChaineTypeDetectionNeuronale::kFeuilles[kNbFeuilles] = {
        {u'e', 3, 4},
        {u'o', 4, 2}, {u'_', 4, 3}, {u't', 4, 7}, {u'r', 4, 10}, {u'a', 4, 12}, {u'n', 4, 14}, {u's', 4, 15},
        {u'm', 5, 1}, {u'p', 5, 3}, {u'i', 5, 11}, {u'M', 5, 12}, {u'l', 5, 13}, {u'u', 5, 23},
        {u'b', 6, 0}, {u'f', 6, 1}, {u'c', 6, 4}, {u'S', 6, 5}, {u'q', 6, 17}, {u'v', 6, 18}, {u'D', 6, 19},
        {u'G', 6, 44}, {u'P', 6, 53}, {u'A', 6, 54},
        {u'h', 7, 33}, {u'I', 7, 40}, {u'V', 7, 43}, {u'C', 7, 90}, {u'd', 7, 104}, {u'g', 7, 105}, {u'N', 7, 110},
        {u'R', 8, 65}, {u'j', 8, 85}, {u'E', 8, 183}, {u'T', 8, 223},
        {u'x', 9, 164}, {u'F', 9, 166}, {u'y', 9, 167}, {u'w', 9, 168}, {u'1', 9, 169}, {u'3', 9, 364}, {u'O', 9, 445},
        {u'L', 10, 257}, {u'4', 10, 258}, {u'5', 10, 331}, {u'B', 10, 731}, {u'2', 10, 889},
        {u'U', 11, 512}, {u'X', 11, 513}, {u'K', 11, 518}, {u'6', 11, 519}, {u'Q', 11, 660}, {u'W', 11, 661},
        {u'H', 11, 1461}, {u'7', 11, 1777},
        {u'8', 12, 2920}, {u'J', 12, 2921}, {u'9', 12, 3553},
        {u'k', 13, 7104},
        {0, 14, 14210}, {u'0', 14, 14211},
};

CodeHuffmanUniChaineTypeDetectionNeuronale::CodeHuffmanUniChaineTypeDetectionNeuronale()
{
    for (Feuille const &f : kFeuilles) {
        if (f.caractere == 0)
            DefinisEchappement(f.valeur, f.longueur);
        else
            DefinisCode(f.caractere, f.valeur, f.longueur);
    }
    ConstruisArbreDecodage();
}

CodeHuffmanUniChaineTypeDetectionNeuronale::~CodeHuffmanUniChaineTypeDetectionNeuronale() = default;

CodeHuffmanUniChaineTypeDetectionNeuronale *CodeHuffmanUniChaineTypeDetectionNeuronale::Partagee()
{
    static nbk::OperationUnique creation;
    static CodeHuffmanUniChaineTypeDetectionNeuronale *instance = nullptr;
    creation([] { instance = new CodeHuffmanUniChaineTypeDetectionNeuronale(); });
    return instance;
}

std::size_t TypeST::Ecris(nbk::FluxSortie &flux) const
{
    CodeHuffmanUniChaineTypeDetectionNeuronale *code = CodeHuffmanUniChaineTypeDetectionNeuronale::Partagee();
    auto const position = static_cast<std::size_t>(code->EncodeTouteLaChaineAvecLongueur(type, flux));
    code->EncodeTouteLaChaineAvecLongueur(sousType, flux);
    return position;
}

void TypeST::Lis(nbk::FluxEntree &flux)
{
    CodeHuffmanUniChaineTypeDetectionNeuronale const *code = CodeHuffmanUniChaineTypeDetectionNeuronale::Partagee();
    type = nbk::ChaineN();
    sousType = nbk::ChaineN();
    code->DecodeLeFluxAvecLongueur(flux, type);
    code->DecodeLeFluxAvecLongueur(flux, sousType);
}

void TypeST::SerialiseListe(nbk::FluxSortie &flux, nbk::ListeT<TypeST> const &liste)
{
    uint64_t const n = liste.Taille();
    nbk::SerialiseurVarElias::Ecris(flux, n);
    nbk::SerialiseurVarElias::Ecris(flux, n);
    for (TypeST const &t : liste)
        t.Ecris(flux);
}

void TypeST::DeserialiseListe(nbk::FluxEntree &flux, nbk::ListeT<TypeST> &liste)
{
    // Every record holds two lengths of at least one byte each.
    auto const verifie = [&flux](uint64_t nombre) {
        if (nombre > flux.DonneNbOctetsRestants() / 2)
            throw nbk::exceptions::ErreurDeserialisation(
                UniChaine(std::string("TypeST list: count larger than the data"), UniChaine::kCodageUTF8));
    };
    uint64_t a = 0;
    nbk::SerialiseurVarElias::Lis(flux, &a);
    verifie(a);
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    verifie(n);
    nbk::ListeT<TypeST> lue(n > 0 ? n : 1);
    for (uint64_t i = 0; i < n; ++i)
        lue.AjouteVide().Lis(flux);
    liste = std::move(lue);
}

} // namespace AnalyseNeuronale

#pragma once

// Values of the statistical models: the token that the neural correction engine
// scores, with its correction classes; the type and subtype pair; the value the
// n-gram language model keeps per n-gram. Every field is 0 or empty by default.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace AnalyseNeuronale {

// The homophone family a model's homophone head decides: none, ces/ses, ou/où,
// est/et. The values are the models'.
enum class TypeHomophone : int32_t {
    Aucun = 0,
    Ces = 1,
    Ou = 2,
    Est = 3,
};

// The architecture of a neural model, as its interpreter names it. The values are
// fixed: the tokenizer factory chooses by them.
enum class ArchitectureModele : int32_t {
    Bert = 0,
    Camembert = 1,
    DebertaV2 = 2,
    Distilbert = 3,
    Roberta = 4,
    Electra = 5,
};
// "bert", "camembert", "deberta-v2", "distilbert", "roberta", "electra"; empty for
// a value outside 0 to 5.
LIBPARLANCE_EXPORT nbk::ChaineN NomArchitectureModele(ArchitectureModele architecture);
// The architecture of a model name, compared exactly; every other name is Electra.
LIBPARLANCE_EXPORT ArchitectureModele ArchitectureModelePourNom(nbk::ChaineN const &nom);

struct ClasseHomophone {
    TypeHomophone type{};
    uint8_t classe = 0;
    float score = 0.0f;

    bool operator==(ClasseHomophone const &) const = default;
};

struct ClasseEtScore {
    int32_t classe = 0;
    float score = 0.0f;

    bool operator==(ClasseEtScore const &) const = default;
};

// A model token: its interval [Debut, Fin) in the text given to the tokenizer
// (UTF-16 units; special tokens have Debut = Fin), its rank in the sentence, its
// vocabulary identifier, and what the model decided for it. Ordered by start
// only. Copies duplicate the text and the class list; a move takes the class list
// (the source's list is left empty, without storage) and copies the other fields.
class LIBPARLANCE_EXPORT Jeton {
public:
    using Classes = nbk::ListeT<ClasseEtScore>;

    Jeton() = default;
    // The other members zero, the class list empty.
    Jeton(int32_t debut, int32_t fin, int32_t id, nbk::ChaineN chaine);
    Jeton(Jeton const &) = default;
    Jeton(Jeton &&) noexcept = default;
    Jeton &operator=(Jeton const &) = default;
    Jeton &operator=(Jeton &&) noexcept = default;
    ~Jeton();

    bool operator<(Jeton const &autre) const { return debut < autre.debut; }

    int32_t Debut() const { return debut; }
    void MetsDebut(int32_t d) { debut = d; }
    int32_t Fin() const { return fin; }
    void MetsFin(int32_t f) { fin = f; }
    int32_t Rang() const { return rang; }
    void MetsRang(int32_t r) { rang = r; }
    int32_t Id() const { return id; }
    int32_t ClasseCorrection() const { return classeCorrection; }
    void MetsClasseCorrection(int32_t c) { classeCorrection = c; }
    nbk::ChaineN const &Chaine() const { return chaine; }

    ClasseHomophone ClasseCorrectionHomophone() const { return classeHomophone; }
    void MetsClasseCorrectionHomophone(TypeHomophone type, uint8_t classe, float score)
    {
        classeHomophone = {type, classe, score};
    }
    float DistanceErreur() const { return distanceErreur; }
    void MetsDistanceErreur(float d) { distanceErreur = d; }
    float Score() const { return score; }
    void MetsScore(float s) { score = s; }
    Classes ClassesCorrection() const { return classes; }
    void MetsClassesCorrection(Classes c) { classes = std::move(c); }
    // Appends one candidate without copying the list; the decoders' inner loop.
    void AjouteClasseCorrection(ClasseEtScore c) { classes.Ajoute(c); }
    std::size_t NbClassesCorrection() const { return classes.Taille(); }

private:
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t rang = 0;
    int32_t id = 0;
    int32_t classeCorrection = 0;
    ClasseHomophone classeHomophone;
    float distanceErreur = 0.0f;
    float score = 0.0f;
    nbk::ChaineN chaine;
    Classes classes = Classes(3);
};

// What a neural model detects: a type and its subtype. Both strings are stored
// with the fixed Huffman code of the neural detection types
// (libparlance/models/TypesDetectionNeuronale.h).
class LIBPARLANCE_EXPORT TypeST {
public:
    TypeST() = default;
    TypeST(nbk::ChaineN const &type, nbk::ChaineN const &sousType) : type(type), sousType(sousType) {}

    nbk::ChaineN const &Type() const { return type; }
    nbk::ChaineN const &SousType() const { return sousType; }

    bool operator==(TypeST const &) const = default;

    // Type then SousType, each as its length (Elias) and its coded characters;
    // returns the stream position at which the record begins.
    std::size_t Ecris(nbk::FluxSortie &flux) const;
    // Reads a record so written; a damaged record raises the codec's or the
    // stream's exception (nbk::exceptions::Exception) and leaves this value
    // unspecified.
    void Lis(nbk::FluxEntree &flux);

    // The count n (Elias), n again, then the n records.
    static void SerialiseListe(nbk::FluxSortie &flux, nbk::ListeT<TypeST> const &liste);
    // Replaces the list's content with the list read. A count that the remaining
    // bytes cannot hold (every record takes at least two) raises
    // nbk::exceptions::ErreurDeserialisation before anything is allocated.
    static void DeserialiseListe(nbk::FluxEntree &flux, nbk::ListeT<TypeST> &liste);

private:
    nbk::ChaineN type;
    nbk::ChaineN sousType;
};

} // namespace AnalyseNeuronale

// What the n-gram language model keeps per scored n-gram: the natural log of its
// probability and the number of back-off steps its estimate needed.
struct LIBPARLANCE_EXPORT ValNgram {
    double logProb = 0.0;
    uint64_t nbRepli = 0;

    bool operator==(ValNgram const &) const = default;
};

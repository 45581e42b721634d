#pragma once

// Values of the statistical models: the token that the neural correction engine
// scores, with its correction classes; the type and subtype pair; the value the
// n-gram language model keeps per n-gram. Every field is 0 or empty by default.

#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace AnalyseNeuronale {

enum class TypeHomophone : int32_t {};

struct ClasseHomophone {
    TypeHomophone type{};
    uint8_t valeur = 0;
    float score = 0.0f;

    bool operator==(ClasseHomophone const &) const = default;
};

struct ClasseEtScore {
    int32_t classe = 0;
    float score = 0.0f;

    bool operator==(ClasseEtScore const &) const = default;
};

// A token of a segment. Ordered by start only. Copies duplicate the class list; a
// move takes it (the source's list is left empty, without storage) and copies the
// other fields.
class LIBPARLANCE_EXPORT Jeton {
public:
    using Classes = nbk::ListeT<ClasseEtScore>;

    Jeton() = default;
    Jeton(int32_t debut, int32_t fin, int32_t valeur3, nbk::ChaineN texte);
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
    int32_t Valeur3() const { return valeur3; }
    nbk::ChaineN const &Texte() const { return texte; }

    ClasseHomophone ClasseCorrectionHomophone() const { return classeHomophone; }
    void MetsClasseCorrectionHomophone(TypeHomophone type, uint8_t valeur, float score)
    {
        classeHomophone = {type, valeur, score};
    }
    float DistanceErreur() const { return distanceErreur; }
    void MetsDistanceErreur(float d) { distanceErreur = d; }
    float Score() const { return score; }
    void MetsScore(float s) { score = s; }
    Classes ClassesCorrection() const { return classes; }
    void MetsClassesCorrection(Classes &&c) { classes = std::move(c); }

private:
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t rang = 0;
    int32_t valeur3 = 0;
    int32_t valeur = 0;
    ClasseHomophone classeHomophone;
    float distanceErreur = 0.0f;
    float score = 0.0f;
    nbk::ChaineN texte;
    Classes classes = Classes(3);
};

// A type and its subtype.
class LIBPARLANCE_EXPORT TypeST {
public:
    TypeST() = default;
    TypeST(nbk::ChaineN type, nbk::ChaineN sousType) : type(std::move(type)), sousType(std::move(sousType)) {}

    nbk::ChaineN const &Type() const { return type; }
    nbk::ChaineN const &SousType() const { return sousType; }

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

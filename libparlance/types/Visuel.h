#pragma once

// Value types of the visual dictionary that cross into the program's illustration
// windows: a point, a label hook, a screen identifier and a sub-image. Each has a
// stream form (Ecris writes at the stream's position and returns it; Lis reads at the
// position and throws nbk::exceptions::ErreurDeserialisation on data that ends too
// soon or announces more parts than it holds).

#include <cstdint>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace visuel {

enum class eTypePoint : int32_t {};

class LIBPARLANCE_EXPORT Coordonnee {
public:
    Coordonnee() = default;
    Coordonnee(double x, double y) : x(x), y(y) {}
    Coordonnee(Coordonnee const &) = default;
    Coordonnee &operator=(Coordonnee const &) = default;
    virtual ~Coordonnee();

    // x, then y, as doubles.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    bool operator==(Coordonnee const &autre) const { return x == autre.x && y == autre.y; }

    double x = 0.0;
    double y = 0.0;
};

// A label hook: four points and the kind of point (1 by default).
class LIBPARLANCE_EXPORT Crochet {
public:
    Crochet() = default;
    Crochet(Coordonnee const &p1, Coordonnee const &p2, Coordonnee const &p3, Coordonnee const &p4,
            eTypePoint type);
    Crochet(Crochet const &) = default;
    Crochet &operator=(Crochet const &) = default;
    virtual ~Crochet();

    // The eight doubles point by point, then the kind as a 32-bit unsigned number.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    Coordonnee points[4];
    eTypePoint type = eTypePoint(1);
};

// A screen: an unsigned and a signed number, ordered by the first (unsigned), then
// the second (signed).
class LIBPARLANCE_EXPORT IdEcran {
public:
    IdEcran() = default;
    IdEcran(uint32_t premier, int32_t second) : premier(premier), second(second) {}
    IdEcran(IdEcran const &) = default;
    IdEcran &operator=(IdEcran const &) = default;
    virtual ~IdEcran();

    bool operator==(IdEcran const &autre) const { return premier == autre.premier && second == autre.second; }
    bool operator<(IdEcran const &autre) const
    {
        return premier != autre.premier ? premier < autre.premier : second < autre.second;
    }
    // first × 7 + second in 32-bit unsigned arithmetic, widened.
    uint64_t hash() const { return premier * 7u + static_cast<uint32_t>(second); }

    // The unsigned number, then the signed one, 32 bits each.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    uint32_t premier = 0;
    int32_t second = 0;
};

// A sub-image: its number and its parts. Copies are deep.
class LIBPARLANCE_EXPORT SousImage {
public:
    using Parties = nbk::ListeT<uint32_t>;

    SousImage() = default;
    SousImage(uint32_t numero, Parties const &parties) : numero(numero), parties(parties) {}
    SousImage(SousImage const &) = default;
    SousImage &operator=(SousImage const &) = default;
    virtual ~SousImage();

    // The number, the count of parts (Elias), then each part, 32-bit unsigned.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    uint32_t numero = 0;
    Parties parties;
};

} // namespace visuel

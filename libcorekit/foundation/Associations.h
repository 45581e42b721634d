#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

// A compact map from small numbers to small numbers: keys 0 to 254, one byte
// slot per key, the value 255 meaning "no association". A new map has no slots;
// associating a key grows it to key + 1 slots. Key 255 lies outside the map (the
// slot count is one byte): associating it does nothing.
class Associations {
public:
    static constexpr unsigned char kVide = 255;

    Associations() = default;
    Associations(Associations const &autre);
    Associations &operator=(Associations const &autre);
    virtual ~Associations() = default;

    void Associe(unsigned char cle, unsigned char valeur);
    // The value, or 255 for a key beyond the slots.
    unsigned char Donne(unsigned char cle) const;
    bool Possede(unsigned char cle) const;
    // The slot count.
    unsigned char Taille() const { return taille; }

    bool operator==(Associations const &autre) const;

    // "Associations([0,5],Vide,[2,7])": each slot in key order, "Vide" when empty.
    friend std::ostream &operator<<(std::ostream &sortie, Associations const &a);

protected:
    // Grows to nouvelleTaille slots, all empty but the old ones, which are kept.
    void Agrandi(unsigned char nouvelleTaille);

private:
    friend class Serialiseur<Associations>;

    std::unique_ptr<unsigned char[]> valeurs;
    unsigned char taille = 0;
};

// Byte form: the slot count as one byte, then one byte per slot. Reading
// replaces the map's slots; a stream that ends early throws
// exceptions::ErreurDeserialisation and leaves the map as it was.
template <>
class Serialiseur<Associations> {
public:
    static uint64_t Ecris(FluxSortie &flux, Associations const &associations);
    static void Lis(FluxEntree &flux, Associations *associations);
};

} // namespace nbk

#pragma once

// Writes the stored form of a prefix tree of atom sequences (ArbrePrefixeSurDisque
// with entry lists of rdico::SerialiseurListeNoAtomes): the project writes its own
// dictionary sequences and test fixtures with it.
//
// The value area (the entry lists) is written first, then the node area, children
// before their parent. The node area starts with one padding byte so that no node
// sits at offset 0: its address would be 0, the absence marker of 4-byte implicit
// tables. The address width is the smallest one (from the minimum asked) in which
// every child address fits without meeting the absence marker; a terminal node
// without children is stored inline in its parent's table.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/text/ArbrePrefixeSurDisque.h"

namespace nbk {
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT EcrivainArbrePrefixe {
public:
    // How child tables are keyed: explicit keys, implicit keys (the index), or
    // chosen per node (implicit when the keys are dense).
    enum class Cles { Automatiques, Explicites, Implicites };

    EcrivainArbrePrefixe();
    ~EcrivainArbrePrefixe();
    EcrivainArbrePrefixe(EcrivainArbrePrefixe const &) = delete;
    EcrivainArbrePrefixe &operator=(EcrivainArbrePrefixe const &) = delete;

    // Adds the entry number to the list of the sequence (the sequence becomes
    // terminal); an empty sequence is the root's. A number already listed for that
    // sequence is not repeated.
    void Ajoute(std::vector<uint32_t> const &sequence, uint32_t noEntree);

    // Writes at the stream's position; the descriptor's offsets are positions in
    // that stream. Throws nbk::exceptions::Exception when no address width of 8
    // bytes or less can hold the tree.
    nbk::DescripteurArbrePrefixe Ecris(nbk::FluxSortie &flux, Cles cles = Cles::Automatiques,
                                       uint8_t largeurAdresseMin = 1) const;

    struct Noeud; // a node of the tree being built (defined in the source)

private:
    std::unique_ptr<Noeud> racine;
};

#pragma once

// Semantic proximity scores between pairs of words, by word number. One data file
// per language, laid out (little-endian):
//
//   0    double min        the score coded as 0
//   8    double max        the score coded as niveaux
//   16   int32 niveaux     the number of quantisation steps, 1 to 65535
//   20   keyed index       (IndexParCle) of the smaller word number w of each pair;
//                          its record is the proximity list of w: a VarElias count M,
//                          then M times (VarElias other word number, uint16 score)
//
// A pair is stored once, under its smaller word number, so (a, b) and (b, a) are the
// same look-up. The reader checks the header when it is built (TableNonValide for
// a bad index or bad quantisation, ErreurDeserialisation for a file shorter than its
// header) and reads each list through a buffer bounded by the index's data area, so
// a damaged list raises ErreurDeserialisation instead of reading past the file.
// Look-ups may come from several threads: each takes the lock the derived class
// gives (if any) and reads through a buffer of its own over the shared mapping.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"

namespace nbk {
class DMutex;
class FichierMMap;
class FluxEntree;
class FluxSortie;
} // namespace nbk

// The decoded scores of one word: (other word number, score) in file order.
class LIBPARLANCE_EXPORT StructureProximite {
public:
    StructureProximite() = default;
    StructureProximite(StructureProximite const &) = default;
    StructureProximite(StructureProximite &&) noexcept = default;
    StructureProximite &operator=(StructureProximite const &) = default;
    StructureProximite &operator=(StructureProximite &&) noexcept = default;
    virtual ~StructureProximite();

    std::vector<std::pair<uint32_t, double>> paires;
};

// Scores quantised to 16 bits between min and max in niveaux steps.
class LIBPARLANCE_EXPORT SerialiseurProximite {
public:
    static constexpr int32_t kNiveauxMax = 65535;

    // Refuses (nbk::exceptions::OperationInvalide) niveaux outside 1 to 65535 and
    // max <= min (or either not a number): every score would then code to garbage.
    SerialiseurProximite(double min, double max, int32_t niveaux);
    SerialiseurProximite(SerialiseurProximite const &) = default;
    SerialiseurProximite &operator=(SerialiseurProximite const &) = default;
    SerialiseurProximite &operator=(SerialiseurProximite &&) = default;

    // (x - min) / (max - min) * niveaux truncated toward zero; a score below min
    // codes as 0 and one above max as niveaux (clamped, never wrapped).
    uint16_t Quantize(double x) const;
    // q / niveaux * (max - min) + min.
    double Dequantize(uint16_t q) const;

    // Appends to the structure the pairs of the list at the stream's position.
    // ErreurDeserialisation when the list does not fit in what remains.
    void Lis(nbk::FluxEntree &entree, StructureProximite &structure) const;
    // Writes the list; returns the position where it starts.
    uint64_t Ecris(nbk::FluxSortie &sortie, StructureProximite const &structure) const;

    double Min() const { return min; }
    double Max() const { return max; }
    int32_t Niveaux() const { return niveaux; }

private:
    double min;
    double max;
    int32_t niveaux;
};

class LIBPARLANCE_EXPORT DonneesProximites {
public:
    // Maps the file (nbk::exceptions::OuvertureEchouee when it cannot be opened) and
    // reads its header.
    explicit DonneesProximites(UniChemin const &chemin);
    DonneesProximites(DonneesProximites const &) = delete;
    DonneesProximites &operator=(DonneesProximites const &) = delete;
    virtual ~DonneesProximites();

    // The lock that guards a look-up, or null for none (a reader used from one
    // thread).
    virtual nbk::DMutex *DonneMutex() const = 0;

    // The score of the pair, in either order; empty when the pair is not stored.
    std::optional<double> DonneProximiteEntreMots(uint32_t a, uint32_t b) const;

    SerialiseurProximite const &Serialiseur() const { return serialiseur; }
    IndexParCle const &Index() const { return *index; }

protected:
    virtual std::optional<double> DonneProximite(IndexParCle const &table, uint32_t a, uint32_t b) const;

private:
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::unique_ptr<IndexParCle> index;
    SerialiseurProximite serialiseur{0.0, 1.0, 1};
};

#pragma once

// What the language module knows of one word of an analysis, as the engine's
// accumulators read it. The modules implement it for each word; only the operations
// that the engine calls so far are declared.

#include <cstdint>
#include <vector>

#include "libparlance/ExportParlance.h"

class IdMot;
class MotPourPrismeMots;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT InfoMot {
public:
    // One etymology record of a word: 12 bytes, of which bytes 4-5 hold a value,
    // bytes 6-7 the language of origin and bytes 8-9 the birth code.
    struct Etymologie {
        uint8_t octets[12];
    };

    InfoMot() = default;
    InfoMot(InfoMot const &) = default;
    virtual ~InfoMot();

    // In each operation below, sansGraphie is true when no spelling has been chosen
    // for the word's token.
    virtual eLangue DonneLangue() const = 0;
    virtual void DonneIdentDicoEtNoMot(IdMot &id, bool sansGraphie) const = 0;
    virtual bool EstMotPourPrismeMots(bool sansGraphie) const = 0;
    // The word's kind; etymology records are taken for kinds 1 to 5 only.
    virtual int DonneTypeLexical() const = 0;
    virtual void DonneEtymologies(std::vector<Etymologie> &etymologies, bool sansGraphie) const = 0;
    // A new object for the word, owned by the caller.
    virtual MotPourPrismeMots *CreeMotPourPrismeMots(bool sansGraphie) const = 0;
};

#pragma once

// A word of the words prism (the display category that lists the words of a text)
// and its key. MotPourPrismeMots is the abstract word: the language modules make
// one per analysed word (InfoMot::CreeMotPourPrismeMots), the engine implements it.
// Only the operations that the engine calls so far are declared.
//
// sMotPourPrismeMots is the key that the prisms' maps and sets use: one shared
// pointer to a word, possibly null. Copies share the word (no word object is
// copied); a move leaves the source null; the word is deleted with its last key.
// Keys order, compare and hash through their words; a null key sorts before any
// other, two null keys are equal.

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"

class ControleurMotsPrisme;
class InfoMot;
class InterfaceRovavo;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

// The coarse category of a word; the prisms offer 1 to 5.
enum eCategGrossiere : int32_t {
    kCategGrossiereAucune = 0,
    kCategGrossiereNomPropre = 1,
    kCategGrossiereNomCommun = 2,
    kCategGrossiereAdjectif = 3,
    kCategGrossiereVerbe = 4,
    kCategGrossiereAdverbe = 5,
    kCategGrossiereAutre = 6,
};

class LIBPARLANCE_EXPORT MotPourPrismeMots {
public:
    MotPourPrismeMots() = default;
    MotPourPrismeMots(MotPourPrismeMots const &) = default;
    virtual ~MotPourPrismeMots();

    virtual bool operator==(MotPourPrismeMots const &autre) const = 0;
    virtual bool operator<(MotPourPrismeMots const &autre) const = 0;
    virtual eCategGrossiere CategGrossiere() const = 0;
    // A new copy, owned by the caller.
    virtual MotPourPrismeMots *Clone() const = 0;
    // The dictionary identifier and the word number.
    virtual IdMot DonneIdMot() const = 0;
    // The word belongs to the main French or English dictionary.
    virtual bool EstMotDuMerlace() const = 0;
    virtual uint64_t hash() const = 0;

    // The order of the detection keys: by word number, then dictionary text, then
    // coarse category. True when this word sorts before the other.
    virtual bool ComparePourDetectionMultiple(MotPourPrismeMots const &autre) const;
    // A word number of 0.
    virtual bool EstInvalide() const { return DonneIdMot().no == 0; }
    // Writes the word's stored form and returns the position where it starts: the
    // version 1 (32-bit), the word's encoded fragment (from the dictionary result
    // the controller gives for it, empty without one) and its coarse category
    // code (32-bit).
    virtual uint64_t Ecris(nbk::FluxSortie &flux, ControleurMotsPrisme *ctrl) const;
    // A new engine word, owned by the caller, read from a stored form: the
    // fragment is resolved through the lexical interface, the identifier made
    // persistent by the controller. Another version, or a damaged record, throws
    // nbk::exceptions::ErreurDeserialisation; a fragment that names no word gives
    // an invalid word (number 0).
    static MotPourPrismeMots *Deserialise(nbk::FluxEntree &flux, InterfaceRovavo *rovavo,
                                          ControleurMotsPrisme *ctrl);
};

class LIBPARLANCE_EXPORT sMotPourPrismeMots {
public:
    sMotPourPrismeMots() = default;
    // The word that the word information makes for the flag; null for a null
    // information (or when it makes none).
    sMotPourPrismeMots(bool sansGraphie, InfoMot const *info);
    // A clone of the word; null for a null word.
    explicit sMotPourPrismeMots(MotPourPrismeMots const *mot);
    sMotPourPrismeMots(sMotPourPrismeMots const &) = default;
    sMotPourPrismeMots(sMotPourPrismeMots &&) noexcept = default;
    sMotPourPrismeMots &operator=(sMotPourPrismeMots const &) = default;
    sMotPourPrismeMots &operator=(sMotPourPrismeMots &&) noexcept = default;
    ~sMotPourPrismeMots() = default;

    bool EstNul() const { return mot == nullptr; }
    MotPourPrismeMots const *PreteMot() const { return mot.get(); }
    MotPourPrismeMots const *operator->() const { return mot.get(); }

    bool operator==(sMotPourPrismeMots const &autre) const;
    bool operator!=(sMotPourPrismeMots const &autre) const { return !(*this == autre); }
    bool operator<(sMotPourPrismeMots const &autre) const;
    // The word's hash; 0 for a null key.
    uint64_t hash() const;
    // The word's coarse category; kCategGrossiereAucune for a null key.
    eCategGrossiere CategGrossiere() const;

private:
    std::shared_ptr<MotPourPrismeMots> mot;
};

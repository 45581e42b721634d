#pragma once

// The arena of an analysis: the memory that the results of a sentence (its
// detections and their texts) are placed in, released all at once with the
// results. The analysis implements the allocation; the placing of texts is the
// same for every arena. Texts are stored as NUL-terminated UTF-8, so that every
// character of the engine's strings comes back unchanged. An arena is used by
// one thread at a time.

#include <cstddef>
#include <cstdint>
#include <new>

#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
}

class LIBPARLANCE_EXPORT Tas {
public:
    // Allocations are rounded up to multiples of this.
    static constexpr std::size_t kAlignement = 8;

    Tas() = default;
    Tas(Tas const &) = delete;
    Tas &operator=(Tas const &) = delete;
    virtual ~Tas();

    // taille bytes aligned on kAlignement, living as long as the arena; throws
    // std::bad_alloc when the arena cannot grow.
    virtual void *Alloue(std::size_t taille) = 0;

    // A copy of the text in the arena; null for null.
    char const *MetsChaine(char const *texte);
    // The text converted to UTF-8, copied into the arena.
    char const *MetsChaine(nbk::ChaineN const &texte);
    // The arena space a copy of the text takes: 0 for null, else its length plus
    // one rounded up to a multiple of kAlignement.
    static uint64_t MemRequisePourChaine(char const *texte);
    static constexpr uint64_t Arrondis(uint64_t taille) { return (taille + kAlignement - 1) / kAlignement * kAlignement; }
};

// The base of the objects placed in an arena: created with new (tas) and never
// deleted one by one (their arena releases their memory).
class LIBPARLANCE_EXPORT ObjetSysto {
public:
    static void *operator new(std::size_t taille, Tas *tas) { return tas->Alloue(Tas::Arrondis(taille)); }
    // Only called when a constructor throws: the arena keeps the memory.
    static void operator delete(void *, Tas *) {}
    // Objects of the arena may also live on the stack or in ordinary containers.
    static void *operator new(std::size_t taille) { return ::operator new(taille); }
    static void operator delete(void *p) { ::operator delete(p); }
};

#pragma once

// The arena of an analysis (Tas): the memory in which the analysers build the
// many small records of a segment (errors, prism bounds, display records, list
// cells) and which releases them all at once. An allocation is a pointer bump in
// the current block; requests are rounded up to multiples of 8, so every record
// is 8-byte aligned. Nothing is freed one by one: memory returns by Raz, by a
// rollback to a mark taken before it (ReculeJusquaMarque), or with the arena.
// No destructor runs for what is abandoned.
//
// Blocks come from the C heap; a block that follows the current one in the chain
// is a block kept by a rollback for reuse. When the C heap refuses a block, the
// engine's integer exception 3000 is raised (LanceException) and the blocks in
// use stay valid.
//
// Texts placed in an arena are NUL-terminated UTF-8.
//
// In the sanitized build the bytes of an arena that are not handed out (the room
// left in a block, what Raz, a rollback, OublieDernier or ReduisDernier gave
// back, kept blocks) are poisoned, so a record used after its memory went back
// to the arena is reported.
//
// An arena, and everything placed in it, belongs to one thread at a time.

#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

// In the sanitized build the bytes an allocation hands out are unpoisoned.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_TAS_EMPOISONNE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_TAS_EMPOISONNE 1
#endif
#endif
#ifdef QUORVEL_TAS_EMPOISONNE
#include <sanitizer/asan_interface.h>
#endif

namespace nbk {
class ChaineN;
}
class UniChaine;
class MarqueTas;

class LIBPARLANCE_EXPORT Tas {
public:
    // The header of a block, followed in the same C-heap allocation by its data
    // area of capacite bytes.
    struct Bloc {
        uint64_t capacite;
        unsigned char *libre;
        Bloc *suivant;

        unsigned char *Donnees() { return reinterpret_cast<unsigned char *>(this + 1); }
        unsigned char *Fin() { return Donnees() + capacite; }
    };

    // The first block has taillePremierBloc bytes of data; a block created later
    // because a request did not fit has at least tailleMinBloc.
    Tas(std::size_t taillePremierBloc, std::size_t tailleMinBloc);
    Tas(Tas const &) = delete;
    Tas &operator=(Tas const &) = delete;
    // Frees every block, kept blocks included.
    ~Tas();
    // Asks the processor for the first block's header, which the release
    // reads first, ahead of it. Reads nothing through the arena.
    void PrechargePremierBloc() const { __builtin_prefetch(premier); }

    // n bytes rounded up to a multiple of 8, uncleared. Donne (0) returns the
    // next free byte and takes nothing. A bump of the current block when the
    // request fits, inline.
    unsigned char *Donne(std::size_t n)
    {
        std::size_t const t = AjusteTaille(n);
        if (t >= n && libres >= t) {
            unsigned char *const debut = courant->libre;
#ifdef QUORVEL_TAS_EMPOISONNE
            ASAN_UNPOISON_MEMORY_REGION(debut, t);
#endif
            courant->libre += t;
            libres -= t;
            dernier = debut;
            return debut;
        }
        return DonneAutreBloc(n);
    }

    // n rounded up to a multiple of 8.
    static constexpr std::size_t AjusteTaille(std::size_t n) { return (n + 7) & ~std::size_t(7); }
    // What MetsChaine of that text takes: 0 for null, else AjusteTaille (length + 1).
    static std::size_t MemRequisePourChaine(char const *texte);

    // A copy of the text and its terminating zero; a null text gives an empty
    // string.
    char *MetsChaine(char const *texte);
    // Exactly n bytes, then a terminating zero.
    char *MetsChaine(char const *octets, std::size_t n);
    // The string in UTF-8 with a terminating zero.
    char *MetsChaine(nbk::ChaineN const &texte);
    char *MetsChaine(UniChaine const &texte);

    // The internal mark: the current block, its next free byte, the free count.
    void Marque();
    // Gives back the last allocation while it still ends the current block.
    void OublieDernier();
    // Shrinks the last allocation to n bytes (rounded up to 8); n must not exceed
    // its size.
    void ReduisDernier(std::size_t n);
    // Sum of the capacities of all blocks, kept blocks included.
    std::size_t DonneTailleTotale() const;
    // Free bytes left in the current block.
    std::size_t DonneEspaceLibre() const { return static_cast<std::size_t>(libres); }

    // Back to the first block, empty; every other block freed; marks cleared.
    void Raz();
    // Back to the internal mark (nothing when it is unset); the blocks after the
    // mark's block are kept for reuse. The mark stays set.
    void ReculeJusquaMarque();
    void ReculeJusquaMarque(MarqueTas const &marque);

protected:
    // Makes a block of at least n bytes current: the kept block after the current
    // one when it is large enough, else a new block of exactly n bytes.
    void NouveauBloc(std::size_t n);

private:
    friend class MarqueTas;

    // Donne when the request does not fit the current block.
    unsigned char *DonneAutreBloc(std::size_t n);

    void Recule(Bloc *bloc, unsigned char *position, uint64_t libresMarque);
    void LibereApres(Bloc *bloc);

    Bloc *premier = nullptr;
    Bloc *courant = nullptr;
    unsigned char *dernier = nullptr;
    uint64_t libres = 0;
    uint64_t tailleMinBloc = 0;
    Bloc *blocMarque = nullptr;
    unsigned char *positionMarque = nullptr;
    uint64_t libresMarque = 0;
};

// A mark taken outside the arena: the arena's current block, its next free byte
// and free count at the time. A plain value; an empty mark (null position) makes
// a rollback do nothing.
class LIBPARLANCE_EXPORT MarqueTas {
public:
    MarqueTas() = default;
    explicit MarqueTas(Tas *tas) { Prends(tas); }
    MarqueTas(MarqueTas const &) = default;
    MarqueTas &operator=(MarqueTas const &) = default;
    MarqueTas(MarqueTas &&) = default;
    MarqueTas &operator=(MarqueTas &&) = default;

    void Prends(Tas *tas)
    {
        bloc = tas->courant;
        position = tas->courant->libre;
        libres = tas->libres;
    }
    bool EstPrise() const { return position != nullptr; }

private:
    friend class Tas;

    Tas::Bloc *bloc = nullptr;
    unsigned char *position = nullptr;
    uint64_t libres = 0;
};

// The base of the records that can be placed in an arena: new (tas) Record (...)
// takes the memory from the arena, which the record never gives back on its own.
// The placement deletes exist only for a constructor that throws. Records may
// also be created on the general heap or on the stack.
class LIBPARLANCE_EXPORT ObjetSysto {
public:
    static void *operator new(std::size_t taille) { return ::operator new(taille); }
    static void operator delete(void *p) { ::operator delete(p); }
    // The arena must not be null: a null arena fails an assertion, and in a
    // release build raises nbk::exceptions::PointeurInvalide. Inline: the
    // analysers and the finalisation place hundreds of thousands of records a
    // second.
    static void *operator new(std::size_t taille, Tas *tas)
    {
        if (tas == nullptr) [[unlikely]]
            ArenaNulle();
        return tas->Donne(taille);
    }
    // Room for the object followed by extra bytes.
    static void *operator new(std::size_t taille, std::size_t extra, Tas *tas);
    static void operator delete(void *, Tas *) {}
    static void operator delete(void *, std::size_t, Tas *) {}

private:
    // What a null arena does.
    [[noreturn]] static void ArenaNulle();
};

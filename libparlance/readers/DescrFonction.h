#pragma once

// The grammatical function of a word in an analysed sentence: a short UTF-8 text in
// which every byte 0x08 is a placeholder, and the texts that fill the placeholders,
// in order. Descriptions live in an arena (Tas) and are never freed one by one;
// the argument texts are not owned (they are shared with whoever made them). A
// description takes (N + 2) x 8 bytes of its arena for N arguments, plus its text:
// the language and the stored argument count share the first 8 bytes, the text
// pointer takes 8, and the argument pointers follow the object.
//
// The stored argument count is the number of arguments given, which need not
// match the placeholders of the text: expansion fills the placeholders in order
// with the stored arguments, and placeholders beyond them expand to nothing.
// Descriptions are never assigned: a complete copy is made with Clone.

#include <cstddef>
#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class Liste;
class Tas;
class oSTstream;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT DescrFonction {
public:
    static constexpr char kPlaceholder = 0x08;

    // A description in the arena whose text is the parent's text, "; " and the new
    // text (or the new text alone without parent), and whose arguments are the
    // parent's followed by the list's elements (char const * texts), in order.
    static DescrFonction *Cree(eLangue langue, Liste const &arguments, nbk::ChaineN const &texte, Tas &tas,
                               DescrFonction const *parent);
    // The same with no argument and no parent.
    static DescrFonction *Cree(eLangue langue, nbk::ChaineN const &texte, Tas &tas);

    DescrFonction(DescrFonction const &) = delete;
    DescrFonction &operator=(DescrFonction const &) = delete;
    DescrFonction &operator=(DescrFonction &&) = delete;

    // A copy in that arena: the same language, a copy of the text, the same
    // argument pointers.
    DescrFonction *Clone(Tas &tas) const;
    // The number of placeholder bytes in the text.
    int CompteChaines() const;
    // The arena bytes Clone will use.
    std::size_t MemRequise() const;
    // Same placeholders, same text byte for byte, and the very same argument texts
    // (pointer equality) in the same positions; the language is not compared.
    bool operator==(DescrFonction const &autre) const;

    // Writes the expanded description into the stream.
    void ConstruisChaine(oSTstream &flux) const;
    // The expanded description rendered as HTML for the context and the language.
    nbk::ChaineN ConstruisChaine(ContextePerso const &perso) const;

    eLangue Langue() const { return langue; }
    char const *Texte() const { return texte; }
    uint32_t NbArguments() const { return nbArguments; }
    char const *Argument(uint32_t i) const { return Arguments()[i]; }

private:
    DescrFonction(eLangue langue, char const *texte, uint32_t nbArguments)
        : langue(langue), nbArguments(nbArguments), texte(texte)
    {
    }
    static DescrFonction *Alloue(Tas &tas, eLangue langue, char const *texte, uint32_t nbArguments);
    char const **Arguments() { return reinterpret_cast<char const **>(this + 1); }
    char const *const *Arguments() const { return reinterpret_cast<char const *const *>(this + 1); }

    eLangue langue;
    uint32_t nbArguments;
    char const *texte;
};

static_assert(sizeof(void *) == 8, "descriptions are laid out for 64-bit pointers");

/*
 * Places texts in an arena through the virtual Alloue, so a copy is released with its arena.
 */
#include "libparlance/results/Tas.h"

#include <cstring>
#include <memory>

#include "libcorekit/strings/ChaineN.h"

Tas::~Tas() = default;

char const *Tas::MetsChaine(char const *texte)
{
    if (texte == nullptr)
        return nullptr;
    std::size_t const lg = std::strlen(texte);
    // The terminator counts: a 7-byte text takes 8 bytes, an 8-byte text 16.
    auto *copie = static_cast<char *>(Alloue(static_cast<std::size_t>(Arrondis(lg + 1))));
    std::memcpy(copie, texte, lg + 1);
    return copie;
}

char const *Tas::MetsChaine(nbk::ChaineN const &texte)
{
    // Holds the converted text until the copy is made.
    std::unique_ptr<char const[]> const utf8 = texte.PreteUTF8();
    return MetsChaine(utf8 ? utf8.get() : "");
}

uint64_t Tas::MemRequisePourChaine(char const *texte)
{
    return texte == nullptr ? 0 : Arrondis(std::strlen(texte) + 1);
}

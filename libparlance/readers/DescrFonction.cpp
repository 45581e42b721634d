/*
 * Builds descriptions in an arena and expands them into readable text. Both Cree forms and Clone
 * go through Alloue, which reserves the object and its argument slots as one piece and leaves the
 * slots unset, so the caller has to fill them before the description is used. Counting, comparison
 * and expansion then read that block without changing it.
 */
#include "libparlance/readers/DescrFonction.h"

#include <cstring>
#include <new>
#include <string>

#include "libparlance/models/oSTstream.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/engine/Tas.h"

// Arguments() begins right after the object and MemRequise counts the object as two 8-byte words;
// both depend on this size.
static_assert(sizeof(DescrFonction) == 16, "the language, the count and the text pointer take 16 bytes");

DescrFonction *DescrFonction::Alloue(Tas &tas, eLangue langue, char const *texte, uint32_t nbArguments)
{
    void *const memoire = tas.Donne(sizeof(DescrFonction) + sizeof(char const *) * nbArguments);
    return new (memoire) DescrFonction(langue, texte, nbArguments);
}

DescrFonction *DescrFonction::Cree(eLangue langue, Liste const &arguments, nbk::ChaineN const &texte, Tas &tas,
                                   DescrFonction const *parent)
{
    uint32_t const p = parent ? parent->nbArguments : 0;
    uint32_t const l = static_cast<uint32_t>(arguments.DonneNbreDElements());
    std::unique_ptr<char const[]> const utf8 = texte.PreteUTF8();
    std::size_t const t = std::strlen(utf8.get());
    char *copie = nullptr;
    if (parent) {
        std::size_t const longueurParent = std::strlen(parent->texte);
        // Room for the parent's text, the separator, the new text and the final zero: "ab" and
        // "cde" take 2 + 2 + 3 + 1 = 8 bytes.
        copie = reinterpret_cast<char *>(tas.Donne(longueurParent + 2 + t + 1));
        std::memcpy(copie, parent->texte, longueurParent);
        std::memcpy(copie + longueurParent, "; ", 2);
        // The extra byte is the zero that ends the joined text; the two copies before it bring
        // none.
        std::memcpy(copie + longueurParent + 2, utf8.get(), t + 1);
    } else {
        copie = reinterpret_cast<char *>(tas.Donne(t + 1));
        std::memcpy(copie, utf8.get(), t + 1);
    }
    DescrFonction *const description = Alloue(tas, langue, copie, p + l);
    char const **args = description->Arguments();
    // Without a parent p is 0, so the null pointer is not followed here.
    for (uint32_t i = 0; i < p; ++i)
        args[i] = parent->Arguments()[i];
    uint32_t i = p;
    IterListe iterateur(arguments);
    // The bound on i keeps the writes inside the p + l reserved slots, whatever the iterator
    // yields.
    for (void *item = nullptr; i < p + l && iterateur.Suivant(&item);)
        args[i++] = static_cast<char const *>(item);
    return description;
}

DescrFonction *DescrFonction::Cree(eLangue langue, nbk::ChaineN const &texte, Tas &tas)
{
    Liste const vide(&tas);
    return Cree(langue, vide, texte, tas, nullptr);
}

DescrFonction *DescrFonction::Clone(Tas &tas) const
{
    DescrFonction *const copie = Alloue(tas, langue, tas.MetsChaine(texte), nbArguments);
    std::memcpy(copie->Arguments(), Arguments(), sizeof(char const *) * nbArguments);
    return copie;
}

int DescrFonction::CompteChaines() const
{
    int n = 0;
    for (char const *c = texte; *c; ++c)
        n += *c == kPlaceholder;
    return n;
}

std::size_t DescrFonction::MemRequise() const
{
    // With three arguments this gives (3 + 2) x 8 = 40 bytes besides the text.
    return static_cast<std::size_t>(Tas::MemRequisePourChaine(texte)) + (std::size_t(nbArguments) + 2) * 8;
}

bool DescrFonction::operator==(DescrFonction const &autre) const
{
    if (CompteChaines() != autre.CompteChaines() || nbArguments != autre.nbArguments ||
        std::strcmp(texte, autre.texte) != 0)
        return false;
    for (uint32_t i = 0; i < nbArguments; ++i)
        if (Arguments()[i] != autre.Arguments()[i])
            return false;
    return true;
}

void DescrFonction::ConstruisChaine(oSTstream &flux) const
{
    // Byte 0x08 is never part of a multi-byte UTF-8 sequence, so after decoding a placeholder is
    // still one unit that the loop can compare.
    std::u16string const modele(nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8).Prete());
    std::u16string resultat;
    resultat.reserve(modele.size());
    uint32_t suivant = 0;
    for (char16_t c : modele) {
        if (c != kPlaceholder) {
            resultat += c;
        } else if (suivant < nbArguments) {
            // The argument is inserted as it is: a placeholder inside it is not expanded.
            char const *argument = Arguments()[suivant++];
            // A null argument uses up its placeholder and inserts nothing, so the arguments after
            // it keep their places.
            if (argument)
                resultat += nbk::ChaineN(argument, nbk::ChaineN::kCodageUTF8).Prete();
        }
    }
    flux << nbk::ChaineN(resultat);
}

nbk::ChaineN DescrFonction::ConstruisChaine(ContextePerso const &perso) const
{
    oSTstream flux;
    ConstruisChaine(flux);
    return flux.DonneChaineHTML(perso, langue);
}

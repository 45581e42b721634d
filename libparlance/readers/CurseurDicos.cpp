/*
 * Decodes integers, counts and coded texts from a byte buffer, moving forward as it reads. The
 * buffer's own position is the only one, so reads made directly through Flux move the cursor too.
 * Each read checks the remaining bytes first and reports failure through Refuse, which throws.
 */
#include "libparlance/readers/CurseurDicos_p.h"

#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/CodeHuffman.h"

// taille is taken from the member, since t has already been moved from; tampon must therefore stay
// declared before taille.
CurseurDicos::CurseurDicos(nbk::TamponMemoire &&t) : tampon(std::move(t)), taille(tampon.Taille())
{
    tampon.PositionneAuDebut();
}

void CurseurDicos::Refuse(char const *raison)
{
    throw nbk::exceptions::ErreurDeserialisation(UniChaine(raison, UniChaine::kCodageUTF8));
}

// The end itself is a valid position; the next Octet there is refused.
void CurseurDicos::Va(uint64_t p)
{
    if (p > taille)
        Refuse("Position hors du fichier");
    tampon.Positionne(p);
}

uint8_t CurseurDicos::Octet()
{
    if (Reste() < 1)
        Refuse("Fichier tronqué");
    return tampon.Donne();
}

// Beyond 8 bytes the shift would reach 64 bits, which is undefined. Bytes 34 12 (hexadecimal) give
// 0x1234; width 0 gives 0 and reads nothing.
uint64_t CurseurDicos::Nombre(uint32_t largeur)
{
    if (largeur > 8)
        Refuse("Largeur de nombre invalide");
    if (Reste() < largeur)
        Refuse("Fichier tronqué");
    uint64_t valeur = 0;
    for (uint32_t i = 0; i < largeur; ++i)
        valeur |= uint64_t(tampon.Donne()) << (8 * i);
    return valeur;
}

uint16_t CurseurDicos::U16()
{
    return uint16_t(Nombre(2));
}

uint32_t CurseurDicos::U32()
{
    return uint32_t(Nombre(4));
}

int32_t CurseurDicos::I32()
{
    return int32_t(U32());
}

uint64_t CurseurDicos::Elias()
{
    if (Reste() < 1)
        Refuse("Fichier tronqué");
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(tampon, &valeur); // throws on a first byte 0 or a cut number
    return valeur;
}

void CurseurDicos::VerifieCompte(uint64_t nb, uint64_t octetsMin)
{
    // Dividing avoids the overflow that nb * octetsMin could cause. With 10 bytes left and 4 per
    // element, 10 / 4 = 2, so 3 is refused. A minimum of 0 turns the check off.
    if (octetsMin != 0 && nb > Reste() / octetsMin)
        Refuse("Nombre d'éléments hors du fichier");
}

uint64_t CurseurDicos::Compte(uint64_t octetsMin)
{
    uint64_t const nb = Elias();
    VerifieCompte(nb, octetsMin);
    return nb;
}

void CurseurDicos::Chaine(nbk::CodeHuffmanUniChaine const &code, nbk::ChaineN &cible)
{
    UniChaine texte;
    Chaine(code, texte);
    // Assigned only after decoding succeeds, so a refused text leaves cible as it was.
    cible = nbk::ChaineN(std::u16string_view(std::u16string(texte)));
}

void CurseurDicos::Chaine(nbk::CodeHuffmanUniChaine const &code, UniChaine &cible)
{
    if (Reste() < 1)
        Refuse("Fichier tronqué");
    try {
        code.DecodeLeFluxAvecLongueur(tampon, cible);
    } catch (nbk::exceptions::TableNonValide const &) {
        Refuse("Texte codé endommagé");
    } catch (nbk::exceptions::IndexHorsBorne const &) {
        Refuse("Texte codé endommagé");
    }
}

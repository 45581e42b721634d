#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

class FluxEntree;
class FluxSortie;

// A static prefix code over UTF-16 code units. Characters without a code of
// their own are sent as the escape code followed by their 16 raw bits (low
// byte first), so any character can be encoded with any code. Bits are packed
// most significant first.
//
// Encoder state: the pending byte and the number of its bits already used.
// Decoder state: the current byte and the index (0-7, from the most
// significant bit) of its last consumed bit; 7 means the next bit comes from a
// new byte. The "partie" and "décalage" forms take that state from the caller.
//
// Code-table format (little-endian): u16 version 100, u16 width of the size
// fields, u16 bytes of information per slot (1), size and count on that width,
// float load factor, then (count not 0) the slots: u8 presence, and for an
// occupied slot the character (u16) and its code; the escape code; the
// decoding tree in pre-order (u16 character, u8 escape flag, u8 has-bit-1
// child, that subtree, u8 has-bit-0 child, that subtree). A code is
// VarElias(bits), u8 length, VarElias(piece count), the pieces.
//
// Reading checks every size, flag and code against the data and refuses
// damaged tables with exceptions::TableNonValide; decoding never reads past
// the input or the caller's array.
template <typename C>
class CodeHuffman;

template <>
class CodeHuffman<char16_t> {
public:
    struct Code {
        uint32_t bits = 0;     // right-aligned; the first bit sent is the highest used
        uint8_t longueur = 0;  // 0 to 32
        // The code cut into bytes, most significant first, then the rest;
        // filled on first use.
        std::vector<Code> morceaux;

        void Decoupe();
    };

    static constexpr uint16_t kVersionTable = 100;
    static constexpr uint64_t kNoeudsParBloc = 512;

    CodeHuffman();
    CodeHuffman(CodeHuffman const &autre);
    CodeHuffman(CodeHuffman &&autre) noexcept;
    CodeHuffman &operator=(CodeHuffman const &autre);
    CodeHuffman &operator=(CodeHuffman &&autre) noexcept;
    virtual ~CodeHuffman();

    bool ACode() const { return racine != nullptr; }

    // Reads a code table into this object, replacing any code it had.
    void Lis(FluxEntree &entree);

    // Gives the code directly: the characters' codes and the escape code; the
    // decoding tree is then built from them. The codes must form a prefix
    // code; a conflict raises exceptions::TableNonValide.
    void DefinisCode(char16_t c, uint32_t bits, uint8_t longueur);
    void DefinisEchappement(uint32_t bits, uint8_t longueur);
    void ConstruisArbreDecodage();

    void EncodeUnCar(char16_t c, uint8_t &octet, uint8_t &utilises, FluxSortie &sortie);
    // Inside the array, from bit *bit; raises exceptions::IndexHorsBorne when
    // the bits would pass the array's end.
    void EncodeUnCar(char16_t c, unsigned char *tableau, uint64_t taille, uint64_t *bit);
    void EncodeUnePartieDuFluxEntree(FluxEntree &entree, uint32_t nb, uint8_t &octet, uint8_t &utilises,
                                     FluxSortie &sortie);
    void EncodeTousLeFluxEntree(FluxEntree &entree, uint32_t nb, FluxSortie &sortie);

    // Input that ends before the character does raises exceptions::TableNonValide.
    void DecodeUnCar(FluxEntree &entree, uint8_t &courant, uint8_t &index, char16_t *resultat) const;
    void DecodeUnCar(unsigned char const *tableau, uint64_t taille, uint64_t *bit, char16_t *resultat) const;
    void DecodeUnePartieDuFluxEntree(FluxEntree &entree, uint32_t nb, uint8_t &courant, uint8_t &index,
                                     FluxSortie &sortie) const;
    void DecodeLeFluxEntreeEtArrete(FluxEntree &entree, uint32_t nb, FluxSortie &sortie) const;

protected:
    struct Noeud {
        Noeud *un = nullptr;
        Noeud *zero = nullptr;
        uint8_t echappement = 0;
        char16_t car = 0;
    };

    // The code of c, or the escape code when c has none.
    Code &PreteCodePourCar(char16_t c, bool *echappe = nullptr);
    Noeud *NouveauNoeud();
    void LibereArbre();
    // Refuses a character count that the remaining input cannot hold (every
    // character takes at least one bit).
    void VerifieNombre(FluxEntree &entree, uint32_t nb, uint8_t index) const;

    template <typename Ecrire>
    void Encode(char16_t c, uint8_t &octet, uint8_t &utilises, Ecrire &&ecrire);
    template <typename Lire>
    char16_t Decode(uint8_t &courant, uint8_t &index, Lire &&lire) const;

    TableHache<char16_t, Code> table{113, 0.8f};
    Code echappement;
    Noeud *racine = nullptr;
    // The load factor of the table as read, for whoever writes the table again.
    float chargeLue = 0.8f;

    // Decodes nb characters of a stream held in memory, through the table of
    // the first kBitsRaccourci bits; the same characters, state and position
    // as the bit-by-bit walk, and the same refusal of truncated input.
    void DecodeEnMemoire(FluxEntree &entree, uint32_t nb, uint8_t &courant, uint8_t &index,
                         std::u16string &texte) const;

    // What the first kBitsRaccourci bits of a code lead to; made again each
    // time the tree changes, empty without a tree.
    struct Raccourci {
        Noeud const *noeud = nullptr;  // where the walk goes on (kSuite)
        char16_t car = 0;
        uint8_t bits = 0;  // bits used
        uint8_t genre = 0;
    };
    static constexpr unsigned kBitsRaccourci = 10;
    std::vector<Raccourci> raccourcis;

private:
    void CopieDe(CodeHuffman const &autre);
    void ConstruisRaccourcis();

    std::vector<Noeud *> liberes;
    uint64_t prochainLibre = kNoeudsParBloc;
    std::vector<std::unique_ptr<Noeud[]>> blocs;
};

// Whole strings with a code: alone (padded to a byte), with their length in
// front, or continuing a bit position shared with other strings.
class CodeHuffmanUniChaine : public virtual CodeHuffman<char16_t> {
public:
    CodeHuffmanUniChaine() = default;
    CodeHuffmanUniChaine(CodeHuffmanUniChaine const &) = default;
    CodeHuffmanUniChaine(CodeHuffmanUniChaine &&) = default;
    CodeHuffmanUniChaine &operator=(CodeHuffmanUniChaine const &) = default;
    // The one base is moved here, once.
    CodeHuffmanUniChaine &operator=(CodeHuffmanUniChaine &&autre) noexcept
    {
        CodeHuffman<char16_t>::operator=(std::move(autre));
        return *this;
    }
    ~CodeHuffmanUniChaine() override = default;

    void EncodeTouteLaChaine(ChaineN const &chaine, FluxSortie &sortie);
    void EncodeTouteLaChaine(UniChaine const &chaine, FluxSortie &sortie);
    uint64_t EncodeTouteLaChaineAvecLongueur(ChaineN const &chaine, FluxSortie &sortie);
    uint64_t EncodeTouteLaChaineAvecLongueur(UniChaine const &chaine, FluxSortie &sortie);
    void EncodeTouteLaChaineAvecLeDecalage(ChaineN const &chaine, uint8_t &octet, uint8_t &utilises,
                                           FluxSortie &sortie);
    void EncodeTouteLaChaineAvecLeDecalage(UniChaine const &chaine, uint8_t &octet, uint8_t &utilises,
                                           FluxSortie &sortie);
    void EncodeTouteLaChaine(ChaineN const &chaine, unsigned char *tableau, uint64_t taille, uint64_t *bit,
                             bool avecZero);

    // The ChaineN forms append; the UniChaine forms replace the target.
    void DecodeLeFlux(FluxEntree &entree, uint32_t nb, ChaineN &cible) const;
    void DecodeLeFlux(FluxEntree &entree, uint32_t nb, UniChaine &cible) const;
    void DecodeLeFluxAvecLongueur(FluxEntree &entree, ChaineN &cible) const;
    void DecodeLeFluxAvecLongueur(FluxEntree &entree, UniChaine &cible) const;
    void DecodeLeFluxAvecDecalage(FluxEntree &entree, uint32_t nb, uint8_t &courant, uint8_t &index,
                                  ChaineN &cible) const;
    void DecodeLeFluxAvecDecalage(FluxEntree &entree, uint32_t nb, uint8_t &courant, uint8_t &index,
                                  UniChaine &cible) const;
};

} // namespace nbk

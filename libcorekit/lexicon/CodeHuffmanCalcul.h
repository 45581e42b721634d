#pragma once

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/lexicon/CodeHuffman.h"

class UniChemin;

namespace nbk {

class FluxEntree;
class FluxSortie;

// Builds a Huffman code from sample text and writes it as the code table that
// CodeHuffman::Lis reads. Characters are counted, then ConstruitCodeHuffman
// makes the tree, in which an escape leaf of weight 0 stands for every
// character not seen, gives each character and the escape its code and builds
// the decoding tree into the shared code. Counting starts again from zero
// after each build.
//
// Ties between equal weights follow the heap order of the build, so a sample
// always gives the same code. A code holds at most 32 bits: when the counts are
// so skewed that the tree would be deeper, the weights are halved (keeping
// every counted character at 1 or more) and the tree rebuilt until it fits, so
// no code is ever truncated.
//
// InitialisationConstruction empties the counts and the decoding tree;
// ConstruitCodeHuffman replaces the whole code (character table, escape code,
// tree), so no character of an earlier code keeps bits that the new tree gives
// to another.
template <typename C>
class CodeHuffmanCalcul;

template <>
class CodeHuffmanCalcul<char16_t> : public virtual CodeHuffman<char16_t> {
public:
    static constexpr unsigned kLongueurMax = 32;

    CodeHuffmanCalcul() = default;
    CodeHuffmanCalcul(CodeHuffmanCalcul const &) = default;
    CodeHuffmanCalcul &operator=(CodeHuffmanCalcul const &) = default;
    ~CodeHuffmanCalcul() override;

    void InitialisationConstruction();
    void AugmenteFrequence(char16_t c, uint64_t fois = 1);
    // Counts the 2-byte little-endian characters from the position to the end
    // (a last odd byte is not a character).
    void AugmenteCodeAvecDonnees(FluxEntree &entree);
    void CalculCodeAvecDonnees(FluxEntree &entree);
    void ConstruitCodeHuffman();

    // Writes the code table (character table in its slot order, escape code,
    // decoding tree) and returns the position where it begins. Throws
    // exceptions::OperationInvalide when there is no code yet.
    uint64_t Ecris(FluxSortie &sortie) const;

    void TraceCode() const {}
    // Kept for callers that ask for a code as a source file: no file is written.
    virtual void EcrisEnFichierCode(ChaineN const &nomClasse, UniChemin const &chemin) const;

    // The number of distinct characters counted since the last build.
    uint64_t NbCaracteresComptes() const { return frequences.Taille(); }

protected:
    void _EcrisEnFichierCode(ChaineN const &nomClasse, ChaineN const &nomBase, UniChemin const &chemin) const;

private:
    // Counted characters: character to weight.
    TableHache<char16_t, uint64_t> frequences{113, 0.8f};
};

// A builder whose code encodes and decodes whole strings at once.
class CodeHuffmanCalculUniChaine : public CodeHuffmanUniChaine, public CodeHuffmanCalcul<char16_t> {
public:
    CodeHuffmanCalculUniChaine() = default;
    CodeHuffmanCalculUniChaine(CodeHuffmanCalculUniChaine const &) = default;
    CodeHuffmanCalculUniChaine &operator=(CodeHuffmanCalculUniChaine const &) = default;
    ~CodeHuffmanCalculUniChaine() override;

    using CodeHuffmanCalcul<char16_t>::AugmenteCodeAvecDonnees;
    using CodeHuffmanCalcul<char16_t>::CalculCodeAvecDonnees;
    using CodeHuffmanCalcul<char16_t>::EcrisEnFichierCode;

    // Counts every code unit of the string.
    void AugmenteCodeAvecDonnees(ChaineN const &chaine);
    void AugmenteCodeAvecDonnees(UniChaine const &chaine);
    void CalculCodeAvecDonnees(ChaineN const &chaine);
    void CalculCodeAvecDonnees(UniChaine const &chaine);
    virtual void EcrisEnFichierCode(UniChaine const &nomClasse, UniChemin const &chemin) const;
};

} // namespace nbk

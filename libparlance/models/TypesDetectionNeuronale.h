#pragma once

// The fixed Huffman code of the neural detection types' strings (TypeST of
// libparlance/types/JetonNeuronal.h): 61 leaves, the lower-case letters a to y,
// the capitals A to X, the digits, the underscore and the escape; any other
// character is written as the escape code followed by the character's 16 bits.
// One process-wide instance, created on first use and never released.

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/ExportParlance.h"

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT CodeHuffmanUniChaineTypeDetectionNeuronale : public nbk::CodeHuffmanUniChaine {
public:
    // Builds the fixed code.
    CodeHuffmanUniChaineTypeDetectionNeuronale();
    CodeHuffmanUniChaineTypeDetectionNeuronale(CodeHuffmanUniChaineTypeDetectionNeuronale const &) = default;
    CodeHuffmanUniChaineTypeDetectionNeuronale(CodeHuffmanUniChaineTypeDetectionNeuronale &&) = default;
    CodeHuffmanUniChaineTypeDetectionNeuronale &operator=(CodeHuffmanUniChaineTypeDetectionNeuronale const &) = default;
    CodeHuffmanUniChaineTypeDetectionNeuronale &operator=(CodeHuffmanUniChaineTypeDetectionNeuronale &&autre) noexcept
    {
        nbk::CodeHuffmanUniChaine::operator=(std::move(autre));
        return *this;
    }
    ~CodeHuffmanUniChaineTypeDetectionNeuronale() override;

    // The shared instance; concurrent first calls create one.
    static CodeHuffmanUniChaineTypeDetectionNeuronale *Partagee();

    // The code's leaves: a character (0 for the escape), its code's length and
    // value (most significant bit first).
    struct Feuille {
        char16_t caractere;
        uint8_t longueur;
        uint32_t valeur;
    };
    static constexpr std::size_t kNbFeuilles = 61;
    static Feuille const kFeuilles[kNbFeuilles];
};

} // namespace AnalyseNeuronale

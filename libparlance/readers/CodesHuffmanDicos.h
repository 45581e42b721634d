#pragma once

// The fixed string codes of the etymology and historical dictionaries. Their
// texts are stored Huffman-coded over UTF-16 code units with codes that are not
// in the files: each class builds its whole code (decoding tree and table) from
// constants, once per process, and every reader of its dictionary shares it
// read-only. Decoding keeps its bit position in the caller's state, so several
// threads may decode with one code at once.

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/ExportParlance.h"

// The code of the etymology dictionary: 205 characters and the escape code.
class LIBPARLANCE_EXPORT CodeHuffmanUniChaineDiacro : public nbk::CodeHuffmanUniChaine {
public:
    // The shared code, built on the first call under a run-once guard (concurrent
    // first callers wait for the one construction). Null after Libere.
    static CodeHuffmanUniChaineDiacro const *Partagee();
    // Destroys the shared code at shut-down; nothing may use it afterwards.
    static void Libere();

    // The number of nodes of the decoding tree (leaves and inner nodes), counted
    // by walking it.
    uint32_t DonneNbNoeuds() const;

private:
    CodeHuffmanUniChaineDiacro();
};

// The code of the historical dictionary: 206 characters and the escape code.
class LIBPARLANCE_EXPORT CodeHuffmanUniChaineHistorique : public nbk::CodeHuffmanUniChaine {
public:
    // Builds the shared code once (run-once guard); the historical dictionary's
    // creation calls it before it opens its file.
    static void Initialise();
    // The shared code as it is: null before Initialise and after Libere. Builds
    // nothing.
    static CodeHuffmanUniChaineHistorique const *Partagee();
    static void Libere();

    uint32_t DonneNbNoeuds() const;

private:
    CodeHuffmanUniChaineHistorique();
};

#pragma once

// The Huffman codes of the combinations data. A combination record is a bit
// string whose fields are coded with TableHuffman tables (one per kind of field,
// filled by the language's assistant); the citation sources and the translations
// are strings coded with two fixed character codes shared by the whole process.
//
// Bit strings are byte arrays read most significant bit first: bit p is in byte
// p / 8 under the mask 0x80 >> (p % 8). A code runs from the root at increasing
// positions; reads report the position just after their last bit.

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/ExportParlance.h"

// A code mapping bit strings to a fixed set of 64-bit values, and back. Leaves are
// nodes 0 to n - 1 (a leaf's number is the index of its value), internal nodes n
// to 2n - 2. Its flat form, what DonneTable gives and MetsTable loads, is an array
// of 2n + 2 int32: the element count, the root, the value count, n, then for each
// internal node n + i its child on bit 0 and its child on bit 1.
class LIBPARLANCE_EXPORT TableHuffman {
public:
    TableHuffman() = default;
    TableHuffman(int32_t const *table, int64_t const *valeurs);
    TableHuffman(TableHuffman const &) = delete;
    TableHuffman &operator=(TableHuffman const &) = delete;
    virtual ~TableHuffman();

    // Loads a flat array into an empty table. Without values, each leaf's value
    // is its index. A flat array whose children are not nodes of the tree, or whose
    // root is not one, leaves the table without tree.
    void MetsTable(int32_t const *table, int64_t const *valeurs);

    // Back to the empty table of the default constructor.
    virtual void ITableHuffman();
    // Adds a value to the next free leaf: true when it is there (already or now),
    // false when every leaf has a value.
    virtual bool AjouteValeur(int64_t valeur);
    // The leaf reached from bit position; the root itself, with no bit used, when
    // it is a leaf or when there is no tree (-1).
    virtual int32_t BitsAIndex(unsigned char const *bits, int32_t position, int32_t *suivante) const;
    // The value of that leaf; 0 when there is no tree.
    virtual int64_t BitsAValeur(unsigned char const *bits, int32_t position, int32_t *suivante) const;
    virtual int32_t DonneNbFrequence() const { return nbValeurs; }
    virtual int32_t DonneNbMaxFrequence() const { return nbFeuilles; }
    // New arrays (delete[] by the caller) holding the flat form and the values;
    // nothing, outputs untouched, without tree.
    virtual void DonneTable(int32_t **table, int64_t **valeurs) const;
    // The flat form (and the values) as source text, lines ended by "\r".
    virtual void EcrisTableau(char const *nomTable, char const *nomValeurs, std::ostream &sortie,
                              bool avecValeurs) const;
    // Writes the code of a leaf from the position (only the code's bits change)
    // and adds its length to *suivante; nothing without tree.
    virtual void IndexABits(unsigned char *bits, int32_t position, int32_t *suivante, int32_t feuille);
    // The code of the value's leaf; nothing, *suivante = position, when the value
    // is absent.
    virtual void ValeurABits(unsigned char *bits, int32_t position, int32_t *suivante, int64_t valeur);

    // The reading of BitsAIndex bounded by a bit limit: -2 when the code would
    // pass it. The record readers use it, so that damaged data never reads beyond
    // a record.
    int32_t BitsAIndexBorne(unsigned char const *bits, int32_t position, int32_t limite, int32_t *suivante) const;
    bool ATable() const { return racine >= 0; }
    // The value of leaf k; 0 outside the leaves.
    int64_t ValeurFeuille(int32_t k) const { return k >= 0 && k < nbFeuilles ? valeurs[size_t(k)] : 0; }
    // The bit count of the value's code; -1 when the value is absent.
    int32_t LongueurCode(int64_t valeur) const;

private:
    int32_t IndexDeValeur(int64_t valeur) const;
    int32_t const *Noeud(int32_t k) const { return &noeuds[2 * (toutNoeuds ? k : k - nbFeuilles)]; }

    bool toutNoeuds = false;
    int32_t racine = -1;
    int32_t nbValeurs = 0;
    int32_t nbFeuilles = 0;
    std::unique_ptr<int32_t[]> parents;
    std::unique_ptr<int32_t[]> noeuds;
    std::unique_ptr<int64_t[]> valeurs;
};

// A light decoding tree over 16-bit keys on an array the caller keeps alive: the
// serialised tree is the root, the largest key, then one pair (child on bit 0,
// child on bit 1) per internal node from leaf count upwards.
class LIBPARLANCE_EXPORT CodeHuff {
public:
    // Both arguments are ignored: the code has no tree until AjouteArbre1.
    explicit CodeHuff(int16_t = 0, bool = false) {}
    CodeHuff(CodeHuff const &) = default;
    CodeHuff &operator=(CodeHuff const &) = default;
    virtual ~CodeHuff();

    // Keeps the array by address; it is not copied nor freed.
    virtual void AjouteArbre1(int16_t const *arbre);
    // The key reached from the position; the root, with no bit used, when it is a
    // leaf (or -1 without tree). A walk longer than the leaf count (a damaged tree)
    // stops and gives -1.
    virtual int32_t SuiteBitsACle(unsigned char const *bits, int32_t position, int32_t *suivante) const;

private:
    int16_t racine = -1;
    int16_t nbFeuilles = 0;
    int16_t const *paires = nullptr;
};

// Selects which of two tables follows a character: base + 1 after a vowel (Ø
// and ø excepted), base after any other character; nothing for character 0.
LIBPARLANCE_EXPORT void MAJIdxTableCaractCourante(char c, unsigned char *index, int base);

// The code of the strings of "Combi.03.psi" (citation sources): 106 characters
// and the escape code. Built once per process, on the first call, and kept until
// the process ends: the controllers of both languages decode with it.
class LIBPARLANCE_EXPORT CodeHuffmanUniChaineCombi : public nbk::CodeHuffmanUniChaine {
public:
    // A code of one's own, for encoding (the encoder keeps state in the code).
    CodeHuffmanUniChaineCombi();
    static CodeHuffmanUniChaineCombi const *Partagee();
};

// The code of the strings of "Combi.11.psi" (translations): 112 characters and
// the escape code. Shared the same way.
class LIBPARLANCE_EXPORT CodeHuffmanUniChaineCombiTraductions : public nbk::CodeHuffmanUniChaine {
public:
    CodeHuffmanUniChaineCombiTraductions();
    static CodeHuffmanUniChaineCombiTraductions const *Partagee();
};

#pragma once

// Our translations data file (see FORMAT.md): the first keyed index maps a
// translation number to its record, the second a word number to its precompiled
// translations (a VarElias count, then 8 bytes each: uint32 target word number, a
// flags byte whose bit 0 marks a translation withheld under content filtering, three
// bytes kept); the Huffman code table of the records' strings follows the second
// index, then two bytes: the source and the target language (eLangue).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/readers/DonneesTraductions.h"

class TraductionML : public StructureTraduction {
public:
    TraductionML(std::shared_ptr<nbk::CodeHuffmanUniChaine> code, eLangue source, eLangue cible)
        : code(std::move(code)), source(source), cible(cible)
    {
    }
    TraductionML(StructureTraduction const &modele, std::shared_ptr<nbk::CodeHuffmanUniChaine> code,
                 eLangue source, eLangue cible)
        : StructureTraduction(modele), code(std::move(code)), source(source), cible(cible)
    {
    }
    eLangue LangueCible() const override { return cible; }
    eLangue LangueSource() const override { return source; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }

private:
    std::shared_ptr<nbk::CodeHuffmanUniChaine> code;
    eLangue source;
    eLangue cible;
};

class DonneesTraductionsFichier : public DonneesTraductions {
public:
    // Also reads the code table and the languages (TableNonValide or
    // ErreurDeserialisation when damaged).
    explicit DonneesTraductionsFichier(UniChemin const &chemin);

    // A damaged record raises ErreurDeserialisation.
    std::unique_ptr<StructureTraduction> CreeTraduction(uint32_t numero) const override;
    // The precompiled translations of a word; empty when it has none.
    std::vector<TraductionPrecompilee> DonneTraductionsPrecompilees(uint32_t noMot) const;
    // Every word numbered 1 to noMax that has precompiled translations, in
    // increasing number, with them: what DonneTraductionsPrecompilees gives for
    // each number in turn, read in one pass over the table. A damaged record, or
    // numbers out of order, raise ErreurDeserialisation.
    void PourChaqueMotAvecPrecompilees(
        uint32_t noMax, std::function<void(uint32_t, std::vector<TraductionPrecompilee> const &)> const &f) const;

    eLangue LangueSource() const { return source; }
    eLangue LangueCible() const { return cible; }

private:
    std::shared_ptr<nbk::CodeHuffmanUniChaine> code;
    eLangue source = eLangue::Francais;
    eLangue cible = eLangue::Anglais;
};

class EcrivainTraductionsML {
public:
    EcrivainTraductionsML(eLangue source, eLangue cible) : source(source), cible(cible) {}

    // A number given twice keeps its last translation; the record's strings are
    // coded with the file's code whatever the given object's own code.
    void Ajoute(uint32_t numero, StructureTraduction const &traduction);
    void AjoutePrecompilee(uint32_t noMot, TraductionPrecompilee const &entree);
    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;

private:
    eLangue source;
    eLangue cible;
    std::map<uint32_t, std::shared_ptr<StructureTraduction const>> traductions;
    std::map<uint32_t, std::vector<TraductionPrecompilee>> precompilees;
};

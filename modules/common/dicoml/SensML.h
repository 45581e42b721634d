#pragma once

// Our senses data file (see FORMAT.md): the keyed index at offset 0 maps a sense
// number to its record, and the Huffman code table of the records' texts follows
// the index. SensML is the record with the file's code; DonneesSensMLFichier reads
// the file; EcrivainSensML writes it.

#include <cstdint>
#include <map>
#include <memory>

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/readers/DonneesSensML.h"

class SensML : public StructureSensML {
public:
    // The code must outlive the record.
    explicit SensML(std::shared_ptr<nbk::CodeHuffmanUniChaine> code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }

private:
    std::shared_ptr<nbk::CodeHuffmanUniChaine> code;
};

class DonneesSensMLFichier : public DonneesSensML {
public:
    // Also reads the code table after the index (TableNonValide when damaged).
    // The translations data, if given, are not owned.
    explicit DonneesSensMLFichier(UniChemin const &chemin, DonneesTraductions const *traductions = nullptr);

    DonneesTraductions const *DonneDonneesTraductions() const override { return traductions; }
    // A damaged record raises nbk::exceptions::ErreurDeserialisation.
    std::shared_ptr<StructureSensML> DonneSens(uint32_t idSens) const override;

private:
    std::shared_ptr<nbk::CodeHuffmanUniChaine> code;
    DonneesTraductions const *traductions;
};

class EcrivainSensML {
public:
    // A number given twice keeps its last record.
    void Ajoute(uint32_t numero, StructureSensML const &sens);
    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;

private:
    struct Donnees {
        std::array<nbk::ChaineN, StructureSensML::kNbTextes> textes;
        nbk::ListeC<uint16_t> marques;
        nbk::ListeC<uint32_t> traductions;
        nbk::ListeC<uint32_t> nombres;
        uint8_t indicateur = 0;
    };
    std::map<uint32_t, Donnees> sens;
};

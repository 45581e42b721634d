#pragma once

// Our half of the definitions file: the concrete records (all sharing the file's
// string code), the concrete reader and the writer. FORMAT.md describes the bytes.

#include <cstdint>
#include <map>
#include <memory>

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/readers/DonneesDefinitionsML.h"
#include "modules/common/multilingue/FlexionsVariantesCommun.h"

namespace multilingue {

class StructureChMarquesMLCommun : public StructureChMarquesML {
public:
    explicit StructureChMarquesMLCommun(CodeChaines code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }

private:
    CodeChaines code;
};

class StructureDefListePatrimoineMLCommun : public StructureDefListePatrimoineML {
public:
    explicit StructureDefListePatrimoineMLCommun(CodeChaines code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }

private:
    CodeChaines code;
};

class StructureDefLienUnescoMLCommun : public StructureDefLienUnescoML {
public:
    explicit StructureDefLienUnescoMLCommun(CodeChaines code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }

private:
    CodeChaines code;
};

// Its own part: VarElias counts and records of its formulations, heritage
// entries and heritage links, in that order.
class StructureDefMLCommun : public StructureDefML {
public:
    explicit StructureDefMLCommun(CodeChaines code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return nullptr; }
    void EcrisPropre(nbk::FluxSortie &flux) const override;
    void LisPropre(nbk::FluxEntree &flux) override;

private:
    CodeChaines code;
};

class StructureDefSectionMLCommun : public StructureDefSectionML {
public:
    explicit StructureDefSectionMLCommun(CodeChaines code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }

private:
    CodeChaines code;
};

// Its own part: a VarElias count and the records of its sections.
class StructureDefSuperSensMLCommun : public StructureDefSuperSensML {
public:
    explicit StructureDefSuperSensMLCommun(CodeChaines code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return *code; }
    void EcrisPropre(nbk::FluxSortie &flux) const override;
    void LisPropre(nbk::FluxEntree &flux) override;

private:
    CodeChaines code;
};

class StructureSensLocMLCommun : public StructureSensLocML {
public:
    uint64_t Ecris(nbk::FluxSortie &flux) const override { return StructureSensLocML::Ecris(flux); }
};

// Its own part: VarElias counts and records of its super-senses, sections and
// locution senses.
class StructureDefsMotMLCommun : public StructureDefsMotML {
public:
    explicit StructureDefsMotMLCommun(CodeChaines code) : code(std::move(code)) {}
    void EcrisPropre(nbk::FluxSortie &flux) const override;
    void LisPropre(nbk::FluxEntree &flux) override;

private:
    CodeChaines code;
};

// The reader: table A (word number -> the word's record), table B (definition
// key -> the definition's record), then the code table. Records are read through
// a bounded cursor: a damaged file throws ErreurDeserialisation.
class DonneesDefinitionsMLCommun : public DonneesDefinitionsML {
public:
    explicit DonneesDefinitionsMLCommun(UniChemin const &chemin);
    std::shared_ptr<StructureDefsMotML> DonneStructureDefsMot(unsigned noMot) override;
    std::shared_ptr<StructureDefML> DonneStructureDef(uint64_t cle) override;

private:
    IndexParCle tableMots;
    IndexParCle tableDefinitions;
    CodeChaines code;
};

// Builds a file from records made over Code() (whose content Ecris replaces by
// the code built from every string of the records).
class EcrivainDefinitions {
public:
    EcrivainDefinitions();
    CodeChaines const &Code() const { return code; }
    void AjouteMot(uint32_t noMot, std::shared_ptr<StructureDefsMotMLCommun> mot);
    void AjouteDefinition(uint64_t cle, std::shared_ptr<StructureDefMLCommun> definition);
    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie);

private:
    CodeChaines code;
    std::map<uint32_t, std::shared_ptr<StructureDefsMotMLCommun>> mots;
    std::map<uint64_t, std::shared_ptr<StructureDefMLCommun>> definitions;
};

} // namespace multilingue

#pragma once

// Our synonyms data file (see FORMAT.md): five keyed indexes back to back, then the
// Huffman code table of every text of the records.
//   1. word number -> the word's synonyms record (SynsMotML)
//   2. word number -> the word's antonyms record (same form)
//   3, 4. group key -> group numbers (the engine's form)
//   5. group number -> the group's record (SynGroupeML), for the see-also levels
// The children of the records are written as a VarElias count followed by each
// child: a word's super-senses then its senses; a super-sense's groups; a group's
// marked sub-groups; a marked sub-group's synonyms then its groups. Groups and
// marked sub-groups nest at most kProfondeurMax levels, so that damaged data
// cannot recurse without end; counts are checked against the bytes left.

#include <cstdint>
#include <map>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/readers/StructuresSynonymes.h"

namespace dicoml {

// The code every record of a file shares, and the calculator that gathers the
// characters while a file is written (null otherwise). Records hold it shared.
struct EtatCodeSynonymes {
    nbk::CodeHuffmanUniChaine code;
    nbk::CodeHuffmanCalculUniChaine *calcul = nullptr;
};
using CodeSynonymes = std::shared_ptr<EtatCodeSynonymes>;

constexpr int kProfondeurMax = 32;

class SynML : public StructureSyn {
public:
    explicit SynML(CodeSynonymes code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return code->code; }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return code->calcul; }

private:
    CodeSynonymes code;
};

class SynSensML : public StructureSynSens {
public:
    explicit SynSensML(CodeSynonymes code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return code->code; }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return code->calcul; }

private:
    CodeSynonymes code;
};

class SynGroupeML : public StructureSynGroupe {
public:
    SynGroupeML(CodeSynonymes code, int profondeur) : code(std::move(code)), profondeur(profondeur) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return code->code; }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return code->calcul; }
    uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const override;
    void LisEnfants(nbk::FluxEntree &entree) override;

private:
    CodeSynonymes code;
    int profondeur;
};

class SynSuperSensML : public StructureSynSuperSens {
public:
    explicit SynSuperSensML(CodeSynonymes code) : code(std::move(code)) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return code->code; }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return code->calcul; }
    uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const override;
    void LisEnfants(nbk::FluxEntree &entree) override;

private:
    CodeSynonymes code;
};

class SynsMarquesML : public StructureSynsMarques {
public:
    SynsMarquesML(CodeSynonymes code, int profondeur) : code(std::move(code)), profondeur(profondeur) {}
    uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const override;
    void LisEnfants(nbk::FluxEntree &entree) override;

private:
    CodeSynonymes code;
    int profondeur;
};

class SynsMotML : public StructureSynsMot {
public:
    explicit SynsMotML(CodeSynonymes code) : code(std::move(code)) {}
    uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const override;
    void LisEnfants(nbk::FluxEntree &entree) override;

private:
    CodeSynonymes code;
};

class DonneesSynonymesML : public DonneesSynonymes {
public:
    // Also reads the code table after the fourth index.
    explicit DonneesSynonymesML(UniChemin const &chemin);

    // A copy would lend the source's mapping.
    DonneesSynonymesML(DonneesSynonymesML const &) = delete;
    DonneesSynonymesML &operator=(DonneesSynonymesML const &) = delete;

    std::shared_ptr<StructureSynsMot> DonneStructureSynsMot(uint32_t noMot) const override;
    std::shared_ptr<StructureSynsMot> DonneStructureAntonymesMot(uint32_t noMot) const;
    // From the fifth index; null when the file has no such group. A damaged
    // record raises ErreurDeserialisation.
    std::shared_ptr<StructureSynGroupe> DonneGroupe(uint32_t numero) const override;

private:
    std::shared_ptr<StructureSynsMot> Lis(int table, uint32_t noMot) const;
    CodeSynonymes code;
    IndexParCle groupesParNumero;
};

class EcrivainSynonymesML {
public:
    EcrivainSynonymesML();
    // The code the records added must be built with.
    CodeSynonymes const &Code() const { return code; }

    // The record's whole tree is written (through its children); a word given
    // twice keeps its last record.
    void AjouteSynonymes(uint32_t noMot, std::shared_ptr<StructureSynsMot const> mot);
    void AjouteAntonymes(uint32_t noMot, std::shared_ptr<StructureSynsMot const> mot);
    void AjouteGroupes(DonneesSynonymes::Groupe groupe, uint32_t cle, nbk::ListeC<uint32_t> numeros);
    // A group the see-also levels reach by its number (a number given twice
    // keeps its last group).
    void AjouteGroupe(uint32_t numero, std::shared_ptr<StructureSynGroupe const> groupe);
    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;

private:
    CodeSynonymes code;
    std::map<uint32_t, std::shared_ptr<StructureSynsMot const>> mots[2];
    std::map<uint32_t, nbk::ListeC<uint32_t>> groupes[2];
    std::map<uint32_t, std::shared_ptr<StructureSynGroupe const>> groupesNumerotes;
};

} // namespace dicoml

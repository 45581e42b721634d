#pragma once

// Our half of the inflections and variants file: the concrete records, the pair
// reader, the concrete reader and the writer that the data tool, the fixture
// modules and the language modules share. FORMAT.md describes the bytes.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/readers/DonneesFlexionsVariantesML.h"

namespace nbk {
class CodeHuffmanCalculUniChaine;
}

namespace multilingue {

// The spellings of the file share one Huffman code; the records hold it to read
// and write their spellings.
using CodeChaines = std::shared_ptr<nbk::CodeHuffmanUniChaine>;

// A pair is 4 bytes: the form number on 3 bytes, then the regions byte. An entry
// address with bit 32 set holds one pair in its low 4 bytes.
class SerialiseurPaireNoFormeRegionsCommun : public SerialiseurPaireNoFormeRegions {
public:
    static constexpr uint64_t kMasqueEnLigne = uint64_t(1) << 32;
    static constexpr uint32_t kNoFormeMax = (1u << 24) - 1;

    uint64_t MasqueEnLigne() const override { return kMasqueEnLigne; }
    void Lis(nbk::FluxEntree &flux, PaireNoFormeRegions &paire) const override;
    // The entry address of a single pair.
    static uint64_t AdresseEnLigne(PaireNoFormeRegions const &paire);
    static void Ecris(nbk::FluxSortie &flux, PaireNoFormeRegions const &paire);
};

// Shared by the records: a spelling in the file's code, with its length.
void EcrisGraphie(nbk::FluxSortie &flux, nbk::CodeHuffmanUniChaine &code, nbk::ChaineN const &graphie);
nbk::ChaineN LisGraphie(nbk::FluxEntree &flux, nbk::CodeHuffmanUniChaine const &code);

// A variant: its own part is its spelling, then its inflected forms (a VarElias
// count, then per form its spelling and its record).
class StructureVarianteMLCommun : public StructureVarianteML {
public:
    explicit StructureVarianteMLCommun(CodeChaines code) : code(std::move(code)) {}
    void EcrisPropre(nbk::FluxSortie &flux) const override;
    void LisPropre(nbk::FluxEntree &flux) override;

private:
    CodeChaines code;
};

// A word: its own part is its canonical form, its inflected forms (as a
// variant's), then a VarElias count of variants and each variant's record.
class StructureFlexionsVariantesMLCommun : public StructureFlexionsVariantesML {
public:
    explicit StructureFlexionsVariantesMLCommun(CodeChaines code) : code(std::move(code)) {}
    void EcrisPropre(nbk::FluxSortie &flux) const override;
    void LisPropre(nbk::FluxEntree &flux) override;

private:
    CodeChaines code;
};

// The concrete reader: table A holds each word's record under its word number,
// a fourth table D (after C) each form's spelling under its form number, and the
// code table follows D.
class DonneesFlexionsVariantesMLCommun : public DonneesFlexionsVariantesML {
public:
    // ErreurDeserialisation when table D or the code does not fit the file.
    explicit DonneesFlexionsVariantesMLCommun(UniChemin const &chemin);

    std::shared_ptr<StructureFlexionsVariantesML> DonneStructureFlexionsVariantes(ContextePerso const &perso,
                                                                                 unsigned noMot,
                                                                                 bool drapeau) const override;
    // The empty string for an unknown form number (0 included).
    nbk::ChaineN DonneChainePourNoForme(ContextePerso const &perso, unsigned noForme) const override;

    SerialiseurPaireNoFormeRegionsCommun const &Paires() const { return paires; }

private:
    IndexParCle tableD;
    CodeChaines code;
    SerialiseurPaireNoFormeRegionsCommun paires;
};

// Builds a file: words, pairs and spellings are added, then Ecris builds the code
// from every spelling and writes the tables. Numbers that would collide in the
// packed keys, or form numbers beyond 3 bytes in a pair, throw
// std::invalid_argument when they are added.
class EcrivainFlexionsVariantes {
public:
    struct Flexion {
        uint32_t noForme = 0;
        nbk::ChaineN graphie;
        uint16_t noFlexion = 0;
        int8_t rangVariante = 0;
        uint8_t regions = 0;
        uint8_t groupes = 0;
        nbk::ListeC<uint16_t> marques;
    };
    struct Variante {
        uint32_t noForme = 0;
        nbk::ChaineN graphie;
        uint16_t noFlexion = 0;
        uint8_t noVarRacine = 0;
        nbk::ListeC<uint16_t> marques;
        std::vector<Flexion> flexions;
    };
    struct Mot {
        uint32_t noMot = 0;
        uint32_t noForme = 0;
        nbk::ChaineN formeCanonique;
        uint16_t noFlexion = 0;
        uint32_t noMotRacine = 0;
        std::vector<Flexion> flexions;
        std::vector<Variante> variantes;
    };

    // Also records the spelling of every form number of the word.
    void AjouteMot(Mot const &mot);
    void AjoutePaires(NoMotIdFlex const &cle, std::vector<PaireNoFormeRegions> const &paires);
    void AjoutePaires(NoMotNoVarIdFlex const &cle, std::vector<PaireNoFormeRegions> const &paires);
    void AjouteForme(uint32_t noForme, nbk::ChaineN const &graphie);

    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;

private:
    std::map<uint32_t, Mot> mots;
    std::map<uint32_t, std::vector<PaireNoFormeRegions>> pairesB;
    std::map<uint32_t, std::vector<PaireNoFormeRegions>> pairesC;
    std::map<uint32_t, nbk::ChaineN> formes;
};

} // namespace multilingue

#pragma once

// The senses of the multilingual dictionary: one record per sense, found by its
// number, holding four texts, marks, the numbers of the sense's translation records
// and a second list of numbers. The records and the reader are completed by the
// language modules: the Huffman code of the texts, the look-up of a sense by number
// and the translations data that go with the senses.
//
// A record is written (Elias numbers in the VarElias code, texts Huffman-coded with
// their length in code units in front):
//   four coded texts; marks: count, then each value (read back into 16 bits);
//   translations: count, then each number; second list: count, then each number;
//   the indicator: one byte.
// Reading appends the lists to what the record holds, so records are read into
// freshly built objects; every count is checked against the bytes that remain and
// a damaged record raises nbk::exceptions::ErreurDeserialisation.
//
// The data file starts with a keyed index (IndexParCle) at offset 0; what its keys
// and records are is the language module's.

#include <array>
#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"

namespace nbk {
class CodeHuffmanUniChaine;
class FichierMMap;
class FluxEntree;
class FluxSortie;
} // namespace nbk
class DonneesTraductions;

// One sense of the dictionary.
class LIBPARLANCE_EXPORT StructureSensML {
public:
    static constexpr int kNbTextes = 4;

    StructureSensML() = default;
    StructureSensML(StructureSensML const &) = default;
    StructureSensML &operator=(StructureSensML const &) = default;
    virtual ~StructureSensML();

    // The code of the texts, supplied by the language module.
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    // Returns the position at which the record starts.
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    virtual void Lis(nbk::FluxEntree &entree);

    std::array<nbk::ChaineN, kNbTextes> textes;
    nbk::ListeC<uint16_t> marques;
    nbk::ListeC<uint32_t> traductions;
    nbk::ListeC<uint32_t> nombres;
    uint8_t indicateur = 0;
};

class LIBPARLANCE_EXPORT DonneesSensML {
public:
    // Maps the file (nbk::exceptions::OuvertureEchouee when it cannot be opened) and
    // reads the header of its index at offset 0 (TableNonValide when it is damaged).
    explicit DonneesSensML(UniChemin const &chemin);
    DonneesSensML(DonneesSensML const &) = delete;
    DonneesSensML &operator=(DonneesSensML const &) = delete;
    virtual ~DonneesSensML();

    // The translations data that go with these senses; null when there are none.
    virtual DonneesTraductions const *DonneDonneesTraductions() const = 0;
    // The sense of that number; empty when the data holds none.
    virtual std::shared_ptr<StructureSensML> DonneSens(uint32_t idSens) const = 0;

protected:
    // A reader of senses kept elsewhere than in a file (no mapping, no index).
    DonneesSensML();

    bool EstOuvert() const { return fichier != nullptr; }
    nbk::FichierMMap &Fichier() const { return *fichier; }
    IndexParCle const &Index() const { return index; }

private:
    std::unique_ptr<nbk::FichierMMap> fichier;
    IndexParCle index;
};

#pragma once

// The word-families file of a language's dictionary: the families of a word, the
// words of a family, the suppletive forms of a word within a family and the
// single-member families. Laid out, from the start of the file:
//
//   family contents     VarElias count, then per record: uint16 family number,
//                       uint32 word number, uint8 (kept); grouped by family number
//   word-to-family      VarElias count, then per record: uint32 word number, uint16
//                       family number; sorted by word number
//   single-member       VarElias count, then that many uint32 word numbers
//   suppletive forms    VarElias count, then per record: uint32 word number, uint16
//                       family number, uint32 suppletive word number; sorted by
//                       (word number, family number)
//   keyed index         (IndexParCle) right after, for the language module's own use
//
// The reader maps the file and reads it whole when built; a file that does not exist
// gives an empty reader. Every count is checked against the bytes that remain
// (nbk::exceptions::TableNonValide), a truncated record throws
// nbk::exceptions::ErreurDeserialisation. Look-ups only read the tables built, so
// they may run on several threads at once. The language modules derive from it and
// supply the labels of the families. EcrivainDonneesFamilles writes the layout.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"

namespace nbk {
class CodeHuffmanUniChaine;
class FichierMMap;
} // namespace nbk

// The labels of families, written and read through the language's Huffman code.
class LIBPARLANCE_EXPORT SerialiseurEtiquetteFamilleML {
public:
    virtual ~SerialiseurEtiquetteFamilleML();
    // The code of the family labels, supplied by the language module.
    virtual nbk::CodeHuffmanUniChaine &DonneCodeHuffman() const = 0;

    // The whole string with its length; returns what the code's
    // EncodeTouteLaChaineAvecLongueur returns.
    uint64_t Ecris(nbk::FluxSortie &sortie, UniChaine const &etiquette) const;
    // One string with its length.
    void Lis(nbk::FluxEntree &entree, UniChaine *etiquette) const;
};

class LIBPARLANCE_EXPORT DonneesFamilles {
public:
    struct ContenuFamille {
        uint16_t noFamille = 0;
        uint32_t noMot = 0;
        uint8_t octet = 0;

        bool operator==(ContenuFamille const &) const = default;
    };
    struct DoubletFamilles {
        uint32_t noMot = 0;
        uint16_t noFamille = 0;

        bool operator==(DoubletFamilles const &) const = default;
    };
    struct Suppletif {
        uint32_t noMot = 0;
        uint16_t noFamille = 0;
        uint32_t noMotSuppletif = 0;

        bool operator==(Suppletif const &) const = default;
    };
    // Positions [first, second) in a table.
    using Plage = std::pair<uint64_t, uint64_t>;

    explicit DonneesFamilles(UniChaine const &chemin);
    DonneesFamilles(DonneesFamilles const &) = delete;
    DonneesFamilles &operator=(DonneesFamilles const &) = delete;
    virtual ~DonneesFamilles();

    // The label of a family, which the language module keeps in its own records.
    virtual UniChaine DonneEtiquetteFamille(uint16_t noFamille) const = 0;

    Plage DonneNosFamillePourNoMot(uint32_t noMot) const;
    Plage DonneNosMotsPourNoFamille(uint16_t noFamille) const;
    nbk::ListeT<uint16_t> DonneListesNosFamillesPourNoMot(uint32_t noMot) const;
    nbk::ListeT<uint32_t> DonneListesNosMotsPourNoFamille(uint16_t noFamille) const;
    // Empties the list, then appends the words of every family of the word, family
    // after family (the word itself included, repeats kept).
    void DonneListeNoMotsPourNoMot(uint32_t noMot, nbk::ListeT<uint32_t> &liste) const;
    uint64_t DonneNbNoMotsPourNoMot(uint32_t noMot) const;
    nbk::ListeT<uint32_t> DonneListeSuppletifNosMotFamille(uint32_t noMot, uint16_t noFamille) const;
    // The number of places where the family number differs from the previous
    // record's, the first record compared with 0.
    uint64_t DonneNbFamilles() const;
    // The same over the word numbers of the word-to-family pairs.
    uint64_t DonneNbMotsDifferents() const;
    uint64_t DonneNbFamillesMonoMembre() const { return mono.Taille(); }
    nbk::ListeT<uint32_t> const &PreteListeNosMotFamilleMono() const { return mono; }
    uint64_t DonneNbSuppletifs() const { return suppletifs.size(); }

    ContenuFamille const &Contenu(uint64_t i) const;
    DoubletFamilles const &Doublet(uint64_t i) const;

protected:
    // The keyed index at the end of the file; empty when the file does not exist.
    IndexParCle const &PreteIndex() const { return index; }

private:
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::vector<ContenuFamille> contenus;
    std::vector<DoubletFamilles> doublets;
    nbk::ListeT<uint32_t> mono;
    std::vector<Suppletif> suppletifs;
    IndexParCle index;
};

// Writes a word-families file. The tables are written as given (the caller sorts
// them as the reader expects); the keyed index holds the records added to it.
class LIBPARLANCE_EXPORT EcrivainDonneesFamilles {
public:
    std::vector<DonneesFamilles::ContenuFamille> contenus;
    std::vector<DonneesFamilles::DoubletFamilles> doublets;
    std::vector<uint32_t> mono;
    std::vector<DonneesFamilles::Suppletif> suppletifs;
    EcrivainIndexParCle index;

    void Ecris(nbk::FluxSortie &sortie) const;
};

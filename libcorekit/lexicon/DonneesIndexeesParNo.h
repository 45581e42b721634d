#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/strings/UniChemin.h"

namespace nbk {

class FluxEntree;
class FluxEntreeMemoire;
class FluxSortie;
class TamponMemoire;

// Variable-length records reached by their number, in a block at any byte
// offset of a larger file. Block layout (little-endian):
//   4 version bytes, W (1 byte, index entry width, at most 4), N (4 bytes,
//   entry count), D (4 bytes, data size), N offsets of W bytes, D data bytes.
// A record starts with its item count (VarElias), then its items.
//
// The header is checked against the stream when the block is opened and every
// offset against the data area when it is used: damaged data raises
// exceptions::TableNonValide. Lookups lend the stream's bytes through a buffer
// of their own, so any number of threads may look records up at once.
class DonneesIndexeesParNo {
public:
    static constexpr int kNbOctetVersion = 4;
    static constexpr uint64_t kTailleEntete = 13;

    DonneesIndexeesParNo() = default;
    DonneesIndexeesParNo(UniChemin const &chemin, uint64_t base);
    // The stream stays the caller's and must outlive this object.
    DonneesIndexeesParNo(FluxEntreeMemoire *flux, uint64_t base);
    DonneesIndexeesParNo(DonneesIndexeesParNo const &) = delete;
    DonneesIndexeesParNo &operator=(DonneesIndexeesParNo const &) = delete;
    virtual ~DonneesIndexeesParNo();

    void Ouvre(UniChemin const &chemin, uint64_t base);
    void Ouvre(FluxEntreeMemoire *flux, uint64_t base);

    uint32_t DonneNombreInfo() const { return nombre; }
    uint64_t DonneTailleTotal() const { return kTailleEntete + uint64_t(nombre) * largeur + tailleDonnees; }
    uint8_t DonneLargeur() const { return largeur; }
    bool EstOuvert() const { return flux != nullptr; }

    // Buffers owned by the caller, lending the stream's bytes: at the start of
    // the data area; at the first byte of record no (an index outside
    // [0, N) raises exceptions::IndexHorsBorne); after the record's item count.
    std::unique_ptr<TamponMemoire> PositionneAuDebutInfo() const;
    std::unique_ptr<TamponMemoire> PositionnePourNo(int no) const;
    std::unique_ptr<TamponMemoire> PositionnePourNo(int no, uint32_t &nbInfos) const;
    // The next VarElias item of a record (its low 32 bits).
    static void ProchainInfo(TamponMemoire &tampon, uint32_t &valeur);

    // The bytes of record no, lent in place with no buffer made (readers that
    // decode many records): from its first byte to the end of the data area,
    // which bounds every read of it. Checked as PositionnePourNo; valid while
    // the stream's bytes are.
    struct Octets {
        unsigned char const *debut = nullptr;
        uint64_t taille = 0;
    };
    Octets OctetsPourNo(int no) const;
    // The bytes of the n records numbered nos into octets (as many), the
    // stream's bytes reached once; a bad number throws as OctetsPourNo.
    void OctetsPourNos(uint32_t const *nos, std::size_t n, Octets *octets) const;

private:
    void Init(uint64_t base);
    // The offset of record no in the data area, checked.
    uint64_t DecalagePourNo(unsigned char const *octets, int no) const;
    // Back to the empty state of a default-constructed object.
    void Ferme();
    std::unique_ptr<TamponMemoire> Tampon() const;

    std::unique_ptr<FluxEntreeMemoire> fluxPossede;
    FluxEntreeMemoire *flux = nullptr;
    unsigned char version[kNbOctetVersion] = {};
    uint8_t largeur = 0;
    uint32_t nombre = 0;
    uint64_t decalageIndex = 0;
    uint64_t decalageDonnees = 0;
    uint32_t tailleDonnees = 0;
    uint64_t base = 0;
};

// The compact framing on a sequential stream: N (VarElias), W (1 byte), D
// (VarElias), N offsets of W bytes, D data bytes. A record's layout is wholly
// its user's. Users read a record under the object's mutex: lock it,
// PositionnePourNo, read the record, unlock.
class DonneesSimpleIndexeesParNo {
public:
    DonneesSimpleIndexeesParNo() = default;
    DonneesSimpleIndexeesParNo(UniChemin const &chemin, uint64_t base);
    // The stream stays the caller's and must outlive this object.
    DonneesSimpleIndexeesParNo(FluxEntree *flux, uint64_t base);
    DonneesSimpleIndexeesParNo(DonneesSimpleIndexeesParNo const &) = delete;
    DonneesSimpleIndexeesParNo &operator=(DonneesSimpleIndexeesParNo const &) = delete;
    virtual ~DonneesSimpleIndexeesParNo();

    void Ouvre(UniChemin const &chemin, uint64_t base);
    void Ouvre(FluxEntree *flux, uint64_t base);

    bool EstOuvert() const { return flux != nullptr; }
    uint64_t DonneNbEntrees() const { return nombre; }
    uint64_t DonneTaille() const { return nombre * largeur + tailleEntete + tailleDonnees; }
    uint64_t DonnePositionFinDonnees() const { return positionDonnees + tailleDonnees; }
    // ceil(log2(x) / 8): the offset width for a data area of x bytes.
    static uint8_t DonneNbOctetsAdr(uint64_t x);

    DMutex &DonneMutex() { return mutex; }
    FluxEntree *DonneFlux() const { return flux; }
    uint64_t DonnePositionIndex() const { return positionIndex; }
    uint8_t DonneLargeur() const { return largeur; }
    uint64_t DonnePositionDonnees() const { return positionDonnees; }
    uint64_t DonneTailleDonnees() const { return tailleDonnees; }

    // With the mutex held: sets the stream on the first byte of record no and
    // returns its position. A number outside [0, N) raises
    // exceptions::IndexHorsBorne, an offset past the data area
    // exceptions::TableNonValide; nothing is done when no stream is held.
    uint64_t PositionnePourNo(uint64_t no);

private:
    void Init(uint64_t base);
    // Back to the empty state of a default-constructed object.
    void Ferme();

    DMutex mutex{DMutex::eMutexSimple};
    std::unique_ptr<FluxEntree> fluxPossede;
    FluxEntree *flux = nullptr;
    uint64_t positionIndex = 0;
    uint64_t nombre = 0;
    uint8_t largeur = 0;
    uint64_t tailleDonnees = 0;
    uint64_t positionDonnees = 0;
    uint64_t tailleEntete = 0;
};

// Writes the compact framing: records are added in number order, then the
// block is written in one go. The offset width is the least that holds the
// largest offset.
class EcrivainDonneesSimpleIndexeesParNo {
public:
    // Appends a record; returns its number.
    uint64_t Ajoute(unsigned char const *octets, uint64_t n);
    uint64_t Ajoute(TamponMemoire const &enregistrement);
    uint64_t NbEntrees() const { return debuts.size(); }
    // Returns the position at which the block begins.
    uint64_t Ecris(FluxSortie &sortie) const;

private:
    std::vector<uint64_t> debuts;
    std::vector<unsigned char> donnees;
};

} // namespace nbk

#pragma once

// The inflections and variants data of the multilingual dictionary: for a word,
// its canonical form, its inflected forms and its spelling variants (each with
// its own inflected forms), and for a word and an inflection (and a variant) the
// form numbers used in each regional spelling.
//
// The records are types/StructuresFlexionsVariantesML.h; their stored order is
// written and read here. The engine owns the records' common fields, the three
// sorted key tables of the file and their look-ups, and the choice of a form by
// group and region. The language modules derive the concrete records (their own
// parts, EcrisPropre/LisPropre), the concrete reader (the word's records, the
// spelling of a form number) and the pair reader (SerialiseurPaireNoFormeRegions).
//
// File: three tables in the sorted integer-key layout of IndexParCle, each
// starting where the previous one ends: A at offset 0 (the concrete reader's), B
// keyed by NoMotIdFlex::EntierRepresentant, C keyed by
// NoMotNoVarIdFlex::EntierRepresentant; the values of B and C are lists of
// PaireNoFormeRegions: an address carrying a bit of the pair reader's inline mask
// holds one pair itself, any other is an offset in the table's data area where a
// VarElias count and the pairs lie.
//
// The reader never trusts the file: every table and record is read through a
// CurseurBorne over the mapping, so a damaged or truncated file throws
// nbk::exceptions::ErreurDeserialisation (at opening for the table headers, at the
// look-up for a record) instead of reading outside the mapping.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/engine/CurseurBorne.h"
#include "libparlance/types/StructuresFlexionsVariantesML.h"
#include "libparlance/types/ValeursDictionnaire.h"

class ContextePerso;
class UniChemin;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

// A word and an inflection, packed into 32 bits for the tables: the word number
// on 25 bits, the inflection on 7. Larger numbers collide (an inflection 130
// packs like 2); the writers refuse them.
class LIBPARLANCE_EXPORT NoMotIdFlex {
public:
    static constexpr uint32_t kNoMotMax = (1u << 25) - 1;
    static constexpr uint16_t kNoFlexionMax = 0x7F;

    NoMotIdFlex() = default;
    NoMotIdFlex(uint32_t noMot, uint16_t noFlexion) : noMot(noMot), noFlexion(noFlexion) {}

    uint32_t const &NoMot() const { return noMot; }
    uint16_t const &NoFlexion() const { return noFlexion; }
    uint32_t EntierRepresentant() const { return (noMot << 7) | (noFlexion & 0x7Fu); }
    // Whether the numbers fit their packed widths (no collision).
    bool EstRepresentable() const { return noMot <= kNoMotMax && noFlexion <= kNoFlexionMax; }

    bool operator==(NoMotIdFlex const &autre) const { return noMot == autre.noMot && noFlexion == autre.noFlexion; }
    bool operator!=(NoMotIdFlex const &autre) const { return !(*this == autre); }
    bool operator<(NoMotIdFlex const &autre) const
    {
        return noMot != autre.noMot ? noMot < autre.noMot : noFlexion < autre.noFlexion;
    }

    // VarElias word number, then the inflection on 2 bytes.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

private:
    uint32_t noMot = 0;
    uint16_t noFlexion = 0;
};

// A word, one of its variants and an inflection, packed into 32 bits: the word
// on 20 bits, the variant on 5, the inflection on 7.
class LIBPARLANCE_EXPORT NoMotNoVarIdFlex {
public:
    static constexpr uint32_t kNoMotMax = (1u << 20) - 1;
    static constexpr uint8_t kNoVarMax = 0x1F;
    static constexpr uint16_t kNoFlexionMax = 0x7F;

    NoMotNoVarIdFlex() = default;
    NoMotNoVarIdFlex(uint32_t noMot, uint8_t noVar, uint16_t noFlexion)
        : noMot(noMot), noVar(noVar), noFlexion(noFlexion)
    {
    }

    uint32_t const &NoMot() const { return noMot; }
    uint8_t const &NoVar() const { return noVar; }
    uint16_t const &NoFlexion() const { return noFlexion; }
    uint32_t EntierRepresentant() const
    {
        return (noMot << 12) | ((noVar & 0x1Fu) << 7) | (noFlexion & 0x7Fu);
    }
    bool EstRepresentable() const
    {
        return noMot <= kNoMotMax && noVar <= kNoVarMax && noFlexion <= kNoFlexionMax;
    }

    bool operator==(NoMotNoVarIdFlex const &autre) const
    {
        return noMot == autre.noMot && noVar == autre.noVar && noFlexion == autre.noFlexion;
    }
    bool operator!=(NoMotNoVarIdFlex const &autre) const { return !(*this == autre); }
    bool operator<(NoMotNoVarIdFlex const &autre) const;

    // VarElias word number, the variant on 1 byte, the inflection on 2 bytes.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

private:
    uint32_t noMot = 0;
    uint8_t noVar = 0;
    uint16_t noFlexion = 0;
};

// The reader of the pairs of tables B and C, supplied by the language modules.
class LIBPARLANCE_EXPORT SerialiseurPaireNoFormeRegions {
public:
    virtual ~SerialiseurPaireNoFormeRegions();
    // The bits that, set in a table entry's address, say that the address holds
    // one pair itself.
    virtual uint64_t MasqueEnLigne() const = 0;
    // Reads one pair at the stream's position (an inline pair is read from the 8
    // little-endian bytes of its address, mask bits cleared).
    virtual void Lis(nbk::FluxEntree &flux, PaireNoFormeRegions &paire) const = 0;
};

using ListePairesNoFormeRegions = std::vector<PaireNoFormeRegions>;

// The stored list of plain strings: VarElias count, then each nbk::ChaineN in its
// own stream form. Reading appends; a count the bytes left cannot hold throws
// ErreurDeserialisation.
LIBPARLANCE_EXPORT uint64_t EcrisListeChainesSimples(nbk::FluxSortie &flux, nbk::ListeC<nbk::ChaineN> const &liste);
LIBPARLANCE_EXPORT void LisListeChainesSimples(nbk::FluxEntree &flux, nbk::ListeC<nbk::ChaineN> &liste);

// The reader. Not copyable; after construction the tables are only read, and
// every look-up takes its own cursor over the mapping.
class LIBPARLANCE_EXPORT DonneesFlexionsVariantesML {
public:
    // Maps the file read-only and reads the three table headers: the exceptions
    // of nbk::FichierMMap when the file cannot be mapped, ErreurDeserialisation
    // when a header does not fit the file.
    explicit DonneesFlexionsVariantesML(UniChemin const &chemin);
    DonneesFlexionsVariantesML(DonneesFlexionsVariantesML const &) = delete;
    DonneesFlexionsVariantesML &operator=(DonneesFlexionsVariantesML const &) = delete;
    virtual ~DonneesFlexionsVariantesML();

    // The records of a word; null when the word has none. The engine passes false.
    virtual std::shared_ptr<StructureFlexionsVariantesML> DonneStructureFlexionsVariantes(ContextePerso const &perso,
                                                                                         unsigned noMot,
                                                                                         bool drapeau) const = 0;
    // The spelling of a form number.
    virtual nbk::ChaineN DonneChainePourNoForme(ContextePerso const &perso, unsigned noForme) const = 0;

    // Table look-ups: true when the key is in the table. The list is emptied, then
    // receives the key's pairs in stored order. Numbers that do not fit the packed
    // key are in no table: false.
    bool DonneFlexionsPourNoMot_ML(unsigned noMot, unsigned short noFlexion, ListePairesNoFormeRegions &paires,
                                   SerialiseurPaireNoFormeRegions const &lecteur) const;
    bool DonneFlexionsPourNoMotNoVar_ML(unsigned noMot, unsigned char noVar, unsigned short noFlexion,
                                        ListePairesNoFormeRegions &paires,
                                        SerialiseurPaireNoFormeRegions const &lecteur) const;
    // The same; noForme receives the first pair's form number when there is one
    // (untouched otherwise).
    bool DonneFlexionPourNoMot_ML(unsigned noMot, unsigned short noFlexion, unsigned &noForme,
                                  SerialiseurPaireNoFormeRegions const &lecteur) const;
    bool DonneFlexionPourNoMotNoVar_ML(unsigned noMot, unsigned char noVar, unsigned short noFlexion,
                                       unsigned &noForme, SerialiseurPaireNoFormeRegions const &lecteur) const;
    bool MotFlexionAPlusDUneFormePourRegion(unsigned noMot, unsigned short noFlexion, uint8_t regionsVoulues,
                                            uint8_t regionsExclues, bool &plusDUneRegion,
                                            SerialiseurPaireNoFormeRegions const &lecteur) const;
    bool MotVarianteFlexionAPlusDUneFormePourRegion(unsigned noMot, unsigned char noVar, unsigned short noFlexion,
                                                    uint8_t regionsVoulues, uint8_t regionsExclues,
                                                    bool &plusDUneRegion,
                                                    SerialiseurPaireNoFormeRegions const &lecteur) const;
    // Of the pairs that share a bit with regionsVoulues and none with
    // regionsExclues: plusDUneRegion tells whether they hold two distinct region
    // sets, the result whether they hold two distinct form numbers. Fewer than two
    // pairs: false, plusDUneRegion false.
    static bool PlusDUneFormePourRegion(ListePairesNoFormeRegions const &paires, uint8_t regionsVoulues,
                                        uint8_t regionsExclues, bool &plusDUneRegion);

    // The form number of a word (its variant noVar when it has variants) in an
    // inflection, chosen by group and region (0 for either: any); 0 when none.
    // A variant beyond the variants, with an inflection asked for, throws
    // nbk::exceptions::IndexHorsBorne.
    unsigned DonneNoFormePourMotVarianteFlexionGroupeEtRegion(ContextePerso const &perso, unsigned noMot,
                                                              unsigned char noVar, unsigned short noFlexion,
                                                              unsigned char groupe, unsigned char region) const;
    nbk::ChaineN DonneChainePourMotVarianteFlexionGroupeEtRegion(ContextePerso const &perso, unsigned noMot,
                                                                unsigned char noVar, unsigned short noFlexion,
                                                                unsigned char groupe, unsigned char region) const;
    // The variant of word noMot that corresponds to variant noVarRacine of its root.
    bool DonneNoVarCorrespondantANoVarRacine(ContextePerso const &perso, unsigned noMot, unsigned noMotRacine,
                                             unsigned char noVarRacine, unsigned char &noVar) const;

protected:
    // Looks a key up in a table (see the file layout above).
    static bool ChercheDansTable(IndexParCle const &table, CurseurBorne const &fichier, uint64_t cle,
                                 ListePairesNoFormeRegions &paires, SerialiseurPaireNoFormeRegions const &lecteur);
    // A cursor over the whole mapping, for the concrete reader.
    CurseurBorne DonneCurseur() const;

    nbk::FichierMMap monFichier;
    IndexParCle tableA;
    IndexParCle tableB;
    IndexParCle tableC;
};

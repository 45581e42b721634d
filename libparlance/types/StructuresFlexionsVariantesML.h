#pragma once

// The records of the inflections and variants data of the multilingual
// dictionary: a word's canonical form, its inflected forms and its spelling
// variants (each with its own inflected forms). The language modules derive the
// concrete records (their own parts, EcrisPropre/LisPropre); the reader of the
// data is readers/DonneesFlexionsVariantesML.h, where the stored forms of the
// records are written and read.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class UniChaine;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

// One inflected form. Its spelling is given at construction and not stored by
// the base (the concrete records keep it in their own parts).
class LIBPARLANCE_EXPORT StructureFlexionML {
public:
    StructureFlexionML() = default;
    explicit StructureFlexionML(nbk::ChaineN const &graphie) : Graphie(graphie) {}
    StructureFlexionML(StructureFlexionML const &) = default;
    StructureFlexionML &operator=(StructureFlexionML const &) = default;
    virtual ~StructureFlexionML();

    // VarElias NoForme, Attribut, RangVariante (1 byte each), Marques, NoFlexion
    // (2 bytes), Chaines, Regions, Groupes (1 byte each). Ecris returns the
    // position where the record starts.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void Lis(nbk::FluxEntree &flux);

    uint32_t NoForme = 0;
    nbk::ChaineN Graphie;
    int8_t Attribut = 0;
    // Above 0 when this form is a variant of another form of the same inflection.
    int8_t RangVariante = 0;
    nbk::ListeC<nbk::ChaineN> Chaines;
    nbk::ListeC<uint16_t> Marques;
    uint16_t NoFlexion = 0;
    uint8_t Regions = 0;
    uint8_t Groupes = 0;
};

using ListeFlexionsML = nbk::ListeC<std::shared_ptr<StructureFlexionML>>;

// A spelling variant of a word, with its own inflected forms.
class LIBPARLANCE_EXPORT StructureVarianteML {
public:
    StructureVarianteML() = default;
    StructureVarianteML(StructureVarianteML const &) = default;
    StructureVarianteML &operator=(StructureVarianteML const &) = default;
    virtual ~StructureVarianteML();

    // VarElias NoForme, Marques, the concrete part, the three Attributs (1 byte
    // each), VarElias NoForme again, Chaines, NoFlexion (2 bytes), OctetA,
    // NoVarRacine, OctetB. Graphie and Flexions belong to the concrete part.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void EcrisPropre(nbk::FluxSortie &flux) const = 0;
    virtual void Lis(nbk::FluxEntree &flux);
    virtual void LisPropre(nbk::FluxEntree &flux) = 0;

    // Its spelling, then each spelling of its inflected forms not yet listed.
    nbk::ListeC<nbk::ChaineN> DonneToutesLesVariantesEtFlexions() const;
    // The groups of its inflected forms that hold inflectional variants.
    nbk::ListeC<nbk::ListeC<std::shared_ptr<StructureFlexionML>>> DonneVariantesFlexionnelles() const;

    uint32_t NoForme = 0;
    nbk::ChaineN Graphie;
    int8_t Attributs[3] = {0, 0, 0};
    ListeFlexionsML Flexions;
    nbk::ListeC<nbk::ChaineN> Chaines;
    nbk::ListeC<uint16_t> Marques;
    uint16_t NoFlexion = 0;
    uint8_t OctetA = 0;
    // The variant of the root word to which this variant corresponds.
    uint8_t NoVarRacine = 0;
    uint8_t OctetB = 0;
};

// All the forms of one word.
class LIBPARLANCE_EXPORT StructureFlexionsVariantesML {
public:
    StructureFlexionsVariantesML() = default;
    StructureFlexionsVariantesML(StructureFlexionsVariantesML const &) = default;
    StructureFlexionsVariantesML &operator=(StructureFlexionsVariantesML const &) = default;
    virtual ~StructureFlexionsVariantesML();

    // The concrete part first (FormeCanonique, Flexions and Variantes are the
    // concrete part's), then VarElias NoForme, NoFlexion (2 bytes), NoMotRacine (4
    // bytes), NoSecondaire (4 bytes), Indicateur (1 byte).
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void EcrisPropre(nbk::FluxSortie &flux) const = 0;
    virtual void Lis(nbk::FluxEntree &flux);
    virtual void LisPropre(nbk::FluxEntree &flux) = 0;

    // The canonical form, then each variant's spelling, in order, duplicates kept.
    nbk::ListeC<nbk::ChaineN> DonneFCanonEtVar() const;
    // Every distinct spelling: the canonical form, its inflected forms, then each
    // variant's own spellings.
    nbk::ListeC<nbk::ChaineN> DonneToutesLesVariantesEtFlexions() const;
    // The marks of the variant or inflected form of that spelling and inflection
    // (variants first, then the word's own inflected forms); empty when none.
    nbk::ListeC<uint16_t> DonneMarquesPourFormeTypFlexion(nbk::ChaineN const &graphie, uint16_t noFlexion) const;
    // The groups of the word's inflected forms that hold inflectional variants;
    // without any, those of the variants spelled graphie.
    nbk::ListeC<nbk::ListeC<std::shared_ptr<StructureFlexionML>>> DonneVariantesFlexionnelles(
        UniChaine const &graphie) const;

    uint32_t NoForme = 0;
    nbk::ChaineN FormeCanonique;
    ListeFlexionsML Flexions;
    // In variant-number order: variant n is the n-th, from 0.
    nbk::ListeC<std::shared_ptr<StructureVarianteML>> Variantes;
    uint16_t NoFlexion = 0;
    uint32_t NoMotRacine = 0;
    uint32_t NoSecondaire = 0;
    uint8_t Indicateur = 0;
};

#pragma once

// The serialised synonym structures of the dictionary data, from a word's whole
// record (StructureSynsMot) down to one related word (StructureSyn), and the reader
// object of the synonyms data file. The string coding operations belong to the
// language modules, so these classes are abstract here. Copies copy the strings and
// numbers and share the pointed sub-structures; moves take the lists over.

#include <array>
#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FichierMMap;
class FluxEntree;
class FluxSortie;
} // namespace nbk

// The coding of the strings of the structures, supplied by the language module.
class LIBPARLANCE_EXPORT CodageChainesSyn {
public:
    virtual ~CodageChainesSyn();
    virtual uint64_t EcrisChaine(nbk::FluxSortie &sortie, nbk::ChaineN const &chaine) const = 0;
    virtual void LisChaine(nbk::FluxEntree &entree, nbk::ChaineN &chaine) const = 0;
};

// One related word.
class LIBPARLANCE_EXPORT StructureSyn : public CodageChainesSyn {
public:
    // Prefix + word + suffix.
    nbk::ChaineN DonneFormeComplete() const;
    bool ContientPrefOuSuffOuContexte() const;
    // By complete forms, with the engine string order.
    bool operator<(StructureSyn const &autre) const;

    // The five strings through the coding operations, then the four integers as
    // int32; returns the number of bytes written.
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    // Truncated data throws nbk::exceptions::ErreurDeserialisation.
    virtual void Lis(nbk::FluxEntree &entree);

    nbk::ChaineN prefixe;
    nbk::ChaineN mot;
    nbk::ChaineN formeAffichee; // when empty, the dictionary's form is shown
    nbk::ChaineN suffixe;
    nbk::ChaineN contexte;
    int32_t noMot = 0; // 0 when the word is not in the dictionary
    int32_t entier2 = 0;
    int32_t entier3 = 0;
    int32_t entier4 = 0;
};

class StructureSynsMarques;
class StructureSynGroupe;
class StructureSynSens;
class StructureSynSuperSens;

class LIBPARLANCE_EXPORT StructureSynGroupe : public CodageChainesSyn {
public:
    nbk::ListeC<std::shared_ptr<StructureSynsMarques>> synsMarques;
    nbk::ListeC<nbk::ChaineN> chaines;
    nbk::ChaineN titre;
    nbk::ListeC<uint16_t> marques;
    int32_t entier1 = 0;
    int32_t entier2 = 0;
    uint8_t type = 0; // the level's kind derives from it
};

class LIBPARLANCE_EXPORT StructureSynSens : public CodageChainesSyn {
public:
    // The strings through the coding operations (after their VarElias count), then
    // the integer as int32; returns the number of bytes written.
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    // The count is checked against the bytes that remain (TableNonValide).
    virtual void Lis(nbk::FluxEntree &entree);

    nbk::ListeC<nbk::ChaineN> chaines;
    int32_t entier = 0;
};

class LIBPARLANCE_EXPORT StructureSynSuperSens : public CodageChainesSyn {
public:
    nbk::ListeC<std::shared_ptr<StructureSynSens>> sens;
    nbk::ChaineN titre;
};

class LIBPARLANCE_EXPORT StructureSynsMarques {
public:
    StructureSynsMarques() = default;
    StructureSynsMarques(StructureSynsMarques const &) = default;
    StructureSynsMarques(StructureSynsMarques &&) noexcept = default;
    StructureSynsMarques &operator=(StructureSynsMarques const &) = default;
    StructureSynsMarques &operator=(StructureSynsMarques &&) noexcept = default;
    virtual ~StructureSynsMarques();

    nbk::ListeC<uint16_t> marques;
    nbk::ListeC<std::shared_ptr<StructureSyn>> syns;
    nbk::ListeC<std::shared_ptr<StructureSynGroupe>> groupes;
};

class LIBPARLANCE_EXPORT StructureSynsMot {
public:
    StructureSynsMot() = default;
    StructureSynsMot(StructureSynsMot const &) = default;
    StructureSynsMot(StructureSynsMot &&) noexcept = default;
    StructureSynsMot &operator=(StructureSynsMot const &) = default;
    StructureSynsMot &operator=(StructureSynsMot &&) noexcept = default;
    virtual ~StructureSynsMot();

    nbk::ListeC<std::shared_ptr<StructureSynSuperSens>> superSens;
    nbk::ListeC<std::shared_ptr<StructureSynSens>> sens;
    nbk::ListeC<uint32_t> nombres;
    uint64_t scalaire = 0;
};

// The reader object of the synonyms data file: the file mapped once and four
// readers over it, each with a read position of its own, all owned. A copy owns a
// mapping and readers of its own (the file mapped again, each reader at the same
// position), so that the copy and its source are released independently. The
// language module supplies the look-up.
class LIBPARLANCE_EXPORT DonneesSynonymes {
public:
    static constexpr int kNbLecteurs = 4;

    // Fails with nbk::exceptions::OuvertureEchouee when the file cannot be opened.
    explicit DonneesSynonymes(UniChaine const &chemin);
    DonneesSynonymes(DonneesSynonymes const &autre);
    DonneesSynonymes &operator=(DonneesSynonymes const &autre);
    virtual ~DonneesSynonymes();

    // The synonym structure of a word; empty when the data holds none.
    virtual std::shared_ptr<StructureSynsMot> DonneStructureSynsMot(uint32_t noMot) const = 0;

    UniChaine const &Chemin() const { return chemin; }

protected:
    nbk::TamponMemoire &Lecteur(int i) const { return *lecteurs.at(static_cast<size_t>(i)); }

private:
    void Ouvre(std::array<uint64_t, kNbLecteurs> const &positions);

    UniChaine chemin;
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::array<std::unique_ptr<nbk::TamponMemoire>, kNbLecteurs> lecteurs;
};

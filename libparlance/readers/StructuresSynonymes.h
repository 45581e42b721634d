#pragma once

// The synonyms dictionary: the records that describe, level by level, the synonyms
// of a word (the word's entry StructureSynsMot, marked sub-groups
// StructureSynsMarques, super-senses StructureSynSuperSens, senses StructureSynSens,
// groups StructureSynGroupe and the synonyms themselves StructureSyn), and the
// reader of the data file. The language modules derive from these classes: they
// give each record the Huffman code of its texts, write and read the lists of
// child records, and say what the first two key tables map.
//
// Serialised forms (Elias numbers in the VarElias code; texts Huffman-coded with
// their length in code units in front; a marks list is a count then each value,
// read back into 16 bits; a list of InfoGroupeSyn is a count then, for each, its
// coded label and its number):
//   StructureSyn           prefixe, forme, formeAffichee, suffixe, contexte; noMot,
//                          valeurA, cleGroupes, valeurB
//   StructureSynSens       groupes; numero
//   StructureSynGroupe     children; marques; groupes; libelle; nombre1, nombre2;
//                          type (one byte)
//   StructureSynSuperSens  children; libelle
//   StructureSynsMarques   marques; children
//   StructureSynsMot       marques; nombre (64-bit); children
// Reading appends the marks lists and the children to what the record holds
// (records are read into fresh objects); counts are checked against the bytes left
// and a damaged record raises nbk::exceptions::ErreurDeserialisation.
//
// The data file holds four keyed indexes (IndexParCle) back to back from offset 0;
// the third and fourth map a group key to a list of group numbers (a count, then
// each number as uint32).

#include <array>
#include <cstdint>
#include <locale>
#include <memory>
#include <string>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/IndexParCle.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;

namespace nbk {
class CodeHuffmanCalculUniChaine;
class CodeHuffmanUniChaine;
class FichierMMap;
class FluxEntree;
class FluxSortie;
} // namespace nbk

// What the records with texts share: the code of the texts and the calculator that
// gathers their characters while the data are built.
class LIBPARLANCE_EXPORT CodageChainesSyn {
public:
    virtual ~CodageChainesSyn();
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    // Null when no code is being built.
    virtual nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const = 0;

protected:
    // Adds the text to the calculator (if any), then writes it with the code.
    void EcrisTexte(nbk::FluxSortie &sortie, nbk::ChaineN const &texte) const;
    void LisTexte(nbk::FluxEntree &entree, nbk::ChaineN &texte) const;
};

// One synonym.
class LIBPARLANCE_EXPORT StructureSyn : public CodageChainesSyn {
public:
    // prefixe + forme + suffixe.
    nbk::ChaineN DonneFormeComplete() const;
    bool ContientPrefOuSuffOuContexte() const;
    // By complete forms, with the engine string order.
    bool operator<(StructureSyn const &autre) const;

    // Returns the position at which the record starts.
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    virtual void Lis(nbk::FluxEntree &entree);

    nbk::ChaineN prefixe;
    nbk::ChaineN forme;
    nbk::ChaineN formeAffichee; // when empty, the form of the word noMot is shown
    nbk::ChaineN suffixe;
    nbk::ChaineN contexte;
    uint32_t noMot = 0;
    uint32_t valeurA = 0;
    uint32_t cleGroupes = 0; // the synonym's key in the third and fourth tables
    uint32_t valeurB = 0;
};

class LIBPARLANCE_EXPORT StructureSynSens : public CodageChainesSyn {
public:
    struct InfoGroupeSyn {
        nbk::ChaineN libelle;
        uint32_t numero = 0;
        bool operator==(InfoGroupeSyn const &) const = default;
    };

    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    // The groups are replaced by those read.
    virtual void Lis(nbk::FluxEntree &entree);

    nbk::ListeC<InfoGroupeSyn> groupes;
    uint32_t numero = 0;

protected:
    uint64_t EcrisGroupes(nbk::FluxSortie &sortie, nbk::ListeC<InfoGroupeSyn> const &liste) const;
    void LisGroupes(nbk::FluxEntree &entree, nbk::ListeC<InfoGroupeSyn> &liste) const;
    friend class StructureSynGroupe;
};

class StructureSynsMarques;

class LIBPARLANCE_EXPORT StructureSynGroupe : public CodageChainesSyn {
public:
    // The children first (their position is the record's), then the fields.
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    virtual uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const = 0;
    virtual void Lis(nbk::FluxEntree &entree);
    virtual void LisEnfants(nbk::FluxEntree &entree) = 0;

    nbk::ListeC<std::shared_ptr<StructureSynsMarques>> synsMarques;
    nbk::ListeC<StructureSynSens::InfoGroupeSyn> groupes;
    nbk::ChaineN libelle;
    nbk::ListeC<uint16_t> marques;
    uint32_t nombre1 = 0;
    uint32_t nombre2 = 0;
    uint8_t type = 0; // the level's kind derives from it
};

class LIBPARLANCE_EXPORT StructureSynSuperSens : public CodageChainesSyn {
public:
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    virtual uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const = 0;
    virtual void Lis(nbk::FluxEntree &entree);
    virtual void LisEnfants(nbk::FluxEntree &entree) = 0;

    nbk::ListeC<std::shared_ptr<StructureSynGroupe>> groupes;
    nbk::ChaineN libelle;
};

class LIBPARLANCE_EXPORT StructureSynsMarques {
public:
    StructureSynsMarques() = default;
    StructureSynsMarques(StructureSynsMarques const &) = default;
    StructureSynsMarques(StructureSynsMarques &&) noexcept = default;
    StructureSynsMarques &operator=(StructureSynsMarques const &) = default;
    StructureSynsMarques &operator=(StructureSynsMarques &&) noexcept = default;
    virtual ~StructureSynsMarques();

    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    virtual uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const = 0;
    virtual void Lis(nbk::FluxEntree &entree);
    virtual void LisEnfants(nbk::FluxEntree &entree) = 0;

    nbk::ListeC<uint16_t> marques;
    nbk::ListeC<std::shared_ptr<StructureSyn>> syns;
    nbk::ListeC<std::shared_ptr<StructureSynGroupe>> groupes;
};

class LIBPARLANCE_EXPORT StructureSynsMot {
public:
    StructureSynsMot() = default;
    // The child lists share their children.
    StructureSynsMot(StructureSynsMot const &) = default;
    StructureSynsMot(StructureSynsMot &&) noexcept = default;
    StructureSynsMot &operator=(StructureSynsMot const &) = default;
    StructureSynsMot &operator=(StructureSynsMot &&) noexcept = default;
    virtual ~StructureSynsMot();

    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    // Without a derived class there are no children to write or read.
    virtual uint64_t EcrisEnfants(nbk::FluxSortie &sortie) const;
    virtual void Lis(nbk::FluxEntree &entree);
    virtual void LisEnfants(nbk::FluxEntree &entree);

    nbk::ListeC<std::shared_ptr<StructureSynSuperSens>> superSens;
    nbk::ListeC<std::shared_ptr<StructureSynSens>> sens;
    nbk::ListeC<uint16_t> marques;
    uint64_t nombre = 0;
};

// The key the alphabetical order of the synonyms compares a text by in one
// collation, made once for every article that lists the word: a synonym whose
// text and collation are the key's is sorted by it.
struct CleTriSynonyme {
    nbk::ChaineN texte;
    std::locale const *collation = nullptr;
    std::string cle;
};

// What the link of a synonym takes of its word: its keys, its encoded fragment,
// its strength traits (4 weak, 8 strong), its frequency class, and whether it
// comes from a personal dictionary; and the sort key of its usual text, when a
// module keeps one.
struct LienMotSynonyme {
    UniChaine clePrimaire;
    UniChaine clePrimaireFlexion;
    UniChaine fragmentEncoday;
    int32_t attributs = 0;
    int32_t frequence = 0;
    bool dicoPerso = false;
    std::shared_ptr<CleTriSynonyme const> cleTri;
    // The three link attributes as the synonyms article writes them, from the
    // fragment's value to the inflection key's (XMLGenerateurSynonymesImpl::
    // AttributsLien), when a module keeps them: every article listing the word
    // then writes them at once. Empty: written from the fields.
    std::u16string attributsXML;
};

// The reader of the synonyms data file: the file mapped read-only and its four key
// tables. A copy maps the file again, so that a copy and its source are released
// independently.
class LIBPARLANCE_EXPORT DonneesSynonymes {
public:
    static constexpr int kNbTables = 4;
    enum Groupe : int32_t {
        kGroupe0 = 0, // the third table
        kGroupe1 = 1, // the fourth table
    };

    // Fails with nbk::exceptions::OuvertureEchouee when the file cannot be opened,
    // TableNonValide when a table is damaged.
    explicit DonneesSynonymes(UniChemin const &chemin);
    DonneesSynonymes(DonneesSynonymes const &autre);
    DonneesSynonymes &operator=(DonneesSynonymes const &autre);
    virtual ~DonneesSynonymes();

    // The group numbers of a group key in the table of that kind; empty when the
    // key is not there. A damaged list raises ErreurDeserialisation.
    nbk::ListeC<uint32_t> DonneGroupes(Groupe groupe, uint32_t cle) const;

    // The synonyms record of a word; empty when the data holds none.
    virtual std::shared_ptr<StructureSynsMot> DonneStructureSynsMot(uint32_t noMot) const = 0;

    UniChemin const &Chemin() const { return chemin; }

    // ---- The walk of a word's synonyms that proposes replacements ----
    // The module's answers; the defaults keep every sense, group and entry.
    // The word's synonyms record as the walk reads it.
    std::shared_ptr<StructureSynsMot> DonneSynonymesMot(uint32_t noMot) const { return DonneStructureSynsMot(noMot); }
    // A group by its number (the senses and groups name their sub-groups so);
    // null when the data has no such group (the default).
    virtual std::shared_ptr<StructureSynGroupe> DonneGroupe(uint32_t numero) const;
    // Whether the senses of a super-sense apply to the word.
    virtual bool SuperSensAccepteMot(StructureSynSuperSens const &superSens, InterfaceRovavo_MotResultat &mot) const;
    virtual bool SensExclu(StructureSynSens const &sens) const;
    virtual bool GroupeExclu(StructureSynGroupe const &groupe) const;
    // An excluded entry is left out with its sub-entries.
    virtual bool EntreeExclue(StructureSynsMarques const &entree, ContextePerso const &contexte) const;

protected:
    virtual nbk::ListeC<uint32_t> Groupes(IndexParCle const &table, uint32_t cle) const;
    IndexParCle const &Table(int i) const { return tables.at(static_cast<size_t>(i)); }
    nbk::FichierMMap &Fichier() const { return *fichier; }

private:
    void Ouvre();

    UniChemin chemin;
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::array<IndexParCle, kNbTables> tables;
};

#pragma once

// The definitions of the multilingual dictionary: the records of a word's
// definitions (super-senses, sections, definitions with their formulations,
// examples, notes, sub-definitions, synonymous variants, heritage entries and
// links, maps; locution senses), their stored forms, the flattening of a word's
// definitions, and the base of the reader.
//
// The engine fixes the common fields and their stored order; the language modules
// derive the concrete records (string codes, their own parts, the lists of
// polymorphic sub-records the bases leave to them) and the reader's look-ups.
//
// Encodings: VarElias numbers (nbk::SerialiseurVarElias); strings coded with the
// record's own code (DonneCode), with their length; marks and atoms lists
// (libparlance/models/ListesMarquesAtomes.h); keys lists (VarElias count, VarElias
// 64-bit keys); strings lists (VarElias count, coded strings). Every reader of a
// count refuses one that the bytes left cannot hold (ErreurDeserialisation), and
// a stream ending inside a record throws the same; a record must be read with the
// concrete class that wrote it.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class UniChemin;

namespace nbk {
class CodeHuffmanCalculUniChaine;
class CodeHuffmanUniChaine;
class FluxEntree;
class FluxSortie;
} // namespace nbk

class DonneesDefinitionsML;
class StructureDefML;

using ListeDefinitionsML = std::vector<std::shared_ptr<StructureDefML>>;

// ---- Lists ----

// Keys of definitions: VarElias count, then the VarElias keys. Reading appends.
LIBPARLANCE_EXPORT uint64_t SerialiseListeIdDefML(nbk::FluxSortie &flux, nbk::ListeC<uint64_t> const &cles);
LIBPARLANCE_EXPORT void DeserialiseListeIdDefML(nbk::FluxEntree &flux, nbk::ListeC<uint64_t> &cles);
// Strings of a definition: each is first counted into the code being built (when
// calcul is not null), then written with the code.
LIBPARLANCE_EXPORT uint64_t SerialiseListeChaineDefinitions(nbk::FluxSortie &flux,
                                                            nbk::ListeC<nbk::ChaineN> const &chaines,
                                                            nbk::CodeHuffmanUniChaine &code,
                                                            nbk::CodeHuffmanCalculUniChaine *calcul);
// The same without counting (maps of the heritage entries).
LIBPARLANCE_EXPORT uint64_t SerialiseListeChaineCartePatrimoine(nbk::FluxSortie &flux,
                                                                nbk::ListeC<nbk::ChaineN> const &chaines,
                                                                nbk::CodeHuffmanUniChaine &code);
// Reading appends.
LIBPARLANCE_EXPORT void DeserialiseListeChaineDefinitions(nbk::FluxEntree &flux, nbk::ListeC<nbk::ChaineN> &chaines,
                                                          nbk::CodeHuffmanUniChaine const &code);
// One coded string with its length.
LIBPARLANCE_EXPORT void EcrisChaineCodee(nbk::FluxSortie &flux, nbk::ChaineN const &chaine,
                                         nbk::CodeHuffmanUniChaine &code);
LIBPARLANCE_EXPORT nbk::ChaineN LisChaineCodee(nbk::FluxEntree &flux, nbk::CodeHuffmanUniChaine const &code);

// ---- Records ----

// A string with its marks; Affichage 1: shown between parentheses.
class LIBPARLANCE_EXPORT StructureChMarquesML {
public:
    StructureChMarquesML() = default;
    StructureChMarquesML(StructureChMarquesML const &) = default;
    StructureChMarquesML &operator=(StructureChMarquesML const &) = default;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    virtual ~StructureChMarquesML();
    // String Chaine, Marques, one byte Affichage.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void Lis(nbk::FluxEntree &flux);

    nbk::ChaineN Chaine;
    nbk::ListeC<uint16_t> Marques;
    uint8_t Affichage = 0;
};

// A synonymous variant of a definition: a plain value.
class LIBPARLANCE_EXPORT StructureDefVarSyn {
public:
    // VarElias NoMot, VarElias NoSecondaire, Marques.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    uint32_t NoMot = 0;
    uint32_t NoSecondaire = 0;
    nbk::ListeC<uint16_t> Marques;
};

// A heritage entry of a definition.
class LIBPARLANCE_EXPORT StructureDefListePatrimoineML {
public:
    StructureDefListePatrimoineML() = default;
    StructureDefListePatrimoineML(StructureDefListePatrimoineML const &) = default;
    StructureDefListePatrimoineML &operator=(StructureDefListePatrimoineML const &) = default;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    virtual ~StructureDefListePatrimoineML();
    // String TexteCarte, String TexteSurligne, Cartes, VarElias NoMot.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    uint32_t NoMot = 0;
    nbk::ChaineN TexteCarte;
    nbk::ChaineN TexteSurligne;
    nbk::ListeC<nbk::ChaineN> Cartes;
    // Carried by copies, not stored.
    uint32_t Valeur = 0;
};

// A heritage link of a definition.
class LIBPARLANCE_EXPORT StructureDefLienUnescoML {
public:
    StructureDefLienUnescoML() = default;
    StructureDefLienUnescoML(StructureDefLienUnescoML const &) = default;
    StructureDefLienUnescoML &operator=(StructureDefLienUnescoML const &) = default;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    virtual ~StructureDefLienUnescoML();
    // String Adresse, String Titre.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    void Lis(nbk::FluxEntree &flux);

    nbk::ChaineN Adresse;
    nbk::ChaineN Titre;
};

// One definition.
class LIBPARLANCE_EXPORT StructureDefML {
public:
    StructureDefML() = default;
    StructureDefML(StructureDefML const &) = default;
    StructureDefML &operator=(StructureDefML const &) = default;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    // The code being built from the strings written, or null when none is.
    virtual nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const = 0;
    virtual ~StructureDefML();
    // String Texte, Marques, the concrete part, Exemples, Notes,
    // IdsSousDefinitions, VarSyns (VarElias count, then each), SousNiveaux, Cartes,
    // VarElias NoSens, VarElias Complement, one byte Indicateur. Formulations and
    // the heritage lists belong to the concrete part.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void EcrisPropre(nbk::FluxSortie &flux) const = 0;
    virtual void Lis(nbk::FluxEntree &flux);
    virtual void LisPropre(nbk::FluxEntree &flux) = 0;

    // Its sub-definitions, depth first, each followed by its own; a key met again
    // (a cycle in damaged data) is not followed twice.
    ListeDefinitionsML DonneDefinitions(DonneesDefinitionsML &donnees) const;

    nbk::ChaineN Texte;
    nbk::ListeC<uint16_t> Marques;
    nbk::ListeC<std::shared_ptr<StructureChMarquesML>> Formulations;
    nbk::ListeC<nbk::ChaineN> Exemples;
    nbk::ListeC<nbk::ChaineN> Notes;
    nbk::ListeC<uint64_t> IdsSousDefinitions;
    nbk::ListeC<StructureDefVarSyn> VarSyns;
    nbk::ListeC<nbk::ChaineN> SousNiveaux;
    nbk::ListeC<std::shared_ptr<StructureDefListePatrimoineML>> PatrimoinesEncyclopediques;
    nbk::ListeC<std::shared_ptr<StructureDefLienUnescoML>> LiensPatrimoines;
    nbk::ListeC<nbk::ChaineN> Cartes;
    uint8_t Indicateur = 0;
    uint32_t NoSens = 0;
    uint64_t Complement = 0;
};

// A section of a word's definitions.
class LIBPARLANCE_EXPORT StructureDefSectionML {
public:
    StructureDefSectionML() = default;
    StructureDefSectionML(StructureDefSectionML const &) = default;
    StructureDefSectionML &operator=(StructureDefSectionML const &) = default;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    virtual ~StructureDefSectionML();
    // String Titre, IdsDefinitions.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void Lis(nbk::FluxEntree &flux);

    ListeDefinitionsML DonneDefinitions(DonneesDefinitionsML &donnees) const;

    nbk::ChaineN Titre;
    nbk::ListeC<uint64_t> IdsDefinitions;
};

// A super-sense of a word's definitions.
class LIBPARLANCE_EXPORT StructureDefSuperSensML {
public:
    StructureDefSuperSensML() = default;
    StructureDefSuperSensML(StructureDefSuperSensML const &) = default;
    StructureDefSuperSensML &operator=(StructureDefSuperSensML const &) = default;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;
    virtual ~StructureDefSuperSensML();
    // String Titre, IdsDefinitions, then the concrete part (Sections are the
    // concrete part's).
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void EcrisPropre(nbk::FluxSortie &flux) const = 0;
    virtual void Lis(nbk::FluxEntree &flux);
    virtual void LisPropre(nbk::FluxEntree &flux) = 0;

    // Over its own keys only (its sections are not visited).
    ListeDefinitionsML DonneDefinitions(DonneesDefinitionsML &donnees) const;

    nbk::ChaineN Titre;
    nbk::ListeC<uint64_t> IdsDefinitions;
    nbk::ListeC<std::shared_ptr<StructureDefSectionML>> Sections;
};

// A locution sense.
class LIBPARLANCE_EXPORT StructureSensLocML {
public:
    StructureSensLocML() = default;
    StructureSensLocML(StructureSensLocML const &) = default;
    StructureSensLocML &operator=(StructureSensLocML const &) = default;
    virtual ~StructureSensLocML();
    // VarElias NoLocution, NosAtomes; concrete classes may call this body.
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const = 0;
    virtual void Lis(nbk::FluxEntree &flux);

    uint32_t NoLocution = 0;
    nbk::ListeC<uint32_t> NosAtomes;
};

// The definitions of one word.
class LIBPARLANCE_EXPORT StructureDefsMotML {
public:
    StructureDefsMotML() = default;
    StructureDefsMotML(StructureDefsMotML const &) = default;
    StructureDefsMotML &operator=(StructureDefsMotML const &) = default;
    virtual ~StructureDefsMotML();
    // The concrete part, Marques, IdsDefinitions, NosAtomes, Indicateurs[1],
    // Indicateurs[0] (one byte each).
    virtual uint64_t Ecris(nbk::FluxSortie &flux) const;
    virtual void EcrisPropre(nbk::FluxSortie &flux) const = 0;
    virtual void Lis(nbk::FluxEntree &flux);
    virtual void LisPropre(nbk::FluxEntree &flux) = 0;

    // At least one super-sense, section or direct definition.
    bool AContenu() const;
    // The super-senses' definitions, the sections', then each direct definition
    // followed by its own; each key is followed once.
    ListeDefinitionsML DonneDefinitions(DonneesDefinitionsML &donnees) const;

    nbk::ListeC<uint16_t> Marques;
    nbk::ListeC<std::shared_ptr<StructureDefSuperSensML>> SuperSens;
    nbk::ListeC<std::shared_ptr<StructureDefSectionML>> Sections;
    nbk::ListeC<uint64_t> IdsDefinitions;
    nbk::ListeC<std::shared_ptr<StructureSensLocML>> SensLocutions;
    nbk::ListeC<uint32_t> NosAtomes;
    uint8_t Indicateurs[2] = {0, 0};
};

// Two addresses of the definitions data, stored on 3 bytes each.
struct LIBPARLANCE_EXPORT AdressesDefML {
    uint64_t premiere = 0;
    uint64_t seconde = 0;
};

class LIBPARLANCE_EXPORT SerialiseAdressesDefML {
public:
    static constexpr uint64_t kAdresseMax = 0xFFFFFF;
    // An address above kAdresseMax cannot be read back: the write fails with
    // nbk::exceptions::IndexHorsBorne and writes nothing.
    static uint64_t Ecris(nbk::FluxSortie &flux, AdressesDefML const &adresses);
    static void Lis(nbk::FluxEntree &flux, AdressesDefML &adresses);
};

// The base of the definitions readers: the data file mapped read-only, and two
// streams the concrete reader may set (owned or lent). Not copyable.
class LIBPARLANCE_EXPORT DonneesDefinitionsML {
public:
    // The exceptions of nbk::FichierMMap when the file cannot be mapped.
    explicit DonneesDefinitionsML(UniChemin const &chemin);
    DonneesDefinitionsML(DonneesDefinitionsML const &) = delete;
    DonneesDefinitionsML &operator=(DonneesDefinitionsML const &) = delete;
    virtual ~DonneesDefinitionsML();

    // The definitions of a word; null when it has none.
    virtual std::shared_ptr<StructureDefsMotML> DonneStructureDefsMot(unsigned noMot) = 0;
    // The definition of a key; null when there is none.
    virtual std::shared_ptr<StructureDefML> DonneStructureDef(uint64_t cle) = 0;

protected:
    // Sets a stream; an owned one is deleted with the reader or when replaced.
    void MetsFlux(int numero, nbk::FluxEntree *flux, bool possede);

    nbk::FichierMMap monFichier;
    nbk::FluxEntree *flux[2] = {nullptr, nullptr};
    bool fluxPossede[2] = {false, false};
    // A class-wide lock for the concrete readers' use of their shared streams.
    static nbk::DMutex monMutex;
};

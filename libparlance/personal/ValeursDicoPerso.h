#pragma once

// The plain value records that the engine exchanges with the personal-dictionary
// services, the synchronisation and its own personal-dictionary engine: word
// references, sharing information and synchronisation instructions of a
// dictionary, the complementary information a personal context keeps for its
// dictionaries, the description of a listed dictionary and of one alert rule, the
// answers to an addition, an import and an export, and the streams that carry a
// dictionary's stored data.
//
// Every record owns its strings and containers, copies deeply and moves cheaply
// (a moved-from record keeps valid, empty members); only the stream records share
// their streams with their copies.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/FluxDicoPerso.h"
#include "libparlance/readers/FusionInfosDicos.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace dicoperso {

// The kinds of dictionary as a mask.
enum eMasqueTypeDico : uint32_t {
    kMasqueDicoPerso = 1,
    kMasqueListeAlertes = 2,
};

// A word of a dictionary: its encoded fragment, written form and category.
struct RefMot {
    UniChaine fragmentEncoday;
    nbk::ChaineN mot;
    UniChaine categ;

    bool operator==(RefMot const &) const = default;
};

// A word as a reference (alternative 0) or as a plain written form (alternative 1).
using DesignationMot = std::variant<RefMot, nbk::ChaineN>;

// Sharing of a dictionary with the online account. A dictionary without it counts
// as the user's own; the user's own without an online identifier is a local one.
struct InfoPartageDico {
    // The state bit: the content was received outside a synchronisation pull.
    static constexpr uint32_t kRecuHorsPull = 2;

    bool partage = false;
    bool aMoi = true;
    bool impose = false;
    bool abonnementPublic = false;
    std::optional<UniChaine> guid;
    std::optional<UniChaine> texte2;
    std::optional<uint32_t> valeur;
    uint8_t octet = 0;
    std::optional<UniChaine> textePublic;
    uint8_t octet2 = 0;
    uint8_t octet3 = 0;
    uint32_t etat = 0;

    bool operator==(InfoPartageDico const &) const = default;
};

// What clients see of the sharing: the four flags and the public text.
struct InfoPartageDicoPublique {
    InfoPartageDicoPublique() = default;
    explicit InfoPartageDicoPublique(InfoPartageDico const &info)
        : partage(info.partage), aMoi(info.aMoi), impose(info.impose), abonnementPublic(info.abonnementPublic),
          textePublic(info.textePublic)
    {
    }
    InfoPartageDicoPublique(bool partage, bool aMoi, bool impose, bool abonnementPublic,
                            std::optional<UniChaine> textePublic)
        : partage(partage), aMoi(aMoi), impose(impose), abonnementPublic(abonnementPublic),
          textePublic(std::move(textePublic))
    {
    }

    bool partage = false;
    bool aMoi = true;
    bool impose = false;
    bool abonnementPublic = false;
    std::optional<UniChaine> textePublic;

    bool operator==(InfoPartageDicoPublique const &) const = default;
};

enum eTypeAjustement : int32_t {
    kRemplacerIdDicoPourPush = 1,
    kRemplacerIdDicoPourFusion = 2,
    kTypeAjustementMax = 3,
};

// The replacement of a dictionary identifier.
struct DetailsRemplacerIdDico {
    nbk::ChaineN avant;
    nbk::ChaineN apres;

    bool operator==(DetailsRemplacerIdDico const &) const = default;
};

// An adjustment the synchronisation applies once. Default: empty details.
struct AjustementDicos {
    std::array<uint8_t, 16> identifiant{};
    eTypeAjustement type = kTypeAjustementMax;
    eTypeDico typeDico = kDicoPerso;
    int64_t dateCreation = 0;
    std::variant<DetailsRemplacerIdDico> details;

    bool operator==(AjustementDicos const &) const = default;
};

// The synchronisation instructions: suspended dictionaries by kind, and what
// changed in each since its synchronisation was suspended.
struct ConsignesSynchroDicos {
    std::map<eTypeDico, std::set<nbk::ChaineN>> dicosSuspendus;
    std::map<nbk::ChaineN, std::set<uint32_t>> motsModifies;
    std::map<nbk::ChaineN, std::set<nbk::ChaineN>> alertesModifiees;
};

// One change of instructions: suspend (true) or resume a dictionary, and the
// information that replaces its stored one, when present.
struct ChangementConsigneSynchro {
    nbk::ChaineN identifiant;
    bool suspendre = false;
    std::optional<InfoDico> nouvellesInfos;
};

struct InfoDicoAPlat {
    eTypeDico type = kDicoPerso;
    nbk::ChaineN identifiant;
    InfoDico info;
};

struct InfoPartageDicoAPlat {
    eTypeDico type = kDicoPerso;
    nbk::ChaineN identifiant;
    InfoPartageDico info;
};

// A dictionary as listed to clients.
struct Dico {
    Dico() = default;
    Dico(nbk::ChaineN identifiant, nbk::ChaineN nom, uint32_t nbMots, bool actif, eTypeDico type,
         std::optional<InfoPartageDicoPublique> partage, bool synchroSuspendue, uint64_t nbMotsModifies,
         std::optional<InfoDico> informations)
        : identifiant(std::move(identifiant)), nom(std::move(nom)), nbMots(nbMots), nbMotsModifies(nbMotsModifies),
          actif(actif), type(type), partage(std::move(partage)), synchroSuspendue(synchroSuspendue),
          informations(std::move(informations))
    {
    }

    nbk::ChaineN identifiant;
    nbk::ChaineN nom;
    uint32_t nbMots = 0;
    uint64_t nbMotsModifies = 0;
    bool actif = false;
    eTypeDico type = kDicoPerso;
    std::optional<InfoPartageDicoPublique> partage;
    bool synchroSuspendue = false;
    std::optional<InfoDico> informations;
};

// Chosen written forms: all of them, or the listed ones.
struct VariantesChoisies {
    bool tout = true;
    std::vector<nbk::ChaineN> formes;
};

// The detail of one alert rule as handed to clients.
struct DetailAlerte {
    struct Flexion {
        uint16_t noFlexion = 0;
        uint8_t flexionChoisie = 0;
        VariantesChoisies variantes;
    };

    // 0 French alone, 1 English alone, 2 otherwise.
    int32_t langue = 2;
    DesignationMot declencheur;
    DesignationMot correction;
    int32_t casse = 0;
    int32_t type = 0;
    nbk::ChaineN titre;
    nbk::ChaineN explication;
    VariantesChoisies variantes;
    bool toutesFlexions = true;
    // Filled only when toutesFlexions is false, in the order of the inflections.
    std::vector<Flexion> flexions;
    std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> declencheursSupp;
    std::vector<std::pair<UniChaine, int32_t>> exemples;
};

// The answer to the addition of a dictionary.
struct ReponseAjoutDico {
    enum eStatut : int32_t {
        kAjoute = 0,
        kDejaPresent = 1,
        kTypeInconnu = 2,
        kTropGrand = 3,
        kEchec = 4,
    };

    eStatut statut = kEchec;
    std::optional<eTypeDico> type;
    std::array<bool, 3> drapeaux{};
    std::optional<nbk::ChaineN> identifiant;
    std::optional<UniChaine> nomExistant;
};

// The result of an import into a dictionary or an alert list.
struct ResultatImportation {
    static constexpr uint32_t kErreurAlertes = 4;
    static constexpr uint32_t kErreurRecuperable = 16;
    static constexpr uint32_t kLigneNonReconnue = 32;

    int32_t lignesTraitees = 0;
    int32_t lignesIgnorees = 0;
    int32_t entreesAjoutees = 0;
    std::vector<std::pair<uint32_t, nbk::ChaineN>> erreurs;
    std::set<uint32_t> motsImportes;
    std::set<nbk::ChaineN> alertesImportees;

    bool AErreurs() const { return !erreurs.empty(); }
};

// The file suggested for an export.
struct InfoExportation {
    enum eFormat : int32_t { kTexte = 1, kXML = 2, kListeAlertes = 3 };

    eTypeDico type = kDicoPerso;
    UniChaine nomFichier;
    eFormat format = kTexte;
};

// An inflected form of a word.
struct Flexion {
    uint8_t type = 0;
    nbk::ChaineN forme;
};

struct DicoOrphelin {
    UniChaine texte;
    int32_t valeur = 0;
    nbk::ChaineN identifiant;
};

struct DicoPublic {
    UniChaine texte;
    int32_t valeur = 0;
    UniChaine texte2;
    Informations informations;
    bool drapeau = false;
    std::optional<UniChaine> texte3;

    bool operator==(DicoPublic const &) const = default;
};

} // namespace dicoperso

// The complementary information a personal context keeps on its personal
// dictionaries: the table itself is the information by kind and dictionary; then
// the sharing by kind and dictionary, the synchronisation instructions and the
// pending adjustments. Empty when built.
class LIBPARLANCE_EXPORT DicoInfosComplementaires : public dicoperso::TableInfosDicos {
public:
    using dicoperso::TableInfosDicos::TableInfosDicos;

    std::map<dicoperso::eTypeDico, std::map<nbk::ChaineN, dicoperso::InfoPartageDico>> partages;
    dicoperso::ConsignesSynchroDicos consignes;
    std::map<std::array<uint8_t, 16>, dicoperso::AjustementDicos> ajustements;
};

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
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/InfosDicos.h"
#include "libparlance/types/FluxDicoPerso.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace dicoperso {

// The kinds of dictionary as a mask.
enum eMasqueTypeDico : uint32_t {
    MasqueDicoMots = 1,
    MasqueDicoAlertes = 2,
    MasqueTousLesDicos = 3,
};

// The mask bit of a kind: 1 for word dictionaries, 2 for alert-rule lists, 0 for
// any other value.
LIBPARLANCE_EXPORT eMasqueTypeDico DonneMasquePourTypeDico(eTypeDico type);

// Whether the mask takes the kind. A kind without a mask bit is taken by every
// mask.
LIBPARLANCE_EXPORT bool MasquePrendType(uint32_t masque, eTypeDico type);

// A word of a dictionary: its encoded fragment, written form and category label.
struct RefMot {
    UniChaine fragment;
    nbk::ChaineN graphie;
    UniChaine chaineCategorie;

    bool operator==(RefMot const &) const = default;
};

// A word as a reference (alternative 0) or as a plain written form (alternative 1).
using DesignationMot = std::variant<RefMot, nbk::ChaineN>;

// Sharing of a dictionary with the online account. A dictionary without it counts
// as the user's own; the user's own without an online identifier is a local one.
struct InfoPartageDico {
    bool estPartageay = false;
    bool estProprietaire = true;
    // Set by the owner together with the sharing.
    bool estImposay = false;
    // Set by the owner together with the sharing; on a dictionary of someone else,
    // a public subscription.
    bool estAbonnementPublic = false;
    std::optional<UniChaine> guid;
    std::optional<UniChaine> nom;
    std::optional<int32_t> version;
    uint8_t typeDocument = 0;
    // The owner's user name (the new owner's after a transfer).
    std::optional<UniChaine> nomUtilisateur;
    // Modified in the online account; every change of the sharing made here clears it.
    bool estModifiay = false;
    // Deleted by the user: the deletion is still to reach the online account.
    bool estSupprimay = false;
    // 0 content held, 1 deleted locally after a transfer or the end of a
    // subscription, 2 received outside a pull.
    int32_t etatContenu = 0;

    bool EstContenuRecuHorsPull() const { return ((etatContenu >> 1) & 1) != 0; }

    bool operator==(InfoPartageDico const &) const = default;
};

// What anyone may see of the sharing: the four flags and the owner's user name.
struct InfoPartageDicoPublique {
    InfoPartageDicoPublique() = default;
    explicit InfoPartageDicoPublique(InfoPartageDico const &info)
        : estPartageay(info.estPartageay), estProprietaire(info.estProprietaire), estImposay(info.estImposay),
          estAbonnementPublic(info.estAbonnementPublic), nomUtilisateur(info.nomUtilisateur)
    {
    }
    InfoPartageDicoPublique(bool estPartageay, bool estProprietaire, bool estImposay, bool estAbonnementPublic,
                            std::optional<UniChaine> nomUtilisateur)
        : estPartageay(estPartageay), estProprietaire(estProprietaire), estImposay(estImposay),
          estAbonnementPublic(estAbonnementPublic), nomUtilisateur(std::move(nomUtilisateur))
    {
    }

    bool estPartageay = false;
    bool estProprietaire = true;
    bool estImposay = false;
    bool estAbonnementPublic = false;
    std::optional<UniChaine> nomUtilisateur;

    bool operator==(InfoPartageDicoPublique const &) const = default;
};

enum eTypeAjustement : int32_t {
    RemplacerIdDicoPourPush = 1,
    RemplacerIdDicoPourFusion = 2,
    // An upper bound, not a kind.
    BorneSuperieure = 3,
};

// The replacement of a dictionary identifier.
struct DetailsRemplacerIdDico {
    nbk::ChaineN idDicoAvant;
    nbk::ChaineN idDicoApres;

    bool operator==(DetailsRemplacerIdDico const &) const = default;
};

// An adjustment of dictionary identifiers that the synchronisation applies once.
// Ordered by creation date, then by the bytes of its identity.
struct LIBPARLANCE_EXPORT AjustementDicos {
    std::array<uint8_t, 16> id{};
    eTypeAjustement type = BorneSuperieure;
    eTypeDico typeDico = TypeDicoMots;
    // Milliseconds since 1970-01-01 UTC.
    int64_t dateCreation = 0;
    std::variant<DetailsRemplacerIdDico> details;

    // A new adjustment of that type and kind, created now, with a random identity
    // and a new random dictionary identifier replacing the old one.
    static AjustementDicos DonneNouveauRemplacementIdDico(eTypeAjustement type, eTypeDico typeDico,
                                                          nbk::ChaineN const &idDicoAvant);

    std::optional<nbk::ChaineN> DonneIdDicoApres() const;
    // The creation date in local time, "%FT%T%z"; empty when the date cannot be
    // converted.
    std::string DonneDateCreationLisible() const;
    // One line for the journal: identity, type, kind, date and details.
    std::string DonneChainePourJournal() const;

    bool operator==(AjustementDicos const &) const = default;
    bool operator<(AjustementDicos const &autre) const;
};

// The synchronisation instructions: suspended dictionaries by kind, and what
// changed in each since its synchronisation was suspended. Modifications are only
// recorded for a suspended dictionary; re-activating it drops them.
class LIBPARLANCE_EXPORT ConsignesSynchroDicos {
public:
    std::map<eTypeDico, std::set<nbk::ChaineN>> dicosSuspendus;
    std::map<nbk::ChaineN, std::set<uint32_t>> motsModifiays;
    std::map<nbk::ChaineN, std::set<nbk::ChaineN>> alertesModifiees;

    void SuspendsSynchroPourDico(eTypeDico type, nbk::ChaineN const &idDico);
    void ActiveSynchroPourDico(eTypeDico type, nbk::ChaineN const &idDico);
    // The dictionary was deleted or forgotten.
    void ReagisASuppressionDico(eTypeDico type, nbk::ChaineN const &idDico) { ActiveSynchroPourDico(type, idDico); }
    // The dictionary's identifier was replaced.
    void ReagisARemplacementIdDico(eTypeDico type, nbk::ChaineN const &idDico)
    {
        ActiveSynchroPourDico(type, idDico);
    }
    bool EstSynchroSuspenduePourDico(eTypeDico type, nbk::ChaineN const &idDico) const;
    std::set<nbk::ChaineN> DonneIdentsDicosSuspendusPourType(eTypeDico type) const;

    void ReagisAModificationMot(nbk::ChaineN const &idDico, uint32_t noMot);
    void ReagisAModificationAlerte(nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte);
    bool EstMotModifiay(nbk::ChaineN const &idDico, uint32_t noMot) const;
    bool EstAlerteModifiee(nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte) const;

    // Empties the suspended sets of the kinds the mask takes, and the recorded
    // words (bit 1) or rules (bit 2).
    void OubliePourTypes(uint32_t masque);
    bool AConsignesPourTypes(uint32_t masque) const;
    // No dictionary is suspended.
    bool EstVide() const;

    void InitialiseParCopie(ConsignesSynchroDicos const &autre);
    // The three-way merge of the suspended sets and of the recorded modifications:
    // the side whose presence differs from the base wins. The receiver must not be
    // one of the three inputs.
    void InitialiseParFusion(ConsignesSynchroDicos const &base, ConsignesSynchroDicos const &premier,
                             ConsignesSynchroDicos const &second);
};

// One change of instructions: suspend (true) or resume a dictionary, and the
// information that replaces its stored one, when present.
struct ChangementConsigneSynchro {
    nbk::ChaineN idDico;
    bool suspendre = false;
    std::optional<InfoDico> infoDico;
};

struct InfoDicoAPlat {
    eTypeDico type = TypeDicoMots;
    nbk::ChaineN identifiant;
    InfoDico info;
};

struct InfoPartageDicoAPlat {
    eTypeDico type = TypeDicoMots;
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
    eTypeDico type = TypeDicoMots;
    std::optional<InfoPartageDicoPublique> partage;
    bool synchroSuspendue = false;
    std::optional<InfoDico> informations;
};

// Chosen written forms: tout is non-zero when every form is taken (the rule
// does not test them); otherwise the listed ones.
struct VariantesChoisies {
    uint8_t tout = 1;
    std::vector<nbk::ChaineN> formes;

    bool operator==(VariantesChoisies const &) const = default;
};

enum eTypeAlerte : int32_t {};
enum eTypeCasseAlerte : int32_t {};

// The detail of one alert rule as handed to clients. The service fills it from
// the rule; the engine only copies and compares it.
struct DetailAlerte {
    struct Flexion {
        uint16_t noFlexion = 0;
        uint8_t flexionChoisie = 0;
        VariantesChoisies variantes;

        bool operator==(Flexion const &) const = default;
    };

    // 0 French alone, 1 English alone, 2 otherwise.
    int32_t langue = 2;
    DesignationMot declencheur;
    DesignationMot correction;
    eTypeAlerte typeAlerte{};
    eTypeCasseAlerte typeCasse{};
    nbk::ChaineN titre;
    nbk::ChaineN explication;
    VariantesChoisies variantes;
    bool toutesFlexions = true;
    // Filled only when toutesFlexions is false, in the order of the inflections.
    std::vector<Flexion> flexions;
    std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> declencheursSupplementaires;
    std::vector<std::pair<UniChaine, int32_t>> exemples;

    bool operator==(DetailAlerte const &) const = default;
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

// The result of an import into a dictionary or an alert list: the counts of the
// engine's import report, the errors, and the words or rules the import added.
struct ResultatImportation {
    static constexpr uint32_t kErreurAlertes = 4;
    static constexpr uint32_t kErreurRecuperable = 16;
    static constexpr uint32_t kLigneNonReconnue = 32;

    int32_t lignesTraitees = 0;
    int32_t lignesIgnorees = 0;
    int64_t entreesAjoutees = 0;
    std::vector<ErreurImportation> erreurs;
    std::set<uint32_t> motsImportes;
    std::set<nbk::ChaineN> alertesImportees;

    bool ADesErreurs() const { return !erreurs.empty(); }
};

// The file suggested for an export.
struct InfoExportation {
    enum eFormat : int32_t { kTexte = 1, kXML = 2, kListeAlertes = 3 };

    eTypeDico type = TypeDicoMots;
    UniChaine nomFichier;
    eFormat format = kTexte;
};

// An inflected form of a word: its inflection type and its text.
struct Flexion {
    uint8_t id = 0;
    nbk::ChaineN graphie;

    bool operator==(Flexion const &) const = default;
};

// The categories of the service, one enumeration per language of the word,
// contiguous from 0: French 0 to 8, English 0 to 6, multilingual 0 (proper noun)
// and 1 (acronym).
enum class CategorieFR : int32_t {};
enum class CategorieEN : int32_t {};
enum class CategorieML : int32_t {};

// One translation of a word: its primary keys (word, variant, inflection), its
// encoded fragment and written form, and whether it is a personal-dictionary word.
struct TraductionMot {
    UniChaine idMot;
    UniChaine idMotVariante;
    UniChaine idMotFlexion;
    UniChaine fragment;
    UniChaine graphie;
    bool estPerso = false;

    bool operator==(TraductionMot const &) const = default;
};

// A word of a French (DetailMotFR), English (DetailMotEN) or bilingual
// (DetailMotML, a definition in each language and no translations) personal
// dictionary, as the service exchanges it. attributs are trait numbers.
struct DetailMotFR {
    CategorieFR categorie{};
    nbk::ChaineN graphie;
    std::vector<Flexion> flexions;
    std::vector<uint32_t> attributs;
    nbk::ChaineN definitionFR;
    std::vector<TraductionMot> traductions;

    bool operator==(DetailMotFR const &) const = default;
};

struct DetailMotEN {
    CategorieEN categorie{};
    nbk::ChaineN graphie;
    std::vector<Flexion> flexions;
    std::vector<uint32_t> attributs;
    nbk::ChaineN definitionEN;
    std::vector<TraductionMot> traductions;

    bool operator==(DetailMotEN const &) const = default;
};

struct DetailMotML {
    CategorieML categorie{};
    nbk::ChaineN graphie;
    std::vector<Flexion> flexions;
    std::vector<uint32_t> attributs;
    nbk::ChaineN definitionFR;
    nbk::ChaineN definitionEN;

    bool operator==(DetailMotML const &) const = default;
};

using DetailMot = std::variant<DetailMotFR, DetailMotEN, DetailMotML>;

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
// dictionaries: their information and their sharing by kind and identifier, the
// synchronisation instructions and the pending adjustments. Empty when built; an
// entry of a kind, once made, is emptied by the unload functions, never removed.
class LIBPARLANCE_EXPORT DicoInfosComplementaires {
public:
    dicoperso::TableInfosDicos infosDicos;
    std::map<dicoperso::eTypeDico, std::map<nbk::ChaineN, dicoperso::InfoPartageDico>> infosPartageDicos;
    dicoperso::ConsignesSynchroDicos consignes;
    std::set<dicoperso::AjustementDicos> ajustements;
};

#pragma once

// The client's detections list (LDD): the tree model of an interface's detections
// panel, over the mirror ClientCorrecteurAsync. It keeps two trees of ELDD nodes:
// the global tree, which mirrors every global detection the corrector announced
// (groups with their occurrences as children), and the display tree, which mirrors
// what the panel shows for one prism (roots, prism nodes, language nodes, sentence
// and global detections).
//
// Every change to a tree is reported as one edit action (ActionLDD) that the
// interface replays on its own widget tree: insert node n under parent p at sibling
// position i, remove the node at position i under p (with its subtree), or move it.
// The actions carry identifiers only; the interface reads texts, flags and
// attributes from the tree's nodes when it replays an insertion. The edit iterators
// (IterateursListeDetections.h) give one action per step.
//
// Invariants: every edge's child is a node; a node's idParent is its edge's parent;
// siblings stand in ComparateurNoeuds order; language nodes exist only in the
// display tree, under prism nodes; one node and one edge per identifier (inserting
// a known identifier again gives no action, or a move to its new parent).
//
// An LDD is used on one thread, with its mirror, which must outlive it and must not
// change during a call. Log lines go to glog at verbose level 1, with identifiers
// only. A valueless attributes variant raises std::bad_variant_access.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/Detection.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/ResultatsAnalyse.h"

enum class eLangue : int32_t;

namespace correcteur::async {

class ClientCorrecteurAsync;
namespace evenements {
struct NouvellesDetectionsGlobales;
struct SuppressionDetectionsGlobales;
} // namespace evenements

// Four flags for the interface, bit 0 first.
struct LIBQUORVEL_EXPORT OptionsELDD {
    uint8_t estGroupe : 1 = 0;
    uint8_t estEntete : 1 = 0;
    uint8_t estIncoherence : 1 = 0;
    uint8_t estRepetition : 1 = 0;

    bool operator==(OptionsELDD const &) const = default;
};

struct LIBQUORVEL_EXPORT AttributsAucun {
    bool operator==(AttributsAucun const &) const = default;
};
struct LIBQUORVEL_EXPORT AttributsChaine {
    nbk::ChaineN chaine;
    bool operator==(AttributsChaine const &) const = default;
};
// A root: one per prism tree.
struct LIBQUORVEL_EXPORT AttributsRacine {
    IdPrisme prisme;
    bool operator==(AttributsRacine const &) const = default;
};
// A prism node: a sub-category under a root.
struct LIBQUORVEL_EXPORT AttributsIdPrisme {
    IdPrisme prisme;
    bool operator==(AttributsIdPrisme const &) const = default;
};
// A language node (display tree only): 1 French, 2 English.
struct LIBQUORVEL_EXPORT AttributsLangue {
    eLangue langue{};
    bool operator==(AttributsLangue const &) const = default;
};
// A sentence or global detection: its sentence, its bounds in the sentence and
// its language.
struct LIBQUORVEL_EXPORT AttributsDetection {
    ReferenceIdentificateurPhrase phrase;
    int32_t borneDebut = 0;
    int32_t borneFin = 0;
    eLangue langue{};
    bool operator==(AttributsDetection const &) const = default;
};

using AttributsELDD = std::variant<AttributsAucun, AttributsChaine, AttributsRacine, AttributsIdPrisme,
                                   AttributsLangue, AttributsDetection>;

// One node of the list.
struct LIBQUORVEL_EXPORT ELDD {
    nbk::ChaineN texte;
    Uuid id{};
    Uuid idParent{};
    OptionsELDD options;
    AttributsELDD attributs;

    bool operator==(ELDD const &) const = default;
};

// The edit actions an interface replays.
struct LIBQUORVEL_EXPORT ActionNoOp {
    bool operator==(ActionNoOp const &) const = default;
};
template <class T> struct ActionInsereNoeud {
    Uuid noeud{};
    Uuid parent{};
    uint64_t indice = 0;
    bool operator==(ActionInsereNoeud const &) const = default;
};
template <class T> struct ActionSupprimeNoeud {
    Uuid noeud{};
    Uuid parent{};
    uint64_t indice = 0;
    bool operator==(ActionSupprimeNoeud const &) const = default;
};
template <class T> struct ActionDeplaceNoeud {
    Uuid noeud{};
    Uuid ancienParent{};
    Uuid nouveauParent{};
    uint64_t ancienIndice = 0;
    uint64_t nouvelIndice = 0;
    bool operator==(ActionDeplaceNoeud const &) const = default;
};
using ActionLDD =
    std::variant<ActionNoOp, ActionInsereNoeud<ELDD>, ActionSupprimeNoeud<ELDD>, ActionDeplaceNoeud<ELDD>>;

template <class T> class GrapheGenerique;
class IterateurInserePhrase;
class IterateurInvalidePhrase;
class IterateurLiberePhrase;

// A tree of ELDD nodes: the nodes by id, the edges sorted by parent id (so that the
// children of one parent form one run, in sibling order) and the roots in creation
// order. Its sibling order reads the mirror's sentence table.
template <> class LIBQUORVEL_EXPORT GrapheGenerique<ELDD> {
public:
    using Noeuds = std::unordered_map<Uuid, ELDD, boost::hash<Uuid>>;
    using Lien = std::pair<Uuid, Uuid>;
    using Liens = std::vector<Lien>;
    using iterator = Noeuds::iterator;
    using const_iterator = Noeuds::const_iterator;

    explicit GrapheGenerique(ClientCorrecteurAsync const &client);
    GrapheGenerique(GrapheGenerique const &autre);
    GrapheGenerique(GrapheGenerique &&autre) noexcept;
    GrapheGenerique &operator=(GrapheGenerique const &autre);
    GrapheGenerique &operator=(GrapheGenerique &&autre) noexcept;
    ~GrapheGenerique();

    // Inserts the node under the parent at its sorted place (before its equals).
    // A known id gives no action when it already stands under that parent, else a
    // move of the existing node to the new parent.
    ActionLDD Ajoute(ELDD e, Uuid const &parent);
    iterator AjouteRacine(ELDD e);
    // Removes the node alone (its children stay attached to its id); no action
    // for an unknown id or a root.
    ActionLDD RetireNoeud(Uuid const &id);
    // Removes the node and its subtree: one action for the whole.
    ActionLDD SupprimeNoeud(Uuid const &id);
    void Vide();

    std::pair<Liens::const_iterator, Liens::const_iterator> Enfants(Uuid const &id) const;
    std::pair<Liens::iterator, Liens::iterator> Enfants(Uuid const &id);
    // Whether sibling a goes before sibling b.
    bool Avant(ELDD const &a, ELDD const &b) const;

    iterator find(Uuid const &id) { return noeuds.find(id); }
    const_iterator find(Uuid const &id) const { return noeuds.find(id); }
    iterator end() { return noeuds.end(); }
    const_iterator end() const { return noeuds.end(); }

    struct ContexteTri {
        GrapheGenerique const *graphe = nullptr;
        ClientCorrecteurAsync const *client = nullptr;
    };

    Noeuds noeuds;
    Liens liens;
    std::vector<Uuid> racines;
    ContexteTri contexteTri;
};

using GrapheLDD = GrapheGenerique<ELDD>;

// Sibling order of the list: prism nodes by prism, language nodes by language,
// each language node before the detections of its language, detections by
// language, sentence start in the text, start and end; detections without a
// sentence last.
LIBQUORVEL_EXPORT bool ComparateurNoeuds(ELDD const &a, ELDD const &b, ClientCorrecteurAsync const &client);

// The label of a prism node; empty for a prism without one of its own (an
// interface reads its title from the prism tree, Filtre::DonneChainePourTitre).
LIBQUORVEL_EXPORT nbk::ChaineN LibellePrisme(IdPrisme prisme);
// The text of the detection's note for the two kinds that have one, else empty.
LIBQUORVEL_EXPORT nbk::ChaineN TexteDeDetection(std::vector<correcteur::analyse::Apostille> const &apostilles,
                                                correcteur::analyse::Detection const &d);
// The language of the last segment starting at or before the position (the first
// segment before them all); 0 without segments.
LIBQUORVEL_EXPORT eLangue LangueALaPosition(std::vector<correcteur::analyse::Segment> const &segments,
                                            int32_t position);
// The language of a language or detection node, else 0.
LIBQUORVEL_EXPORT int32_t LangueDeNoeud(AttributsELDD const &attributs);

// The prism of an error type (0 for an unlisted type), of a kind of global
// detections (none for kind 2 and unknown kinds), of a sentence detection.
LIBQUORVEL_EXPORT IdPrisme PrismePourTypeErreur(correcteur::analyse::TypeErreur type);
LIBQUORVEL_EXPORT std::optional<IdPrisme> PrismePourDetectionsGlobales(int32_t typeDetections);
LIBQUORVEL_EXPORT IdPrisme PrismeDeDetection(correcteur::analyse::Detection const &d);

// What an inserting iterator does next.
enum ModeInsertion : int32_t { Normal = 0, AjouterFrancais = 1, AjouterAnglais = 2, Termine = 3 };

class LIBQUORVEL_EXPORT LDD {
public:
    using Enfants_t = std::pair<GrapheLDD::Liens::const_iterator, GrapheLDD::Liens::const_iterator>;
    using Incomplets = std::vector<correcteur::analyse::DetectionGlobale>;

    explicit LDD(ClientCorrecteurAsync const &client);
    LDD(LDD const &autre);
    LDD(LDD &&autre) noexcept;
    LDD &operator=(LDD const &autre);
    LDD &operator=(LDD &&autre) noexcept;
    ~LDD();

    GrapheLDD &Graphe(bool vue) { return vue ? grapheAffichage : grapheGlobal; }
    Incomplets &IncompletsDe(bool vue) { return vue ? incompletsAffichage : incompletsGlobaux; }
    ClientCorrecteurAsync const &DonneClient() const { return *client; }

    // Creation of nodes.
    GrapheLDD::iterator AjouteRacine(GrapheLDD &graphe, IdPrisme prisme);
    ActionLDD AjouteNoeud(GrapheLDD &graphe, IdPrisme prisme, Uuid const &parent);
    ActionLDD AjouteNoeud(eLangue langue, Uuid const &parent);
    ActionLDD AjouteNoeud(std::vector<correcteur::analyse::Apostille> const &apostilles,
                          std::vector<correcteur::analyse::Segment> const &segments, Uuid const &idPhrase,
                          correcteur::analyse::Detection const &d, Uuid const &parent);
    // A global detection's node; ActionNoOp when it went to the invalidated nodes.
    ActionLDD AjouteNoeud(GrapheLDD &graphe, correcteur::analyse::DetectionGlobale const &g, Uuid const &parent,
                          bool vue, std::optional<correcteur::analyse::DetectionGlobale> const &premiere);
    void AjouteNoeudInvalide(ReferenceIdentificateurPhrase const &r, ELDD e);

    // Look-ups.
    GrapheLDD::iterator TrouveRacine(GrapheLDD &graphe, IdPrisme prisme);
    GrapheLDD::iterator TrouveNoeud(GrapheLDD &graphe, IdPrisme prisme);
    Incomplets::iterator TrouveParentIncomplet(Uuid const &id, bool vue);
    Enfants_t Enfants(GrapheLDD const &graphe, Uuid const &id) const { return graphe.Enfants(id); }
    std::size_t NbEnfants(GrapheLDD const &graphe, Uuid const &id) const;
    bool NoeudEstPrismeEtAUnEnfant(GrapheLDD const &graphe, Uuid const &id) const;
    static int NbLangueDansQuorvel() { return 2; }
    void ViderAffichage();

    // Language nodes under prism nodes of the display tree.
    bool DoitAjouterNoeudsLangue(Enfants_t enfants, eLangue langue) const;
    bool NoeudLangueExiste(Enfants_t enfants, eLangue langue) const;
    bool DoitSupprimerNoeudsLangue(Enfants_t enfants, std::size_t nb) const;
    bool DoitSupprimerNoeudsLangue(Uuid const &id) const;
    GrapheLDD::iterator TrouveNoeudLanguePourSuppression(Enfants_t enfants, eLangue langue);
    uint64_t NbEnfantsSansNoeudsLangue(GrapheLDD const &graphe, Uuid const &id) const;
    std::optional<ActionInsereNoeud<ELDD>> AjouteNoeudsLanguePourPrisme(Uuid const &prisme, eLangue langue,
                                                                       bool &ajoutEnCours);
    bool PlusieursLanguesDansPrisme(Enfants_t enfants, std::size_t nb) const;
    ModeInsertion DonneModeInsertion(Uuid const &idPhrase, Uuid const &prisme, int32_t borneDebut);
    ActionLDD SupprimeNoeudLangue(Uuid const &prisme, eLangue langue);
    // The prism node (or root) a global detection goes under: an insertion when a
    // prism node had to be made first (the node iterator is then the end).
    std::pair<ActionLDD, GrapheLDD::iterator>
    TrouveOuCreeNoeudPrisme(GrapheLDD &graphe, std::optional<IdPrisme> prisme,
                            std::optional<correcteur::analyse::AttributsDetectionGlobale> const &attributs);

    // Keeping the global tree up to date, actions dropped.
    void InsereDetectionsGlobales(evenements::NouvellesDetectionsGlobales const &e,
                                  ClientCorrecteurAsync const &client);
    void SupprimeDetectionsGlobales(evenements::SuppressionDetectionsGlobales const &e);
    void RessuscitePhrase(ClientCorrecteurAsync const &client, Uuid const &idPhrase);

    // The walks of one sentence for the display tree of a prism, as (first, end)
    // (IterateursListeDetections.h).
    std::pair<IterateurInserePhrase, IterateurInserePhrase> InserePhrase(ClientCorrecteurAsync const &client,
                                                                          Uuid const &idPhrase, IdPrisme prisme);
    std::pair<IterateurInvalidePhrase, IterateurInvalidePhrase>
    InvalidePhrase(ClientCorrecteurAsync const &client, Uuid const &idPhrase, IdPrisme prisme);
    std::pair<IterateurLiberePhrase, IterateurLiberePhrase> LiberePhrase(ClientCorrecteurAsync const &client,
                                                                          Uuid const &idPhrase, IdPrisme prisme);

    // The reference the mirror's context gives for a sentence (default when none).
    ReferenceIdentificateurPhrase Reference(Uuid const &idPhrase) const;

    ClientCorrecteurAsync const *client;
    GrapheLDD grapheGlobal;
    GrapheLDD grapheAffichage;
    std::multimap<ReferenceIdentificateurPhrase, Uuid> noeudsGlobauxParPhrase;
    std::multimap<ReferenceIdentificateurPhrase, ELDD> noeudsInvalides;
    Incomplets incompletsGlobaux;
    Incomplets incompletsAffichage;
};

// The uuid a sentence reference holds.
LIBQUORVEL_EXPORT Uuid UuidDeReference(ReferenceIdentificateurPhrase const &r);

// What broke in the list's invariants (empty when they hold): edges whose child
// is not a node, nodes whose parent is not their edge's, siblings out of order,
// language nodes outside prism nodes of the display tree, duplicate edges. The
// order of two detections follows the mirror's sentence table, which moves under
// the list when a sentence is announced after detections that name it:
// entrePhrases false leaves the order between detections out.
LIBQUORVEL_EXPORT std::string VerifieInvariantsLDD(LDD const &ldd, bool entrePhrases = true);

} // namespace correcteur::async

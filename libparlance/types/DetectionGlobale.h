#pragma once

// Results that concern more than one sentence or the whole text: global detections
// of the prisms, groups of multiple detections across sentences, markers, sentences
// created or removed when the text is cut again, and updates of the word graph of
// the lexical-field prism. Plain values with deep copies; a move leaves the source's
// lists and strings empty. Every field has a value from construction (identifiers
// are the nil UUID, numbers 0). The alternative order of each tagged union is part
// of the interface with LibQuorvel and the main program: never reorder it.
//
// Sentences, global detections, words and graph nodes are identified by UUIDs;
// where they are ordered, their 16 bytes compare as unsigned bytes, the first
// difference deciding.

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/TypesAnalyse.h"
#include "libparlance/types/Intervalle.h"

enum class eLangue : int32_t;

namespace correcteur::analyse {

using Uuid = boost::uuids::uuid;

// <0, 0 or >0 as the 16 bytes of a and b compare, taken as unsigned.
LIBPARLANCE_EXPORT int CompareUuid(Uuid const &a, Uuid const &b);

// Where something lies in one sentence.
struct LIBPARLANCE_EXPORT Occurrence {
    Uuid idPhrase{};
    Intervalle<char> intervalle;

    bool operator==(Occurrence const &) const = default;
};

// A character position in a given sentence. Ordered by sentence, then index.
struct LIBPARLANCE_EXPORT BorneMultiphrase {
    Uuid idPhrase{};
    int32_t indexChar = 0;

    bool operator==(BorneMultiphrase const &) const = default;
    bool operator<(BorneMultiphrase const &autre) const;
};

// An interval that may span sentences. Ordered by start, then end.
struct LIBPARLANCE_EXPORT IntervalleMultiphrase {
    BorneMultiphrase borneDebut;
    BorneMultiphrase borneFin;

    bool operator==(IntervalleMultiphrase const &) const = default;
    bool operator<(IntervalleMultiphrase const &autre) const;
};

// A detection of a given sentence.
struct LIBPARLANCE_EXPORT DetectionMultiphrase {
    Uuid idPhrase{};
    int32_t idDetection = 0;

    bool operator==(DetectionMultiphrase const &) const = default;

    // By sentence, then detection number: a strict weak order for sets and maps.
    struct LIBPARLANCE_EXPORT Comparateur {
        bool operator()(DetectionMultiphrase const &a, DetectionMultiphrase const &b) const;
    };
};

// A detection added to, or removed from, a group of multiple detections.
struct LIBPARLANCE_EXPORT AjoutDetectionMultiple {
    Uuid idGroupe{};
    std::optional<DetectionMultiphrase> detection;

    bool operator==(AjoutDetectionMultiple const &) const = default;
};
struct LIBPARLANCE_EXPORT SuppressionDetectionMultiple {
    Uuid idGroupe{};
    std::optional<DetectionMultiphrase> detection;

    bool operator==(SuppressionDetectionMultiple const &) const = default;
};

// Empty records: assignment does nothing and any two compare equal.
struct LIBPARLANCE_EXPORT AucunAttribut {
    bool operator==(AucunAttribut const &) const = default;
};
struct LIBPARLANCE_EXPORT Graphie {
    bool operator==(Graphie const &) const = default;
};
struct LIBPARLANCE_EXPORT Jeton {
    bool operator==(Jeton const &) const = default;
};
struct LIBPARLANCE_EXPORT Prisme {
    bool operator==(Prisme const &) const = default;
};

// Attribute records of global detections and of graph nodes.
struct LIBPARLANCE_EXPORT AttributsTypeErreur {
    TypeErreur typeErreur{};

    bool operator==(AttributsTypeErreur const &) const = default;
};
struct LIBPARLANCE_EXPORT AttributsVariante {
    nbk::ChaineN formeCanonique;
    nbk::ChaineN titre;

    bool operator==(AttributsVariante const &) const = default;
};
// An empty identPrisme gives no prism identifier.
struct LIBPARLANCE_EXPORT AttributsTypePrisme {
    int32_t valeur = 0;
    nbk::ChaineN identPrisme;
    std::optional<eLangue> langue;
    std::optional<Uuid> idMot;
    std::optional<nbk::ChaineN> versionRecherche;

    bool operator==(AttributsTypePrisme const &) const = default;
};
struct LIBPARLANCE_EXPORT AttributsChaine {
    nbk::ChaineN chaine;

    bool operator==(AttributsChaine const &) const = default;
};
struct LIBPARLANCE_EXPORT AttributsFloat {
    float valeur = 0.0f;

    bool operator==(AttributsFloat const &) const = default;
};
struct LIBPARLANCE_EXPORT AttributsIdentPrisme {
    nbk::ChaineN identPrisme;

    bool operator==(AttributsIdentPrisme const &) const = default;
};
struct LIBPARLANCE_EXPORT AttributsChampLexical {
    nbk::ChaineN chaine;
    double force = 0.0;

    bool operator==(AttributsChampLexical const &) const = default;
};
struct LIBPARLANCE_EXPORT AttributsOccurrence {
    Occurrence occurrence;

    bool operator==(AttributsOccurrence const &) const = default;
};

// The reference to an ignored word that LibQuorvel keeps: as AttributsVariante.
struct LIBPARLANCE_EXPORT RefMotIgnore {
    nbk::ChaineN formeCanonique;
    nbk::ChaineN titre;

    // The title alone names the word.
    bool operator==(RefMotIgnore const &autre) const;
};

// Attributes of a global detection, by index 0 to 6 (fixed order).
using AttributsDetectionGlobale = std::variant<AucunAttribut, AttributsTypeErreur, AttributsVariante,
                                               AttributsTypePrisme, AttributsChaine, AttributsFloat,
                                               AttributsIdentPrisme>;

// A detection of the whole text, shown by a prism.
struct LIBPARLANCE_EXPORT DetectionGlobale {
    Uuid id{};
    std::optional<Uuid> idParent;
    std::optional<Occurrence> occurrence;
    std::optional<IntervalleMultiphrase> occurrenceMultiphrase;
    AttributsDetectionGlobale attributsSupplementaires;
    bool ignorer = false;

    bool operator==(DetectionGlobale const &) const = default;
};

struct LIBPARLANCE_EXPORT Origine {
    uint16_t naissance = 0;
    uint16_t noLangueSimple = 0;

    bool operator==(Origine const &) const = default;
};

// The word of a global detection.
struct LIBPARLANCE_EXPORT MotPourDetectionsGlobales {
    Uuid id{};
    UniChaine formeCanonique;
    int32_t categorieGrossiere = 0;
    UniChaine categorie;
    eLangue langue{};
    std::vector<Origine> origines;

    bool operator==(MotPourDetectionsGlobales const &) const = default;
};

// Word graph of the lexical-field prism.
struct LIBPARLANCE_EXPORT Lien {
    Uuid parent{};
    Uuid enfant{};

    bool operator==(Lien const &) const = default;
};

// Attributes of a node, by index 0 to 4 (fixed order).
using AttributsNoeud =
    std::variant<AttributsChampLexical, AttributsChaine, AttributsFloat, AttributsIdentPrisme, AttributsOccurrence>;

struct LIBPARLANCE_EXPORT Noeud {
    Uuid ident{};
    AttributsNoeud attributs;

    bool operator==(Noeud const &) const = default;
};

// An update of the graph: what to remove (roots, links, nodes), then what to add
// (nodes, links, roots).
struct LIBPARLANCE_EXPORT MajGraphe {
    std::vector<Uuid> suppressionRacines;
    std::vector<Lien> suppressionLiens;
    std::vector<Uuid> suppressionNoeuds;
    std::vector<Noeud> nouveauxNoeuds;
    std::vector<Lien> nouveauxLiens;
    std::vector<Uuid> nouvellesRacines;

    bool operator==(MajGraphe const &) const = default;
};

// Groups of the whole text.
using CleGroupe = std::array<uint8_t, 16>;

struct LIBPARLANCE_EXPORT GroupeRepetitions {
    CleGroupe cle{};
    std::vector<Occurrence> occurrences;

    bool operator==(GroupeRepetitions const &) const = default;
};

struct LIBPARLANCE_EXPORT OccurrencesVariante {
    nbk::ChaineN graphie;
    std::vector<Occurrence> occurrences;

    bool operator==(OccurrencesVariante const &) const = default;
};

struct LIBPARLANCE_EXPORT GroupeIncoherences {
    CleGroupe cle{};
    std::vector<OccurrencesVariante> variantes;

    bool operator==(GroupeIncoherences const &) const = default;
};

// Markers over the text.
struct LIBPARLANCE_EXPORT Marqueur {
    IntervalleMultiphrase intervalle;
    MasqueTypeMarqueur types{};

    bool operator==(Marqueur const &) const = default;
};

struct LIBPARLANCE_EXPORT MarqueurAvecId {
    Uuid identificateur{};
    IntervalleMultiphrase intervalle;
    MasqueTypeMarqueur types{};

    bool operator==(MarqueurAvecId const &) const = default;
};

// Sentences created or removed when the text is cut again.
struct LIBPARLANCE_EXPORT CreationPhrase {
    Uuid idPhrase{};
    Intervalle<char> intervalle;
    bool ouverte = false;

    bool operator==(CreationPhrase const &) const = default;
};

struct LIBPARLANCE_EXPORT SuppressionPhrase {
    Uuid idPhrase{};

    bool operator==(SuppressionPhrase const &) const = default;
};

} // namespace correcteur::analyse

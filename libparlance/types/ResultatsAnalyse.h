#pragma once

// The results of analysing a sentence: the part meant for user interfaces
// (ResultatsAnalyseInterface), the engine-side links behind it
// (ResultatsAnalyseLibparlance) and the normalisation data (ResultatsNormalisation),
// gathered in ResultatsAnalyseComplets; the trees and detections that LibQuorvel
// adds; the result of correcting a whole text at once; the data kept per sentence by
// the incremental text. Every field has a value from construction. Copies are deep
// except the shared pointers, whose pointee copies share; a move leaves the source's
// lists, maps and pointers empty.
//
// Sharing across threads. The engine-side part and DonneesPhrase share the sentence's
// analysis and the tables of multiple detections through std::shared_ptr, whose
// reference counts are atomic: copies may be made and destroyed on any threads. The
// records lock neither the analysis nor the tables. The tables are changed only by
// the grouping of detections, on the thread that drives the incremental text (the
// serial queue of the asynchronous corrector); anyone else reads them only after
// that thread has handed the results over (a queue, a future or a lock orders the
// two), and never changes them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/Detection.h"
#include "libparlance/types/DetectionGlobale.h"

class ErrInfoImpl;
class ResAnalyse;
class ResAnalyseSegment;

namespace correcteur::analyse {

// One tree of analysis: one reading among those the engine kept.
struct LIBPARLANCE_EXPORT Arbre {
    int32_t id = 0;
    std::vector<int32_t> detections;
    std::set<int32_t> detectionsAvecEtagesAChoisir;

    // The id does not take part.
    bool operator==(Arbre const &autre) const;
};

// One analysed segment of the sentence.
struct LIBPARLANCE_EXPORT Segment {
    int32_t numero = 0; // index in the sentence's segments
    eLangue langue{};
    Intervalle<char> intervalle;
    int64_t arbreInitial = 0; // position in arbres of the reading retained
    std::vector<int32_t> arbres;

    // The number does not take part (it is not part of the serialised form).
    bool operator==(Segment const &autre) const;
};

struct LIBPARLANCE_EXPORT ResultatsAnalyseInterface {
    boost::uuids::uuid idPhrase{};
    std::vector<Apostille> apostilles;
    std::vector<Arbre> arbres;
    std::vector<Correction> corrections;
    std::vector<Detection> detections;
    std::vector<Segment> segments;
    std::vector<Intervalle<char>> intervallesLangueEtrangere;
    std::vector<MotPerso> motsPerso;

    // The sentence does not take part: two sentences with the same results
    // compare equal.
    bool operator==(ResultatsAnalyseInterface const &autre) const;
};

struct LIBPARLANCE_EXPORT ResultatsAnalyseInterfaceComplementaires {
    boost::uuids::uuid idPhrase{};
    std::vector<Arbre> arbres;
    std::vector<Detection> detections;

    bool operator==(ResultatsAnalyseInterfaceComplementaires const &) const = default;
};

struct LIBPARLANCE_EXPORT ResultatsNormalisation {
    std::vector<Intervalle<char>> exclusions;
    std::optional<int32_t> indexBlancConservay;

    bool operator==(ResultatsNormalisation const &) const = default;
};

// What lies behind a detection of the interface part. erreur is not owned: it lives
// in the analysis that the same ResultatsAnalyseLibparlance keeps alive.
struct LIBPARLANCE_EXPORT DetectionLibparlance {
    ErrInfoImpl *erreur = nullptr;
    int32_t noJeton = 0;
    int32_t second = 0;
    TypeErreur type{};
    int32_t code = 0;

    bool operator==(DetectionLibparlance const &) const = default;
};

// Tables of multiple detections, for the grouping of detections that repeat
// across sentences: by token (the segment's first token, or the span's for the
// pane groups), then by analysis number, then by key, leading to the numbers of
// the detections. The typed key is ((error type, prism), detection key); the
// prism key is (prism, detection key). Keys order lexicographically.
using CleDetectionsMultiplesParType = std::pair<std::pair<TypeErreur, IdPrisme>, CleDM>;
using CleDetectionsMultiplesPrisme = std::pair<IdPrisme, CleDM>;
using TableDetectionsMultiplesParType =
    std::map<int32_t, std::map<int32_t, std::multimap<CleDetectionsMultiplesParType, std::set<int32_t>>>>;
using TableDetectionsMultiplesPrisme =
    std::map<int32_t, std::map<int32_t, std::map<CleDetectionsMultiplesPrisme, std::set<int32_t>>>>;

// The engine-side part of a sentence's results. Keeping it keeps the sentence's
// analysis, and so the error objects and segment results it points to, alive. A
// default value has three new empty tables and no analysis; a moved-from value has
// neither tables nor analysis.
struct LIBPARLANCE_EXPORT ResultatsAnalyseLibparlance {
    // A detection shared by several errors, trees or spellings has one state per
    // insertion, in insertion order.
    std::multimap<int32_t, DetectionLibparlance> detections;
    std::shared_ptr<ResAnalyse> analyse;
    std::shared_ptr<TableDetectionsMultiplesParType> detectionsMultiples =
        std::make_shared<TableDetectionsMultiplesParType>();
    std::shared_ptr<TableDetectionsMultiplesParType> detectionsRevisionMultiples =
        std::make_shared<TableDetectionsMultiplesParType>();
    std::shared_ptr<TableDetectionsMultiplesPrisme> detectionsPrismesMultiples =
        std::make_shared<TableDetectionsMultiplesPrisme>();
    std::map<ResAnalyseSegment const *, int32_t> premierArbreParSegment;
    Vigimel vigimel;

    bool operator==(ResultatsAnalyseLibparlance const &) const = default;
};

// Equal when the interface parts and the engine-side parts are equal.
struct LIBPARLANCE_EXPORT ResultatsAnalyseComplets {
    ResultatsAnalyseInterface interface;
    ResultatsAnalyseLibparlance libparlance;
    ResultatsNormalisation normalisation;

    bool operator==(ResultatsAnalyseComplets const &autre) const
    {
        return interface == autre.interface && libparlance == autre.libparlance;
    }
};

// The result of correcting a whole text at once.
struct LIBPARLANCE_EXPORT ResultatAnalyseGlobale {
    std::vector<ResultatsAnalyseInterface> phrases;
    std::vector<GroupeRepetitions> repetitions;
    std::vector<GroupeIncoherences> incoherences;
    eLangue langueSecondaire{}; // 0: none
    std::vector<Marqueur> marqueurs;
    int64_t nbPhrases = 0;
    int64_t nbMots = 0;
    int64_t nbCaracteres = 0;
    std::vector<double> partsLangues; // as StatistiquesLangues::parts

    bool operator==(ResultatAnalyseGlobale const &) const = default;
};

} // namespace correcteur::analyse

namespace correcteur::incremental {

// What the incremental text keeps per sentence: its analysis (shared) and the flags
// the container sets (bits 0 to 2 are read by the grouping of detections).
struct LIBPARLANCE_EXPORT DonneesPhrase {
    std::shared_ptr<ResAnalyse> analyse;
    uint32_t drapeaux = 0;
    // The container's number for the thread that handed the analysis over,
    // the one that built it (0: not known). A long document's results are
    // freed by maker, each maker's on one thread.
    uint32_t auteur = 0;
};

} // namespace correcteur::incremental

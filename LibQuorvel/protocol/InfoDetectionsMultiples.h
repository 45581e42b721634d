#pragma once

// The client's record of the groups of multiple detections: detections that
// belong together although they lie in different sentences. The corrector adds
// members with NouvellesDetectionsMultiples and removes members or whole groups
// with SuppressionDetectionsMultiples; the record tells whether a set of
// detections forms, or lies within, a known group. A plain value.

#include <cstddef>
#include <map>
#include <set>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "libparlance/types/DetectionGlobale.h"

namespace correcteur::async {

namespace evenements {
struct NouvellesDetectionsMultiples;
struct SuppressionDetectionsMultiples;
} // namespace evenements

class LIBQUORVEL_EXPORT InfoDetectionsMultiples {
public:
    using Detections =
        std::set<correcteur::analyse::DetectionMultiphrase, correcteur::analyse::DetectionMultiphrase::Comparateur>;

    // The group identifiers in their byte order.
    struct LIBQUORVEL_EXPORT OrdreUuid {
        bool operator()(boost::uuids::uuid const &a, boost::uuids::uuid const &b) const;
    };
    using Groupes = std::map<boost::uuids::uuid, Detections, OrdreUuid>;

    QUORVEL_VALEUR(InfoDetectionsMultiples);
    explicit InfoDetectionsMultiples(evenements::NouvellesDetectionsMultiples const &evenement);

    // Each entry with a detection creates its group when unknown and adds the
    // detection to it; an entry without a detection is skipped.
    void AjouteNouvellesDetectionsMultiples(evenements::NouvellesDetectionsMultiples const &evenement);
    // Each entry removes its detection from its group (the group stays, even
    // empty), or without a detection the whole group. False when some entry found
    // nothing to remove (an unknown group, a detection not in it); the other
    // entries are handled all the same.
    bool SupprimeDetectionsMultiples(evenements::SuppressionDetectionsMultiples const &evenement);
    // Some group holds exactly these detections.
    bool TrouveGroupeAvecDetections(Detections const &detections) const;
    // Some group holds all these detections, and maybe more (an empty set is in any
    // group; without groups, false).
    bool TrouveGroupeIncluantDetections(Detections const &detections) const;
    std::size_t DonneNbGroupes() const { return groupes.size(); }

    Groupes const &DonneGroupes() const { return groupes; }

    bool operator==(InfoDetectionsMultiples const &) const;

private:
    Groupes groupes;
};

} // namespace correcteur::async

/*
 * Keeps multiple detections by group as addition and removal events report them, and answers
 * whether some group matches given detections. Events must be applied in the order they were
 * issued, since each edits the groups the earlier ones left.
 */
#include "LibQuorvel/protocol/InfoDetectionsMultiples.h"

#include <algorithm>

#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/MembresValeur_p.h"

namespace correcteur::async {

QUORVEL_MEMBRES_VALEUR(InfoDetectionsMultiples)

bool InfoDetectionsMultiples::OrdreUuid::operator()(boost::uuids::uuid const &a, boost::uuids::uuid const &b) const
{
    // Turns the three-way result into a strict order; equal identifiers give false both ways.
    return correcteur::analyse::CompareUuid(a, b) < 0;
}

InfoDetectionsMultiples::InfoDetectionsMultiples(evenements::NouvellesDetectionsMultiples const &evenement)
{
    AjouteNouvellesDetectionsMultiples(evenement);
}

void InfoDetectionsMultiples::AjouteNouvellesDetectionsMultiples(
    evenements::NouvellesDetectionsMultiples const &evenement)
{
    // An addition without a detection is skipped and creates no group.
    for (auto const &ajout : evenement.ajouts)
        if (ajout.detection)
            groupes[ajout.idGroupe].insert(*ajout.detection);
}

bool InfoDetectionsMultiples::SupprimeDetectionsMultiples(evenements::SuppressionDetectionsMultiples const &evenement)
{
    // An unknown group or detection only turns the answer false; the remaining removals still
    // apply.
    bool toutTrouve = true;
    for (auto const &suppression : evenement.suppressions) {
        auto groupe = groupes.find(suppression.idGroupe);
        if (groupe == groupes.end()) {
            toutTrouve = false;
            continue;
        }
        // Without a detection the whole group goes. Removing its last detection singly leaves an
        // empty group, which still counts in operator==.
        if (suppression.detection) {
            if (groupe->second.erase(*suppression.detection) == 0)
                toutTrouve = false;
        } else {
            groupes.erase(groupe);
        }
    }
    return toutTrouve;
}

bool InfoDetectionsMultiples::TrouveGroupeAvecDetections(Detections const &detections) const
{
    return std::any_of(groupes.begin(), groupes.end(), [&](auto const &groupe) {
        // Sizes are compared first because std::equal is given no end for detections.
        return groupe.second.size() == detections.size()
            && std::equal(groupe.second.begin(), groupe.second.end(), detections.begin());
    });
}

bool InfoDetectionsMultiples::TrouveGroupeIncluantDetections(Detections const &detections) const
{
    return std::any_of(groupes.begin(), groupes.end(), [&](auto const &groupe) {
        // Both ranges must be sorted by this comparator. Empty detections are included in any
        // group, yet the answer is false when there is no group.
        return std::includes(groupe.second.begin(), groupe.second.end(), detections.begin(), detections.end(),
                             correcteur::analyse::DetectionMultiphrase::Comparateur());
    });
}

bool InfoDetectionsMultiples::operator==(InfoDetectionsMultiples const &autre) const
{
    return groupes == autre.groupes;
}

} // namespace correcteur::async

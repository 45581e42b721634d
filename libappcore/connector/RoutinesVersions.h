#pragma once

// Versions of the text-agent interface spoken between the connector agent, the
// add-ins and the desktop program: "edition.update" texts ("1.2"), parsed,
// compared and intersected (RoutinesGestionVersions), and the range this side
// speaks with the primitives a peer's version admits (RoutinesAgentTexteur).
//
// A version is split on ".", empty parts dropped; each part is read as a decimal
// integer from its leading digits (blanks and a sign allowed, 0 without digits,
// the int limits beyond them). The edition is the first part as an unsigned
// number (0 for a text without parts); the update the second as a signed number,
// -1 when absent. A version without update stands for every update of its
// edition. No function reports an error.
//
// A peer's version whose edition is negative or holds no digits is not
// understood: the primitive checks answer false for it and a range bounded by one
// shares no version with another (the plain comparisons still read such an
// edition as the unsigned number it gives).

#include <cstdint>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

namespace RoutinesGestionVersions {

// "%d.%d" of the two numbers.
LIBAPPCORE_EXPORT UniChaine DonneVersionCh(uint32_t edition, uint32_t miseAJour);
LIBAPPCORE_EXPORT uint32_t DonneVersionEdition(UniChaine version);
LIBAPPCORE_EXPORT int32_t DonneVersionMiseAjour(UniChaine version);
// Whether the edition holds digits and is not negative.
LIBAPPCORE_EXPORT bool EstVersionLisible(UniChaine const &version);
// Editions equal.
LIBAPPCORE_EXPORT bool EstCompatible(UniChaine a, UniChaine b);
// Edition of b greater than (or equal to) that of a.
LIBAPPCORE_EXPORT bool EstVersionMajeurePlusRecent(UniChaine a, UniChaine b);
LIBAPPCORE_EXPORT bool EstVersionMajeurePlusRecentOuEgale(UniChaine a, UniChaine b);
// b newer than a; an absent update counts as 0 on both sides.
LIBAPPCORE_EXPORT bool EstVersionPlusRecent(UniChaine a, UniChaine b);
// b newer than a or as new; b without update admits every update of its edition,
// a without update is newer than every update of it.
LIBAPPCORE_EXPORT bool EstVersionPlusRecentOuEgale(UniChaine a, UniChaine b);
// The lowest (highest) version of that edition inside [min, max], or empty. The
// highest of an edition below max's is the edition alone ("%d").
LIBAPPCORE_EXPORT UniChaine DonnneVersionMinPourEdition(UniChaine min, UniChaine max, uint32_t edition);
LIBAPPCORE_EXPORT UniChaine DonnneVersionMaxPourEdition(UniChaine min, UniChaine max, uint32_t edition);
// Whether [min1, max1] and [min2, max2] share a version; the common lower and
// upper versions through the last two (emptied first).
LIBAPPCORE_EXPORT bool DonneVersionPrisEnCharge(UniChaine min1, UniChaine max1, UniChaine min2, UniChaine max2,
                                                UniChaine &minCommune, UniChaine &maxCommune);
// Whether version is at least reference, on their first three numbers split on
// the separator (empty parts kept, missing ones 0); false for an empty version.
LIBAPPCORE_EXPORT bool DonneSiVersionConnecteurEstAJour(UniChaine reference, UniChaine version, char16_t separateur);

} // namespace RoutinesGestionVersions

namespace RoutinesAgentTexteur {

// "1.2": the newest version this side speaks (three names of one operation).
LIBAPPCORE_EXPORT UniChaine DonneVersionActuellementPriseEnCharge();
LIBAPPCORE_EXPORT UniChaine DonneVersionMaximalePriseEnChargeParAgentVorlink();
LIBAPPCORE_EXPORT UniChaine DonneVersionMaximalePriseEnChargeParQuorvelBureau();
// "1.0": the oldest.
LIBAPPCORE_EXPORT UniChaine DonneVersionMinimalePriseEnChargeParAgentVorlink();
LIBAPPCORE_EXPORT UniChaine DonneVersionMinimalePriseEnChargeParQuorvelBureau();
// The peer's range intersected with ("1.0", "1.2") (one operation, two names).
LIBAPPCORE_EXPORT bool EstCompatibleAvecAgentVorlink(UniChaine const &minPair, UniChaine const &maxPair,
                                                     UniChaine &minCommune, UniChaine &maxCommune);
LIBAPPCORE_EXPORT bool EstCompatibleAvecQuorvelBureau(UniChaine const &minPair, UniChaine const &maxPair,
                                                      UniChaine &minCommune, UniChaine &maxCommune);
// The correction with context needs "1.1", the start of automatic correction "1.2".
LIBAPPCORE_EXPORT bool VersionPrendEnChargePrimitiveCorrigeAvecContexte(UniChaine versionPair);
LIBAPPCORE_EXPORT bool VersionPrendEnChargePrimitiveDebuteCorrectionAutomatique(UniChaine versionPair);

} // namespace RoutinesAgentTexteur

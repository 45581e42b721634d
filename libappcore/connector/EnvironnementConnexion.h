#pragma once

// What the program links share of their surroundings: the registry keys of the
// maker, of the product and of the connector (their maker's name is a setting),
// the address of the maker's web site, and three seams that tests replace: the
// pauses of every wait (100 ms and 250 ms steps), the test "this process runs
// as root", and the elevation state of a process. Each seam is process-wide,
// may be read from any thread, and goes back to the real one when given an
// empty function.

#include <cstdint>
#include <functional>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

namespace EnvironnementConnexion {

// The maker's key below the hive: "Software/Brenmar zuvivazoruzo inc." unless
// set (empty puts the default back).
LIBAPPCORE_EXPORT UniChaine DonneCleFabricant();
LIBAPPCORE_EXPORT void MetsCleFabricant(UniChaine const &cle);

// Store paths for PrefsGeneralesQt in the native format, "/" separated, with
// the hive first ("HKEY_CURRENT_USER/…" per user, "HKEY_LOCAL_MACHINE/…" per
// machine).
LIBAPPCORE_EXPORT UniChaine DonneCleMaker(bool parUtilisateur);
// The product root key (maker, "Quorvel").
LIBAPPCORE_EXPORT UniChaine DonneCleRacineProduit(bool parUtilisateur);
// A product key of one version (maker, "Quorvel", "12.0").
LIBAPPCORE_EXPORT UniChaine DonneCleProduit(bool parUtilisateur, char16_t const *version = u"12.0");
// The connector's root key (maker, "Vorlink") and its key of one version.
LIBAPPCORE_EXPORT UniChaine DonneCleRacineVorlink(bool parUtilisateur);
LIBAPPCORE_EXPORT UniChaine DonneCleVorlink(bool parUtilisateur, char16_t const *version = u"12.0");

// The maker's web site, which ends the error reports' note:
// "https://www.brenmar.com" unless set (empty puts the default back).
LIBAPPCORE_EXPORT UniChaine DonneAdresseSiteBrenmar();
LIBAPPCORE_EXPORT void MetsAdresseSiteBrenmar(UniChaine const &adresse);

// Pauses the calling thread (the real one sleeps).
using Dormeur = std::function<void(int ms)>;
LIBAPPCORE_EXPORT void Dors(int ms);
LIBAPPCORE_TEST_EXPORT void MetsDormeur(Dormeur dormeur);

// Whether this process runs as root (the real one: effective user id 0).
// Lookups that choose a program to start ignore the per-user registry values
// when it answers true, as the user can write them.
using TestRoot = std::function<bool()>;
LIBAPPCORE_EXPORT bool ProcessusEstRoot();
LIBAPPCORE_TEST_EXPORT void MetsTestRoot(TestRoot test);

// The elevation state of a process (RoutinesVista's eEtatElevation; pid 0 is
// this process).
using LecteurElevation = std::function<int(int64_t pid)>;
LIBAPPCORE_EXPORT int DonneEtatElevation(int64_t pid);
LIBAPPCORE_TEST_EXPORT void MetsLecteurElevation(LecteurElevation lecteur);

} // namespace EnvironnementConnexion

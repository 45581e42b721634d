#pragma once

// The registry keys of the program's preferences, named once: the product's
// per-user and per-machine keys of a version (12.0 today), the maker's
// per-machine key and the connector's per-user key. Each is a path that the
// registry layer resolves ("HKEY_CURRENT_USER/…", "HKEY_LOCAL_MACHINE/…").

#include "libcorekit/strings/UniChaine.h"

namespace cles_registre_quorvel {

inline constexpr char16_t kVersionCourante[] = u"12.0";

// The product's key of that version, per user or per machine.
UniChaine CleProduit(bool parUtilisateur, char16_t const *version = kVersionCourante);
// The maker's per-machine key.
UniChaine CleFabricantMachine();
// The connector's per-user key of the current version.
UniChaine CleConnecteurUtilisateur();

} // namespace cles_registre_quorvel

#pragma once

// The installer library's texts: French identifiers looked up in the domain
// "Quorvel" of its own catalogues (after libcorekit's), in the application's
// display language.

#include <string_view>

#include <QString>

QString TraduisTexteInstallateur(std::string_view identifiantFrancais);
// Unregisters the catalogues' resources: Qt keeps a pointer to them, which
// would dangle once the library is unloaded.
void LibereLocalisationInstallateur();

#pragma once

// The online services the program reaches, with the key that names each one in
// the server-selection file and the address the build gives it. No public
// service exists for this build: every built-in address is empty unless the
// build sets it (CMake cache values QUORVEL_URL_COMPTE, ...), and a service
// without an address sends nothing.

#include <string_view>

namespace adresses_services {

enum class eServiceEnLigne {
    // The account site and its web service.
    Compte,
    // The pronunciation service.
    Prononciation,
    // The rephrasing service.
    Reformulation,
    // The cloud service that keeps the synchronised documents.
    Nuvaris,
};

struct AdresseService {
    eServiceEnLigne service;
    // The key of the server-selection file that replaces the built-in address.
    std::u16string_view cleServeurJson;
    // The build's address, UTF-8; empty when the build names none.
    std::string_view integree;
};

// The row of the service.
AdresseService const &DonneAdresseService(eServiceEnLigne service);

} // namespace adresses_services

#pragma once

#include <chrono>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"

// The HTTP client's settings, process-wide and readable from any thread. The worker
// reads the cloud service's address, the grace period and the renewal interval when
// it starts; tests point them at their local servers and shorten the times.
namespace ReglagesInternet {

// The cloud service whose POST requests follow its redirect: scheme, host and port
// ("https://nuage.brenmar.com" by default). Its root is fetched to learn the target.
LIBNETKIT_EXPORT void MetsAdresseServiceNuage(UniChaine const &adresse);
LIBNETKIT_EXPORT UniChaine DonneAdresseServiceNuage();

// The plain-HTTP page of the maker's site submitted to the system's proxy
// configuration by the automatic proxy detection ("http://www.brenmar.com/").
LIBNETKIT_EXPORT void MetsUrlSiteProxyAutomatique(UniChaine const &url);
LIBNETKIT_EXPORT UniChaine DonneUrlSiteProxyAutomatique();

// How long the shut-down waits for completion callbacks still running (10 s).
LIBNETKIT_EXPORT void MetsDelaiGraceFermeture(std::chrono::milliseconds delai);
LIBNETKIT_EXPORT std::chrono::milliseconds DonneDelaiGraceFermeture();

// How often the cloud redirect is checked again (one hour).
LIBNETKIT_EXPORT void MetsIntervalleVerificationRedirection(std::chrono::milliseconds delai);
LIBNETKIT_EXPORT std::chrono::milliseconds DonneIntervalleVerificationRedirection();

// Back to the defaults above.
LIBNETKIT_EXPORT void Retablis();

} // namespace ReglagesInternet

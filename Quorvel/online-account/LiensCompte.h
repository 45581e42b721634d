#pragma once

// The addresses of the online services that the program opens or calls: the
// account site (its base, the web sign-in of an organisation, the about page,
// the password reset) and the value of a service's key in the
// server-selection file. None of them touches the network.
//
// A service's address is the https value of its key in the server-selection
// file "serveur.json" of the configuration folder (read afresh at each call,
// only when the file can be trusted), else the address the build gives it,
// which is empty for this build. With no account site every address of the
// site is empty: the account's requests are not sent and its pages are not
// opened.

#include "Quorvel/constants/AdressesServices.h"
#include "libcorekit/strings/UniChaine.h"

// The service's address: the file's https value, else the build's; empty when
// neither names one.
UniChaine DonneAdresseServiceEnLigne(adresses_services::eServiceEnLigne service);

// The account site's base, without its trailing "/" (one is dropped); empty
// when no site is configured. Every account request and page starts from it.
UniChaine DonneUrlSiteWebCompte();
bool EstSiteWebCompteConfigure();
// base + "/connexion/quorvel/?type=saml".
UniChaine DonneUrlConnexionSaml();
// base + "/" + the language of the application locale + "/a-propos" (French
// interface) or "/about".
UniChaine DonneUrlAPropos();
// base + "/connexion/demande-reinitialisation?langue=fr&nomUtilisateur=" (or
// "langue=en") + the user name percent-escaped.
UniChaine DonneUrlReinitialisationMotDePasse(UniChaine const &nomUtilisateur);

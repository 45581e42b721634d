#pragma once

// The addresses of the user's account on the maker's web site.

#include "libcorekit/strings/UniChaine.h"

// The account page: the maker's site (its setting) followed by "espace-client/".
UniChaine DonneUrlSiteWebCompte();

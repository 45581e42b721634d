#pragma once

// The configuration program's texts: French identifiers looked up in the
// domain "Quorvel" of its own catalogues (after libcorekit's), in the
// application's display language.

#include <string_view>

#include "libcorekit/settings/Localisation.h"

LocalisateurContextuel TraduisTexteConfig(std::string_view identifiantFrancais);

#pragma once

// The rephrasing service's token and, when it opened a new connection, its
// connection data, handed over to the program's token store, where the next
// requests read them. Both are secrets: the store keeps them in the secret
// store, never in the preferences.

#include <optional>

#include "libcorekit/strings/UniChaine.h"

// Stores the token (and marks it valid) and, when present, the connection
// data; connection data stored earlier stay when none is given.
void EnregistreJetonReformulation(UniChaine const &jeton, std::optional<UniChaine> const &connexion);

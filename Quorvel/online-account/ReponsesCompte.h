#pragma once

// The readers of what the account's services answer and of what the program
// keeps of those answers. No reader throws; each gives nothing for a text it
// cannot read whole.

#include <optional>

#include "libcorekit/strings/UniChaine.h"

// What the stored session information says, or nothing when it cannot be
// read: strict JSON, an object; "estRedacteur" a boolean, "identifiant" a
// number (or a boolean) within 32 bits, "prenom" and "nom" texts, each
// optional.
struct InfosSessionNuvaris {
    bool estRedacteur = false;
    UniChaine identifiant;
    UniChaine nomAffiche;
};
std::optional<InfosSessionNuvaris> LisInfosSessionNuvaris(UniChaine const &texte);

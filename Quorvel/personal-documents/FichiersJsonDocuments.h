#pragma once

// Reading and writing the managers' own JSON files (".informations_documents",
// ".metadonnees_locales"): read whole, nesting capped, never an exception;
// written 4-space indented, UTF-8 unescaped, then a line end, through the
// user-file writer. A file that exists but cannot be read is kept once as
// "<name>.bak" before a save replaces it, and the journal says so.

#include <nlohmann/json.hpp>

#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/UniChemin.h"

namespace fichiers_json_documents {

// The managers' journal.
DJournalisation const &Journal();

enum class eEtatLecture { kAbsent, kLu, kIllisible };
struct Lecture {
    eEtatLecture etat = eEtatLecture::kAbsent;
    // Null for an absent or empty file, and for one that could not be read.
    nlohmann::json valeur;
};

// The deepest nesting read; a deeper file is not read.
inline constexpr int kProfondeurMax = 512;

Lecture Lis(UniChemin const &fichier);
// The JSON text of a value as the files hold it.
std::string Texte(nlohmann::json const &valeur);
// Keeps an unreadable file as "<name>.bak" (replacing an older one).
void GardeCopieIllisible(UniChemin const &fichier);
// Writes the value; false (journal told) when the write failed.
bool Ecris(UniChemin const &fichier, nlohmann::json const &valeur);

} // namespace fichiers_json_documents

#pragma once

// The three-way merge of the descriptive information of the user's personal lists
// (libparlance/personal/InfosDicos.h): it decides which version of it survives when
// a list exists as a common base, a local and a received version.
//
// The merge of one entry: a forced name takes the received version outright; a
// version present on one side only wins; otherwise the later modification date
// wins, then the later creation date, a tie going to the received version and the
// local one winning when neither has a date.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/InfosDicos.h"

class ContextePerso;

namespace dicoperso {

// The entry that survives: a pointer into one of the three optionals, or to
// resultat after the winner of a date comparison was copied there, or null when
// there is nothing to keep. When nom is in nomsForces, *estForce (if given) is set
// to true and the received entry is taken; estForce is never cleared.
LIBPARLANCE_EXPORT InfoDico *FusionneInfoDico(nbk::ChaineN const &nom, std::optional<InfoDico> &base,
                                              std::optional<InfoDico> &locale, std::optional<InfoDico> &recue,
                                              InfoDico &resultat, std::set<nbk::ChaineN> const *nomsForces,
                                              bool *estForce);

// Merges the entries of every name of noms under the kind type, and adds to
// resultat those it does not have yet (an existing entry is left unchanged). A
// merged entry with information whose name was not forced takes the display name
// stored in the list's file, dossier/<name>, when that name is not empty. A list
// name that is not a plain file name (empty, ".", "..", or holding "/" or a NUL)
// is merged but its file is not read. Always true.
LIBPARLANCE_EXPORT bool FusionneInfoDicos(ContextePerso const &perso, std::vector<nbk::ChaineN> const &noms,
                                          TableInfosDicos const &base, TableInfosDicos const &locale,
                                          TableInfosDicos const &recue, TableInfosDicos &resultat,
                                          std::filesystem::path const &dossier, eTypeDico type,
                                          std::set<nbk::ChaineN> const *nomsForces);

// The reader of the display name stored in a list's file, for a personal
// dictionary (kind 0) or an alert-rule list (kind 1): empty when the file does not
// exist or holds no name. The host installs the personal-dictionary and alert-list
// readers; without one, and for any other kind, no name is read.
using LecteurNomListe = UniChaine (*)(ContextePerso const &perso, eTypeDico type, UniChemin const &chemin);
LIBPARLANCE_EXPORT void MetsLecteurNomListe(LecteurNomListe lecteur);

// True when the name can be used as one component of a path inside a folder.
LIBPARLANCE_EXPORT bool EstNomFichierSimple(nbk::ChaineN const &nom);

} // namespace dicoperso

// The complementary information of a personal context, whose first part is
// such a table, is DicoInfosComplementaires (libparlance/personal/ValeursDicoPerso.h).

// Whole-file writes of files that are not dictionaries (the state files):
// through the dictionary folders' atomic write (temporary file of the same
// folder, fsync, rename, folder flushed), after following symbolic links so
// that a link stays a link.

#include "LibQuorvel/settings/EcritureSure.h"

#include <string>
#include <system_error>

#include "LibQuorvel/settings/DossiersDicos_p.h"

namespace reglagesservice {

namespace {

// The file a write to chemin replaces: the end of a chain of symbolic links
// (relative targets taken from the link's folder), or chemin itself.
std::filesystem::path CibleEcriture(std::filesystem::path chemin)
{
    for (int i = 0; i < 40; ++i) {
        std::error_code erreur;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(chemin, erreur)))
            return chemin;
        std::filesystem::path lien = std::filesystem::read_symlink(chemin, erreur);
        if (erreur)
            return chemin;
        chemin = lien.is_absolute() ? lien : chemin.parent_path() / lien;
    }
    return chemin;
}

} // namespace

bool EcrisFichierSur(std::filesystem::path const &chemin, std::string_view octets)
{
    try {
        std::filesystem::path const cible = CibleEcriture(chemin);
        if (cible.filename().empty())
            return false;
        std::error_code erreur;
        std::filesystem::file_status const etat = std::filesystem::status(cible, erreur);
        if (std::filesystem::exists(etat) && !std::filesystem::is_regular_file(etat))
            return false;
        std::filesystem::path const dossier = cible.parent_path().empty() ? "." : cible.parent_path();
        return dossiersdicos::EcrisFichierAtomique(dossier, cible.filename().string(), octets.data(), octets.size(),
                                                   true);
    } catch (...) {
        return false;
    }
}

} // namespace reglagesservice

#pragma once

// Private to the settings service's sources: the file-system side of the
// personal-dictionary folders, shared by the listing, loading, saving, merging
// and comparing of dictionary files (and by any writer of the service that needs
// an atomic write or a safe file name).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <memory>

#include "libcorekit/strings/ChaineN.h"

class StTrace;
namespace nbk {
class FluxSortie;
}

namespace dossiersdicos {

// The head of the names of the service's temporary files: skipped by listings,
// refused as identifiers.
inline constexpr std::string_view kPrefixeTemporaire = ".quorvel-ecriture-";

// The file name of an identifier: its UTF-8 text, when that text is one plain
// file name (not empty, ".", "..", no "/", "\\" or NUL, reading back as the same
// identifier, not a temporary file's name); none otherwise.
std::optional<std::string> NomFichierPourIdentifiant(nbk::ChaineN const &identifiant);
// The identifier of a file name, under the same rules; none otherwise.
std::optional<nbk::ChaineN> IdentifiantPourNomFichier(std::string const &nom);

// The narrow text of a path's last component: what names a dictionary file,
// and what files of different folders are matched and ordered by (byte-wise).
inline std::string NomDe(std::filesystem::path const &chemin)
{
    return chemin.filename().string();
}
inline bool PlusPetitParNom(std::filesystem::path const &a, std::filesystem::path const &b)
{
    return NomDe(a) < NomDe(b);
}

// A path as log lines write it: its narrow text between double quotes, a double
// quote or backslash inside preceded by a backslash.
std::string Cite(std::filesystem::path const &chemin);

// What a folder entry is to the service.
enum class eEntreeDossier {
    Dictionnaire, // a regular file, or a link to a regular file of the same folder
    Temporaire,   // one of the service's temporary files
    Ignoree,      // anything else: a subfolder, a socket, a link leaving the folder...
    Absente,      // nothing there (or a dangling link)
    Illisible,    // its status could not be read
};
eEntreeDossier ExamineEntree(std::filesystem::path const &dossier, std::filesystem::path const &chemin);

// Writes the bytes to the file of that name in the folder through a temporary
// file of the same folder, flushed to disk and renamed onto the name. With
// remplace false, an existing file of that name is never replaced (the write
// fails). On failure the previous file (if any) is left as it was, the
// temporary file removed, and errno tells why; ouvert (when given) tells
// whether the temporary file could at least be made.
bool EcrisFichierAtomique(std::filesystem::path const &dossier, std::string const &nom, void const *octets,
                          std::size_t taille, bool remplace, bool *ouvert = nullptr);
// Writes the memory buffer behind the output stream to the file of that name
// (replacing it); false after one log line, "L'ouverture du fichier " or
// "L'écriture du fichier " + the quoted path + fin.
bool EnregistreTampon(StTrace const &trace, std::filesystem::path const &dossier, std::string const &nom,
                      std::shared_ptr<nbk::FluxSortie> const &sortie, char const *fin);
// Copies the source file into the folder under that name the same way, never
// replacing a file already there.
bool CopieFichierSansEcraser(std::filesystem::path const &source, std::filesystem::path const &dossier,
                             std::string const &nom);
// Whether two files hold the same bytes (sizes first); none when either cannot
// be read.
std::optional<bool> ContenusEgaux(std::filesystem::path const &premier, std::filesystem::path const &second);

} // namespace dossiersdicos

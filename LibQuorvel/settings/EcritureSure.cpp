// Whole-file writes through a temporary file, fsync and an atomic rename.

#include "LibQuorvel/settings/EcritureSure.h"

#include "LibQuorvel/settings/DossiersDicos_p.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reglagesservice {

namespace {

namespace ecrituresure {

// Closes the descriptor on every way out.
class StDescripteur {
public:
    explicit StDescripteur(int fd) : fd(fd) {}
    StDescripteur(StDescripteur const &) = delete;
    StDescripteur &operator=(StDescripteur const &) = delete;
    ~StDescripteur()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int Prends() const { return fd; }
    // Closes now; false when the close reports an error (a delayed write
    // failure on some file systems).
    bool Ferme()
    {
        int const f = fd;
        fd = -1;
        return ::close(f) == 0;
    }

private:
    int fd;
};

bool EcrisTout(int fd, std::string_view octets)
{
    while (!octets.empty()) {
        ssize_t const n = ::write(fd, octets.data(), octets.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string Lettres()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 alea{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> tirage(0, sizeof kAlphabet - 2);
    std::string s(6, 'a');
    for (char &c : s)
        c = kAlphabet[tirage(alea)];
    return s;
}

// The file a write to chemin replaces: the end of a chain of symbolic links
// (relative targets taken from the link's folder), or chemin itself.
std::filesystem::path Cible(std::filesystem::path chemin)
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

} // namespace ecrituresure

} // namespace

bool EcrisFichierSur(std::filesystem::path const &chemin, std::string_view octets)
{
    using namespace ecrituresure;
    try {
        std::filesystem::path const cible = Cible(chemin);
        if (cible.filename().empty())
            return false;
        std::error_code erreur;
        std::filesystem::file_status const etat = std::filesystem::status(cible, erreur);
        if (std::filesystem::exists(etat) && !std::filesystem::is_regular_file(etat))
            return false;
        std::filesystem::path dossier = cible.parent_path();
        if (dossier.empty())
            dossier = ".";

        std::filesystem::path temporaire;
        int fd = -1;
        for (int essai = 0; essai < 16 && fd < 0; ++essai) {
            temporaire = dossier / (std::string(dossiersdicos::kPrefixeTemporaire) + Lettres());
            // 0666 less the umask, as any new file of the user.
            fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                return false;
        }
        if (fd < 0)
            return false;
        StDescripteur descripteur(fd);
        struct Nettoyage {
            std::filesystem::path const &chemin;
            bool actif = true;
            ~Nettoyage()
            {
                if (actif)
                    ::unlink(chemin.c_str());
            }
        } nettoyage{temporaire};

        // A replaced file keeps its permissions.
        struct stat precedent {};
        if (::stat(cible.c_str(), &precedent) == 0)
            ::fchmod(descripteur.Prends(), precedent.st_mode & 07777);
        if (!EcrisTout(descripteur.Prends(), octets) || ::fsync(descripteur.Prends()) != 0 || !descripteur.Ferme())
            return false;
        if (::rename(temporaire.c_str(), cible.c_str()) != 0)
            return false;
        nettoyage.actif = false;
        // The rename itself reaches the disk with the folder; a file system
        // that cannot flush a folder has still renamed.
        int const fdDossier = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdDossier >= 0) {
            ::fsync(fdDossier);
            ::close(fdDossier);
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace reglagesservice

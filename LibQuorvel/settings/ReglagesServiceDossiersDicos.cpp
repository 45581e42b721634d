// The personal-dictionary folders of the settings service: the file names of
// identifiers, the listing of a folder, the stream pairs over its files, the
// writing of dictionaries' buffers to files, their Base64 text and display
// names, and the changes to push between a reference folder and a current one.
//
// A folder is outside input: an identifier or a file name that is not one plain
// file name never becomes a path component, only regular files (or links to
// regular files of the same folder) are dictionaries, and every file-system
// error is caught and reported as a failure. Writes go through a temporary file
// of the same folder, flushed and renamed, so that the previous file survives
// a failed write whole.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/DonneesBase64.h"
#include "LibQuorvel/settings/DossiersDicos_p.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/persodicts/ServicesDicoPerso.h"
#include "libparlance/readers/FusionInfosDicos.h"

namespace fs = std::filesystem;

namespace dossiersdicos {

// Gives the file name of an identifier, or nothing when it cannot be one. The UTF-8 text must pass
// the rules of IdentifiantPourNomFichier and must also convert back to the same identifier, so two
// different identifiers never share a file.
std::optional<std::string> NomFichierPourIdentifiant(nbk::ChaineN const &identifiant)
{
    std::string nom = nbk::to_string(identifiant);
    if (!IdentifiantPourNomFichier(nom).has_value())
        return std::nullopt;
    // A unit that UTF-8 cannot carry (a lone surrogate) would name another file.
    if (nbk::ChaineN(nom, nbk::ChaineN::kCodageUTF8) != identifiant)
        return std::nullopt;
    return nom;
}

// The opposite direction: gives the identifier that a file name stands for, or nothing when the
// name breaks a rule. NomFichierPourIdentifiant uses it as its check as well, so reading and
// writing accept the same names.
std::optional<nbk::ChaineN> IdentifiantPourNomFichier(std::string const &nom)
{
    // The explicit length 3 keeps the NUL character in the searched set; without it the view would
    // end before the NUL. A name with a NUL inside would be cut short by the C calls that open
    // files.
    if (nom.empty() || nom == "." || nom == ".." || nom.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    // Searching from position 0 backwards makes this a test for a leading prefix. ExamineEntree
    // classes such names as temporary, so a dictionary saved under one would never be listed
    // again.
    if (nom.rfind(kPrefixeTemporaire, 0) == 0)
        return std::nullopt;
    nbk::ChaineN identifiant(nom, nbk::ChaineN::kCodageUTF8);
    // Bytes that are not UTF-8 do not read back as themselves.
    if (nbk::to_string(identifiant) != nom)
        return std::nullopt;
    return identifiant;
}

// Quotes a path for the log lines and escapes quotes and backslashes in it, so that a name like
// a"b appears as "a\"b" and its end stays visible.
std::string Cite(fs::path const &chemin)
{
    std::ostringstream flux;
    flux << std::quoted(chemin.string());
    return flux.str();
}

// Classifies one entry of a dictionary folder. The name is tested first, so a temporary file is
// recognised without a look at the disk. The result describes the moment of the call, which is why
// OuvreFluxDansDossier and DonneDiffDicosPersos ask again just before they use a file.
eEntreeDossier ExamineEntree(fs::path const &dossier, fs::path const &chemin)
{
    std::string const nom = chemin.filename().string();
    if (nom.rfind(kPrefixeTemporaire, 0) == 0)
        return eEntreeDossier::Temporaire;
    std::error_code erreur;
    // symlink_status looks at the entry itself; with status a link would already appear as the
    // file it points to, and the folder test for links below would be skipped.
    fs::file_status const propre = fs::symlink_status(chemin, erreur);
    if (erreur)
        return erreur == std::errc::no_such_file_or_directory ? eEntreeDossier::Absente : eEntreeDossier::Illisible;
    if (fs::is_regular_file(propre))
        return eEntreeDossier::Dictionnaire;
    // Absence can show as an error above or as a not_found type here, and both give Absente.
    // Folders, devices, sockets and pipes are Ignoree.
    if (!fs::is_symlink(propre))
        return propre.type() == fs::file_type::not_found ? eEntreeDossier::Absente : eEntreeDossier::Ignoree;
    // A link counts only when it ends on a regular file of this very folder.
    fs::path const cible = fs::canonical(chemin, erreur);
    // A link whose target is gone fails with no_such_file_or_directory and counts as absent; other
    // failures, such as a loop of links, make it an ignored entry.
    if (erreur)
        return erreur == std::errc::no_such_file_or_directory ? eEntreeDossier::Absente : eEntreeDossier::Ignoree;
    // The folder is resolved too, because cible is free of links: if the folder is itself reached
    // through a link, its unresolved path would differ from the target's parent. A link that ends
    // in a subfolder or in another folder has a different parent and is ignored.
    fs::path const dossierReel = fs::canonical(dossier, erreur);
    if (erreur || cible.parent_path() != dossierReel)
        return eEntreeDossier::Ignoree;
    return fs::is_regular_file(cible, erreur) && !erreur ? eEntreeDossier::Dictionnaire : eEntreeDossier::Ignoree;
}

namespace {

// Writes all the bytes, or returns false with errno left by write for the caller to keep. A size
// of 0 succeeds without a call.
bool EcrisTout(int fd, char const *octets, std::size_t taille)
{
    while (taille > 0) {
        ssize_t const n = ::write(fd, octets, taille);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may accept fewer bytes than asked: of 10 bytes with a result of 4, the next round
        // starts at the fifth byte with 6 left.
        octets += n;
        taille -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new temporary file in the folder, open for writing; -1 on failure.
int OuvreTemporaire(fs::path const &dossier, std::string &chemin)
{
    // The file is created in the destination folder because a rename or a hard link only works
    // within one file system. mkostemp replaces the six X in place, so chemin then holds the real
    // name that the callers must rename or remove.
    chemin = (dossier / (std::string(kPrefixeTemporaire) + "XXXXXX")).string();
    int const fd = ::mkostemp(chemin.data(), O_CLOEXEC);
    // mkostemp creates the file readable and writable by its owner only; this adds reading for the
    // group and for others, as the mode stays with the file after the rename.
    if (fd >= 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    return fd;
}

// Flushes and closes the temporary file, then gives it its name; on any failure
// removes it and keeps errno.
bool Publie(int fd, std::string const &temporaire, fs::path const &dossier, std::string const &nom, bool remplace)
{
    // The content is flushed before the file gets its name; otherwise a crash after the rename
    // could leave the final name on a file whose data never reached the disk.
    bool ok = ::fsync(fd) == 0;
    int erreur = errno;
    // The descriptor is closed even when the flush failed, so the caller must not use or close fd
    // afterwards. A failed close is recorded only if the flush succeeded, which keeps the first
    // error.
    if (::close(fd) != 0 && ok) {
        ok = false;
        erreur = errno;
    }
    std::string const cible = (dossier / nom).string();
    if (ok) {
        // rename puts the new file in the place of an existing one in a single step: a reader
        // finds either the old content or the new one, never a mixture.
        if (remplace) {
            ok = ::rename(temporaire.c_str(), cible.c_str()) == 0;
        } else {
            // RENAME_NOREPLACE makes the kernel test for an existing name and rename in one step,
            // so a file created by someone else at the last moment is refused with EEXIST and not
            // overwritten.
            ok = ::renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, cible.c_str(), RENAME_NOREPLACE) == 0;
            if (!ok && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the flag: a hard link refuses an existing name too.
                ok = ::link(temporaire.c_str(), cible.c_str()) == 0;
                // Kept before unlink, which can change errno. After a successful link the file has
                // two names, and unlink takes away the temporary one; after a failure it removes
                // the file itself.
                erreur = errno;
                ::unlink(temporaire.c_str());
                if (ok)
                    return true;
                errno = erreur;
            }
        }
        erreur = errno;
    }
    if (!ok) {
        ::unlink(temporaire.c_str());
        errno = erreur;
        return false;
    }
    // The new name itself must reach the disk.
    int const d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file already has its name at this point, so a folder that cannot be opened or flushed
    // does not turn the result into a failure.
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

// An open file descriptor, closed on every way out.
struct Descripteur {
    int fd = -1;
    explicit Descripteur(int f) : fd(f) {}
    // Not copyable: two objects with the same descriptor would close it twice, and the second
    // close could hit a file opened in between under the same number.
    Descripteur(Descripteur const &) = delete;
    Descripteur &operator=(Descripteur const &) = delete;
    ~Descripteur()
    {
        // A failed open gives -1, which the object may hold; there is then nothing to close.
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to taille bytes (fewer only at the end of the file); -1 on failure.
ssize_t LisTout(int fd, char *octets, std::size_t taille)
{
    // read can return less than asked before the end of the file, so the loop goes on until the
    // buffer is full or read returns 0. That lets callers take a short count as the end of the
    // file.
    std::size_t lus = 0;
    while (lus < taille) {
        ssize_t const n = ::read(fd, octets + lus, taille - lus);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(lus);
}

// 1u << 20 is 1,048,576 bytes, the size of a copy block and the upper limit of a comparison block.
constexpr std::size_t kTailleBloc = 1u << 20;

} // namespace

// Writes a whole file under its final name or leaves that name as it was. ouvert, when given,
// tells whether the temporary file could be created, so that EnregistreTampon can log a failed
// opening and a failed write differently. nom is joined to the folder unchecked, so the caller has
// to validate it.
bool EcrisFichierAtomique(fs::path const &dossier, std::string const &nom, void const *octets, std::size_t taille,
                          bool remplace, bool *ouvert)
{
    std::string temporaire;
    int const fd = OuvreTemporaire(dossier, temporaire);
    if (ouvert != nullptr)
        *ouvert = fd >= 0;
    if (fd < 0)
        return false;
    if (!EcrisTout(fd, static_cast<char const *>(octets), taille)) {
        // close and unlink can overwrite errno, so the error of the write is put aside and
        // restored for the caller.
        int const erreur = errno;
        ::close(fd);
        ::unlink(temporaire.c_str());
        errno = erreur;
        return false;
    }
    return Publie(fd, temporaire, dossier, nom, remplace);
}

// Copies source into the folder under nom and fails with EEXIST if that name is taken. The copy
// appears under its name only when complete, because it goes through the same temporary file and
// Publie as other writes.
bool CopieFichierSansEcraser(fs::path const &source, fs::path const &dossier, std::string const &nom)
{
    Descripteur entree(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (entree.fd < 0)
        return false;
    // Refused before anything is written when the name is taken already.
    std::error_code erreur;
    // symlink_status makes even a link without a target count as a taken name. This early test
    // only saves useless copying; the name can still be taken while the copy runs, and Publie
    // called without replacement is what refuses it then.
    if (fs::exists(fs::symlink_status(dossier / nom, erreur))) {
        errno = EEXIST;
        return false;
    }
    std::string temporaire;
    int const fd = OuvreTemporaire(dossier, temporaire);
    if (fd < 0)
        return false;
    std::unique_ptr<char[]> const bloc(new char[kTailleBloc]);
    for (;;) {
        ssize_t const n = LisTout(entree.fd, bloc.get(), kTailleBloc);
        // The sign is tested first, so a negative count is never converted to a size.
        if (n < 0 || !EcrisTout(fd, bloc.get(), static_cast<std::size_t>(n))) {
            int const e = errno;
            ::close(fd);
            ::unlink(temporaire.c_str());
            errno = e;
            return false;
        }
        // A block that is not full means the end of the file. A file of 2.5 blocks takes three
        // rounds, and one of exactly one block takes a second round that reads 0 bytes.
        if (static_cast<std::size_t>(n) < kTailleBloc)
            break;
    }
    return Publie(fd, temporaire, dossier, nom, false);
}

// Compares two files byte by byte. An empty optional means that they could not be compared, which
// callers must not take for a difference.
std::optional<bool> ContenusEgaux(fs::path const &premier, fs::path const &second)
{
    Descripteur a(::open(premier.c_str(), O_RDONLY | O_CLOEXEC));
    Descripteur b(::open(second.c_str(), O_RDONLY | O_CLOEXEC));
    if (a.fd < 0 || b.fd < 0)
        return std::nullopt;
    struct stat sa {};
    struct stat sb {};
    // Only regular files are compared: st_size has no such meaning for pipes or devices, and
    // reading from those could block.
    if (::fstat(a.fd, &sa) != 0 || ::fstat(b.fd, &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode))
        return std::nullopt;
    if (sa.st_size != sb.st_size)
        return false;
    // The same device and inode mean one file under two names, through a link for instance, so
    // nothing needs reading.
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    // One byte more than the file, up to the block size, lets one round show the end: for 10 bytes
    // the buffer has 11, LisTout returns 10, and the loop ends after one comparison. An empty file
    // gets a buffer of 1 byte.
    std::size_t const taille = std::min<std::size_t>(kTailleBloc, static_cast<std::size_t>(sa.st_size) + 1);
    std::unique_ptr<char[]> const ba(new char[taille]);
    std::unique_ptr<char[]> const bb(new char[taille]);
    for (;;) {
        ssize_t const na = LisTout(a.fd, ba.get(), taille);
        ssize_t const nb = LisTout(b.fd, bb.get(), taille);
        if (na < 0 || nb < 0)
            return std::nullopt;
        // The counts are compared first, so memcmp only looks at bytes that were read into both
        // buffers. They can differ despite equal sizes if a file changes during the comparison.
        if (na != nb || std::memcmp(ba.get(), bb.get(), static_cast<std::size_t>(na)) != 0)
            return false;
        if (static_cast<std::size_t>(na) < taille)
            return true;
    }
}

} // namespace dossiersdicos

namespace {

using namespace dossiersdicos;
using reglagesservice::Prefixe;
using Service = ReglagesServiceLibparlance;

UniChemin CheminFichier(fs::path const &chemin)
{
    return UniChemin(chemin.string(), UniChaine::kCodageUTF8);
}

// The memory buffer behind an output stream; null when it is another stream.
nbk::TamponMemoire const *TamponDe(std::shared_ptr<nbk::FluxSortie> const &sortie)
{
    // A null stream also gives null here, so callers treat it like a stream that is not a memory
    // buffer.
    return dynamic_cast<nbk::TamponMemoire const *>(sortie.get());
}

// A stream pair over an existing dictionary file: the file to read, a new
// memory buffer for what the engine writes. Throws what the file layer throws.
rdico::FluxDicoPerso OuvreFlux(fs::path const &chemin)
{
    rdico::FluxDicoPerso flux;
    flux.entreeBinaire = std::make_shared<nbk::FichierAvecTampon>(CheminFichier(chemin), nbk::Fichier::kLecture,
                                                                  1048576, nbk::Fichier::kCodageUTF8, false);
    // What is written to this stream stays in memory. The file on disk changes only when the
    // buffer is saved, for instance by EnregistreTampon.
    flux.sortieBinaire = std::make_shared<nbk::TamponMemoire>(256);
    return flux;
}

// Absent is kept apart from Echec because a file that disappeared is no error when a whole folder
// is read. Echec has already been logged by OuvreFluxDansDossier.
enum class eOuverture { Ouvert, Absent, Echec };

eOuverture OuvreFluxDansDossier(StTrace const &trace, fs::path const &dossier, std::string const &nom,
                                rdico::FluxDicoPerso &flux)
{
    // The name is checked before it is joined to the folder, so that ".." or a name with a slash
    // cannot lead out of it.
    if (!IdentifiantPourNomFichier(nom)) {
        LOG(ERROR) << Prefixe(trace) << "Le nom de fichier " << Cite(fs::path(nom))
                   << " n'est pas un identificateur de dictionnaire personnel valide.";
        return eOuverture::Echec;
    }
    fs::path const chemin = dossier / nom;
    // The entry is examined again even if it comes from a listing, as it may have been removed or
    // replaced since.
    switch (ExamineEntree(dossier, chemin)) {
    case eEntreeDossier::Dictionnaire:
        break;
    case eEntreeDossier::Illisible:
        LOG(ERROR) << Prefixe(trace) << "L'état du fichier " << Cite(chemin)
                   << " du dictionnaire personnel n'a pas pu être lu.";
        return eOuverture::Echec;
    // A missing entry and one that is not a dictionary end up here, without a log line; the caller
    // decides whether that matters.
    default:
        return eOuverture::Absent;
    }
    try {
        flux = OuvreFlux(chemin);
        return eOuverture::Ouvert;
    } catch (...) {
        LOG(ERROR) << Prefixe(trace) << "L'ouverture du fichier " << Cite(chemin)
                   << " pour la lecture du dictionnaire personnel a échoué.";
        return eOuverture::Echec;
    }
}

// The dictionary files of a folder in listing order, each with its
// identifier; false when the folder exists and cannot be listed. A missing
// folder lists nothing (with existe set false).
bool ListeDossier(StTrace const &trace, fs::path const &dossier, std::vector<fs::path> &fichiers, bool &existe)
{
    std::error_code erreur;
    fs::file_status const etat = fs::status(dossier, erreur);
    existe = !erreur && fs::exists(etat);
    if (!existe)
        return true;
    try {
        fs::directory_iterator it(dossier, erreur);
        // increment with an error code reports a failed step in erreur instead of throwing. The
        // error then ends the loop and makes the final return false, so a listing cut short is not
        // taken for a complete one.
        for (; !erreur && it != fs::directory_iterator(); it.increment(erreur)) {
            fs::path const chemin = it->path();
            switch (ExamineEntree(dossier, chemin)) {
            case eEntreeDossier::Dictionnaire:
                // Inside the switch, continue moves on to the next entry while break leads to the
                // warning below. A regular file whose name is not a valid identifier therefore
                // gets the warning and is left out.
                if (IdentifiantPourNomFichier(chemin.filename().string())) {
                    fichiers.push_back(chemin);
                    continue;
                }
                break;
            case eEntreeDossier::Temporaire:
            // Temporary files and entries that disappeared during the listing are expected, so
            // they are skipped without a warning.
            case eEntreeDossier::Absente:
                continue;
            case eEntreeDossier::Ignoree:
            case eEntreeDossier::Illisible:
                break;
            }
            LOG(WARNING) << Prefixe(trace) << "L'entrée " << Cite(chemin)
                         << " du répertoire de dictionnaires personnels n'est pas un fichier de dictionnaire; on "
                            "l'ignore.";
        }
    } catch (...) {
        // Exceptions, from building a path for example, carry no error code; a general one is set
        // so that the listing still returns false.
        erreur = std::make_error_code(std::errc::io_error);
    }
    return !erreur;
}

// A null set counts as an empty one, so the callers can pass their optional sets without testing
// them.
bool Contient(std::set<nbk::ChaineN> const *ensemble, std::string const &nom)
{
    return ensemble != nullptr && ensemble->count(nbk::ChaineN(nom, nbk::ChaineN::kCodageUTF8)) != 0;
}

// The changes of the dictionaries that only the current folder holds, in the
// order given: nothing for an excluded one, a modification for one whose
// addition the receiver is expected to know already, else an addition.
void AjouteAjouts(StTrace const &trace, std::vector<fs::path> const &fichiers, dicoperso::eTypeDico type,
                  std::set<nbk::ChaineN> const *exclus, std::set<nbk::ChaineN> const *ajoutsEnModifications,
                  bool journal, char const *operation, char const *finExclusion,
                  std::vector<Service::DiffDicoPerso> &resultat)
{
    for (fs::path const &fichier : fichiers) {
        std::string const nom = NomDe(fichier);
        // The exclusion goes first: a name that is in both sets produces no change at all.
        if (Contient(exclus, nom)) {
            LOG_IF(INFO, journal) << Prefixe(trace) << "On exclut volontairement l'ajout du dico perso " << nom
                                  << finExclusion;
        } else if (Contient(ajoutsEnModifications, nom)) {
            resultat.push_back({Service::eChangementDico::Modification, fichier, type});
            LOG_IF(INFO, journal)
                << Prefixe(trace) << operation << "(): On transforme artificiellment l'ajout du dico perso " << nom
                << " en modification dans les changements à envoyer, car on s'attend à ce que le serveur qui "
                   "recevra ses changements connaisse déjà ce document (p. ex. si le dictionnaire était un "
                   "document orphelin que l'on a récupéré récemment).";
        } else {
            resultat.push_back({Service::eChangementDico::Ajout, fichier, type});
        }
    }
}

} // namespace

namespace dossiersdicos {

// Saves the buffer behind sortie over the previous file, and logs the failure itself, with fin as
// the end of the message. nom must already be a checked file name, as NomFichierPourIdentifiant
// returns it, because it is joined to the folder as it is.
bool EnregistreTampon(StTrace const &trace, fs::path const &dossier, std::string const &nom,
                      std::shared_ptr<nbk::FluxSortie> const &sortie, char const *fin)
{
    fs::path const chemin = dossier / nom;
    nbk::TamponMemoire const *tampon = TamponDe(sortie);
    bool ouvert = false;
    if (tampon != nullptr &&
        EcrisFichierAtomique(dossier, nom, tampon->PreteDonneesBrutes(), tampon->Taille(), true, &ouvert))
        return true;
    // A stream that is not a memory buffer is reported as a failed write, since no opening was
    // attempted.
    LOG(ERROR) << Prefixe(trace) << (ouvert || tampon == nullptr ? "L'écriture du fichier " : "L'ouverture du fichier ")
               << Cite(chemin) << fin;
    return false;
}

} // namespace dossiersdicos

// Appends the dictionary files of the folder to fichiers; those named in exclus go to
// fichiersExclus, or are dropped when that is null. A missing folder succeeds and adds nothing,
// unlike in RecupereFluxDicosPersos. Both outputs keep what they held before.
bool ReglagesServiceLibparlance::RecupereFichiersDicosPersos(StTrace const &trace, ContextePerso const &,
                                                             fs::path const &dossier, std::vector<fs::path> &fichiers,
                                                             std::set<nbk::ChaineN> const *exclus,
                                                             std::vector<fs::path> *fichiersExclus)
{
    std::vector<fs::path> trouves;
    bool existe = false;
    if (!ListeDossier(trace, dossier, trouves, existe)) {
        LOG(ERROR) << Prefixe(trace)
                   << "Impossible de créer un itérateur sur les fichiers de dictionnaires personnels du répertoire "
                   << Cite(dossier) << ".";
        return false;
    }
    for (fs::path &chemin : trouves) {
        if (Contient(exclus, NomDe(chemin))) {
            if (fichiersExclus != nullptr)
                fichiersExclus->push_back(std::move(chemin));
        } else {
            fichiers.push_back(std::move(chemin));
        }
    }
    return true;
}

// Opens the stream pair of one dictionary. An absent file and a failure both give an empty
// optional, but only the failure leaves a log line.
std::optional<rdico::FluxDicoPerso> ReglagesServiceLibparlance::RecupereFluxDicoPerso(StTrace const &trace,
                                                                                      fs::path const &dossier,
                                                                                      std::string const &nom)
{
    rdico::FluxDicoPerso flux;
    if (OuvreFluxDansDossier(trace, dossier, nom, flux) != eOuverture::Ouvert)
        return std::nullopt;
    return flux;
}

bool ReglagesServiceLibparlance::RecupereFluxDicosPersos(StTrace const &trace, ContextePerso const &,
                                                         fs::path const &dossier,
                                                         std::vector<rdico::FluxDicoPerso> &flux, uint32_t)
{
    std::vector<fs::path> fichiers;
    bool existe = false;
    // A missing folder is an error here, because the caller wants to load dictionaries from it and
    // an empty success would hide that.
    if (!ListeDossier(trace, dossier, fichiers, existe) || !existe) {
        LOG(ERROR) << Prefixe(trace)
                   << "Impossible de créer un itérateur sur les fichiers de dictionnaires personnels du répertoire "
                   << Cite(dossier) << "pour en extraire des flux.";
        return false;
    }
    // The pairs are gathered here and moved to flux only at the end, so a file that fails to open
    // leaves the caller's vector unchanged.
    std::vector<rdico::FluxDicoPerso> ouverts;
    for (fs::path const &chemin : fichiers) {
        rdico::FluxDicoPerso paire;
        // A file gone since the listing is no dictionary any more.
        switch (OuvreFluxDansDossier(trace, dossier, NomDe(chemin), paire)) {
        case eOuverture::Ouvert:
            ouverts.push_back(std::move(paire));
            break;
        case eOuverture::Absent:
            break;
        case eOuverture::Echec:
            return false;
        }
    }
    for (rdico::FluxDicoPerso &paire : ouverts)
        flux.push_back(std::move(paire));
    return true;
}

// Saves the streams in order and stops at the first failure; the files written before it keep
// their new content. The identifiers are checked one at a time, so an invalid one does not prevent
// the earlier dictionaries from being saved.
bool ReglagesServiceLibparlance::EnregistreFluxDicosPersos(StTrace const &trace, fs::path const &dossier,
                                                           std::vector<rdico::InfoFluxDicoPerso> const &infos)
{
    for (rdico::InfoFluxDicoPerso const &info : infos) {
        std::optional<std::string> const nom = NomFichierPourIdentifiant(info.identifiant);
        if (!nom) {
            LOG(ERROR) << Prefixe(trace) << "L'identificateur de dictionnaire personnel \""
                       << nbk::to_string(info.identifiant)
                       << "\" ne peut pas servir de nom de fichier; le dictionnaire n'est pas enregistré.";
            return false;
        }
        if (!EnregistreTampon(trace, dossier, *nom, info.flux.sortieBinaire,
                              " pour l'enregistrement du dictionnaire personnel a échoué."))
            return false;
    }
    return true;
}

std::optional<UniChaine> ReglagesServiceLibparlance::DonneChaineBase64PourFluxDicoPerso(
    rdico::InfoFluxDicoPerso const &info)
{
    // The text is made from the output buffer, not from the file, so it holds what was written to
    // that stream. Another kind of stream gives an empty optional.
    nbk::TamponMemoire const *tampon = TamponDe(info.flux.sortieBinaire);
    if (tampon == nullptr)
        return std::nullopt;
    try {
        return dicoperso::EncodeDonneesBase64(*tampon);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<UniChaine> ReglagesServiceLibparlance::LisNomDicoPerso(ContextePerso const &contexte,
                                                                     std::shared_ptr<nbk::FluxEntree> const &entree,
                                                                     dicoperso::eTypeDico type)
{
    UniChaine nom;
    try {
        if (type == dicoperso::TypeDicoMots) {
            nom = CtrlDicoPerso::DonneAttributNom(contexte, entree);
        } else if (type == dicoperso::TypeDicoAlertes) {
            // DonneInfosObjDico takes an output stream too; this buffer only serves the call and
            // is dropped with it, so nothing is saved.
            auto const tampon = std::make_shared<nbk::TamponMemoire>(256);
            std::shared_ptr<DicoAlertesPerso> const dico =
                contexte.DonneAlertesPerso().DonneInfosObjDico(entree, tampon, false);
            if (dico != nullptr && dico->EstInitialisay())
                nom = dico->DonneNom();
        }
    } catch (...) {
        return std::nullopt;
    }
    // An empty name, a type that is neither words nor alerts and a dictionary that did not
    // initialise all give the same answer as a failed read: no name.
    if (nom.EstVide())
        return std::nullopt;
    return nom;
}

// Gets the name from the file's path, without the caller opening a stream, and treats failures and
// empty names like the version above.
std::optional<UniChaine> ReglagesServiceLibparlance::LisNomDicoPerso(ContextePerso const &contexte,
                                                                     fs::path const &chemin,
                                                                     dicoperso::eTypeDico type)
{
    UniChaine nom;
    try {
        if (type == dicoperso::TypeDicoMots)
            nom = CtrlDicoPerso::DonneAttributNom(contexte, CheminFichier(chemin));
        else if (type == dicoperso::TypeDicoAlertes)
            nom = AlertesPerso::DonneAttributNom(CheminFichier(chemin));
    } catch (...) {
        return std::nullopt;
    }
    if (nom.EstVide())
        return std::nullopt;
    return nom;
}

// ---- Changes to push ----

std::optional<std::vector<Service::DiffDicoPerso>> ReglagesServiceLibparlance::DonneDiffDicosPersos(
    StTrace const &trace, ContextePerso const &contexte, fs::path const &reference, fs::path const &courant,
    dicoperso::TableInfosDicos const &infosReference, dicoperso::TableInfosDicos const &infosCourantes,
    dicoperso::eTypeDico type, std::set<nbk::ChaineN> const *reprises, std::set<nbk::ChaineN> const *suspendus,
    std::set<nbk::ChaineN> const *exclus, std::set<nbk::ChaineN> const *ajoutsEnModifications, bool journal)
{
    // Both folders are listed without exclusions, because an excluded name must still be paired
    // with its counterpart before it is dropped; filtering happens per group below, with a log
    // line for each.
    std::vector<fs::path> fichiersReference;
    std::vector<fs::path> fichiersCourants;
    if (!RecupereFichiersDicosPersos(trace, contexte, reference, fichiersReference, nullptr, nullptr) ||
        !RecupereFichiersDicosPersos(trace, contexte, courant, fichiersCourants, nullptr, nullptr)) {
        LOG(ERROR) << Prefixe(trace) << "L'énumération des fichiers de dictionnaires personnels à comparer a échoué.";
        return std::nullopt;
    }
    // Folder listings come in no particular order, while the walk below compares only the two
    // front elements and needs both lists in name order.
    std::sort(fichiersReference.begin(), fichiersReference.end(), PlusPetitParNom);
    std::sort(fichiersCourants.begin(), fichiersCourants.end(), PlusPetitParNom);

    // The files of each name only in the current folder, only in the reference
    // folder, and in both (reference, current), in name order.
    std::vector<fs::path> seulementCourants;
    std::vector<fs::path> seulementReference;
    std::vector<std::pair<fs::path, fs::path>> communs;
    for (auto r = fichiersReference.begin(), c = fichiersCourants.begin();
         r != fichiersReference.end() || c != fichiersCourants.end();) {
        // A negative value means the name is only in the reference, a positive one only in the
        // current folder, and 0 in both; an exhausted list makes the rest belong to the other.
        // With a and b in the reference and b and c in the current folder, a is only in the
        // reference, b is common and c is only current.
        int const ordre = r == fichiersReference.end()  ? 1
                          : c == fichiersCourants.end() ? -1
                                                        : NomDe(*r).compare(NomDe(*c));
        if (ordre > 0)
            seulementCourants.push_back(*c++);
        else if (ordre < 0)
            seulementReference.push_back(*r++);
        else
            communs.emplace_back(*r++, *c++);
    }

    // The result holds the additions first, then the deletions, then the modifications, each group
    // in name order.
    std::vector<DiffDicoPerso> resultat;
    AjouteAjouts(trace, seulementCourants, type, exclus, ajoutsEnModifications, journal, "DonneDiffDicosPersos",
                 " des changements à envoyer.", resultat);
    // A deletion carries the path in the reference folder, as the current folder no longer has the
    // file. The suspended set is not consulted for additions or deletions, only for modifications.
    for (fs::path const &fichier : seulementReference) {
        std::string const nom = NomDe(fichier);
        if (Contient(exclus, nom))
            LOG_IF(INFO, journal) << Prefixe(trace) << "On exclut volontairement la suppression du dico perso " << nom
                                  << " des changements à envoyer.";
        else
            resultat.push_back({eChangementDico::Suppression, fichier, type});
    }
    for (auto const &[fichierReference, fichierCourant] : communs) {
        std::string const nom = NomDe(fichierCourant);
        if (Contient(exclus, nom)) {
            LOG_IF(INFO, journal) << Prefixe(trace) << "On exclut volontairement les modifications possibles au dico perso "
                                  << nom << " des changements à envoyer.";
            continue;
        }
        if (Contient(suspendus, nom)) {
            LOG_IF(INFO, journal) << Prefixe(trace) << "On exclut les modifications possibles au dico perso suspendu "
                                  << nom << " des changements à envoyer.";
            continue;
        }
        // A common file may have disappeared or been replaced since the listing. The whole
        // comparison then fails, so that no incomplete list of changes is returned.
        if (ExamineEntree(reference, fichierReference) != eEntreeDossier::Dictionnaire ||
            ExamineEntree(courant, fichierCourant) != eEntreeDossier::Dictionnaire) {
            LOG(ERROR) << Prefixe(trace) << "La récupération des flux associés au dico perso " << nom << " a échoué.";
            return std::nullopt;
        }
        // A dictionary that is no longer suspended is reported as modified even when its content
        // is equal in both folders.
        bool const reprise = Contient(reprises, nom);
        // The cheaper tests go first: the files are only read when the dictionary is not resumed
        // and its information is the same in both tables. A difference in that information alone
        // is enough for a modification.
        bool modifie = reprise || dicoperso::EstInfoDicoDifferentePourDonnees(
                                      infosReference, infosCourantes, type, nbk::ChaineN(nom, nbk::ChaineN::kCodageUTF8));
        if (!modifie) {
            std::optional<bool> const egaux = ContenusEgaux(fichierReference, fichierCourant);
            if (!egaux) {
                LOG(ERROR) << Prefixe(trace) << "La récupération des flux associés au dico perso " << nom
                           << " a échoué.";
                return std::nullopt;
            }
            modifie = !*egaux;
        }
        if (!modifie)
            continue;
        resultat.push_back({eChangementDico::Modification, fichierCourant, type});
        if (reprise)
            LOG_IF(INFO, journal) << Prefixe(trace) << "On recommence à tenir compte des modifications au dico perso "
                                  << nom << " qui n'est plus suspendu.";
    }
    return resultat;
}

// The variant without a reference folder: each dictionary that is not excluded becomes an
// addition, or a modification when the receiver should know it already. Deletions cannot occur,
// and a missing folder gives an empty list. The changes follow the listing order, as nothing is
// sorted here.
std::optional<std::vector<Service::DiffDicoPerso>> ReglagesServiceLibparlance::DonneDiffInitialDicosPersos(
    StTrace const &trace, ContextePerso const &contexte, fs::path const &dossier, dicoperso::eTypeDico type,
    std::set<nbk::ChaineN> const *exclus, std::set<nbk::ChaineN> const *ajoutsEnModifications, bool journal)
{
    std::vector<fs::path> fichiers;
    if (!RecupereFichiersDicosPersos(trace, contexte, dossier, fichiers, nullptr, nullptr)) {
        LOG(ERROR) << Prefixe(trace) << "L'énumération des fichiers de dictionnaires personnels ajoutés a échoué.";
        return std::nullopt;
    }
    std::vector<DiffDicoPerso> resultat;
    AjouteAjouts(trace, fichiers, type, exclus, ajoutsEnModifications, journal, "DonneDiffInitialDicosPersos",
                 " des changements initiaux à envoyer.", resultat);
    return resultat;
}

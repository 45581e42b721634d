// The guides archive: a zip file read through PhysicsFS's process-wide virtual file
// system. The archive is mounted once per folder and stays mounted for the life of
// the process; PhysicsFS guards its own state, so reads may run on any thread.

#include <physfs.h>
#include <sys/stat.h>
#include <unzip.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/ArchiveGuides_p.h"

namespace libparlance::guides {

namespace {

std::mutex &MutexDemarrage()
{
    static std::mutex mutex;
    return mutex;
}

DemarreurPhysFS &Demarreur()
{
    static DemarreurPhysFS demarreur;
    return demarreur;
}

bool DemarrePhysFS()
{
    if (PHYSFS_isInit())
        return true;
    return PHYSFS_init(nullptr) != 0;
}

// The text of PhysicsFS's last error on this thread (and clears it).
std::string DerniereErreur()
{
    PHYSFS_ErrorCode const code = PHYSFS_getLastErrorCode();
    char const *texte = PHYSFS_getErrorByCode(code);
    return texte ? texte : "erreur inconnue";
}

void Journalise(std::string const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Guides"), NiveauErreur, texte.c_str());
}

std::string EnUTF8(UniChaine const &texte)
{
    return std::string(texte.PreteUTF8());
}

// The CRC-32 of every entry of one archive file, as its central directory
// records them. PhysicsFS checks none of them, so an altered article would come
// back as if sound; the table is read once per version of the file (a file
// replaced on disk gets a new table).
struct TableCrcArchive {
    dev_t peripherique = 0;
    ino_t inode = 0;
    off_t taille = 0;
    int64_t modification = 0; // ns
    bool lisible = false;
    std::unordered_map<std::string, uint32_t> crcs;
};

std::mutex &MutexTablesCrc()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, TableCrcArchive> &TablesCrc()
{
    static std::map<std::string, TableCrcArchive> tables;
    return tables;
}

TableCrcArchive LisTableCrc(std::string const &archive)
{
    TableCrcArchive table;
    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr)
        return table;
    int etat = unzGoToFirstFile(zip);
    while (etat == UNZ_OK) {
        unz_file_info64 info{};
        char nom[1024];
        if (unzGetCurrentFileInfo64(zip, &info, nom, sizeof nom, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // No article has so long a name; such an entry stays out of the table.
        if (info.size_filename < sizeof nom)
            table.crcs.emplace(std::string(nom, info.size_filename), static_cast<uint32_t>(info.crc));
        etat = unzGoToNextFile(zip);
    }
    unzClose(zip);
    table.lisible = etat == UNZ_END_OF_LIST_OF_FILE;
    return table;
}

enum class ControleCrc { Conforme, SansObjet, Different, Illisible };

// Compares the bytes read for an entry with the CRC-32 its archive records. An
// entry that comes from a mounted folder, not an archive, has none to check.
ControleCrc ControleSomme(std::string const &entree, std::string const &octets)
{
    char const *reel = PHYSFS_getRealDir(entree.c_str());
    if (reel == nullptr)
        return ControleCrc::Illisible;
    std::string const archive(reel);
    struct stat etat {};
    if (::stat(archive.c_str(), &etat) != 0)
        return ControleCrc::Illisible;
    if (!S_ISREG(etat.st_mode))
        return ControleCrc::SansObjet;
    int64_t const modification = int64_t(etat.st_mtim.tv_sec) * 1000000000 + etat.st_mtim.tv_nsec;
    std::optional<uint32_t> attendu;
    {
        std::lock_guard<std::mutex> const verrou(MutexTablesCrc());
        TableCrcArchive &table = TablesCrc()[archive];
        if (table.peripherique != etat.st_dev || table.inode != etat.st_ino || table.taille != etat.st_size ||
            table.modification != modification) {
            table = LisTableCrc(archive);
            table.peripherique = etat.st_dev;
            table.inode = etat.st_ino;
            table.taille = etat.st_size;
            table.modification = modification;
        }
        if (!table.lisible)
            return ControleCrc::Illisible;
        auto const trouve = table.crcs.find(entree);
        if (trouve == table.crcs.end())
            return ControleCrc::Illisible;
        attendu = trouve->second;
    }
    uint32_t const calcule = nbk::crc32(0, reinterpret_cast<unsigned char const *>(octets.data()),
                                        static_cast<uint32_t>(octets.size()));
    return calcule == *attendu ? ControleCrc::Conforme : ControleCrc::Different;
}

} // namespace

void MetsDemarreurPhysFS(DemarreurPhysFS demarreur)
{
    std::lock_guard<std::mutex> const verrou(MutexDemarrage());
    Demarreur() = std::move(demarreur);
}

} // namespace libparlance::guides

using namespace libparlance::guides;

void ArborescenceGuide::MonteRepertoireArticles(UniChemin const &dossier)
{
    if (dossier.EstVide())
        return;
    {
        std::lock_guard<std::mutex> const verrou(MutexDemarrage());
        bool const demarre = Demarreur() ? Demarreur()() : DemarrePhysFS();
        if (!demarre) {
            char const *const kMessage = "Échec d'initialisation de la librairie physfs.";
            std::string const detail = DerniereErreur();
            std::fprintf(stderr, "%s\n", kMessage);
            Journalise(std::string(kMessage) + " " + detail);
            throw nbk::exceptions::OuvertureEchouee(UniChaine(kMessage, UniChaine::kCodageUTF8) + UniChaine(u" ") +
                                                    UniChaine(detail, UniChaine::kCodageUTF8));
        }
    }
    UniChemin const nom(UniChaine(u"Guides.psi"));
    std::string const archive = EnUTF8(dossier.DonneChaineEnAjoutantComposantChemin(nom));
    if (PHYSFS_mount(archive.c_str(), nullptr, 1) == 0)
        Journalise("Échec du montage de l'archive des guides « " + archive + " » : " + DerniereErreur());
}

UniChaine ArborescenceGuide::DonneContenuArticle(eLangue langue, UniChemin const &dossier,
                                                 UniChaine const &nomFichier)
{
    if (nomFichier.EstVide() || dossier.EstVide())
        return UniChaine();
    std::u16string chemin = u"Guides/";
    chemin += langue == eLangue::Francais ? u"FR" : langue == eLangue::Anglais ? u"EN" : u"";
    chemin += u'/';
    chemin += nomFichier.Texte();
    chemin += u".xml";
    for (char16_t &c : chemin)
        if (c == u'\\')
            c = u'/';
    std::string const entree = EnUTF8(UniChaine(chemin));
    if (!PHYSFS_isInit())
        return UniChaine();
    PHYSFS_getLastErrorCode(); // clears an earlier error of this thread
    if (!PHYSFS_exists(entree.c_str())) {
        // An entry whose headers disagree is reported as missing, with its own error.
        PHYSFS_ErrorCode const code = PHYSFS_getLastErrorCode();
        if (code != PHYSFS_ERR_OK && code != PHYSFS_ERR_NOT_FOUND)
            Journalise("Article des guides illisible « " + entree + " » : " + PHYSFS_getErrorByCode(code));
        return UniChaine();
    }

    // A damaged archive can claim any size and fail any read: nothing partial is
    // returned.
    PHYSFS_File *fichier = PHYSFS_openRead(entree.c_str());
    if (fichier == nullptr) {
        Journalise("Article des guides illisible « " + entree + " » : " + DerniereErreur());
        return UniChaine();
    }
    PHYSFS_sint64 const taille = PHYSFS_fileLength(fichier);
    if (taille < 0 || taille > kTailleMaxArticle) {
        PHYSFS_close(fichier);
        Journalise("Article des guides de taille invalide « " + entree + " » : " + std::to_string(taille));
        return UniChaine();
    }
    std::string octets(static_cast<std::size_t>(taille), '\0');
    PHYSFS_sint64 const lus = PHYSFS_readBytes(fichier, octets.data(), static_cast<PHYSFS_uint64>(taille));
    std::string const erreur = lus == taille ? std::string() : DerniereErreur();
    PHYSFS_close(fichier);
    if (lus != taille) {
        Journalise("Article des guides endommagé « " + entree + " » : " + std::to_string(lus) + " octets lus sur " +
                   std::to_string(taille) + ", " + erreur);
        return UniChaine();
    }
    switch (ControleSomme(entree, octets)) {
    case ControleCrc::Conforme:
    case ControleCrc::SansObjet:
        break;
    case ControleCrc::Different:
        Journalise("Article des guides endommagé « " + entree + " » : la somme de contrôle CRC-32 ne correspond pas");
        return UniChaine();
    case ControleCrc::Illisible:
        Journalise("Article des guides endommagé « " + entree +
                   " » : somme de contrôle introuvable dans le répertoire de l'archive");
        return UniChaine();
    }
    return UniChaine(octets, UniChaine::kCodageUTF8);
}

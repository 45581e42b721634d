// The guides archive ("Guides.psi", a zip file): mounted as the engine mounts it,
// then every article it lists under Guides/FR and Guides/EN read through the
// engine's article reader, which checks each against the archive's CRC-32.
// Seeds are archives packed by the project's archive writer.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <physfs.h>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"

namespace fs = std::filesystem;

namespace {

// The process number in the name keeps fuzzers running side by side from writing over each other's
// files. The folder is created on the first call and the same path is returned afterwards.
fs::path const &Dossier()
{
    static fs::path const dossier = [] {
        fs::path d = fs::temp_directory_path() / ("quorvel-fuzz-guides-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Dossier(), ec);
        });
        return d;
    }();
    return dossier;
}

// Binary mode keeps the archive's bytes as they are. A file that can't be opened gives an empty
// string, not an error.
std::string Lis(fs::path const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Truncation matters because the same archive path is rewritten for each input. A failed open
// leaves the stream in error, so the one test after the write covers it too.
void Ecris(fs::path const &chemin, std::string const &octets)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!f)
        std::abort();
}

// The articles looked at, at most, per language folder.
constexpr int kMaxArticles = 64;

// The language and the archive folder must agree: names come from listing dossierArchive, but the
// reader is told only the language and the folder on disk.
void LisArticles(eLangue langue, char const *dossierArchive, UniChemin const &dossier)
{
    char **noms = PHYSFS_enumerateFiles(dossierArchive);
    // A null list means that there is nothing to walk or to free.
    if (noms == nullptr)
        return;
    int n = 0;
    // The list ends with a null pointer. The count takes in each entry, whatever its extension, so
    // names without ".xml" use up the limit as well.
    for (char **nom = noms; *nom != nullptr && n < kMaxArticles; ++nom, ++n) {
        std::string fichier(*nom);
        // The reader is given the name without its extension: "commas.xml", 10 characters, is cut
        // to the 6 of "commas". A name that is only ".xml" stays whole, and so does one with
        // another ending.
        if (fichier.size() > 4 && fichier.compare(fichier.size() - 4, 4, ".xml") == 0)
            fichier.resize(fichier.size() - 4);
        ArborescenceGuide::DonneContenuArticle(langue, dossier, UniChaine(fichier, UniChaine::kCodageUTF8));
    }
    // PhysFS allocated the list and its strings, so it must free them, and only after the last
    // name has been copied.
    PHYSFS_freeList(noms);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // A source folder as the writer expects it, packed by the writer.
    fs::path const source = Dossier() / "source";
    // The two folders repeat the paths that the test function lists, so the articles of the seed
    // are found there.
    fs::create_directories(source / "Guides" / "FR");
    fs::create_directories(source / "Guides" / "EN");
    Ecris(source / "Guides" / "FR" / "apostrophe.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><head><title>L’apostrophe</title></head>"
          "<body><h1>L’apostrophe</h1><p>On écrit <i>l’arbre</i> &amp; <b>aujourd’hui</b>.</p></body></html>\n");
    Ecris(source / "Guides" / "FR" / "accord_tout.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><head><title>Tout</title></head>"
          "<body><h1>Accord de « tout »</h1><h2>Adverbe</h2><p>Elles sont tout étonnées.</p></body></html>\n");
    Ecris(source / "Guides" / "EN" / "commas.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><head><title>Commas</title></head>"
          "<body><h1>Commas</h1><p>Use a comma before <em>which</em>.</p></body></html>\n");
    fs::path const archive = Dossier() / "graine.psi";
    // The macro has to expand to a string literal, since it is joined to its neighbours at compile
    // time. The single quotes keep a path with spaces as one argument, and only standard output is
    // silenced.
    std::string const commande =
        std::string("'" QUORVEL_ECRIS_GUIDES "' '") + source.string() + "' '" + archive.string() + "' >/dev/null";
    // Without the packed archive there would be no valid seed, so the run stops here.
    if (std::system(commande.c_str()) != 0)
        std::exit(1);
    // The archive is read into memory before it and its source folder are deleted, so the seed
    // doesn't depend on the disk.
    Graines graines{Lis(archive)};
    fs::remove_all(source);
    fs::remove(archive);
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fs::path const archive = Dossier() / "Guides.psi";
    Ecris(archive, std::string(reinterpret_cast<char const *>(donnees), taille));
    UniChemin const dossier(UniChaine(Dossier().string(), UniChaine::kCodageUTF8));
    // The result isn't looked at: if the bytes don't mount as an archive, LisArticles meets a null
    // or empty list and the lookup below still runs.
    ArborescenceGuide::MonteRepertoireArticles(dossier);
    LisArticles(eLangue::Francais, "Guides/FR", dossier);
    LisArticles(eLangue::Anglais, "Guides/EN", dossier);
    // This name is asked for whether or not the archive lists it, which exercises the lookup of a
    // missing article.
    ArborescenceGuide::DonneContenuArticle(eLangue::Francais, dossier, UniChaine(u"absent"));
    // The path is the same for each input, and PhysFS ignores a second mount of a path already in
    // its search list. Left mounted, the first archive would hide the later ones.
    PHYSFS_unmount(archive.string().c_str());
    return 0;
}

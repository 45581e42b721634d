// The writer of the guides archive: packs the articles of a folder laid out as
// "Guides/FR/<name>.xml" and "Guides/EN/<name>.xml" into a zip file (the engine's
// "Guides.psi"), entries named by those relative paths in UTF-8.
//
//   ecris_guides <source folder> <archive>
//
// The output depends only on the articles: entries in byte order of their paths,
// every date 1980-01-01 00:00, deflated at level 9. Anything else under "Guides"
// (another folder, a file that is not an .xml article, a name that is not UTF-8,
// an article over 64 MiB) is refused, so that a mistake in the source never goes
// unnoticed. The archive is written beside its final path and renamed into place,
// so a failed run leaves no partial archive. Exit status 0 on success, 1 on
// failure, 2 on a wrong command line.

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "tools/EcritureOutil.h"

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kTailleMaxArticle = uintmax_t(64) << 20;
// General-purpose flag bit 11: the entry's name is UTF-8.
constexpr unsigned long kDrapeauNomUTF8 = 1ul << 11;

struct Article {
    std::string nom; // "Guides/FR/x.xml"
    fs::path source;
};

bool EstUTF8(std::string const &s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char const c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        uint32_t v;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            v = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            v = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            v = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char const d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            v = (v << 6) | (d & 0x3F);
        }
        if ((n == 2 && v < 0x800) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

bool Echec(std::string const &message)
{
    std::fprintf(stderr, "ecris_guides : %s\n", message.c_str());
    return false;
}

// The articles of the source folder, sorted; false (with a message) on anything
// unexpected.
bool ListeArticles(fs::path const &source, std::vector<Article> &articles)
{
    fs::path const guides = source / "Guides";
    std::error_code ec;
    if (!fs::is_directory(guides, ec))
        return Echec("dossier absent : " + guides.string());
    for (fs::directory_entry const &langue : fs::directory_iterator(guides, ec)) {
        std::string const nomLangue = langue.path().filename().string();
        if ((nomLangue != "FR" && nomLangue != "EN") || !langue.is_directory())
            return Echec("entrée inattendue : " + langue.path().string());
        for (fs::directory_entry const &f : fs::directory_iterator(langue.path(), ec)) {
            std::string const nom = f.path().filename().string();
            if (!f.is_regular_file() || f.path().extension() != ".xml" || nom == ".xml")
                return Echec("entrée inattendue : " + f.path().string());
            if (!EstUTF8(nom))
                return Echec("nom de fichier non UTF-8 : " + f.path().string());
            if (f.file_size() > kTailleMaxArticle)
                return Echec("article de plus de 64 Mio : " + f.path().string());
            articles.push_back({"Guides/" + nomLangue + "/" + nom, f.path()});
        }
        if (ec)
            return Echec("lecture impossible : " + langue.path().string() + " (" + ec.message() + ")");
    }
    if (ec)
        return Echec("lecture impossible : " + guides.string() + " (" + ec.message() + ")");
    if (articles.empty())
        return Echec("aucun article sous " + guides.string());
    std::sort(articles.begin(), articles.end(), [](Article const &a, Article const &b) { return a.nom < b.nom; });
    return true;
}

bool EcrisArchive(std::vector<Article> const &articles, fs::path const &chemin)
{
    zipFile zip = zipOpen64(chemin.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return Echec("création impossible : " + chemin.string());
    bool ok = true;
    for (Article const &a : articles) {
        std::string octets;
        if (!LisFichierEnEntier(a.source, octets)) {
            ok = Echec("lecture impossible : " + a.source.string());
            break;
        }
        zip_fileinfo info{};
        info.tmz_date.tm_year = 1980;
        info.tmz_date.tm_mon = 0;
        info.tmz_date.tm_mday = 1;
        info.external_fa = 0100644u << 16; // a regular file, rw-r--r--
        // Version made by: Unix (3), zip 2.0.
        unsigned long const faitPar = (3ul << 8) | 20ul;
        if (zipOpenNewFileInZip4_64(zip, a.nom.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                    -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, faitPar,
                                    kDrapeauNomUTF8, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip, octets.data(), static_cast<unsigned>(octets.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            ok = Echec("écriture impossible : " + a.nom);
            break;
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK && ok)
        ok = Echec("écriture impossible : " + chemin.string());
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage : ecris_guides <dossier source> <archive>\n");
        return 2;
    }
    fs::path const source = argv[1];
    fs::path const archive = argv[2];
    std::vector<Article> articles;
    if (!ListeArticles(source, articles))
        return 1;
    fs::path const temporaire = archive.string() + ".tmp" + std::to_string(::getpid());
    if (!EcrisArchive(articles, temporaire)) {
        std::error_code ec;
        fs::remove(temporaire, ec);
        return 1;
    }
    std::error_code ec;
    fs::rename(temporaire, archive, ec);
    if (ec) {
        fs::remove(temporaire, ec);
        Echec("renommage impossible : " + archive.string());
        return 1;
    }
    std::printf("%zu articles écrits dans %s\n", articles.size(), archive.string().c_str());
    return 0;
}

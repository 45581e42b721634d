// The writer of the guides' permuted index: indexes the articles of one
// language's folder (its <name>.xml files, in byte order of their names) into
// "IndexPermute.plist" (see EcrivainIndexGuides.h for what is indexed).
//
//   ecris_index_guides --source <folder of articles> --sortie <index file>
//
// The index is written beside its final path and renamed into place, so a
// failed run leaves no partial file. Exit status 0 on success, 1 on failure, 2
// on a wrong command line.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "tools/OptionsOutil.h"
#include "tools/guides/EcrivainIndexGuides.h"

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::cerr << "usage: ecris_index_guides --source <folder of articles> --sortie <index file>\n";
    return 2;
}

bool Lis(fs::path const &chemin, std::string &octets)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream tout;
    tout << f.rdbuf();
    octets = tout.str();
    return bool(f);
}

} // namespace

int main(int argc, char **argv)
{
    std::string source, sortie;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a(argv[i]);
        if (EstOption(a, "source") && i + 1 < argc)
            source = argv[++i];
        else if (EstOption(a, "sortie") && i + 1 < argc)
            sortie = argv[++i];
        else
            return Usage();
    }
    if (source.empty() || sortie.empty())
        return Usage();

    std::error_code ec;
    std::vector<fs::path> fichiers;
    for (fs::directory_iterator it(source, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".xml")
            fichiers.push_back(it->path());
    if (ec) {
        std::cerr << source << ": " << ec.message() << "\n";
        return 1;
    }
    std::sort(fichiers.begin(), fichiers.end(),
              [](fs::path const &a, fs::path const &b) { return a.filename().string() < b.filename().string(); });

    guides::EcrivainIndexGuides ecrivain;
    for (fs::path const &f : fichiers) {
        std::string octets;
        if (!Lis(f, octets)) {
            std::cerr << f.string() << ": cannot be read\n";
            return 1;
        }
        std::string const nom = f.stem().string();
        ecrivain.Ajoute(guides::AnalyseArticleGuide(UniChaine(nom, UniChaine::kCodageUTF8), octets));
    }

    std::vector<unsigned char> octets;
    try {
        octets = ecrivain.Ecris();
    } catch (nbk::exceptions::Exception const &e) {
        std::cerr << source << ": " << to_string(e.MessageComplet()) << "\n";
        return 1;
    } catch (std::exception const &e) {
        std::cerr << source << ": " << e.what() << "\n";
        return 1;
    }
    fs::path const final(sortie);
    fs::path const temporaire = final.string() + ".tmp";
    {
        std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
        if (!f) {
            std::cerr << sortie << ": cannot be written\n";
            fs::remove(temporaire, ec);
            return 1;
        }
    }
    fs::rename(temporaire, final, ec);
    if (ec) {
        std::cerr << sortie << ": " << ec.message() << "\n";
        fs::remove(temporaire, ec);
        return 1;
    }
    return 0;
}

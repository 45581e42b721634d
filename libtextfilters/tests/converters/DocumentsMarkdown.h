// The Markdown documents that the setup's packages install under /usr/share/doc:
// the README and guide files of nlohmann-json3-dev, libbenchmark-dev and
// debian-reference-fr/-en, gzip'd or not, read through libcorekit's gzip layer,
// for the end-to-end checks and the benchmark of the Markdown filter.

#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "libcorekit/foundation/Gzip.h"
#include "libcorekit/strings/ChaineN.h"

namespace documentsmarkdown {

inline std::vector<std::string> const kDossiers = {
    "/usr/share/doc/nlohmann-json3-dev",
    "/usr/share/doc/libbenchmark-dev",
    "/usr/share/doc/debian-reference-fr",
    "/usr/share/doc/debian-reference-en",
};

struct Document {
    std::string chemin;
    std::u16string texte;
};

// The installed ".md" and ".md.gz" files of the four packages, in path order.
inline std::vector<Document> DocumentsInstalles()
{
    std::vector<std::string> chemins;
    for (std::string const &dossier : kDossiers) {
        std::error_code erreur;
        for (auto it = std::filesystem::recursive_directory_iterator(dossier, erreur);
             !erreur && it != std::filesystem::recursive_directory_iterator(); it.increment(erreur)) {
            std::string const nom = it->path().filename().string();
            if (it->is_regular_file(erreur) && (nom.ends_with(".md") || nom.ends_with(".md.gz")))
                chemins.push_back(it->path().string());
        }
    }
    std::sort(chemins.begin(), chemins.end());
    std::vector<Document> r;
    for (std::string const &c : chemins) {
        std::string const octets = nbk::LisFichierPeutEtreGzip(c);
        r.push_back({c, std::u16string(nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8).Prete())});
    }
    return r;
}

} // namespace documentsmarkdown

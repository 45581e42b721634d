// Guide article XML: the index writer's analysis of an article, then the search's
// extracts and highlighting over the same bytes, at the occurrences the analysis
// found and at positions past the text, as a stale index would give them.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libparlance/results/ContexteRechercheGuides_p.h"
#include "tools/guides/EcrivainIndexGuides.h"

namespace fs = std::filesystem;
using extraitsguides::ExtraitArticle;
using extraitsguides::Occurrence;

namespace {

// The occurrences looked at, at most: a long article has thousands.
constexpr std::size_t kMaxOccurrences = 200;

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The project's own articles, as the archive and index writers take them.
    Graines graines;
    for (char const *langue : {"FR", "EN"}) {
        fs::path const dossier = fs::path(QUORVEL_ARTICLES_GUIDES) / langue;
        std::error_code ec;
        for (fs::directory_entry const &e : fs::directory_iterator(dossier, ec)) {
            if (e.path().extension() != ".xml" || graines.size() >= 24)
                continue;
            std::ifstream f(e.path(), std::ios::binary);
            graines.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        }
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const texte(reinterpret_cast<char const *>(donnees), taille);
    guides::ArticleIndexe const article = guides::AnalyseArticleGuide(UniChaine(u"article"), texte);

    std::vector<Occurrence> occurrences;
    for (auto const &[forme, o] : article.occurrences) {
        if (occurrences.size() >= kMaxOccurrences)
            break;
        occurrences.push_back({o.debut, o.fin, o.typeForme});
    }
    uint32_t const n = static_cast<uint32_t>(texte.size());
    occurrences.push_back({n, n + 4, 1});
    occurrences.push_back({n / 2, n / 2 + 1, 2});
    occurrences.push_back({UINT32_MAX - 1, UINT32_MAX, 1});
    occurrences.push_back({n / 3 + 1, n / 3, 1}); // reversed

    std::vector<std::pair<uint32_t, uint32_t>> exclues(article.info.plagesExclues.begin(),
                                                       article.info.plagesExclues.end());
    exclues.push_back({n / 4, n / 4 + 8});
    ExtraitArticle const extrait(texte, article.info.debutCorps, exclues);
    std::vector<extraitsguides::Morceau> morceaux = extrait.Morceaux(occurrences);
    extraitsguides::RaccourcisMorceaux(morceaux);
    extraitsguides::AssembleContexte(morceaux);
    for (std::size_t i = 0; i < occurrences.size() && i < 16; ++i) {
        Occurrence const &o = occurrences[i];
        std::vector<int> ouvertes;
        uint32_t atteinte = 0;
        extrait.TexteAvant(o.debut, extraitsguides::kLongueurAvant, std::nullopt, ouvertes);
        extrait.TexteOccurrence(o.debut, o.fin);
        extrait.TexteApres(o.fin, extraitsguides::kLongueurContexte, o.fin + 40, ouvertes, atteinte);
    }
    extraitsguides::SurligneArticle(texte, occurrences);
    return 0;
}

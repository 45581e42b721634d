// The guides' permuted index ("IndexPermute.plist"): mapped and checked as the
// guide search opens it, then, for an index that opened, every article record and
// searches of every kind of query.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "tools/guides/EcrivainIndexGuides.h"

namespace fs = std::filesystem;

namespace {

std::string const &Fichier()
{
    static std::string const chemin = [] {
        std::string c = (fs::temp_directory_path() / ("quorvel-fuzz-index-" + std::to_string(getpid()) + ".plist")).string();
        std::atexit([] { std::remove(Fichier().c_str()); });
        return c;
    }();
    return chemin;
}

// The records looked at, at most: a damaged count may claim any number.
constexpr unsigned kMaxArticles = 256;

std::string Lis(fs::path const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // Indexes of the project's own articles, written by the index writer: all the
    // articles of a language, and one article alone.
    Graines graines;
    for (char const *langue : {"FR", "EN"}) {
        guides::EcrivainIndexGuides tous;
        std::error_code ec;
        for (fs::directory_entry const &e : fs::directory_iterator(fs::path(QUORVEL_ARTICLES_GUIDES) / langue, ec)) {
            if (e.path().extension() != ".xml")
                continue;
            std::string const nom = e.path().stem().string();
            tous.Ajoute(guides::AnalyseArticleGuide(UniChaine(nom, UniChaine::kCodageUTF8), Lis(e.path())));
        }
        std::vector<unsigned char> const o = tous.Ecris();
        graines.emplace_back(o.begin(), o.end());
    }
    {
        guides::EcrivainIndexGuides un;
        un.Ajoute(guides::AnalyseArticleGuide(
            UniChaine(u"essai"), "<html><head><title>Essai</title></head><body><h1>Le titre</h1>"
                                 "<h2>Accord</h2><p>Un texte d’essai &amp; un autre.</p></body></html>"));
        std::vector<unsigned char> const o = un.Ecris();
        graines.emplace_back(o.begin(), o.end());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    {
        std::ofstream f(Fichier(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(donnees), static_cast<std::streamsize>(taille));
        if (!f)
            std::abort();
    }
    UniChemin const chemin(UniChaine(Fichier(), UniChaine::kCodageUTF8));
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        RechercheGuidesPropositions recherche(langue, nullptr, chemin);
        if (!recherche.PossedeDonnees())
            continue;
        unsigned const nb = std::min(recherche.DonneNbArticles() + 1, kMaxArticles);
        for (unsigned i = 0; i <= nb; ++i) {
            RechercheGuidesPropositions::InfoArticle const &a = recherche.PreteInfoPourNoArticle(i);
            recherche.DonneTitrePourRegle(a.NoArticleAbs());
        }
        for (char const *requete : {"accord", "l'apostrophe", "tout étonnées", "«", "%", "1984", "de la", "a b c d"}) {
            RechercheGuidesPropositions::ListeResultats const resultats =
                recherche.TrouveArticlesPossibles(nullptr, UniChaine(requete, UniChaine::kCodageUTF8), 10);
            for (auto const &r : resultats)
                if (r)
                    recherche.DonneHTMLSurlignayPourResultat(r);
        }
        break;
    }
    return 0;
}

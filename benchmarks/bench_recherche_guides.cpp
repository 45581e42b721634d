// The guide-article search over the staged default French guides (their index,
// LingFR/IndexPermute.plist, and the tree generated from their manifest), beside
// the plain way of finding the same articles: a scan of every article's text
// with UniChaine::ContientMotEntier under the same comparison options, in the
// same run. Each iteration runs every query of kRequetes through both, in an
// order rotated from one iteration to the next.
//
// Counters: searches per second of the index (recherches_s), the ratio of its
// time over the scan's (ratio_index, ratio_index_cpu), and the index's size
// against the articles' (taille_index_sur_articles).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/LiensEntree.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "modules/guides/TableGuides.h"
#include "MesureAlternee.h"

namespace {

namespace fs = std::filesystem;

char16_t const *const kRequetes[] = {u"guillemets", u"accord",   u"participe", u"espace",  u"majuscule",
                                     u"nombre",     u"pluriel",  u"virgule",   u"trait",   u"apostrophe",
                                     u"compos\u00E9s", u"sujet", u"accent",    u"pronominaux", u"leur"};
constexpr auto kOptions = UniChaine::Malgray(15);

class Arbre : public ArborescenceGuideImpl {
public:
    using ArborescenceGuideImpl::ArborescenceGuideImpl;
    int NoArticleInexistant(eLangue) const override { return 0; }
    bool ArticleAdmisPourRecherche(int, UniChaine const &, int) const override { return true; }
    bool ArticleDefavorise(int) const override { return false; }
};

// The search reads only the context's address (to the tree) and the dictionary,
// which knows nothing here.
class Interface : public fixture::InterfaceRovavoNeutre {
public:
    ContextePerso const &DonneContextePerso() const override
    {
        return *reinterpret_cast<ContextePerso const *>(&octets);
    }
    alignas(std::max_align_t) unsigned char octets[16]{};
};

struct Donnees {
    Donnees()
    {
        guides::TableGuides const table = guides::TableGuidesFR();
        arbre = std::make_unique<Arbre>(table.noeuds, table.nombre);
        libparlance::LiensEntree liens;
        liens.arborescenceDeLangue = [this](eLangue l) -> ArborescenceGuide * {
            return l == eLangue::Francais ? arbre.get() : nullptr;
        };
        libparlance::MetsLiensEntree(std::move(liens));
        std::string const index = std::string(QUORVEL_STAGE_DIR) + "/LingFR/IndexPermute.plist";
        recherche = std::make_unique<RechercheGuidesPropositions>(eLangue::Francais, nullptr,
                                                                  UniChemin(UniChaine(index, UniChaine::kCodageUTF8)));
        if (!recherche->PossedeDonnees()) {
            std::cerr << "the staged index is missing or unusable: " << index << "\n";
            std::exit(1);
        }
        tailleIndex = double(fs::file_size(index));
        for (auto const &e : fs::directory_iterator(QUORVEL_GUIDES_FR)) {
            std::ifstream f(e.path(), std::ios::binary);
            std::ostringstream tout;
            tout << f.rdbuf();
            tailleArticles += double(tout.str().size());
            textes.emplace_back(tout.str(), UniChaine::kCodageUTF8);
        }
        for (char16_t const *r : kRequetes)
            requetes.emplace_back(r);
    }

    std::unique_ptr<Arbre> arbre;
    std::unique_ptr<RechercheGuidesPropositions> recherche;
    Interface interface;
    std::vector<UniChaine> textes;
    std::vector<UniChaine> requetes;
    double tailleIndex = 0;
    double tailleArticles = 0;
};

Donnees &LesDonnees()
{
    static Donnees d;
    return d;
}

void BM_RechercheGuides(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    bancs::MesureAlternee<2> mesure;
    std::size_t trouves = 0;
    double tempsIndex = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (UniChaine const &t : d.textes)
                    for (UniChaine const &q : d.requetes)
                        trouves += t.ContientMotEntier(q, nullptr, 0, kOptions) ? 1 : 0;
            },
            [&] {
                for (UniChaine const &q : d.requetes)
                    trouves += d.recherche
                                   ->TrouveArticlesPossibles(&d.interface, q, std::numeric_limits<unsigned>::max())
                                   .Taille();
            });
        tempsIndex += mesure.DernierReel(1);
    }
    benchmark::DoNotOptimize(trouves);
    mesure.Ratio(etat, 1, "ratio_index");
    etat.counters["recherches_s"] =
        tempsIndex > 0 ? double(etat.iterations()) * double(d.requetes.size()) / tempsIndex : 0;
    etat.counters["taille_index_sur_articles"] = d.tailleIndex / d.tailleArticles;
    etat.counters["taille_index_octets"] = d.tailleIndex;
}
BENCHMARK(BM_RechercheGuides)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

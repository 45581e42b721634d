// The multi-word search of the staged English module, 500 two-word queries.
//
// (b) The whole page of each query through the engine's lexical interface: the
// search, the conversion into the page's results, the article texts and the
// page's XML (DonneXML), reported in queries per second ("requetes_par_s") with
// the engine's cache of pages off (every query searched anew) and on (each query
// asked again right after, answered from the cache, which keeps the last few
// pages), with the number of results the pages held ("resultats").
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MoteurModulesBanc.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace {

constexpr std::size_t kNbRequetes = 500;

bancs::MoteurModules &LeMoteurMultiMots()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// Words that meet in glosses, phrasal entries and collocations, paired in a
// fixed order: the same 500 queries on every run.
std::vector<UniChaine> const &LesRequetes()
{
    static std::vector<UniChaine> const requetes = [] {
        char const *const mots[] = {"bank",     "financial", "institution", "take",    "off",      "river",
                                    "money",    "account",   "water",       "light",   "house",    "school",
                                    "time",     "work",      "place",       "hand",    "world",    "life",
                                    "power",    "state",     "line",        "point",   "sea",      "family",
                                    "music",    "paper",     "market",      "law",     "car",      "city",
                                    "air",      "book",      "road",        "game",    "fire",     "food",
                                    "body",     "room",      "heart",       "stone",   "tree",     "door"};
        std::vector<UniChaine> r;
        std::size_t const n = sizeof mots / sizeof mots[0];
        for (std::size_t i = 0; i < n && r.size() < kNbRequetes; ++i)
            for (std::size_t j = 0; j < n && r.size() < kNbRequetes; ++j)
                if (i != j)
                    r.emplace_back(std::string(mots[i]) + " " + mots[j], UniChaine::kCodageUTF8);
        return r;
    }();
    return requetes;
}

struct Interface {
    std::unique_ptr<InterfaceRovavo> tenue;
    InterfaceRovavoImpl *impl = nullptr;
};

Interface &LInterface()
{
    static Interface i = [] {
        Interface r;
        bancs::MoteurModules &m = LeMoteurMultiMots();
        if (m.Charge()) {
            // The conversion and the page the engine installs when it starts.
            XMLConvertisseurMultiMots::MetsConversion(&XMLConvertisseurMultiMots::ConversionMoteur);
            XMLConvertisseurMultiMots::MetsFabriquePage([](ContextePerso &contexte, UniChaine const &texte) {
                return new XMLGenerateurMultiMotsImpl(contexte, texte);
            });
            r.tenue = InterfaceRovavoImpl::CreeInstanceUnique(*m.contexte);
            r.impl = dynamic_cast<InterfaceRovavoImpl *>(r.tenue.get());
        }
        return r;
    }();
    return i;
}

// One page: made, written, its results counted.
std::size_t Page(InterfaceRovavoImpl &interface, UniChaine const &requete,
                 nbk::TableTriee<UniChaine, UniChaine> const &recherche)
{
    static nbk::TableTriee<UniChaine, UniChaine> const affichage;
    InterfaceRovavo_OptionRecherche option;
    option.Langue = eLangue::Anglais;
    unsigned const masqueAnglais = 1u << static_cast<int>(eLangue::Anglais);
    std::unique_ptr<XMLGenerateurMultiMots> page(
        interface.DonneGenerateurMultiMots(requete, option, recherche, masqueAnglais, affichage, nullptr));
    if (!page)
        return 0;
    UniChaine const xml = page->DonneXML();
    benchmark::DoNotOptimize(xml.Texte().data());
    return static_cast<std::size_t>(page->Cardinalitay());
}

// (b) The whole page of every query. Without the cache every page is searched
// anew; with it, each query is asked a second time right after the first (the
// cache keeps the last few pages), and only the second, answered from the
// cache, is measured.
void PageComplete(benchmark::State &etat, bool avecCache)
{
    Interface &i = LInterface();
    if (!i.impl) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    nbk::TableTriee<UniChaine, UniChaine> recherche;
    if (!avecCache)
        recherche.InsereOuRemplace(kOptionMultiMotsPasDeCacheIntegree, UniChaine(u"1"));
    std::size_t resultats = 0;
    double secondes = 0;
    for (auto _ : etat) {
        resultats = 0;
        for (UniChaine const &requete : LesRequetes()) {
            if (avecCache) {
                etat.PauseTiming();
                Page(*i.impl, requete, recherche);
                etat.ResumeTiming();
            }
            auto const t0 = std::chrono::steady_clock::now();
            resultats += Page(*i.impl, requete, recherche);
            secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    double const requetes = static_cast<double>(LesRequetes().size()) * static_cast<double>(etat.iterations());
    etat.counters["requetes_par_s"] = secondes > 0 ? requetes / secondes : 0;
    etat.counters["resultats"] = static_cast<double>(resultats);
}

} // namespace

BENCHMARK_CAPTURE(PageComplete, sans_cache, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(PageComplete, avec_cache, true)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The interface goes before the engine stops.
    LInterface().tenue.reset();
    LeMoteurMultiMots().Arrete();
    return 0;
}

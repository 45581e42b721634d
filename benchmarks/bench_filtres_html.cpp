// Forward conversion of the installed HTML manuals of debian-reference-fr and -en
// (about 7.7 MB) through a replacement-mode chain (the HTML converter and its
// string map, which builds the internal text and the position map), beside
// libxml2's htmlReadMemory and a walk collecting the text nodes of the same bytes,
// in the same iterations, in turns.
//
//   Conversion/manuels   counters: Mo_s_filtre, Mo_s_libxml2 (megabytes of HTML
//                        per second, wall clock), rapport = our time over
//                        libxml2's (wall), rapport_cpu (thread CPU clock)
//
// The pages are read from /usr/share/debian-reference (QUORVEL_MANUELS_DIR to
// change it); with none the program says so and exits 0.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "MesureAlternee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

namespace {

struct PageBanc {
    std::string octets;
    nbk::ChaineNAvecAttributs texte;
};

std::vector<PageBanc> const &PagesBanc()
{
    static std::vector<PageBanc> const pages = [] {
        std::vector<PageBanc> r;
        char const *dossier = std::getenv("QUORVEL_MANUELS_DIR");
        std::error_code erreur;
        std::vector<std::filesystem::path> chemins;
        for (auto const &e : std::filesystem::directory_iterator(dossier ? dossier : "/usr/share/debian-reference", erreur))
            if (e.path().extension() == ".html")
                chemins.push_back(e.path());
        std::sort(chemins.begin(), chemins.end());
        for (auto const &c : chemins) {
            std::ifstream f(c, std::ios::binary);
            std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            nbk::ChaineN const texte(octets, nbk::ChaineN::kCodageUTF8);
            r.push_back({std::move(octets), nbk::ChaineNAvecAttributs(texte)});
        }
        return r;
    }();
    return pages;
}

void CollecteTextes(xmlNode *noeud, std::string &sortie)
{
    for (xmlNode *n = noeud; n; n = n->next) {
        if (n->type == XML_TEXT_NODE && n->content)
            sortie += reinterpret_cast<char const *>(n->content);
        else if (n->type == XML_ELEMENT_NODE)
            CollecteTextes(n->children, sortie);
    }
}

void BM_ConversionManuels(benchmark::State &etat)
{
    std::vector<PageBanc> const &pages = PagesBanc();
    double octets = 0;
    for (PageBanc const &p : pages)
        octets += static_cast<double>(p.octets.size());
    bancs::MesureAlternee<2> mesure;
    double tempsFiltre = 0, tempsLibxml2 = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                std::size_t n = 0;
                for (PageBanc const &p : pages) {
                    htmlDocPtr doc = htmlReadMemory(p.octets.data(), static_cast<int>(p.octets.size()), "page.html",
                                                    "UTF-8",
                                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                                        HTML_PARSE_NONET);
                    std::string textes;
                    CollecteTextes(xmlDocGetRootElement(doc), textes);
                    n += textes.size();
                    xmlFreeDoc(doc);
                }
                benchmark::DoNotOptimize(n);
            },
            [&] {
                std::size_t n = 0;
                for (PageBanc const &p : pages) {
                    ConvertisseurHTML html;
                    SuiteMapFiltres suite(MapFiltres::ModeNormal);
                    suite.AjouteConvertisseur(&html);
                    n += suite.ConvertisExterneAInterne(p.texte).Longueur();
                }
                benchmark::DoNotOptimize(n);
            });
        tempsLibxml2 += mesure.DernierReel(0);
        tempsFiltre += mesure.DernierReel(1);
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    double const iterations = static_cast<double>(etat.iterations());
    etat.counters["Mo_s_filtre"] = octets * iterations / tempsFiltre / 1e6;
    etat.counters["Mo_s_libxml2"] = octets * iterations / tempsLibxml2 / 1e6;
    mesure.Ratio(etat, 1, "rapport");
}

} // namespace

BENCHMARK(BM_ConversionManuels)->Name("Conversion/manuels")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char **argv)
{
    if (PagesBanc().empty()) {
        std::printf("bench_filtres_html: no HTML manual installed (debian-reference-fr, -en)\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

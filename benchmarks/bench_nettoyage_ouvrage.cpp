// The cleaning of a definitions page before the HTML work view shows it: a
// page of about 2 MB made by the definitions generator (senses with examples,
// formulations, translations and sub-senses, and locutions), cleaned by
// NettoieXmlOuvrage, beside libxml2 parsing the same text and writing it back
// (xmlReadMemory, xmlDocDumpMemory) in the same run. Target: at most 1.5.
// The ratio is ours over libxml2's; "octets" is the page's UTF-8 size.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "ArticleDefinitionsBanc.h"
#include "MesureAlternee.h"
#include "Quorvel/works/NettoyageOuvrage.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

constexpr std::size_t kOctetsVises = 2 * 1024 * 1024;

// The page of an entry of nbSens senses and a tenth as many locutions.
UniChaine Page(ContextePerso &contexte, int nbSens)
{
    auto g = bancs::ArticleDefinitions(contexte, nbSens, nbSens / 10);
    g->ConsolideStruct();
    g->CalculeCardinalites();
    return g->DonneHTMLDefEtLoc(0);
}

void BM_NettoyageOuvrage(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Grown until the page reaches the size aimed at.
    UniChaine page;
    for (int nbSens = 200; nbSens < 200000; nbSens *= 2) {
        page = Page(contexte, nbSens);
        if (to_string(page).size() >= kOctetsVises)
            break;
    }
    std::string const utf8 = to_string(page);
    UniChaine essai = page;
    NettoieXmlOuvrage(essai);
    if (utf8.size() < kOctetsVises || essai.EstVide()) {
        etat.SkipWithError("no page of the size aimed at, or the page does not clean");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                xmlDocPtr const doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
                xmlChar *texte = nullptr;
                int longueur = 0;
                xmlDocDumpMemory(doc, &texte, &longueur);
                benchmark::DoNotOptimize(texte);
                xmlFree(texte);
                xmlFreeDoc(doc);
            },
            [&] {
                UniChaine xml = page;
                NettoieXmlOuvrage(xml);
                benchmark::DoNotOptimize(xml);
            });
    }
    mesure.Ratio(etat, 1, "nettoyage");
    etat.counters["octets"] = static_cast<double>(utf8.size());
}
BENCHMARK(BM_NettoyageOuvrage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Forward conversion of the installed Markdown documents (the README and guide
// files of nlohmann-json3-dev, libbenchmark-dev and debian-reference-fr/-en, read
// through libcorekit's gzip layer), concatenated and repeated to about 2 MB,
// through a replacement-mode filter chain for Markdown (the Markdown converter,
// the excluded strings and the tag pairs, with their string maps), beside md4c's
// md_parse with callbacks that collect the text spans of the same bytes, in the
// same iterations, in turns; and the format guess on the first 10,000 characters
// of each kind of document.
//
//   Conversion/markdown  counters: Mo_s_filtre, Mo_s_md4c (megabytes of UTF-8
//                        Markdown per second, wall clock), rapport = our time over
//                        md4c's (wall), rapport_cpu (thread CPU clock)
//   DetecteFormat/<kind> items_per_second: calls per second (markdown, latex,
//                        html, texte)
//
// md4c is the yardstick only: it is never linked into the product. With no
// document installed the program says so and exits 0.

#include <benchmark/benchmark.h>

#include <md4c.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MesureAlternee.h"
#include "libcorekit/foundation/Gzip.h"
#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"
#include "libtextfilters/tests/converters/DocumentsLaTeX.h"
#include "libtextfilters/tests/converters/DocumentsMarkdown.h"

namespace {

constexpr std::size_t kTailleBanc = 2'000'000;

struct EntreeBanc {
    std::string octets;  // UTF-8, for md4c
    nbk::ChaineNAvecAttributs texte;
};

EntreeBanc const &Entree()
{
    static EntreeBanc const entree = [] {
        std::vector<documentsmarkdown::Document> const documents = documentsmarkdown::DocumentsInstalles();
        std::u16string tout;
        while (!documents.empty() && tout.size() < kTailleBanc)
            for (documentsmarkdown::Document const &d : documents)
                tout += d.texte + u"\n\n";
        nbk::ChaineN const c(tout);
        return EntreeBanc{to_string(c), nbk::ChaineNAvecAttributs(c)};
    }();
    return entree;
}

int RienBloc(MD_BLOCKTYPE, void *, void *)
{
    return 0;
}
int RienSpan(MD_SPANTYPE, void *, void *)
{
    return 0;
}
int Texte(MD_TEXTTYPE, MD_CHAR const *texte, MD_SIZE taille, void *donnees)
{
    static_cast<std::string *>(donnees)->append(texte, taille);
    return 0;
}

void BM_ConversionMarkdown(benchmark::State &etat)
{
    EntreeBanc const &entree = Entree();
    double const octets = static_cast<double>(entree.octets.size());
    MD_PARSER analyseur{};
    analyseur.abi_version = 0;
    analyseur.flags = MD_DIALECT_GITHUB;
    analyseur.enter_block = RienBloc;
    analyseur.leave_block = RienBloc;
    analyseur.enter_span = RienSpan;
    analyseur.leave_span = RienSpan;
    analyseur.text = Texte;
    bancs::MesureAlternee<2> mesure;
    double tempsFiltre = 0, tempsMd4c = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                std::string textes;
                textes.reserve(entree.octets.size());
                md_parse(entree.octets.data(), static_cast<MD_SIZE>(entree.octets.size()), &analyseur, &textes);
                benchmark::DoNotOptimize(textes.size());
            },
            [&] {
                FiltresCorrecteur::Params p;
                p.format = FormatMarkdown;
                FiltresCorrecteur chaine(MapFiltres::ModeNormal);
                chaine.CreeFiltres(p);
                benchmark::DoNotOptimize(chaine.Mappeur().ConvertisExterneAInterne(entree.texte).Longueur());
            });
        tempsMd4c += mesure.DernierReel(0);
        tempsFiltre += mesure.DernierReel(1);
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    double const iterations = static_cast<double>(etat.iterations());
    etat.counters["Mo_s_filtre"] = octets * iterations / tempsFiltre / 1e6;
    etat.counters["Mo_s_md4c"] = octets * iterations / tempsMd4c / 1e6;
    mesure.Ratio(etat, 1, "rapport");
}

// The first 10,000 characters of a document of each kind.
nbk::ChaineN Debut(std::u16string_view texte)
{
    return nbk::ChaineN(texte.substr(0, std::min<std::size_t>(texte.size(), 10000)));
}

std::u16string Utf16(std::string const &octets)
{
    return std::u16string(nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8).Prete());
}

void BM_DetecteFormat(benchmark::State &etat, nbk::ChaineN const *texte)
{
    for (auto _ : etat)
        benchmark::DoNotOptimize(FiltresCorrecteur::DetecteFormat(*texte));
    etat.SetItemsProcessed(etat.iterations());
}

} // namespace

BENCHMARK(BM_ConversionMarkdown)->Name("Conversion/markdown")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char **argv)
{
    if (Entree().octets.empty()) {
        std::printf("bench_filtres_markdown: no Markdown document installed (nlohmann-json3-dev, libbenchmark-dev)\n");
        return 0;
    }
    static nbk::ChaineN const markdown = Debut(Entree().texte.Chaine().Prete());
    static nbk::ChaineN const latex = Debut(documentslatex::ManuelInstalle(documentslatex::Langue::Anglais)
                                                ? documentslatex::DocumentLaTeX(documentslatex::Langue::Anglais, 20'000)
                                                : std::u16string(u"\\begin{document}"));
    static nbk::ChaineN const html =
        Debut(Utf16(nbk::LisFichierPeutEtreGzip("/usr/share/debian-reference/ch01.en.html")));
    static nbk::ChaineN const texte = Debut(Utf16(nbk::LisFichierPeutEtreGzip(
        "/usr/share/doc/debian-reference-en/docs/debian-reference.en.txt.gz")));
    benchmark::RegisterBenchmark("DetecteFormat/markdown", BM_DetecteFormat, &markdown);
    benchmark::RegisterBenchmark("DetecteFormat/latex", BM_DetecteFormat, &latex);
    benchmark::RegisterBenchmark("DetecteFormat/html", BM_DetecteFormat, &html);
    benchmark::RegisterBenchmark("DetecteFormat/texte", BM_DetecteFormat, &texte);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

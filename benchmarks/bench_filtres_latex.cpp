// A LaTeX document of about 2 MB, written from the installed French and English
// manuals (debian-reference-fr and -en, half each), through a replacement-mode
// LaTeX chain (comments, LaTeX, excluded strings, tags: the converters the
// chain builds for a LaTeX document), beside the same bytes through the chain of
// a plain text (excluded strings, tags), in the same iterations, in turns. No
// library in Debian converts LaTeX to text with a position map; the plain-text
// chain is the floor that the string maps and the initial filters set.
//
//   Conversion/latex   counters: Mo_s_latex, Mo_s_texte (megabytes of UTF-8
//                      source per second, wall clock), rapport = the LaTeX chain's
//                      time over the plain-text chain's (wall), rapport_cpu
//                      (thread CPU clock)
//
// With neither manual installed the program says so and exits 0.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MesureAlternee.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libtextfilters/converters/ConvertisseurBalises.h"
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"
#include "libtextfilters/tests/converters/DocumentsLaTeX.h"

namespace {

constexpr std::size_t kTailleDocument = 2'000'000;

struct DocumentBanc {
    nbk::ChaineNAvecAttributs texte;
    double octets = 0; // of its UTF-8 form
};

DocumentBanc const &Document()
{
    static DocumentBanc const d = [] {
        DocumentBanc r;
        std::u16string texte;
        std::size_t langues = 0;
        for (documentslatex::Langue const l : {documentslatex::Langue::Francais, documentslatex::Langue::Anglais})
            langues += documentslatex::ManuelInstalle(l) ? 1 : 0;
        for (documentslatex::Langue const l : {documentslatex::Langue::Francais, documentslatex::Langue::Anglais})
            if (langues > 0)
                texte += documentslatex::DocumentLaTeX(l, kTailleDocument / langues);
        nbk::ChaineN const chaine{std::u16string_view(texte)};
        r.octets = static_cast<double>(std::strlen(chaine.PreteUTF8().get()));
        r.texte = nbk::ChaineNAvecAttributs(chaine);
        return r;
    }();
    return d;
}

// The user's lists of a typical set-up: a few excluded strings, one tag pair.
struct Listes {
    nbk::ListeT<UniChaine> exclues;
    nbk::ListeT<UniChaine> vigimel;
    nbk::ListeC<nbk::ChaineN> ouvrantes;
    nbk::ListeC<nbk::ChaineN> fermantes;
    Listes()
    {
        for (char16_t const *s : {u"Debian", u"GNU/Linux", u"Quorvel"})
            exclues.Ajoute(UniChaine(s));
        ouvrantes.Ajoute(nbk::ChaineN(u"<<<"));
        fermantes.Ajoute(nbk::ChaineN(u">>>"));
    }
};

std::size_t Convertis(nbk::ChaineNAvecAttributs const &texte, Listes const &listes, bool latex)
{
    ConvertisseurCommentairesLaTeX commentaires;
    ConvertisseurLaTeX convertisseur;
    ConvertisseurChainesExclues exclues(listes.exclues, listes.vigimel, false, false);
    ConvertisseurBalises balises(listes.ouvrantes, listes.fermantes);
    SuiteMapFiltres suite(MapFiltres::ModeNormal);
    if (latex) {
        suite.AjouteConvertisseur(&commentaires);
        suite.AjouteConvertisseur(&convertisseur);
    }
    suite.AjouteConvertisseur(&exclues);
    suite.AjouteConvertisseur(&balises);
    return suite.ConvertisExterneAInterne(texte).Longueur();
}

void BM_ConversionLaTeX(benchmark::State &etat)
{
    DocumentBanc const &d = Document();
    Listes const listes;
    bancs::MesureAlternee<2> mesure;
    double tempsLaTeX = 0, tempsTexte = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { benchmark::DoNotOptimize(Convertis(d.texte, listes, false)); },
                    [&] { benchmark::DoNotOptimize(Convertis(d.texte, listes, true)); });
        tempsTexte += mesure.DernierReel(0);
        tempsLaTeX += mesure.DernierReel(1);
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    double const iterations = static_cast<double>(etat.iterations());
    etat.counters["Mo_s_latex"] = d.octets * iterations / tempsLaTeX / 1e6;
    etat.counters["Mo_s_texte"] = d.octets * iterations / tempsTexte / 1e6;
    mesure.Ratio(etat, 1, "rapport");
}

} // namespace

BENCHMARK(BM_ConversionLaTeX)->Name("Conversion/latex")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char **argv)
{
    if (Document().texte.Longueur() == 0) {
        std::printf("bench_filtres_latex: no manual installed (debian-reference-fr, -en)\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

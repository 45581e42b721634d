// The excluded-strings converter: 50 strings searched over 2,000,000 characters of
// the manuals' text (what the HTML converter makes of debian-reference-fr and
// -en, the first pages twice), beside a loop of std::boyer_moore_horspool_searcher over the same strings
// and text collecting the same occurrences, in the same iterations, in turns.
//
//   Sequentiel   the converter on the calling thread; rapport = its time over
//                the loop's (wall), rapport_cpu (thread CPU clock)
//   Parallele    the converter's parallel path (the text is over 1,000,000
//                characters): rapport on the wall clock only means something
//
// The converter's time includes joining every occurrence into one interval set
// and reporting the masks; the string map that would apply them is left out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "MesureAlternee.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

namespace {

constexpr std::size_t kLongueurTexte = 2000000;
constexpr std::size_t kNbChaines = 50;

struct DonneesExclues {
    nbk::ChaineNAvecAttributs texte;
    std::vector<std::u16string> chaines;
};

DonneesExclues const &Donnees()
{
    static DonneesExclues const d = [] {
        DonneesExclues r;
        std::u16string texte;
        std::error_code erreur;
        std::vector<std::filesystem::path> chemins;
        for (auto const &e : std::filesystem::directory_iterator("/usr/share/debian-reference", erreur))
            if (e.path().extension() == ".html")
                chemins.push_back(e.path());
        std::sort(chemins.begin(), chemins.end());
        // The manuals' text gives some 1.9 million characters: the pages are read
        // again from the first until the text is long enough.
        for (std::size_t i = 0; i < chemins.size() * 3 && texte.size() < kLongueurTexte; ++i) {
            std::ifstream f(chemins[i % chemins.size()], std::ios::binary);
            std::string const octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            ConvertisseurHTML html;
            SuiteMapFiltres suite(MapFiltres::ModeNormal);
            suite.AjouteConvertisseur(&html);
            texte += suite.ConvertisExterneAInterne(nbk::ChaineNAvecAttributs(nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8)))
                         .Chaine()
                         .Prete();
        }
        if (texte.size() < kLongueurTexte)
            return r;
        texte.resize(kLongueurTexte);
        // Words and pairs of words of the text, spread over it, and a few absent.
        for (std::size_t k = 0; r.chaines.size() < kNbChaines - 5 && k < 2000; ++k) {
            std::size_t p = (k * 7919 * 211) % (texte.size() - 64);
            while (p < texte.size() && UniCaractere::EstAlphaNumerique(texte[p]))
                ++p;
            while (p < texte.size() && !UniCaractere::EstAlphaNumerique(texte[p]))
                ++p;
            std::size_t f = p;
            int mots = 1 + static_cast<int>(k % 2);
            while (f < texte.size() && mots > 0) {
                while (f < texte.size() && UniCaractere::EstAlphaNumerique(texte[f]))
                    ++f;
                if (--mots > 0 && f < texte.size() && texte[f] == u' ')
                    ++f;
            }
            if (f - p >= 4 && std::find(r.chaines.begin(), r.chaines.end(), texte.substr(p, f - p)) == r.chaines.end())
                r.chaines.push_back(texte.substr(p, f - p));
        }
        for (char16_t const *absente : {u"Quorvel", u"Brenmar", u"corrigeur", u"xylophonique", u"zzz"})
            r.chaines.emplace_back(absente);
        r.texte = nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(texte)));
        return r;
    }();
    return d;
}

std::size_t BoucleHorspool(DonneesExclues const &d)
{
    std::u16string_view const vue = d.texte.Chaine().Prete();
    std::vector<std::pair<std::size_t, std::size_t>> occurrences;
    for (std::u16string const &s : d.chaines) {
        std::boyer_moore_horspool_searcher const chercheur(s.begin(), s.end());
        auto debut = vue.begin();
        while (debut != vue.end()) {
            auto const trouve = std::search(debut, vue.end(), chercheur);
            if (trouve == vue.end())
                break;
            occurrences.emplace_back(static_cast<std::size_t>(trouve - vue.begin()), s.size());
            debut = trouve + static_cast<std::ptrdiff_t>(s.size());
        }
    }
    return occurrences.size();
}

void Banc(benchmark::State &etat, bool parallele)
{
    DonneesExclues const &d = Donnees();
    nbk::ListeT<UniChaine> exclues, vigimel;
    for (std::u16string const &s : d.chaines)
        exclues.Ajoute(UniChaine(std::u16string_view(s)));
    ConvertisseurChainesExclues convertisseur(exclues, vigimel, false, parallele);
    MapFiltres::CallbackRemplacement const rappel = [](nbk::MapPos::Intervalle i, nbk::ChaineN const &,
                                                       nbk::MapPos::Attributs) { benchmark::DoNotOptimize(i); };
    MapFiltres::CallbackStyle const style = [](nbk::MapPos::Intervalle, uint32_t) {};
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour([&] { benchmark::DoNotOptimize(BoucleHorspool(d)); },
                    [&] { convertisseur.ConvertisExterneAInterne(d.texte, rappel, style); });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    etat.counters["chaines"] = static_cast<double>(d.chaines.size());
    etat.counters["caracteres"] = static_cast<double>(d.texte.Longueur());
}

} // namespace

BENCHMARK_CAPTURE(Banc, Sequentiel, false)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(Banc, Parallele, true)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    if (Donnees().chaines.empty()) {
        std::printf("bench_chaines_exclues: the HTML manuals (debian-reference-fr, -en) give too little text\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

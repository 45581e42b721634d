// The near-word search that the analysis runs for each unknown word, alone:
// the main dictionary's search with the analysis's options (case ignored, no
// locutions, the recovery and the timed, bounded walk of the scored edits,
// ten near words), on every misspelling of the held-out tables
// (fautes_fr.tsv, fautes_en.tsv), beside libhunspell's suggest() on the same
// words (Debian's fr_FR and en_US) in the same run (MesureAlternee).
//
// Counters: ms_mot, our milliseconds per word; ms_mot_hunspell, Hunspell's;
// rapport_temps, ours over Hunspell's (below 1: faster), and its CPU twin.
//
// QUORVEL_BENCH_PROCHES=<file> writes every answer, to <file>.fr and
// <file>.en, before the timed run: for each word of the tables and for
// misspellings made from the words of the held-out texts (one letter dropped,
// doubled, swapped with the next or replaced by the next of the alphabet),
// each form found with its rank, score, errors and form number, so that two
// builds can be compared answer by answer.

#include <benchmark/benchmark.h>

#include <hunspell/hunspell.hxx>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/MesureAlternee.h"
#include "benchmarks/RechercheEtHunspellBanc.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace {

std::string Chemin(char const *nom, char const *langue, char const *extension)
{
    return std::string(QUORVEL_BENCH_EVALUATION) + "/" + nom + langue + extension;
}

struct Langue {
    std::shared_ptr<recherche::RechercheDicoLexique> recherche;
    std::unique_ptr<Hunspell> hunspell;
    std::vector<std::string> fautes;     // UTF-8, for Hunspell
    std::vector<std::u16string> mots;    // the same words
};

// The options of the analysis's near words (ProposeurMots).
rdico::InterfaceRechercheDico::TableOptions OptionsAnalyse(eLangue langue)
{
    rdico::InterfaceRechercheDico::TableOptions options;
    options.Insere(rdico::MalgrayCasse, 1);
    options.Insere(rdico::NePasInclureLocutions, 1);
    options.Insere(rdico::BitsLanguesActives, uint64_t{1} << static_cast<int>(langue));
    options.Insere(rdico::AvecRecuperation, 1);
    options.Insere(rdico::LimiteTemps, 1);
    options.Insere(rdico::MaxMotsATrouver, 10);
    return options;
}

Langue &Donnees(eLangue langue)
{
    auto const charge = [](eLangue l) {
        bool const fr = l == eLangue::Francais;
        auto *d = new Langue;
        RechercheEtHunspell ouverts = OuvreRechercheEtHunspell(l);
        d->recherche = std::move(ouverts.recherche);
        d->hunspell = std::move(ouverts.hunspell);
        for (evaluation::Faute const &f :
             evaluation::LisFautes(evaluation::LisFichierEvaluation(Chemin("fautes_", fr ? "fr" : "en", ".tsv")))) {
            d->fautes.push_back(f.faute);
            d->mots.push_back(QString::fromStdString(f.faute).toStdU16String());
        }
        return d;
    };
    static Langue *const fr = charge(eLangue::Francais);
    static Langue *const en = charge(eLangue::Anglais);
    return langue == eLangue::Francais ? *fr : *en;
}

std::size_t NosProches(Langue const &d, eLangue langue, std::vector<std::u16string> const &mots,
                       std::string *trace)
{
    rdico::InterfaceRechercheDico::TableOptions const options = OptionsAnalyse(langue);
    std::size_t n = 0;
    for (std::u16string const &mot : mots) {
        rdico::ListeInfoFormes r;
        d.recherche->DonneMots(nbk::ChaineN(std::u16string_view(mot)), options, r, nullptr);
        n += r.Taille();
        if (trace == nullptr)
            continue;
        *trace += QString::fromStdU16String(mot).toStdString();
        for (std::size_t i = 0; i < r.Taille(); ++i) {
            auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(r[i].get());
            std::ostringstream o;
            o << '\t' << to_string(r[i]->DonneChaine()) << ' ' << int(r[i]->DonneRangCorrespondance());
            if (f != nullptr)
                o << ' ' << f->Score() << ' ' << int(f->NbErreurs()) << ' ' << f->NoForme() << ' ' << f->NoEntree();
            *trace += o.str();
        }
        *trace += '\n';
    }
    return n;
}

// Misspellings made from the words of a held-out text, for the answer dumps.
std::vector<std::u16string> FautesDuTexte(char const *langue)
{
    std::set<std::u16string> mots;
    QString const texte = QString::fromStdString(evaluation::LisFichierEvaluation(Chemin("texte_", langue, ".txt")));
    std::u16string mot;
    auto const prends = [&] {
        if (mot.size() >= 3 && mots.size() < 1500)
            mots.insert(mot);
        mot.clear();
    };
    for (QChar c : texte) {
        char16_t const u = c.unicode();
        if (UniCaractere::EstLettre(u))
            mot.push_back(u);
        else
            prends();
    }
    prends();
    std::vector<std::u16string> fautes;
    std::size_t k = 0;
    for (std::u16string const &m : mots) {
        std::u16string f = m;
        std::size_t const i = (k * 7) % m.size();
        switch (k++ % 4) {
        case 0: f.erase(i, 1); break;
        case 1: f.insert(i, 1, m[i]); break;
        case 2:
            if (i + 1 < f.size())
                std::swap(f[i], f[i + 1]);
            else
                f.erase(i, 1);
            break;
        default: f[i] = f[i] == u'z' ? u'a' : char16_t(f[i] + 1); break;
        }
        fautes.push_back(f);
    }
    return fautes;
}

void EcrisReponses()
{
    char const *fichier = std::getenv("QUORVEL_BENCH_PROCHES");
    if (fichier == nullptr || *fichier == 0)
        return;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        char const *nom = langue == eLangue::Francais ? "fr" : "en";
        Langue const &d = Donnees(langue);
        std::string trace;
        NosProches(d, langue, d.mots, &trace);
        NosProches(d, langue, FautesDuTexte(nom), &trace);
        std::ofstream(std::string(fichier) + "." + nom, std::ios::binary) << trace;
    }
}

void BM_ProchesAnalyse(benchmark::State &etat, eLangue langue)
{
    Langue const &d = Donnees(langue);
    bancs::MesureAlternee<2> mesure;
    double reel[2] = {0, 0};
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (std::string const &f : d.fautes)
                    benchmark::DoNotOptimize(d.hunspell->suggest(f));
            },
            [&] { benchmark::DoNotOptimize(NosProches(d, langue, d.mots, nullptr)); });
        for (std::size_t k = 0; k < 2; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    mesure.Ratio(etat, 1, "rapport_temps");
    double const n = double(d.mots.size() * etat.iterations());
    etat.counters["mots"] = double(d.mots.size());
    etat.counters["ms_mot"] = 1000.0 * reel[1] / n;
    etat.counters["ms_mot_hunspell"] = 1000.0 * reel[0] / n;
}

BENCHMARK_CAPTURE(BM_ProchesAnalyse, francais, eLangue::Francais)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ProchesAnalyse, anglais, eLangue::Anglais)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    EcrisReponses();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The linguistic string utilities on 1 MB of the modules' held-out French and
// English text (modules/evaluation/texte_fr.txt and texte_en.txt repeated),
// beside Qt's regular expressions doing the same search in the same run:
// - BM_Nombres: chaineling::DonneTabNombresDansChaine over each line, beside
//   QRegularExpression("\\d+") globalMatch extracting the numbers of the same
//   lines (ratio nombres_sur_regex, target at most 1);
// - BM_Romains: chaineling::PeutEtreChiffreRomain on every token, beside a
//   QRegularExpression of the roman numerals on the same tokens (ratio
//   romains_sur_regex, target at most 0.5).
// The texts are read once; digits are put in every line so that the numbers'
// scan has work to do.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "benchmarks/MesureAlternee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/forms/UtilitairesChaineLing.h"

namespace {

struct Textes {
    std::vector<QString> lignes;
    std::vector<nbk::ChaineN> lignesN;
    std::vector<QString> jetons;
    std::vector<nbk::ChaineN> jetonsN;
};

Textes const &LesTextes()
{
    static Textes const t = [] {
        Textes r;
        QString tout;
        for (char const *nom : {"/texte_fr.txt", "/texte_en.txt"}) {
            QFile f(QString::fromUtf8(QUORVEL_BENCH_EVALUATION) + QString::fromUtf8(nom));
            if (f.open(QIODevice::ReadOnly))
                tout += QString::fromUtf8(f.readAll()) + u'\n';
        }
        if (tout.isEmpty())
            return r;
        QStringList const base = tout.split(u'\n', Qt::SkipEmptyParts);
        qsizetype taille = 0;
        for (int tour = 0; taille < 1'000'000; ++tour)
            for (QString const &l : base) {
                // Numbers of every kind among the words: groups, dates, hours.
                QString const ligne = l + QStringLiteral(" %1 234 le %2-05-06 à %3 h 30 MCMXC").arg(tour % 97).arg(2000 + tour % 30).arg(tour % 24);
                r.lignes.push_back(ligne);
                r.lignesN.emplace_back(ligne.toStdU16String());
                taille += ligne.size();
            }
        for (QString const &l : r.lignes)
            for (QString const &j : l.split(u' ', Qt::SkipEmptyParts)) {
                r.jetons.push_back(j);
                r.jetonsN.emplace_back(j.toStdU16String());
            }
        return r;
    }();
    return t;
}

void BM_Nombres(benchmark::State &etat)
{
    Textes const &t = LesTextes();
    if (t.lignes.empty()) {
        etat.SkipWithError("held-out texts not found");
        return;
    }
    QRegularExpression const chiffres(QStringLiteral("\\d+"));
    bancs::MesureAlternee<2> mesure;
    int64_t somme = 0, sommeRegex = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QString const &l : t.lignes)
                    for (QRegularExpressionMatchIterator it = chiffres.globalMatch(l); it.hasNext();)
                        sommeRegex += it.next().captured(0).toLongLong();
            },
            [&] {
                for (nbk::ChaineN const &l : t.lignesN) {
                    nbk::ListeT<bool> zeros;
                    uint32_t indice = 0;
                    nbk::ListeT<int64_t> const n = chaineling::DonneTabNombresDansChaine(l, zeros, indice, false);
                    for (std::size_t k = 0; k < n.Taille(); ++k)
                        somme += n[k] > 0 ? n[k] : 0;
                }
            });
    }
    benchmark::DoNotOptimize(somme);
    benchmark::DoNotOptimize(sommeRegex);
    mesure.Ratio(etat, 1, "nombres_sur_regex");
    etat.counters["lignes"] = static_cast<double>(t.lignes.size());
}
BENCHMARK(BM_Nombres)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Romains(benchmark::State &etat)
{
    Textes const &t = LesTextes();
    if (t.jetons.empty()) {
        etat.SkipWithError("held-out texts not found");
        return;
    }
    QRegularExpression const romain(QStringLiteral(
        "^(?:M{0,4}(?:CM|CD|D?C{0,3})(?:XC|XL|L?X{0,3})(?:IX|IV|V?I{0,3})|m{0,4}(?:cm|cd|d?c{0,3})(?:xc|xl|l?x{0,3})(?:ix|iv|v?i{0,3}))$"));
    bancs::MesureAlternee<2> mesure;
    std::size_t oui = 0, ouiRegex = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QString const &j : t.jetons)
                    ouiRegex += romain.match(j).hasMatch() ? 1 : 0;
            },
            [&] {
                for (nbk::ChaineN const &j : t.jetonsN)
                    oui += chaineling::PeutEtreChiffreRomain(j) ? 1 : 0;
            });
    }
    benchmark::DoNotOptimize(oui);
    benchmark::DoNotOptimize(ouiRegex);
    mesure.Ratio(etat, 1, "romains_sur_regex");
    etat.counters["jetons"] = static_cast<double>(t.jetons.size());
}
BENCHMARK(BM_Romains)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();

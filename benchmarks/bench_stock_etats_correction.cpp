// The corrector's state store: pruning a store of 2,000 state files whose
// limits keep them all (the listing, the sizes and dates, the sort and the
// accounting, nothing deleted) beside listing the same folder with
// QDir::entryInfoList and reading each file's size and date. Prints the ratio
// store / plain ("ratio", "ratio_cpu").

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <limits>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "benchmarks/MesureAlternee.h"

namespace {

constexpr int kNbFichiers = 2000;

QTemporaryDir *gRacineBanc = nullptr;

// 2,000 documents' states of a few hundred bytes, dated over the last weeks.
QString Stock()
{
    QString const dossier = gRacineBanc->filePath(QStringLiteral("etats"));
    if (QFileInfo::exists(dossier))
        return dossier;
    QDir().mkpath(dossier);
    int64_t const maintenant = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < kNbFichiers; ++i) {
        IdentificateurDocument const id(UniChaine(QStringLiteral("/home/u/document-%1.odt").arg(i)), true);
        QString const chemin = dossier + u'/' + QString(id) + QStringLiteral("_v5");
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(100 + (i * 37) % 900, 'e'));
        f.close();
        time_t const date = static_cast<time_t>(maintenant - (i * 7919) % (30 * 86400));
        timespec const t[2] = {{date, 0}, {date, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), t, 0);
    }
    return dossier;
}

void BM_ElagueSansSuppression(benchmark::State &etat)
{
    QString const dossier = Stock();
    StockEtatsCorrection stock;
    stock.Initialise(UniChemin(dossier), 1);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                QFileInfoList const infos = QDir(dossier).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
                int64_t total = 0;
                int64_t dates = 0;
                for (QFileInfo const &info : infos) {
                    total += info.size();
                    dates += info.lastModified().toSecsSinceEpoch();
                }
                benchmark::DoNotOptimize(total);
                benchmark::DoNotOptimize(dates);
            },
            [&] { stock.Elague(std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max(), 3650); });
    etat.counters["fichiers"] = static_cast<double>(QDir(dossier).entryList(QDir::Files).size());
    mesure.Ratio(etat, 1, "ratio");
}

BENCHMARK(BM_ElagueSansSuppression)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir racine;
    gRacineBanc = &racine;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

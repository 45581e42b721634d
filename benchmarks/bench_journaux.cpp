// The text journal beside plain QFile appends of the same lines, from several
// threads (one lock around the file for the reference), with and without
// filters; and the per-segment checksums of a large file beside one CRC-32 pass
// over it. Each pair runs in the same program; compare the items per second.

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/RoutinesFichiers.h"

namespace {

// The folder is created on the first call and shared by the benchmarks; QTemporaryDir deletes it
// with its contents when the program exits.
QTemporaryDir &Dossier()
{
    static QTemporaryDir dossier;
    return dossier;
}

UniChaine const kLigne(u"[4312-Synchro-Info]: synchronisation terminée, 42 entrées reçues du serveur");

// Shared by the threads of a run: thread 0 fills these pointers before the timed loop and empties
// them after it.
std::unique_ptr<JournalAbs> journal;
std::unique_ptr<QFile> fichier;
std::mutex verrouFichier;

void Journal(benchmark::State &etat, bool filtres)
{
    // Google Benchmark holds the threads at the start and end of the timed loop, so the others
    // meet the journal already built, and thread 0 resets it once they have all finished.
    if (etat.thread_index() == 0) {
        QString const chemin = Dossier().filePath(filtres ? "filtre.txt" : "journal.txt");
        journal.reset(JournalAbs::CreeJournal(UniChaine(chemin), true, false));
        // kLigne contains none of these four, even read as regular expressions, so the lines
        // written are ones the filters do not match.
        if (filtres)
            journal->AjouteFiltre(std::vector<UniChaine> {UniChaine(u"mot de passe"), UniChaine(u"^DEBUG"),
                                                          UniChaine(u"jeton=\\w+"), UniChaine(u"erreur \\d{4}")});
    }
    for (auto _ : etat)
        benchmark::DoNotOptimize(journal->AjouteEntree(kLigne, true, true));
    // Each thread reports its own iterations and the library adds them up; the rate is then the
    // total lines of all threads over wall time.
    etat.SetItemsProcessed(etat.iterations());
    if (etat.thread_index() == 0)
        journal.reset();
}

void BM_Journal(benchmark::State &etat)
{
    Journal(etat, false);
}

void BM_JournalAvecFiltres(benchmark::State &etat)
{
    Journal(etat, true);
}

// The reference: the same bytes (CP1252, CR LF), appended and flushed under one lock.
void BM_QFileAjout(benchmark::State &etat)
{
    if (etat.thread_index() == 0) {
        fichier = std::make_unique<QFile>(Dossier().filePath("qfile.txt"));
        fichier->open(QIODevice::WriteOnly | QIODevice::Append);
    }
    // Built before the loop, so the conversion is not timed. Every character of kLigne exists in
    // Latin-1, so none is lost.
    QByteArray const ligne = QByteArray("2026/03/14\t09:26:53.0589\t") +
                             QByteArray(static_cast<QString>(kLigne).toLatin1()) + "\r\n";
    for (auto _ : etat) {
        // The lock must cover both calls, since a QFile may not be used by two threads at once.
        // The flush hands each line to the system instead of leaving it in QFile's buffer.
        std::lock_guard<std::mutex> garde(verrouFichier);
        fichier->write(ligne);
        fichier->flush();
    }
    etat.SetItemsProcessed(etat.iterations());
    if (etat.thread_index() == 0)
        fichier.reset();
}

BENCHMARK(BM_Journal)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_JournalAvecFiltres)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_QFileAjout)->Threads(1)->Threads(4)->UseRealTime();

QString const &GrandFichier()
{
    static QString const chemin = [] {
        QString const c = Dossier().filePath("grand.bin");
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        QByteArray bloc(1 << 20, 0);
        for (int i = 0; i < bloc.size(); ++i)
            bloc[i] = static_cast<char>(i * 31 + 7);
        // 64 blocks of 1 MiB make 67,108,864 bytes, the 64 << 20 that both checksum benchmarks
        // report per iteration; change the three together.
        for (int i = 0; i < 64; ++i)
            f.write(bloc);
        return c;
    }();
    return chemin;
}

void BM_CRCSegments(benchmark::State &etat)
{
    UniChaine const chemin(GrandFichier());
    for (auto _ : etat)
        benchmark::DoNotOptimize(DonneCRCSegmentsFichier(static_cast<unsigned>(etat.range(0)), chemin));
    etat.SetBytesProcessed(etat.iterations() * (int64_t(64) << 20));
}

void BM_CRCUnePasse(benchmark::State &etat)
{
    UniChaine const chemin(GrandFichier());
    for (auto _ : etat)
        benchmark::DoNotOptimize(nbk::crc32(0, chemin));
    etat.SetBytesProcessed(etat.iterations() * (int64_t(64) << 20));
}

BENCHMARK(BM_CRCSegments)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CRCUnePasse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

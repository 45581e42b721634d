// A folder correction's documents, each beside the same work done with Qt's
// plain tools in the same run:
//   - reading a 10 MB file into a DTexteDocument (detection, decoding, line end,
//     digest) beside QFile::readAll + QStringDecoder + QCryptographicHash
//     (SHA-256) of the same file, in UTF-8 and in Windows-1252;
//   - listing a folder tree of 10,000 files with the extension filter and the
//     exclusions (the agent's exploration and acceptance, documents not read)
//     beside a bare QDirIterator walk of it.
// Each prints the ratio ours / plain ("ratio", "ratio_cpu"). The reading also
// prints ours over QFile::readAll + QStringDecoder alone
// ("ratio_lecture_seule"), and over the plain tools with the text put in a
// QTextDocument as an editor shows it ("ratio_avec_document_qt"; that
// contender over the plain tools: "document_qt_sur_reference"), which tells
// what the document model costs apart from our own work.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "benchmarks/MesureAlternee.h"

namespace {

QTemporaryDir *gRacineBanc = nullptr;

QString FichierDeDixMo(char const *encodage)
{
    QString const chemin = gRacineBanc->filePath(QStringLiteral("dix-%1.txt").arg(QLatin1String(encodage)));
    if (QFileInfo::exists(chemin))
        return chemin;
    QString const paragraphe = QStringLiteral("Le cœur a ses raisons que la raison ne connaît point\u00a0; « déjà » "
                                              "l’été s’achève. The naïve café’s rôle was clear to everyone.\n");
    QString texte;
    while (texte.size() < 10'000'000)
        texte += paragraphe;
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(QTextCodec::codecForName(encodage)->fromUnicode(texte));
    return chemin;
}

void Lecture(benchmark::State &etat, char const *encodage, QStringConverter::Encoding qt)
{
    QString const chemin = FichierDeDixMo(encodage);
    auto decode = [&] {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        QByteArray const octets = f.readAll();
        QStringDecoder decodeur(qt);
        return QString(decodeur(octets));
    };
    bancs::MesureAlternee<4> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                QString const texte = decode();
                benchmark::DoNotOptimize(
                    QCryptographicHash::hash(texte.toUtf8(), QCryptographicHash::Sha256));
            },
            [&] {
                DTexteDocument document(UniChemin(chemin), nullptr, UniChemin(gRacineBanc->path()));
                benchmark::DoNotOptimize(document.DonneEmpreinteSauvee());
            },
            [&] { benchmark::DoNotOptimize(decode().size()); },
            [&] {
                QString const texte = decode();
                QTextDocument document;
                document.setPlainText(texte);
                benchmark::DoNotOptimize(
                    QCryptographicHash::hash(texte.toUtf8(), QCryptographicHash::Sha256));
                benchmark::DoNotOptimize(document.characterCount());
            });
    mesure.Ratio(etat, 1, "ratio");
    mesure.Ratio(etat, 1, 2, "ratio_lecture_seule");
    mesure.Ratio(etat, 1, 3, "ratio_avec_document_qt");
    mesure.Ratio(etat, 3, "document_qt_sur_reference");
}

void BM_LectureUtf8(benchmark::State &etat) { Lecture(etat, "UTF-8", QStringConverter::Utf8); }
void BM_LectureWindows1252(benchmark::State &etat) { Lecture(etat, "Windows-1252", QStringConverter::Latin1); }

// 10,000 files in 100 folders: a quarter of them documents, a few excluded.
QString Arbre()
{
    QString const racine = gRacineBanc->filePath(QStringLiteral("arbre"));
    if (QFileInfo::exists(racine))
        return racine;
    for (int d = 0; d < 100; ++d) {
        QString const dossier = racine + QStringLiteral("/d%1/s%2").arg(d / 10).arg(d);
        QDir().mkpath(dossier);
        for (int i = 0; i < 100; ++i) {
            char const *suffixe = (i % 4 == 0) ? "txt" : (i % 4 == 1) ? "png" : (i % 4 == 2) ? "json" : "c";
            QFile f(dossier + QStringLiteral("/f%1%2.%3").arg(i).arg(i % 50 == 0 ? "-brouillon" : "").arg(suffixe));
            if (f.open(QIODevice::WriteOnly))
                f.write("");
        }
    }
    FiltreExclusionMultiDoc filtre;
    filtre.chainesExclues = {UniChaine(u"brouillon"), UniChaine(u"s99")};
    SauveFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(UniChemin(racine), true), filtre);
    return racine;
}

void BM_ListeArbre(benchmark::State &etat)
{
    QString const racine = Arbre();
    int documents = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                int n = 0;
                QDirIterator it(racine, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    it.next();
                    n += it.fileInfo().isDir() ? 0 : 1;
                }
                benchmark::DoNotOptimize(n);
            },
            [&] {
                TexteurMultiDocument agent(UniChaine(u"CorrectionMultiDocument"), UniChaine(racine));
                agent.ChargeFiltreDuDossier();
                agent.ExploreSansAppliquer(racine);
                int n = 0;
                for (QString const &chemin : agent.DonneAjoutsEnAttente())
                    n += agent.EstDocumentAccepte(chemin) ? 1 : 0;
                documents = n;
            });
    etat.counters["fichiers"] = 10000;
    etat.counters["documents"] = documents;
    mesure.Ratio(etat, 1, "ratio");
}

BENCHMARK(BM_LectureUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeArbre)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir racine;
    gRacineBanc = &racine;
    qputenv("HOME", racine.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine.path() + QStringLiteral("/donnees")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

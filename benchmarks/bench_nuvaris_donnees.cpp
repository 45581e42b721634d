// The cloud client's work on the main thread while a synchronisation cycle
// waits, for 1,000 documents with 5 MB of Base64 content, each beside a
// reference in the same run: reading a pull answer (beside QJsonDocument's
// parse of the same text), writing a push body (beside QJsonDocument's
// compact text of the equivalent document), and taking 1,000 received
// records into the metadata manager, each suspended, changed and resumed as a
// document does (beside one QSaveFile write of the same array). The ratios
// are printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "RapportTemps.h"

namespace {

// Times three jobs in pairs, a client function and a Qt reference, over the same generated data.
// ReponsePull builds the answer text once and Elements parses it once into records, so the parser
// under test also prepares the input of the writing and record runs. Both are made on first use,
// ahead of the timed loops, so no time includes them whichever benchmark runs first. AfficheRatios
// then pairs the results by benchmark name.
constexpr int kNbDocuments = 1000;
// Integer division gives 5242 characters a document. ContenuBase64 makes 5242 * 3 / 4 = 3931 raw
// bytes of it, which Base64 pads to 5244 characters, so the 1,000 contents slightly exceed 5 MB.
constexpr int kTailleContenu = 5 * 1024 * 1024 / kNbDocuments;

// The text depends on i alone and differs for each document: i = 1 gives
// 00000001-0000-4000-8000-000000001eef. Its 36 characters and terminator fit the buffer of 40, and
// 999 * 7919 stays far below the limit of int.
std::string Guid(int i)
{
    char texte[40];
    std::snprintf(texte, sizeof texte, "%08x-0000-4000-8000-%012x", i, i * 7919);
    return texte;
}

QByteArray ContenuBase64(int i)
{
    QByteArray brut(kTailleContenu * 3 / 4, '\0');
    // Steps of 31 modulo 256 reach all the byte values before repeating, and i shifts the start:
    // document 0 begins 0, 31, 62 and document 1 begins 1, 32, 63. Documents 256 apart therefore
    // have the same content.
    for (qsizetype k = 0; k < brut.size(); ++k)
        brut[k] = static_cast<char>((k * 31 + i) & 0xff);
    return brut.toBase64();
}

QByteArray const &ReponsePull()
{
    static QByteArray const texte = [] {
        QJsonArray documents;
        for (int i = 0; i < kNbDocuments; ++i)
            documents.append(QJsonObject{{QStringLiteral("guid"), QString::fromStdString(Guid(i))},
                                         {QStringLiteral("nom"), QStringLiteral("Dictionnaire %1").arg(i)},
                                         {QStringLiteral("type"), 2},
                                         {QStringLiteral("version"), i + 1},
                                         {QStringLiteral("estPartageay"), false},
                                         {QStringLiteral("donnees"), QString::fromLatin1(ContenuBase64(i))},
                                         {QStringLiteral("informations"),
                                          QJsonObject{{QStringLiteral("description"), QStringLiteral("Les mots")}}}});
        return QJsonDocument(QJsonObject{{QStringLiteral("documents"), documents}}).toJson(QJsonDocument::Compact);
    }();
    return texte;
}

std::vector<StructDonneesEtMetadonnees> const &Elements()
{
    static std::vector<StructDonneesEtMetadonnees> const elements = [] {
        std::vector<StructDonneesEtMetadonnees> liste = *LisReponsePull(UniChaine(QString::fromUtf8(ReponsePull())));
        // Set here, once, because callers get the list as const.
        for (StructDonneesEtMetadonnees &e : liste)
            e.metadonnees.MetsEstModifiay(true);
        return liste;
    }();
    return elements;
}

void BM_LisReponsePull(benchmark::State &state)
{
    // Decoding into a UniChaine stays out of the time; the loop covers the parse and the release
    // of its result.
    UniChaine const texte(QString::fromUtf8(ReponsePull()));
    for (auto _ : state) {
        auto liste = LisReponsePull(texte);
        benchmark::DoNotOptimize(liste);
    }
}

void BM_QJsonLecture(benchmark::State &state)
{
    // The same starting point: the answer as a text, read as UTF-8.
    UniChaine const texte(QString::fromUtf8(ReponsePull()));
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(QString(texte).toUtf8());
        benchmark::DoNotOptimize(document);
    }
}

void BM_CreeCorpsPousseDonnees(benchmark::State &state)
{
    std::vector<StructDonneesEtMetadonnees> const &elements = Elements();
    for (auto _ : state) {
        // Building the JSON value and writing it as text both count, since the reference also
        // rebuilds its array in each iteration.
        UniChaine texte = EcrisJsonCompact(CreeCorpsPousseDonnees(elements));
        benchmark::DoNotOptimize(texte);
    }
}

void BM_QJsonEcriture(benchmark::State &state)
{
    std::vector<StructDonneesEtMetadonnees> const &elements = Elements();
    for (auto _ : state) {
        QJsonArray documents;
        for (StructDonneesEtMetadonnees const &e : elements)
            documents.append(QJsonObject{{QStringLiteral("guid"), QString(e.metadonnees.DonneGuid())},
                                         {QStringLiteral("version"), e.metadonnees.DonneVersion()},
                                         {QStringLiteral("donnees"), QString(*e.donnees)},
                                         {QStringLiteral("informations"),
                                          QJsonObject{{QStringLiteral("description"), QStringLiteral("Les mots")}}}});
        QByteArray texte =
            QJsonDocument(QJsonObject{{QStringLiteral("documents"), documents}}).toJson(QJsonDocument::Compact);
        // Converted back so that both sides end with a UniChaine; otherwise the reference would
        // stop at UTF-8 bytes and do less work.
        UniChaine resultat(QString::fromUtf8(texte));
        benchmark::DoNotOptimize(resultat);
    }
}

QTemporaryDir &Dossier()
{
    // Holds both the manager's file and reference.json, so the two sides of the third ratio write
    // to the same place. Qt removes the folder when this static is destroyed.
    static QTemporaryDir dossier;
    return dossier;
}

void BM_RecordsRecus(benchmark::State &state)
{
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(UniChaine(Dossier().path())));
    std::vector<StructDonneesEtMetadonnees> const &elements = Elements();
    for (auto _ : state) {
        // Untimed reset: with the manager released and its file deleted, the 1,000 records are not
        // added on top of those of the previous iteration.
        state.PauseTiming();
        synchro::GestionnaireMetadonnees::LibereInstance();
        QFile::remove(Dossier().filePath(QStringLiteral(".metadonnees_synchro")));
        synchro::GestionnaireMetadonnees &gestionnaire = synchro::GestionnaireMetadonnees::Instance();
        gestionnaire.ChargeSiNecessaire();
        state.ResumeTiming();
        for (StructDonneesEtMetadonnees const &e : elements) {
            // The record is added with its name and type alone; GUID, version and flag change
            // afterwards, on a record the manager has already received. The suspension has to span
            // these three setters.
            auto record = std::make_shared<synchro::Metadonnees>();
            record->MetsNom(e.metadonnees.DonneNom());
            record->MetsType(e.metadonnees.DonneType());
            gestionnaire.AjouteMetadonnees(record);
            record->SuspendsNotifications();
            record->MetsGuid(e.metadonnees.DonneGuid());
            record->MetsVersion(e.metadonnees.DonneVersion());
            record->MetsEstModifiay(false);
            record->ReprendsNotifications();
        }
        // The end of the main-thread block: the posted save runs.
        QCoreApplication::sendPostedEvents();
    }
    // The library may call this function several times to settle the iteration count, so no
    // manager is left for the next call, nor beyond the life of the application object in main.
    synchro::GestionnaireMetadonnees::LibereInstance();
}

void BM_QSaveFileTableau(benchmark::State &state)
{
    QJsonArray tableau;
    for (StructDonneesEtMetadonnees const &e : Elements())
        tableau.append(QJsonObject{{QStringLiteral("guid"), QString(e.metadonnees.DonneGuid())},
                                   {QStringLiteral("nom"), QString(e.metadonnees.DonneNom())},
                                   {QStringLiteral("type"), e.metadonnees.DonneType()},
                                   {QStringLiteral("version"), e.metadonnees.DonneVersion()}});
    QString const chemin = Dossier().filePath(QStringLiteral("reference.json"));
    for (auto _ : state) {
        // The array is made once, but its indented text is produced in each iteration, so the time
        // covers formatting, writing and the commit that puts the new file in place of the old.
        QSaveFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(tableau).toJson(QJsonDocument::Indented));
        benchmark::DoNotOptimize(f.commit());
    }
}

// AfficheRatios looks the times up under these function names: rename one here and its ratio is no
// longer printed until the name is changed there too.
BENCHMARK(BM_LisReponsePull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonLecture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreeCorpsPousseDonnees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonEcriture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsRecus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSaveFileTableau)->Unit(benchmark::kMillisecond);

void AfficheRatios(bancs::RapportTemps const &t)
{
    // Prints nothing if either time is missing, as when a filter leaves out one of the pair, or if
    // the reference is zero. Times of 30 ms and 20 ms give 1.50.
    auto ratio = [&t](char const *nom, char const *reference, char const *texte) {
        auto const a = t.Temps(nom);
        auto const b = t.Temps(reference);
        if (a && b && *b > 0)
            std::printf("%s, %d documents = %.2f\n", texte, kNbDocuments, *a / *b);
    };
    ratio("BM_LisReponsePull", "BM_QJsonLecture", "LisReponsePull / QJsonDocument::fromJson");
    ratio("BM_CreeCorpsPousseDonnees", "BM_QJsonEcriture",
          "CreeCorpsPousseDonnees compact / QJsonDocument::toJson(Compact)");
    ratio("BM_RecordsRecus", "BM_QSaveFileTableau", "1,000 received records / one QSaveFile write");
}

} // namespace

int main(int argc, char **argv)
{
    // The manager's records live on the main thread of an application.
    QCoreApplication application(argc, argv);
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}

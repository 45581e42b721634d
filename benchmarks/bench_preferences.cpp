// The preference stores against plain library use of the same files, measured
// side by side in the same iteration. The "ratio" counter is our time over the
// reference's (1 = as fast; lower is faster).
// - PrefsJson Lis and Ecris of a file of 4,000 keys, against nlohmann-json
//   parsing (and dumping and writing) the same file.
// - PrefsGeneralesQt reading 100 values of a registry hive in the direct mode
//   (each read opens the hive afresh) and in the cached mode (one read pass, then
//   reads from memory), against QSettings reading the same INI file once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/PrefsJson.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut)
{
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

template <typename Nous, typename Reference>
void Compare(benchmark::State &state, Nous nous, Reference reference)
{
    double total = 0, totalReference = 0;
    for (auto _ : state) {
        auto debut = Horloge::now();
        reference();
        totalReference += Secondes(debut);
        debut = Horloge::now();
        nous();
        double const t = Secondes(debut);
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio"] = total / totalReference;
}

QTemporaryDir &Dossier()
{
    static QTemporaryDir dossier;
    return dossier;
}

// A preference file of 4,000 keys in 40 groups, of every kind.
QString const &FichierJson()
{
    static QString const chemin = [] {
        QString const c = Dossier().filePath("prefs.json");
        PrefsJson prefs{UniChemin(c)};
        for (int g = 0; g < 40; ++g)
            for (int k = 0; k < 100; ++k) {
                UniChaine const cle(QStringLiteral("groupe%1.reglage.%2").arg(g).arg(k));
                switch (k % 4) {
                case 0: prefs.MetsEntier(cle, g * k); break;
                case 1: prefs.MetsBooleen(cle, k % 3 == 0); break;
                case 2: prefs.MetsChaine(cle, UniChaine(QStringLiteral("valeur été %1").arg(k))); break;
                default: {
                    ConteneurPrefs::ListeChaines l;
                    l.Ajoute(UniChaine(u"un"));
                    l.Ajoute(UniChaine(u"deux"));
                    prefs.MetsListeChaines(cle, l);
                }
                }
            }
        prefs.Ecris();
        return c;
    }();
    return chemin;
}

std::string LisTout(QString const &chemin)
{
    std::ifstream f(chemin.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void BM_PrefsJsonLis(benchmark::State &state)
{
    QString const chemin = FichierJson();
    Compare(
        state,
        [&] {
            PrefsJson prefs{UniChemin(chemin)};
            benchmark::DoNotOptimize(prefs.Lis());
        },
        [&] {
            nlohmann::json j = nlohmann::json::parse(LisTout(chemin));
            benchmark::DoNotOptimize(j.size());
        });
}

void BM_PrefsJsonEcris(benchmark::State &state)
{
    QString const chemin = FichierJson();
    QString const copie = Dossier().filePath("reference.json");
    PrefsJson prefs{UniChemin(chemin)};
    prefs.Lis();
    Compare(
        state,
        [&] { benchmark::DoNotOptimize(prefs.Ecris()); },
        [&] {
            // What a merging write needs: the stored document read, then dumped and written.
            nlohmann::json j = nlohmann::json::parse(LisTout(chemin));
            std::string const texte = j.dump(2);
            std::ofstream(copie.toStdString(), std::ios::binary | std::ios::trunc) << texte;
        });
}

constexpr int kValeurs = 100;
constexpr char16_t kRacine[] = u"HKCU\\Software\\Brenmar\\Banc";

// The user hive in the temporary folder, with kValeurs values in ten keys, written
// both directly and under the adapter group.
QString const &Ruche()
{
    static QString const fichier = [] {
        qputenv(nbk::registre::kVariableDossierUtilisateur, Dossier().filePath("registre").toLocal8Bit());
        PrefsGeneralesQt direct(kRacine, eModeDirect, eAccesLectureEcriture);
        PrefsGeneralesQt cache(kRacine, eModeAdaptateurs, eAccesLectureEcriture);
        for (int i = 0; i < kValeurs; ++i) {
            UniChaine const cle(QStringLiteral("Cle%1/Valeur%2").arg(i % 10).arg(i));
            direct.Mets(cle, QVariant(i));
            cache.Mets(cle, QVariant(i));
        }
        cache.Ecris();
        return nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    }();
    return fichier;
}

void LisAvecQSettings(QString const &fichier)
{
    QSettings s(fichier, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Software/Brenmar/Banc"));
    int64_t somme = 0;
    for (int i = 0; i < kValeurs; ++i)
        somme += s.value(QStringLiteral("Cle%1/Valeur%2").arg(i % 10).arg(i)).toString().size();
    benchmark::DoNotOptimize(somme);
}

void BM_PrefsGeneralesDirect(benchmark::State &state)
{
    QString const fichier = Ruche();
    Compare(
        state,
        [] {
            PrefsGeneralesQt prefs(kRacine, eModeDirect, eAccesLecture);
            int64_t somme = 0;
            for (int i = 0; i < kValeurs; ++i)
                somme += prefs.Donne(UniChaine(QStringLiteral("Cle%1/Valeur%2").arg(i % 10).arg(i))).toInt();
            benchmark::DoNotOptimize(somme);
        },
        [&] { LisAvecQSettings(fichier); });
}

void BM_PrefsGeneralesCache(benchmark::State &state)
{
    QString const fichier = Ruche();
    Compare(
        state,
        [] {
            PrefsGeneralesQt prefs(kRacine, eModeAdaptateurs, eAccesLecture);
            prefs.Lis();
            int64_t somme = 0;
            for (int i = 0; i < kValeurs; ++i)
                somme += prefs.Donne(UniChaine(QStringLiteral("Cle%1/Valeur%2").arg(i % 10).arg(i))).toInt();
            benchmark::DoNotOptimize(somme);
        },
        [&] { LisAvecQSettings(fichier); });
}

} // namespace

BENCHMARK(BM_PrefsJsonLis)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefsJsonEcris)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefsGeneralesDirect)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefsGeneralesCache)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

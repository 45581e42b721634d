// Saving a settings store of many values into the registry after one value
// changed: the program's cached store (PrefsGeneralesQt::Ecris, its values
// gathered into one write of the hive's file) beside one plain QSettings pass
// writing the same keys and values into an INI file of its own, in the same run.
// A second pair does the same with the values of two stores written under one
// caller's batch, as the preferences save does. Each prints the ratio ours /
// plain ("ratio", "ratio_cpu") and of the fastest rounds ("ratio_min").
//
// The values are those of a preferences save: about two hundred integers,
// booleans, texts and lists under a few dozen groups.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "benchmarks/MesureAlternee.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

QTemporaryDir *gRacine = nullptr;
constexpr char16_t kChemin[] = u"HKEY_CURRENT_USER\\Software\\Brenmar\\Quorvel\\12.0";

struct Valeur {
    QString cle;
    QVariant valeur;
};

std::vector<Valeur> ValeursDUneSauvegarde(int n)
{
    std::vector<Valeur> valeurs;
    for (int i = 0; i < n; ++i) {
        QString const cle = QStringLiteral("preferences/section%1/reglage%2").arg(i % 24).arg(i);
        switch (i % 4) {
        case 0:
            valeurs.push_back({cle, QVariant(i * 37)});
            break;
        case 1:
            valeurs.push_back({cle, QVariant(i % 3 == 0)});
            break;
        case 2:
            valeurs.push_back({cle, QVariant(QStringLiteral("texte du réglage %1, avec virgule").arg(i))});
            break;
        default:
            valeurs.push_back({cle, QVariant(QStringList{QStringLiteral("un"), QStringLiteral("deux %1").arg(i)})});
            break;
        }
    }
    return valeurs;
}

// Each benchmark on a hive of its own, so that none writes over what an
// earlier one left.
void HiveNeuve(char const *nom)
{
    qputenv(nbk::registre::kVariableDossierUtilisateur, gRacine->filePath(QString::fromLatin1(nom)).toLocal8Bit());
}

void PassePlaine(std::vector<Valeur> const &valeurs, QString const &fichier)
{
    QSettings ini(fichier, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Software/Brenmar/Quorvel/12.0/Adaptateurs2"));
    for (Valeur const &v : valeurs)
        ini.setValue(v.cle, v.valeur);
    ini.endGroup();
    ini.sync();
}

void BM_SauvegardeApresUnChangement(benchmark::State &etat)
{
    std::vector<Valeur> valeurs = ValeursDUneSauvegarde(static_cast<int>(etat.range(0)));
    HiveNeuve(etat.range(0) == 200 ? "hkcu-200" : "hkcu-n");
    PrefsGeneralesQt store(UniChaine(kChemin), eModeAdaptateurs2, eAccesLectureEcriture);
    for (Valeur const &v : valeurs)
        store.Mets(UniChaine(v.cle), v.valeur);
    store.Ecris();
    QString const plain = gRacine->filePath(QStringLiteral("plain-%1.ini").arg(etat.range(0)));
    PassePlaine(valeurs, plain);
    bancs::MesureAlternee<2> mesure;
    int tour = 0;
    bool ecrit = true;
    for (auto _ : etat) {
        ++tour;
        valeurs[0].valeur = QVariant(tour);
        store.Mets(UniChaine(valeurs[0].cle), valeurs[0].valeur);
        mesure.Tour([&] { PassePlaine(valeurs, plain); }, [&] { ecrit = store.Ecris() && ecrit; });
    }
    if (!ecrit)
        etat.SkipWithError("the store was not written");
    etat.counters["valeurs"] = double(valeurs.size());
    mesure.Ratio(etat, 1, "ratio");
    mesure.RatioDesMinimums(etat, 1, "ratio_min");
}

// Two stores of the same hive (the program keeps two) under one batch.
void BM_DeuxMagasinsSousUnLot(benchmark::State &etat)
{
    std::vector<Valeur> valeurs = ValeursDUneSauvegarde(static_cast<int>(etat.range(0)));
    std::size_t const moitie = valeurs.size() / 2;
    HiveNeuve("hkcu-deux");
    PrefsGeneralesQt premier(UniChaine(kChemin), eModeAdaptateurs, eAccesLectureEcriture);
    PrefsGeneralesQt second(UniChaine(kChemin), eModeAdaptateurs2, eAccesLectureEcriture);
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        (i < moitie ? premier : second).Mets(UniChaine(valeurs[i].cle), valeurs[i].valeur);
    premier.Ecris();
    second.Ecris();
    QString const plain = gRacine->filePath(QStringLiteral("plain2.ini"));
    PassePlaine(valeurs, plain);
    bancs::MesureAlternee<2> mesure;
    int tour = 0;
    bool ecrit = true;
    for (auto _ : etat) {
        ++tour;
        valeurs.back().valeur = QVariant(tour);
        second.Mets(UniChaine(valeurs.back().cle), valeurs.back().valeur);
        mesure.Tour([&] { PassePlaine(valeurs, plain); },
                    [&] {
                        nbk::registre::LotRegistre lot(nbk::registre::kRucheUtilisateur);
                        ecrit = premier.Ecris() && second.Ecris() && ecrit;
                        ecrit = lot.Termine() == nbk::registre::kSucces && ecrit;
                    });
    }
    if (!ecrit)
        etat.SkipWithError("the stores were not written");
    mesure.Ratio(etat, 1, "ratio");
    mesure.RatioDesMinimums(etat, 1, "ratio_min");
}

BENCHMARK(BM_SauvegardeApresUnChangement)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeuxMagasinsSousUnLot)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir racine;
    gRacine = &racine;
    qputenv(nbk::registre::kVariableDossierUtilisateur, racine.filePath(QStringLiteral("hkcu")).toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, racine.filePath(QStringLiteral("hklm")).toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

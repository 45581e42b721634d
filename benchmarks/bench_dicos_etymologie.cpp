// The etymology and historical dictionaries on writer-built files of several
// thousand words: an etymology look-up (with completion from the string lists),
// a history look-up for the century alone and one for the whole history, each
// beside a std::unordered_map look-up of the same word numbers in the same run.
// The ratios of each reader's time to the map's are printed after the runs.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/readers/DicoHistorique.h"
#include "tools/etymologie/EcrivainDiacro.h"
#include "tools/historique/EcrivainHistorique.h"
#include "RapportTemps.h"

namespace {

constexpr int kNbMots = 6000;

constexpr int kNbFormes = 200;

// Each word: one or two etymologies over a handful of shared parents, with forms
// from the string lists (entries 0 to kNbFormes - 1).
std::string SourceEtymologie()
{
    std::string s;
    for (int i = 0; i < kNbFormes; ++i)
        s += "liste 0\tforme" + std::to_string(i) + "\n";
    s += "liste 3\tsens\nliste 4\tlatin\t1\nlangue\tlat.\tlatin\t0\t0\t1\n";
    for (int p = 1; p <= 50; ++p)
        s += "P " + std::to_string(p) + "\tt=1|m=n=" + std::to_string(p) + ",d=0x10|l=0@0|s=0/0/0/0\n";
    for (int e = 1; e <= 200; ++e)
        s += "E " + std::to_string(e) + "\t" + std::to_string(1 + e % 50) + "\tn=" + std::to_string(1000 + e) +
             "\tn=" + std::to_string(e % kNbFormes) + ",d=0x10\n";
    for (int m = 1; m <= kNbMots; ++m) {
        s += "mot " + std::to_string(m) + "\t1\t0,0,0," + std::to_string(1 + m % 200);
        if (m % 3 == 0)
            s += "\t0,0,0," + std::to_string(1 + (m * 7) % 200);
        s += "\n";
    }
    return s;
}

std::string SourceHistorique()
{
    std::string s = "A 1\tAuteur\nO 1\t1\tŒuvre\thttps://exemple.org\n";
    for (int c = 1; c <= 300; ++c)
        s += "C " + std::to_string(c) + "\t1\tle mot numéro " + std::to_string(c) + " dans une phrase\t3,3,mot\n";
    for (int m = 1; m <= kNbMots; ++m)
        s += "M " + std::to_string(m) + "\t1\t" + std::to_string(10 + m % 10) + "\t" + std::to_string(12 + m % 4) +
             ":" + std::to_string(1 + m % 300) + "," + std::to_string(1 + (m * 11) % 300) + "\n";
    return s;
}

struct Fichiers {
    QTemporaryDir dossier;
    std::unique_ptr<diacro::DicoDiacro> diacro;
    std::unique_ptr<DicoHistorique> historique;
    std::unordered_map<int, int> carte;
    std::vector<int> nos;

    Fichiers()
    {
        auto ecris = [this](char const *nom, std::vector<unsigned char> const &octets) {
            QString const chemin = dossier.filePath(nom);
            QFile f(chemin);
            f.open(QIODevice::WriteOnly);
            f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
            return UniChemin(UniChaine(chemin));
        };
        diacro = std::make_unique<diacro::DicoDiacro>(ecris("diacro.psi", diacro::EcrisDicoDiacro(SourceEtymologie())),
                                                      diacro::eLangueDiacroFrancais);
        historique = std::make_unique<DicoHistorique>(
            ecris("historique.psi", historique::EcrisDicoHistorique(SourceHistorique(), {})), false);
        for (int m = 1; m <= kNbMots; ++m)
            carte[m] = m % 10;
        for (int i = 0; i < 4096; ++i)
            nos.push_back(1 + int((uint64_t(i) * 2654435761u) % kNbMots));
    }
};

Fichiers &Donnees()
{
    static Fichiers f;
    return f;
}

// Every word of the run must be found before it is timed: a look-up that answered
// nothing, or refused the file, would time nothing worth comparing. The benchmark
// is then skipped with the reason instead of stopping the whole run.
template <typename Cherche>
bool TousTrouves(benchmark::State &etat, Cherche cherche)
{
    try {
        for (int no : Donnees().nos)
            if (!cherche(no)) {
                etat.SkipWithError(("word " + std::to_string(no) + " is not found").c_str());
                return false;
            }
    } catch (nbk::exceptions::Exception const &e) {
        etat.SkipWithError(QString(e.MessageComplet()).toStdString().c_str());
        return false;
    }
    return true;
}

void BM_Etymologie(benchmark::State &etat)
{
    Fichiers &f = Donnees();
    if (!TousTrouves(etat, [&f](int no) {
            diacro::ListeInfoEtymologieUtilisateur liste;
            return f.diacro->DonneEtymologie(nullptr, no, liste, false);
        }))
        return;
    std::size_t i = 0;
    for (auto _ : etat) {
        diacro::ListeInfoEtymologieUtilisateur liste;
        benchmark::DoNotOptimize(f.diacro->DonneEtymologie(nullptr, f.nos[i++ % f.nos.size()], liste, false));
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()));
}

void BM_HistoriqueSiecle(benchmark::State &etat)
{
    Fichiers &f = Donnees();
    if (!TousTrouves(etat, [&f](int no) {
            unsigned siecle = 0;
            return f.historique->TrouveInfoPourNoMot(no, nullptr, nullptr, &siecle);
        }))
        return;
    std::size_t i = 0;
    for (auto _ : etat) {
        unsigned siecle = 0;
        benchmark::DoNotOptimize(f.historique->TrouveInfoPourNoMot(f.nos[i++ % f.nos.size()], nullptr, nullptr, &siecle));
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()));
}

void BM_HistoriqueComplet(benchmark::State &etat)
{
    Fichiers &f = Donnees();
    if (!TousTrouves(etat, [&f](int no) {
            InfoMotHistorique info;
            return f.historique->TrouveInfoPourNoMot(no, &info, nullptr, nullptr);
        }))
        return;
    std::size_t i = 0;
    for (auto _ : etat) {
        InfoMotHistorique info;
        benchmark::DoNotOptimize(f.historique->TrouveInfoPourNoMot(f.nos[i++ % f.nos.size()], &info, nullptr, nullptr));
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()));
}

void BM_ReferenceUnorderedMap(benchmark::State &etat)
{
    Fichiers &f = Donnees();
    std::size_t i = 0;
    for (auto _ : etat) {
        auto const t = f.carte.find(f.nos[i++ % f.nos.size()]);
        benchmark::DoNotOptimize(t);
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()));
}

BENCHMARK(BM_Etymologie);
BENCHMARK(BM_HistoriqueSiecle);
BENCHMARK(BM_HistoriqueComplet);
BENCHMARK(BM_ReferenceUnorderedMap);

void AfficheRatios(bancs::RapportTemps const &t)
{
    auto const reference = t.Temps("BM_ReferenceUnorderedMap");
    if (!reference || *reference <= 0)
        return;
    for (char const *nom : {"BM_Etymologie", "BM_HistoriqueSiecle", "BM_HistoriqueComplet"})
        if (auto const temps = t.Temps(nom))
            std::printf("%s / std::unordered_map: %.1f\n", nom, *temps / *reference);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::CPU, AfficheRatios);
}

// The inflection tables of the inflections and variants file, looked up as the
// engine does (word and inflection packed into the key, bisection over the
// mapped entries, a single pair read from the entry itself, several from the
// data area), beside a std::unordered_map of the same keys to the same pairs, in
// the same run. The file is written by our writer: 100,000 keys, two keys in
// three holding one pair (inline), the others two or three. Queries are the keys
// in a shuffled order, a tenth of them absent. After the runs the ratio of the
// file's time to the map's is printed, and the file's size beside an estimate of
// the map's memory (nodes, buckets and vectors).

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/multilingue/FlexionsVariantesCommun.h"
#include "RapportTemps.h"

namespace {

constexpr uint32_t kNbCles = 100000;

struct Jeu {
    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<multilingue::DonneesFlexionsVariantesMLCommun> donnees;
    std::unordered_map<uint32_t, std::vector<PaireNoFormeRegions>> carte;
    std::vector<std::pair<uint32_t, uint16_t>> requetes;
    uint64_t tailleFichier = 0;
    uint64_t memoireCarte = 0;
};

Jeu &LeJeu()
{
    static Jeu jeu = [] {
        Jeu j;
        std::mt19937 alea(29);
        multilingue::EcrivainFlexionsVariantes ecrivain;
        for (uint32_t i = 0; i < kNbCles; ++i) {
            uint32_t const noMot = 1 + i / 8;
            uint16_t const noFlexion = static_cast<uint16_t>(1 + i % 8);
            std::vector<PaireNoFormeRegions> paires(i % 3 == 2 ? 2 + alea() % 2 : 1);
            for (PaireNoFormeRegions &p : paires) {
                p.noForme = static_cast<int32_t>(alea() % 1000000);
                p.regions = static_cast<uint8_t>(1 + alea() % 7);
            }
            ecrivain.AjoutePaires(NoMotIdFlex(noMot, noFlexion), paires);
            j.carte[NoMotIdFlex(noMot, noFlexion).EntierRepresentant()] = paires;
            j.memoireCarte += paires.capacity() * sizeof(PaireNoFormeRegions);
            j.requetes.emplace_back(noMot, noFlexion);
            if (i % 9 == 0)
                j.requetes.emplace_back(noMot + kNbCles, noFlexion); // absent
        }
        std::shuffle(j.requetes.begin(), j.requetes.end(), alea);
        // Each node holds the key, the vector and a next pointer; one pointer per bucket.
        j.memoireCarte += j.carte.size() * (sizeof(void *) + sizeof(uint32_t) + sizeof(std::vector<int>)) +
                          j.carte.bucket_count() * sizeof(void *);
        nbk::TamponMemoire tampon;
        ecrivain.Ecris(tampon);
        j.tailleFichier = tampon.Taille();
        j.dossier = std::make_unique<QTemporaryDir>();
        std::string const chemin = j.dossier->filePath(QStringLiteral("flexions.psi")).toStdString();
        std::ofstream(chemin, std::ios::binary)
            .write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()),
                   static_cast<std::streamsize>(tampon.Taille()));
        j.donnees = std::make_unique<multilingue::DonneesFlexionsVariantesMLCommun>(
            UniChemin(UniChaine(chemin, UniChaine::kCodageUTF8)));
        return j;
    }();
    return jeu;
}

void BM_TableFlexionsFichier(benchmark::State &etat)
{
    Jeu &j = LeJeu();
    ListePairesNoFormeRegions paires;
    uint64_t trouvees = 0;
    for (auto _ : etat) {
        for (auto const &[noMot, noFlexion] : j.requetes) {
            if (j.donnees->DonneFlexionsPourNoMot_ML(noMot, noFlexion, paires, j.donnees->Paires()))
                trouvees += paires.size();
        }
        benchmark::DoNotOptimize(trouvees);
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()) * int64_t(j.requetes.size()));
}
BENCHMARK(BM_TableFlexionsFichier)->Unit(benchmark::kMillisecond);

void BM_TableFlexionsUnorderedMap(benchmark::State &etat)
{
    Jeu &j = LeJeu();
    ListePairesNoFormeRegions paires;
    uint64_t trouvees = 0;
    for (auto _ : etat) {
        for (auto const &[noMot, noFlexion] : j.requetes) {
            paires.clear();
            auto const t = j.carte.find(NoMotIdFlex(noMot, noFlexion).EntierRepresentant());
            if (t != j.carte.end()) {
                paires.assign(t->second.begin(), t->second.end());
                trouvees += paires.size();
            }
        }
        benchmark::DoNotOptimize(trouvees);
    }
    etat.SetItemsProcessed(int64_t(etat.iterations()) * int64_t(j.requetes.size()));
}
BENCHMARK(BM_TableFlexionsUnorderedMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::CPU, [](bancs::RapportTemps const &r) {
        auto const fichier = r.Temps("BM_TableFlexionsFichier");
        auto const carte = r.Temps("BM_TableFlexionsUnorderedMap");
        if (fichier && carte)
            std::printf("Table des flexions / std::unordered_map : %.2f fois le temps\n", *fichier / *carte);
        Jeu const &j = LeJeu();
        std::printf("Fichier : %llu octets ; std::unordered_map : environ %llu octets (%.2f)\n",
                    static_cast<unsigned long long>(j.tailleFichier),
                    static_cast<unsigned long long>(j.memoireCarte),
                    double(j.tailleFichier) / double(j.memoireCarte));
    });
}

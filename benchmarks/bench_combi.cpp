// The combinations controller on a writer-made set of 200,000 combinations over
// 20,000 words. Reading every combination list and record of 2,000 words is
// measured beside QDataStream reading the same records stored in a plain layout;
// reading 10,000 citations beside zlib uncompress of the same blocks alone.
// Reported: the ratio of each pair ("ratio" counter, reader / reference).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <filesystem>
#include <memory>
#include <random>

#include <zlib.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace {

// Words are numbered from 1 to this value, while combinations and citations are numbered from 0;
// hence the "no - 1" wherever a word indexes a vector.
constexpr int kNbMots = 20000;
constexpr int kNbCombis = 200000;
constexpr int kNbCitations = 20000;

// The data shared by the four measurements, built once by Jeu. The same random combinations are
// stored twice: in the files that ctrl reads, and in plat for the QDataStream reference. The
// compressed citation blocks are also kept apart for the zlib reference.
struct JeuBancCombi {
    std::filesystem::path dossier;
    std::unique_ptr<CtrlCombi> ctrl;
    // The plain layout: per combination its fields and nodes, little-endian, one
    // QDataStream record after another; and per word the record offsets.
    QByteArray plat;
    // Indexed by word number minus one, each list holds combination numbers, and those in turn
    // index decalages.
    std::vector<std::vector<int32_t>> combisDuMot;
    std::vector<int64_t> decalages;
    std::vector<std::vector<unsigned char>> blocsZ;
    std::vector<int32_t> citationsLues;

    JeuBancCombi()
    {
        // The process number keeps two runs at the same time from writing into the same folder.
        dossier = std::filesystem::temp_directory_path() / ("quorvel-bench-combi-" + std::to_string(getpid()));
        fixture::AssistantCombiFixture assistant(UniChemin(), eLangue::Francais);
        ecrivaincombi::EcrivainCombi e(assistant);
        // A fixed seed gives the same set on each run. The draws follow one another in a single
        // sequence, so adding or removing one changes all the data generated after it.
        std::mt19937 alea(76);
        combisDuMot.resize(kNbMots);
        QDataStream sortie(&plat, QIODevice::WriteOnly);
        sortie.setByteOrder(QDataStream::LittleEndian);
        for (int i = 0; i < kNbCombis; ++i) {
            ecrivaincombi::Combinaison c;
            c.valeur = alea() % 128;
            c.exposant = alea() % 8;
            c.racine.noMot = 1 + int32_t(alea() % kNbMots);
            c.racine.categ = 5;
            // Adds a leaf under n; the node is copied into the list, so it must be complete before
            // the push.
            auto ajoute = [&](ecrivaincombi::Noeud &n, int16_t position) {
                ecrivaincombi::Noeud f;
                f.noMot = 1 + int32_t(alea() % kNbMots);
                f.categ = 5;
                f.relation = uint8_t(alea() % 8);
                f.position = position;
                f.preposition = alea() % 4;
                n.filles.push_back(f);
            };
            ajoute(c.racine, 1);
            // Every third combination gets a second child, at position -1, so trees have either
            // two or three nodes.
            if (i % 3 == 0)
                ajoute(c.racine, -1);
            int const nbCit = int(alea() % 3);
            auto positions = [&](auto &&soi, ecrivaincombi::Noeud &n) -> void {
                // Each node gets exactly one pair per citation, all copies of a single draw. The
                // plain layout does not store the number of pairs per node, so its reader depends
                // on this size being equal to the citation count in the header.
                n.positions.assign(size_t(nbCit), {int32_t(alea() % 20), int32_t(alea() % 4)});
                for (auto &f : n.filles)
                    soi(soi, f);
            };
            for (int k = 0; k < nbCit; ++k)
                c.citations.push_back(int32_t(alea() % kNbCitations));
            positions(positions, c.racine);
            // Taken before the record is written, so it is the byte where the reference will seek;
            // combination i has its offset at index i.
            decalages.push_back(plat.size());
            sortie << c.valeur << c.exposant << c.drapeaux << c.preposition << qint32(c.citations.size());
            // Writes a node depth first: its fields and number of children, its pairs, then each
            // child in full. The lis function of ListesEtRecordsQDataStream reads in this same
            // order, so the two must change together.
            auto plats = [&](auto &&soi, ecrivaincombi::Noeud const &n) -> void {
                sortie << n.noMot << quint8(n.categ) << n.preposition << quint64(n.attributs) << quint8(n.relation)
                       << qint16(n.position) << qint32(n.filles.size());
                for (auto const &p : n.positions)
                    sortie << p.first << p.second;
                for (auto const &f : n.filles)
                    soi(soi, f);
            };
            plats(plats, c.racine);
            for (int32_t cit : c.citations)
                sortie << cit;
            // Filed under the root's word only; the words of the children do not list the
            // combination.
            combisDuMot[size_t(c.racine.noMot - 1)].push_back(i);
            e.combinaisons.push_back(std::move(c));
        }
        // Every word of a tree needs its record with a list.
        for (int32_t no = 1; no <= kNbMots; ++no) {
            ecrivaincombi::Mot m;
            m.categ = 5;
            m.noMot = no;
            for (int32_t c : combisDuMot[size_t(no - 1)])
                m.groupes[0].push_back({c, false});
            // A word without combinations is written with combination 0 to fill its list.
            // combisDuMot stays empty for it, so Mots leaves it out of the measurement.
            if (m.groupes[0].empty())
                m.groupes[0].push_back({0, false});
            e.mots.push_back(std::move(m));
        }
        e.prepositions = {"de", "à", "sur"};
        for (int i = 0; i < kNbCitations; ++i)
            e.citations.push_back({"Le chat numéro " + std::to_string(i) + " dort sur le tapis du salon, paisiblement.",
                                   1, false});
        e.sources = {ecrivaincombi::Source{}};
        // The file contents are also kept in memory, so the reference blocks can be cut out below
        // without reading the disk.
        auto const fichiers = e.Fichiers();
        e.Ecris(dossier.string());
        ctrl.reset(static_cast<CtrlCombi *>(CtrlCombiPub::CreeInstance(new fixture::AssistantCombiFixture(
            UniChemin(UniChaine(dossier.string(), UniChaine::kCodageUTF8)), eLangue::Francais))));
        // The citation blocks as stored, for the reference.
        std::vector<unsigned char> const &f01 = fichiers[1];
        std::vector<unsigned char> const &f02 = fichiers[2];
        uint64_t bit = 48;
        int64_t debut = 4;
        // Reads n bits, the highest bit of each byte first, and moves the shared position forward.
        // Three bits from a byte starting with 101 give 5.
        auto lis = [&](int n) {
            uint32_t v = 0;
            for (int k = 0; k < n; ++k, ++bit)
                v = (v << 1) | ((f02[bit / 8] >> (7 - bit % 8)) & 1);
            return v;
        };
        // Rounds up to whole blocks of 512 citations: 20,000 gives 40 blocks, the last one holding
        // 32.
        int const nbBlocs = int((kNbCitations + 511) / 512);
        for (int b = 0; b < nbBlocs; ++b) {
            // Block lengths follow one another as 19-bit numbers in one file and the blocks lie
            // end to end in the other, so a block's start is the sum of the lengths before it and
            // they must be read in order.
            uint32_t const longueur = lis(19);
            blocsZ.emplace_back(f01.begin() + debut, f01.begin() + debut + longueur);
            debut += longueur;
        }
        // Drawn once, repeats allowed, so that the reader and zlib go through the same citations
        // in the same order.
        for (int i = 0; i < 10000; ++i)
            citationsLues.push_back(int32_t(alea() % kNbCitations));
    }
    ~JeuBancCombi()
    {
        // The error_code form reports a failed deletion without throwing, which a destructor must
        // not do.
        std::error_code e;
        std::filesystem::remove_all(dossier, e);
    }
};

JeuBancCombi &Jeu()
{
    static JeuBancCombi jeu;
    return jeu;
}

// The first 2,000 words that have combinations.
std::vector<int32_t> const &Mots()
{
    static std::vector<int32_t> const mots = [] {
        std::vector<int32_t> m;
        for (int32_t no = 1; no <= kNbMots && m.size() < 2000; ++no)
            if (!Jeu().combisDuMot[size_t(no - 1)].empty())
                m.push_back(no);
        return m;
    }();
    return mots;
}

// Seconds added up by the four measurements and divided in Rapport. These are totals, not
// averages, so both sides of a pair must run the same number of iterations.
double gTempsRecords = 0;
double gTempsPlat = 0;
double gTempsCitations = 0;
double gTempsZlib = 0;

void ListesEtRecords(benchmark::State &etat)
{
    CtrlCombi const &ctrl = *Jeu().ctrl;
    int64_t lus = 0;
    for (auto _ : etat) {
        auto const debut = std::chrono::steady_clock::now();
        for (int32_t no : Mots()) {
            std::vector<EntreeListeCombi> liste;
            // Category 5 is the one given to every word of the set, and Mots returns only words
            // that were written with a list.
            ctrl.LisListeCombisMot(*ctrl.TrouveInfoMot(5, no), liste, 0, true);
            for (EntreeListeCombi const &e : liste) {
                std::unique_ptr<Combi> const c(ctrl.LisCombi(nullptr, e.no, CtrlCombi::kModeAffichage));
                benchmark::DoNotOptimize(c.get());
                ++lus;
            }
        }
        gTempsRecords += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
    // The count covers all iterations; kIsRate divides it by the run's time, giving records per
    // second.
    etat.counters["records"] = benchmark::Counter(double(lus), benchmark::Counter::kIsRate);
}

// The reference: the same records in the plain layout, decoded into the same
// objects (combination, nodes, branches).
void ListesEtRecordsQDataStream(benchmark::State &etat)
{
    JeuBancCombi &jeu = Jeu();
    for (auto _ : etat) {
        auto const debut = std::chrono::steady_clock::now();
        for (int32_t no : Mots()) {
            std::vector<int32_t> const liste = jeu.combisDuMot[size_t(no - 1)];
            for (int32_t n : liste) {
                // A new stream for each record, moved to its offset, since the records of one word
                // are scattered through the array.
                QDataStream entree(jeu.plat);
                entree.setByteOrder(QDataStream::LittleEndian);
                entree.device()->seek(jeu.decalages[size_t(n)]);
                std::unique_ptr<Combi> c(new fixture::CombiFixture());
                uint32_t valeur = 0, exposant = 0, drapeaux = 0;
                int32_t prep = 0, nbCit = 0;
                entree >> valeur >> exposant >> drapeaux >> prep >> nbCit;
                auto lis = [&](auto &&soi, ArbreCombi &noeud) -> void {
                    quint8 categ = 0, relation = 0;
                    quint64 attributs = 0;
                    qint16 position = 0;
                    qint32 nbFilles = 0;
                    entree >> noeud.noMot >> categ >> noeud.preposition >> attributs >> relation >> position
                        >> nbFilles;
                    noeud.categ = categ;
                    noeud.attributs = attributs;
                    // The number of pairs comes from the record's header, read just before, and is
                    // the same for each node of the tree.
                    noeud.debutsCitations.resize(size_t(nbCit));
                    noeud.longueursCitations.resize(size_t(nbCit));
                    for (int k = 0; k < nbCit; ++k)
                        entree >> noeud.debutsCitations[size_t(k)] >> noeud.longueursCitations[size_t(k)];
                    for (int k = 0; k < nbFilles; ++k) {
                        auto *b = noeud.NouvelleBranche();
                        ArbreCombi *f = c->NouveauNoeud();
                        b->PrendsFille(f);
                        noeud.branches.emplace_back(b);
                        // The child is already attached to its parent when its own fields are
                        // read, and the recursion consumes its whole subtree before the next
                        // sibling.
                        soi(soi, *f);
                    }
                };
                ArbreCombi *racine = c->NouveauNoeud();
                c->PrendsRacine(racine);
                lis(lis, *racine);
                std::vector<int32_t> cits(static_cast<size_t>(nbCit));
                for (int32_t &x : cits)
                    entree >> x;
                c->PrendsCitations(cits);
                benchmark::DoNotOptimize(c.get());
            }
        }
        gTempsPlat += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
}

void Citations(benchmark::State &etat)
{
    CtrlCombi const &ctrl = *Jeu().ctrl;
    for (auto _ : etat) {
        auto const debut = std::chrono::steady_clock::now();
        for (int32_t n : Jeu().citationsLues) {
            CitationAffichee c;
            benchmark::DoNotOptimize(ctrl.LisCitation(n, c));
        }
        gTempsCitations += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
}

void CitationsZlibSeul(benchmark::State &etat)
{
    JeuBancCombi &jeu = Jeu();
    std::vector<unsigned char> sortie;
    for (auto _ : etat) {
        auto const debut = std::chrono::steady_clock::now();
        for (int32_t n : jeu.citationsLues) {
            // The whole block is decompressed for each citation, even when the previous one was in
            // the same block. Citation 1,300 is in block 2, as its entry 276.
            std::vector<unsigned char> const &bloc = jeu.blocsZ[size_t(n / 512)];
            sortie.resize(bloc.size() * 4 + 1);
            // Set again before each call because uncompress takes it as the capacity and
            // overwrites it with the length produced.
            uLongf taille = uLongf(bloc.size() * 4);
            benchmark::DoNotOptimize(uncompress(sortie.data(), &taille, bloc.data(), uLong(bloc.size())));
        }
        gTempsZlib += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
}

// Measures nothing itself: the loop only satisfies the framework, and the counters divide the
// times gathered earlier. With 3 s for the reader and 1.5 s for the reference the ratio is 2; it
// is 0 when the reference has not run, for instance when a filter leaves it out.
void Rapport(benchmark::State &etat)
{
    for (auto _ : etat)
        benchmark::DoNotOptimize(gTempsRecords);
    etat.counters["records_ratio"] = gTempsPlat > 0 ? gTempsRecords / gTempsPlat : 0;
    etat.counters["citations_ratio"] = gTempsZlib > 0 ? gTempsCitations / gTempsZlib : 0;
}

} // namespace

BENCHMARK(ListesEtRecords)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ListesEtRecordsQDataStream)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Citations)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CitationsZlibSeul)->Unit(benchmark::kMillisecond)->Iterations(5);
// Registered last because benchmarks run in order of registration by default and this one needs
// the four totals.
BENCHMARK(Rapport)->Iterations(1);
BENCHMARK_MAIN();

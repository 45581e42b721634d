// The conjugation tables of the real modules. French: the full conjugation XML
// of the lexicon's 300 most frequent verbs that verbiste knows, through the
// engine's lexical interface, beside Debian's verbiste conjugating the same
// verbs in the same run (its french-conjugator program). Verbiste is given the
// 300 verbs 5 times in one run and 45 times in another, kPaires times in each
// round: the difference of the two kinds of run is the work of 40 passes, its
// start (reading its data) taken off without a separate estimate. Both sides
// are timed on their CPU clocks (the child's from getrusage, ours from the
// thread's, over kPaires blocks of kPasses passes a round). On a loaded machine a run's CPU time still grows (shared caches
// and cores), and a difference of two runs swings twice as much: verbiste's
// figure is the difference of its fastest short and fastest long runs over
// all rounds, ours the fastest block, so that the load of a moment shows on
// neither. Ratio "tables_fr": our fastest CPU time for the 300 verbs over
// verbiste's (target at most 2); "tables_fr_moyen" the same from the means of
// all rounds (what a loaded machine gives); "tables_fr_reel" the same as
// "tables_fr" on the wall clock; "tables_fr_run_entier" against one whole run
// of verbiste on the 300 verbs, start included, on the wall clock. English:
// the full XML of the 300 most frequent verbs beside a std::unordered_map from
// entry number to tables precomputed from the same lexicon, joined into XML
// (bancs::MesureAlternee, the map first): ratio "tables_en" (target at most
// 20, generation included).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder) and registers their catalogues, as the application does.
// With QUORVEL_BENCH_XML=<file>, the full XML of every verb of both languages
// is written to the file first (to compare the tables of two builds).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/lexique/Lexique.h"

namespace {

constexpr std::size_t kNbVerbes = 300;
// Verbiste is given the verbs that many times in two runs of a round; ours
// are written kPasses times in a round.
constexpr int kRepetitionsCourtes = 5;
constexpr int kRepetitionsLongues = 45;
constexpr int kPasses = 5;
// The pairs of verbiste runs in a round.
constexpr int kPaires = 3;
constexpr char const *kConjugueur = "/usr/bin/french-conjugator";

bancs::MoteurModules &LeMoteurConjugaisons()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

UniChemin CheminStage(char const *relatif)
{
    return UniChemin(std::string(QUORVEL_BENCH_STAGE) + "/" + relatif, UniChaine::kCodageUTF8);
}

// The CPU seconds of the finished children of the process.
double SecondesCPUEnfants()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

double SecondesCPUFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Conjugueur(QStringList const &arguments, std::string const &entree)
{
    QProcess processus;
    processus.start(QString::fromLatin1(kConjugueur), arguments);
    if (!processus.waitForStarted(10000))
        return {};
    processus.write(entree.data(), static_cast<qint64>(entree.size()));
    processus.closeWriteChannel();
    if (!processus.waitForFinished(120000))
        return {};
    return processus.readAllStandardOutput().toStdString();
}

struct JeuConjugaisons {
    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> verbes;
    // The verbs one a line, as verbiste reads them.
    std::string entree;
    // Per entry: the rows of the tables (the reference joins them again).
    std::unordered_map<uint32_t, std::vector<std::u16string>> reference;
};

std::unique_ptr<JeuConjugaisons> (&LesJeux())[2]
{
    static std::unique_ptr<JeuConjugaisons> jeux[2];
    return jeux;
}

// The rows of a table as the reference keeps them: each flexion element.
std::vector<std::u16string> Lignes(std::u16string const &xml)
{
    std::vector<std::u16string> lignes;
    for (std::size_t i = xml.find(u"<flexion>"); i != std::u16string::npos; i = xml.find(u"<flexion>", i + 1)) {
        std::size_t const fin = xml.find(u"</flexion>", i);
        if (fin == std::u16string::npos)
            break;
        lignes.push_back(xml.substr(i + 9, fin - i - 9));
    }
    return lignes;
}

JeuConjugaisons &Jeu(eLangue langue)
{
    std::unique_ptr<JeuConjugaisons> &jeu = LesJeux()[langue == eLangue::Francais ? 0 : 1];
    if (jeu)
        return *jeu;
    jeu = std::make_unique<JeuConjugaisons>();
    bool const fr = langue == eLangue::Francais;
    lexique::Lexique const lexique(CheminStage(fr ? "LingFR/lexique.fr.qlx" : "LingEN/lexique.en.qlx"));
    std::set<std::string> connus;
    if (fr) {
        QStringList const tous =
            QString::fromStdString(Conjugueur({QStringLiteral("--all-infinitives")}, {})).split(QLatin1Char('\n'));
        for (QString const &v : tous)
            connus.insert(v.toStdString());
    }
    std::vector<std::pair<int, uint32_t>> candidats;
    std::vector<lexique::Lexique::Lecture> formes;
    for (uint32_t no = 1; no <= lexique.NbEntrees(); ++no) {
        std::optional<lexique::Lexique::Entree> const e = lexique.EntreePourNo(no);
        if (!e || e->categorie != lexique::Categorie::Verbe)
            continue;
        formes.clear();
        lexique.FormesEntree(no, lexique::traits::kInfinitif, formes);
        if (formes.empty())
            continue;
        if (fr && connus.count(UniChaine(e->lemme).DonneUTF8().get()) == 0)
            continue;
        candidats.emplace_back(formes.front().classeFrequence, no);
    }
    std::stable_sort(candidats.begin(), candidats.end(), [](auto const &a, auto const &b) { return a.first > b.first; });
    if (candidats.size() > kNbVerbes)
        candidats.resize(kNbVerbes);

    jeu->interface.reset(InterfaceRovavoImpl::CreeInstance(*LeMoteurConjugaisons().contexte));
    for (auto const &[classe, no] : candidats) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            jeu->interface->DonneMotResultatPourNoMot(static_cast<int>(no), langue, true, false));
        if (!mot)
            continue;
        std::unique_ptr<XMLGenerateurConjugaisons> const tables(jeu->interface->DonneGenerateurConjugParams(mot.get(), {}));
        if (!tables || tables->DonneNbConjugaisons() == 0)
            continue;
        jeu->reference[no] = Lignes(tables->DonneXMLPartiel(XMLGenerateurGenerique::tcConjugaisonTables).Texte());
        jeu->entree += std::string(mot->ChaineMot().DonneUTF8().get()) + "\n";
        jeu->verbes.push_back(std::move(mot));
    }
    return *jeu;
}

// Our tables of every verb; the count of characters written.
std::size_t NosTables(JeuConjugaisons &jeu)
{
    std::size_t n = 0;
    for (auto const &mot : jeu.verbes) {
        std::unique_ptr<XMLGenerateurConjugaisons> const tables(jeu.interface->DonneGenerateurConjugParams(mot.get(), {}));
        UniChaine const xml = tables->DonneXMLPartiel(XMLGenerateurGenerique::tcConjugaisonTables);
        benchmark::DoNotOptimize(xml.Texte().data());
        n += xml.Texte().size();
    }
    return n;
}

// One timed run of verbiste: its wall and CPU seconds, the bytes it wrote.
struct RunVerbiste {
    double reel = 0, cpu = 0;
    std::size_t octets = 0;
};

RunVerbiste Verbiste(std::string const &entree)
{
    auto const t0 = std::chrono::steady_clock::now();
    double const c0 = SecondesCPUEnfants();
    RunVerbiste r;
    r.octets = Conjugueur({}, entree).size();
    r.cpu = SecondesCPUEnfants() - c0;
    r.reel = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

void TablesFR(benchmark::State &etat)
{
    if (!LeMoteurConjugaisons().Charge()) {
        etat.SkipWithError("the staged modules do not load");
        return;
    }
    if (!std::filesystem::exists(kConjugueur)) {
        etat.SkipWithError("verbiste's french-conjugator is not installed");
        return;
    }
    JeuConjugaisons &jeu = Jeu(eLangue::Francais);
    std::string courte, longue;
    for (int i = 0; i < kRepetitionsCourtes; ++i)
        courte += jeu.entree;
    for (int i = 0; i < kRepetitionsLongues; ++i)
        longue += jeu.entree;
    // Verbiste's start (reading its data) on an empty input, for the record:
    // the fastest of three runs.
    RunVerbiste demarrage;
    for (int i = 0; i < 3; ++i) {
        RunVerbiste const r = Verbiste({});
        demarrage.reel = i == 0 ? r.reel : std::min(demarrage.reel, r.reel);
        demarrage.cpu = i == 0 ? r.cpu : std::min(demarrage.cpu, r.cpu);
    }
    // Per pass over the 300 verbs: the sums and the fastest of the rounds, as
    // other processes only ever lengthen one.
    struct Cote {
        double cpu = 0, reel = 0, cpuMin = 0, reelMin = 0;
        bool premier = true;
        void Ajoute(double c, double r)
        {
            cpu += c;
            reel += r;
            cpuMin = premier ? c : std::min(cpuMin, c);
            reelMin = premier ? r : std::min(reelMin, r);
            premier = false;
        }
    } nos, courtes, longues;
    constexpr double kEnPlus = kRepetitionsLongues - kRepetitionsCourtes;
    double runEntier = 0;
    std::size_t caracteres = 0, octetsVerbiste = 0;
    bool leurPremier = true;
    for (auto _ : etat) {
        // Each side starts every other round, so that neither always runs on
        // what the other left in the caches.
        for (int cote = 0; cote < 2; ++cote) {
            if ((cote == 0) == leurPremier) {
                // Runs of both lengths, one after the other, so that both see
                // the machine in the same state.
                for (int i = 0; i < kPaires; ++i) {
                    RunVerbiste const a = Verbiste(courte);
                    RunVerbiste const b = Verbiste(longue);
                    octetsVerbiste = (b.octets - a.octets) / static_cast<std::size_t>(kEnPlus);
                    courtes.Ajoute(a.cpu, a.reel);
                    longues.Ajoute(b.cpu, b.reel);
                }
            } else {
                // As many timed blocks of passes as verbiste has pairs of runs.
                for (int i = 0; i < kPaires; ++i) {
                    auto const t0 = std::chrono::steady_clock::now();
                    double const c0 = SecondesCPUFil();
                    for (int j = 0; j < kPasses; ++j)
                        caracteres = NosTables(jeu);
                    nos.Ajoute((SecondesCPUFil() - c0) / kPasses,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kPasses);
                }
            }
        }
        leurPremier = !leurPremier;
        runEntier += Verbiste(jeu.entree).reel;
    }
    double const n = static_cast<double>(etat.iterations());
    double const runs = n * kPaires;
    // Verbiste's CPU and wall time per pass: from the fastest runs, and from
    // the means.
    double const leurCPU = std::max(0.0, longues.cpuMin - courtes.cpuMin) / kEnPlus;
    double const leurReel = std::max(0.0, longues.reelMin - courtes.reelMin) / kEnPlus;
    double const leurCPUMoyen = std::max(0.0, longues.cpu - courtes.cpu) / runs / kEnPlus;
    double const leurReelMoyen = std::max(0.0, longues.reel - courtes.reel) / runs / kEnPlus;
    etat.counters["tables_fr"] = leurCPU > 0 ? nos.cpuMin / leurCPU : 0;
    etat.counters["tables_fr_moyen"] = leurCPUMoyen > 0 ? nos.cpu / runs / leurCPUMoyen : 0;
    etat.counters["tables_fr_reel"] = leurReel > 0 ? nos.reelMin / leurReel : 0;
    // Against one whole run of verbiste, its start included (what its user waits).
    etat.counters["tables_fr_run_entier"] = runEntier > 0 ? nos.reel / runEntier : 0;
    etat.counters["verbes"] = static_cast<double>(jeu.verbes.size());
    etat.counters["verbiste_demarrage_ms"] = demarrage.reel * 1000;
    etat.counters["verbiste_demarrage_cpu_ms"] = demarrage.cpu * 1000;
    etat.counters["verbiste_cpu_ms"] = leurCPU * 1000;
    etat.counters["verbiste_cpu_moyen_ms"] = leurCPUMoyen * 1000;
    etat.counters["tables_cpu_ms"] = nos.cpuMin * 1000;
    etat.counters["tables_cpu_moyen_ms"] = nos.cpu * 1000 / runs;
    etat.counters["verbiste_ms"] = leurReelMoyen * 1000;
    etat.counters["tables_ms"] = nos.reel * 1000 / runs;
    etat.counters["caracteres_par_verbe"] =
        jeu.verbes.empty() ? 0 : static_cast<double>(caracteres) / static_cast<double>(jeu.verbes.size());
    etat.counters["octets_verbiste"] = static_cast<double>(octetsVerbiste);
}

void TablesEN(benchmark::State &etat)
{
    if (!LeMoteurConjugaisons().Charge()) {
        etat.SkipWithError("the staged modules do not load");
        return;
    }
    JeuConjugaisons &jeu = Jeu(eLangue::Anglais);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &mot : jeu.verbes) {
                    auto const trouve = jeu.reference.find(static_cast<uint32_t>(mot->NoMot()));
                    std::u16string xml = u"<conjugaison>";
                    for (std::u16string const &ligne : trouve->second) {
                        xml += u"<flexion>";
                        xml += ligne;
                        xml += u"</flexion>\n";
                    }
                    xml += u"</conjugaison>\n";
                    benchmark::DoNotOptimize(xml.data());
                }
            },
            [&] { benchmark::DoNotOptimize(NosTables(jeu)); });
    }
    mesure.Ratio(etat, 1, "tables_en");
    etat.counters["verbes"] = static_cast<double>(jeu.verbes.size());
}

void InitLibelles()
{
    ContexteLocalisation &localisation = *LeMoteurConjugaisons().contexte->DonneContexteLocalisation();
    InitLocaleLibparlance(localisation);
    InitLocaleLingML(localisation);
}

// The full XML of every verb of both sets, one after the other.
void EcrisXML(char const *fichier)
{
    std::ofstream sortie(fichier, std::ios::binary);
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        JeuConjugaisons &jeu = Jeu(langue);
        for (auto const &mot : jeu.verbes) {
            std::unique_ptr<XMLGenerateurConjugaisons> const tables(
                jeu.interface->DonneGenerateurConjugParams(mot.get(), {}));
            sortie << tables->DonneXMLPartiel(XMLGenerateurGenerique::tcConjugaisonTables).DonneUTF8().get() << '\n';
        }
    }
}

} // namespace

BENCHMARK(TablesFR)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TablesEN)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (LeMoteurConjugaisons().Charge()) {
        // The labels in the headword's language, as the application shows them.
        InitLibelles();
        if (char const *fichier = std::getenv("QUORVEL_BENCH_XML"))
            EcrisXML(fichier);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto &jeu : LesJeux())
        jeu.reset();
    LeMoteurConjugaisons().Arrete();
    return 0;
}

// The conjugation tables of the real modules. French: the full conjugation XML
// of the lexicon's 300 most frequent verbs that verbiste knows, through the
// engine's lexical interface, beside Debian's verbiste conjugating the same
// verbs in the same run (its french-conjugator program, given the 300 verbs at
// once; its start, timed on an empty input, is taken off): ratio "tables_fr"
// on the wall clock (target at most 2; the other program's time shows on the
// wall clock only), and "tables_fr_run_entier" against its whole run, start
// included. English: the full XML of the 300 most frequent verbs
// beside a std::unordered_map from entry number to tables precomputed from the
// same lexicon, joined into XML (bancs::MesureAlternee, the map first): ratio
// "tables_en" (target at most 20, generation included).
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/lexique/Lexique.h"

namespace {

constexpr std::size_t kNbVerbes = 300;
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
    // Verbiste's start (reading its data) on an empty input: the fastest of
    // five runs, as other processes only ever lengthen one.
    double demarrage = 0;
    for (int i = 0; i < 5; ++i) {
        auto const t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Conjugueur({}, {}).size());
        double const d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        demarrage = i == 0 ? d : std::min(demarrage, d);
    }
    double leurs = 0, nos = 0, leursAvecDemarrage = 0;
    std::size_t caracteres = 0, octetsVerbiste = 0;
    for (auto _ : etat) {
        auto const t0 = std::chrono::steady_clock::now();
        octetsVerbiste = Conjugueur({}, jeu.entree).size();
        auto const t1 = std::chrono::steady_clock::now();
        caracteres = NosTables(jeu);
        auto const t2 = std::chrono::steady_clock::now();
        leursAvecDemarrage += std::chrono::duration<double>(t1 - t0).count();
        leurs += std::max(0.0, std::chrono::duration<double>(t1 - t0).count() - demarrage);
        nos += std::chrono::duration<double>(t2 - t1).count();
    }
    etat.counters["tables_fr"] = leurs > 0 ? nos / leurs : 0;
    // Against verbiste's whole run, its start included (what its user waits).
    etat.counters["tables_fr_run_entier"] = leursAvecDemarrage > 0 ? nos / leursAvecDemarrage : 0;
    etat.counters["verbes"] = static_cast<double>(jeu.verbes.size());
    etat.counters["verbiste_demarrage_ms"] = demarrage * 1000;
    etat.counters["verbiste_ms"] = leurs * 1000 / static_cast<double>(etat.iterations());
    etat.counters["tables_ms"] = nos * 1000 / static_cast<double>(etat.iterations());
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

} // namespace

BENCHMARK(TablesFR)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TablesEN)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto &jeu : LesJeux())
        jeu.reset();
    LeMoteurConjugaisons().Arrete();
    return 0;
}

// BM_FilSequentiel: the serial strand of a correction session beside a bare
// Asio strand of the same pool: 100,000 empty operations posted from the host's
// thread and run to the last one, alternately (MesureAlternee), on the wall
// clock. The ratio "strand_sur_asio" is the session's cost per operation over
// the bare strand's.
//
// BM_SessionsManuel: the text of Debian's reference manual (debian-reference-fr
// and -en, tags stripped by the HTML converter, about 3,000 sentences per
// language, a French zone and an English zone) corrected with the staged
// modules, in the same run, four ways: the engine's controller driven directly
// (PrendsTexteACorriger, AnalyseEtAttendsFin on 1 and on N workers, then the
// container's incremental work to its end), and a session from Initialiser to
// FinAnalyse with every event drained, on a pool of 1 thread and of N.
// Counters: sentences per second of each; async1_sur_direct1 and
// asyncN_sur_directN, the sessions' wall time over the direct controller's;
// asyncN_sur_async1.
//
// BM_SessionsSimplifiees: the same text, sessions on a pool of N threads, in
// the same run: a plain session, a simplified one whose tooltips stay XML and
// a simplified one whose tooltips go through the tooltip sheet. Counters:
// sentences per second of each; simple_sur_normal and simpleXsl_sur_normal,
// the simplified sessions' wall time over the plain one's.
//
// BM_Infobulles: the tooltip bodies of those simplified sessions (their XML),
// turned into HTML one by one the way the session does it (the sheet's path
// taken once, libcorekit's cached transformation, the fallback check) beside
// libxslt alone with the sheet compiled once (TransformateurXSL), alternately.
// Counters: tooltips per second of each; session_sur_xslt.
//
// BM_Corrections: a French text of 200 sentences, each with one misspelling
// the engine corrects, in a session on a pool of N threads: every proposed
// correction applied one after the other with AppliquerCorrection (built from
// the engine's change of the first analysis, as a client builds it, and
// applied from the text's end), each followed by its new analysis; and, in the
// same run, the same replacements made by RemplacerTexte, each with the
// document version and the analysis it causes. Counters: corrections per
// second of each; corrections_sur_remplacements.

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <QCoreApplication>
#include <glog/logging.h>
#include <sched.h>
#include <time.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur.h"
#include "LibQuorvel/corrector/CorrectionsPonctuelles.h"
#include "LibQuorvel/corrector/ResultatsSimplifies.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libcorekit/platform/TransformateurXSL.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

namespace {

using correcteur::async::CorrecteurAsyncOrchestrateur;
using correcteur::async::Evenement;

constexpr int kNbOperations = 100'000;

// An orchestrator with no parallel work: only its strand is measured.
class Orchestrateur : public CorrecteurAsyncOrchestrateur {
public:
    explicit Orchestrateur(boost::asio::thread_pool &pool)
        : CorrecteurAsyncOrchestrateur(
              pool, [] { return TacheParallele(); }, [] { return std::unique_ptr<AnalyseurML>(); },
              [](std::unique_ptr<AnalyseurML>) {})
    {
    }
    ~Orchestrateur()
    {
        DemandeArretDefinitif();
        AttendsArretDefinitif();
    }
    using CorrecteurAsyncOrchestrateur::ExecuteOperationAsync;
};

// The end of the last operation, waited for by the host.
struct Fin {
    std::mutex mutex;
    std::condition_variable condition;
    int restantes = 0;
    void Une()
    {
        std::lock_guard l(mutex);
        if (--restantes == 0)
            condition.notify_all();
    }
    void Attends()
    {
        std::unique_lock l(mutex);
        condition.wait(l, [this] { return restantes == 0; });
    }
};

void BM_FilSequentiel(benchmark::State &etat)
{
    boost::asio::thread_pool pool(static_cast<std::size_t>(etat.range(0)));
    Orchestrateur orchestrateur(pool);
    auto fil = boost::asio::make_strand(pool.get_executor());
    bancs::MesureAlternee<2> mesure;
    Fin fin;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                fin.restantes = kNbOperations;
                for (int i = 0; i < kNbOperations; ++i)
                    boost::asio::post(fil, [&fin] { fin.Une(); });
                fin.Attends();
            },
            [&] {
                fin.restantes = kNbOperations;
                for (int i = 0; i < kNbOperations; ++i)
                    orchestrateur.ExecuteOperationAsync([&fin] { fin.Une(); });
                fin.Attends();
                orchestrateur.AttendsFinTraitements();
            });
    }
    mesure.Ratio(etat, 1, "strand_sur_asio");
    etat.SetItemsProcessed(etat.iterations() * kNbOperations * 2);
}

BENCHMARK(BM_FilSequentiel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(10);

// About 3,000 sentences of the manual per language.
constexpr std::size_t kLongueurZone = 160'000;

// A host that drains every event as the session announces it and waits for
// the first version's end of analysis.
class HoteBanc : public correcteur::async::CorrecteurAsync {
public:
    explicit HoteBanc(correcteur::async::OptionsSessionCorrecteurAsync options)
        : CorrecteurAsync(std::move(options), [this] { Draine(); })
    {
    }
    ~HoteBanc() override { InterrompreEtAttendre(); }

    // False when the session ended with an error.
    bool AttendsFin()
    {
        Draine();
        std::unique_lock l(mutex);
        condition.wait(l, [this] { return fini; });
        return !erreur;
    }
    std::size_t NbPhrases() const { return phrases; }
    // The tooltip bodies of the simple local analyses received.
    std::vector<nbk::ChaineN> const &Corps() const { return corps; }

private:
    void Draine()
    {
        std::vector<Evenement> const evenements = ConsommerJournalEvenements();
        std::lock_guard l(mutex);
        for (Evenement const &e : evenements) {
            namespace ev = correcteur::async::evenements;
            if (auto const *d = std::get_if<ev::NouveauDecoupage>(&e))
                phrases += d->nouvellesPhrases.size();
            if (auto const *a = std::get_if<ev::AnalyseLocaleSimple>(&e))
                for (auto const &detection : a->resultats.detections)
                    corps.push_back(detection.description);
            erreur = erreur || std::holds_alternative<ev::Erreur>(e);
            fini = fini || erreur || std::holds_alternative<ev::FinAnalyse>(e);
        }
        if (fini)
            condition.notify_all();
    }

    std::mutex mutex;
    std::condition_variable condition;
    bool fini = false;
    bool erreur = false;
    std::size_t phrases = 0;
    std::vector<nbk::ChaineN> corps;
};

struct Manuel {
    bancs::MoteurModules moteur{QUORVEL_BENCH_APP_DIR};
    std::vector<nbk::ChaineN> zones;
    TexteACorriger texte;

    Manuel()
    {
        for (char const *langue : {"fr", "en"}) {
            zones.emplace_back(std::u16string_view(bancs::TexteManuelDebian(langue, kLongueurZone)));
            texte.Zones.emplace_back(zones.back());
        }
        if (moteur.Charge())
            AlloueBassinAnalyseurs();
    }
    ~Manuel()
    {
        if (moteur.Charge())
            LibereBassinAnalyseurs();
        CtrlFilsAnalyse::Commun()->ArreteFils();
        moteur.Arrete();
    }
};

// An owner that only switches the container's incremental computations on;
// without an owner the controller runs none.
class ClientIncremental : public ClientCorr {
public:
    explicit ClientIncremental(correcteur::incremental::OptionsCalculsIncrementaux options) : options(options) {}
    correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override
    {
        return options;
    }

private:
    correcteur::incremental::OptionsCalculsIncrementaux options;
};

// The controller alone with nbFils workers, the incremental work included
// (with the container's computations of options, none by default, as the
// sessions of these benchmarks have); the number of sentences.
std::size_t Direct(Manuel &m, int32_t nbFils, correcteur::incremental::OptionsCalculsIncrementaux options = 0)
{
    CtrlFilsAnalyse *pool = CtrlFilsAnalyse::Commun();
    pool->ArreteFils();
    pool->MetsNbAnalyseursFixe(nbFils);
    ClientIncremental client(options);
    std::unique_ptr<CtrlCorr> ctrl(
        CtrlCorr::CreeInstance(*m.moteur.contexte, options != 0 ? &client : nullptr, eLangue::Invalide, nullptr));
    CtrlCorr::Phrases phrases;
    ctrl->PrendsTexteACorriger(m.texte, phrases);
    ctrl->AnalyseEtAttendsFin(0);
    correcteur::incremental::ConteneurTexte &conteneur = ctrl->DonneConteneurTexte();
    while (conteneur.EffectueTravailIncrementalSurUnePhrase([](Phrase const *p) { return p != nullptr; })) {
    }
    std::size_t const nb = phrases.size();
    phrases.clear();
    ctrl.reset();
    pool->ArreteFils();
    return nb;
}

// A session on a pool of nbFils threads, from Initialiser to FinAnalyse;
// corps receives the tooltip bodies of a simplified one.
std::size_t Session(Manuel &m, std::size_t nbFils, bool &echec, bool simplifiee = false, bool xsl = false,
                    std::vector<nbk::ChaineN> *corps = nullptr)
{
    boost::asio::thread_pool pool(nbFils);
    StTrace racine{"banc", StTraceRacine{}};
    correcteur::async::OptionsSessionCorrecteurAsync o{pool, racine, *m.moteur.contexte,
                                                       DonneBassinAnalyseurs(), {}, 0, "banc"};
    o.loggeur.info = [](StTrace const &, char const *) {};
    o.loggeur.erreur = [](StTrace const &, char const *) {};
    o.analyseSimplifiee = simplifiee;
    o.traiterXsl = xsl;
    std::size_t nb = 0;
    {
        HoteBanc hote(o);
        correcteur::async::actions::Initialiser a;
        a.zones = m.zones;
        hote.Appliquer(a);
        echec = echec || !hote.AttendsFin();
        nb = hote.NbPhrases();
        if (corps != nullptr)
            *corps = hote.Corps();
    }
    pool.join();
    return nb;
}

// Made by the first run and ended in main, before the application object.
std::unique_ptr<Manuel> leManuel;

void BM_SessionsManuel(benchmark::State &etat)
{
    if (!leManuel)
        leManuel = std::make_unique<Manuel>();
    Manuel &m = *leManuel;
    if (!m.moteur.Charge() || m.zones[0].Longueur() < 10'000 || m.zones[1].Longueur() < 10'000) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr, -en) are missing");
        return;
    }
    // One thread per processor this process may run on.
    cpu_set_t processeurs;
    CPU_ZERO(&processeurs);
    std::size_t n = std::max(1u, std::thread::hardware_concurrency());
    if (sched_getaffinity(0, sizeof processeurs, &processeurs) == 0)
        n = static_cast<std::size_t>(std::max(1, CPU_COUNT(&processeurs)));
    bancs::MesureAlternee<4> mesure;
    std::array<double, 4> reel{};
    std::size_t phrases = 0;
    std::size_t phrasesSession = 0;
    bool echec = false;
    for (auto _ : etat) {
        mesure.Tour([&] { phrases = Direct(m, 1); }, [&] { Direct(m, static_cast<int32_t>(n)); },
                    [&] { phrasesSession = Session(m, 1, echec); }, [&] { Session(m, n, echec); });
        for (std::size_t k = 0; k < 4; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    if (echec) {
        etat.SkipWithError("a session ended with an error");
        return;
    }
    double const tours = static_cast<double>(etat.iterations());
    char const *const noms[] = {"phrases_s_direct1", "phrases_s_directN", "phrases_s_async1", "phrases_s_asyncN"};
    for (std::size_t k = 0; k < 4; ++k)
        etat.counters[noms[k]] = reel[k] > 0 ? static_cast<double>(phrases) * tours / reel[k] : 0;
    etat.counters["async1_sur_direct1"] = reel[0] > 0 ? reel[2] / reel[0] : 0;
    etat.counters["asyncN_sur_directN"] = reel[1] > 0 ? reel[3] / reel[1] : 0;
    etat.counters["asyncN_sur_async1"] = reel[2] > 0 ? reel[3] / reel[2] : 0;
    etat.counters["phrases"] = static_cast<double>(phrases);
    etat.counters["phrases_session"] = static_cast<double>(phrasesSession);
    etat.counters["fils_N"] = static_cast<double>(n);
}
BENCHMARK(BM_SessionsManuel)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// The CPU time of the whole process: the analysers' threads included, which
// the calling thread's clock leaves out, and other processes' load left out.
double SecondesCPUProcessus()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The one-shot correction of a host beside the controller driven directly on
// the same one-zone text (the manual's French then English parts), both with
// one fixed analyser: what corriger adds (the predefined settings, the
// per-sentence results, the incoherence groups and the markers) over the
// analysis and the container's incremental work, which the direct side runs
// with the same computations switched on. corriger leaves its settings
// in the context, so they are applied before the first run and both sides
// analyse under the same ones; one untimed round of each fills the engine's
// caches first. The ratio is given on the wall clock and on the process's CPU
// clock (corriger_sur_direct1_cpu), which other programs' load does not move.
void BM_CorrigerEnUnAppel(benchmark::State &etat)
{
    if (!leManuel)
        leManuel = std::make_unique<Manuel>();
    Manuel &m = *leManuel;
    if (!m.moteur.Charge() || m.zones[0].Longueur() < 10'000 || m.zones[1].Longueur() < 10'000) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr, -en) are missing");
        return;
    }
    nbk::ChaineN texte = m.zones[0];
    texte += nbk::ChaineN(u"\n\n");
    texte += m.zones[1];
    TexteACorriger unique;
    unique.Zones.emplace_back(texte);
    ReglagesServiceLibparlance::AppliqueReglagesLinguistiques(*m.moteur.contexte, kReglagesPredefinisConseilles);
    CtrlFilsAnalyse *pool = CtrlFilsAnalyse::Commun();
    std::size_t phrases = 0;
    std::size_t phrasesCorriger = 0;
    std::array<double, 2> cpu{};
    auto const direct = [&] {
        TexteACorriger const sauve = m.texte;
        m.texte = unique;
        double const c0 = SecondesCPUProcessus();
        phrases = Direct(m, 1, 1);
        cpu[0] += SecondesCPUProcessus() - c0;
        m.texte = sauve;
    };
    auto const unAppel = [&] {
        pool->ArreteFils();
        pool->MetsNbAnalyseursFixe(1);
        double const c0 = SecondesCPUProcessus();
        phrasesCorriger = static_cast<std::size_t>(
            correcteur::corriger(*m.moteur.contexte, texte, kReglagesPredefinisConseilles).nbPhrases);
        pool->ArreteFils();
        cpu[1] += SecondesCPUProcessus() - c0;
    };
    direct();
    unAppel();
    cpu = {};
    bancs::MesureAlternee<2> mesure;
    std::array<double, 2> reel{};
    for (auto _ : etat) {
        mesure.Tour(direct, unAppel);
        for (std::size_t k = 0; k < 2; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    double const tours = static_cast<double>(etat.iterations());
    etat.counters["phrases_s_direct1"] = reel[0] > 0 ? static_cast<double>(phrases) * tours / reel[0] : 0;
    etat.counters["phrases_s_corriger1"] = reel[1] > 0 ? static_cast<double>(phrasesCorriger) * tours / reel[1] : 0;
    etat.counters["corriger_sur_direct1"] = reel[0] > 0 ? reel[1] / reel[0] : 0;
    etat.counters["corriger_sur_direct1_cpu"] = cpu[0] > 0 ? cpu[1] / cpu[0] : 0;
    etat.counters["phrases"] = static_cast<double>(phrases);
    etat.counters["phrases_corriger"] = static_cast<double>(phrasesCorriger);
}
BENCHMARK(BM_CorrigerEnUnAppel)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

// The number of threads this process may run on.
std::size_t NbProcesseurs()
{
    cpu_set_t processeurs;
    CPU_ZERO(&processeurs);
    std::size_t n = std::max(1u, std::thread::hardware_concurrency());
    if (sched_getaffinity(0, sizeof processeurs, &processeurs) == 0)
        n = static_cast<std::size_t>(std::max(1, CPU_COUNT(&processeurs)));
    return n;
}

// The XML tooltip bodies of the manual, taken by the first simplified run.
std::vector<nbk::ChaineN> lesCorps;

void BM_SessionsSimplifiees(benchmark::State &etat)
{
    if (!leManuel)
        leManuel = std::make_unique<Manuel>();
    Manuel &m = *leManuel;
    if (!m.moteur.Charge() || m.zones[0].Longueur() < 10'000 || m.zones[1].Longueur() < 10'000) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr, -en) are missing");
        return;
    }
    std::size_t const n = NbProcesseurs();
    bancs::MesureAlternee<3> mesure;
    std::array<double, 3> reel{};
    std::array<std::size_t, 3> phrases{};
    bool echec = false;
    for (auto _ : etat) {
        mesure.Tour([&] { phrases[0] = Session(m, n, echec); },
                    [&] { phrases[1] = Session(m, n, echec, true, false, &lesCorps); },
                    [&] { phrases[2] = Session(m, n, echec, true, true); });
        for (std::size_t k = 0; k < 3; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    if (echec) {
        etat.SkipWithError("a session ended with an error");
        return;
    }
    double const tours = static_cast<double>(etat.iterations());
    char const *const noms[] = {"phrases_s_normal", "phrases_s_simple", "phrases_s_simpleXsl"};
    for (std::size_t k = 0; k < 3; ++k)
        etat.counters[noms[k]] = reel[k] > 0 ? static_cast<double>(phrases[k]) * tours / reel[k] : 0;
    etat.counters["simple_sur_normal"] = reel[0] > 0 ? reel[1] / reel[0] : 0;
    etat.counters["simpleXsl_sur_normal"] = reel[0] > 0 ? reel[2] / reel[0] : 0;
    etat.counters["phrases"] = static_cast<double>(phrases[0]);
    etat.counters["infobulles"] = static_cast<double>(lesCorps.size());
    etat.counters["fils_N"] = static_cast<double>(n);
}
BENCHMARK(BM_SessionsSimplifiees)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Infobulles(benchmark::State &etat)
{
    std::vector<nbk::ChaineN> corps;
    for (nbk::ChaineN const &c : lesCorps)
        if (!c.EstVide())
            corps.push_back(c);
    UniChemin const feuille = XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle();
    if (corps.empty() || feuille.EstVide()) {
        etat.SkipWithError("no tooltip bodies (BM_SessionsSimplifiees runs first) or no tooltip sheet");
        return;
    }
    TransformateurXSL xslt(feuille);
    bancs::MesureAlternee<2> mesure;
    std::array<double, 2> reel{};
    std::size_t longueur = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (nbk::ChaineN const &c : corps)
                    longueur += correcteur::async::TransformeInfobulle(c).Longueur();
            },
            [&] {
                for (nbk::ChaineN const &c : corps)
                    longueur += xslt.Transforme(c).Longueur();
            });
        for (std::size_t k = 0; k < 2; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    benchmark::DoNotOptimize(longueur);
    double const total = static_cast<double>(corps.size()) * static_cast<double>(etat.iterations());
    etat.counters["infobulles_s_session"] = reel[0] > 0 ? total / reel[0] : 0;
    etat.counters["infobulles_s_xslt"] = reel[1] > 0 ? total / reel[1] : 0;
    etat.counters["session_sur_xslt"] = reel[1] > 0 ? reel[0] / reel[1] : 0;
    etat.counters["infobulles"] = static_cast<double>(corps.size());
}
BENCHMARK(BM_Infobulles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();


// ---- Corrections applied one after the other ----

// A host that drains every event and waits for the end of analysis of a
// given document version.
class HoteVersions : public correcteur::async::CorrecteurAsync {
public:
    explicit HoteVersions(correcteur::async::OptionsSessionCorrecteurAsync options)
        : CorrecteurAsync(std::move(options), [this] { Draine(); })
    {
    }
    ~HoteVersions() override { InterrompreEtAttendre(); }

    // False when the session ended with an error.
    bool AttendsVersion(uint32_t version)
    {
        Draine();
        std::unique_lock l(mutex);
        condition.wait(l, [&] { return erreur || derniere >= version; });
        return !erreur;
    }

private:
    void Draine()
    {
        std::vector<Evenement> const evenements = ConsommerJournalEvenements();
        std::lock_guard l(mutex);
        for (Evenement const &e : evenements) {
            namespace ev = correcteur::async::evenements;
            erreur = erreur || std::holds_alternative<ev::Erreur>(e);
            if (auto const *f = std::get_if<ev::FinAnalyse>(&e))
                derniere = std::max(derniere, f->versionDocument);
        }
        condition.notify_all();
    }

    std::mutex mutex;
    std::condition_variable condition;
    uint32_t derniere = 0;
    bool erreur = false;
};

constexpr int kNbCorrections = 200;

std::string TexteCorrections()
{
    std::string texte;
    for (int i = 0; i < kNbCorrections; ++i)
        texte += "La maison " + std::to_string(i + 1) + " a un jardinn. ";
    return texte;
}

// One session: either every proposed correction applied in turn (the
// replacements it made are recorded), or the recorded replacements made by
// RemplacerTexte. The number of requests.
int SessionCorrections(Manuel &m, std::size_t nbFils, bool parCorrections,
                       std::vector<correcteur::async::Diff> &remplacements, bool &echec)
{
    boost::asio::thread_pool pool(nbFils);
    StTrace racine{"banc", StTraceRacine{}};
    correcteur::async::OptionsSessionCorrecteurAsync o{pool, racine, *m.moteur.contexte,
                                                       DonneBassinAnalyseurs(), {}, 1, "banc"};
    o.loggeur.info = [](StTrace const &, char const *) {};
    o.loggeur.erreur = [](StTrace const &, char const *) {};
    int n = 0;
    {
        HoteVersions hote(o);
        correcteur::async::actions::Initialiser a;
        a.zones.emplace_back(TexteCorrections(), nbk::ChaineN::kCodageUTF8);
        hote.Appliquer(a);
        echec = echec || !hote.AttendsVersion(1);
        if (parCorrections) {
            // Every proposed correction, built as a client builds it from the
            // first analysis, applied from the text's end so that the
            // positions of those still to come stay.
            std::vector<correcteur::async::actions::AppliquerCorrection> actions =
                hoteessai::SurFilCorrecteur(hote, [&] {
                    std::vector<correcteur::async::actions::AppliquerCorrection> r;
                    auto &e = correcteur::async::CorrecteurAsyncHelper::EtatDe(hote);
                    for (auto const &[id, resultats] : e.resultatsLibparlanceParPhrase)
                        for (auto const &[idDetection, d] : resultats.detections)
                            if (d.erreur != nullptr) {
                                if (auto c = hoteessai::ConstruisActionCorrectionSync(hote, id, {idDetection}, true)) {
                                    r.push_back(std::move(*c));
                                    break;
                                }
                            }
                    return r;
                });
            std::sort(actions.begin(), actions.end(), [](auto const &x, auto const &y) {
                return x.intervalleAbsolu.borneDebut > y.intervalleAbsolu.borneDebut;
            });
            if (actions.size() > std::size_t(kNbCorrections))
                actions.resize(kNbCorrections);
            remplacements.clear();
            for (correcteur::async::actions::AppliquerCorrection const &c : actions) {
                correcteur::async::Diff d;
                // One zone: its positions are the document's.
                d.intervalle = {correcteur::async::Coord1D(c.intervalleAbsolu.borneDebut),
                                correcteur::async::Coord1D(c.intervalleAbsolu.borneFin)};
                d.texte = c.texte;
                d.texteOriginal = c.texteOriginal;
                remplacements.push_back(std::move(d));
            }
            for (correcteur::async::actions::AppliquerCorrection const &c : actions) {
                hote.AppliquerCorrection(c);
                ++n;
                echec = echec || !hote.AttendsVersion(hote.DonneVersionDocument());
                if (echec)
                    break;
            }
        } else {
            for (correcteur::async::Diff const &d : remplacements) {
                hote.RemplacerTexte(d);
                ++n;
                echec = echec || !hote.AttendsVersion(hote.DonneVersionDocument());
                if (echec)
                    break;
            }
        }
    }
    pool.join();
    return n;
}

void BM_Corrections(benchmark::State &etat)
{
    if (!leManuel)
        leManuel = std::make_unique<Manuel>();
    Manuel &m = *leManuel;
    if (!m.moteur.Charge()) {
        etat.SkipWithError("the staged modules are missing");
        return;
    }
    std::size_t const n = NbProcesseurs();
    bancs::MesureAlternee<2> mesure;
    std::array<double, 2> reel{};
    std::vector<correcteur::async::Diff> remplacements;
    int corrections = 0;
    int remplaces = 0;
    bool echec = false;
    for (auto _ : etat) {
        mesure.Tour([&] { corrections = SessionCorrections(m, n, true, remplacements, echec); },
                    [&] { remplaces = SessionCorrections(m, n, false, remplacements, echec); });
        for (std::size_t k = 0; k < 2; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    if (echec || corrections == 0) {
        etat.SkipWithError("a session ended with an error, or nothing was corrected");
        return;
    }
    double const tours = static_cast<double>(etat.iterations());
    etat.counters["corrections_s"] = reel[0] > 0 ? corrections * tours / reel[0] : 0;
    etat.counters["remplacements_s"] = reel[1] > 0 ? remplaces * tours / reel[1] : 0;
    etat.counters["corrections_sur_remplacements"] = reel[1] > 0 ? reel[0] / reel[1] : 0;
    etat.counters["corrections"] = corrections;
    etat.counters["fils_N"] = static_cast<double>(n);
}
BENCHMARK(BM_Corrections)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The sessions' trace scopes log at the information level: not here.
    FLAGS_minloglevel = google::GLOG_WARNING;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    leManuel.reset();
    return 0;
}

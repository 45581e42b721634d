// BM_SessionPont: a connector client's session on 300 sentences of the French
// evaluation text (modules/evaluation/texte_fr.txt, repeated), corrected with
// the staged modules, in the same run, two ways: through the simple-corrector
// host ("initialiser" by ExecuteRequete until "finAnalyse" has been handed to a
// recording link, every event written as its envelope on the way), and on a
// bare CorrecteurSimple on a pool of the same size whose journal is drained
// without JSON. Counters: sentences per second of each; pont_sur_nu, the host's
// wall time over the bare session's (aim: at most 1.3).
//
// BM_CourrielVigimel: one e-mail check of a 5 KB French mail through
// TraiteRequeteVigimel (the request as the connector writes it: Base64
// decoding, the user's filters, the engine, the answer) beside
// CtrlCorrVigimel::DonneDetectionsVigimel on the same text already prepared.
// Counter: traitement_sur_moteur (aim: at most 1.15).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/thread_pool.hpp>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurSimple.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"
#include "Quorvel/simple-corrector/TraitementVigimel.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/corrector/CtrlCorrVigimel.h"

namespace {

namespace cs = correcteur::simple;
namespace as = correcteur::async;
using nlohmann::json;

constexpr int kPhrases = 300;

bancs::MoteurModules &Moteur()
{
    // Built on the first call and shared by both benchmarks. The object is deliberately reached
    // through a pointer that is not deleted, so no destructor runs for it at exit: main has to
    // stop it through Arrete.
    static auto *moteur = new bancs::MoteurModules(QUORVEL_BENCH_APP_DIR);
    return *moteur;
}

std::vector<std::string> Lignes()
{
    std::ifstream f(std::string(QUORVEL_BENCH_EVALUATION) + "/texte_fr.txt");
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);)
        if (!l.empty())
            lignes.push_back(l);
    return lignes;
}

std::string Texte300()
{
    std::vector<std::string> const lignes = Lignes();
    std::string texte;
    for (int k = 0; k < kPhrases && !lignes.empty(); ++k)
        texte += lignes[static_cast<std::size_t>(k) % lignes.size()] + "\n";
    return texte;
}

// Waits for one "finAnalyse" handed to the link.
struct Fin {
    std::mutex mutex;
    std::condition_variable condition;
    // Keeps an end that arrives before Attends is called, which the condition variable alone would
    // lose. It is a flag and not a count: two signals before one wait release a single wait.
    bool fini = false;
    void Signale()
    {
        {
            std::lock_guard l(mutex);
            fini = true;
        }
        condition.notify_all();
    }
    void Attends()
    {
        std::unique_lock l(mutex);
        condition.wait(l, [this] { return fini; });
        // Cleared while the lock is still held, so that the next round waits for its own end and
        // does not return on this one.
        fini = false;
    }
};

struct LienBanc final : cs::LienAgentCorrecteurSimple {
    explicit LienBanc(Fin &fin) : fin(fin) {}
    void Envoie(json &message) override
    {
        auto const d = message.find("data");
        // The event's name sits one level down, in the "data" object. The is_object test must come
        // first, since value() throws on any other JSON type.
        if (d != message.end() && d->is_object() && d->value("message", "") == "finAnalyse")
            fin.Signale();
    }
    // Borrowed: the Fin must outlive the link, hence its declaration before the host in
    // BM_SessionPont.
    Fin &fin;
};

// The bare session: the journal drained, nothing written.
class SessionNue final : public as::CorrecteurSimple {
public:
    SessionNue(as::OptionsSessionCorrecteurAsync o, Fin &fin)
        : CorrecteurSimple(std::move(o), [this] { Draine(); }), fin(fin)
    {
    }
    // Stops the work here and not in the base class: Draine uses mutex and fin, which are already
    // gone when the base destructor runs.
    ~SessionNue() override { InterrompreEtAttendre(); }

private:
    void Draine()
    {
        // One drain at a time. Signale then takes the Fin's own mutex inside this one; Attends
        // takes only the Fin's, so the two locks are never taken in opposite orders.
        std::lock_guard l(mutex);
        for (as::Evenement const &e : ConsommerJournalEvenements())
            if (std::holds_alternative<as::evenements::FinAnalyse>(e))
                fin.Signale();
    }
    std::mutex mutex;
    Fin &fin;
};

void BM_SessionPont(benchmark::State &etat)
{
    if (!Moteur().Charge()) {
        etat.SkipWithError("modules non chargés");
        return;
    }
    // hardware_concurrency() may return 0 when the number is unknown; the pool needs at least one
    // thread.
    unsigned const fils = std::max(1u, std::thread::hardware_concurrency());
    // One Fin for each way, so that an end from one cannot release the wait of the other.
    Fin finPont;
    Fin finNu;
    cs::ConfigurationPontCorrecteurSimple c;
    c.lien = std::make_unique<LienBanc>(finPont);
    c.periodeVerification = std::chrono::milliseconds(0);
    cs::GestionnaireMessageCorrecteurSimple hote(std::move(c));
    boost::asio::thread_pool pool(fils);
    StTrace const racine{"BancPont", StTraceRacine{}};

    correcteur::simple::actions::Initialiser init;
    init.zones.emplace_back(Texte300(), nbk::ChaineN::kCodageUTF8);
    std::string const action = cs::json::EcrisAction(init);
    // Both forms come from the same init and are made once, before the loop: text for the host, a
    // ready action for the bare session. Parsing the text is therefore part of the host's time
    // alone.
    as::Action const actionAsync = correcteur::simple::DonneActionCorrecteurAsync(init);

    bancs::MesureAlternee<2> mesure;
    double reelNu = 0;
    double reelPont = 0;
    int tour = 0;
    for (auto _ : etat) {
        std::string const client = "client-" + std::to_string(tour++);
        // The order of the two lambdas fixes their indexes below: 0 is the bare session, 1 the
        // host.
        mesure.Tour(
            [&] {
                auto const rien = [](StTrace const &, char const *) {};
                as::OptionsSessionCorrecteurAsync o{pool,   racine, *Moteur().contexte, DonneBassinAnalyseurs(),
                                                    {rien, rien, rien}, 0, client, nullptr, false, true, nullptr};
                SessionNue session(std::move(o), finNu);
                session.Appliquer(actionAsync);
                // Must come before the lambda ends: the session's destructor interrupts whatever
                // is still running. That destruction belongs to the measured work, as the
                // "suppressionCS" request does for the host.
                finNu.Attends();
            },
            [&] {
                hote.ExecuteRequete(*Moteur().contexte, json{{"message", "actionEncapsuleeCS"},
                                                            {"_dib81", client},
                                                            {"action", action}});
                finPont.Attends();
                hote.ExecuteRequete(*Moteur().contexte, json{{"message", "suppressionCS"}, {"_dib81", client}});
            });
        reelNu += mesure.DernierReel(0);
        reelPont += mesure.DernierReel(1);
    }
    // Sentences of all rounds over their summed seconds: 6 rounds of 300 in 9 s give 200 per
    // second. The floor of 1e-9 avoids a division by zero.
    etat.counters["phrases_par_s_nu"] =
        benchmark::Counter(static_cast<double>(kPhrases) * static_cast<double>(etat.iterations()) /
                           std::max(1e-9, reelNu));
    etat.counters["phrases_par_s_pont"] =
        benchmark::Counter(static_cast<double>(kPhrases) * static_cast<double>(etat.iterations()) /
                           std::max(1e-9, reelPont));
    mesure.Ratio(etat, 1, "pont_sur_nu");
}

std::string Courriel5Ko()
{
    std::string texte = "Bonjour Claire,\n\n";
    for (std::string const &l : Lignes()) {
        // Sizes are UTF-8 bytes, so accented letters count more than once. The first line that
        // would pass 5,000 ends the text, even if a later one would fit: at 4,900, a line of 150
        // stops it. The closing words are added after this limit.
        if (texte.size() + l.size() > 5000)
            break;
        texte += l + " ";
    }
    return texte + "\n\nBien cordialement,\nPaul";
}

void BM_CourrielVigimel(benchmark::State &etat)
{
    if (!Moteur().Charge()) {
        etat.SkipWithError("modules non chargés");
        return;
    }
    ContextePerso &contexte = *Moteur().contexte;
    nbk::ChaineNAvecAttributs const courriel(nbk::ChaineN(Courriel5Ko(), nbk::ChaineN::kCodageUTF8));
    json texteCourriel;
    courriel.EncodeEnJSON(texteCourriel, true);
    json const requete = {{"_dib105", "requeteVigimel"},
                          {"message", "VigimelAnalyseTexte"},
                          {"texteCourriel", texteCourriel},
                          {"AnalyseRapide", false}};
    nbk::ChaineNAvecAttributs const prepare = cs::PrepareTexteCourriel(contexte, courriel);
    cs::EnvironnementVigimel environnement;
    environnement.moteurDemarre = true;
    uint32_t const toutes = CtrlCorrVigimel::kLangue | CtrlCorrVigimel::kTypo | CtrlCorrVigimel::kPiecesJointes |
                            CtrlCorrVigimel::kLangueInactive | CtrlCorrVigimel::kTonVexant;

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // A new controller each round, so its construction is part of the engine's time.
                CtrlCorrVigimel controleur(contexte);
                benchmark::DoNotOptimize(controleur.DonneDetectionsVigimel(prepare, toutes, CtrlCorrVigimel::kLangue));
            },
            [&] {
                // Each round works on its own copy, so a change made to it during the call cannot
                // reach the next round. The copy is counted in this way's time.
                json r = requete;
                std::chrono::steady_clock::time_point horodatage;
                benchmark::DoNotOptimize(
                    cs::TraiteRequeteVigimel(horodatage, &contexte, "VigimelAnalyseTexte", r, environnement));
            });
    }
    mesure.Ratio(etat, 1, "traitement_sur_moteur");
}

// Real time, because the analysis runs on pool threads that the main thread's CPU time would miss.
BENCHMARK(BM_SessionPont)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_CourrielVigimel)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the QCoreApplication still exists. If a filter left out both benchmarks, this
    // call is the one that builds the engine object.
    Moteur().Arrete();
    return 0;
}

// A 1 KB request through the agent link (CommunicationAgentVorlinkWin's
// ExecuteRequete: the request's members read, the held connection tested, one
// call) to the fake component playing the connector agent, beside the bare
// channel call of the same text to the same process on a connection of its own
// (the local channel's synchronous call, as bench_canal measures it). Both run
// alternately in every iteration. The "ratio" counter is the link's time over
// the bare call's on the wall clock, "ratio_cpu" the same on this thread's CPU
// clock. Target: at most 1.15 (the link adds a member read and a connection
// check, never a second round trip).

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libcorekit/platform/CanalLocal.h"

#include "MesureAlternee.h"

namespace {

// The fake, copied under the agent service's name, running in a private
// runtime folder and registry.
struct AgentBanc {
    QTemporaryDir dossier{QStringLiteral("/tmp/qbanc-lien-XXXXXX")};
    QProcess processus;
    bool pret = false;

    AgentBanc()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier.filePath(QStringLiteral("run"))));
        qputenv("QUORVEL_REGISTRY_USER_DIR", QFile::encodeName(dossier.filePath(QStringLiteral("ruche"))));
        qputenv("QUORVEL_REGISTRY_MACHINE_DIR", QFile::encodeName(dossier.filePath(QStringLiteral("ruche-machine"))));
        // Alive for the whole run, logging nothing.
        QString const script = dossier.filePath(QStringLiteral("script.json"));
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write("{\"dureeMaxMs\": 86400000}") <= 0)
            return;
        f.close();
        qputenv("QUORVEL_COMPOSANT_SCRIPT", QFile::encodeName(script));
        QDir().mkpath(dossier.filePath(QStringLiteral("run")));
        QFile::setPermissions(dossier.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString const programme = dossier.filePath(QStringLiteral("ServiceVorlinkQuorvel"));
        if (!QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme))
            return;
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        processus.setProgram(programme);
        processus.setArguments({QStringLiteral("-activex")});
        processus.setProcessChannelMode(QProcess::ForwardedChannels);
        processus.start();
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite) {
            if (canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre")).connexion) {
                pret = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~AgentBanc()
    {
        processus.kill();
        processus.waitForFinished(5000);
    }
};

AgentBanc &Agent()
{
    static AgentBanc agent;
    return agent;
}

// The link's transport reached from the benchmark.
class LienBanc : public CommunicationAgentVorlinkWin {
public:
    UniChaine Execute(UniChaine const &requete) const { return ExecuteRequete(requete); }
};

UniChaine Requete(std::size_t taille)
{
    std::string texte;
    std::string const phrase = "Les \u00e9l\u00e8ves ont re\u00e7u leurs bulletins, \u00ab voil\u00e0 \u00bb. ";
    nlohmann::json r = {{"_dib105", "requeteAgentVorlink"}, {"message", "CorrigeAvecContexte"}, {"_dib37", ""}};
    std::size_t const enveloppe = r.dump().size();
    while (texte.size() + enveloppe < taille)
        texte += phrase;
    r["_dib37"] = texte;
    return SerialiseJson(r);
}

void BM_RequeteAgent(benchmark::State &state)
{
    AgentBanc &agent = Agent();
    if (!agent.pret) {
        state.SkipWithError("the fake agent did not start");
        return;
    }
    UniChaine const requete = Requete(static_cast<std::size_t>(state.range(0)));
    QJsonArray const args{QString(requete)};
    canal::ResultatConnexion const nu = canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre"));
    LienBanc lien;
    if (!nu.connexion || lien.Execute(requete).Longueur() != requete.Longueur()) {
        state.SkipWithError("no answer from the fake agent");
        return;
    }
    bool juste = true;
    auto appelNu = [&] {
        QJsonValue const v = nu.connexion->Appelle(1, args, 20000);
        juste = juste && v.toString().size() == static_cast<qsizetype>(requete.Longueur());
    };
    auto appelLien = [&] {
        UniChaine const reponse = lien.Execute(requete);
        juste = juste && reponse.Longueur() == requete.Longueur();
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(appelNu, appelLien);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    if (!juste)
        state.SkipWithError("an answer differed from its request");
    mesure.Ratio(state, 1, "ratio");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(requete.Longueur()));
}

} // namespace

BENCHMARK(BM_RequeteAgent)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

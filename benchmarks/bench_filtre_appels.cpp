// 1,000 synchronous calls from the GUI thread to the fake component playing the
// connector agent, with the call policy of the graphical programs installed
// (DOleMessageFilter in mode 0, a visible window it keeps painted), beside the
// same 1,000 calls without a filter, alternately in every iteration. The
// "ratio" counter is the filtered batch's wall time over the bare batch's,
// "ratio_cpu" the same on this thread's CPU clock. Target: at most 1.1 (the
// filter's pumping must not slow a call).

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include "libappgui/gui/DOleMessageFilter.h"
#include "libcorekit/platform/CanalLocal.h"

#include "MesureAlternee.h"

namespace {

// The fake, copied under the agent service's name, in a private runtime folder.
struct AgentBancFiltre {
    QTemporaryDir dossier{QStringLiteral("/tmp/qbanc-filtre-XXXXXX")};
    QProcess processus;
    std::shared_ptr<canal::ConnexionCanal> connexion;

    AgentBancFiltre()
    {
        QString const run = dossier.filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        qputenv("QUORVEL_REGISTRY_USER_DIR", QFile::encodeName(dossier.filePath(QStringLiteral("ruche"))));
        qputenv("QUORVEL_REGISTRY_MACHINE_DIR", QFile::encodeName(dossier.filePath(QStringLiteral("ruche-machine"))));
        QString const script = dossier.filePath(QStringLiteral("script.json"));
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write("{\"dureeMaxMs\": 86400000}") <= 0)
            return;
        f.close();
        qputenv("QUORVEL_COMPOSANT_SCRIPT", QFile::encodeName(script));
        QString const programme = dossier.filePath(QStringLiteral("ServiceVorlinkQuorvel"));
        if (!QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme))
            return;
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        processus.setProgram(programme);
        processus.setArguments({QStringLiteral("-activex")});
        processus.setProcessChannelMode(QProcess::ForwardedChannels);
        processus.start();
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite && !connexion) {
            connexion = canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre")).connexion;
            if (!connexion)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~AgentBancFiltre()
    {
        connexion.reset();
        processus.kill();
        processus.waitForFinished(5000);
    }
};

constexpr int kAppelsParLot = 1000;

void BM_AppelsAvecFiltre(benchmark::State &state)
{
    AgentBancFiltre agent;
    if (!agent.connexion) {
        state.SkipWithError("the fake agent did not start");
        return;
    }
    QWidget fenetre;
    fenetre.resize(400, 300);
    fenetre.show();
    QCoreApplication::processEvents();
    IDOleMessageFilter *const filtre = IDOleMessageFilter::Instance();
    filtre->MetsMode(IDOleMessageFilter::kModeQuorvel);

    QJsonArray const args{QStringLiteral("{\"_dib105\":\"requeteAgentVorlink\",\"message\":\"Bonjour\"}")};
    bool juste = true;
    auto lot = [&] {
        for (int i = 0; i < kAppelsParLot; ++i) {
            fenetre.update();
            QJsonValue const v = agent.connexion->Appelle(1, args, 20000);
            juste = juste && v.isString();
        }
    };
    auto sansFiltre = [&] {
        canal::MetsFiltreAppels(nullptr);
        lot();
    };
    auto avecFiltre = [&] {
        filtre->EnregistreFiltre();
        lot();
        canal::MetsFiltreAppels(nullptr);
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(sansFiltre, avecFiltre);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    if (!juste)
        state.SkipWithError("an answer was missing");
    mesure.Ratio(state, 1, "ratio");
    state.SetItemsProcessed(state.iterations() * kAppelsParLot);
    IDOleMessageFilter::LibereSingleton();
}

} // namespace

BENCHMARK(BM_AppelsAvecFiltre)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

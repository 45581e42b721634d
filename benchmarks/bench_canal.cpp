// A synchronous call on the local channel to corekit_aide_canal (dispid 1,
// ["echo", text], answered with the text), with a 1 KB and a 1 MB request
// text, measured side by side, in the same iteration, with a bare QLocalSocket
// echo of the text's UTF-8 bytes by the same process. The "ratio" counter is
// the channel's time over the bare echo's (1 = as fast) on the wall clock,
// "ratio_cpu" the same on this thread's CPU clock (the peer's work shows on
// the wall clock only). Targets: at most 1.3 for 1 KB and 1.15 for 1 MB.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include "libcorekit/platform/CanalLocal.h"

#include "MesureAlternee.h"

namespace {

QString TexteRequete(qsizetype taille)
{
    QString const phrase = QStringLiteral(
        "Les \u00e9l\u00e8ves ont re\u00e7u leurs bulletins, \u00ab voil\u00e0 o\u00f9 \u00e7a coince \u00bb, "
        "dit-elle ; \"the committee\u2019s\" \\ recommandations. ");
    // The phrase's bytes counted once: converting the growing text at every
    // step made the set-up quadratic, and its profile hid the call's.
    qsizetype const octetsPhrase = phrase.toUtf8().size();
    QString t;
    for (qsizetype octets = 0; octets < taille; octets += octetsPhrase)
        t += phrase;
    QByteArray u = t.toUtf8();
    u.truncate(taille);
    return QString::fromUtf8(u);
}

// The helper process, serving the object and the bare echo.
struct AideBanc {
    QTemporaryDir dossier{QStringLiteral("/tmp/qbanc-XXXXXX")};
    QProcess processus;
    QString echo;
    bool pret = false;

    AideBanc()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier.path()));
        echo = dossier.filePath(QStringLiteral("echo-brut"));
        processus.setProgram(QStringLiteral(QUORVEL_AIDE_CANAL));
        processus.setArguments({QStringLiteral("--objet"), QStringLiteral("Banc.Canal"), QStringLiteral("--echo-brut"), echo});
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus.start();
        QByteArray lu;
        QDeadlineTimer const limite(20000);
        while (!limite.hasExpired() && !lu.contains("pret\n") && processus.waitForReadyRead(1000))
            lu += processus.readAllStandardOutput();
        pret = lu.contains("pret\n");
    }
    ~AideBanc()
    {
        processus.closeWriteChannel();
        if (!processus.waitForFinished(5000)) {
            processus.kill();
            processus.waitForFinished(5000);
        }
    }
};

AideBanc &Aide()
{
    static AideBanc aide;
    return aide;
}

void BM_AppelSynchrone(benchmark::State &state)
{
    AideBanc &aide = Aide();
    if (!aide.pret) {
        state.SkipWithError("corekit_aide_canal did not start");
        return;
    }
    QString const texte = TexteRequete(state.range(0));
    QByteArray const octets = texte.toUtf8();
    canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Banc.Canal"));
    QLocalSocket brut;
    brut.connectToServer(aide.echo);
    if (!r.connexion || !brut.waitForConnected(5000)) {
        state.SkipWithError("no connection to the helper");
        return;
    }
    QJsonArray const args{QStringLiteral("echo"), texte};
    bool juste = true;
    auto echoBrut = [&] {
        brut.write(octets);
        while (brut.bytesToWrite() > 0)
            brut.waitForBytesWritten(5000);
        QByteArray recu;
        while (recu.size() < octets.size() && brut.waitForReadyRead(5000))
            recu += brut.readAll();
        juste = juste && recu == octets;
    };
    auto appel = [&] {
        QJsonValue const v = r.connexion->Appelle(1, args, 20000);
        juste = juste && v.toString().size() == texte.size();
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(echoBrut, appel);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    if (!juste)
        state.SkipWithError("an answer differed from its request");
    mesure.Ratio(state, 1, "ratio");
    state.SetBytesProcessed(state.iterations() * octets.size());
}

} // namespace

BENCHMARK(BM_AppelSynchrone)->Arg(1024)->Arg(1024 * 1024)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

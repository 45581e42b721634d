// A synchronous "DonneApplicationEstCachay" request to the automation object
// "Quorvel.Application" (dispid 1, the request text; the answer is the request
// echoed with "_dib29"), measured side by side, in the same iteration, with the
// channel's bare call of the same request text to corekit_aide_canal (dispid 1,
// ["echo", text], answered with the text). The "ratio" counter is the request's
// time over the bare call's on the wall clock (1 = as fast), "ratio_cpu" the
// same on this thread's CPU clock. Target: at most 1.3; the object adds one
// parse and one serialisation to the bare call, never a second round trip.
//
// BM_RequeteQuorvel calls the staged program, started offscreen on temporary
// folders (skipped with a message when it does not come up within 60 s);
// BM_RequeteObjetSurFil calls the same object and dispatcher hosted on a
// thread of this process, on a recording application, which shows their own
// share without the program's event loop; BM_ExecuteRequeteSeule times the
// object's own work on the request (parse, dispatch, answer) with no channel.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include "Quorvel/application/Application.h"
#include "Quorvel/application/ApplicationPourRequetes.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/tests/application-core/canal/ApplicationRequetesFactice.h"
#include "libcorekit/platform/CanalLocal.h"

#include "MesureAlternee.h"

namespace {

QString const &RequeteEstCachay()
{
    static QString const texte = QString::fromStdString(
        nlohmann::json{{"_dib105", "requeteQuorvel"}, {"message", "DonneApplicationEstCachay"}, {"Synchrone", true},
                       {"LanceApplication", false}}
            .dump());
    return texte;
}

QByteArray DossierPrive(QTemporaryDir const &racine, char const *nom)
{
    QString const chemin = racine.filePath(QString::fromLatin1(nom));
    QDir().mkpath(chemin);
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFile::encodeName(chemin);
}

bool AttendsPret(QProcess &processus)
{
    QByteArray lu;
    QDeadlineTimer const limite(20000);
    while (!limite.hasExpired() && !lu.contains("pret\n") && processus.waitForReadyRead(1000))
        lu += processus.readAllStandardOutput();
    return lu.contains("pret\n");
}

void Termine(QProcess &processus)
{
    processus.closeWriteChannel();
    if (!processus.waitForFinished(5000)) {
        processus.kill();
        processus.waitForFinished(5000);
    }
}

// The bench's own runtime folder, where the helper serves.
struct MondeBanc {
    QTemporaryDir racine{QStringLiteral("/tmp/qbanc-requete-XXXXXX")};
    QProcess aide;
    bool aidePret = false;

    MondeBanc()
    {
        qputenv("XDG_RUNTIME_DIR", DossierPrive(racine, "run"));
        aide.setProgram(QStringLiteral(QUORVEL_AIDE_CANAL));
        aide.setArguments({QStringLiteral("--objet"), QStringLiteral("Banc.Requete")});
        aide.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        aide.start();
        aidePret = AttendsPret(aide);
    }
    ~MondeBanc() { Termine(aide); }
};

// Both are made on first use and ended by main, while Qt still runs.
std::unique_ptr<MondeBanc> gMondeBanc;

MondeBanc &Monde()
{
    if (!gMondeBanc)
        gMondeBanc = std::make_unique<MondeBanc>();
    return *gMondeBanc;
}

// The staged program, on folders of its own (its own runtime folder too, so
// that it never meets the object hosted by this process).
struct ProgrammeBanc {
    QTemporaryDir racine{QStringLiteral("/tmp/qbanc-quorvel-XXXXXX")};
    QProcess programme;
    QString socket;
    std::shared_ptr<canal::ConnexionCanal> connexion;
    QString erreur;

    ProgrammeBanc()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QByteArray const execution = DossierPrive(racine, "run");
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFile::decodeName(execution));
        for (char const *nom : {"config", "donnees", "cache", "hkcu", "hklm"})
            DossierPrive(racine, nom);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), racine.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), racine.filePath(QStringLiteral("donnees")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), racine.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("HOME"), racine.path());
        env.insert(QStringLiteral("QUORVEL_REGISTRY_USER_DIR"), racine.filePath(QStringLiteral("hkcu")));
        env.insert(QStringLiteral("QUORVEL_REGISTRY_MACHINE_DIR"), racine.filePath(QStringLiteral("hklm")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        programme.setProcessEnvironment(env);
        programme.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
        programme.setProcessChannelMode(QProcess::ForwardedChannels);
        programme.start();
        socket = QFile::decodeName(execution) + QStringLiteral("/quorvel/") +
                 canal::NomFichierCanal(ProgIdApplicationQuorvel());
        QDeadlineTimer const limite(60000);
        while (!limite.hasExpired() && programme.state() != QProcess::NotRunning) {
            canal::ResultatConnexion r = canal::Connecte(socket);
            if (r.etat == canal::ResultatConnexion::eEtat::Connectay) {
                try {
                    r.connexion->Appelle(1, QJsonArray{RequeteEstCachay()}, 5000);
                    connexion = r.connexion;
                    return;
                } catch (canal::ErreurAutomatisation const &e) {
                    erreur = e.Texte();
                }
            }
            QThread::msleep(50);
        }
        erreur = QStringLiteral("Quorvel.Application did not answer: ") + erreur;
    }
    ~ProgrammeBanc()
    {
        if (connexion) {
            try {
                QString const quitter = QString::fromStdString(
                    nlohmann::json{{"_dib105", "requeteQuorvel"}, {"message", "QuitterQuorvel"}}.dump());
                connexion->Appelle(1, QJsonArray{quitter}, 5000);
            } catch (canal::ErreurAutomatisation const &) {
            }
            connexion.reset();
        }
        if (!programme.waitForFinished(10000)) {
            programme.kill();
            programme.waitForFinished(5000);
        }
    }
};

std::unique_ptr<ProgrammeBanc> gProgrammeBanc;

// The object and its dispatcher on a thread of this process.
class HoteSurFil : public QThread {
public:
    std::atomic<bool> pret{false};

protected:
    void run() override
    {
        essais_canal::ApplicationRequetesFactice application;
        application.aucuneFenetreVisible = true;
        ApplicationPourRequetes::Installe(&application);
        {
            Application objet(application, false);
            canal::ObjetAutomatisation serveur(QStringLiteral("Banc.ObjetSurFil"));
            serveur.MetsGestionnaire(1, [&objet](QJsonArray const &args) -> QJsonValue {
                return objet.ExecuteRequete(args.at(0).toString());
            });
            if (serveur.Ecoute()) {
                pret = true;
                exec();
            }
            GestionnaireConnectionTexteursQuorvel::LibereInstance();
        }
        ApplicationPourRequetes::Installe(nullptr);
    }
};

// Alternates the bare call and the request on their connections.
void MesureRequete(benchmark::State &state, canal::ConnexionCanal &requete)
{
    MondeBanc &monde = Monde();
    canal::ResultatConnexion const nue = canal::TrouveObjetActif(QStringLiteral("Banc.Requete"));
    if (!nue.connexion) {
        state.SkipWithError("no connection to corekit_aide_canal");
        return;
    }
    (void)monde;
    QString const texte = RequeteEstCachay();
    QJsonArray const argsNus{QStringLiteral("echo"), texte};
    QJsonArray const argsRequete{texte};
    bool juste = true;
    auto appelNu = [&] {
        QJsonValue const v = nue.connexion->Appelle(1, argsNus, 20000);
        juste = juste && v.toString().size() == texte.size();
    };
    auto appelRequete = [&] {
        QJsonValue const v = requete.Appelle(1, argsRequete, 20000);
        // The hosted object has no window and answers true; the started program
        // shows its main window (offscreen) and answers false: either is its
        // answer, a missing member is not.
        QString const reponse = v.toString();
        juste = juste && (reponse.contains(QLatin1String("\"_dib29\":true")) ||
                          reponse.contains(QLatin1String("\"_dib29\":false")));
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(appelNu, appelRequete);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    if (!juste)
        state.SkipWithError("an answer was not the expected one");
    mesure.Ratio(state, 1, "ratio");
}

void BM_RequeteQuorvel(benchmark::State &state)
{
    if (!Monde().aidePret) {
        state.SkipWithError("corekit_aide_canal did not start");
        return;
    }
    if (!gProgrammeBanc)
        gProgrammeBanc = std::make_unique<ProgrammeBanc>();
    if (!gProgrammeBanc->connexion) {
        state.SkipWithError(gProgrammeBanc->erreur.toStdString().c_str());
        return;
    }
    MesureRequete(state, *gProgrammeBanc->connexion);
}

void BM_RequeteObjetSurFil(benchmark::State &state)
{
    if (!Monde().aidePret) {
        state.SkipWithError("corekit_aide_canal did not start");
        return;
    }
    HoteSurFil hote;
    hote.start();
    QDeadlineTimer const limite(10000);
    while (!hote.pret && !limite.hasExpired())
        QThread::msleep(5);
    canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Banc.ObjetSurFil"));
    if (!r.connexion) {
        state.SkipWithError("the hosted object did not start");
    } else {
        MesureRequete(state, *r.connexion);
    }
    hote.quit();
    hote.wait();
}

// The object's own work on the request, without the channel: the parse, the
// dispatch and the serialisation of the answer.
void BM_ExecuteRequeteSeule(benchmark::State &state)
{
    essais_canal::ApplicationRequetesFactice application;
    application.aucuneFenetreVisible = true;
    ApplicationPourRequetes::Installe(&application);
    {
        Application objet(application, false);
        QString const texte = RequeteEstCachay();
        for (auto _ : state) {
            benchmark::DoNotOptimize(objet.ExecuteRequete(texte));
            application.journal.clear();
        }
    }
    GestionnaireConnectionTexteursQuorvel::LibereInstance();
    ApplicationPourRequetes::Installe(nullptr);
}

} // namespace

BENCHMARK(BM_ExecuteRequeteSeule)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequeteQuorvel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequeteObjetSurFil)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gProgrammeBanc.reset();
    gMondeBanc.reset();
    return 0;
}

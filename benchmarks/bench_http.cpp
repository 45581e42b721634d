// The HTTP client against the local test server, side by side in the same
// iterations with a bare QNetworkAccessManager on a thread of its own issuing the
// same requests: 1,000 GETs of a 1 KB body, and 20 GETs of a 10 MB body, all
// issued at once. The client's callbacks read the body with DonneContenueOctet;
// the bare manager reads it with readAll when each reply finishes. The "ratio"
// counter is the client's time over the bare manager's on the wall clock (1 = as fast;
// "ratio_cpu" counts only the benchmark's own thread, which mostly waits). Targets: at
// most 1.3 for the small bodies and 1.1 for the large ones.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "MesureAlternee.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/http/ReponseRequeteQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using serveurs_test::ServeurHttpTest;

// Counts finished transfers and the bytes read; the benchmark's thread waits.
struct Compte {
    std::mutex verrou;
    std::condition_variable condition;
    int restants = 0;
    int64_t octets = 0;

    void Un(int64_t n)
    {
        std::lock_guard l(verrou);
        octets += n;
        if (--restants == 0)
            condition.notify_all();
    }
    void Attends()
    {
        std::unique_lock l(verrou);
        condition.wait(l, [this] { return restants == 0; });
    }
};

// The reference: one QNetworkAccessManager on its own thread.
class GestionnaireNu {
public:
    GestionnaireNu()
    {
        monFil.start();
        monContexte.moveToThread(&monFil);
        QMetaObject::invokeMethod(
            &monContexte,
            [this] {
                monGestionnaire = new QNetworkAccessManager;
                monGestionnaire->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
            },
            Qt::BlockingQueuedConnection);
    }
    ~GestionnaireNu()
    {
        QMetaObject::invokeMethod(
            &monContexte, [this] { delete monGestionnaire; }, Qt::BlockingQueuedConnection);
        monContexte.moveToThread(QThread::currentThread());
        monFil.quit();
        monFil.wait();
    }
    void Lance(QUrl const &url, int n, Compte &compte)
    {
        QMetaObject::invokeMethod(&monContexte, [this, url, n, &compte] {
            for (int i = 0; i < n; ++i) {
                QNetworkReply *r = monGestionnaire->get(QNetworkRequest(url));
                QObject::connect(r, &QNetworkReply::finished, r, [r, &compte] {
                    QByteArray const corps = r->readAll();
                    r->deleteLater();
                    compte.Un(corps.size());
                });
            }
        });
    }

private:
    QThread monFil;
    QObject monContexte;
    QNetworkAccessManager *monGestionnaire = nullptr;
};

struct Banc {
    ServeurHttpTest serveur;
    QTemporaryDir hsts;
    GestionnaireNu nu;

    Banc()
    {
        serveurs_test::Reponse petit;
        petit.corps = QByteArray(1024, 'p');
        serveur.Scripte("/petit", petit);
        serveurs_test::Reponse grand;
        grand.corps = QByteArray(10 * 1024 * 1024, 'g');
        serveur.Scripte("/grand", grand);
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
    }
    ~Banc() { ConnexionInternetQt::NettoieFermeture(); }
};

Banc &LeBanc()
{
    static Banc banc;
    return banc;
}

void Mesure(benchmark::State &state, QString const &chemin, int n, int64_t taille)
{
    Banc &banc = LeBanc();
    QUrl const url(banc.serveur.Url(chemin));
    ConnexionInternetQt connexion;
    RequeteInternet requete;
    requete.MetsUrl(UniChaine(url.toString()));
    bancs::MesureAlternee<2> mesure;
    bool juste = true;
    for (auto _ : state) {
        mesure.Tour(
            [&] {
                Compte c;
                c.restants = n;
                banc.nu.Lance(url, n, c);
                c.Attends();
                juste = juste && c.octets == n * taille;
            },
            [&] {
                Compte c;
                c.restants = n;
                for (int i = 0; i < n; ++i)
                    connexion.ExecuteGet(requete, [&c](std::shared_ptr<ReponseRequete> r) {
                        c.Un(static_cast<ReponseRequeteQt &>(*r).DonneContenueOctet().size());
                    });
                c.Attends();
                juste = juste && c.octets == n * taille;
            });
    }
    if (!juste)
        state.SkipWithError("a body did not arrive whole");
    mesure.Ratio(state, 1, "ratio");
}

void BM_MilleGetsDe1Ko(benchmark::State &state) { Mesure(state, QStringLiteral("/petit"), 1000, 1024); }
void BM_VingtGetsDe10Mo(benchmark::State &state)
{
    Mesure(state, QStringLiteral("/grand"), 20, 10 * 1024 * 1024);
}

BENCHMARK(BM_MilleGetsDe1Ko)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_VingtGetsDe10Mo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The connector bridge's rephrasing client, 200 requests one after the other
// against the local HTTPS fakes of the account and rephrasing services, beside
// the same 200 requests sent by a QNetworkAccessManager that keeps its
// connection alive, to the same server, in the same run. The client signs in
// once, before the first round (its token then stays in the in-memory store);
// the reference sends the cookie the client received. The ratio is the
// client's time over the reference's; the TLS handshakes each side made in a
// round (connections the server accepted) are printed beside it.

#include <future>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "MesureAlternee.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/simple-corrector/ClientServiceReformulation.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceReformulationFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceReformulationFactice;

constexpr int kRequetes = 200;
constexpr char kCorps[] = R"({"texte":"Le rapport a été rédigé par l’équipe.","type":0})";

// The test authority as OpenSSL's trusted file (the client) and as Qt's
// (the reference), before the first TLS context.
struct Autorite {
    Autorite()
    {
        QFile f(dossier.filePath(QStringLiteral("autorites.pem")));
        if (f.open(QIODevice::WriteOnly))
            f.write(serveurs_test::Autorite().autorite.toPem());
        f.close();
        qputenv("SSL_CERT_FILE", QFile::encodeName(f.fileName()));
        serveurs_test::Approuve();
    }
    QTemporaryDir dossier;
};

struct Banc {
    Autorite autorite;
    InstallationEssai installation;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice compte{etat};
    ServiceReformulationFactice reformulation{etat};
    boost::asio::io_context contexte;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> travail{
        boost::asio::make_work_guard(contexte)};
    std::vector<std::thread> fils;
    correcteur::async::FonctionReformulation fonction;
    QNetworkAccessManager gestionnaire;
    QByteArray cookie;

    Banc()
    {
        MetsMagasinIdentifiants(magasin);
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("m");
        etat->AjouteCompte(anne);
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceReformulation":")" + reformulation.Url().toUtf8() + "\"}");
        CreeGestionnaireJetonAuthentification()->SauveJetonCompte(
            UniChaine(etat->NouveauJetonCompte(QStringLiteral("anne"))));
        gestionnaire.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        for (int i = 0; i < 2; ++i)
            fils.emplace_back([this] { contexte.run(); });
        fonction = reformulation::ClientServiceReformulation::DonneFonctionRequeteReformulation(contexte);
        // The sign-in, once: its token serves every later request.
        Client();
        std::vector<QString> const jetons = reformulation.Jetons();
        if (!jetons.empty())
            cookie = "__Secure-jeton=" + jetons.back().toUtf8();
    }
    ~Banc()
    {
        travail.reset();
        contexte.stop();
        for (std::thread &f : fils)
            f.join();
        MetsMagasinIdentifiants(nullptr);
    }

    // One request of the client, awaited; whether proposals came.
    bool Client()
    {
        std::future<correcteur::async::Reformulations> futur =
            boost::asio::co_spawn(contexte, fonction(kCorps), boost::asio::use_future);
        return !futur.get().empty();
    }
    // The same request through the reference, awaited in a local loop.
    bool Reference()
    {
        QNetworkRequest requete(QUrl(reformulation.Url() + QString::fromLatin1(ServiceReformulationFactice::kCheminReformuler)));
        requete.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        requete.setRawHeader("Cookie", cookie);
        QNetworkReply *reponse = gestionnaire.post(requete, QByteArray(kCorps));
        QEventLoop boucle;
        QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
        if (!reponse->isFinished())
            boucle.exec();
        bool const ok = reponse->error() == QNetworkReply::NoError && reponse->readAll().contains("resultat");
        reponse->deleteLater();
        return ok;
    }
};

void BM_DeuxCentsReformulations(benchmark::State &state)
{
    static Banc banc;
    bancs::MesureAlternee<2> mesure;
    bool juste = !banc.cookie.isEmpty();
    int64_t poigneesClient = 0;
    int64_t poigneesReference = 0;
    int64_t tours = 0;
    for (auto _ : state) {
        mesure.Tour(
            [&] {
                int const avant = banc.reformulation.Serveur().NbConnexionsAcceptees();
                for (int i = 0; i < kRequetes && juste; ++i)
                    juste = banc.Reference();
                poigneesReference += banc.reformulation.Serveur().NbConnexionsAcceptees() - avant;
            },
            [&] {
                int const avant = banc.reformulation.Serveur().NbConnexionsAcceptees();
                for (int i = 0; i < kRequetes && juste; ++i)
                    juste = banc.Client();
                poigneesClient += banc.reformulation.Serveur().NbConnexionsAcceptees() - avant;
            });
        ++tours;
    }
    if (!juste)
        state.SkipWithError("a request got no proposal");
    mesure.Ratio(state, 1, "ratio");
    if (tours > 0) {
        state.counters["poignees_client"] = static_cast<double>(poigneesClient) / static_cast<double>(tours);
        state.counters["poignees_qnam"] = static_cast<double>(poigneesReference) / static_cast<double>(tours);
    }
}

BENCHMARK(BM_DeuxCentsReformulations)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// One computer of the synchronisation tests, as a process of its own on the
// real program library: its own home and folders under the root given as its
// argument (kept between runs, so that a restarted computer finds its files),
// its own in-memory secret store holding the account token it is handed, an
// installation whose server-selection file names the test's fake services,
// and the test kind of notes switched on.
//
// Environment: QUORVEL_ESSAI_AUTORITE, the test authority as a PEM file;
// QUORVEL_ESSAI_SERVEUR, the server-selection file's text; QUORVEL_ESSAI_JETON,
// the account token.
//
// It reads one JSON command per line on standard input:
//   {"cmd":"ecris","nom":N,"contenu":C}  {"cmd":"supprime","nom":N}
//   {"cmd":"liste"}  {"cmd":"quitte"}
// and writes one JSON line per event on standard output:
//   {"evt":"pret"}  {"evt":"journal","code":"ESC-170"}  {"evt":"alerte","message":M,"explication":E}
//   {"evt":"liste","notes":{N:C}}  {"evt":"fin"}

#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/GestionnaireNotesEssai.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libnetkit/http/ConnexionInternetQt.h"

namespace {

std::mutex gSortie;

void Evenement(QJsonObject const &objet)
{
    QByteArray const ligne = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    std::lock_guard<std::mutex> garde(gSortie);
    std::fwrite(ligne.constData(), 1, static_cast<size_t>(ligne.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Evenement(char const *nom) { Evenement(QJsonObject{{QStringLiteral("evt"), QString::fromLatin1(nom)}}); }

// The installation: <root>/App holds the configuration program's name, the
// configuration folder holds the server-selection file (0700, 0600: trusted).
bool PrepareInstallation(QString const &racine)
{
    QDir().mkpath(racine + QStringLiteral("/App"));
    QFile programme(racine + QStringLiteral("/App/QuorvelConfig"));
    if (!programme.open(QIODevice::WriteOnly))
        return false;
    programme.close();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine + QStringLiteral("/App")));
    QString const dossier = RoutinesQuorvelQt::DonneDossierConfiguration();
    QDir().mkpath(dossier);
    ::chmod(QFile::encodeName(dossier).constData(), 0700);
    QFile f(dossier + QStringLiteral("/serveur.json"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(qgetenv("QUORVEL_ESSAI_SERVEUR"));
    f.close();
    ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
    return true;
}

void ApprouveAutorite()
{
    QFile pem(QString::fromLocal8Bit(qgetenv("QUORVEL_ESSAI_AUTORITE")));
    if (!pem.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    for (QSslCertificate const &certificat : QSslCertificate::fromData(pem.readAll(), QSsl::Pem))
        c.addCaCertificate(certificat);
    QSslConfiguration::setDefaultConfiguration(c);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    QString const racine = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(racine);
    soutien_quorvel::PrepareEnvironnementEssais(racine);
    int code = 0;
    {
        QApplication app(argc, argv);
        if (!PrepareInstallation(racine))
            return 3;
        ApprouveAutorite();
        QTemporaryDir hsts;
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(std::make_shared<MagasinIdentifiantsMemoire>());
        CreeGestionnaireJetonAuthentification()->SauveJetonCompte(
            UniChaine(QString::fromLatin1(qgetenv("QUORVEL_ESSAI_JETON"))));
        synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(true);

        // The warnings the user would see, answered and reported instead.
        CrochetAlertes alertes([](AlerteInterceptee const &a) {
            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("alerte")},
                                  {QStringLiteral("message"), a.message},
                                  {QStringLiteral("explication"), a.explication}});
            return CrochetAlertes::Reponse{};
        });
        synchro::synchro_essais::EcouteJournal([](QString const &code) {
            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("journal")}, {QStringLiteral("code"), code}});
        });

        {
            AppliEnregistreuse appli;
            soutien_quorvel::GestionnaireNotesEssai notes{QString(DonneDossierFichiersPersonnels())};
            notes.MetsActive(true);
            appli.InscrisGestionnaireSynchronise(soutien_quorvel::GestionnaireNotesEssai::kType, &notes);
            synchro::ClientNuvaris *client = appli.DonneClientNuvaris();
            client->OuvreSessionNuvaris([client](bool, std::optional<DErreur> const &) {
                client->ActiveGestionnairesEtDemarre();
                Evenement("pret");
            });

            // Standard input on a thread of its own; each command runs on the
            // main thread. The end of the input quits as "quitte" does.
            std::thread lecteur([&app, &notes] {
                std::string ligne;
                while (std::getline(std::cin, ligne)) {
                    QJsonObject const commande = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
                    QMetaObject::invokeMethod(&app, [&app, &notes, commande] {
                        QString const cmd = commande.value(QStringLiteral("cmd")).toString();
                        QString const nom = commande.value(QStringLiteral("nom")).toString();
                        if (cmd == QStringLiteral("ecris")) {
                            notes.Ecris(nom, commande.value(QStringLiteral("contenu")).toString());
                        } else if (cmd == QStringLiteral("supprime")) {
                            notes.Supprime(nom);
                        } else if (cmd == QStringLiteral("liste")) {
                            QJsonObject liste;
                            for (auto const &[n, contenu] : notes.Contenus())
                                liste.insert(n, contenu);
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("liste")},
                                                  {QStringLiteral("notes"), liste}});
                        } else if (cmd == QStringLiteral("quitte")) {
                            app.quit();
                        }
                    }, Qt::QueuedConnection);
                    if (ligne.find("\"quitte\"") != std::string::npos)
                        return;
                }
                QMetaObject::invokeMethod(&app, [&app] { app.quit(); }, Qt::QueuedConnection);
            });
            code = app.exec();
            // Quitting never waits for a request in flight.
            appli.TermineClientNuvaris();
            synchro::synchro_essais::EcouteJournal(nullptr);
            Evenement("fin");
            // The reader may still wait on an input that never ends.
            lecteur.detach();
        }
        ConnexionInternetQt::NettoieFermeture();
    }
    std::fflush(stdout);
    std::_Exit(code);
}

// Second process of the local channel's tests and benchmark. It serves, on the
// channel of the XDG_RUNTIME_DIR it is given:
//   --objet <ProgID>     an automation object whose dispid 1 takes an action
//                        and its arguments (see Action below);
//   --fenetre <class> <title>
//                        a window endpoint that records the named messages it
//                        receives;
//   --echo-brut <path>   a bare QLocalSocket echo of every byte (benchmark);
//   --uid-etranger       sees every peer as another user's program.
// It prints "pret" once it serves, and ends when its standard input closes
// (or after two minutes), so that nothing it is outlives its test.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

// Answers busy to the next n incoming calls.
class FiltreAideCanal : public canal::FiltreAppelsCanal {
public:
    int occupations = 0;
    eAccueil AppelEntrant(InfoAppelEntrant const &) override
    {
        if (occupations > 0) {
            --occupations;
            return eAccueil::Occupe;
        }
        return eAccueil::Accepte;
    }
    int64_t AppelRejete(int64_t) override { return -1; }
    void MessageEnAttente() override {}
    void Progression(QString const &, QJsonArray const &) override {}
};

FiltreAideCanal gFiltreAide;
QJsonArray gMessagesRecus;
std::unique_ptr<canal::ObjetAutomatisation> gObjet;
std::unique_ptr<canal::PointFenetreCanal> gFenetre;

std::shared_ptr<canal::ConnexionCanal> ConnexionVers(QString const &progId)
{
    canal::ResultatConnexion r = canal::TrouveObjetActif(progId);
    if (r.etat != canal::ResultatConnexion::eEtat::Connectay)
        throw canal::ErreurAutomatisation(canal::codes::kObjetIndisponible, QStringLiteral("objet %1 absent").arg(progId));
    return r.connexion;
}

// dispid 1: args[0] names the action.
//   ["echo", v]                      v
//   ["progression", n, v]            n interim frames "…ProgressionInconnue" [i], then v
//   ["rappelle", progId, n, v]       calls progId's dispid 1 with ["rappel", i] n times
//                                    (synchronously, before answering):
//                                    {"echo": v, "rappels": [their answers]}
//   ["appelle", progId, args]        calls progId's dispid 1 with args: its answer
//   ["occupe", n]                    the next n calls are answered busy
//   ["meurs"]                        ends the process at once, mid-call
//   ["dors", ms]                     blocks (serving nothing) ms, then answers "reveil"
//   ["pid"]                          the process id
//   ["messages"]                     the named messages the window endpoint received
//   ["titre", t]                     gives the window endpoint the title t
//   ["numero", nom]                  the registered number of a message name
//   ["erreur", message]              an error answer
QJsonValue Action(QJsonArray const &args)
{
    QString const action = args.at(0).toString();
    if (action == QLatin1String("echo"))
        return args.at(1);
    if (action == QLatin1String("progression")) {
        int const n = args.at(1).toInt();
        for (int i = 0; i < n; ++i)
            canal::EnvoieProgression(QStringLiteral("AgentVorlinkPatienceSynchro_ProgressionInconnue"), QJsonArray{i});
        return args.at(2);
    }
    if (action == QLatin1String("rappelle")) {
        auto const connexion = ConnexionVers(args.at(1).toString());
        QJsonArray rappels;
        for (int i = 0; i < args.at(2).toInt(); ++i)
            rappels.append(connexion->Appelle(1, QJsonArray{QStringLiteral("rappel"), i}));
        return QJsonObject{{QStringLiteral("echo"), args.at(3)}, {QStringLiteral("rappels"), rappels}};
    }
    if (action == QLatin1String("appelle"))
        return ConnexionVers(args.at(1).toString())->Appelle(1, args.at(2).toArray());
    if (action == QLatin1String("occupe")) {
        gFiltreAide.occupations = args.at(1).toInt();
        return true;
    }
    if (action == QLatin1String("meurs"))
        ::_exit(3);
    if (action == QLatin1String("dors")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(args.at(1).toInt()));
        return QStringLiteral("reveil");
    }
    if (action == QLatin1String("pid"))
        return static_cast<double>(::getpid());
    if (action == QLatin1String("messages"))
        return gMessagesRecus;
    if (action == QLatin1String("titre") && gFenetre) {
        gFenetre->MetsTitre(args.at(1).toString());
        return true;
    }
    if (action == QLatin1String("numero"))
        return static_cast<double>(canal::EnregistreMessageFenetre(args.at(1).toString()));
    if (action == QLatin1String("erreur"))
        throw canal::ErreurAutomatisation(canal::codes::kEchec, args.at(1).toString());
    throw canal::ErreurAutomatisation(canal::codes::kArgumentInvalide, QStringLiteral("action inconnue : %1").arg(action));
}

void ServeEchoBrut(QLocalServer &serveur)
{
    QObject::connect(&serveur, &QLocalServer::newConnection, &serveur, [&serveur] {
        while (QLocalSocket *s = serveur.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] { s->write(s->readAll()); });
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList const a = application.arguments();
    canal::MetsFiltreAppels(&gFiltreAide);
    QLocalServer echoBrut;
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--uid-etranger")) {
            canal::MetsLecteurUidPair([](int) { return std::optional<uid_t>(::geteuid() + 1); });
        } else if (a[i] == QLatin1String("--objet") && i + 1 < a.size()) {
            gObjet = std::make_unique<canal::ObjetAutomatisation>(a[++i]);
            gObjet->MetsGestionnaire(1, Action);
            QString erreur;
            if (!gObjet->Ecoute(&erreur)) {
                std::fprintf(stderr, "aide_canal: %s\n", qPrintable(erreur));
                return 2;
            }
        } else if (a[i] == QLatin1String("--fenetre") && i + 2 < a.size()) {
            QString const classe = a[++i];
            QString const titre = a[++i];
            gFenetre = std::make_unique<canal::PointFenetreCanal>(classe, titre);
            gFenetre->MetsRecepteur([](canal::MessageFenetreCanal const &m) {
                gMessagesRecus.append(QJsonArray{m.envoye ? QStringLiteral("envoye") : QStringLiteral("poste"), m.nom,
                                                 static_cast<double>(m.wParam), static_cast<double>(m.lParam)});
                // A sent message whose wParam asks for it is answered late.
                if (m.envoye && m.wParam >= 1000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(m.wParam));
                return m.lParam + 1;
            });
            gFenetre->MetsPremierPlan([] { gMessagesRecus.append(QJsonArray{QStringLiteral("premierPlan")}); });
            QString erreur;
            if (!gFenetre->Publie(&erreur)) {
                std::fprintf(stderr, "aide_canal: %s\n", qPrintable(erreur));
                return 2;
            }
        } else if (a[i] == QLatin1String("--echo-brut") && i + 1 < a.size()) {
            QString const chemin = a[++i];
            QLocalServer::removeServer(chemin);
            echoBrut.setSocketOptions(QLocalServer::UserAccessOption);
            if (!echoBrut.listen(chemin))
                return 2;
            ServeEchoBrut(echoBrut);
        }
    }
    QSocketNotifier entree(0, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, &application, [&entree] {
        char octets[256];
        if (::read(0, octets, sizeof octets) <= 0) {
            entree.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    QTimer::singleShot(120000, &application, &QCoreApplication::quit);
    std::fputs("pret\n", stdout);
    std::fflush(stdout);
    int const r = QCoreApplication::exec();
    gObjet.reset();
    gFenetre.reset();
    return r;
}

// The fake component of the program-link tests: a real program that the code
// under test starts itself, from a temporary installation, under the file name
// of the role it plays:
//   "Quorvel"                 the main program (object "Quorvel.Application",
//                             window "Prive_QuorvelQ"/"Quorvel", its launch
//                             states in the registry, its closing mark);
//   "ServiceVorlinkQuorvel"   the connector agent's service program (object
//                             "Quorvel.QuorvelBarre", window "QorvQPalette");
//   "Vorlink"                 the connector application (window "VorlinkQ");
//   "QuorvelConfig"           the configuration program: it logs its start with
//                             its arguments and ends with its scripted
//                             "codeSortie" after "dureeConfigurateurMs" (0);
//   any other name            a program holding the single-instance object of
//                             its name.
// The JSON script named by QUORVEL_COMPOSANT_SCRIPT (inherited from the test,
// read at start, and again before each call with "relu") sets its behaviour;
// every member is optional:
//   "journal"                    file to which one JSON line is appended per event
//   "attenteAvantVerrouMs"       delay before it takes its single-instance object
//   "attenteAvantPublicationMs"  then before it publishes its window and object
//   "sansFenetre", "sansObjet"   publishes no window (no automation object)
//   "etatsLancement"             [[ms, state], ...]: launch states it writes
//   "reponses"                   {"<message>": answer} for the calls it gets
//   "obeitFermeture"             ends on its close messages (true by default)
//   "ignoreTerme"                ignores SIGTERM
//   "inerte"                     takes, publishes and logs nothing but its start
//   "codeSortie"                 its exit code (0)
//   "dureeMaxMs"                 it ends by itself after this (30000)
//   "fenetresSupplementaires"    n more windows of its class + "Outil", titled
//                                "outil-1" … "outil-n", published after the first
//   "reponsesMessages"           {"<window title>": answer} to sent messages: a
//                                number, or "numero" for the message's own number
//                                (the default for the e-mail hand-over's
//                                messages; 0 for the others)
//   "delaisMessagesMs"           {"<window title>": ms} it blocks before answering
//   "erreurs"                    {"<message>": {"code": n, "message": text}}: the
//                                call fails with that error answer
//   "occupe"                     answers every call of its object busy (logged
//                                as "occupe"), through its own call filter
//   "progressions"               {"<message>": [[name, [values]], ...]}: progress
//                                frames sent to the caller before answering
//   "rappels"                    {"<message>": ProgID}: before answering, calls
//                                that object back (dispid 1, ["rappel"]) and
//                                answers {"_dib29": its answer}
//   "attentesMs"                 {"<message>": ms} it blocks before answering
// A call's first argument is a request text whose "message" picks the answer;
// the messages "fermeture" and "reouverture" set and clear its closing mark
// through its own link, "pid" answers its process id. Every call is logged with
// its arguments. While a window handles the e-mail hand-over's messages, it logs
// what the shared-memory segments and the registry values hold at that moment.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include <chrono>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/RoutinesFichiersQt.h"

namespace {

struct Role {
    QString progId;
    QString classe;
    QString titre; // also the single-instance name
    QStringList fermetures;
};

Role RoleDe(QString const &nom)
{
    if (nom == QLatin1String("Quorvel"))
        return {QStringLiteral("Quorvel.Application"),
                QStringLiteral("Prive_QuorvelQ"),
                nom,
                {QStringLiteral("Quorvel_FermerQuorvelSlmt"),
                 QStringLiteral("Quorvel_FermerQuorvelSlmtSilencieusement"), QStringLiteral("Quorvel_FermerQuorvel")}};
    if (nom == QLatin1String("ServiceVorlinkQuorvel"))
        return {QStringLiteral("Quorvel.QuorvelBarre"),
                QStringLiteral("QorvQPalette"),
                nom,
                {QStringLiteral("Quorvel_QuitterAgent")}};
    if (nom == QLatin1String("Vorlink"))
        return {QString(), QStringLiteral("VorlinkQ"), nom, {QStringLiteral("Vorlink_FermerVorlink")}};
    return {QString(), QString(), nom, {}};
}

QJsonObject gScript;
std::atomic<bool> gTerme{false};

// The script, read again before each call when it says "relu", so that a test
// can change the answers of a running component. The journal's path stays the
// first one's.
void RelisScript()
{
    if (!gScript.value(QStringLiteral("relu")).toBool())
        return;
    QString const chemin = qEnvironmentVariable("QUORVEL_COMPOSANT_SCRIPT");
    QFile script(chemin);
    if (chemin.isEmpty() || !script.open(QIODevice::ReadOnly))
        return;
    QJsonObject relu = QJsonDocument::fromJson(script.readAll()).object();
    relu.insert(QStringLiteral("journal"), gScript.value(QStringLiteral("journal")));
    gScript = relu;
}

void Journal(QJsonObject ligne)
{
    QString const chemin = gScript.value(QStringLiteral("journal")).toString();
    if (chemin.isEmpty())
        return;
    QFile f(chemin);
    if (f.open(QIODevice::Append))
        f.write(QJsonDocument(ligne).toJson(QJsonDocument::Compact) + '\n');
}

void SurTerme(int)
{
    gTerme = true;
}

// Answers the object's calls busy while the script says "occupe".
class FiltreOccupe : public canal::FiltreAppelsCanal {
public:
    eAccueil AppelEntrant(InfoAppelEntrant const &) override
    {
        RelisScript();
        if (!gScript.value(QStringLiteral("occupe")).toBool())
            return eAccueil::Accepte;
        Journal({{"e", "occupe"}});
        return eAccueil::Occupe;
    }
    int64_t AppelRejete(int64_t) override { return -1; }
    void MessageEnAttente() override {}
    void Progression(QString const &, QJsonArray const &) override {}
};

class Composant {
public:
    explicit Composant(Role role) : monRole(std::move(role)) {}

    ~Composant()
    {
        if (maFenetre)
            ConnexionComposantQuorvelWin::RetireFenetrePrivee(maFenetre.get());
    }
    Composant(Composant const &) = delete;
    Composant &operator=(Composant const &) = delete;

    bool PrendsVerrou()
    {
        if (ApplicationSingletonDejaEnExecution(true, UniChaine(monRole.titre), -1, false)) {
            Journal({{"e", "dejaLance"}});
            return false;
        }
        Journal({{"e", "verrou"}});
        return true;
    }

    void Publie()
    {
        if (!monRole.classe.isEmpty() && !gScript.value(QStringLiteral("sansFenetre")).toBool()) {
            maFenetre = std::make_unique<canal::PointFenetreCanal>(monRole.classe, monRole.titre);
            QString const titre = monRole.titre;
            maFenetre->MetsRecepteur([this, titre](canal::MessageFenetreCanal const &m) { return Recois(m, titre); });
            maFenetre->MetsPremierPlan([] { Journal({{"e", "premierPlan"}}); });
            maFenetre->Publie();
            ConnexionComposantQuorvelWin::EnregistreFenetrePrivee(maFenetre.get());
            int const autres = gScript.value(QStringLiteral("fenetresSupplementaires")).toInt();
            for (int i = 1; i <= autres; ++i) {
                // Newer each: the window lists go newest first.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                QString const titreAutre = QStringLiteral("outil-%1").arg(i);
                auto f = std::make_unique<canal::PointFenetreCanal>(monRole.classe + QStringLiteral("Outil"), titreAutre);
                f->MetsRecepteur(
                    [this, titreAutre](canal::MessageFenetreCanal const &m) { return Recois(m, titreAutre); });
                f->Publie();
                mesAutresFenetres.push_back(std::move(f));
            }
        }
        if (!monRole.progId.isEmpty() && !gScript.value(QStringLiteral("sansObjet")).toBool()) {
            monObjet = std::make_unique<canal::ObjetAutomatisation>(monRole.progId);
            for (int dispid = 1; dispid <= 3; ++dispid)
                monObjet->MetsGestionnaire(dispid,
                                           [this, dispid](QJsonArray const &args) { return Appel(dispid, args); });
            monObjet->Ecoute();
        }
        Journal({{"e", "publie"}});
    }

private:
    int64_t Recois(canal::MessageFenetreCanal const &m, QString const &titre)
    {
        Journal({{"e", "message"}, {"nom", m.nom}, {"fenetre", titre}, {"envoye", m.envoye}});
        if (monRole.fermetures.contains(m.nom) && gScript.value(QStringLiteral("obeitFermeture")).toBool(true))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        bool const remise = m.nom == QLatin1String("Quorvel_EnregistreTexteCourriel") ||
                            m.nom == QLatin1String("Quorvel_DesenregistreTexteCourriel");
        if (remise)
            JournaliseRemise(m.nom, titre);
        int const delai = gScript.value(QStringLiteral("delaisMessagesMs")).toObject().value(titre).toInt();
        if (delai > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delai));
        QJsonValue const reponse = gScript.value(QStringLiteral("reponsesMessages")).toObject().value(titre);
        if (reponse.isString() || (reponse.isUndefined() && remise))
            return canal::EnregistreMessageFenetre(m.nom);
        return static_cast<int64_t>(reponse.toDouble());
    }

    // What the agent reads while it handles the hand-over.
    static void JournaliseRemise(QString const &nom, QString const &titre)
    {
        auto const segment = [](char const *cle) {
            QString const texte = RoutinesGeneralesQt::RecupererChaineDepuisMemoirePartagee(
                CommunicationAgentVorlinkWin::DonneCleSegmentCourriel(QLatin1String(cle)));
            return texte.isNull() ? QJsonValue() : QJsonValue(texte);
        };
        PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleVorlink(true) + UniChaine(u"/vigimel"), eModeDirect,
                               eAccesLecture);
        auto const valeur = [&prefs](char const *nomValeur) {
            QVariant const v = prefs.Donne(UniChaine(QLatin1String(nomValeur)));
            return v.isValid() ? QJsonValue(v.toString()) : QJsonValue();
        };
        Journal({{"e", "remise"},
                 {"nom", nom},
                 {"fenetre", titre},
                 {"segmentId", segment("QuorvelVigimelId")},
                 {"segmentTexte", segment("QuorvelVigimelTexte")},
                 {"registreId", valeur("Quorvel_EnregistreTexteCourriel_ID")},
                 {"registreTexte", valeur("Quorvel_EnregistreTexteCourriel_Xexte")}});
    }

    QJsonValue Appel(int dispid, QJsonArray const &args)
    {
        RelisScript();
        QJsonObject const requete = QJsonDocument::fromJson(args.at(0).toString().toUtf8()).object();
        QString const message = requete.value(QStringLiteral("message")).toString();
        Journal({{"e", "appel"}, {"dispid", dispid}, {"message", message}, {"args", args}});
        if (message == QLatin1String("fermeture") || message == QLatin1String("reouverture")) {
            ConnexionQuorvelWin lien;
            lien.MetsEtatEnFermeture(message == QLatin1String("fermeture"));
            return true;
        }
        if (message == QLatin1String("pid"))
            return static_cast<double>(::getpid());
        for (QJsonValue const &p : gScript.value(QStringLiteral("progressions")).toObject().value(message).toArray()) {
            QJsonArray const progression = p.toArray();
            canal::EnvoieProgression(progression.at(0).toString(), progression.at(1).toArray());
        }
        QJsonValue rappel;
        QString const progIdRappel = gScript.value(QStringLiteral("rappels")).toObject().value(message).toString();
        if (!progIdRappel.isEmpty()) {
            canal::ResultatConnexion const r = canal::TrouveObjetActif(progIdRappel);
            if (r.connexion) {
                try {
                    rappel = r.connexion->Appelle(1, QJsonArray{QStringLiteral("rappel")}, 20000);
                } catch (canal::ErreurAutomatisation const &e) {
                    rappel = QStringLiteral("erreur %1").arg(e.Code());
                }
            }
            Journal({{"e", "rappel"}, {"reponse", rappel}});
        }
        int const attente = gScript.value(QStringLiteral("attentesMs")).toObject().value(message).toInt();
        if (attente > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(attente));
        QJsonValue const erreur = gScript.value(QStringLiteral("erreurs")).toObject().value(message);
        if (erreur.isObject())
            throw canal::ErreurAutomatisation(erreur.toObject().value(QStringLiteral("code")).toInt(),
                                              erreur.toObject().value(QStringLiteral("message")).toString());
        if (!progIdRappel.isEmpty())
            return QJsonObject{{"_dib29", rappel}};
        QJsonObject const reponses = gScript.value(QStringLiteral("reponses")).toObject();
        return reponses.contains(message) ? reponses.value(message) : QJsonValue(args.at(0));
    }

    Role monRole;
    std::unique_ptr<canal::PointFenetreCanal> maFenetre;
    std::vector<std::unique_ptr<canal::PointFenetreCanal>> mesAutresFenetres;
    std::unique_ptr<canal::ObjetAutomatisation> monObjet;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QFile script(qEnvironmentVariable("QUORVEL_COMPOSANT_SCRIPT"));
    if (script.open(QIODevice::ReadOnly))
        gScript = QJsonDocument::fromJson(script.readAll()).object();
    QString const nom = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    QJsonArray arguments;
    for (QString const &a : application.arguments().mid(1))
        arguments.append(a);
    Journal({{"e", "debut"}, {"pid", static_cast<double>(::getpid())}, {"nom", nom}, {"args", arguments}});

    ::signal(SIGTERM, gScript.value(QStringLiteral("ignoreTerme")).toBool() ? SIG_IGN : SurTerme);
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, &application, [] {
        if (gTerme) {
            Journal({{"e", "terme"}});
            QCoreApplication::quit();
        }
    });
    veille.start(20);
    QTimer::singleShot(gScript.value(QStringLiteral("dureeMaxMs")).toInt(30000), &application, &QCoreApplication::quit);

    if (nom == QLatin1String("QuorvelConfig")) {
        QTimer::singleShot(gScript.value(QStringLiteral("dureeConfigurateurMs")).toInt(0), &application,
                           &QCoreApplication::quit);
        int const r = QCoreApplication::exec();
        int const code = r != 0 ? r : gScript.value(QStringLiteral("codeSortie")).toInt();
        Journal({{"e", "fin"}, {"code", code}});
        return code;
    }

    FiltreOccupe filtre;
    canal::MetsFiltreAppels(&filtre);
    auto composant = std::make_unique<Composant>(RoleDe(nom));
    if (!gScript.value(QStringLiteral("inerte")).toBool()) {
        int const avantVerrou = gScript.value(QStringLiteral("attenteAvantVerrouMs")).toInt();
        int const avantPublication = gScript.value(QStringLiteral("attenteAvantPublicationMs")).toInt();
        QTimer::singleShot(avantVerrou, &application, [&composant, avantPublication] {
            if (!composant->PrendsVerrou()) {
                QCoreApplication::exit(1);
                return;
            }
            QTimer::singleShot(avantPublication, qApp, [&composant] { composant->Publie(); });
        });
        // The main program's launch states, as it writes them while it starts.
        for (QJsonValue const &e : gScript.value(QStringLiteral("etatsLancement")).toArray()) {
            QJsonArray const paire = e.toArray();
            int const etat = paire.at(1).toInt();
            QTimer::singleShot(paire.at(0).toInt(), &application, [etat] {
                ConnexionQuorvelWin().MetsEtatLancement(etat);
                Journal({{"e", "etat"}, {"etat", etat}});
            });
        }
    }
    int const r = QCoreApplication::exec();
    int const code = r != 0 ? r : gScript.value(QStringLiteral("codeSortie")).toInt();
    Journal({{"e", "fin"}, {"code", code}});
    composant.reset();
    canal::MetsFiltreAppels(nullptr);
    return code;
}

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
//                             "codeSortie" after "dureeConfigurateurMs" (0), or,
//                             with "configurateur", stays resident (see
//                             PublieConfigurateur);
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
//   "document"                   document mode (the connector agent's role): one
//                                host document, {"zones": [{"id", "_dib30" (the
//                                text, UTF-8), "_dib97" (its style runs), "debut",
//                                "fin"}], "poignee": the handshake's answer,
//                                "refus": the answer to an edit it refuses,
//                                "refuseTout": it refuses every edit,
//                                "rappels": {"<message>": {"progId", "requete"}}:
//                                the first time it gets that message, before
//                                answering, it sends the request to that object
//                                and logs the answer}; it answers
//                                the text agent's "requeteTexteur" requests from
//                                it (see RepondsDocument)
//   "lanceOutil"                 [{"apresMs": ms, "requete": {...}}, ...]: once
//                                published, it sends each request to the main
//                                program's object ("Quorvel.Application"), as a
//                                connector does, and logs the answer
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
#include <QSettings>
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

// ---- Document mode ----

QJsonObject gDocument;
bool gDocumentChange = false;

QString DocBase64(QString const &texte) { return QString::fromLatin1(texte.toUtf8().toBase64()); }

QString DocDecode(QJsonValue const &valeur)
{
    return QString::fromUtf8(QByteArray::fromBase64(valeur.toString().toLatin1()));
}

int DocIndexZone(QString const &id)
{
    QJsonArray const zones = gDocument.value(QStringLiteral("zones")).toArray();
    for (int i = 0; i < zones.size(); ++i)
        if (zones.at(i).toObject().value(QStringLiteral("id")).toString() == id)
            return i;
    return -1;
}

void DocMetsZone(int i, QJsonObject const &zone)
{
    QJsonArray zones = gDocument.value(QStringLiteral("zones")).toArray();
    zones[i] = zone;
    gDocument.insert(QStringLiteral("zones"), zones);
}

void DocJournalise()
{
    Journal({{"e", "document"}, {"zones", gDocument.value(QStringLiteral("zones"))}});
}

// Replaces [debut, fin) of a zone's text, its style runs moved or cut with it.
void DocRemplace(int i, int debut, int fin, QString const &nouveau)
{
    QJsonObject zone = gDocument.value(QStringLiteral("zones")).toArray().at(i).toObject();
    QString texte = zone.value(QStringLiteral("_dib30")).toString();
    texte.replace(debut, fin - debut, nouveau);
    int const delta = static_cast<int>(nouveau.size()) - (fin - debut);
    QJsonArray styles;
    for (QJsonValue const &v : zone.value(QStringLiteral("_dib97")).toArray()) {
        QJsonObject run = v.toObject();
        int d = run.value(QStringLiteral("_dib49")).toInt();
        int f = run.value(QStringLiteral("_dib50")).toInt();
        if (d >= fin)
            d += delta;
        if (f >= fin)
            f += delta;
        else if (f > debut)
            f = debut + static_cast<int>(nouveau.size());
        if (f > d) {
            run.insert(QStringLiteral("_dib49"), d);
            run.insert(QStringLiteral("_dib50"), f);
            styles.append(run);
        }
    }
    zone.insert(QStringLiteral("_dib30"), texte);
    zone.insert(QStringLiteral("_dib97"), styles);
    DocMetsZone(i, zone);
}

QString DocTexte(QJsonObject const &objet)
{
    return QString::fromUtf8(QJsonDocument(objet).toJson(QJsonDocument::Compact));
}

// The answers of the host document to the text agent's requests: the handshake
// ("_pb12d") from "poignee"; the zone list ("_pb36d", Base64 texts and their
// runs, the selections); whether the document changed since the last zone list
// ("_pb35d"); an edit ("_pb15d") applied to the copy only when the copy still
// holds the context text over the context range, otherwise the "refus" answer;
// a selection ("_pb21d"); anything else {"_dib29": true}. The test's own
// commands: "changeZone" (id, "_dib30", "debut", "fin": the host's user edits a
// zone) and "documentCourant" (the document as it stands).
QJsonValue RepondsDocument(QJsonObject const &requete)
{
    QString const message = requete.value(QStringLiteral("message")).toString();
    QJsonObject rappels = gDocument.value(QStringLiteral("rappels")).toObject();
    if (rappels.contains(message)) {
        // Once: the call made from inside this one may bring the same message.
        QJsonObject const rappel = rappels.take(message).toObject();
        gDocument.insert(QStringLiteral("rappels"), rappels);
        QJsonValue reponse;
        canal::ResultatConnexion const r = canal::TrouveObjetActif(rappel.value(QStringLiteral("progId")).toString());
        if (!r.connexion) {
            reponse = QStringLiteral("absent");
        } else {
            try {
                reponse = r.connexion->Appelle(1, QJsonArray{DocTexte(rappel.value(QStringLiteral("requete")).toObject())},
                                               60000);
            } catch (canal::ErreurAutomatisation const &e) {
                reponse = QStringLiteral("erreur %1").arg(e.Code());
            }
        }
        Journal({{"e", "rappelDocument"}, {"message", message}, {"reponse", reponse}});
    }
    if (message == QLatin1String("changeZone")) {
        int const i = DocIndexZone(requete.value(QStringLiteral("id")).toString());
        if (i < 0)
            return false;
        QJsonObject zone = gDocument.value(QStringLiteral("zones")).toArray().at(i).toObject();
        for (char const *membre : {"_dib30", "_dib97", "debut", "fin"})
            if (requete.contains(QLatin1String(membre)))
                zone.insert(QLatin1String(membre), requete.value(QLatin1String(membre)));
        DocMetsZone(i, zone);
        gDocumentChange = true;
        DocJournalise();
        return true;
    }
    if (message == QLatin1String("documentCourant"))
        return DocTexte(gDocument);
    if (message == QLatin1String("_pb12d"))
        return DocTexte(gDocument.value(QStringLiteral("poignee")).toObject());
    if (message == QLatin1String("_pb35d"))
        return DocTexte({{"_dib29", gDocumentChange}});
    if (message == QLatin1String("_pb36d")) {
        gDocumentChange = false;
        QJsonArray liste;
        for (QJsonValue const &v : gDocument.value(QStringLiteral("zones")).toArray()) {
            QJsonObject const zone = v.toObject();
            QJsonObject element{{"_dib99", DocBase64(zone.value(QStringLiteral("id")).toString())},
                                {"_dib30", DocBase64(zone.value(QStringLiteral("_dib30")).toString())},
                                {"_dib31", zone.value(QStringLiteral("debut")).toInt()},
                                {"_dib32", zone.value(QStringLiteral("fin")).toInt()}};
            if (!zone.value(QStringLiteral("_dib97")).toArray().isEmpty())
                element.insert(QStringLiteral("_dib97"), zone.value(QStringLiteral("_dib97")));
            liste.append(element);
        }
        return DocTexte({{"_dib100", liste}});
    }
    if (message == QLatin1String("_pb21d")) {
        int const i = DocIndexZone(DocDecode(requete.value(QStringLiteral("_dib99"))));
        if (i >= 0) {
            QJsonObject zone = gDocument.value(QStringLiteral("zones")).toArray().at(i).toObject();
            zone.insert(QStringLiteral("debut"), requete.value(QStringLiteral("_dib49")).toInt());
            zone.insert(QStringLiteral("fin"), requete.value(QStringLiteral("_dib50")).toInt());
            DocMetsZone(i, zone);
        }
        return DocTexte({{"_dib29", i >= 0}});
    }
    if (message == QLatin1String("_pb15d")) {
        QJsonObject const refus =
            gDocument.contains(QStringLiteral("refus")) ? gDocument.value(QStringLiteral("refus")).toObject()
                                                        : QJsonObject{{"_dib29", false}};
        int const i = DocIndexZone(DocDecode(requete.value(QStringLiteral("_dib99"))));
        if (i < 0 || gDocument.value(QStringLiteral("refuseTout")).toBool())
            return DocTexte(refus);
        QString const texte =
            gDocument.value(QStringLiteral("zones")).toArray().at(i).toObject().value(QStringLiteral("_dib30")).toString();
        int const debut = requete.value(QStringLiteral("_dib49")).toInt(-1);
        int const fin = requete.value(QStringLiteral("_dib50")).toInt(-1);
        int const dc = requete.value(QStringLiteral("debutContexte")).toInt(-1);
        int const fc = requete.value(QStringLiteral("finContexte")).toInt(-1);
        QString const contexte = DocDecode(requete.value(QStringLiteral("_dib37")));
        bool const enPlace = debut >= 0 && fin >= debut && fin <= texte.size() && dc >= 0 && fc >= dc &&
                             fc <= texte.size() && texte.mid(dc, fc - dc) == contexte;
        if (!enPlace)
            return DocTexte(refus);
        // A typed edit is already in the host: only a correction changes it.
        if (requete.contains(QStringLiteral("texteCorrection"))) {
            DocRemplace(i, debut, fin, DocDecode(requete.value(QStringLiteral("texteCorrection"))));
            DocJournalise();
        }
        return DocTexte({{"_dib29", true}});
    }
    return DocTexte({{"_dib29", true}});
}

// The connector's tool launches the script asks for, one after the other.
void EnvoieLancementsOutil()
{
    int attente = 0;
    for (QJsonValue const &v : gScript.value(QStringLiteral("lanceOutil")).toArray()) {
        QJsonObject const lancement = v.toObject();
        attente += lancement.value(QStringLiteral("apresMs")).toInt();
        QString const texte = DocTexte(lancement.value(QStringLiteral("requete")).toObject());
        QTimer::singleShot(attente, qApp, [texte] {
            QJsonValue reponse;
            canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
            if (!r.connexion) {
                reponse = QStringLiteral("absent");
            } else {
                try {
                    reponse = r.connexion->Appelle(1, QJsonArray{texte}, 60000);
                } catch (canal::ErreurAutomatisation const &e) {
                    reponse = QStringLiteral("erreur %1").arg(e.Code());
                }
            }
            Journal({{"e", "lanceOutil"}, {"reponse", reponse}});
        });
    }
}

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
        EnvoieLancementsOutil();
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
        if (gScript.value(QStringLiteral("document")).isObject())
            return RepondsDocument(requete);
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

// The resident configuration program of the "configurateur" script member:
//   "fenetre"           publishes its window "QuorvelConfigQ" (true by default)
//   "messages"          [[ms, "InitOK"], ...]: broadcasts
//                       "Quorvel_ConfigurateurSysteme<name>" after ms
//   "reponseAppliquer"  what it broadcasts on "…AppliquerChangements" and
//                       "…Terminay": "Succes" (the default), "Echec", or ""
//                       (nothing: it hangs)
//   "obeitTerminay"     ends on "…Terminay" (true by default)
//   "copieMachine"      on "…AppliquerChangements", before answering, copies
//                       every value of the settings file it was given into
//                       the machine's key of the product, as the real program
//                       does (logged as "copie" with the number of values)
// It logs every message it receives ("message", its name) and each broadcast.

// The settings file of the arguments (the program's name left out): the name of the first "f" entry of
// the encoded parameters (see ConfigurateurSysteme_Proxy), empty without one.
static QString FichierReglagesDesArguments(QStringList const &arguments)
{
    if (arguments.size() < 2)
        return {};
    QString const entrees = QString::fromUtf8(QByteArray::fromBase64(arguments.at(1).toLatin1()));
    for (QString const &entree : entrees.split(u';', Qt::SkipEmptyParts))
        if (entree.startsWith(u'f'))
            return QString::fromUtf8(QByteArray::fromBase64(entree.mid(1).section(u':', 0, 0).toLatin1()));
    return {};
}

static void CopieReglagesDansMachine(QString const &fichier)
{
    QSettings const lu(fichier, QSettings::IniFormat);
    PrefsGeneralesQt machine(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLectureEcriture);
    int copiees = 0;
    for (QString const &cle : lu.allKeys())
        copiees += machine.Mets(UniChaine(cle), lu.value(cle)) ? 1 : 0;
    Journal({{"e", "copie"}, {"nombre", copiees}});
}

static std::unique_ptr<canal::PointFenetreCanal> PublieConfigurateur(QJsonObject const &configurateur)
{
    static QString const prefixe = QStringLiteral("Quorvel_ConfigurateurSysteme");
    std::unique_ptr<canal::PointFenetreCanal> fenetre;
    if (configurateur.value(QStringLiteral("fenetre")).toBool(true)) {
        fenetre = std::make_unique<canal::PointFenetreCanal>(QStringLiteral("QuorvelConfigQ"),
                                                             QStringLiteral("QuorvelConfig"));
        fenetre->MetsRecepteur([configurateur](canal::MessageFenetreCanal const &m) -> int64_t {
            Journal({{"e", "message"}, {"nom", m.nom}});
            bool const terminay = m.nom.compare(prefixe + QStringLiteral("Terminay"), Qt::CaseInsensitive) == 0;
            bool const appliquer =
                m.nom.compare(prefixe + QStringLiteral("AppliquerChangements"), Qt::CaseInsensitive) == 0;
            if (!terminay && !appliquer)
                return 0;
            if (appliquer && configurateur.value(QStringLiteral("copieMachine")).toBool())
                CopieReglagesDansMachine(FichierReglagesDesArguments(QCoreApplication::arguments().mid(1)));
            QString const reponse = configurateur.value(QStringLiteral("reponseAppliquer")).toString(QStringLiteral("Succes"));
            if (!reponse.isEmpty())
                canal::DiffuseMessageFenetre(prefixe + reponse, 0, 0);
            if (terminay && configurateur.value(QStringLiteral("obeitTerminay")).toBool(true))
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return 0;
        });
        fenetre->Publie();
    }
    for (QJsonValue const &v : configurateur.value(QStringLiteral("messages")).toArray()) {
        QJsonArray const paire = v.toArray();
        QString const message = prefixe + paire.at(1).toString();
        QTimer::singleShot(paire.at(0).toInt(), qApp, [message] {
            int const recus = canal::DiffuseMessageFenetre(message, 0, 0);
            Journal({{"e", "diffuse"}, {"nom", message}, {"recus", recus}});
        });
    }
    return fenetre;
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QFile script(qEnvironmentVariable("QUORVEL_COMPOSANT_SCRIPT"));
    if (script.open(QIODevice::ReadOnly))
        gScript = QJsonDocument::fromJson(script.readAll()).object();
    gDocument = gScript.value(QStringLiteral("document")).toObject();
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
        QJsonObject const configurateur = gScript.value(QStringLiteral("configurateur")).toObject();
        std::unique_ptr<canal::PointFenetreCanal> fenetreConfigurateur;
        if (configurateur.isEmpty())
            QTimer::singleShot(gScript.value(QStringLiteral("dureeConfigurateurMs")).toInt(0), &application,
                               &QCoreApplication::quit);
        else
            fenetreConfigurateur = PublieConfigurateur(configurateur);
        int const r = QCoreApplication::exec();
        fenetreConfigurateur.reset();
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

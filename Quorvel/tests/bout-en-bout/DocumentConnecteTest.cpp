// A connected document end to end: the staged program receives the connector's
// "LanceOutil" from the fake component, which plays the connector and, in its
// document mode, the connector agent's service holding the host document. The
// program makes the document's agent and links it with the host from inside the
// connector's own call (the host serves the handshake while it waits for its
// answer); the host, asked for that handshake, tries a launch of its own
// first, which the program refuses while it serves the connector's call (its
// call filter answers "retry later", then the host gives up) and the first
// launch completes; a second launch for the same document takes the same
// agent; an incompatible version range gets an empty answer and makes no agent.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Quorvel/tests/bout-en-bout/ProgrammeEtComposant.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

QJsonObject LancementDocumentConnecte(char const *idBase64, char const *versionMin, char const *versionMax)
{
    return QJsonObject{{"_dib105", "connecteur"},      {"message", "LanceOutil"},    {"versionIATMin", versionMin},
                       {"versionIATMax", versionMax},  {"borneInfVersion", "1.0"},   {"borneSupVersion", "1.0"},
                       {"moduleQuorvel", 1},           {"idDocument", idBase64},     {"_dib79", "Id=\"0\""},
                       {"versionPont", "100"},         {"nomExpediteur", "Vorlink"}, {"langue", 1}};
}

class DocumentConnecte : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ASSERT_TRUE(essais_bout_en_bout::PrepareProgrammeSilencieux());
    }

    void TearDown() override
    {
        essais_bout_en_bout::TueProcessus({&hote, &quorvel});
        if (HasFailure()) {
            for (QJsonObject const &ligne : Journal())
                std::fprintf(stderr, "  hote: %s\n", QJsonDocument(ligne).toJson(QJsonDocument::Compact).constData());
            std::fprintf(stderr, "  quorvel: %s\n", quorvel.readAllStandardError().constData());
        }
    }

    std::vector<QJsonObject> Journal() const
    {
        std::vector<QJsonObject> r;
        QFile f(dossier.filePath(QStringLiteral("journal.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        for (QByteArray const &ligne : f.readAll().split('\n'))
            if (!ligne.isEmpty())
                r.push_back(QJsonDocument::fromJson(ligne).object());
        return r;
    }

    std::vector<QJsonObject> Evenements(char const *e, char const *message = nullptr) const
    {
        std::vector<QJsonObject> r;
        for (QJsonObject const &l : Journal())
            if (l.value(QStringLiteral("e")).toString() == QLatin1String(e) &&
                (message == nullptr || l.value(QStringLiteral("message")).toString() == QLatin1String(message)))
                r.push_back(l);
        return r;
    }

    static bool AttendsQue(std::function<bool()> const &condition, int secondes = 60)
    {
        return essais_bout_en_bout::AttendsQue(condition, secondes);
    }

    // The program's black box lines of its process that hold the text.
    int LignesBoiteNoire(QString const &motif) const
    {
        QDir const d(QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()));
        int n = 0;
        for (QString const &nom : d.entryList({QStringLiteral("BoiteNoirePermanenteQ12*.log")}, QDir::Files)) {
            QFile f(d.filePath(nom));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (QString const &ligne : QString::fromUtf8(f.readAll()).split(u'\n'))
                if (ligne.contains(motif) && ligne.contains(QStringLiteral("[%1-").arg(pidQuorvel)))
                    ++n;
        }
        return n;
    }

    QTemporaryDir dossier;
    QProcess quorvel;
    qint64 pidQuorvel = 0;
    QProcess hote;
};

TEST_F(DocumentConnecte, LanceOutilCreeLAgentPuisLeReprend)
{
    quorvel.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
    quorvel.start();
    ASSERT_TRUE(quorvel.waitForStarted(10000));
    pidQuorvel = quorvel.processId();
    ASSERT_TRUE(AttendsQue([] {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        return r.etat == canal::ResultatConnexion::eEtat::Connectay && r.connexion;
    })) << quorvel.readAllStandardError().constData();

    // The host: the agent's service with one document, and the connector's
    // three launches ("doc-1" twice, then "doc-2" with a range the program
    // does not speak).
    QString const programme = dossier.filePath(QStringLiteral("bin/ServiceVorlinkQuorvel"));
    QDir().mkpath(dossier.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme));
    QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QJsonObject const document{
        {"zones", QJsonArray{QJsonObject{{"id", "corps"},
                                         {"_dib30", "Les paquets sont installer par apt. Il faut les metre à jour."},
                                         {"debut", 0},
                                         {"fin", 0}}}},
        {"poignee", QJsonObject{{"formatTexte", 0}}},
        // Asked for the first handshake, the host tries to launch a tool on
        // "doc-3" before it answers.
        {"rappels", QJsonObject{{"_pb12d", QJsonObject{{"progId", "Quorvel.Application"},
                                                       {"requete", LancementDocumentConnecte("ZG9jLTM=", "1.0", "1.2")}}}}}};
    QJsonArray const lancements{
        QJsonObject{{"apresMs", 100}, {"requete", LancementDocumentConnecte("ZG9jLTE=", "1.0", "1.2")}},
        QJsonObject{{"apresMs", 100}, {"requete", LancementDocumentConnecte("ZG9jLTE=", "1.0", "1.2")}},
        QJsonObject{{"apresMs", 100}, {"requete", LancementDocumentConnecte("ZG9jLTI=", "7.0", "7.4")}}};
    QFile script(dossier.filePath(QStringLiteral("script.json")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QJsonDocument(QJsonObject{{"journal", dossier.filePath(QStringLiteral("journal.jsonl"))},
                                           {"document", document},
                                           {"lanceOutil", lancements},
                                           {"dureeMaxMs", 120000}})
                     .toJson());
    script.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), script.fileName());
    hote.setProcessEnvironment(env);
    hote.start(programme, {});
    ASSERT_TRUE(hote.waitForStarted(10000));
    ASSERT_TRUE(AttendsQue([this] { return Evenements("lanceOutil").size() == 3; }, 90));

    std::vector<QJsonObject> const reponses = Evenements("lanceOutil");
    EXPECT_EQ(reponses[0].value(QStringLiteral("reponse")).toString(), QStringLiteral("{}"));
    EXPECT_EQ(reponses[1].value(QStringLiteral("reponse")).toString(), QStringLiteral("{}"));
    // The range the program does not speak: an empty answer.
    EXPECT_EQ(reponses[2].value(QStringLiteral("reponse")).toString(), QString());

    // The host's own launch, made while the program waited for the handshake,
    // was refused (the automation error of a rejected call).
    std::vector<QJsonObject> const rappels = Evenements("rappelDocument");
    ASSERT_EQ(rappels.size(), 1u);
    EXPECT_TRUE(rappels[0].value(QStringLiteral("reponse")).toString().startsWith(QStringLiteral("erreur")));

    // Each compatible launch linked the agent with the host, from inside the
    // connector's call, with the envelope; the incompatible one sent nothing.
    std::vector<QJsonObject> const poignees = Evenements("appel", "_pb12d");
    ASSERT_EQ(poignees.size(), 2u);
    QStringList documents;
    for (QJsonObject const &p : poignees) {
        QJsonObject const requete =
            QJsonDocument::fromJson(p.value(QStringLiteral("args")).toArray().at(0).toString().toUtf8()).object();
        EXPECT_EQ(requete.value(QStringLiteral("_dib105")).toString(), QStringLiteral("requeteTexteur"));
        EXPECT_EQ(requete.value(QStringLiteral("_dib104")).toInt(), 1);
        EXPECT_EQ(requete.value(QStringLiteral("_dib79")).toString(), QStringLiteral("Id=\"0\""));
        EXPECT_EQ(requete.value(QStringLiteral("versionIATMax")).toString(), QStringLiteral("1.2"));
        documents << requete.value(QStringLiteral("idDocument")).toString();
    }
    EXPECT_EQ(documents, (QStringList{QStringLiteral("ZG9jLTE="), QStringLiteral("ZG9jLTE=")}));
    // The program still serves, and quits on request.
    canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
    ASSERT_TRUE(r.connexion);
    r.connexion->Appelle(1, QJsonArray{QStringLiteral(R"({"_dib105":"requeteQuorvel","message":"QuitterQuorvel"})")},
                         30000);
    EXPECT_TRUE(quorvel.waitForFinished(60000));
    // One agent made for "doc-1", taken again by the second launch; none for
    // "doc-3" nor "doc-2" (the black box is complete once the program has
    // ended).
    EXPECT_EQ(LignesBoiteNoire(QStringLiteral("Agent texteur cr")), 1);
}

} // namespace

// "Envoyer le courriel" on a real connector agent linked with the fake
// component, which plays the mail client in its document mode and logs every
// request: the send waits for the main operation queue, the e-mail's corrector
// is closed first, and only then does the send request reach the client. A
// correction that is not of a connected e-mail sends nothing.

#ifdef QUORVEL_COMPOSANT_FACTICE

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"

using namespace soutien_quorvel;

namespace {

// The application's closing of an e-mail's corrector, observed as it happens.
class AppliCourriel : public AppliEnregistreuse {
public:
    std::function<void()> surFermeture;

protected:
    bool FermeCorrecteurDeAgent(AgentTexteur *agent) override
    {
        bool const ferme = AppliEnregistreuse::FermeCorrecteurDeAgent(agent);
        if (surFermeture)
            surFermeture();
        return ferme;
    }
};

class EnvoiCourriel : public EssaiCorrecteurOuvert {
protected:
    void SetUp() override
    {
        EssaiCorrecteurOuvert::SetUp();
        ASSERT_TRUE(dossier.isValid());
        AgentTexteurVorlink::MetsTransportParDefaut({});
        DemarreHote();
    }

    void TearDown() override
    {
        DetruisCorrecteur(ctrl);
        if (hote.state() != QProcess::NotRunning) {
            hote.kill();
            hote.waitForFinished(10000);
        }
        EssaiCorrecteurOuvert::TearDown();
    }

    // The mail client, holding one e-mail under the service's name.
    void DemarreHote()
    {
        QString const programme = dossier.filePath(QStringLiteral("bin/ServiceVorlinkQuorvel"));
        QDir().mkpath(dossier.filePath(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme));
        QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QJsonObject const document{
            {"zones", QJsonArray{QJsonObject{{"id", "corps"},
                                             {"_dib30", QStringLiteral("Bonjour Marie. Voici le compte rendu de la "
                                                                       "réunion. Bonne journée.")},
                                             {"debut", 0},
                                             {"fin", 0}}}},
            {"poignee", QJsonObject{{"formatTexte", 3},
                                    {"_dib75", QString::fromLatin1(QByteArray("Compte rendu").toBase64())}}}};
        QJsonObject const script{{"journal", dossier.filePath(QStringLiteral("journal.jsonl"))},
                                 {"document", document},
                                 {"dureeMaxMs", 120000}};
        QFile f(dossier.filePath(QStringLiteral("script.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(script).toJson());
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), f.fileName());
        hote.setProcessEnvironment(env);
        hote.start(programme, {});
        ASSERT_TRUE(hote.waitForStarted(10000));
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite && !APublie())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(APublie());
    }

    std::vector<QJsonObject> JournalHote() const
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

    bool APublie() const
    {
        for (QJsonObject const &l : JournalHote())
            if (l.value(QStringLiteral("e")).toString() == QLatin1String("publie"))
                return true;
        return false;
    }

    // How many requests of the message the client received.
    int NbRequetes(QString const &message) const
    {
        int n = 0;
        for (QJsonObject const &l : JournalHote())
            if (l.value(QStringLiteral("e")).toString() == QLatin1String("appel") &&
                l.value(QStringLiteral("message")).toString() == message)
                ++n;
        return n;
    }

    // The e-mail's agent as the tool launch makes it: its wrapper, held by the
    // application under the e-mail's identifier, linked with the client.
    AgentTexteurVorlink *AgentCourriel(AppliCourriel &appli)
    {
        auto agent = std::make_unique<AgentTexteurVorlink>(
            UniChaine(u"doc-hote"), UniChaine(u"Id=\"0\""),
            AgentTexteurVorlink::kCourrielClient | AgentTexteurVorlink::kCourrielVerification |
                AgentTexteurVorlink::kCourrielEnvoi,
            nullptr);
        AgentTexteurVorlink *brut = agent.get();
        brut->versionIATMin = UniChaine(u"1.0");
        brut->versionIATMax = UniChaine(u"1.1");
        enveloppe = new AgentTexteur(std::move(agent));
        enveloppe->MetsIdentifiant(UniChaine(u"courriel-compte-rendu"));
        appli.GardeAgent(enveloppe);
        if (!enveloppe->EtablisLien(UniChaine(u"100"), UniChaine(u"Vorlink"), 0))
            return nullptr;
        return brut;
    }

    // Runs the event loop until the client received a send request, or for
    // the time given.
    void TourneJusquAEnvoi(int msMax)
    {
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < msMax && NbRequetes(QStringLiteral("_pb27d")) == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir dossier;
    QProcess hote;
    AgentTexteur *enveloppe = nullptr;
};

} // namespace

TEST_F(EnvoiCourriel, LaFenetreSeFermeAvantQueLeClientEnvoie)
{
    AppliCourriel appli;
    AgentTexteurVorlink *courriel = AgentCourriel(appli);
    ASSERT_NE(courriel, nullptr);
    ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    ctrl->enveloppeTexteur = enveloppe;
    ASSERT_TRUE(ctrl->DemarreCorrection(courriel));
    ASSERT_TRUE(AttendsFinAffichage(*ctrl));
    ASSERT_TRUE(ctrl->EstVerificationCourriel());

    std::vector<std::string> ordre;
    int envoisAvantFermeture = -1;
    appli.surFermeture = [&] {
        ordre.push_back("fermeture");
        envoisAvantFermeture = NbRequetes(QStringLiteral("_pb27d"));
        fenetre.Ferme();
    };
    fenetre.ViderJournal();
    ctrl->EnvoyerCourriel();
    // Deferred: nothing closed, nothing sent before the event loop runs.
    EXPECT_FALSE(appli.ARecu(QStringLiteral("FermeCorrecteurDeAgent")));
    EXPECT_EQ(NbRequetes(QStringLiteral("_pb27d")), 0);
    // The controller may be gone when the block runs: it holds only texts.
    DetruisCorrecteur(ctrl);
    TourneJusquAEnvoi(20000);
    if (NbRequetes(QStringLiteral("_pb27d")) > 0)
        ordre.push_back("envoi");

    EXPECT_EQ(ordre, (std::vector<std::string>{"fermeture", "envoi"}));
    EXPECT_EQ(envoisAvantFermeture, 0);
    EXPECT_EQ(appli.DonneAgentCorrecteurFerme(), enveloppe);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("Ferme")));
    EXPECT_EQ(NbRequetes(QStringLiteral("_pb27d")), 1);
}

TEST_F(EnvoiCourriel, SansAgentConnecteurRienNEstEnvoye)
{
    AppliCourriel appli;
    Ouvre({u"Bonjour Marie. Voici le compte rendu."});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(ctrl->EstVerificationCourriel());
    ctrl->EnvoyerCourriel();
    TourneJusquAEnvoi(1500);
    EXPECT_EQ(NbRequetes(QStringLiteral("_pb27d")), 0);
    EXPECT_FALSE(appli.ARecu(QStringLiteral("FermeCorrecteurDeAgent")));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("Ferme")));
}

#endif

// The automation object of the staged program, called from this process as
// another program would: it answers, refuses what it cannot read and keeps
// serving, and carries a deferred quit out once it is ready.

#include <memory>

#include <gtest/gtest.h>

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
#include "Quorvel/application/CAppWin.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

using nlohmann::json;

namespace {

QString DossierPriveProgramme(QTemporaryDir const &racine, char const *nom)
{
    QString const chemin = racine.filePath(QString::fromLatin1(nom));
    QDir().mkpath(chemin);
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return chemin;
}

QString TexteRequeteProgramme(json const &requete)
{
    return QString::fromStdString(requete.dump());
}

TEST(ProgrammeCanal, RepondRefuseCeQuIlNePeutLireEtFermeSurDemandeDifferee)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Folders of its own, its runtime folder too: nothing of this process
    // meets it but the calls below.
    QString const execution = DossierPriveProgramme(racine, "run");
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), DossierPriveProgramme(racine, "config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), DossierPriveProgramme(racine, "donnees"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), DossierPriveProgramme(racine, "cache"));
    env.insert(QStringLiteral("HOME"), racine.path());
    env.insert(QStringLiteral("QUORVEL_REGISTRY_USER_DIR"), DossierPriveProgramme(racine, "hkcu"));
    env.insert(QStringLiteral("QUORVEL_REGISTRY_MACHINE_DIR"), DossierPriveProgramme(racine, "hklm"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A silent run, as an unattended one: its first start shows no
    // personalisation window, which would hold the start-up.
    {
        QByteArray const avant = qgetenv("QUORVEL_REGISTRY_USER_DIR");
        qputenv("QUORVEL_REGISTRY_USER_DIR", QFile::encodeName(env.value(QStringLiteral("QUORVEL_REGISTRY_USER_DIR"))));
        {
            PrefsGeneralesQt silence(UniChaine(QStringLiteral("HKEY_CURRENT_USER/") +
                                               QString(CAppWin::DonneCleInstallationSilencieuse())),
                                     eModeDirect, eAccesLectureEcriture);
            EXPECT_TRUE(silence.Mets(UniChaine(u"SilForcay"), QVariant(1)));
        }
        if (avant.isEmpty())
            qunsetenv("QUORVEL_REGISTRY_USER_DIR");
        else
            qputenv("QUORVEL_REGISTRY_USER_DIR", avant);
    }
    QProcess programme;
    programme.setProcessEnvironment(env);
    programme.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
    programme.setProcessChannelMode(QProcess::ForwardedChannels);
    programme.start();
    ASSERT_TRUE(programme.waitForStarted(10000));

    QString const socket = execution + QStringLiteral("/quorvel/") + canal::NomFichierCanal(ProgIdApplicationQuorvel());
    QString const estCachay = TexteRequeteProgramme({{"_dib105", "requeteQuorvel"}, {"message", "DonneApplicationEstCachay"}});
    std::shared_ptr<canal::ConnexionCanal> connexion;
    QString premiere;
    QDeadlineTimer const limite(90000);
    while (!connexion && !limite.hasExpired() && programme.state() == QProcess::Running) {
        canal::ResultatConnexion r = canal::Connecte(socket);
        if (r.etat == canal::ResultatConnexion::eEtat::Connectay) {
            try {
                premiere = r.connexion->Appelle(1, QJsonArray{estCachay}, 20000).toString();
                connexion = r.connexion;
            } catch (canal::ErreurAutomatisation const &) {
            }
        }
        if (!connexion)
            QThread::msleep(100);
    }
    ASSERT_NE(connexion, nullptr) << "Quorvel.Application never answered";
    json const reponse = json::parse(premiere.toStdString());
    EXPECT_EQ(reponse.at("message"), "DonneApplicationEstCachay");
    EXPECT_TRUE(reponse.at("_dib29").is_boolean());

    // What it cannot read gets an error answer; it goes on serving.
    for (QString const &mauvaise :
         {QStringLiteral("{\"message\":"), QStringLiteral("[]"),
          TexteRequeteProgramme({{"_dib105", "requeteQuorvel"},
                                 {"message", "PasseLigneDeCommande"},
                                 {"argumentsPourMessage", {"Quorvel", 3}}})}) {
        try {
            connexion->Appelle(1, QJsonArray{mauvaise}, 20000);
            ADD_FAILURE() << "no error for " << mauvaise.toStdString();
        } catch (canal::ErreurAutomatisation const &e) {
            EXPECT_EQ(e.CodeServeur(), canal::codes::kArgumentInvalide);
        }
    }
    EXPECT_TRUE(json::parse(connexion->Appelle(1, QJsonArray{estCachay}, 20000).toString().toStdString())
                    .at("_dib29")
                    .is_boolean());

    // A deferred quit: answered at once with nothing, carried out once the
    // program is ready, which its black box records as a close request.
    QString const quitter =
        TexteRequeteProgramme({{"_dib105", "requeteQuorvel"}, {"message", "QuitterQuorvel"}, {"Synchrone", false}});
    EXPECT_EQ(connexion->Appelle(1, QJsonArray{quitter}, 20000).toString(), QString());
    connexion.reset();
    QFile boiteNoire(racine.filePath(QStringLiteral("config/Brenmar/Quorvel/BoiteNoirePermanenteQ12_0.log")));
    bool demandee = false;
    QDeadlineTimer const attente(60000);
    while (!demandee && !attente.hasExpired()) {
        if (boiteNoire.open(QIODevice::ReadOnly)) {
            demandee = boiteNoire.readAll().contains("Demande fermeture");
            boiteNoire.close();
        }
        if (!demandee)
            QThread::msleep(100);
    }
    EXPECT_TRUE(demandee) << "the deferred quit was not carried out";
    // The loop ends once the start marker has been handled (the activation
    // filter); then the exit code is 0.
    if (programme.waitForFinished(20000)) {
        EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programme.exitCode(), 0);
    } else {
        programme.kill();
        programme.waitForFinished(5000);
    }
}

} // namespace

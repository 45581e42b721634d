#pragma once

// Starts the staged program, asks it to quit once its automation object answers,
// and waits for its end. The end-to-end tests that look at what a whole start
// leaves behind (settings, black box) share it.

#include <chrono>
#include <optional>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include "libcorekit/platform/CanalLocal.h"

namespace essais_bout_en_bout {

struct FinProgramme {
    qint64 pid = 0;
    // The exit code; 1000 + the code when the program did not exit normally.
    int code = 0;
};

// None when the program did not start or did not end in time (then killed);
// `erreurs` receives the end of its standard error.
inline std::optional<FinProgramme> LancePuisQuitte(QString &erreurs)
{
    QProcess quorvel;
    quorvel.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
    quorvel.setProcessChannelMode(QProcess::SeparateChannels);
    quorvel.start();
    if (!quorvel.waitForStarted(10000))
        return std::nullopt;
    qint64 const pid = quorvel.processId();
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    bool quitte = false;
    while (!quitte && std::chrono::steady_clock::now() < limite && quorvel.state() == QProcess::Running) {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        if (r.etat == canal::ResultatConnexion::eEtat::Connectay && r.connexion) {
            QJsonObject const requete{{"_dib105", "requeteQuorvel"}, {"message", "QuitterQuorvel"}};
            try {
                r.connexion->Appelle(
                    1, QJsonArray{QString::fromUtf8(QJsonDocument(requete).toJson(QJsonDocument::Compact))}, 30000);
                quitte = true;
            } catch (...) {
            }
        }
        if (!quitte)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    bool const fini = quorvel.waitForFinished(60000);
    erreurs = QString::fromUtf8(quorvel.readAllStandardError()).right(2000);
    if (!fini) {
        quorvel.kill();
        quorvel.waitForFinished(10000);
        return std::nullopt;
    }
    int const code = quorvel.exitStatus() == QProcess::NormalExit ? quorvel.exitCode() : 1000 + quorvel.exitCode();
    return FinProgramme{pid, code};
}

} // namespace essais_bout_en_bout

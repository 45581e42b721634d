#pragma once

// What the end-to-end tests that pair the staged program with the fake
// component share: the program kept silent (no modal box may wait for a user),
// both processes ended with the test, the fake's journal, and a wait on the
// wall clock.

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Quorvel/application-core/CAppWin.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace essais_bout_en_bout {

class ProgrammeEtHote : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ASSERT_TRUE(QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).isExecutable());
        PrefsGeneralesQt silence(UniChaine(QStringLiteral("HKEY_CURRENT_USER/") +
                                           QString(CAppWin::DonneCleInstallationSilencieuse())),
                                 eModeDirect, eAccesLectureEcriture);
        ASSERT_TRUE(silence.Mets(UniChaine(u"SilForcay"), QVariant(1)));
    }

    void TearDown() override
    {
        for (QProcess *p : {&hote, &quorvel})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        if (HasFailure()) {
            for (QJsonObject const &ligne : Journal())
                std::fprintf(stderr, "  hote: %s\n", QJsonDocument(ligne).toJson(QJsonDocument::Compact).constData());
            std::fprintf(stderr, "  quorvel: %s\n", quorvel.readAllStandardError().constData());
        }
    }

    // The fake's journal, one object per line.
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

    static bool AttendsQue(std::function<bool()> const &condition, int secondes = 60)
    {
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
        while (std::chrono::steady_clock::now() < limite) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return condition();
    }

    QTemporaryDir dossier;
    QProcess quorvel;
    QProcess hote;
};

} // namespace essais_bout_en_bout

#pragma once

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"

// A temporary installation whose configuration folder holds the
// server-selection file (its folders 0700, so that the file is trusted).
class InstallationEssai {
public:
    InstallationEssai()
    {
        // The programs' folder is <root>/App (a folder holding QuorvelConfig is
        // an installation), the configuration <root>/Config.
        QDir().mkpath(racine.path() + QStringLiteral("/App"));
        QFile programme(racine.path() + QStringLiteral("/App/QuorvelConfig"));
        EXPECT_TRUE(programme.open(QIODevice::WriteOnly));
        programme.close();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine.path() + QStringLiteral("/App")));
        dossier = RoutinesQuorvelQt::DonneDossierConfiguration();
        EXPECT_TRUE(dossier.startsWith(racine.path())) << dossier.toStdString();
        QDir().mkpath(dossier);
        ::chmod(QFile::encodeName(dossier).constData(), 0700);
    }
    ~InstallationEssai() { RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine()); }
    void Ecris(QByteArray const &texte) const
    {
        QFile f(dossier + QStringLiteral("/serveur.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texte);
        f.close();
        ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
    }
    void Efface() const { QFile::remove(dossier + QStringLiteral("/serveur.json")); }

private:
    QTemporaryDir racine;
    QString dossier;
};


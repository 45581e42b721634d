#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/Registre.h"

// Both registry hives in fresh temporary folders for the duration of a test, and
// an override file the test may write; the override store is dropped at the end.
class RuchesTemporaires : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(utilisateur.isValid());
        ASSERT_TRUE(machine.isValid());
        qputenv(nbk::registre::kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
        qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    }
    void TearDown() override
    {
        Contournement::DetruitContournement();
        qunsetenv(nbk::registre::kVariableDossierUtilisateur);
        qunsetenv(nbk::registre::kVariableDossierMachine);
    }
    // Loads an override file whose section "Choix" holds the given elements.
    void Contourne(QByteArray const &choix)
    {
        QString const chemin = utilisateur.filePath(QStringLiteral("Config.xml"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Config><Choix>" + choix + "</Choix></Config>");
        f.close();
        Contournement::CreeContournement(UniChaine(chemin));
    }
    QTemporaryDir utilisateur;
    QTemporaryDir machine;
};

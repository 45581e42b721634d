#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// The test program's own folders stay inside its temporary folder, so that no test
// reads or writes the user's settings.
TEST(EnvironnementEssais, DossiersDansLeDossierTemporaire)
{
    QString const racine = soutien_quorvel::DossierEssais();
    ASSERT_FALSE(racine.isEmpty());
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(racine));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(racine));
    QFileInfo const execution(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    EXPECT_TRUE(execution.isDir());
    EXPECT_EQ(execution.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

#pragma once

// A temporary installation tree for the tests of the engine's start:
// <root>/App/bin (made the program's folder while the object lives), <root>/Ling
// with the staged data files, <root>/LingFR/Bin64 and <root>/LingEN/Bin64, into
// which a test copies the test plug-ins it needs under the module names. The
// module registry is dropped on both ends, so each test starts with none.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

namespace essais {

inline QString DossierStage()
{
    return QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
}

class Installation {
public:
    // avecLing false leaves out the common data folder.
    explicit Installation(bool avecLing = true)
    {
        libparlance::DechargeLib();
        QDir racine(dossier.path());
        racine.mkpath("App/bin");
        racine.mkpath("LingFR/Bin64");
        racine.mkpath("LingEN/Bin64");
        if (avecLing) {
            racine.mkpath("Ling");
            for (char const *nom : {"Merlace.01.CM.psi", "Merlace.02.CM.psi"})
                EXPECT_TRUE(QFile::copy(DossierStage() + "/Ling/" + nom, Chemin(QString("Ling/") + nom))) << nom;
        }
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(Chemin("App/bin")));
        EmplacementFichiers::OublieDossiersCalcules();
    }
    Installation(Installation const &) = delete;
    Installation &operator=(Installation const &) = delete;
    ~Installation()
    {
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        EmplacementFichiers::OublieDossiersCalcules();
    }

    QString Racine() const { return dossier.path(); }
    QString Chemin(QString const &relatif) const { return dossier.path() + "/" + relatif; }

    // Copies the test plug-in "nom" as the module file of the language.
    void Module(eLangue langue, char const *nom) const
    {
        QString const cible = langue == eLangue::Francais ? Chemin("LingFR/Bin64/LibparlanceFR.so")
                                                          : Chemin("LingEN/Bin64/LibparlanceEN.so");
        QFile::remove(cible);
        ASSERT_TRUE(QFile::copy(QString(PARLANCE_MODULES_TEST "/") + nom + ".so", cible)) << nom;
    }

private:
    QTemporaryDir dossier;
};

} // namespace essais

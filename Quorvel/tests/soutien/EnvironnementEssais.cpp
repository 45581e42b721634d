/*
 * Isolates the test process from the user's session, then fixes the widgets' look and runs the
 * tests. The environment has to be set before QApplication is built, since Qt picks its platform
 * plugin then, whereas the style and font are set afterwards.
 */
#include "EnvironnementEssais.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QStyleFactory>

#include "Quorvel/application-core/processus/GestionnaireCrash.h"
#include "libcorekit/platform/Registre.h"

namespace soutien_quorvel {

QString &DossierEssais()
{
    // A function's static is built at first use, so it doesn't depend on the order of global
    // initialisation.
    static QString dossier;
    return dossier;
}

void PrepareEnvironnementEssais(QString const &racine)
{
    DossierEssais() = racine;
    qputenv(nbk::registre::kVariableDossierUtilisateur, (racine + QStringLiteral("/hkcu")).toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, (racine + QStringLiteral("/hklm")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine + QStringLiteral("/donnees")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (racine + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("HOME", racine.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("GTK_THEME");
    QString const execution = racine + QStringLiteral("/run");
    QDir().mkpath(execution);
    // Owner-only rights are what the XDG rules ask of a runtime folder; Qt complains about wider
    // ones.
    QFile::setPermissions(execution, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", execution.toLocal8Bit());
    // The crash handler chose its folder before main, from the real home.
    GestionnaireCrash::ActualiseDossierRapports();
}

void PrepareApparenceEssais()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont police(QStringLiteral("DejaVu Sans"));
    // A size in pixels, unlike one in points, doesn't vary with the screen's resolution.
    police.setPixelSize(13);
    QApplication::setFont(police);
}

int LanceEssais(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace soutien_quorvel

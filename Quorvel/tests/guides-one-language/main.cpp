#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

namespace {

// An installation of the staged tree without the English module: links to
// every staged folder but LingEN, and App/bin holding links to the staged
// programs and libraries, so that the engine finds the French module alone.
QString InstallationFrancaisSeul(QString const &racine)
{
    QString const stage = QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
    QDir().mkpath(racine + QStringLiteral("/App/bin"));
    for (QFileInfo const &entree : QDir(stage).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entree.fileName() != QLatin1String("App") && entree.fileName() != QLatin1String("LingEN"))
            QFile::link(entree.absoluteFilePath(), racine + QLatin1Char('/') + entree.fileName());
    for (QFileInfo const &entree : QDir(stage + QStringLiteral("/App")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entree.fileName() != QLatin1String("bin"))
            QFile::link(entree.absoluteFilePath(), racine + QStringLiteral("/App/") + entree.fileName());
    for (QFileInfo const &entree : QDir(stage + QStringLiteral("/App/bin")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(entree.absoluteFilePath(), racine + QStringLiteral("/App/bin/") + entree.fileName());
    return racine + QStringLiteral("/App/bin");
}

} // namespace

// The program's own application objects in this process on an installation
// holding the French module only, the web engine headless: the tests drive
// the guides window a user of one language reaches.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QString const installation = racine.path() + QStringLiteral("/installation");
    QString const application = InstallationFrancaisSeul(installation);
    qputenv("QUORVEL_STAGE_DIR", installation.toLocal8Bit());
    qputenv("QUORVEL_APP_DIR", application.toLocal8Bit());
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(application));
    soutien_afficheur::PrepareAvantApplication();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        ::testing::AddGlobalTestEnvironment(new essais_correction::ProgrammeEnProcessus);
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    return code;
}

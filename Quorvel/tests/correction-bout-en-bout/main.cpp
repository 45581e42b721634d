#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"
#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

// The program's own application objects in this process, started as the
// program starts them, with the engine on the staged modules and the bubble's
// web engine headless: the tests drive the corrector window a user sees.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    // A test that restarts the program runs this binary again on its own
    // folders (the variable names them), with a run folder of its own so that
    // the second program does not hand its command line to the first.
    QByteArray const relance = qgetenv("QUORVEL_ESSAI_RELANCE_TAIRE");
    QTemporaryDir execution;
    soutien_quorvel::PrepareEnvironnementEssais(relance.isEmpty() ? racine.path() : QString::fromLocal8Bit(relance));
    if (!relance.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    soutien_afficheur::PrepareAvantApplication();
    DAfficheurHtmlQWebKit::InstalleSchemesCommandes();
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        QApplication::setDoubleClickInterval(400);
        ::testing::AddGlobalTestEnvironment(new essais_correction::ProgrammeEnProcessus);
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}

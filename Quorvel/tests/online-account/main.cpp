#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/StockageReponse.h"

// One application for every test, offscreen, with its registry hives and user
// folders in a temporary folder. The run on a real secret service keeps the
// private session bus its script started.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    QByteArray const bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    if (qEnvironmentVariable("QUORVEL_TEST_TROUSSEAU") == QLatin1String("1"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    int code = 0;
    {
        QApplication app(argc, argv);
        soutien_quorvel::PrepareApparenceEssais();
        code = soutien_quorvel::LanceEssais(argc, argv);
    }
    // The singletons the program releases at its end.
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    return code;
}

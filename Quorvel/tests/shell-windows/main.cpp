#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// One application for every test, offscreen (or on the X server for the
// frame's X11 case), with its registry hives and user folders in a temporary
// folder.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    // The frame's one case on a real X server (under xvfb-run).
    if (qEnvironmentVariableIsSet("QUORVEL_ESSAI_XCB"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    return soutien_quorvel::LanceEssais(argc, argv);
}

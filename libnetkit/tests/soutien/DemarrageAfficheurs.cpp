#include "libnetkit/tests/soutien/DemarrageAfficheurs.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

namespace soutien_afficheur {

void PrepareAvantApplication()
{
    // Run by hand outside CTest, the tests still need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace soutien_afficheur

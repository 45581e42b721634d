/*
 * Gives the process its product identity: names, settings location, window icon, style and
 * notification icon. The names and the settings path can be set without an application object,
 * while the graphical parts are applied only when the current instance is of the right kind.
 * InitialiseIdentiteApplication adds the style and the notification image around the common part.
 */
#include "Quorvel/application-core/processus/IdentiteApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QStyle>

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/style/DStyleProxy.h"

namespace IdentiteApplication {

// Several files let QIcon choose the nearest size for each use instead of scaling a single image.
QIcon DonneIconeFenetres()
{
    QIcon icone;
    for (char const *nom : {":/Images/Fiole16.png", ":/Images/Fiole32.png", ":/Images/Fiole32PixelsDoublay.png",
                            ":/Images/Fiole128.png"})
        icone.addFile(QString::fromLatin1(nom));
    return icone;
}

} // namespace IdentiteApplication

void AppliqueIdentiteApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brenmar"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("brenmar.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel 12"));
    // Qt's own settings files, if anything asks for them, go with the product's
    // roaming data rather than beside other programs' files.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       static_cast<QString>(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel()));
    // qobject_cast gives null for a missing instance as well as for a console application, so the
    // icon is skipped in both cases.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::setWindowIcon(IdentiteApplication::DonneIconeFenetres());
}

void InitialiseIdentiteApplication()
{
    // The test on the current style keeps a repeated call from installing another proxy.
    // QApplication takes ownership of the new one.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr &&
        qobject_cast<DStyleProxy *>(QApplication::style()) == nullptr)
        QApplication::setStyle(new DStyleProxy(nullptr));
    AppliqueIdentiteApplication();
    // A QPixmap needs a graphical application object, so it is built only inside this test.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
        DAlerteNotification::MetsIconeGenerale(QPixmap(QStringLiteral(":/Images/Fiole128.png")));
}

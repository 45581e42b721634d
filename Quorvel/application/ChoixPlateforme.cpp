/*
 * Picks the Qt platform for this process and hands it to Qt through the environment.
 * ChoisisPlateformeQt only reads what it is given and returns a platform with its reason;
 * AppliquePlateformeQt feeds it the real environment and arguments, then sets the variable and
 * logs the reason. Qt reads QT_QPA_PLATFORM while the application object is being built, so a
 * later call would have no effect.
 */
#include "Quorvel/application/ChoixPlateforme.h"

#include <cstring>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcChoixPlateforme, "quorvel.plateforme")

ChoixPlateforme ChoisisPlateformeQt(QProcessEnvironment const &environnement, bool plateformeEnArgument)
{
    QString const demandee = environnement.value(QStringLiteral("QT_QPA_PLATFORM"));
    // A variable set to an empty text counts as not set, and the search goes on.
    if (!demandee.isEmpty())
        return {QByteArray(), QStringLiteral("platform chosen by the user (QT_QPA_PLATFORM=%1)").arg(demandee)};
    if (plateformeEnArgument)
        return {QByteArray(), QStringLiteral("platform chosen by the user (-platform)")};
    // Either sign is enough: XDG_SESSION_TYPE=Wayland without WAYLAND_DISPLAY still counts as a
    // Wayland session.
    bool const wayland = !environnement.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environnement.value(QStringLiteral("XDG_SESSION_TYPE")).compare(QStringLiteral("wayland"),
                                                                                         Qt::CaseInsensitive) == 0;
    bool const x11 = !environnement.value(QStringLiteral("DISPLAY")).isEmpty();
    if (wayland && x11)
        return {QByteArrayLiteral("xcb"),
                QStringLiteral("Wayland session with an X server: xcb, so that pop-ups are placed where asked")};
    if (wayland)
        return {QByteArray(), QStringLiteral("Wayland session without an X server: pop-ups may not be placed "
                                             "where asked")};
    return {QByteArray(), QStringLiteral("Qt's default platform")};
}

void AppliquePlateformeQt(int argc, char *argv[])
{
    bool enArgument = false;
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0))
            enArgument = true;
    ChoixPlateforme const choix = ChoisisPlateformeQt(QProcessEnvironment::systemEnvironment(), enArgument);
    // An empty platform leaves the variable untouched, so a value set by the user is not
    // overwritten.
    if (!choix.plateforme.isEmpty())
        qputenv("QT_QPA_PLATFORM", choix.plateforme);
    qCInfo(lcChoixPlateforme).noquote() << choix.raison;
}

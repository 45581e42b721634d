#pragma once

// The Qt platform the program asks for, chosen from the environment before the
// application object exists. The bubble and the pop-ups are placed with move(),
// which a Wayland compositor ignores: a Wayland session that also offers an X
// server (XWayland: DISPLAY set) runs on xcb. The user's own choice
// (QT_QPA_PLATFORM, or Qt's "-platform" option) always wins.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

struct ChoixPlateforme {
    // The platform to set in QT_QPA_PLATFORM; empty to leave Qt's own choice.
    QByteArray plateforme;
    // Why, for the journal.
    QString raison;
};

// A pure function of the environment and of whether the command line names a
// platform.
ChoixPlateforme ChoisisPlateformeQt(QProcessEnvironment const &environnement, bool plateformeEnArgument);

// The choice for this process: applied to QT_QPA_PLATFORM and logged.
void AppliquePlateformeQt(int argc, char *argv[]);

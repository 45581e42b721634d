#pragma once

// The identity the programs give their Qt application: the maker's name and
// domain, the application name "Quorvel 12", the settings location, the window
// icons (our drawing of the flask at 16, 32, 32 doubled and 128 pixels:
// ":/Images/Fiole16.png", ":/Images/Fiole32.png", ":/Images/Fiole32PixelsDoublay.png",
// ":/Images/Fiole128.png"), and for the main program the style proxy and the
// notification icon.

class QIcon;

// The main program's set-up: the toolkit's style proxy over the current style
// (unless it is one already), AppliqueIdentiteApplication, the notification
// icon. After the QApplication is built.
void InitialiseIdentiteApplication();
// The part the configuration program shares: names, settings location and
// window icons. After the QGuiApplication (or QApplication) is built; with only
// a QCoreApplication the icons are left out.
void AppliqueIdentiteApplication();

namespace IdentiteApplication {
// The four sizes of the flask in one icon.
QIcon DonneIconeFenetres();
} // namespace IdentiteApplication

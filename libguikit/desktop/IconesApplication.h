#pragma once

// Icons of other applications, the elevation shield, pixmaps that pick a
// double-resolution file on dense screens, and PNG files rewritten without
// their colour profile.
//
// Programs carry no icon here: a program's icon is the "Icon" of the desktop
// entry whose "TryExec" or "Exec" names it (the user's and the system's
// "applications" folders), looked up in the icon theme, else the file-type icon
// of the file. A window's program is the executable of its process. What cannot
// be read (damaged entries, files that are not images, processes that have
// gone) gives an empty icon or list.

#include <functional>

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/ExportGuikit.h"

namespace RoutinesGeneralesQt {

// The program's icon; empty when the file does not exist or has none.
LIBGUIKIT_EXPORT QIcon DonneIconDeApplication(UniChemin const &cheminExecutable);
// Its icon in the five system sizes, in this order: 32, 16, 48, 16 and 256
// pixels; empty for an empty path or a program without icon.
LIBGUIKIT_EXPORT QList<QPixmap> DonneIconesDeApplication(UniChemin const &cheminExecutable);
// The same for the program of the window's process.
LIBGUIKIT_EXPORT QList<QPixmap> DonneIconesDeApplication(IdFenetre const &fenetre);
// The shield that marks actions needing administrator rights.
LIBGUIKIT_EXPORT QIcon DonneIconElevationSysteme();
// The image, from its "@2x" twin with ratio 2 when the application's device
// pixel ratio is above 1 and the twin exists (unless the variable
// "QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING" is set), else with ratio 1.
LIBGUIKIT_EXPORT QPixmap DonnePixmapAvecDPI(QString const &chemin);
// Rewrites the source image as a PNG file without an embedded colour profile
// (through a temporary file); nothing is written when the source cannot be read.
LIBGUIKIT_EXPORT void EliminerICCP_PNG(UniChemin const &source, UniChemin const &destination);

namespace Icones {
// The sizes of the system's icon lists, in their order.
inline constexpr int kTaillesSysteme[] = {32, 16, 48, 16, 256};
// The "@<n>x" twin of a path: before the last "." of its file name, at the end
// when the name has none.
LIBGUIKIT_TEST_EXPORT QString CheminDouble(QString const &chemin, int facteur);
// The file to load and its ratio for the device pixel ratio.
struct ChoixPixmap {
    QString chemin;
    int ratio = 1;
};
LIBGUIKIT_TEST_EXPORT ChoixPixmap ChoisisPixmap(QString const &chemin, double ratioEcran, bool doubleDesactive,
                                                std::function<bool(QString const &)> const &existe);
// The "Icon" value of the desktop entry that names the program, searched in the
// folders in order (each with its sub-folders); empty when none does.
LIBGUIKIT_TEST_EXPORT QString NomIconeDesktop(QString const &programme, QStringList const &dossiers);
// The folders of desktop entries: XDG_DATA_HOME (else ~/.local/share), then each
// of XDG_DATA_DIRS (else /usr/local/share and /usr/share), with "/applications".
LIBGUIKIT_TEST_EXPORT QStringList DossiersApplications();
} // namespace Icones

} // namespace RoutinesGeneralesQt

#pragma once

// What the desktop's look asks of the programs' own styling. Where the desktop
// draws in dark colours or in high contrast, the programs keep the system
// palette and leave out their full custom style (DonneDesactiveThemeComplet).
// On this system:
//   - dark background: the override "Choix" / "CouleurDeFondEstFonce" when the
//     override file sets it, else the application palette's Button colour, dark
//     when its red, green and blue are all below 10; computed once;
//   - high contrast: the desktop's GTK theme ($GTK_THEME) names a theme that
//     begins with "HighContrast"; asked anew at every call;
//   - composition (EstThemeAero): never here; computed once;
//   - classic look: the override "Choix" / "ForcerComportementThemeClassique"
//     when set, else a system older than Windows 8 (never here unless a test
//     gives libcorekit another version source) without composition and without
//     a named visual style; computed once.
// A source that answers nothing usable gives the light, non-contrast answer.
// GUI thread only.

#include <functional>
#include <optional>

#include <QColor>
#include <QPalette>
#include <QString>

#include "libappgui/ExportAppgui.h"

class LIBAPPGUI_EXPORT ThemesSysteme {
public:
    ThemesSysteme() = delete;

    // A copy of the palette whose inactive highlight is DonneCouleurSelectionInactive.
    static QPalette ActualisePaletteSelectionInactive(QPalette const &palette);
    // #bfcddb, opaque.
    static QColor DonneCouleurSelectionInactive();
    static bool DonneCouleurDeFondEstFonce();
    static bool DonneDesactiveThemeComplet();
    static bool EstThemeAero();
    static bool EstThemeClassique();
    static bool EstThemeHautContraste();

    // The system queries behind the answers; tests replace them. An empty
    // function puts the real query back.
    struct Sources {
        // The colour of button faces; nullopt when there is none to read.
        std::function<std::optional<QColor>()> couleurFaceBoutons;
        // The desktop's GTK theme name (empty when unset).
        std::function<QString()> nomThemeGtk;
        // Whether the desktop composes windows.
        std::function<bool()> compositionActive;
        // Whether the current visual style has a name.
        std::function<bool()> styleVisuelNomme;
    };
    static void MetsSources(Sources sources);
    // Forgets the cached answers (tests).
    static void OublieReponses();
};

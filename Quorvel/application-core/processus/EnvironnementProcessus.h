#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// The process environment the programs prepare before their Qt application
// object exists: Boost.Locale's ICU back end, software rendering, the theme
// variable, the override store, the display-scaling variables chosen by the
// overrides of the section "Choix", and the display locale of the preferences.
// OPENSSL_CONF, the library path and the TLS libraries are the system's.

// Main thread, before the QApplication. With utiliserContournement, the
// product's override file "Config.xml" is opened first (the process keeps one
// override store); without it the store is left as it is and its values, if
// any, still apply.
void PrepareEnvironnementApplication(bool utiliserContournement);
// The configuration program's name for the same preparation.
void PrepareEnvironnementProcessus(bool utiliserContournement);

// The display-scaling summary recorded by the application object:
// "QT_AUTO_SCREEN_SCALE_FACTOR=…;QT_SCALE_FACTOR=…;QT_ENABLE_HIGHDPI_SCALING=…;
// QT_SCALE_FACTOR_ROUNDING_POLICY=…;AA_UseHighDpiPixmaps=…;QT_FONT_DPI=…", each
// with its current value (a variable that is not set is empty). Qt 6 always
// uses high-resolution pixmaps, so the attribute is "1" and
// "DPIUtiliserImagesRetina" changes nothing.
QString DonneResumeEtatDPI();

namespace EnvironnementProcessus {

// The display-scaling overrides, each absent when the file lacks it or holds a
// value of the wrong type.
struct ChoixEchelle {
    std::optional<bool> utiliserConfigUtilisateur; // "DPIUtiliserConfigUtilisateur"
    std::optional<QString> facteurMultiplicatif;   // "DPIFacteurMultiplicatif"
    std::optional<bool> arrondissementClassique;   // "DPIPolitiqueArrondissementClassique"
    std::optional<int> fontDPI;                    // "DPIFontDPI"
};

// What the choices do: each variable is set to its value or, without one,
// removed; a variable not listed keeps the user's value.
struct VariablesEchelle {
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> variables;
};

// From the override store (the values of the wrong type left out).
ChoixEchelle LisChoixEchelle();
// The pure rule: with "DPIUtiliserConfigUtilisateur" 1 nothing is touched;
// otherwise a factor readable as a positive number (either decimal separator)
// fixes QT_SCALE_FACTOR and removes the automatic variables, anything else
// leaves the scaling automatic; the rounding policy is "Round" with the classic
// policy, "PassThrough" without; a positive "DPIFontDPI" sets QT_FONT_DPI.
VariablesEchelle CalculeVariablesEchelle(ChoixEchelle const &choix);

} // namespace EnvironnementProcessus
